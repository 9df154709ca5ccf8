#include "folder_server.h"

#include <httplib.h>

#include <fstream>
#include <sstream>

namespace pellomar::testing {

FolderServer::FolderServer(std::filesystem::path folder) : folder_(std::move(folder)) {
    server_ = std::make_unique<httplib::Server>();
    server_->set_keep_alive_max_count(1);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) {
        std::string cut;
        {
            std::lock_guard lock(mutex_);
            ++hits_[req.path];
            cut = cut_;
        }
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
        if (req.path == cut) text.resize(text.size() / 2);
        res.set_content(text, "application/octet-stream");
    };
    server_->Get(".*", handler);
    server_->Post(".*", handler);
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FolderServer::~FolderServer() {
    server_->stop();
    thread_.join();
}

std::string FolderServer::url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

std::map<std::string, int> FolderServer::hits() const {
    std::lock_guard lock(mutex_);
    return hits_;
}

void FolderServer::reset() {
    std::lock_guard lock(mutex_);
    hits_.clear();
}

} // namespace pellomar::testing
