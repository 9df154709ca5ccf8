#include "standins/server/sample_server.h"

#include "standins/server/retype.h"
#include "standins/server/routes.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <random>
#include <thread>

namespace pellomar::server {

struct SampleServer::Impl {
    ServerSettings settings;
    httplib::Server http;
    Routes routes;
    std::thread thread;
    int port = 0;

    struct Fault {
        std::string prefix;
        FaultKind kind;
        int count;
        double seconds;
    };
    mutable std::mutex mutex;
    /// The routes keep their state in plain objects: one request at a time reaches them.
    std::mutex routeMutex;
    std::vector<Fault> faults;
    std::map<std::string, int> hits;
    double randomRate = 0;
    double retypedRate = 0;
    double maxStall = 12;
    std::mt19937_64 chance;
    std::map<std::string, int> metByKind;
    /// Stalled answers end early when the server stops.
    std::condition_variable stallEnd;
    bool stopping = false;

    explicit Impl(ServerSettings s) : settings(std::move(s)), routes(settings.samples, settings.data) {}

    std::optional<Fault> takeFault(const std::string& path) {
        std::lock_guard lock(mutex);
        for (auto it = faults.begin(); it != faults.end(); ++it) {
            if (path.compare(0, it->prefix.size(), it->prefix) != 0) continue;
            Fault f = *it;
            if (it->count > 0 && --it->count == 0) faults.erase(it);
            ++metByKind[faultName(f.kind)];
            return f;
        }
        if (randomRate <= 0 || std::uniform_real_distribution<double>(0, 1)(chance) >= randomRate) return std::nullopt;
        static constexpr FaultKind kinds[] = {FaultKind::Fail, FaultKind::Stall, FaultKind::Cut, FaultKind::Garbled};
        const FaultKind kind = kinds[std::uniform_int_distribution<int>(0, 3)(chance)];
        ++metByKind[faultName(kind)];
        return Fault{path, kind, 1, std::uniform_real_distribution<double>(0.1, maxStall)(chance)};
    }

    /// A JSON body with members of the wrong type, by chance; the body as it was otherwise.
    std::string retypedByChance(const std::string& body) {
        std::lock_guard lock(mutex);
        if (retypedRate <= 0 || std::uniform_real_distribution<double>(0, 1)(chance) >= retypedRate) return body;
        std::string retyped = retypeMembers(body, chance);
        if (retyped != body) ++metByKind[faultName(FaultKind::Retyped)];
        return retyped;
    }

    std::string retyped(const std::string& body) {
        std::lock_guard lock(mutex);
        return retypeMembers(body, chance);
    }

    void handle(const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex);
            ++hits[req.path];
        }
        Request request;
        request.method = req.method;
        request.path = req.path;
        request.body = req.body;
        for (auto& [k, v] : req.params) request.params.emplace_back(k, v);
        for (auto& [k, v] : req.headers) {
            std::string lower;
            for (char c : k) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            request.headers[lower] = v;
        }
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
        if (fault && fault->kind == FaultKind::Stall) {
            std::unique_lock lock(mutex);
            stallEnd.wait_for(lock, std::chrono::duration<double>(fault->seconds), [&] { return stopping; });
        }

        Reply reply;
        // A HEAD request is answered as a GET whose body the server leaves out.
        if (const Handler* handler = routes.find(request.method == "HEAD" ? "GET" : request.method, request.path)) {
            try {
                std::lock_guard lock(routeMutex);
                reply = (*handler)(request);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "sample server: %s %s failed: %s\n", req.method.c_str(), req.path.c_str(),
                             e.what());
                reply = {500, "server error", "text/plain"};
            }
        } else {
            reply = {404, "not found", "text/plain"};
        }

        const bool json = reply.contentType.find("json") != std::string::npos;
        if (json && fault && fault->kind == FaultKind::Retyped) reply.body = retyped(reply.body);
        else if (json && !fault) reply.body = retypedByChance(reply.body);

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
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
    }
};

SampleServer::SampleServer(ServerSettings settings) : impl_(std::make_unique<Impl>(std::move(settings))) {
    addAllRoutes(impl_->routes);
    impl_->http.set_payload_max_length(impl_->settings.maxBody);
    auto handler = [this](const httplib::Request& req, httplib::Response& res) { impl_->handle(req, res); };
    impl_->http.Get(".*", handler);
    impl_->http.Post(".*", handler);
    impl_->http.Put(".*", handler);
    impl_->http.Delete(".*", handler);
}

SampleServer::~SampleServer() { stop(); }

bool SampleServer::start() {
    if (impl_->thread.joinable()) return true;
    if (impl_->settings.port == 0) impl_->port = impl_->http.bind_to_any_port("127.0.0.1");
    else impl_->port = impl_->http.bind_to_port("127.0.0.1", impl_->settings.port) ? impl_->settings.port : -1;
    if (impl_->port <= 0) return false;
    impl_->routes.setOrigin(baseUrl());
    impl_->thread = std::thread([this] { impl_->http.listen_after_bind(); });
    return true;
}

void SampleServer::stop() {
    if (!impl_->thread.joinable()) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->stallEnd.notify_all();
    impl_->http.stop();
    impl_->thread.join();
}

int SampleServer::port() const { return impl_->port; }
std::string SampleServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(impl_->port) + "/"; }

void SampleServer::injectFault(std::string pathPrefix, FaultKind kind, int count, double seconds) {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.push_back({std::move(pathPrefix), kind, count, seconds});
}

void SampleServer::clearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->faults.clear();
}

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

const char* faultName(FaultKind kind) {
    switch (kind) {
    case FaultKind::Fail: return "fail";
    case FaultKind::Stall: return "stall";
    case FaultKind::Cut: return "cut";
    case FaultKind::Garbled: return "garbled";
    case FaultKind::Retyped: return "retyped";
    }
    return "fault";
}

void SampleServer::signInElsewhere(const std::string& uid) {
    std::lock_guard lock(impl_->routeMutex);
    impl_->routes.accounts().signIn(uid);
}

void SampleServer::onPost(std::function<void(const std::string&, const std::string&)> listener) {
    impl_->routes.posts().listener = std::move(listener);
}

int SampleServer::hits(const std::string& path) const {
    std::lock_guard lock(impl_->mutex);
    auto it = impl_->hits.find(path);
    return it == impl_->hits.end() ? 0 : it->second;
}

std::map<std::string, int> SampleServer::allHits() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->hits;
}

} // namespace pellomar::server
