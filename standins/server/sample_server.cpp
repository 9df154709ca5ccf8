/*
 * Runs an HTTP server on the loopback address that answers from a table of routes and can spoil
 * its answers on purpose, to show how a client copes. Every request takes one path: it is counted,
 * a fault may be picked for it, the route runs, the reply may be altered, and a log line is
 * written. One thread listens while another prepares route content ahead. Three mutexes divide the
 * shared state: one for faults, counters and chance, one for the routes, one for the log. Stopping
 * wakes waiting answers before it joins the threads.
 */
#include "standins/server/sample_server.h"

#include "platform/program/trace.h"
#include "standins/server/retype.h"
#include "standins/server/routes.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>

namespace pellomar::server {

// Holds everything the handlers and threads use. They keep pointers to it or to the SampleServer
// that owns it, so stop() must join both threads before it goes.
struct SampleServer::Impl {
    // Must stay declared before routes: members are built in order of declaration, and the
    // constructor makes routes from settings after the argument has been moved from.
    ServerSettings settings;
    httplib::Server http;
    Routes routes;
    std::thread thread;
    /// Makes what the routes make ahead of their first request.
    std::thread ahead;
    // Set when the listening call returns, so that start() does not wait forever for a loop that
    // ended at once.
    std::atomic<bool> listenEnded{false};
    int port = 0;
    // The socket the library binds, kept so that start() can listen on it again with a longer
    // queue; -1 until one is made.
    socket_t listening = -1;

    // A planned fault for paths that begin with prefix. A count above zero is used up match by
    // match; zero or less stays until the faults are cleared. The seconds matter only to a stall.
    struct Fault {
        std::string prefix;
        FaultKind kind;
        int count;
        double seconds;
    };
    // Guards the faults, hits, rates, chance, metByKind and stopping. It is mutable so that const
    // readers can lock it too.
    mutable std::mutex mutex;
    /// The routes keep their state in plain objects: one request at a time reaches them.
    std::mutex routeMutex;
    std::vector<Fault> faults;
    // Requests per path exactly as asked for, including those answered with a fault or a 404.
    std::map<std::string, int> hits;
    double randomRate = 0;
    double retypedRate = 0;
    double maxStall = 12;
    // One generator serves random faults, retyping and post waits, so each draw shifts the ones
    // after it. A seed repeats a run only if the requests come in the same order.
    std::mt19937_64 chance;
    std::map<std::string, int> metByKind;
    /// Stalled answers end early when the server stops.
    std::condition_variable stallEnd;
    bool stopping = false;
    std::mutex logMutex;
    std::ofstream log;

    explicit Impl(ServerSettings s)
        : settings(std::move(s)), routes(settings.samples, settings.data, settings.content) {
        // With no log file named, the stream stays closed and writeLog returns without doing
        // anything.
        if (!settings.log.empty()) log.open(settings.log, std::ios::app);
        routes.offersAdvert() = settings.advert;
    }

