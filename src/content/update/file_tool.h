// The lists that say what an archive folder holds: every file's relative path, MD5 and size.
//
//   ab-md5List.xen (published text)          ab-md5list.bytes (the device's record)   ab-version.xen
//   █                                        309-byte records: path, MD5, size,        2612281730
//   	9e10...█20480█kit.ab                    progress, mark
//   █games
//   	77ab...█5120█birds.zip
//
// Paths from a list are relative and stay inside their folder; a record whose path would leave it is dropped.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar::AssetsUplate {

enum class E_FileType : uint8_t { none = 0, e01_noChange = 1, e02_New = 2, e03_delete = 3 };

struct Md5File {
    static constexpr uint32_t c_length = 309;
    static constexpr uint32_t c_progressPosi = 300;

    Md5File() = default;
    Md5File(std::string path, std::string md5, int64_t size, uint32_t index)
        : m_path(std::move(path)), m_md5(std::move(md5)), m_fileSize(size), index(index) {}

    std::string m_path;
    std::string m_md5;
    int64_t m_fileSize = 0;
    uint32_t index = 0;
    int64_t o_breakpointProgress = 0;
    E_FileType e_fileType = E_FileType::none;

    /// The folder and file-name parts of the path.
    std::string dir() const;
    std::string name() const;
    const std::string& ToString() const { return m_path; }

    /// Equal content: the same MD5 text and size.
    bool sameContent(const Md5File& other) const { return m_md5 == other.m_md5 && m_fileSize == other.m_fileSize; }

    void Write(std::vector<uint8_t>& buffer) const;
    static Md5File Read(const std::vector<uint8_t>& buffer, uint32_t offset, uint32_t index);
};

/// Records by path, in the order they were read or added.
class Md5List {
public:
    /// Adds a record, or replaces the record of the same path in its place.
    void put(Md5File record);
    const Md5File* find(std::string_view path) const;
    Md5File* find(std::string_view path);
    bool erase(std::string_view path);
    bool empty() const { return records_.empty(); }
    std::size_t size() const { return records_.size(); }
    const std::vector<Md5File>& records() const { return records_; }
    std::vector<Md5File>& records() { return records_; }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::vector<Md5File> records_;
    std::unordered_map<std::string, std::size_t> byPath_;
};

class FileTool {
public:
    static constexpr std::string_view c_assetsMd5ListName = "/ab-md5List.xen";
    static constexpr std::string_view c_assetsMd5ListBytesName = "/ab-md5list.bytes";
    static constexpr std::string_view c_assetsVersionName = "/ab-version.xen";
    static constexpr std::string_view c_mxen = ".xen";

    /// Writes the text list and the version file of a folder.
    static bool FileMd5DicSaveToTxt(const Md5List& list, const std::string& version, const std::string& folder);
    /// Nothing when a size is not a number.
    static std::optional<Md5List> FileMd5DicReadTxt(std::string_view text);
    /// The folder's text list; empty when missing or unreadable.
    static Md5List FileMd5DicReadTxt_File(const std::string& folder);

    /// Writes the device's binary list (and removes the folder's version file); returns its path.
    static std::string FileMd5DicSaveToBytes(const Md5List& list, const std::string& folder);
    static Md5List FileMd5DicReadBytes(const std::string& folder);
    static void FileMd5DicReadBytes(Md5List& list, const std::string& folder);
    static Md5List FileMd5DicReadBytesFrom(const std::vector<uint8_t>& bytes);

    /// The records of `newList` that differ from `oldList` (marked new), and those `newList` lacks (marked delete).
    /// Marks the records of both lists; `unchanged` gets the equal ones.
    static Md5List CheckMd5Change(Md5List& newList, Md5List& oldList, Md5List* unchanged = nullptr);

    /// Every file below a folder but the list and version files, with its MD5 and size, in path order.
    static Md5List GetMd5Dic(const std::string& folder);
    /// Lists a folder of built archives and writes its published list and version.
    static Md5List CreatAssetsConfigExe(const std::string& folder, const std::string& version);
    static std::optional<std::string> GetMD5HashFromFile(const std::string& path, int64_t& length);
    /// The local time as "yyMMddHHmm".
    static std::string GetVersionTime();

    /// The signed 64-bit number of a version file; nothing when it is missing or not a number.
    static std::optional<int64_t> readVersion(const std::string& folder);
    static std::optional<int64_t> parseVersion(std::string_view text);
};

} // namespace pellomar::AssetsUplate
