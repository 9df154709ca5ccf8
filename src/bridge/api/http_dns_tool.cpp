#include "bridge/api/http_dns_tool.h"

#include "bridge/api/api_request.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/base/thread_pool.h"
#include "platform/data/text.h"
#include "platform/net/http.h"
#include "platform/scene/engine.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

namespace pellomar {

namespace {
/// A dotted IPv4 address and nothing else: what a resolver's answer may put in place of a host name.
bool isIpv4(const std::string& text) {
    in_addr address{};
    return !text.empty() && text.size() <= 15 && inet_pton(AF_INET, text.c_str(), &address) == 1;
}
} // namespace

HttpDNSTool::HttpDNSTool() {
    const std::string origin = APIRequest::kWebOrigin;
    DNSUrlList = {origin + "d?dn=", origin + "d?dn="};
}

std::string HttpDNSTool::getHostName(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    std::size_t start = scheme + 3;
    std::size_t end = url.find_first_of("/?#", start);
    std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (auto at = authority.rfind('@'); at != std::string::npos) authority.erase(0, at + 1);
    if (!authority.empty() && authority.front() == '[') return {}; // literal IPv6: nothing to resolve
    if (auto colon = authority.find(':'); colon != std::string::npos) authority.erase(colon);
    return lowerAscii(authority);
}

std::optional<std::string> HttpDNSTool::getIp(const std::string& domain) const {
    auto it = cachedDomainIp.find(domain);
    if (it == cachedDomainIp.end()) return std::nullopt;
    return it->second;
}

void HttpDNSTool::QueryDomainIfNoExist(const std::string& domain) {
    auto ip = getIp(domain);
    if (!ip || ip->empty()) QueryDomain(domain);
}

void HttpDNSTool::QueryDomain(const std::string& domain) {
    if (reachability() == Reachability::NotReachable) return;
    if (queryTimes >= kQueryBudget || DNSUrlList.empty()) return;
    const std::string url =
        DNSUrlList[static_cast<std::size_t>(queryTimes) % DNSUrlList.size()] + APIRequest::escape(domain);
    ++queryTimes;
    logInfo("GET {}", url);
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->timeout(10);
    request->send(detached([domain, url](const HttpResponse& r) {
        HttpDNSTool::Instance().onAnswer(domain, r.state == HttpState::Finished, r.status, r.body, url);
    }));
}

void HttpDNSTool::onAnswer(const std::string& domain, bool answered, int status, const std::string& body,
                           const std::string& queryUrl) {
    if (!answered) {
        logInfo("request faild {}", domain);
        QueryDomain(domain);
        return;
    }
    // Only a successful reply holds addresses; an error page never becomes one.
    std::vector<std::string> addresses;
    if (status >= 200 && status < 300) {
        std::size_t start = 0;
        while (start <= body.size()) {
            std::size_t end = body.find(';', start);
            const std::string_view piece =
                std::string_view(body).substr(start, end == std::string::npos ? std::string::npos : end - start);
            addresses.emplace_back(trim(piece));
            if (end == std::string::npos) break;
            start = end + 1;
        }
    }
    const std::string chosen = !addresses.empty() && isIpv4(addresses.front()) ? addresses.front() : std::string();
    if (addresses.size() > 1)
        for (auto& ip : addresses)
            if (isIpv4(ip))
                OplexPingTool::Instance().SendPing(domain, ip, [](const std::string& d, const std::string& a, int t) {
                    HttpDNSTool::Instance().onPing(d, a, t);
                });
    if (chosen.empty()) {
        const std::string text = "dns query error, domain : " + queryUrl + " -> " + body.substr(0, 200);
        logInfo("{}", text);
        NetReports::report(text, NetReports::NetworkError);
        return;
    }
    cachedDomainIp[domain] = chosen;
    logInfo("{} -> {}", queryUrl, body.substr(0, 200));
}

void HttpDNSTool::onPing(const std::string& domain, const std::string& ip, int time) {
    logInfo("{} -> {} -> {}ms", domain, ip, time);
    // A ping without a reply says nothing about the address: it neither records a time nor blocks later results.
    if (time < 0) return;
    auto recorded = testedDomainTime.find(domain);
    if (recorded == testedDomainTime.end()) {
        testedDomainTime[domain] = time;
        return;
    }
    if (time < recorded->second) {
        cachedDomainIp[domain] = ip;
        recorded->second = time;
        logInfo("这个速度比较快！");
    }
}

// ---- pings ----

namespace {
Ref<OplexPingTool>& pingTool() {
    static Ref<OplexPingTool> tool;
    return tool;
}

/// The round trip of a TCP handshake with port 80: a refusal is an answer too. -1 when nothing answers in time.
int tcpPing(const std::string& ip, int timeoutMs) {
    in_addr address{};
    if (inet_pton(AF_INET, ip.c_str(), &address) != 1) return -1;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    target.sin_addr = address;
    const auto start = std::chrono::steady_clock::now();
    int result = -1;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) == 0 || errno == ECONNREFUSED) {
        result = 0;
    } else if (errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        if (::poll(&p, 1, timeoutMs) == 1) {
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error == 0 || error == ECONNREFUSED) result = 0;
        }
    }
    ::close(fd);
    if (result < 0) return -1;
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

/// A ping in flight: the worker fills in the time, the routine polls it.
struct PingState {
    std::atomic<bool> done{false};
    std::atomic<int> time{-1};
};

Routine pingRoutine(std::string domain, std::string ip, OplexPingTool::PingCallback callback) {
    auto state = std::make_shared<PingState>();
    const int limit = OplexPingTool::s_timeout * 10;
    engine().pool().run([state, ip, limit] {
        PingProbe& probe = OplexPingTool::probe();
        state->time = probe ? probe(ip, limit * 100) : tcpPing(ip, limit * 100);
        state->done = true;
    });
    int counter = 0;
    while (true) {
        if (state->done) {
            callback(domain, ip, state->time);
            co_return;
        }
        co_await wait::realSeconds(0.1f);
        if (counter > limit) {
            callback(domain, ip, state->done ? state->time.load() : -1);
            co_return;
        }
        ++counter;
    }
}
} // namespace

void OplexPingTool::describe(Type<OplexPingTool>&) {}

OplexPingTool& OplexPingTool::Instance() {
    if (!pingTool()) {
        Node& node = createNode("OplexPingTool");
        node.keepAcrossScenes();
        pingTool() = &node.add<OplexPingTool>();
    }
    return *pingTool();
}

PingProbe& OplexPingTool::probe() {
    static PingProbe probe;
    return probe;
}

void OplexPingTool::SendPing(const std::string& domain, const std::string& ip, PingCallback callback) {
    if (!callback || ip.empty()) return;
    if (reachability() == Reachability::NotReachable) {
        callback(domain, ip, -1);
        return;
    }
    startRoutine(pingRoutine(domain, ip, std::move(callback)));
}

} // namespace pellomar
