#include "app/wiring/standins_wiring.h"

#include "app/advert/start_advert_panel.h"
#include "app/launch/app_launch_scene.h"
#include "app/main/main_ui_scene.h"
#include "bridge/api/api_request.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/host/native_bridge_helper.h"
#include "bridge/register_types.h"
#include "bridge/share/share_works_to_wechat.h"
#include "core/logs/log_tracker.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_paths.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "platform/base/log.h"
#include "platform/host/ble.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/program/scenario.h"
#include "platform/program/trace.h"
#include "platform/render/canvas.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "standins/host/standin_host.h"
#include "standins/host/ukulele.h"
#include "standins/server/sample_server.h"
#include "ui/web/pagora.h"

#include <fmt/core.h>

#include <memory>

namespace pellomar::app {

namespace {
void showHostPage(const std::string& url) {
    Scene* scene = ZqSceneManager::Instance()->GetCurrentScene();
    if (!scene) return;
    Node* canvas = nullptr;
    for (auto& root : scene->roots())
        if (root->get<Canvas>() && root->activeSelf()) {
            canvas = root.get();
            break;
        }
    if (!canvas) return;
    Node* page = canvas->find("HostWebPage");
    if (!page) {
        try {
            page = &TemplateLibrary::global().instantiate("ui/web/pagora_panel.lua", canvas);
        } catch (const std::exception& e) {
            logWarning("the host's web page: {}", e.what());
            return;
        }
        page->setName("HostWebPage");
        if (auto* panel = page->get<PagoraPanel>()) panel->Init();
    }
    page->setAsLastSibling();
    if (auto* panel = page->get<PagoraPanel>()) panel->OpenUrl(url);
}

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
    return fmt::format(
        R"({{"platform":"1","build":"1","version":"{}","bundle-id":"{}","device-id":"pellomar-desktop",)"
        R"("device-model":"Pellomar Tablet","device-os":"Android 13","os":"Android 13","lang":"Chinese",)"
        R"("locale":"CN","User-Agent":"Pellomar/{}"}})",
        AppPaths::appVersion, AppPaths::bundleId, AppPaths::appVersion);
}
} // namespace

void wireStandins(const std::string& serverOrigin) {
    APIRequest::useServer(serverOrigin);
    ShareWorksToWeChat::sharePageBase = serverOrigin + "zqh5/normal.html";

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
                                    const int index =
                                        args.empty() || !args[0].isNumber() ? 0 : static_cast<int>(args[0].asNumber());
                                    sendHostMessage("NativeBridgeHelper", "onAlertCallback", std::to_string(index));
                                    return Value();
                                },
                                "HostDialogChoice"))}));
    };
    // The host's web view shows as the app's own web page panel over the screen that asked for the page.
    s.host->showPage = [](const std::string& url) { showHostPage(url); };
    setHostApp(s.host.get());
    s.ukulele = std::make_unique<standin::SimulatedUkulele>();
    setBlePlugin(s.ukulele.get());

    NativeBridgeHelper::closeStartAdvert = [](bool allow) { StartAdvertPanel::CloseOpenState(allow); };
    LogTracker::locale = [] { return APIRequest::getLocale(); };

    UserServices& user = UserHelper::services();
    user.resetNativeHeaders = [] { APIRequest::resetNativeHeaders(); };
    user.loginEaseMob = [](const std::string& uid, const std::string& token, const std::string& nickname,
                           const std::string& avatar) {
        NativeBridgeHelper::LoginEaseMob(uid, token, nickname, avatar);
    };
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
    main.setShareChannel = [](const std::string& channel) { APIRequest::shareChannel = channel; };
    main.setInstallAttributionData = [](const std::string& channel, const std::string& bindData) {
        NativeBridgeHelper::setOpenInstallData(channel, bindData);
    };
    ApplicationData::services().totalRam = [] {
        return NativeBridgeHelper::getTotalRAM(NativeBridgeHelper::mainThreadId());
    };
}

namespace {
std::string textArg(std::span<const Value> a, std::size_t i) {
    return i < a.size() && a[i].kind() == Value::Kind::Text ? a[i].asText() : std::string();
}
int intArg(std::span<const Value> a, std::size_t i, int otherwise) {
    return i < a.size() && a[i].isNumber() ? static_cast<int>(a[i].asNumber()) : otherwise;
}
} // namespace

