// A real HTTP server on 127.0.0.1 for the client's tests: echoes, streams, stalls, lies and redirects.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace pellomar::testing {

class LoopbackServer {
public:
    /// Starts on a free port of 127.0.0.1; with `tls`, on a self-signed certificate made for the run.
    explicit LoopbackServer(bool tls = false);
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    /// Ends every stalling handler at once.
    void release() { released_ = true; }
    /// Requests that reached a handler.
    int hits() const { return hits_; }
    /// The most "/delay" answers that were under way at once.
    int mostDelayedAtOnce() const { return mostDelayed_; }

private:
    void routes();
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> released_{false};
    std::atomic<int> hits_{0};
    std::atomic<int> delayed_{0}, mostDelayed_{0};
    int port_ = 0;
    bool tls_ = false;
    std::string dir_;
};

} // namespace pellomar::testing
