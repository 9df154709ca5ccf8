// Addresses and keys of the services outside the app, all in one place. Each is a line of "/AppConfig.txt"
// (name=value); a missing line gives the default below. An empty address means "the app's own server" (the one the
// API client talks to), so by default nothing leaves this computer.
#pragma once

#include <string>

namespace pellomar {

struct ServiceSettings {
    /// The log service; its path part ends in "/v3/". Name: logServiceBase.
    static std::string logServiceBase();
    /// The maker's static web server for help pages and contact pictures. Name: staticWebBase.
    static std::string staticWebBase();
    /// The web app sent as "Referer" with sound downloads. Name: webAppBase.
    static std::string webAppBase();
    /// The app's store page, when the server gives none. Name: storePageUrl.
    static std::string storePageUrl();
    /// The reverse-geocoding service and its 32-character access key. Names: mapServiceBase, mapServiceKey.
    static std::string mapServiceBase();
    static std::string mapServiceKey();
    /// The cloud log service's endpoint host. Name: cloudLogHost.
    static std::string cloudLogHost();
    /// Analytics keys (24 hexadecimal characters) by edition family and platform. Names: analyticsKeyMainAndroid,
    /// analyticsKeyMainIos, analyticsKeySchoolAndroid, analyticsKeySchoolIos, analyticsKeyOrgAndroid,
    /// analyticsKeyOrgIos.
    static std::string analyticsKey(const std::string& name);
    /// The token sent while nobody is signed in, and the store-review account's user id. Names: guestToken,
    /// reviewAccountUid.
    static std::string guestToken();
    static int reviewAccountUid();
    /// The host names warmed up through HTTP DNS, joined by ",". Name: httpDnsHosts.
    static std::string httpDnsHosts();
    /// The built-in messaging contact for customer service. Name: customerServiceWechat.
    static std::string customerServiceWechat();

    /// The server's origin ("http://127.0.0.1:PORT/"), set by the start-up wiring; empty until then.
    static inline std::string serverOrigin;
};

} // namespace pellomar
