// Whether the app's folders can take what it is about to write. A download that fails on a full or read-only disk
// must say so, in words a parent can act on, rather than look like a broken network or a broken app.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pellomar {

/// Room kept free beyond what a write needs, so that the log, settings and records go on being written.
inline constexpr std::int64_t kStorageMargin = std::int64_t(4) << 20;

enum class StorageFault {
    None,
    Full,        // no room left (or over a quota)
    NotWritable, // the folder is read-only, not the app's to write, or not a folder at all
};

/// What a failed write's `errno` says about the storage; `None` for faults of another kind.
StorageFault storageFaultOf(int error);

/// What a failed write of the file at `path` says about the storage. A folder that is missing because the disk
/// would not let it be made (a read-only one) is told by the nearest folder that is there.
StorageFault storageFaultOfWrite(const std::string& path, int error);

/// Whether `folder` (made when missing) can be written and has `bytes` free beyond a small margin. It writes and
/// removes a small probe file.
StorageFault checkStorage(const std::string& folder, std::int64_t bytes = 0);

/// The fault the last write to a file of the app's met (a download, most often), or `None` once one went through:
/// the disk is one for the whole app, so whoever reports a failure can tell whether the disk was the cause.
void noteStorageFault(StorageFault fault);
StorageFault lastStorageFault();

/// What the child's parent is told, and what to do about it; empty for `None`.
std::string_view storageFaultWords(StorageFault fault);

} // namespace pellomar
