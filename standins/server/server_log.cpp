/*
 * Turns request logs, one JSON object a line, into the counts and kept posts a scenario checks.
 * `lines` reads the files afresh for each query and passes their text through `readLogLine`, so a
 * query also sees what was logged since the last one. `hits` then matches paths with `namesRoute`,
 * while `kept` picks out the posts.
 */
#include "standins/server/server_log.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace pellomar::server {

namespace {
std::string textOf(const nlohmann::json& line, const char* key) {
    auto it = line.find(key);
    return it != line.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Lower-case hex digits and "-" only: "2612291309-e4b8f4d5" passes, "lessons" fails at its "l",
// and so does an empty segment.
bool isVersionFolder(const std::string& segment) {
    if (segment.empty()) return false;
    for (char c : segment)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || c == '-')) return false;
    return true;
}
} // namespace

std::optional<LogLine> readLogLine(const std::string& text) {
    // Without exceptions, broken text parses to a discarded value, which is no object, so a
    // half-written line is skipped.
    const auto line = nlohmann::json::parse(text, nullptr, false);
    if (!line.is_object()) return std::nullopt;
    LogLine read;
    read.method = textOf(line, "method");
    read.path = textOf(line, "path");
    read.upstream = textOf(line, "upstream");
    // A front server writes "-" where it passed nothing on.
    if (read.upstream == "-") read.upstream.clear();
    read.kept = textOf(line, "kept");
    read.record = textOf(line, "record");
    if (auto it = line.find("status"); it != line.end() && it->is_number_integer()) read.status = it->get<int>();
    if (read.path.empty() && read.kept.empty()) return std::nullopt;
    return read;
}

bool namesRoute(const std::string& asked, const std::string& route) {
    if (asked == route) return true;
    if (!route.starts_with("/files/") || asked.size() <= route.size()) return false;
    // The first place where the two differ must start the version folder, and the rest must then match.
    std::size_t at = 0;
    while (at < route.size() && asked[at] == route[at]) ++at;
    // Back to the slash before the differing segment, as a version may begin like the name:
    // "/files/b12/b.zip" and "/files/b.zip" part at index 8, and the search returns to the slash
    // at 6.
    at = route.rfind('/', at == 0 ? 0 : at - 1);
    if (at == std::string::npos) return false;
    const std::size_t end = asked.find('/', at + 1);
    if (end == std::string::npos) return false;
    return isVersionFolder(asked.substr(at + 1, end - at - 1)) && asked.compare(end, std::string::npos, route, at) == 0;
}

ServerLogs::ServerLogs(std::vector<std::filesystem::path> files) : files_(std::move(files)) {}

std::vector<LogLine> ServerLogs::lines() const {
    std::vector<LogLine> all;
    for (const auto& file : files_) {
        // A file that cannot be opened adds no lines.
        std::ifstream in(file);
        for (std::string text; std::getline(in, text);)
            if (auto line = readLogLine(text)) all.push_back(std::move(*line));
    }
    return all;
}

// Lines with an upstream are left out, or a request found in both servers' logs would count twice.
int ServerLogs::hits(const std::string& route) const {
    int count = 0;
    for (const LogLine& line : lines())
        if (!line.path.empty() && line.upstream.empty() && namesRoute(line.path, route)) ++count;
    return count;
}

std::vector<KeptPost> ServerLogs::kept() const {
    std::vector<KeptPost> posts;
    for (LogLine& line : lines())
        if (!line.kept.empty()) posts.push_back({std::move(line.kept), std::move(line.record)});
    return posts;
}

} // namespace pellomar::server
