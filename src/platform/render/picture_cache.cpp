/*
 * Keeps drawn pictures as compressed files in one folder, each named by a hash of the drawing's
 * bytes, so that a later run can load a picture instead of drawing it. A lookup opens the file and
 * checks its header; the pixels are read at once, or later by a callback given to the texture.
 * mutex_ guards the folder's name and the index of sizes and last uses, and is released while
 * pixels are compressed or read. The folder may change meanwhile, so find and store compare it
 * again before they touch the index.
 */
#include "platform/render/picture_cache.h"

#include "platform/base/log.h"
#include "platform/render/texture.h"

#include <SDL2/SDL_image.h>
#include <dirent.h>
#include <zstd.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace pellomar {

namespace {

constexpr char kMagic[4] = {'P', 'L', 'P', 'X'};
constexpr std::uint32_t kFileFormat = 2;
constexpr const char* kSuffix = ".px";
/// Drawn art is mostly flat colour and clear texels: at the fastest level a picture is kept in a small part of its
/// pixels' bytes and reads back faster than the pixels themselves would be read.
constexpr int kCompression = 1;
/// The pixels are compressed and read back through a buffer of this size, not a second copy of the picture, and
/// looked back over no further than 2^12 bytes: pictures drawn side by side each hold a compressor of a tenth of a
/// megabyte, not of one and a half, for pictures kept in a twenty-sixth of their bytes, not a fortieth.
constexpr std::size_t kStreamBytes = std::size_t(64) << 10;
constexpr int kWindowLog = 12;

/// A file: the header, then the pixels (RGBA, bottom row first) compressed as one frame.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint32_t width, height;
    std::uint64_t key;      // the first half of the file's key, so that a renamed file is not taken for another
    std::uint64_t checksum; // of the pixels as drawn
};
// The header goes to disk as raw memory, so it must have no padding: 4 + 4 + 4 + 4 + 8 + 8 = 32.
static_assert(sizeof(Header) == 32);

// Spreads the input's bits over the whole result. Every step can be undone, so two different
// values never finish alike.
std::uint64_t finish(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return h;
}

/// A fast 64-bit hash of bytes, eight at a time; different seeds give independent halves of a longer key.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t h = seed ^ (size * 0x9E3779B97F4A7C15ULL);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, p + i, 8);
        w *= 0x87c37b91114253d5ULL;
        w = (w << 31) | (w >> 33);
        w *= 0x4cf5ad432745937fULL;
        h ^= w;
        h = ((h << 27) | (h >> 37)) * 5 + 0x52dce729;
    }
    // The last 0 to 7 bytes are padded with zeros: 20 bytes give two words and a tail of 4. The
    // size is mixed in as well, so that trailing zeros in the data still count.
    std::uint64_t tail = 0;
    if (i < size) std::memcpy(&tail, p + i, size - i);
    h ^= finish(tail + size);
    return finish(h);
}

/// The renderer's own version is part of every key: another renderer may draw the same bytes otherwise.
std::uint64_t drawingSeed() {
    const SDL_version* image = IMG_Linked_Version();
    const std::uint64_t renderer = image ? (std::uint64_t(image->major) << 16 | image->minor << 8 | image->patch) : 0;
    // The renderer fills the low bits, the drawing version starts at bit 32 and the file format at
    // bit 48. A change in one of them gives drawings new names; files under the old names are no
    // longer found and age until the limit drops them.
    return finish((std::uint64_t(PictureCache::kDrawingVersion) << 32) ^ renderer ^ (std::uint64_t(kFileFormat) << 48));
}

std::uint64_t nowNanos() {
    timespec t{};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return std::uint64_t(t.tv_sec) * 1000000000ULL + std::uint64_t(t.tv_nsec);
}

bool readAll(int fd, void* to, std::size_t size) {
    auto* p = static_cast<char*>(to);
    while (size > 0) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n, size -= std::size_t(n);
    }
    return true;
}

