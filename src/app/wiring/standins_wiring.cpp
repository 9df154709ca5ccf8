#include "app/wiring/standins_wiring.h"

#include "app/advert/start_advert_panel.h"
#include "app/launch/app_launch_scene.h"
#include "app/main/main_ui_scene.h"
#include "bridge/api/api_request.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "bridge/register_types.h"
#include "core/logs/log_tracker.h"
#include "core/lua/panel_manager.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "platform/host/ble.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "platform/script/type.h"
#include "standins/host/standin_host.h"
#include "standins/host/ukulele.h"

#include <fmt/core.h>

#include <memory>

namespace pellomar::app {

namespace {
struct Standins {
    std::unique_ptr<standin::StandinHost> host;
    std::unique_ptr<standin::SimulatedUkulele> ukulele;
};
Standins& standins() {
    static Standins s;
    return s;
}

/// The header set the host hands over: the device group, as the host knows the device.
std::string hostHeaders() {
    return fmt::format(R"({{"platform":"1","build":"1","version":"{}","bundle-id":"{}","device-id":"pellomar-desktop",)"
                       R"("device-model":"Pellomar Tablet","device-os":"Android 13","os":"Android 13","lang":"Chinese",)"
                       R"("locale":"CN","User-Agent":"Pellomar/{}"}})",
                       AppPaths::appVersion, AppPaths::bundleId, AppPaths::appVersion);
}
} // namespace

void wireStandins(const std::string& serverOrigin) {
    APIRequest::useServer(serverOrigin);

    standin::HostSettings settings;
    settings.serverOrigin = serverOrigin;
    settings.albumFolder = folders().writable + "/album";
    settings.dataFolder = folders().writable + "/host";
    settings.requestHeadersJson = hostHeaders();
    auto& s = standins();
    s.host = std::make_unique<standin::StandinHost>(settings);
    s.host->trace = [](std::string_view kind, std::string_view name, std::string_view text) {
        Trace::write(kind, name, maskSecrets(text));
    };
    // The host's native dialog shows as the app's own dialog; the choice goes back as the host would send it.
    s.host->showDialog = [](const std::string& title, const std::string& message, const std::string& ok,
                            const std::string& cancel) {
        if (!PanelManager::Instance().ready()) return;
        PanelManager::Instance().ShowPanel(
            "DialogPanel", nullptr,
            Value(ValueList{Value(title), Value(message), Value(ok), Value(cancel),
                            Value(scriptCallable(
                                [](std::span<const Value> args) {
                                    const int index = args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
                                    sendHostMessage("NativeBridgeHelper", "onAlertCallback", std::to_string(index));
                                    return Value();
                                },
                                "HostDialogChoice"))}));
    };
    setHostApp(s.host.get());
    s.ukulele = std::make_unique<standin::SimulatedUkulele>();
    setBlePlugin(s.ukulele.get());

    NativeBridgeHelper::closeStartAdvert = [](bool allow) { StartAdvertPanel::CloseOpenState(allow); };
    LogTracker::locale = [] { return APIRequest::getLocale(); };

    UserServices& user = UserHelper::services();
    user.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    user.loginEaseMob = [](const std::string& uid, const std::string& token, const std::string& nickname,
                           const std::string& avatar) { NativeBridgeHelper::LoginEaseMob(uid, token, nickname, avatar); };
    user.updateUserInfo = [](const std::string& uid, const std::string& token, const std::string& nickname,
                             const std::string& avatar) {
        NativeBridgeHelper::UpdateUserInfo(uid, token, nickname, avatar);
    };
    user.logoutEaseMob = [] { NativeBridgeHelper::LogoutEaseMob(); };
    user.setEaseMobSound = [](bool on) { NativeBridgeHelper::SetEaseMobSound(on); };
    LaunchServices& launch = AppLaunchScene::services();
    launch.startHostBridge = [] { NativeBridgeHelper::Instance().init(); };
    launch.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    MainSceneServices& main = MainUIScene::services();
    main.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    main.bindFailureToasts = [] {
        HttpReqFailHandle::d_toastEvent = [](int type, const std::string& text, Node* parent, float time) {
            PanelManager::Instance().ShowToast(type, text, parent, time);
        };
    };
    main.onAppStart = [] { NativeBridgeHelper::onAppStart(); };
    ApplicationData::services().totalRam = [] { return NativeBridgeHelper::getTotalRAM(NativeBridgeHelper::mainThreadId()); };
}

void unwireStandins() {
    setBlePlugin(nullptr);
    setHostApp(nullptr);
    standins().ukulele.reset();
    standins().host.reset();
}

} // namespace pellomar::app
