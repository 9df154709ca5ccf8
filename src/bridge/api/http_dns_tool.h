// HTTP DNS: the app resolves the maker's host names itself through public resolvers over plain HTTP, keeps one
// address a name, and lets a ping race replace it by a faster one. The API client pins the cached address while the
// switch `APIRequest::bUseHttpDNS` is on, keeping the host name for the request.
#pragma once

#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

class HttpDNSTool : public Singleton<HttpDNSTool> {
public:
    HttpDNSTool();

    static std::string getHostName(const std::string& url);
    std::optional<std::string> getIp(const std::string& domain) const;
    void QueryDomainIfNoExist(const std::string& domain);
    void QueryDomain(const std::string& domain);

    /// The two resolvers: each a query prefix open at the end for the name ("http://IP/d?dn=").
    std::vector<std::string> DNSUrlList;
    std::map<std::string, std::string> cachedDomainIp;
    std::map<std::string, int> testedDomainTime;
    int queryTimes = 0;
    static constexpr int kQueryBudget = 5;

    /// Resolver answers and ping results, for the parts that come back on the main thread.
    void onAnswer(const std::string& domain, bool answered, int status, const std::string& body,
                  const std::string& queryUrl);
    void onPing(const std::string& domain, const std::string& ip, int time);
};

/// How one ping is made on this platform: the round trip in milliseconds, or -1 without a reply. Runs on a worker.
using PingProbe = std::function<int(const std::string& ip, int timeoutMs)>;

/// Runs pings: one an address, polled every 0.1 seconds, given up after about 3.2 seconds.
class OplexPingTool : public Behaviour {
public:
    static void describe(Type<OplexPingTool>& type);
    static OplexPingTool& Instance();
    static PingProbe& probe();

    using PingCallback = std::function<void(const std::string& domain, const std::string& ip, int time)>;
    void SendPing(const std::string& domain, const std::string& ip, PingCallback callback);

    static inline int s_timeout = 3;
};

} // namespace pellomar
