/*
 * Reads, writes and compares the lists that describe an archive folder, in a text form for
 * publishing and a fixed-width binary form for the device. Both readers drop records with unusable
 * paths and gather the rest in an Md5List, which keeps their order and finds them by path.
 * CreatAssetsConfigExe scans a folder and publishes its list and version; an update reads that
 * list, compares it with the device's through CheckMd5Change and saves the result in binary.
 * Saving the binary list removes the version file, so a version has to be written after it.
 */
#include "content/update/file_tool.h"

#include "content/archives/text_lines.h"
#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "utils/log/log.h"
#include "utils/text/bytes_extend.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace pellomar::AssetsUplate {

namespace {
constexpr std::string_view kTag = "AssetsUpdatePart.FileTool";
constexpr std::string_view kMark = "█";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// The widths fix the record layout: 258 + 34 + 8 for the size puts the progress at byte 300, and 8
// more plus the mark byte make the 309 of c_length. Changing one makes stored lists unreadable.
constexpr uint32_t kPathWidth = 258;
constexpr uint32_t kMd5Width = 34;

/// A list path is relative, with no part that climbs or hides.
bool safeListPath(std::string_view path) { return !path.empty() && safeJoin("/x", path).has_value(); }

// The file names joined to the result begin with a slash, so an empty folder would otherwise point
// at the root of the file system.
std::string folderOrCwd(const std::string& folder) { return folder.empty() ? fs::current_path().string() : folder; }
} // namespace

// "games/birds.zip" gives "games" and "kit.ab" gives an empty string, which the text list uses for
// the top folder.
std::string Md5File::dir() const {
    auto slash = m_path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string() : m_path.substr(0, slash);
}

// The counterpart of dir: where dir is empty, the whole path is the name, so the two parts always
// make up the path again.
std::string Md5File::name() const {
    auto slash = m_path.rfind('/');
    return slash == std::string::npos || slash == 0 ? m_path : m_path.substr(slash + 1);
}

// The record's place follows from its index: index 2 starts at byte 618. The caller sizes the
// buffer beforehand, and the order of fields must stay that of Read. The progress is written as 0
// whatever the record holds.
void Md5File::Write(std::vector<uint8_t>& buffer) const {
    uint32_t pos = index * c_length;
    BytesUtils::Write(buffer, pos, kPathWidth, &m_path);
    BytesUtils::Write(buffer, pos, kMd5Width, &m_md5);
    BytesUtils::Write(buffer, pos, m_fileSize);
    BytesUtils::Write(buffer, pos, int64_t(0));
    BytesUtils::Write(buffer, pos, uint8_t(e_fileType));
}

Md5File Md5File::Read(const std::vector<uint8_t>& buffer, uint32_t offset, uint32_t index) {
    Md5File record;
    uint32_t pos = offset;
    record.m_path = BytesUtils::ReadString(buffer, pos, kPathWidth);
    record.m_md5 = BytesUtils::ReadString(buffer, pos, kMd5Width);
    record.m_fileSize = BytesUtils::ReadInt64(buffer, pos);
    record.o_breakpointProgress = BytesUtils::ReadInt64(buffer, pos);
    const uint8_t mark = BytesUtils::ReadByte(buffer, pos);
    // A mark byte outside the enum, such as 7, becomes none.
    record.e_fileType = mark <= 3 ? E_FileType(mark) : E_FileType::none;
    record.index = index;
    return record;
}

// A repeated path keeps its first position and takes the later content, so the index needs no
// change.
void Md5List::put(Md5File record) {
    if (auto it = byPath_.find(record.m_path); it != byPath_.end()) {
        records_[it->second] = std::move(record);
        return;
    }
    // The size before the push is the new record's position, and the path must be copied here
    // before the record is moved from.
    byPath_[record.m_path] = records_.size();
    records_.push_back(std::move(record));
}

// The pointer holds only until the list next grows or loses a record, since either can move the
// elements.
const Md5File* Md5List::find(std::string_view path) const {
    auto it = byPath_.find(std::string(path));
    return it == byPath_.end() ? nullptr : &records_[it->second];
}

// Callers may change the record but not its m_path, which byPath_ would go on knowing under the
// old name.
Md5File* Md5List::find(std::string_view path) {
    auto it = byPath_.find(std::string(path));
    return it == byPath_.end() ? nullptr : &records_[it->second];
}

bool Md5List::erase(std::string_view path) {
    auto it = byPath_.find(std::string(path));
    if (it == byPath_.end()) return false;
    records_.erase(records_.begin() + std::ptrdiff_t(it->second));
    // The records behind the gap have moved up by one, so their positions are rebuilt: erasing
    // position 1 of 4 turns 2 and 3 into 1 and 2.
    byPath_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i) byPath_[records_[i].m_path] = i;
    return true;
}

