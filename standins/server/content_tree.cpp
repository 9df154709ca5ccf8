/*
 * Translates between plain and published paths by an index held in memory, and finds the file on
 * disk behind an address. The lookups that use the index take the mutex and then refresh the maps
 * if the index file's time has changed. Finding a file needs neither the lock nor the index, as it
 * works from the root alone.
 */
#include "standins/server/content_tree.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace pellomar::server {

// Judges the text only and never touches the disk. The loop runs while `from` is at most the size
// so that it also sees an empty last part: "a/" is refused just like "a//b".
bool safeRelativePath(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.find('\0') != std::string::npos ||
        relative.find('\\') != std::string::npos)
        return false;
    std::size_t from = 0;
    while (from <= relative.size()) {
        const auto slash = relative.find('/', from);
        const std::string part = relative.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return true;
}

ContentTree::ContentTree(std::filesystem::path root) : root_(std::move(root)) {}

// The caller must hold `mutex_`, since this rewrites the maps. If the file's time can't be read,
// the maps stay as they were.
void ContentTree::refresh() const {
    if (root_.empty()) return;
    std::error_code ec;
    const auto index = root_ / "index.json";
    const auto time = std::filesystem::last_write_time(index, ec);
    if (ec || time == indexTime_) return;
    indexTime_ = time;
    std::ifstream in(index);
    // With exceptions turned off, broken JSON yields a value that is no object; the maps then stay
    // empty and each path stands for itself.
    const auto json = nlohmann::json::parse(in, nullptr, false);
    names_.clear();
    folders_.clear();
    plainOf_.clear();
    if (!json.is_object()) return;
    auto read = [](const nlohmann::json& table, std::map<std::string, std::string>& into) {
        if (!table.is_object()) return;
        for (auto& [plain, published] : table.items())
            if (published.is_string()) {
                // A folder's name ends in "/".
                std::string name = published.get<std::string>();
                // The check refuses an empty last part, so it runs on the name without its slash.
                // The stored value keeps the slash, because folder names are swapped as plain
                // prefixes.
                if (name.ends_with("/")) name.pop_back();
                if (safeRelativePath(name)) into[plain] = published.get<std::string>();
            }
    };
    read(json.value("names", nlohmann::json()), names_);
    read(json.value("folders", nlohmann::json()), folders_);
    for (auto& [plain, published] : names_) plainOf_[published] = plain;
}

std::string ContentTree::published(const std::string& plain) const {
    std::lock_guard lock(mutex_);
    refresh();
    if (auto it = names_.find(plain); it != names_.end()) return it->second;
    // An exact name wins over a folder. With the header's example, "files/app/AssetBundles/x"
    // becomes "files/app/2612291305-4be1/AssetBundles/x".
    for (auto& [folder, versioned] : folders_)
        if (plain.starts_with(folder)) return versioned + plain.substr(folder.size());
    return plain;
}

std::string ContentTree::plain(const std::string& published) const {
    std::lock_guard lock(mutex_);
    refresh();
    if (auto it = plainOf_.find(published); it != plainOf_.end()) return it->second;
    for (auto& [folder, versioned] : folders_)
        if (published.starts_with(versioned)) return folder + published.substr(versioned.size());
    return published;
}

std::optional<std::filesystem::path> ContentTree::file(const std::string& addressPath) const {
    if (root_.empty() || !addressPath.starts_with("/")) return std::nullopt;
    const std::string relative = addressPath.substr(1);
    if (!safeRelativePath(relative)) return std::nullopt;
    std::error_code ec;
    const auto path = root_ / relative;
    // A link inside the tree that points out of it is not followed.
    const auto real = std::filesystem::weakly_canonical(path, ec);
    const auto top = std::filesystem::weakly_canonical(root_, ec);
    if (ec) return std::nullopt;
    // Compares whole path components, so "/srv/tree2" doesn't pass as being inside "/srv/tree".
    // The root must be used up completely for the file to count as inside.
    auto [t, r] = std::mismatch(top.begin(), top.end(), real.begin(), real.end());
    if (t != top.end() || !std::filesystem::is_regular_file(real, ec)) return std::nullopt;
    return real;
}

std::map<std::string, std::string> ContentTree::names() const {
    std::lock_guard lock(mutex_);
    refresh();
    return names_;
}

} // namespace pellomar::server