bool writeAll(int fd, const void* from, std::size_t size) {
    const auto* p = static_cast<const char*>(from);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n, size -= std::size_t(n);
    }
    return true;
}

// Makes each parent in turn: "/a/b" gives "/a", then "/a/b". The search starts one past the last
// slash, so the leading one yields no empty path. A folder that exists already counts as made,
// also when another thread has just made it.
bool makeFolder(const std::string& folder) {
    std::string path;
    for (std::size_t at = 0; at != std::string::npos;) {
        const std::size_t slash = folder.find('/', at + 1);
        path = folder.substr(0, slash);
        if (!path.empty() && ::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
        at = slash;
    }
    return true;
}

} // namespace

PictureCache& PictureCache::global() {
    static PictureCache cache;
    return cache;
}

void PictureCache::setFolder(std::string folder) {
    std::lock_guard lock(mutex_);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    folder_ = std::move(folder);
    // Files of the old folder stay on disk; only the index is emptied, and the new folder is
    // counted at its first use.
    counted_ = false;
    entries_.clear();
    held_ = 0;
    hits_ = stores_ = 0;
}

void PictureCache::setLimit(std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    limit_ = bytes;
    if (counted_) dropBeyondLimit("");
}

std::string PictureCache::fileFor(std::span<const std::byte> drawing, int width, int height) const {
    static const std::uint64_t seed = drawingSeed();
    const std::uint64_t a = hashBytes(drawing.data(), drawing.size(), seed);
    const std::uint64_t b = hashBytes(drawing.data(), drawing.size(), ~seed * 31);
    // The size asked for is part of the name, so one drawing at two sizes makes two files. The
    // longest name has 32 hash digits, two numbers of up to 11 characters, two separators and a
    // suffix of 3: 59 characters, which fit.
    char name[80];
    std::snprintf(name, sizeof name, "%016llx%016llx-%dx%d%s", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b), width, height, kSuffix);
    return name;
}

// The caller holds mutex_. The folder is scanned once after each setFolder; one that does not
// exist yet gives an empty index.
void PictureCache::countFolder() {
    if (counted_) return;
    counted_ = true;
    if (DIR* d = ::opendir(folder_.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            const std::string path = folder_ + "/" + name;
            struct stat st {};
            if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
            // A file half written by a program that stopped: nobody else finishes it.
            if (!name.ends_with(kSuffix)) {
                if (name.find(".part") != std::string::npos) ::unlink(path.c_str());
                continue;
            }
            const std::uint64_t used =
                std::uint64_t(st.st_mtim.tv_sec) * 1000000000ULL + std::uint64_t(st.st_mtim.tv_nsec);
            entries_[name] = {std::uint64_t(st.st_size), used};
            held_ += std::uint64_t(st.st_size);
        }
        ::closedir(d);
    }
    dropBeyondLimit("");
}

// Keeps held_ equal to the sum of the entries' bytes; the file itself is left to the caller, who
// holds mutex_.
void PictureCache::forget(const std::string& file) {
    if (auto it = entries_.find(file); it != entries_.end()) {
        held_ -= it->second.bytes;
        entries_.erase(it);
    }
}

// With a limit of 100 and files of 50, 40 and 30 used in that order, the 120 held fall to 70 once
// the first is gone. The file named by keep is spared, and the loop stops when nothing else is
// left. The caller holds mutex_.
void PictureCache::dropBeyondLimit(const std::string& keep) {
    while (held_ > limit_ && !entries_.empty()) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first != keep && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse))
                oldest = it;
        if (oldest == entries_.end()) break;
        ::unlink((folder_ + "/" + oldest->first).c_str());
        held_ -= oldest->second.bytes;
        entries_.erase(oldest);
    }
}

std::uint64_t PictureCache::bytesHeld() {
    std::lock_guard lock(mutex_);
    if (folder_.empty()) return 0;
    countFolder();
    return held_;
}

