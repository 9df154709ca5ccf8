/*
 * Turns errno values into storage faults, remembers the last one, and tests ahead whether a folder
 * can be written. Writers report through noteStorageFault from whichever thread they run on, so
 * the shared fault is atomic. checkStorage goes from the cheapest certainty to the last: make the
 * folder, write a probe file, then compare the free space.
 */
#include "platform/io/storage.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace pellomar {

namespace fs = std::filesystem;

namespace {
std::atomic<StorageFault> lastFault{StorageFault::None};
} // namespace

void noteStorageFault(StorageFault fault) { lastFault.store(fault); }
StorageFault lastStorageFault() { return lastFault.load(); }

StorageFault storageFaultOf(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return StorageFault::Full;
    case EROFS:
    case EACCES:
    case EPERM:
    case ENOTDIR:
    case EISDIR:
        return StorageFault::NotWritable;
    default:
        return StorageFault::None;
    }
}

// ENOENT says nothing by itself, so the parents are climbed. For /a/b/c.txt with only /a there,
// /a/b is passed over and access on /a decides: refused means a fault, allowed means None. A bare
// file name has no parent and gives None.
StorageFault storageFaultOfWrite(const std::string& path, int error) {
    if (error != ENOENT) return storageFaultOf(error);
    std::error_code ec;
    for (fs::path folder = fs::path(path).parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (fs::exists(folder, ec)) {
            if (::access(folder.c_str(), W_OK) == 0) return StorageFault::None;
            const StorageFault fault = storageFaultOf(errno);
            return fault == StorageFault::None ? StorageFault::NotWritable : fault;
        }
        // The root is its own parent, so without this break the climb would never end.
        if (folder == folder.root_path()) break;
    }
    return StorageFault::None;
}

StorageFault checkStorage(const std::string& folder, std::int64_t bytes) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return storageFaultOf(ec.value()) == StorageFault::None ? StorageFault::NotWritable : storageFaultOf(ec.value());
    if (!fs::is_directory(folder, ec)) return StorageFault::NotWritable;
    // Permissions alone do not tell: a read-only mount, or a folder of another user's, refuses the write itself.
    const std::string probe = (fs::path(folder) / (".write-check-" + std::to_string(::getpid()))).string();
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        const StorageFault fault = storageFaultOf(errno);
        return fault == StorageFault::None ? StorageFault::NotWritable : fault;
    }
    const bool wrote = ::write(fd, "ok", 2) == 2;
    // Taken before close and unlink, which may set errno again.
    const int writeError = errno;
    ::close(fd);
    ::unlink(probe.c_str());
    // A write that fails with an errno of no known kind, or takes only part of the two bytes, is
    // counted as a full disk.
    if (!wrote) return storageFaultOf(writeError) == StorageFault::None ? StorageFault::Full : storageFaultOf(writeError);
    const auto space = fs::space(folder, ec);
    // With bytes at 10 MiB the disk must have 14 MiB available. With 0 bytes the space is not
    // compared at all, and a failed space query does not count against the folder.
    if (!ec && bytes > 0 && std::int64_t(space.available) < bytes + kStorageMargin) return StorageFault::Full;
    return StorageFault::None;
}

std::string_view storageFaultWords(StorageFault fault) {
    switch (fault) {
    case StorageFault::Full:
        return "存储空间不足：请删除一些不用的照片、视频或应用后再试";
    case StorageFault::NotWritable:
        return "无法写入应用的文件夹：请检查应用的存储权限后再试";
    case StorageFault::None:
        break;
    }
    return {};
}

} // namespace pellomar
