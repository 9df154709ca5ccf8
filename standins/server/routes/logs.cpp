// The log services: crash logs and log files posted by the app, and the tracked events of the cloud log service.
#include "standins/server/routes.h"

#include <fstream>

namespace pellomar::server {

namespace {
void keepLine(Routes& routes, const std::string& file, Json line) {
    std::filesystem::create_directories(routes.data() / "logs");
    std::ofstream(routes.data() / "logs" / file, std::ios::app) << line.dump() << '\n';
}
} // namespace

void addLogRoutes(Routes& routes) {
    routes.post(kLogBase + "app/app_log", [&routes](const Request& request) {
        if (request.param("logs").empty()) return failure(1, "没有日志");
        keepLine(routes, "app_log.jsonl",
                 {{"app", request.param("app")}, {"level", request.param("level")}, {"logs", request.param("logs")}});
        return ok();
    });
    // One tracked event a request, its fields in the query.
    routes.get("/track", [&routes](const Request& request) {
        Json line = Json::object();
        for (auto& [k, v] : request.params) line[k] = isSecretField(k) ? "***" : v;
        keepLine(routes, "track.jsonl", std::move(line));
        return Reply{200, "ok", "text/plain"};
    });
}

} // namespace pellomar::server
