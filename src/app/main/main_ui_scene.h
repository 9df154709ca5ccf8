// The scene under every other: lays the canvas out by edition, connects failure toasts, follows sign-ins (then it
// locates the device and posts the address), starts the Lua host that builds the menus, and copies default files
// into the writable folder.
#pragma once

#include "platform/scene/behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// What the main scene asks of the host and of the services outside; `app/` wires each.
struct MainSceneServices {
    std::function<void()> bindFailureToasts, resetNativeHeaders, showStatusBar, onAppStart;
    /// Install attribution: (channel code, bound data).
    using AttributionReply = std::function<void(const std::string& channelCode, const std::string& bindData)>;
    /// Starts the attribution service; the install data goes to `finish`, the data of a wake-up to `wakeup`.
    std::function<void(AttributionReply finish, AttributionReply wakeup)> initInstallAttribution;
    /// Where an answer is kept: the API client's share channel, and the host bridge's stored install data.
    std::function<void(const std::string& channelCode)> setShareChannel;
    AttributionReply setInstallAttributionData;
    /// Asks the host for the location permission.
    std::function<bool()> requestLocationPermission;
    /// The scripts could not start: offer repair.
    std::function<void()> scriptsFailed;
};

class MainUIScene : public Behaviour {
public:
    static void describe(Type<MainUIScene>& type);
    static MainSceneServices& services();

    void postLocationInfo();
    /// The install data: the channel code becomes the share channel, and a channel code is kept with its data.
    static void OnInstallAttributionFinish(const std::string& channelCode, const std::string& bindData);
    static void OnInstallAttributionWakeup(const std::string& channelCode, const std::string& bindData);
    void geoBaidu(float lat, float lng);
    void getLocation();
    void loadBIT();

    /// The host names that a pause or a resume has HTTP DNS resolve: the setting "httpDnsHosts" (joined by ","),
    /// else the hosts of the default edition's API and of the web origin, which serve the pictures and content too.
    static std::vector<std::string> httpDnsHosts();
    /// Asks HTTP DNS for each of those hosts that has no address yet, in order, while the switch is on.
    static void warmUpHttpDns();

    float latitude = 0, longitude = 0;
    std::string address, country, province, city, district;
    bool bTest = true;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onFirstFrame() override;
    void onPause(bool paused) override;

private:
    Routine startGetGPS();
    void copyDefaults();
    void readGeocoding(bool ok, const std::string& text);
    bool locateAtStart_ = false;
};

} // namespace pellomar
