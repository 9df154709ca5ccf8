// A server on 127.0.0.1 whose every answer is 200 and a body without a length that never ends, sent as fast as it is
// taken: what a broken server, or a stream in a file's place, hands out. Counts what it got out, so that a test can
// tell where its client stopped. Tests that use it link httplib.
#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace pellomar::testing {

class EndlessServer {
public:
    explicit EndlessServer(std::string contentType = "application/octet-stream") {
        server_.Get(".*", [this, contentType](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(contentType, [this](std::size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'z');
                if (!sink.write(block.data(), block.size())) return false;
                sent_ += static_cast<std::int64_t>(block.size());
                return true;
            });
        });
        server_.set_keep_alive_max_count(1);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~EndlessServer() {
        server_.stop();
        thread_.join();
    }
    EndlessServer(const EndlessServer&) = delete;

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    /// Body bytes handed to the connection so far.
    std::int64_t sent() const { return sent_; }

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<std::int64_t> sent_{0};
    int port_ = 0;
};

} // namespace pellomar::testing
