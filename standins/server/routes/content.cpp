// Content delivery: the packed asset archives with their index, list and version files, served from the packer's
// output beside the program's folder ("packaged/AssetBundles").
#include "standins/server/routes.h"

#include <fstream>
#include <sstream>

namespace pellomar::server {

namespace {
std::optional<std::filesystem::path> archiveFolder() {
    std::error_code ec;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    const auto folder = program.parent_path().parent_path() / "packaged" / "AssetBundles";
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
} // namespace

void addContentRoutes(Routes& routes) {
    routes.get("/files/app/AssetBundles/*", [](const Request& request) {
        const auto folder = archiveFolder();
        const std::string relative = request.path.substr(std::string("/files/app/AssetBundles/").size());
        auto path = folder ? inside(*folder, relative) : std::nullopt;
        if (!path) return Reply{404, "not found", "text/plain"};
        std::ifstream in(*path, std::ios::binary);
        std::ostringstream body;
        body << in.rdbuf();
        return Reply{200, body.str(), "application/octet-stream"};
    });
}

} // namespace pellomar::server