// Clears the old pair first and writes the version last, and only if the list was written, so a
// new version never stands beside a list that failed.
bool FileTool::FileMd5DicSaveToTxt(const Md5List& list, const std::string& version, const std::string& folderArg) {
    const std::string folder = folderOrCwd(folderArg);
    makeFolders(folder);
    std::error_code ec;
    fs::remove(folder + std::string(c_assetsMd5ListName), ec);
    fs::remove(folder + std::string(c_assetsVersionName), ec);
    // A folder line applies to the lines below it, so records are gathered by folder. The map
    // sorts the folders, which puts the top one, with its empty name, first.
    std::map<std::string, std::vector<const Md5File*>> groups;
    for (const auto& record : list) groups[record.dir()].push_back(&record);
    std::string text(kBom);
    for (const auto& [dir, records] : groups) {
        text += std::string(kMark) + dir + "\r\n";
        for (const Md5File* record : records)
            text += "\t" + record->m_md5 + std::string(kMark) + std::to_string(record->m_fileSize) +
                    std::string(kMark) + record->name() + "\r\n";
    }
    return writeFileAtomic(folder + std::string(c_assetsMd5ListName), text) &&
           writeFileAtomic(folder + std::string(c_assetsVersionName), version);
}

// Keeps the current folder while going through the lines: after "█games", a line ending in
// "birds.zip" becomes "games/birds.zip". A bad size rejects the whole list, whereas a bad path
// costs only its own record. If a path comes twice, the later line counts.
std::optional<Md5List> FileTool::FileMd5DicReadTxt(std::string_view text) {
    if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean += c;
    Md5List list;
    std::string folder;
    uint32_t index = 0;
    for (const auto& raw : splitLinesLf(clean)) {
        std::string_view line = raw;
        if (line.starts_with(kMark)) {
            line.remove_prefix(kMark.size());
            // Both a lone mark and a doubled one return to the top folder.
            folder = line == kMark ? std::string() : std::string(line);
            continue;
        }
        if (line.starts_with('\t')) line.remove_prefix(1);
        auto fields = splitAll(line, kMark);
        // Passes over blank lines and others without MD5, size and name.
        if (fields.size() < 3) continue;
        const std::string_view sizeText = trim(fields[1]);
        int64_t size = 0;
        const char* first = sizeText.data();
        // from_chars takes a minus sign but no plus, so a plus is stepped over.
        if (!sizeText.empty() && sizeText.front() == '+') ++first;
        auto [end, error] = std::from_chars(first, sizeText.data() + sizeText.size(), size);
        // The number must fill the field: "51x0" stops at the x and fails.
        if (sizeText.empty() || error != std::errc() || end != sizeText.data() + sizeText.size()) return std::nullopt;
        std::string path = folder.empty() ? std::string(fields[2]) : folder + "/" + std::string(fields[2]);
        // Counted before the path is checked, so a dropped record leaves a gap in the numbers.
        const uint32_t number = index++;
        if (!safeListPath(path) || size < 0) {
            Log::E(kTag, "列表路径无效............" + path, false);
            continue;
        }
        list.put(Md5File(std::move(path), std::string(fields[0]), size, number));
    }
    return list;
}

Md5List FileTool::FileMd5DicReadTxt_File(const std::string& folder) {
    auto text = readTextFile(folder + std::string(c_assetsMd5ListName));
    if (!text) return {};
    // A list that does not parse looks the same to the caller as a missing one: empty.
    return FileMd5DicReadTxt(*text).value_or(Md5List{});
}

// The version file goes before the new list is written, so an old version never vouches for a
// changed list. Callers write the version afterwards.
std::string FileTool::FileMd5DicSaveToBytes(const Md5List& list, const std::string& folderArg) {
    const std::string folder = folderOrCwd(folderArg);
    makeFolders(folder);
    const std::string path = folder + std::string(c_assetsMd5ListBytesName);
    std::error_code ec;
    if (fs::remove(path, ec)) Log::i(kTag, "删除老的....bytesPath............" + path, false);
    fs::remove(folder + std::string(c_assetsVersionName), ec);
    // Records are renumbered in their order, so that a list with gaps in its numbers still fills its buffer.
    std::vector<uint8_t> buffer(list.size() * Md5File::c_length, 0);
    uint32_t index = 0;
    // Taken by value, so that renumbering leaves the caller's list alone.
    for (Md5File record : list) {
        record.index = index++;
        record.Write(buffer);
    }
    writeFileAtomic(path, std::span(reinterpret_cast<const std::byte*>(buffer.data()), buffer.size()));
    return path;
}

