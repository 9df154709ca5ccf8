// Content delivery: the packed asset archives with their index, list and version files, served from the packer's
// output beside the program's folder ("packaged/AssetBundles", and the mini-game archives of
// "packaged/AssetBundle_LittleGames").
#include "standins/server/routes.h"

#include <fstream>
#include <sstream>

namespace pellomar::server {

namespace {
std::optional<std::filesystem::path> archiveFolder(const char* name) {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const auto folder = program.parent_path().parent_path() / "packaged" / name;
    if (!std::filesystem::is_directory(folder, ec)) return std::nullopt;
    return folder;
}

/// A file of the folder by a relative name that stays inside it.
std::optional<std::filesystem::path> inside(const std::filesystem::path& folder, const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos || relative.find('\\') != std::string::npos)
        return std::nullopt;
    const std::filesystem::path rel(relative);
    if (rel.is_absolute()) return std::nullopt;
    for (auto& part : rel)
        if (part == ".." || part == ".") return std::nullopt;
    std::error_code ec;
    auto path = folder / rel;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    return path;
}

void serveFolder(Routes& routes, const char* name) {
    const std::string prefix = std::string("/files/app/") + name + "/";
    routes.get(prefix + "*", [name, prefix](const Request& request) {
        const auto folder = archiveFolder(name);
        const std::string relative = request.path.substr(prefix.size());
        auto path = folder ? inside(*folder, relative) : std::nullopt;
        if (!path) return Reply{404, "not found", "text/plain"};
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        return Reply{200, body.str(), "application/octet-stream"};
    });
}
} // namespace

void addContentRoutes(Routes& routes) {
    serveFolder(routes, "AssetBundles");
    serveFolder(routes, "AssetBundle_LittleGames");
}

} // namespace pellomar::server
