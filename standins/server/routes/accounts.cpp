// Sign-in and sign-out. The sample learner signs in with the account name "sample".
#include "standins/server/routes.h"

namespace pellomar::server {

void addAccountRoutes(Routes& routes) {
    routes.post("/api/user/login", [&routes](const Request& request) {
        const std::string account = request.param("account").empty() ? "sample" : request.param("account");
        const std::string token = routes.accounts().signIn(account);
        Json data = routes.sampleJson("users/" + account + ".json");
        if (data.is_null()) data = Json::object();
        data["uid"] = account;
        data["token"] = token;
        if (!data.contains("nickname")) data["nickname"] = account;
        return ok(std::move(data));
    });
    routes.user("/api/user/logout", [&routes](const Request&, const std::string& uid) {
        routes.accounts().signOut(uid);
        return ok();
    });
    routes.user("/api/user/info", [&routes](const Request&, const std::string& uid) {
        Json data = routes.sampleJson("users/" + uid + ".json");
        if (data.is_null()) data = Json::object();
        data["uid"] = uid;
        return ok(std::move(data));
    });
}

} // namespace pellomar::server
