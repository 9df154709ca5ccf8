/*
 * Reads, unpacks and writes zip archives through libzip, reporting failures as text instead of
 * exceptions. A reader lists the entries once when it opens, and both read() and extractAll() pull
 * data through readBlocks(), which holds each entry to its declared size. A writer only collects
 * entries: libzip compresses and writes them in close(), so their bytes are kept until then. The
 * first failed add is remembered, makes later adds fail and turns close() into a removal of the
 * file. Without close() nothing is written.
 */
#include "platform/archive/zip.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pellomar {

namespace {

void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

std::string zipErrorText(zip_error_t* e) {
    // Copied because the text belongs to the error object, which callers release right after.
    std::string text = zip_error_strerror(e);
    return text;
}

/// Opens an archive file, or says why not.
zip_t* openArchive(const std::string& path, int flags, std::string* error) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), flags, &code);
    if (!z) {
        // zip_open reports only a number; it has to be wrapped in an error object to get a
        // message.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        setError(error, path + ": " + zipErrorText(&e));
        zip_error_fini(&e);
    }
    return z;
}

/// An open archive, discarded (never written) unless closed before.
struct ZipHandle {
    // Must be set to null once the archive was closed or discarded elsewhere, or the destructor
    // would free it a second time.
    zip_t* zip = nullptr;
    ~ZipHandle() {
        if (zip) zip_discard(zip);
    }
};

} // namespace

struct ZipReader::Handle : ZipHandle {};
struct ZipWriter::Handle : ZipHandle {};

std::unique_ptr<ZipReader> ZipReader::openFile(const std::string& path, std::string* error) {
    std::unique_ptr<ZipReader> reader(new ZipReader());
    // ZIP_CHECKCONS makes libzip compare the archive's headers on opening, so an inconsistent file
    // is refused here rather than at some later read.
    zip_t* z = openArchive(path, ZIP_RDONLY | ZIP_CHECKCONS, error);
    if (!z) return nullptr;
    reader->handle_ = std::make_unique<Handle>();
    // Handed over before load(), so that a failure there still frees the archive.
    reader->handle_->zip = z;
    if (!reader->load(error)) return nullptr;
    return reader;
}

std::unique_ptr<ZipReader> ZipReader::openMemory(std::vector<std::byte> bytes, std::string* error) {
    std::unique_ptr<ZipReader> reader(new ZipReader());
    // Stored first because the source made below neither copies nor frees the bytes (its third
    // argument is 0); they must stay in place as long as the archive is open.
    reader->memory_ = std::move(bytes);
    zip_error_t e;
    zip_error_init(&e);
    zip_source_t* source = zip_source_buffer_create(reader->memory_.data(), reader->memory_.size(), 0, &e);
    zip_t* z = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &e) : nullptr;
    if (!z) {
        setError(error, "archive in memory: " + zipErrorText(&e));
        // libzip takes over the source only when opening succeeds, so on failure it must be freed
        // here.
        if (source) zip_source_free(source);
        zip_error_fini(&e);
        return nullptr;
    }
    zip_error_fini(&e);
    reader->handle_ = std::make_unique<Handle>();
    reader->handle_->zip = z;
    if (!reader->load(error)) return nullptr;
    return reader;
}

// Defined here, where Handle is a complete type.
ZipReader::~ZipReader() = default;

bool ZipReader::load(std::string* error) {
    zip_int64_t n = zip_get_num_entries(handle_->zip, 0);
    if (n < 0) {
        setError(error, "unreadable archive");
        return false;
    }
    entries_.reserve(static_cast<std::size_t>(n));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // libzip flags which fields it could fill, so each is checked before use. An entry whose
        // details cannot be had is left out of the list.
        if (zip_stat_index(handle_->zip, static_cast<zip_uint64_t>(i), 0, &st) != 0) continue;
        ZipEntry e;
        e.index = static_cast<std::size_t>(i);
        e.name = (st.valid & ZIP_STAT_NAME) && st.name ? st.name : "";
        // Zip has no separate directory type here to go by: a trailing slash in the name marks
        // one.
        e.isDirectory = !e.name.empty() && e.name.back() == '/';
        e.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // An unknown size becomes 0, and readBlocks() then refuses the entry if it yields any
        // data.
        e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
        e.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        e.mtime = (st.valid & ZIP_STAT_MTIME) ? static_cast<std::int64_t>(st.mtime) : 0;
        entries_.push_back(std::move(e));
    }
    return true;
}

void ZipReader::setPassword(std::string password) {
    password_ = std::move(password);
    // An empty password is passed as null, which clears the default one.
    zip_set_default_password(handle_->zip, password_.empty() ? nullptr : password_.c_str());
}