    /// One line of the log, flushed at once: whoever reads it does so while the server runs.
    void writeLog(const nlohmann::json& line) {
        // Bytes that are not valid UTF-8 are replaced in the output; by default dump() would throw
        // on them, and a request path can hold any bytes.
        if (!log.is_open()) return;
        std::lock_guard lock(logMutex);
        log << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    }

    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port) + "/"; }

    /// The address this request reached the server by: the public address when one is set, else what a front
    /// server forwarded or the client named, when it is a plain host name or address with a port.
    std::string originOf(const Request& request) const {
        // A public address wins over whatever the headers say.
        if (!settings.publicUrl.empty()) return withSlash(settings.publicUrl);
        auto plainHost = [](std::string host) {
            // A chain of proxies sends a comma-separated list, so "a, b" gives "a". A character
            // outside the plain set makes the whole name empty, and the caller moves on to its
            // next choice.
            host = host.substr(0, host.find(','));
            while (!host.empty() && host.back() == ' ') host.pop_back();
            while (!host.empty() && host.front() == ' ') host.erase(host.begin());
            if (host.empty() || host.size() > 255) return std::string();
            for (char c : host)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' &&
                    c != ']')
                    return std::string();
            return host;
        };
        std::string proto = request.header("x-forwarded-proto");
        proto = proto.substr(0, proto.find(','));
        // Anything but exactly "https" counts as http. The forwarded scheme is used only together
        // with a forwarded host; the Host header gets http in any case.
        if (proto != "https") proto = "http";
        if (auto host = plainHost(request.header("x-forwarded-host")); !host.empty()) return proto + "://" + host + "/";
        if (auto host = plainHost(request.header("host")); !host.empty()) return "http://" + host + "/";
        return baseUrl();
    }

    static std::string withSlash(std::string url) {
        if (!url.empty() && url.back() != '/') url += '/';
        return url;
    }

    // Picks the fault for one request: the first planned one in the order added, else one by
    // chance. Since each pick uses up a count, it must be called once per request.
    std::optional<Fault> takeFault(const std::string& path) {
        // A fault for a content file meets it under its published name too.
        const std::string plain = path.size() > 1 ? "/" + routes.content().plain(path.substr(1)) : path;
        std::lock_guard lock(mutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (path.compare(0, it->prefix.size(), it->prefix) != 0 &&
                plain.compare(0, it->prefix.size(), it->prefix) != 0)
                continue;
            // Copied before the count goes down, because erase destroys the entry. A count of 2
            // becomes 1 at the first match and is erased at the second; 0 is never lowered, so
            // that fault stays.
            Fault f = *it;
            if (it->count > 0 && --it->count == 0) faults.erase(it);
            ++metByKind[faultName(f.kind)];
            return f;
        }
        // With a rate of zero the test ends before a number is drawn, which leaves the generator's
        // sequence untouched.
        if (randomRate <= 0 || std::uniform_real_distribution<double>(0, 1)(chance) >= randomRate) return std::nullopt;
        static constexpr FaultKind kinds[] = {FaultKind::Fail, FaultKind::Stall, FaultKind::Cut, FaultKind::Garbled};
        // The bounds 0 to 3 are the indexes of the array above and must change with its length.
        const FaultKind kind = kinds[std::uniform_int_distribution<int>(0, 3)(chance)];
        ++metByKind[faultName(kind)];
        return Fault{path, kind, 1, std::uniform_real_distribution<double>(0.1, maxStall)(chance)};
    }

    /// A JSON body with members of the wrong type, by chance; the body as it was otherwise.
    std::string retypedByChance(const std::string& body) {
        std::lock_guard lock(mutex);
        // Counts as a met fault only if the body really changed, since a body may have no member
        // to retype.
        if (retypedRate <= 0 || std::uniform_real_distribution<double>(0, 1)(chance) >= retypedRate) return body;
        std::string retyped = retypeMembers(body, chance);
        if (retyped != body) ++metByKind[faultName(FaultKind::Retyped)];
        return retyped;
    }

    std::string retyped(const std::string& body) {
        std::lock_guard lock(mutex);
        return retypeMembers(body, chance);
    }

    std::string unreadable(const std::string& body) {
        std::lock_guard lock(mutex);
        return retypeEveryMember(body, chance);
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        // Read before answer(), and logged with the size of the reply. Replies sent through a
        // provider of known size leave body empty and set content_length_, hence the choice
        // between the two.
        const std::string range = req.get_header_value("Range");
        answer(req, res);
        nlohmann::json line = {{"method", req.method}, {"path", req.path}, {"status", res.status}};
        if (!range.empty()) {
            line["range"] = range;
            line["bytes"] = res.content_length_ > 0 ? res.content_length_ : res.body.size();
        }
        writeLog(line);
    }

    /// A random share of the post latency, drawn once per post.
    double postWait() {
        if (settings.postLatency <= 0) return 0;
        std::lock_guard lock(mutex);
        return std::uniform_real_distribution<double>(0, settings.postLatency)(chance);
    }

    /// Waits, unless the server stops meanwhile; false when it stops.
    bool pause(double seconds) {
        // The wait releases the mutex, so other requests go on meanwhile. The condition is checked
        // under the lock that stop() sets it under, so a stop just before the wait is not missed.
        // Zero or fewer seconds only asks whether the server is stopping.
        std::unique_lock lock(mutex);
        if (seconds > 0) stallEnd.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return stopping; });
        return !stopping;
    }

    /// Sends a body no faster than the settings allow, a slice at a time.
    void sendSlowly(httplib::Response& res, const Reply& reply) {
        res.status = reply.status;
        // A provider of no bytes would be asked again and again for the bytes it never has.
        if (reply.body.empty()) return res.set_content("", reply.contentType);
        // The provider runs after this function has returned and the reply is gone, so it shares
        // ownership of a copy of the body.
        auto body = std::make_shared<std::string>(reply.body);
        const double rate = settings.bytesPerSecond;
        res.set_content_provider(body->size(), reply.contentType,
                                 [this, body, rate](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                     constexpr std::size_t kSlice = 16 * 1024;
                                     // The wait comes before each slice and matches its size: at
                                     // 32768 bytes a second, a full slice of 16384 takes half a
                                     // second. Returning false when the server stops breaks off
                                     // the answer.
                                     const std::size_t n = std::min({length, kSlice, body->size() - offset});
                                     return pause(static_cast<double>(n) / rate) &&
                                            sink.write(body->data() + offset, n);
                                 });
    }

    /// The faults that answer in the route's place; false for the others.
    bool answeredWithoutRoute(const Fault& fault, const Request& request, httplib::Response& res) {
        auto status = [&res](int code, const char* body) {
            res.status = code;
            res.set_content(body, "text/html");
            return true;
        };
        switch (fault.kind) {
        case FaultKind::Unauthorized: return status(401, "<html><body>401 Unauthorized</body></html>");
        case FaultKind::Forbidden: return status(403, "<html><body>403 Forbidden</body></html>");
        case FaultKind::Unavailable:
            res.set_header("Retry-After", "120");
            return status(503, "<html><body>503 Service Unavailable</body></html>");
        case FaultKind::ErrorBody:
            res.status = 200;
            res.set_content(R"({"error":500,"msg":"服务器繁忙","data":null})", "application/json");
            return true;
        // Leads back to the same path, so the client comes round again for as long as the fault's
        // count lasts.
        case FaultKind::RedirectLoop: res.set_redirect(request.path); return true;
        case FaultKind::RedirectAway: res.set_redirect("http://127.0.0.1:1" + request.path); return true;
        case FaultKind::RedirectFile: res.set_redirect("file:///etc/hostname"); return true;
        case FaultKind::Endless:
        case FaultKind::Oversized: {
            // Both kinds send the same block over and over until the server stops or the client is
            // gone. Endless is chunked and names no length; Oversized announces three billion
            // bytes, more than a signed 32-bit number can hold.
            auto provide = [this](std::size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, 'z');
                return !stoppingNow() && sink.write(block.data(), block.size());
            };
            res.status = 200;
            if (fault.kind == FaultKind::Endless) {
                res.set_chunked_content_provider("application/octet-stream", provide);
            } else {
                res.set_content_provider(std::size_t(3'000'000'000), "application/octet-stream",
                                         [provide](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                             return provide(offset, sink);
                                         });
            }
            return true;
        }
        default: return false;
        }
    }

    bool stoppingNow() {
        std::lock_guard lock(mutex);
        return stopping;
    }

    void answer(const httplib::Request& req, httplib::Response& res) {
        // Ranges are answered by the file routes themselves, with the validators that HTTP asks for; the library
        // would otherwise cut every body a range was asked of, whatever its status.
        const_cast<httplib::Request&>(req).ranges.clear();
        {
            std::lock_guard lock(mutex);
            // Counted before a fault is chosen, so a client's retries after failures show up in
            // hits().
            ++hits[req.path];
        }
        Request request;
        request.method = req.method;
        request.path = req.path;
        request.body = req.body;
        for (auto& [k, v] : req.params) request.params.emplace_back(k, v);
        for (auto& [k, v] : req.headers) {
            std::string lower;
            // Header names are case-insensitive in HTTP; the lookups elsewhere use lower case and
            // rely on this.
            for (char c : k) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            request.headers[lower] = v;
        }
        // A multipart part without a file name is a plain field and joins the parameters, which is
        // how the upload route finds its key and token. A file sent without a file name therefore
        // does not count as a file.
        for (auto& [name, file] : req.files) {
            if (file.filename.empty()) request.params.emplace_back(name, file.content);
            else request.files.push_back({name, file.filename, file.content_type, file.content});
        }

        // A failure comes before the route runs, so that nothing of the request is kept. So does a garbled answer: a
        // proxy in between answered instead of the server.
        auto fault = takeFault(request.path);
        if (fault && fault->kind == FaultKind::Fail) {
            res.status = 500;
            res.set_content("injected failure", "text/plain");
            return;
        }
        if (fault && fault->kind == FaultKind::Garbled) {
            res.status = 200;
            res.set_content("<html><body><h1>502 Bad Gateway</h1></body></html>", "text/html");
            return;
        }
        if (fault && answeredWithoutRoute(*fault, request, res)) return;
        // Only delays: the route still runs and its answer goes out, even if the wait was cut
        // short by a stop.
        if (fault && fault->kind == FaultKind::Stall) pause(fault->seconds);
        // Splits the latency of a post with an idempotency key around the route. With a latency of
        // 2 and a draw of 0.5 it waits 1.5 seconds before and 0.5 after, so a client that gives up
        // may or may not have had its post kept. Other requests wait for neither.
        const double afterRoute =
            request.method == "POST" && !request.header("idempotency-key").empty() ? postWait() : 0;
        if (afterRoute > 0) pause(settings.postLatency - afterRoute);

        Reply reply;
        // A HEAD request is answered as a GET whose body the server leaves out.
        if (const Handler* handler = routes.find(request.method == "HEAD" ? "GET" : request.method, request.path)) {
            try {
                // Held from setting the addresses to the end of the handler, so that links in the
                // reply are built from this request's origin and not another's. The waits lie
                // outside it, so a slow answer does not hold up other routes.
                std::lock_guard lock(routeMutex);
                routes.setOrigin(originOf(request));
                routes.setContentBase(withSlash(settings.contentUrl));
                reply = (*handler)(request);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "sample server: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(),
                             e.what());
                reply = {500, "server error", "text/plain"};
            }
        } else {
            reply = {404, "not found", "text/plain"};
        }

        // Only whole JSON bodies: a part of a file or an answer without a body has nothing to retype.
        const bool json = reply.contentType.find("json") != std::string::npos && reply.status == 200;
        // Chance retyping applies only when no fault was picked, so two kinds of damage are not
        // mixed in one answer.
        if (json && fault && fault->kind == FaultKind::Retyped) reply.body = retyped(reply.body);
        else if (json && fault && fault->kind == FaultKind::Unreadable) reply.body = unreadable(reply.body);
        else if (json && !fault) reply.body = retypedByChance(reply.body);

        if (json && fault && fault->kind == FaultKind::NullData) reply.body = R"({"error":0,"msg":"","data":null})";
        if (fault && fault->kind == FaultKind::Empty) reply.body.clear();
        // The shorter body goes out with its own matching length: 100 bytes become a complete
        // answer of 50. A client notices only when it reads the content, unlike with a cut.
        if (fault && fault->kind == FaultKind::Truncated) reply.body.resize(reply.body.size() / 2);

        for (auto& [name, value] : reply.headers) res.set_header(name, value);
        // Announces the full length but sends half: of 100 bytes, 50 go out at offset 0, and the
        // next call, at offset 50, returns false, which breaks the transfer off.
        if (fault && fault->kind == FaultKind::Cut) {
            auto body = std::make_shared<std::string>(reply.body);
            res.status = reply.status;
            res.set_content_provider(body->size(), reply.contentType,
                                     [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         if (offset > 0) return false;
                                         sink.write(body->data(), body->size() / 2);
                                         return true;
                                     });
            return;
        }
        // Sends one byte a second, then spaces once the body has run out. The end is never
        // signalled, so the answer lasts until the client leaves or the server stops.
        if (fault && fault->kind == FaultKind::Drip) {
            auto body = std::make_shared<std::string>(reply.body);
            res.status = reply.status;
            res.set_chunked_content_provider(reply.contentType,
                                             [this, body](std::size_t offset, httplib::DataSink& sink) {
                                                 const char next = offset < body->size() ? (*body)[offset] : ' ';
                                                 return pause(1) && sink.write(&next, 1);
                                             });
            return;
        }
        // The second part of the post latency: the route has already taken effect while the client
        // is still waiting.
        pause(afterRoute);
        if (settings.bytesPerSecond > 0 && (reply.status == 200 || reply.status == 206) &&
            request.path.starts_with("/files/")) {
            sendSlowly(res, reply);
            return;
        }
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    }
};

