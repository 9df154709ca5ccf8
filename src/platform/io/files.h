// The app's folders and safe file handling: packaged read-only files, the writable data folder and the cache;
// joining a name from outside onto a folder without leaving it; and writing a file whole or not at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

struct Folders {
    /// Read-only files shipped with the app (templates, art, scripts).
    std::string packaged;
    /// The app's own data: settings, lessons, recordings.
    std::string writable;
    /// What can be fetched again.
    std::string cache;
    /// Read-only files the build makes for the app from recipes (sounds, videos, the sound font); they ship beside
    /// the others.
    std::string built;
};

/// A shipped read-only file by its path below the packaged files ("mp3/Open.mp3"): the one the build made when there
/// is one, else the packaged folder's. Always a path, also when neither exists.
std::string packagedFile(std::string_view relative);

/// The folders in use; set once at start-up.
const Folders& folders();
void setFolders(Folders folders);
/// The writable folder without a trailing slash, ready to have "/name" appended.
std::string dataFolder();
/// The defaults: the source tree's assets/, and the XDG data and cache folders (or ~/.local/share, ~/.cache).
Folders defaultFolders();

/// `folder/name` when `name` is a relative path that stays inside the folder: no "..", no absolute path, no empty
/// or "." parts, no backslash or NUL. Nothing otherwise.
std::optional<std::string> safeJoin(std::string_view folder, std::string_view name);

std::optional<std::vector<std::byte>> readFile(const std::string& path);
std::optional<std::string> readTextFile(const std::string& path);
bool fileExists(const std::string& path);
/// Makes a folder and its parents (with `mode` for new ones); true when it exists afterwards.
bool makeFolders(const std::string& path, unsigned mode = 0755);

/// Writes to a temporary file beside `path`, flushes it to disk and renames it over `path`, so that readers see the
/// old file or the new one, never a part; the folder is flushed too, so that the new name survives a power cut. A new
/// file gets `mode`. Returns false (and leaves `path` alone) on failure.
bool writeFileAtomic(const std::string& path, std::span<const std::byte> bytes, unsigned mode = 0644);
bool writeFileAtomic(const std::string& path, std::string_view text, unsigned mode = 0644);
/// Puts the finished file `from` in the place of `to` in one step: the old `to` stays whole until the new one has
/// its name. The file and then its folder are flushed to disk. False (with `to` as it was) when it cannot be moved.
bool replaceFile(const std::string& from, const std::string& to);
/// Flushes a folder's entries (new names, renames) to disk.
bool syncFolder(const std::string& folder);
/// How many folders have been flushed since the start: a count for the tests of durable writes.
std::uint64_t foldersSynced();

} // namespace pellomar