// Names are compared exactly, case included, and the first match wins. The pointer leads into
// entries_, so it must not outlive the reader.
const ZipEntry* ZipReader::find(std::string_view name) const {
    for (auto& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

// Hands the entry to the sink in pieces and succeeds only if their sum is exactly the declared
// size. An entry of 100000 bytes read in blocks of 65536 comes as 65536 and 34464 bytes. The sink
// may already have taken data when this fails, so callers must drop partial output. A directory
// succeeds without calling the sink.
bool ZipReader::readBlocks(const ZipEntry& entry, std::size_t blockSize,
                           const std::function<bool(std::span<const std::byte>)>& sink, std::string* error) {
    if (entry.isDirectory) return true;
    zip_file_t* f = zip_fopen_index(handle_->zip, entry.index, 0);
    if (!f) {
        setError(error, entry.name + ": " + zip_strerror(handle_->zip));
        return false;
    }
    // At least one byte, since a read of zero bytes would return 0 and look like the end of the
    // entry.
    std::vector<std::byte> block(std::max<std::size_t>(blockSize, 1));
    std::uint64_t total = 0;
    bool ok = true;
    while (true) {
        zip_int64_t got = zip_fread(f, block.data(), block.size());
        if (got < 0) {
            setError(error, entry.name + ": " + zip_file_strerror(f));
            ok = false;
            break;
        }
        if (got == 0) break;
        total += static_cast<std::uint64_t>(got);
        // Checked before the sink is called, so it never receives the block that goes over.
        if (total > entry.size) {
            // More data than the entry declares: a damaged or hostile archive.
            setError(error, entry.name + ": holds more than its declared size");
            ok = false;
            break;
        }
        if (!sink(std::span<const std::byte>(block.data(), static_cast<std::size_t>(got)))) {
            setError(error, entry.name + ": stopped");
            ok = false;
            break;
        }
    }
    zip_fclose(f);
    // Catches the opposite case: an entry declaring 10 bytes that ends after 8.
    if (ok && total != entry.size) {
        setError(error, entry.name + ": shorter than its declared size");
        ok = false;
    }
    return ok;
}

std::optional<std::vector<std::byte>> ZipReader::read(const ZipEntry& entry, std::uint64_t limit, std::string* error) {
    // Checking the declared size is enough to bound the memory used, because readBlocks() stops at
    // any byte beyond it. It also has to come before the reserve below.
    if (entry.size > limit) {
        setError(error, entry.name + ": too large (" + std::to_string(entry.size) + " bytes)");
        return std::nullopt;
    }
    std::vector<std::byte> out;
    out.reserve(static_cast<std::size_t>(entry.size));
    bool ok = readBlocks(
        entry, 64 * 1024,
        [&](std::span<const std::byte> b) {
            out.insert(out.end(), b.begin(), b.end());
            return true;
        },
        error);
    if (!ok) return std::nullopt;
    return out;
}

// Returns an empty string for a name it refuses: an empty or absolute one, one with a drive
// letter, or one with a ".." part. Backslashes are turned first, so "..\x" is recognised as well.
// Empty and "." parts are dropped: "a/./b//c.txt" ends up as a/b/c.txt under the folder.
std::string safeEntryPath(std::string_view folder, std::string_view entryName) {
    std::string name(entryName);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.empty() || name.front() == '/' || (name.size() > 1 && name[1] == ':')) return {};
    std::filesystem::path rel;
    // For "a/b" the parts start at 0 and 2; the last one moves start to 4, past the size of 3,
    // which ends the loop.
    for (std::size_t start = 0; start <= name.size();) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string_view part(name.data() + start, end - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") rel /= std::string(part);
        start = end + 1;
    }
    if (rel.empty()) return {};
    return (std::filesystem::path(folder) / rel).string();
}

// Entries with a refused name are skipped without an error. Any other failure stops at once and
// leaves the files written so far on disk.
bool extractAll(ZipReader& zip, const std::string& folder, const ExtractOptions& options, std::string* error) {
    std::uint64_t declared = 0;
    // Counts every entry, even those the filter will skip, and is compared with the limit before
    // anything is written.
    for (auto& e : zip.entries()) declared += e.size;
    if (declared > options.maxTotalBytes) {
        setError(error, "the archive unpacks to " + std::to_string(declared) + " bytes, over the limit");
        return false;
    }
    std::error_code ec;
    // Errors in ec are not examined; a folder that could not be made shows up when a file in it
    // fails to open.
    std::filesystem::create_directories(folder, ec);
    for (auto& e : zip.entries()) {
        if (e.name.empty() || (options.filter && !options.filter(e))) continue;
        std::string target = safeEntryPath(folder, e.name);
        if (target.empty()) continue;
        if (e.isDirectory) {
            std::filesystem::create_directories(target, ec);
            continue;
        }
        // An archive need not list its folders, or may list them after their files.
        if (options.createParents) std::filesystem::create_directories(std::filesystem::path(target).parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        if (!out) {
            setError(error, target + ": cannot be written");
            return false;
        }
        bool ok = zip.readBlocks(
            e, 64 * 1024,
            [&](std::span<const std::byte> b) {
                out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
                // A failed write, such as on a full disk, makes the stream false and stops the
                // reading.
                return static_cast<bool>(out);
            },
            error);
        if (!ok) return false;
    }
    return true;
}

// --- writing ---------------------------------------------------------------------------------------------------------

std::unique_ptr<ZipWriter> ZipWriter::create(const std::string& path, std::string* error) {
    std::unique_ptr<ZipWriter> writer(new ZipWriter());
    // ZIP_TRUNCATE ignores what an existing file holds. path_ is kept because close() may have to
    // write or remove the file itself.
    zip_t* z = openArchive(path, ZIP_CREATE | ZIP_TRUNCATE, error);
    if (!z) return nullptr;
    writer->handle_ = std::make_unique<Handle>();
    writer->handle_->zip = z;
    writer->path_ = path;
    return writer;
}

ZipWriter::~ZipWriter() = default;

// Applies to entries added afterwards: 0 stores them, 1 to 9 deflate.
void ZipWriter::setCompressionLevel(int level) { level_ = std::clamp(level, 0, 9); }

bool ZipWriter::add(std::string name, std::vector<std::byte> data, std::int64_t mtime) {
    if (!handle_ || !error_.empty()) return false;
    // libzip reads the data only when the archive is closed and does not copy it, so the buffer
    // must live until then.
    buffers_.push_back(std::move(data));
    auto& kept = buffers_.back();
    zip_source_t* source = zip_source_buffer(handle_->zip, kept.data(), kept.size(), 0);
    // An entry of the same name is replaced.
    zip_int64_t index =
        source ? zip_file_add(handle_->zip, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
        // The archive owns the source only once zip_file_add succeeded.
        if (source) zip_source_free(source);
        error_ = name + ": " + zip_strerror(handle_->zip);
        return false;
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(handle_->zip, i, level_ == 0 ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             static_cast<zip_uint32_t>(level_));
    if (!password_.empty() && zip_file_set_encryption(handle_->zip, i, ZIP_EM_TRAD_PKWARE, password_.c_str()) != 0) {
        error_ = name + ": " + zip_strerror(handle_->zip);
        return false;
    }
    // The encryption header is checked against the entry's original time, so an encrypted entry keeps the time it
    // was written at: a changed time would make the right password look wrong.
    if (password_.empty()) zip_file_set_mtime(handle_->zip, i, static_cast<time_t>(mtime), 0);
    return true;
}

bool ZipWriter::addFile(std::string name, const std::string& path, std::int64_t mtime) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Recorded in error_, so one unreadable file fails the whole archive at close().
        error_ = path + ": cannot be read";
        return false;
    }
    std::vector<char> c((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(c.size());
    std::copy(c.begin(), c.end(), reinterpret_cast<char*>(bytes.data()));
    return add(std::move(name), std::move(bytes), mtime);
}

bool ZipWriter::addDirectory(std::string name) {
    if (!handle_ || !error_.empty()) return false;
    // Adding a directory that is already there is an error to libzip, and so fails the archive
    // too.
    if (zip_dir_add(handle_->zip, name.c_str(), ZIP_FL_ENC_UTF_8) < 0) {
        error_ = name + ": " + zip_strerror(handle_->zip);
        return false;
    }
    return true;
}

// Works once: the handle is gone afterwards and a second call returns false. On failure whatever
// is at path_ is removed, so no half-made archive is left.
bool ZipWriter::close(std::string* error) {
    if (!handle_) return false;
    // The length is cut to 65535, the most the format's 16-bit field can hold.
    if (error_.empty() && !comment_.empty())
        zip_set_archive_comment(handle_->zip, comment_.c_str(),
                                static_cast<zip_uint16_t>(std::min<std::size_t>(comment_.size(), 65535)));
    bool ok = error_.empty();
    if (ok) {
        if (zip_get_num_entries(handle_->zip, 0) == 0) {
            // libzip writes nothing for an empty archive; an empty archive is still an archive.
            zip_discard(handle_->zip);
            handle_->zip = nullptr;
            static const unsigned char empty[22] = {'P', 'K', 5, 6};
            std::ofstream out(path_, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(empty), sizeof empty);
            ok = static_cast<bool>(out);
            if (!ok) error_ = path_ + ": cannot be written";
        } else if (zip_close(handle_->zip) != 0) {
            // A failed zip_close leaves the archive open, so its message can still be read here
            // and the handle's destructor discards it below.
            error_ = path_ + ": " + zip_strerror(handle_->zip);
            ok = false;
        } else {
            handle_->zip = nullptr;
        }
    }
    if (!ok) {
        handle_.reset();
        std::error_code ec;
        std::filesystem::remove(path_, ec);
        setError(error, error_);
    }
    // Released before the buffers, which the archive's sources point into.
    handle_.reset();
    buffers_.clear();
    return ok;
}

} // namespace pellomar
