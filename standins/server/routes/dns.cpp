// The HTTP DNS resolver: "/d?dn=NAME" answers the addresses of a name, separated by ";". Every name the app asks for
// is this server, so the answer is the loopback address.
#include "standins/server/routes.h"

namespace pellomar::server {

void addDnsRoutes(Routes& routes) {
    routes.get("/d", [](const Request& request) {
        const std::string name = request.param("dn");
        if (name.empty()) return Reply{200, "", "text/plain"};
        return Reply{200, "127.0.0.1", "text/plain"};
    });
}

} // namespace pellomar::server
