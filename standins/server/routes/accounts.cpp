// Sign-in, sign-out and the session check. The sample learner signs in with the phone number of samples/users/
// sample.json (or the account name "sample"); accounts are numbered from that file's `uid`.
#include "standins/server/routes.h"

namespace pellomar::server {

namespace {
/// The sample account for a phone number or account name, or null.
Json accountFor(Routes& routes, const Request& request) {
    const std::string account = request.param("account");
    const std::string phone = request.param("phone");
    if (!account.empty()) {
        for (char c : account)
            if (!std::isalnum(static_cast<unsigned char>(c))) return nullptr;
        Json data = routes.sampleJson("users/" + account + ".json");
        return data.is_object() ? data : Json(nullptr);
    }
    if (phone.empty()) return routes.sampleJson("users/sample.json");
    Json data = routes.sampleJson("users/sample.json");
    if (data.is_object() && data.value("telphone", std::string()) == phone) return data;
    return nullptr;
}
} // namespace

void addAccountRoutes(Routes& routes) {
    routes.api("user/login", [&routes](const Request& request) {
        if (request.method != "POST") return failure(1, "请求方式错误");
        Json data = accountFor(routes, request);
        if (!data.is_object()) return failure(10002, "账号不存在");
        const std::string uid = std::to_string(data.value("uid", 10001));
        data["uid"] = std::stoi(uid);
        data["token"] = routes.accounts().signIn(uid);
        return ok(std::move(data));
    });
    // The app asks every minute whether its session still holds; a session replaced by a sign-in elsewhere does not.
    routes.apiUser("user/check_login", [](const Request&, const std::string&) { return ok(); });
    routes.apiUser("user/logout", [&routes](const Request&, const std::string& uid) {
        routes.accounts().signOut(uid);
        return ok();
    });
    routes.apiUser("user/info", [&routes](const Request&, const std::string& uid) {
        Json data = routes.sampleJson("users/sample.json");
        if (!data.is_object()) data = Json::object();
        data["uid"] = std::stoi(uid);
        return ok(std::move(data));
    });
}

} // namespace pellomar::server
