/*
 * Serves a folder over HTTP on the loopback address, and can misbehave on chosen paths: announce a
 * size of its own, send without end or cut a file in half. Requests are handled on the server's
 * threads while a test uses the object, so the shared fields are guarded by one mutex.
 */
#include "folder_server.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace pellomar::testing {

FolderServer::FolderServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::string cut, endless;
        std::int64_t announced = -1;
        {
            // The settings are copied under the lock and used after it, so a long reply does not
            // block the test. Each request counts as a hit, even for a missing file.
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            cut = cut_;
            endless = endless_;
            if (auto it = announced_.find(req.path); it != announced_.end()) announced = it->second;
        }
        if (announced >= 0 && req.method == "HEAD") {
            res.set_content_provider(static_cast<std::size_t>(announced), "application/octet-stream",
                                     [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        if (req.path == endless && req.method == "GET") {
            // The sink is never told that the data is done, so 64 KiB blocks go out until a write
            // fails.
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'z');
                return sink.write(block.data(), block.size());
            });
            return;
        }
        // With its leading slash the path would be absolute and would replace the folder instead
        // of extending it.
        const auto file = folder_ / req.path.substr(1);
        std::ifstream in(file, std::ios::binary);
        if (req.path.find("..") != std::string::npos || !in) {
            res.status = 404;
            res.set_content("<html>not found</html>", "text/html");
            return;
        }
        std::ostringstream body;
        body << in.rdbuf();
        std::string text = body.str();
        // The reply's length is that of the halved text, so the client sees a complete answer: 10
        // bytes become 5.
        if (req.path == cut) text.resize(text.size() / 2);
        res.set_content(text, "application/octet-stream");
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    // Binding comes before the thread starts, so the port is already known; listening blocks and
    // needs a thread of its own.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FolderServer::~FolderServer() {
    // Stopping comes first, because join would otherwise wait for a listen call that does not
    // return.
    server_->stop();
    thread_.join();
}

std::string FolderServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::map<std::string, int> FolderServer::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

void FolderServer::reset() {
    // Clears the counts only; the cut, endless and announced paths stay set.
    std::lock_guard lock(mutex_);
    hits_.clear();
}

} // namespace pellomar::testing
