// Zip archives: reading (from a file or memory, with the traditional password) and writing.
//
// Reading is bounded: an entry is read at most up to the size it declares and never past a caller's limit, and an
// entry name never leads out of the folder it is extracted into.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

struct ZipEntry {
    std::string name;
    std::size_t index = 0;
    bool isDirectory = false;
    bool encrypted = false;
    std::uint64_t size = 0; // uncompressed, as declared
    std::uint64_t compressedSize = 0;
    std::int64_t mtime = 0; // seconds since 1970
};

class ZipReader {
public:
    /// The largest entry read whole unless a caller asks for more.
    static constexpr std::uint64_t kDefaultLimit = std::uint64_t(512) << 20;

    static std::unique_ptr<ZipReader> openFile(const std::string& path, std::string* error = nullptr);
    static std::unique_ptr<ZipReader> openMemory(std::vector<std::byte> bytes, std::string* error = nullptr);
    ~ZipReader();

    /// The password for encrypted entries (traditional zip encryption); empty for none.
    void setPassword(std::string password);

    /// In archive order.
    const std::vector<ZipEntry>& entries() const { return entries_; }
    /// By exact name.
    const ZipEntry* find(std::string_view name) const;

    /// Reads an entry whole. Fails for a declared size over `limit`, for data beyond the declared size, a wrong
    /// password or damage.
    std::optional<std::vector<std::byte>> read(const ZipEntry& entry, std::uint64_t limit = kDefaultLimit,
                                               std::string* error = nullptr);
    /// Reads an entry in blocks of up to `blockSize` bytes; `sink` returns false to stop. Returns false on failure
    /// (or a stop), with the reason in `error`.
    bool readBlocks(const ZipEntry& entry, std::size_t blockSize,
                    const std::function<bool(std::span<const std::byte>)>& sink, std::string* error = nullptr);

private:
    ZipReader() = default;
    bool load(std::string* error);
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::vector<ZipEntry> entries_;
    std::vector<std::byte> memory_;
    std::string password_;
};

/// The path an entry takes under `folder`, or empty when its name is absolute or climbs out of the folder.
std::string safeEntryPath(std::string_view folder, std::string_view entryName);

struct ExtractOptions {
    /// Skips entries for which it returns false.
    std::function<bool(const ZipEntry&)> filter;
    /// Creates a file's folders when the archive has no directory entry for them.
    bool createParents = true;
    /// Refuses an archive whose entries together declare more than this.
    std::uint64_t maxTotalBytes = std::uint64_t(4) << 30;
};

/// Extracts every entry under `folder`, replacing existing files. Entries that would leave the folder are skipped.
bool extractAll(ZipReader& zip, const std::string& folder, const ExtractOptions& options = {},
                std::string* error = nullptr);

class ZipWriter {
public:
    /// Creates the archive file, replacing one that exists; nothing is written before `close`.
    static std::unique_ptr<ZipWriter> create(const std::string& path, std::string* error = nullptr);
    ~ZipWriter();

    /// Encrypts the entries added afterwards with the traditional zip password.
    void setPassword(std::string password) { password_ = std::move(password); }
    void setComment(std::string comment) { comment_ = std::move(comment); }
    /// 0 stores, 1 to 9 deflate.
    void setCompressionLevel(int level);

    /// Adds an entry; `mtime` is seconds since 1970 (encrypted entries carry the time of writing instead).
    bool add(std::string name, std::vector<std::byte> data, std::int64_t mtime);
    bool addFile(std::string name, const std::string& path, std::int64_t mtime);
    bool addDirectory(std::string name);

    /// Writes the archive. On failure the file is removed.
    bool close(std::string* error = nullptr);

private:
    ZipWriter() = default;
    struct Handle;
    std::unique_ptr<Handle> handle_;
    std::string path_;
    std::string password_;
    std::string comment_;
    int level_ = 6;
    std::string error_;
    std::vector<std::vector<std::byte>> buffers_; // kept until the archive is written
};

} // namespace pellomar