// Returns a descriptor standing at the first compressed byte, which the caller must close; -1 if
// the file cannot be opened, which callers take as not kept; or -2 if it opened but its header
// does not fit, which they treat as damage. The out parameters are set only on success.
int PictureCache::openEntry(const std::string& path, std::span<const std::byte> drawing, std::uint64_t& checksum,
                            std::uint32_t& width, std::uint32_t& height, std::uint64_t& size) {
    static const std::uint64_t seed = drawingSeed();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    Header header{};
    struct stat st {};
    const bool headerRead = ::fstat(fd, &st) == 0 && readAll(fd, &header, sizeof header);
    // The sides are checked before a picture is sized by them, and the file may be no longer than
    // the compressor's worst case for that many pixels.
    const bool headerGood =
        headerRead && std::memcmp(header.magic, kMagic, 4) == 0 && header.format == kFileFormat && header.width >= 1 &&
        header.height >= 1 && header.width <= Texture::kMaxSide && header.height <= Texture::kMaxSide &&
        header.key == hashBytes(drawing.data(), drawing.size(), seed) && std::uint64_t(st.st_size) > sizeof header &&
        std::uint64_t(st.st_size) <= sizeof header + ZSTD_compressBound(std::size_t(header.width) * header.height * 4);
    if (!headerGood) {
        ::close(fd);
        return -2;
    }
    checksum = header.checksum;
    width = header.width, height = header.height;
    size = std::uint64_t(st.st_size);
    return fd;
}

// Fills the buffer from the frame at fd's position. On failure it may hold part of a picture, so
// callers must discard or overwrite it. The key must be the drawing's hash, which store used as
// the checksum's seed.
bool PictureCache::readPixels(int fd, std::span<std::uint8_t> into, std::uint64_t checksum, std::uint64_t key) {
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> stream(ZSTD_createDCtx(), &ZSTD_freeDCtx);
    if (!stream) return false;
    std::vector<char> chunk(kStreamBytes);
    ZSTD_outBuffer out{into.data(), into.size(), 0};
    std::size_t left = 1; // what the frame still wants: 0 once it is whole
    while (left != 0) {
        ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false; // cut short
        ZSTD_inBuffer in{chunk.data(), std::size_t(n), 0};
        while (in.pos < in.size && left != 0) {
            const std::size_t inBefore = in.pos, outBefore = out.pos;
            left = ZSTD_decompressStream(stream.get(), &out, &in);
            if (ZSTD_isError(left)) return false; // damaged
            // Stuck with the picture full: the frame holds more pixels than the picture has.
            if (left != 0 && in.pos == inBefore && out.pos == outBefore) return false;
        }
        if (left == 0 && in.pos < in.size) return false; // bytes after the frame
    }
    // The frame can end exactly at a chunk's end, where the loop sees no surplus; one more read
    // tells whether the file ends there too.
    char after = 0;
    return out.pos == into.size() && ::read(fd, &after, 1) == 0 && hashBytes(into.data(), into.size(), key) == checksum;
}

void PictureCache::noteUse(const std::string& name, const std::string& path, std::uint64_t size) {
    // The file's time is its last use, for the next program too.
    ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
    std::lock_guard lock(mutex_);
    // Uses keep rising even if the system clock is set back: with clock_ at 100 and the time at
    // 90, this use counts as 101.
    const std::uint64_t used = std::max(nowNanos(), ++clock_);
    clock_ = used;
    auto& entry = entries_[name];
    // Zero bytes mark an entry that the lookup above has just made, for a file that came into the
    // folder after the count, say from another program; its size joins the total here.
    if (entry.bytes == 0) {
        entry.bytes = size;
        held_ += entry.bytes;
    }
    entry.lastUse = used;
    ++hits_;
}

void PictureCache::noteDamaged(const std::string& name, const std::string& path) {
    logWarning("picture cache: {} is damaged; the picture is drawn again", name);
    ::unlink(path.c_str());
    std::lock_guard lock(mutex_);
    forget(name);
}

