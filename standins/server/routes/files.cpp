// The sample files themselves: lessons, videos, scores, archives. Served as they are, under /files/; the help pages
// the app opens in a web view under /web/static/web/, from samples/web/.
#include "standins/server/routes.h"

#include <fstream>
#include <sstream>

namespace pellomar::server {

namespace {
std::string contentTypeOf(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    if (ext == ".json") return "application/json; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".mp3") return "audio/mpeg";
    if (ext == ".wav") return "audio/wav";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".zip") return "application/zip";
    if (ext == ".txt" || ext == ".srt" || ext == ".lrc") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}
} // namespace

void addFileRoutes(Routes& routes) {
    // Everything below `prefix` in the request is a sample file below `folder`.
    auto serve = [&routes](const std::string& prefix, const std::string& folder) {
        routes.get(prefix + "*", [&routes, prefix, folder](const Request& request) {
            auto path = routes.sample(folder + request.path.substr(prefix.size()));
            if (!path) return Reply{404, "not found", "text/plain"};
            std::ifstream in(*path, std::ios::binary);
            std::ostringstream body;
            body << in.rdbuf();
            return Reply{200, body.str(), contentTypeOf(*path)};
        });
    };
    serve("/files/", "");
    serve("/web/static/web/", "web/");
}

} // namespace pellomar::server
