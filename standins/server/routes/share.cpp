// The share page that a shared work links to: it names the work and plays it.
#include "standins/server/routes.h"

namespace pellomar::server {

namespace {
/// Text for an HTML page: the five characters that could end it replaced.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}
} // namespace

void addShareRoutes(Routes& routes) {
    // The works page, and the page of the multi-video scene's performances.
    for (const char* path : {"/zqh5/normal.html", "/ac/normal.html"}) routes.get(path, [](const Request& request) {
        const std::string name = request.param("music_name").empty() ? "我的作品" : request.param("music_name");
        const std::string audio = request.param("url");
        std::string page = "<!doctype html><meta charset=\"utf-8\"><title>" + escapeHtml(name) +
                           "</title><body style=\"background:#FFF6E5;color:#3B3355;font-family:sans-serif;"
                           "text-align:center\"><h1>🎵 " +
                           escapeHtml(name) + "</h1>";
        if (audio.rfind("http", 0) == 0) page += "<audio controls src=\"" + escapeHtml(audio) + "\"></audio>";
        page += "</body>";
        return Reply{200, page, "text/html; charset=utf-8"};
    });
}

} // namespace pellomar::server
