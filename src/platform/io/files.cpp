/*
 * Finds the app's folders, joins names onto them, and reads and writes whole files. One Folders
 * value, replaced under a mutex, serves packagedFile and dataFolder; it starts as the XDG
 * defaults. A write goes to a temporary file, is flushed, renamed over its target, and the folder
 * is flushed last. A failed write is logged and noted as the storage fault that later reports can
 * ask for.
 */
#include "platform/io/files.h"

#include "platform/base/log.h"
#include "platform/io/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include "pellomar_dirs.h"

namespace pellomar {

namespace {
std::mutex foldersMutex;
// Filled from the defaults on first use, so a program that never calls setFolders still has
// folders.
Folders& current() {
    static Folders f = defaultFolders();
    return f;
}

std::atomic<std::uint64_t> syncedFolders{0};

/// The folder of a path ("" for a bare name, which lies in the working folder).
std::string parentFolder(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    return slash == 0 ? "/" : path.substr(0, slash);
}

/// Kept for whoever reports the failure further up: a full or read-only disk is not a broken file or network.
void failedWrite(const std::string& path, int error) {
    noteStorageFault(storageFaultOfWrite(path, error));
    logWarning("cannot write {}: {}", path, std::strerror(error));
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}
} // namespace

const Folders& folders() {
    std::lock_guard lock(foldersMutex);
    return current();
}

// "/data//" becomes "/data", while a lone "/" stays, since the loop keeps at least one character.
std::string dataFolder() {
    std::string d = folders().writable;
    while (d.size() > 1 && d.back() == '/') d.pop_back();
    return d;
}

void setFolders(Folders f) {
    std::lock_guard lock(foldersMutex);
    current() = std::move(f);
}

// A variable that is set but empty counts as unset. With XDG_CACHE_HOME unset and HOME at /home/u
// the cache is /home/u/.cache/pellomar; without HOME it is /tmp/.cache/pellomar.
Folders defaultFolders() {
    Folders f;
    f.packaged = std::string(PELLOMAR_SOURCE_DIR) + "/assets";
    f.built = PELLOMAR_BINARY_DIR "/assets"; // what the build makes from recipes, read beside the packaged files
    const char* data = std::getenv("XDG_DATA_HOME");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    f.writable = (data && *data ? std::string(data) : homeFolder() + "/.local/share") + "/pellomar";
    f.cache = (cache && *cache ? std::string(cache) : homeFolder() + "/.cache") + "/pellomar";
    return f;
}

std::string packagedFile(std::string_view relative) {
    while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
    const Folders f = folders();
    // Leading slashes are gone by now because safeJoin refuses an absolute name. An empty built
    // folder is passed over, as joining onto it would give a path from the root.
    if (auto made = f.built.empty() ? std::nullopt : safeJoin(f.built, relative)) {
        struct stat st {};
        if (::stat(made->c_str(), &st) == 0 && S_ISREG(st.st_mode)) return *made;
    }
    return f.packaged + "/" + std::string(relative);
}

std::optional<std::string> safeJoin(std::string_view folder, std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::size_t start = 0;
    // The <= lets the loop see the empty part after a trailing slash: "a/" gives "a", then "" at
    // start 2, and is refused. "a/../b" is refused at its second part.
    while (start <= name.size()) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        start = end + 1;
    }
    std::string out(folder);
    if (out.empty() || out.back() != '/') out += '/';
    out += name;
    return out;
}

std::optional<std::vector<std::byte>> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::byte> out;
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        const auto* b = reinterpret_cast<const std::byte*>(buffer);
        // The last read usually comes up short and ends the stream, yet its gcount bytes belong to
        // the file, so they are added before the loop tests the stream again.
        out.insert(out.end(), b, b + in.gcount());
    }
    // Reaching the end also sets the fail bit, so only bad() tells a read error from a normal end.
    if (in.bad()) return std::nullopt;
    return out;
}

std::optional<std::string> readTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// True for a folder too, and false when stat fails for another reason than a missing name.
bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// For "/a/b" the prefixes are "", "/a" and "/a/b"; the empty one is skipped. EEXIST is accepted
// even when a plain file has the name, which is why the final stat asks for a folder.
bool makeFolders(const std::string& path, unsigned mode) {
    if (path.empty()) return false;
    std::string partial;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        partial = path.substr(0, end);
        if (!partial.empty() && ::mkdir(partial.c_str(), mode) != 0 && errno != EEXIST) return false;
        start = end + 1;
    }
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeFileAtomic(const std::string& path, std::span<const std::byte> bytes, unsigned mode) {
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep two writers of one path, in this process or another, on separate
    // temporary files. It lies beside the target because rename cannot cross file systems.
    const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) {
        failedWrite(path, errno);
        return false;
    }
    // The first error is the one that tells: the calls after it (close, unlink) may set errno again.
    int error = 0;
    std::size_t done = 0;
    while (error == 0 && done < bytes.size()) {
        // A write may take fewer bytes than offered, so the loop goes on from done; one
        // interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = errno;
        else if (n == 0) error = ENOSPC; // a write that takes nothing has found no room
        else done += static_cast<std::size_t>(n);
    }
    // Flushed before the rename: otherwise a power cut could leave the new name on contents that
    // never reached the disk.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        failedWrite(path, error);
        ::unlink(temp.c_str());
        return false;
    }
    // The new file is already in place here, so a failed folder flush does not turn the result
    // into false.
    syncFolder(parentFolder(path));
    return true;
}

// Both paths must lie on one file system, since rename does not copy; across two it fails, and the
// result is false.
bool replaceFile(const std::string& from, const std::string& to) {
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    if (!flushed || ::rename(from.c_str(), to.c_str()) != 0) {
        logWarning("cannot move {} to {}: {}", from, to, std::strerror(errno));
        return false;
    }
    syncFolder(parentFolder(to));
    // A move between folders changes two directories: one gains the name, the other loses it.
    if (parentFolder(from) != parentFolder(to)) syncFolder(parentFolder(from));
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    if (ok) ++syncedFolders;
    return ok;
}

std::uint64_t foldersSynced() { return syncedFolders.load(); }

bool writeFileAtomic(const std::string& path, std::string_view text, unsigned mode) {
    return writeFileAtomic(path, std::span(reinterpret_cast<const std::byte*>(text.data()), text.size()), mode);
}

} // namespace pellomar