SampleServer::SampleServer(ServerSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {
    addAllRoutes(impl_->routes);
    // Sets the listener that logs kept posts, even if the owner never gives one of its own.
    onPost({});
    impl_->http.set_payload_max_length(impl_->settings.maxBody);
    // An answer goes out as its headers and then its body: without this the body would wait for the client's
    // delayed acknowledgement of the headers, some 40 ms an answer on a kept-alive connection.
    impl_->http.set_tcp_nodelay(true);
    // A callback set here replaces the library's default one, so the defaults are applied by hand
    // first. It runs when the socket is made, during the bind in start().
    impl_->http.set_socket_options([impl = impl_.get()](socket_t socket) {
        httplib::default_socket_options(socket);
        impl->listening = socket;
    });
    // One pattern catches every path, so finding the route is left to answer(). The library passes
    // HEAD requests to the Get handler. Capturing this ties the handlers to the object's address.
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    impl_->http.Get(".*", handler);
    impl_->http.Post(".*", handler);
    impl_->http.Put(".*", handler);
    impl_->http.Delete(".*", handler);
}

SampleServer::~SampleServer() { stop(); }

// Calling it on a started server changes nothing and returns true. A failed bind returns false
// before any thread exists, so another call can try again.
bool SampleServer::start() {
    if (impl_->thread.joinable()) return true;
    // Port 0 lets the system pick a free port, which port() then tells; a fixed port that cannot
    // be bound becomes -1.
    if (impl_->settings.port == 0) impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
    else impl_->port = impl_->http.bind_to_port("127.0.0.1", impl_->settings.port) ? impl_->settings.port : -1;
    if (impl_->port <= 0) return false;
    // The library listens with a backlog of five: of a client's connections opened at once, the ones past it would
    // be dropped and tried again a second later.
    if (impl_->listening >= 0) ::listen(impl_->listening, SOMAXCONN);
    impl_->listenEnded = false;
    impl_->thread = std::thread([this] {
        impl_->http.listen_after_bind();
        impl_->listenEnded = true;
    });
    // A stop that comes before the listening loop has started would be missed and leave the loop running for good:
    // start returns once it runs.
    while (!impl_->http.is_running() && !impl_->listenEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!impl_->http.is_running()) return false;
    // Holds the route lock for all of the work, so requests that need a route wait until it is
    // done. No request has given an origin yet, so the public or local address is set first. An
    // exception costs only the piece of work that threw it.
    impl_->ahead = std::thread([this] {
        Impl& m = *impl_;
        std::lock_guard lock(m.routeMutex);
        m.routes.setOrigin(m.settings.publicUrl.empty() ? m.baseUrl() : Impl::withSlash(m.settings.publicUrl));
        m.routes.setContentBase(Impl::withSlash(m.settings.contentUrl));
        for (const auto& work : m.routes.aheadWork()) {
            try {
                work();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "sample server: making ahead failed: %s\n", e.what());
            }
        }
    });
    return true;
}