PictureCache::Lookup PictureCache::lookUpIn(std::string folder, std::span<const std::byte> drawing, int width,
                                            int height) {
    Lookup at;
    at.name = fileFor(drawing, width, height);
    at.path = folder + "/" + at.name;
    at.folder = std::move(folder);
    at.fd = openEntry(at.path, drawing, at.checksum, at.width, at.height, at.size);
    return at;
}

// No value means that no folder is set; a missing file shows as fd -1 in the result. The file is
// opened with the lock released.
std::optional<PictureCache::Lookup> PictureCache::lookUp(std::span<const std::byte> drawing, int width, int height) {
    std::string folder;
    {
        std::lock_guard lock(mutex_);
        if (folder_.empty()) return std::nullopt;
        countFolder();
        folder = folder_;
    }
    return lookUpIn(std::move(folder), drawing, width, height);
}

std::shared_ptr<Texture> PictureCache::find(std::span<const std::byte> drawing, int width, int height) {
    const std::optional<Lookup> at = lookUp(drawing, width, height);
    if (!at || at->fd == -1) return nullptr;
    std::shared_ptr<Texture> picture;
    if (at->fd >= 0) {
        static const std::uint64_t seed = drawingSeed();
        picture = std::make_shared<Texture>(int(at->width), int(at->height));
        if (!readPixels(at->fd, picture->pixelsForWriting(), at->checksum,
                        hashBytes(drawing.data(), drawing.size(), seed)))
            picture.reset();
        ::close(at->fd);
    }
    {
        std::lock_guard lock(mutex_);
        // The index now belongs to another folder, so neither use nor damage is noted, but a
        // picture that was read is still returned.
        if (at->folder != folder_) return picture;
    }
    if (!picture) {
        noteDamaged(at->name, at->path);
        return nullptr;
    }
    noteUse(at->name, at->path, at->size);
    return picture;
}

// Makes the function that refills a texture's pixels later: from the file if it is whole, or else
// by redrawing and storing again. It owns a copy of the drawing's bytes, because the caller's span
// may be gone by then, and it holds this, so the cache must outlive it.
std::function<bool(std::span<std::uint8_t>)> PictureCache::sourceFor(std::span<const std::byte> drawing, int width,
                                                                     int height,
                                                                     std::function<std::shared_ptr<Texture>()> redraw) {
    auto bytes = std::make_shared<const std::vector<std::byte>>(drawing.begin(), drawing.end());
    return [this, bytes, width, height, redraw = std::move(redraw)](std::span<std::uint8_t> into) {
        std::string folder;
        {
            std::lock_guard lock(mutex_);
            folder = folder_;
        }
        const std::span<const std::byte> drawn(*bytes);
        if (!folder.empty()) {
            const Lookup at = lookUpIn(std::move(folder), drawn, width, height);
            if (at.fd >= 0) {
                static const std::uint64_t seed = drawingSeed();
                const bool whole = std::uint64_t(at.width) * at.height * 4 == into.size() &&
                                   readPixels(at.fd, into, at.checksum, hashBytes(drawn.data(), drawn.size(), seed));
                ::close(at.fd);
                if (whole) return true;
            }
            // A missing file is no damage; a bad header or bad pixels are, and that file is
            // removed before the redraw.
            if (at.fd != -1) noteDamaged(at.name, at.path);
        }
        auto again = redraw ? redraw() : nullptr;
        if (!again || again->pixels().size() != into.size()) return false;
        std::copy(again->pixels().begin(), again->pixels().end(), into.begin());
        store(drawn, width, height, *again);
        return true;
    };
}

// Checks only the header and reads no pixels; damage further on shows when the source is called,
// which then redraws.
std::shared_ptr<Texture> PictureCache::findKept(std::span<const std::byte> drawing, int width, int height,
                                                std::function<std::shared_ptr<Texture>()> redraw) {
    const std::optional<Lookup> at = lookUp(drawing, width, height);
    if (!at || at->fd == -1) return nullptr;
    if (at->fd < 0) {
        noteDamaged(at->name, at->path);
        return nullptr;
    }
    ::close(at->fd);
    noteUse(at->name, at->path, at->size);
    return Texture::keptElsewhere(int(at->width), int(at->height),
                                  sourceFor(drawing, width, height, std::move(redraw)));
}

