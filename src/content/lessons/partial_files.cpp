/*
 * Decides by name, and for archive parts by whether the partner file exists, which files are
 * leftovers of broken writes, and deletes them. removePartialFiles first walks the whole tree to
 * gather them and then removes them, so it has to run while no download or unpack is writing below
 * the folder.
 */
#include "content/lessons/partial_files.h"

#include "platform/base/log.h"

#include <filesystem>
#include <vector>

namespace pellomar {

namespace fs = std::filesystem;

namespace {
const std::string kPart = ".temp", kResume = ".resume";

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}
} // namespace

bool isPartialFileName(std::string_view name) {
    // The length test keeps a file named just ".tmp": something must stand before the suffix.
    if (name.size() > 4 && name.ends_with(".tmp")) return true;
    if (name.size() > 5 && name.ends_with(".part")) return true;
    // "x.tmp-PID-N", the name a file is written under before it replaces "x".
    const auto at = name.rfind(".tmp-");
    if (at == std::string_view::npos || at == 0) return false;
    const std::string_view rest = name.substr(at + 5);
    const auto dash = rest.find('-');
    // Both halves must be plain digits: "save.tmp-812-3" matches, while "save.tmp-812" and
    // "save.tmp-8-1-2" do not.
    return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

int removePartialFiles(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return 0;
    // Gathered first, since deleting while a directory iterator is walking may change what it
    // still returns.
    std::vector<fs::path> partial;
    // Errors come back through ec instead of being thrown. One that stops the walk still lets the
    // files found so far be removed.
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_symlink(ec) || !it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // An archive part goes on from where it broke only with its resume record; either alone is of no use.
        const bool lonePart = name.ends_with(kPart) && !fs::exists(it->path().string() + kResume, ec);
        const bool loneRecord =
            name.ends_with(kPart + kResume) &&
            !fs::exists(it->path().string().substr(0, it->path().string().size() - kResume.size()), ec);
        if (isPartialFileName(name) || lonePart || loneRecord) partial.push_back(it->path());
    }
    int removed = 0;
    for (const auto& path : partial) {
        // A file that can't be removed, or is already gone, gives false and is not counted.
        if (fs::remove(path, ec)) {
            ++removed;
            logInfo("a partial file of an earlier run is removed: {}", path.string());
        }
    }
    return removed;
}

} // namespace pellomar