// Does nothing unless a thread was started, so the destructor can call it after an explicit stop.
void SampleServer::stop() {
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        // Must come before the join: the library waits for its running answers, and a stall would
        // hold it up for its full time, a drip or endless one for good.
        impl_->stopping = true;
    }
    impl_->stallEnd.notify_all();
    impl_->http.stop();
    impl_->thread.join();
    if (impl_->ahead.joinable()) impl_->ahead.join();
}

int SampleServer::port() const { return impl_->port; }
std::string SampleServer::baseUrl() const { return impl_->baseUrl(); }

// Takes a path without a leading slash. Only content files get the content address and their
// published name; other paths are joined to the origin unchanged.
std::string SampleServer::addressOf(const std::string& path) const {
    const std::string origin =
        impl_->settings.publicUrl.empty() ? baseUrl() : Impl::withSlash(impl_->settings.publicUrl);
    if (!path.starts_with("files/") && !path.starts_with("web/static/")) return origin + path;
    const std::string content =
        impl_->settings.contentUrl.empty() ? origin : Impl::withSlash(impl_->settings.contentUrl);
    return content + impl_->routes.content().published(path);
}

// An empty prefix matches every path. Faults added earlier are met first, so a broad one with no
// count hides those added after it.
void SampleServer::injectFault(std::string pathPrefix, FaultKind kind, int count, double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({std::move(pathPrefix), kind, count, seconds});
}