void PictureCache::storeKept(std::span<const std::byte> drawing, int width, int height, Texture& picture,
                             std::function<std::shared_ptr<Texture>()> redraw) {
    // Without a file to read back from, the picture keeps its pixels; with one, the source is set
    // before they are let go.
    if (!store(drawing, width, height, picture)) return;
    picture.keepPixelsIn(sourceFor(drawing, width, height, std::move(redraw)));
    picture.letPixelsGo();
}

bool PictureCache::store(std::span<const std::byte> drawing, int width, int height, const Texture& picture) {
    std::string folder;
    {
        std::lock_guard lock(mutex_);
        if (folder_.empty()) return false;
        countFolder();
        folder = folder_;
    }
    const std::string name = fileFor(drawing, width, height);
    static const std::uint64_t seed = drawingSeed();
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.format = kFileFormat;
    header.width = std::uint32_t(picture.width());
    header.height = std::uint32_t(picture.height());
    header.key = hashBytes(drawing.data(), drawing.size(), seed);
    const auto pixels = picture.pixels();
    header.checksum = hashBytes(pixels.data(), pixels.size(), header.key);
    // Written beside its place and moved there whole, so that no reader sees half a file.
    static std::atomic<unsigned> serial{0};
    // Process id and counter keep two writers of the same picture apart, and ".part" is what
    // countFolder looks for when it clears leftovers.
    const std::string part =
        folder + "/" + name + ".part" + std::to_string(::getpid()) + "-" + std::to_string(serial.fetch_add(1));
    if (!makeFolder(folder)) return false;
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::uint64_t bytes = sizeof header;
    bool written = writeAll(fd, &header, sizeof header);
    {
        std::unique_ptr<ZSTD_CCtx, decltype(&ZSTD_freeCCtx)> stream(ZSTD_createCCtx(), &ZSTD_freeCCtx);
        written = written && stream &&
                  !ZSTD_isError(ZSTD_CCtx_setParameter(stream.get(), ZSTD_c_compressionLevel, kCompression)) &&
                  !ZSTD_isError(ZSTD_CCtx_setParameter(stream.get(), ZSTD_c_windowLog, kWindowLog)) &&
                  !ZSTD_isError(ZSTD_CCtx_setPledgedSrcSize(stream.get(), pixels.size()));
        std::vector<char> chunk(kStreamBytes);
        ZSTD_inBuffer in{pixels.data(), pixels.size(), 0};
        // All input is offered at once with the order to end the frame; each round writes out one
        // chunk, and 0 means that nothing is left to flush.
        for (std::size_t left = 1; written && left != 0;) {
            ZSTD_outBuffer out{chunk.data(), chunk.size(), 0};
            left = ZSTD_compressStream2(stream.get(), &out, &in, ZSTD_e_end);
            written = !ZSTD_isError(left) && writeAll(fd, chunk.data(), out.pos);
            bytes += out.pos;
        }
    }
    // Some file systems report a failed write only at close, so its result counts too.
    const bool closed = ::close(fd) == 0;
    const std::string path = folder + "/" + name;
    if (!written || !closed || ::rename(part.c_str(), path.c_str()) != 0) {
        ::unlink(part.c_str());
        return false;
    }
    std::lock_guard lock(mutex_);
    // The file is in place, but in a folder the index no longer describes.
    if (folder != folder_) return true;
    if (bytes > limit_) {
        ::unlink(path.c_str()); // larger than the whole folder may hold
        return false;
    }
    // A file that replaces one of the same name must not count twice: 300 bytes replaced by 320
    // raise the total by 20.
    forget(name);
    const std::uint64_t used = std::max(nowNanos(), ++clock_);
    clock_ = used;
    entries_[name] = {bytes, used};
    held_ += bytes;
    ++stores_;
    dropBeyondLimit(name);
    return true;
}

} // namespace pellomar
