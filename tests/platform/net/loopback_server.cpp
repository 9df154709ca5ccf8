/*
 * Runs an httplib server on a thread of its own, with routes that echo, stream, stall, break off
 * or redirect on demand. The constructor registers the routes and binds the port before that
 * thread starts, and returns once the server is running, so a test can use url() at once. Handlers
 * run on the server's worker threads and share the hit counter, the delay counters and the
 * released flag with the test's thread, all of them atomic. The destructor raises that flag before
 * it stops the server, so waiting handlers don't hold up the join.
 */
#include "loopback_server.h"

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace pellomar::testing {

namespace {
// Polls every 5 ms, so a release ends the wait almost at once. Returns true only when the whole
// time passed without a release.
bool sleepUnless(const std::atomic<bool>& released, std::chrono::milliseconds total) {
    auto until = std::chrono::steady_clock::now() + total;
    while (!released && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !released;
}
} // namespace

LoopbackServer::LoopbackServer(bool tls) : tls_(tls) {
    if (tls) {
        // The process id keeps test processes that run at the same time out of each other's
        // certificates.
        dir_ = (std::filesystem::temp_directory_path() / ("pellomar-tls-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(dir_);
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + dir_ +
                              "/key.pem -out " + dir_ + "/cert.pem >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make a test certificate");
        // The server loads both files here, so openssl must have finished first; -nodes above
        // leaves the key without a passphrase.
        server_ = std::make_unique<httplib::SSLServer>((dir_ + "/cert.pem").c_str(), (dir_ + "/key.pem").c_str());
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    server_->set_keep_alive_max_count(1); // no idle connection holds the shutdown up
    // A waiting handler holds its worker until it returns, so at most 32 requests are handled at
    // once. httplib deletes the pool.
    server_->new_task_queue = [] { return new httplib::ThreadPool(32); };
    routes();
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("cannot bind the loopback server");
    // The constructor waits for is_running below because stop() does nothing on a server that
    // isn't running yet, and the join would then never return.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
    // Must come first: stalled handlers would otherwise keep the join waiting for up to 20
    // seconds.
    release();
    server_->stop();
    thread_.join();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
}

std::string LoopbackServer::url(const std::string& path) const {
    // The path follows the port directly, so it must bring its own leading slash.
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::routes() {
    auto& s = *server_;
    auto echo = [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        std::string out = req.method + "\n";
        for (auto& [k, v] : req.headers)
            if ((k.starts_with("X-") || k.starts_with("x-")) || k == "Content-Type" || k == "Host")
                out += k + ": " + v + "\n";
        for (auto& [k, v] : req.params) out += "param " + k + "=" + v + "\n";
        // A part with a file name shows only its size, as in "file a p.png image/png 3"; a plain
        // field shows its content as well.
        for (auto& [k, f] : req.files)
            out += "file " + k + " " + f.filename + " " + f.content_type + " " + std::to_string(f.content.size()) +
                   (f.filename.empty() ? " " + f.content : "") + "\n";
        // The raw body appears only if no parts or params were found, so a request with a query
        // string gets no body line.
        if (req.files.empty() && !req.body.empty() && req.params.empty()) out += "body " + req.body + "\n";
        res.set_content(out, "text/plain");
    };
    s.Get("/echo", echo);
    s.Post("/echo", echo);
    s.Put("/echo", echo);
    s.Patch("/echo", echo);
    s.Delete("/echo", echo);
    s.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.status = 404;
        res.set_content("<html>not here</html>", "text/html");
    });
    // /bytes?n=N: N bytes of a known pattern, with a length.
    s.Get("/bytes", [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        std::size_t n = std::stoull(req.get_param_value("n"));
        res.set_content_provider(n, "application/octet-stream",
                                 [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     std::string chunk(std::min<std::size_t>(length, 64 * 1024), '\0');
                                     // The value depends on the position in the whole body, not in
                                     // the chunk. The second chunk starts at 65536 % 251 = 25, so
                                     // a lost or repeated chunk breaks the pattern.
                                     for (std::size_t i = 0; i < chunk.size(); ++i)
                                         chunk[i] = static_cast<char>((offset + i) % 251);
                                     sink.write(chunk.data(), chunk.size());
                                     return true;
                                 });
    });
    // A body that never ends and comes as fast as it is taken, with no length; /endless?announce=N says it is N long.
    s.Get("/endless", [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        // Passes on the result of write, so the stream ends once the client is gone. httplib calls
        // providers after the handler has returned, hence the copy captured below.
        auto provide = [](std::size_t, httplib::DataSink& sink) {
            static const std::string block(64 * 1024, 'z');
            return sink.write(block.data(), block.size());
        };
        if (req.has_param("announce"))
            res.set_content_provider(
                std::stoull(req.get_param_value("announce")), "application/octet-stream",
                [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) { return provide(offset, sink); });
        else res.set_chunked_content_provider("application/octet-stream", provide);
    });
    // A body that never ends, a byte every tenth of a second.
    s.Get("/drip", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
            // On release this returns false, which drops the connection without the closing chunk.
            return sleepUnless(released_, std::chrono::milliseconds(100)) && sink.write("x", 1);
        });
    });
    // A body that starts and then never goes on.
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_chunked_content_provider("text/plain", [this](std::size_t offset, httplib::DataSink& sink) {
            // The offset counts the bytes sent so far: 0 on the first call, 5 on the second.
            if (offset == 0) {
                sink.write("start", 5);
                return true;
            }
            sleepUnless(released_, std::chrono::seconds(20));
            // Unlike "/drip", this closes the chunked body properly, so a patient client receives
            // a complete "start".
            sink.done();
            return true;
        });
    });
    // Headers that never come.
    s.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        // httplib sends the status and headers only after the handler returns, so waiting here
        // holds back everything.
        sleepUnless(released_, std::chrono::seconds(20));
        res.set_content("late", "text/plain");
    });
    // /delay?ms=N: answers after N milliseconds.
    s.Get("/delay", [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        const int now = ++delayed_;
        // Raises the maximum without a lock. With a maximum of 2 and now at 4, if another handler
        // stores 3 first, the exchange fails, reloads 3 and tries again; had it stored 5, the loop
        // would end.
        for (int most = mostDelayed_; now > most && !mostDelayed_.compare_exchange_weak(most, now);) {}
        sleepUnless(released_, std::chrono::milliseconds(std::stoi(req.get_param_value("ms"))));
        // Counted down before the answer is sent, so requests made strictly one after another
        // never count as overlapping.
        --delayed_;
        res.set_content("ok", "text/plain");
    });
    // Announces 1000 bytes, sends 10 and hangs up.
    s.Get("/lie", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_content_provider(1000, "text/plain", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
            // The second call comes with offset 10, and false makes httplib close the connection
            // 990 bytes short.
            if (offset > 0) return false;
            sink.write("0123456789", 10);
            return true;
        });
    });
    s.Get("/to-file", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        res.set_redirect("file:///etc/hostname");
    });
    // /redirect?code=N&to=URL, for any method.
    auto redirect = [this](const httplib::Request& req, httplib::Response& res) {
        ++hits_;
        // With "/echo" as the target, the first line of the echo shows whether the client kept its
        // method, as it should after 307, or changed to GET, as after 303.
        res.set_redirect(req.get_param_value("to"), std::stoi(req.get_param_value("code")));
    };
    s.Get("/redirect", redirect);
    s.Post("/redirect", redirect);
    s.Put("/redirect", redirect);
    s.Get("/to-echo", [this](const httplib::Request&, httplib::Response& res) {
        ++hits_;
        // A relative target, which the client must resolve against this server. Following it adds
        // two hits.
        res.set_redirect("/echo");
    });
}

} // namespace pellomar::testing