// Drops planned faults only; the random rates and the counts of faults met stay.
void SampleServer::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

// Reseeding also restarts the draws for retyping and post waits. The limit is kept at 0.1 or more
// because the stall length is drawn between 0.1 and it.
void SampleServer::randomFaults(double rate, std::uint64_t seed, double maxStallSeconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->randomRate = rate;
    impl_->chance.seed(seed);
    impl_->maxStall = std::max(0.1, maxStallSeconds);
}

void SampleServer::retypedReplies(double rate) {
    std::lock_guard lock(impl_->mutex);
    impl_->retypedRate = rate;
}

int SampleServer::faultsMet() const {
    std::lock_guard lock(impl_->mutex);
    int met = 0;
    for (auto& [kind, count] : impl_->metByKind) met += count;
    return met;
}

std::map<std::string, int> SampleServer::faultCounts() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->metByKind;
}

std::span<const FaultKind> allFaultKinds() {
    // Static, so the returned span stays valid after the call. faultOfName searches this list: a
    // kind left out of it cannot be found by name.
    static constexpr FaultKind kinds[] = {
        FaultKind::Fail,         FaultKind::Stall,        FaultKind::Cut,         FaultKind::Garbled,
        FaultKind::Retyped,      FaultKind::Drip,         FaultKind::Unreadable,  FaultKind::Endless,
        FaultKind::Oversized,    FaultKind::Empty,        FaultKind::Truncated,   FaultKind::ErrorBody,
        FaultKind::NullData,     FaultKind::Unauthorized, FaultKind::Forbidden,   FaultKind::Unavailable,
        FaultKind::RedirectLoop, FaultKind::RedirectAway, FaultKind::RedirectFile};
    return kinds;
}

