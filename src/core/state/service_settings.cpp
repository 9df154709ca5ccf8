/*
 * Reads addresses, keys and ids from the app's configuration dictionary at each call, with a
 * built-in default where there is no entry. Addresses that may lie on the app's own server are
 * built from serverOrigin, so that must be set before they are asked for. Nothing is cached.
 */
#include "core/state/service_settings.h"

#include "core/state/app_config.h"

namespace pellomar {

namespace {
std::string setting(const char* name, const std::string& fallback = {}) {
    return DictionaryStringUtils::GetString(AppConfig::appCfgDic(), name, fallback);
}
// A configured value is returned as written, with no slash added. Otherwise the origin "host" and
// the path "v3/" give "host/v3/", while an empty origin leaves the bare "v3/".
std::string ownServer(const char* name, const char* path) {
    std::string v = setting(name);
    if (!v.empty()) return v;
    std::string base = ServiceSettings::serverOrigin;
    if (!base.empty() && base.back() != '/') base += '/';
    return base + path;
}
} // namespace

std::string ServiceSettings::logServiceBase() { return ownServer("logServiceBase", "v3/"); }
std::string ServiceSettings::staticWebBase() { return ownServer("staticWebBase", "web"); }
std::string ServiceSettings::webAppBase() { return ownServer("webAppBase", "web/"); }
std::string ServiceSettings::storePageUrl() { return ownServer("storePageUrl", "web/store.html"); }
std::string ServiceSettings::mapServiceBase() { return ownServer("mapServiceBase", "map/"); }
std::string ServiceSettings::mapServiceKey() { return setting("mapServiceKey", "00000000000000000000000000000000"); }
std::string ServiceSettings::cloudLogHost() {
    // The tracking address is "<project>.<host>/logstores/..."; by default the host is this computer.
    return setting("cloudLogHost", "localhost");
}
std::string ServiceSettings::analyticsKey(const std::string& name) {
    return setting(name.c_str(), "000000000000000000000000");
}
std::string ServiceSettings::guestToken() { return setting("guestToken", "guest"); }
// The default -1 differs from the uid 0 of an empty profile, so such a profile is not taken for
// the review account.
int ServiceSettings::reviewAccountUid() {
    return DictionaryStringUtils::GetInt(AppConfig::appCfgDic(), "reviewAccountUid", -1);
}
std::string ServiceSettings::httpDnsHosts() { return setting("httpDnsHosts"); }
std::string ServiceSettings::customerServiceWechat() { return setting("customerServiceWechat", "pellomar_service"); }

} // namespace pellomar
