// The content files: archives and their lists, lessons, videos, scores and pictures under /files/, and the help
// pages that the app opens in a web view under /web/static/web/. They come from the published content tree, as a
// static web server in front of this one would serve them; without a tree, from the samples themselves.
#include "standins/server/routes.h"
#include "standins/server/static_files.h"

namespace pellomar::server {

void addFileRoutes(Routes& routes) {
    // Everything below `prefix` in the request is a file of the tree under the same path, or a sample below `folder`.
    auto serve = [&routes](const std::string& prefix, const std::string& folder) {
        routes.get(prefix + "*", [&routes, prefix, folder](const Request& request) {
            std::optional<std::filesystem::path> path;
            if (!routes.content().empty()) {
                path = routes.content().file(request.path);
                // A plain address, as a developer's page keeps one in its settings, is its published file.
                if (!path && request.path.size() > 1)
                    path = routes.content().file("/" + routes.content().published(request.path.substr(1)));
            }
            else if (safeRelativePath(request.path.substr(prefix.size())))
                path = routes.sample(folder + request.path.substr(prefix.size()));
            if (!path) return Reply{404, "not found", "text/plain"};
            return fileReply(request, *path, contentTypeOf(*path));
        });
    };
    serve("/files/", "");
    serve("/web/static/web/", "web/");
}

} // namespace pellomar::server
