// The HTTP DNS resolver: "/d?dn=NAME" answers the IPv4 addresses of a name, separated by ";". It knows the names
// this server is reached by (its public address and its content address) and answers nothing for any other, so the
// app keeps resolving those names as usual.
#include "standins/server/routes.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace pellomar::server {

namespace {
/// "HOST" of "scheme://HOST:PORT/...", without brackets.
std::string hostOf(const std::string& url) {
    auto from = url.find("://");
    from = from == std::string::npos ? 0 : from + 3;
    std::string host = url.substr(from, url.find('/', from) - from);
    if (host.starts_with("[")) return host.substr(1, host.find(']') - 1);
    return host.substr(0, host.find(':'));
}

std::string addressesOf(const std::string& name) {
    in_addr literal{};
    if (inet_pton(AF_INET, name.c_str(), &literal) == 1) return name;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0) return "";
    std::string answer;
    for (addrinfo* a = found; a; a = a->ai_next) {
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr, text, sizeof text);
        if (answer.find(text) == std::string::npos) answer += (answer.empty() ? "" : ";") + std::string(text);
    }
    freeaddrinfo(found);
    return answer;
}
} // namespace

void addDnsRoutes(Routes& routes) {
    routes.get("/d", [&routes](const Request& request) {
        const std::string name = request.param("dn");
        if (name.empty() || (name != hostOf(routes.origin()) && name != hostOf(routes.contentBase())))
            return Reply{200, "", "text/plain"};
        return Reply{200, addressesOf(name), "text/plain"};
    });
}

} // namespace pellomar::server