Md5List FileTool::FileMd5DicReadBytesFrom(const std::vector<uint8_t>& bytes) {
    Md5List list;
    // Whole records only: 700 bytes hold 2, and the last 82 are ignored.
    const std::size_t count = bytes.size() / Md5File::c_length;
    for (uint32_t k = 0; k < count; ++k) {
        Md5File record = Md5File::Read(bytes, k * Md5File::c_length, k);
        if (!safeListPath(record.m_path) || record.m_fileSize < 0) continue;
        list.put(std::move(record));
    }
    return list;
}

// Merges into what the list already holds, replacing records of the same path; a missing file
// changes nothing.
void FileTool::FileMd5DicReadBytes(Md5List& list, const std::string& folder) {
    auto bytes = readFile(folder + std::string(c_assetsMd5ListBytesName));
    if (!bytes) return;
    std::vector<uint8_t> raw(bytes->size());
    std::memcpy(raw.data(), bytes->data(), raw.size());
    for (auto& record : FileMd5DicReadBytesFrom(raw)) list.put(record);
}

Md5List FileTool::FileMd5DicReadBytes(const std::string& folder) {
    Md5List list;
    FileMd5DicReadBytes(list, folder);
    return list;
}

// With a, b, c in the new list and a, b, d in the old, where only b's content differs, the result
// is b and c as new, then d as delete, and a goes to the unchanged ones. Each old record gets a
// fresh mark, whatever it was read with.
Md5List FileTool::CheckMd5Change(Md5List& newList, Md5List& oldList, Md5List* unchanged) {
    Md5List changes;
    Md5List same;
    for (auto& fresh : newList.records()) {
        if (Md5File* old = oldList.find(fresh.m_path)) {
            // The MD5s are compared as text, so the same sum in other letter case counts as a
            // change.
            if (old->sameContent(fresh)) {
                old->e_fileType = E_FileType::e01_noChange;
                same.put(*old);
            } else {
                old->e_fileType = E_FileType::e02_New;
                // The new record: its MD5 and size are what the fetched file is checked against.
                Md5File wanted = fresh;
                wanted.e_fileType = E_FileType::e02_New;
                changes.put(std::move(wanted));
            }
        } else {
            fresh.e_fileType = E_FileType::e02_New;
            changes.put(fresh);
        }
    }
    for (auto& old : oldList.records()) {
        if (newList.find(old.m_path)) continue;
        old.e_fileType = E_FileType::e03_delete;
        changes.put(old);
    }
    if (unchanged) *unchanged = std::move(same);
    return changes;
}

Md5List FileTool::GetMd5Dic(const std::string& folderArg) {
    const fs::path folder = fs::absolute(folderOrCwd(folderArg));
    std::vector<std::string> paths;
    std::error_code ec;
    for (auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".xen") || name.ends_with(".meta") || name == "ab-md5list.bytes") continue;
        paths.push_back(fs::relative(entry.path(), folder, ec).generic_string());
    }
    // Directory iteration has no set order; sorting gives the same folder the same list and
    // numbers each time.
    std::sort(paths.begin(), paths.end());
    Md5List list;
    uint32_t index = 0;
    for (auto& path : paths) {
        int64_t length = 0;
        auto md5 = GetMD5HashFromFile((folder / path).string(), length);
        list.put(Md5File(path, md5.value_or(""), length, index++));
    }
    return list;
}

Md5List FileTool::CreatAssetsConfigExe(const std::string& folder, const std::string& version) {
    // The scan skips names ending in ".xen", so a list and version published earlier do not enter
    // the new list.
    Md5List list = GetMd5Dic(folder);
    FileMd5DicSaveToTxt(list, version, folderOrCwd(folder));
    return list;
}

std::optional<std::string> FileTool::GetMD5HashFromFile(const std::string& path, int64_t& length) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    // The file is hashed only if its size could be read.
    auto md5 = ec ? std::nullopt : md5OfFile(path);
    if (!md5) {
        Log::E(kTag, "GetMD5HashFromFile() fail,error:" + (ec ? ec.message() : std::string("unreadable")), false);
        length = 3;
        return std::nullopt;
    }
    length = int64_t(size);
    return md5;
}

// Ten digits, two for each part, which parseVersion can read back. Such a number can exceed 32
// bits signed, hence the 64-bit versions. localtime_r fills the local struct instead of a shared
// one.
std::string FileTool::GetVersionTime() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%y%m%d%H%M", &local);
    return text;
}

// Accepts the text only if the number fills it after trimming: "+5" gives 5, while "5a", an empty
// text or a value beyond 64 bits gives nothing.
std::optional<int64_t> FileTool::parseVersion(std::string_view text) {
    text = trim(text);
    int64_t value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+') ++first;
    auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<int64_t> FileTool::readVersion(const std::string& folder) {
    auto text = readTextFile(folder + std::string(c_assetsVersionName));
    return text ? parseVersion(*text) : std::nullopt;
}

} // namespace pellomar::AssetsUplate
