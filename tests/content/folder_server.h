// A content server for the tests: serves one folder on 127.0.0.1 (to GET and POST alike; the query is not read)
// and counts what was asked of it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace pellomar::testing {

class FolderServer {
public:
    explicit FolderServer(std::filesystem::path folder);
    ~FolderServer();

    std::string url() const;
    /// Requests by path since the last `reset`.
    std::map<std::string, int> hits() const;
    void reset();
    /// Paths answered with a cut-off body (the first half only).
    void cutOff(const std::string& path) {
        std::lock_guard lock(mutex_);
        cut_ = path;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, int> hits_;
    std::string cut_;
    int port_ = 0;
};

} // namespace pellomar::testing