void addStandinWords(server::SampleServer* sampleServer) {
    auto& s = standins();
    standin::StandinHost* host = s.host.get();
    standin::SimulatedUkulele* ukulele = s.ukulele.get();
    addScenarioWord("hostFail", [host](std::span<const Value> a) {
        host->failCall(textArg(a, 0), intArg(a, 1, 1));
        return Value();
    });
    addScenarioWord("hostSend", [host](std::span<const Value> a) {
        host->inject(textArg(a, 0), textArg(a, 1), textArg(a, 2));
        return Value();
    });
    addScenarioWord("hostCalls", [host](std::span<const Value> a) { return Value(host->count(textArg(a, 0))); });
    addScenarioWord("hostVolume", [host](std::span<const Value> a) {
        host->setVolume(intArg(a, 0, 12));
        return Value();
    });
    addScenarioWord("hostHeadset", [host](std::span<const Value> a) {
        host->setHeadset(!a.empty() && a[0].asBool());
        return Value();
    });
    // The device's network: off, the app sees no connection at all; on, the local network again.
    addScenarioWord("hostNetwork", [](std::span<const Value> a) {
        HttpClient::setReachability(!a.empty() && a[0].asBool() ? Reachability::ViaLocalArea
                                                                : Reachability::NotReachable);
        return Value();
    });
    addScenarioWord("ukulelePress", [ukulele](std::span<const Value>) {
        ukulele->pressPlayKey();
        return Value();
    });
    addScenarioWord("ukuleleBattery", [ukulele](std::span<const Value> a) {
        ukulele->setBattery(intArg(a, 0, 80));
        return Value();
    });
    addScenarioWord("ukuleleLit", [ukulele](std::span<const Value> a) { return Value(ukulele->lit(intArg(a, 0, 0))); });
    addScenarioWord("ukuleleConnected", [ukulele](std::span<const Value>) { return Value(ukulele->connected()); });
    addScenarioWord("ukuleleLastFrame", [ukulele](std::span<const Value>) {
        std::string hex;
        if (!ukulele->frames().empty())
            for (auto b : ukulele->frames().back()) hex += fmt::format("{:02X}", b);
        return Value(hex);
    });
    if (!sampleServer) return;
    addScenarioWord("serverFault", [sampleServer](std::span<const Value> a) {
        const std::string kind = textArg(a, 1);
        sampleServer->injectFault(textArg(a, 0),
                                  kind == "stall"     ? server::FaultKind::Stall
                                  : kind == "cut"     ? server::FaultKind::Cut
                                  : kind == "garbled" ? server::FaultKind::Garbled
                                  : kind == "retyped" ? server::FaultKind::Retyped
                                                      : server::FaultKind::Fail,
                                  intArg(a, 2, 1), 3 < a.size() && a[3].isNumber() ? a[3].asNumber() : 10.0);
        return Value();
    });
    // Every request may fail, stall, be cut off or come back garbled, by chance: `serverFaults(rate, seed, maxStall)`.
    addScenarioWord("serverFaults", [sampleServer](std::span<const Value> a) {
        const double rate = !a.empty() && a[0].isNumber() ? a[0].asNumber() : 0.1;
        sampleServer->randomFaults(rate, static_cast<std::uint64_t>(intArg(a, 1, 1)),
                                   2 < a.size() && a[2].isNumber() ? a[2].asNumber() : 12.0);
        return Value();
    });
    // That share of the JSON replies comes back with members of the wrong type: `serverRetyped(rate)`.
    addScenarioWord("serverRetyped", [sampleServer](std::span<const Value> a) {
        sampleServer->retypedReplies(!a.empty() && a[0].isNumber() ? a[0].asNumber() : 0.1);
        return Value();
    });
    addScenarioWord("serverFaultsMet",
                    [sampleServer](std::span<const Value>) { return Value(sampleServer->faultsMet()); });
    addScenarioWord("signInElsewhere", [sampleServer](std::span<const Value> a) {
        sampleServer->signInElsewhere(textArg(a, 0).empty() ? "10001" : textArg(a, 0));
        return Value();
    });
    addScenarioWord("serverHits",
                    [sampleServer](std::span<const Value> a) { return Value(sampleServer->hits(textArg(a, 0))); });
}

void unwireStandins() {
    setBlePlugin(nullptr);
    setHostApp(nullptr);
    standins().ukulele.reset();
    standins().host.reset();
}

} // namespace pellomar::app
