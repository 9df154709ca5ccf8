// A content server for the tests: serves one folder on 127.0.0.1 (to GET and POST alike; the query is not read)
// and counts what was asked of it.
#pragma once

#include <cstdint>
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

    /// A path whose GET goes on without end (a size request still gets the file's own length).
    void endless(const std::string& path) {
        std::lock_guard lock(mutex_);
        endless_ = path;
    }

    /// A path whose size request answers this length, whatever the file's.
    void announce(const std::string& path, std::int64_t length) {
        std::lock_guard lock(mutex_);
        announced_[path] = length;
    }

private:
    std::filesystem::path folder_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, int> hits_;
    std::string cut_;
    std::string endless_;
    std::map<std::string, std::int64_t> announced_;
    int port_ = 0;
};

} // namespace pellomar::testing