std::optional<FaultKind> faultOfName(std::string_view name) {
    for (FaultKind kind : allFaultKinds())
        if (name == faultName(kind)) return kind;
    return std::nullopt;
}

// These names are also the keys of faultCounts(), and faultOfName compares them exactly, so "cut"
// is found and "Cut" is not.
const char* faultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Fail: return "fail";
    case FaultKind::Stall: return "stall";
    case FaultKind::Drip: return "drip";
    case FaultKind::Cut: return "cut";
    case FaultKind::Garbled: return "garbled";
    case FaultKind::Retyped: return "retyped";
    case FaultKind::Unreadable: return "unreadable";
    case FaultKind::Endless: return "endless";
    case FaultKind::Oversized: return "oversized";
    case FaultKind::Empty: return "empty";
    case FaultKind::Truncated: return "truncated";
    case FaultKind::ErrorBody: return "errorbody";
    case FaultKind::NullData: return "nulldata";
    case FaultKind::Unauthorized: return "401";
    case FaultKind::Forbidden: return "403";
    case FaultKind::Unavailable: return "503";
    case FaultKind::RedirectLoop: return "redirectloop";
    case FaultKind::RedirectAway: return "redirectaway";
    case FaultKind::RedirectFile: return "redirectfile";
    }
    return "fault";
}

bool SampleServer::addShelfCard(const std::string& shelf, const std::string& card) {
    // Malformed text gives a discarded value instead of an exception; it is not an object, so it
    // is refused before the lock is taken.
    Json parsed = Json::parse(card, nullptr, false);
    if (!parsed.is_object()) return false;
    std::lock_guard lock(impl_->routeMutex);
    impl_->routes.extraCards()[shelf].push_back(std::move(parsed));
    return true;
}

void SampleServer::signInElsewhere(const std::string& uid) {
    // Waits for a running route to finish, so the sign-in never falls in the middle of a request.
    std::lock_guard lock(impl_->routeMutex);
    impl_->routes.accounts().signIn(uid);
}

// Replaces the earlier listener; an empty one leaves just the logging. The listener runs with
// routeMutex held, so it must not call onPost, addShelfCard or signInElsewhere: that would lock
// the same mutex twice on one thread.
void SampleServer::onPost(std::function<void(const std::string&, const std::string&)> listener) {
    // The routes call it under their lock, on the server's threads.
    std::lock_guard lock(impl_->routeMutex);
    impl_->routes.posts().listener = [this, listener = std::move(listener)](const std::string& path,
                                                                            const std::string& record) {
        // The log never holds an account's secrets; the kept record itself stays whole.
        impl_->writeLog({{"kept", path}, {"record", maskSecrets(record)}});
        if (listener) listener(path, record);
    };
}

int SampleServer::hits(const std::string& path) const {
    // Clients may ask for a content file by either name, so both are added up: 3 hits under one
    // and 2 under the other give 5.
    const std::string published = path.size() > 1 ? "/" + impl_->routes.content().published(path.substr(1)) : path;
    std::lock_guard lock(impl_->mutex);
    int count = 0;
    for (const std::string& p : {path, published}) {
        auto it = impl_->hits.find(p);
        if (it != impl_->hits.end()) count += it->second;
        // With equal names the second round would count the same entry twice.
        if (published == path) break;
    }
    return count;
}

std::map<std::string, int> SampleServer::allHits() const {
    // Returns a copy taken under the lock, with the two names of a content file still counted
    // apart.
    std::lock_guard lock(impl_->mutex);
    return impl_->hits;
}

} // namespace pellomar::server
