// Reading the request logs of the servers a run was played against: the sample server's own (`--log`) and a
// front server's access log written in the same form, so that a scenario can count what reached any of them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::server {

/// A post as the server kept it: its path and the kept record (JSON text).
struct KeptPost {
    std::string path;
    std::string record;
};

/// One line of a log, read: a request answered ({"method","path","status"}, "upstream" when a front server passed
/// it on) or a post kept ({"kept","record"}). Anything else is skipped.
struct LogLine {
    std::string method;
    std::string path;
    int status = 0;
    /// Where a front server passed the request on to; empty when it answered the request itself.
    std::string upstream;
    std::string kept;
    std::string record;
};

/// The line read, or nothing for a line that is not a log object.
std::optional<LogLine> readLogLine(const std::string& text);

/// Whether a path asked for names the file of `route`: exactly, or as published, with a version folder
/// ("/files/lessons/a/0123456789/b.zip", "/files/app/2612291309-e4b8f4d5/AssetBundles/x") before its name.
bool namesRoute(const std::string& asked, const std::string& route);

class ServerLogs {
public:
    explicit ServerLogs(std::vector<std::filesystem::path> files);

    /// How many requests for `route` (see `namesRoute`) the servers answered themselves; a request a front server
    /// passed on counts where it was answered.
    int hits(const std::string& route) const;
    /// Every post kept, in the order of the logs and their lines.
    std::vector<KeptPost> kept() const;
    bool empty() const { return files_.empty(); }

private:
    std::vector<LogLine> lines() const;

    std::vector<std::filesystem::path> files_;
};

} // namespace pellomar::server
