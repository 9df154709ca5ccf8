#include "app/main/main_ui_scene.h"

#include "bridge/api/api_request.h"
#include "bridge/api/http_dns_tool.h"
#include "bridge/api/result_outbox.h"
#include "core/events/event_manager.h"
#include "core/lua/lua_manager.h"
#include "core/net/api_sender.h"
#include "core/scenes/safe_eye.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/data/text.h"
#include "platform/input/location.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/render/canvas.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <filesystem>

namespace pellomar {

namespace {
/// Seconds the location service may take to start before its last fix is read anyway.
constexpr int kLocationStartWaits = 14;

std::string decimal(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6f", static_cast<double>(v));
    return buf;
}
} // namespace

MainSceneServices& MainUIScene::services() {
    static MainSceneServices s;
    return s;
}

void MainUIScene::onCreated() {
    auto& s = services();
    const Appersion edition = ApplicationData::Instance().appType;
    if (CanvasScaler* scaler = node().getInChildren<CanvasScaler>(true)) {
        if (landscapeEdition(edition)) {
            scaler->mode = CanvasScaleMode::ScaleWithScreenSize;
            scaler->referenceResolution = {1334, 750};
            const float ratio = static_cast<float>(ScreenResolution::originalWidth) /
                                static_cast<float>(std::max(1, ScreenResolution::originalHeight));
            scaler->matchWidthOrHeight = ratio < 1334.0f / 750.0f ? 0.0f : 1.0f;
            ScreenResolution::SetRealAppropriateResolution();
        } else {
            scaler->mode = CanvasScaleMode::ConstantPixelSize;
            scaler->referenceResolution = {PlatformUtil::isIpad() ? 1000.0f : 750.0f, 1334};
            scaler->matchWidthOrHeight = 0;
        }
    }
    if (s.bindFailureToasts) s.bindFailureToasts();
    if (s.resetNativeHeaders) s.resetNativeHeaders();
    EventManager::Instance().Register("RefreshLoginStatus", bind(this, [this](const ValueList&) {
                                          if (UserHelper::Instance().isLogin()) startRoutine(startGetGPS());
                                      }));
    locateAtStart_ = UserHelper::Instance().isLogin();
    EventManager::Instance().Register("OnStartApp", bind(this, [](const ValueList&) {
                                          if (services().onAppStart) services().onAppStart();
                                          if (services().initInstallAttribution)
                                              services().initInstallAttribution(
                                                  &MainUIScene::OnInstallAttributionFinish,
                                                  &MainUIScene::OnInstallAttributionWakeup);
                                      }));
}

void MainUIScene::OnInstallAttributionFinish(const std::string& channelCode, const std::string& bindData) {
    logInfo("OnInstallAttributionFinish channelCode={} bindData={}", channelCode, bindData);
    auto& s = services();
    if (s.setShareChannel) s.setShareChannel(channelCode);
    // An answer without a channel would only wipe what an earlier install kept.
    if (!channelCode.empty() && s.setInstallAttributionData) s.setInstallAttributionData(channelCode, bindData);
}

void MainUIScene::OnInstallAttributionWakeup(const std::string& channelCode, const std::string& bindData) {
    logInfo("OnInstallAttributionWakeup channelCode={} bindData={}", channelCode, bindData);
}

void MainUIScene::onEnabled() {
    Engine::current().setTargetFrameRate(60);
    // A screen opened from here may have turned the screen (games are landscape); home comes back the way its
    // edition stands.
    const bool landscape = landscapeEdition(ApplicationData::Instance().appType) || PlatformUtil::isKirrow();
    if (ScreenResolution::isPortrait() != landscape) return;
    ScreenResolution::setOrientation(landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait, true);
    ScreenResolution::SetRealAppropriateResolution();
}

void MainUIScene::onFirstFrame() {
    if (locateAtStart_) startRoutine(startGetGPS());
    // Eye care stays as the child left it: the stored switch tints this screen and every one opened after it.
    SafeEyeUtil::Instance();
    // Results that an earlier run could not hand to the server go now.
    ResultOutbox::Instance().Retry();
    if (ApplicationData::Instance().appType == Appersion::Davov_odiza && services().showStatusBar)
        services().showStatusBar();
    if (!LuaManager::Instance()->Init()) {
        logError("MainUIScene: the scripts did not start");
        if (services().scriptsFailed) services().scriptsFailed();
        return;
    }
    if (PlatformUtil::isAndroid()) copyDefaults();
}

void MainUIScene::copyDefaults() {
    // Each only when missing, so a failed copy is tried again at the next start.
    const std::string& to = folders().writable;
    const std::pair<std::string, std::string> copies[] = {
        {"/MIDI/default.sf2", "/default.sf2"},
        {"/qvt/demo.qvt", "/qvt/demo.qvt"},
        {"/video/lesson_complete_video_2.mp4", "/video/lesson_complete_video_2.mp4"},
        {"/video/lesson_complete_video_1.mp4", "/video/lesson_complete_video_1.mp4"},
    };
    for (auto& [src, des] : copies) {
        if (fileExists(to + des)) continue;
        auto bytes = readFile(packagedFile(src));
        if (!bytes) {
            logInfo("copy {}: no packaged file", src);
            continue;
        }
        makeFolders(std::filesystem::path(to + des).parent_path().string());
        if (writeFileAtomic(to + des, *bytes)) logInfo("move qvt to {}", to + des);
    }
}

void MainUIScene::onPause(bool) { warmUpHttpDns(); }

std::vector<std::string> MainUIScene::httpDnsHosts() {
    std::vector<std::string> hosts;
    const auto add = [&hosts](std::string host) {
        if (!host.empty() && std::find(hosts.begin(), hosts.end(), host) == hosts.end()) hosts.push_back(host);
    };
    const std::string listed = ServiceSettings::httpDnsHosts();
    for (std::size_t start = 0; start < listed.size();) {
        const std::size_t comma = std::min(listed.find(',', start), listed.size());
        // The list keeps its order and its repeats: a name asked for twice before its answer is asked twice.
        if (std::string host(trim(std::string_view(listed).substr(start, comma - start))); !host.empty())
            hosts.push_back(std::move(host));
        start = comma + 1;
    }
    if (!hosts.empty()) return hosts;
    add(HttpDNSTool::getHostName(APIRequest::kAPIBaseUrl));
    add(HttpDNSTool::getHostName(APIRequest::kWebOrigin));
    return hosts;
}

void MainUIScene::warmUpHttpDns() {
    if (!APIRequest::bUseHttpDNS) return;
    for (const std::string& host : httpDnsHosts()) HttpDNSTool::Instance().QueryDomainIfNoExist(host);
}

Routine MainUIScene::startGetGPS() {
    if (PlatformUtil::isIOS() && ApplicationData::Instance().in_review) co_return;
    co_await wait::seconds(0.5f);
    if (!location::isEnabledByUser()) {
        if (services().requestLocationPermission) services().requestLocationPermission();
        co_await wait::seconds(5);
        if (!location::isEnabledByUser()) co_return;
    }
    location::start();
    for (int waits = 0; waits < kLocationStartWaits && location::status() == location::Status::Initializing; ++waits)
        co_await wait::seconds(1);
    if (location::status() == location::Status::Failed) {
        logInfo("GetLocation_____________________Failed");
        co_return;
    }
    const location::Fix fix = location::lastData();
    latitude = fix.latitude, longitude = fix.longitude;
    ApplicationData::Instance().latitude = latitude;
    ApplicationData::Instance().longitude = longitude;
    if (latitude == 0 && longitude == 0) {
        logInfo("GetGPS___________________________Location Zero");
        co_return;
    }
    if (bTest) logInfo("{} {}", latitude, longitude);
    geoBaidu(latitude, longitude);
    location::stop();
}

void MainUIScene::geoBaidu(float lat, float lng) {
    // A plain request: the map service is no server of ours, so it gets none of the API's headers.
    const std::string url = APIRequest::withQuery(ServiceSettings::mapServiceBase() + "geocoder/v2/",
                                                  {{"ak", ServiceSettings::mapServiceKey()},
                                                   {"location", decimal(lat) + "," + decimal(lng)},
                                                   {"output", "json"}});
    auto request = HttpRequest::create(HttpMethod::Get, url);
    request->send(bind(this, [this](const HttpResponse& r) {
        if (r.ok()) readGeocoding(true, r.body);
        else readGeocoding(false, r.error.empty() ? r.statusMessage : r.error);
    }));
}

void MainUIScene::readGeocoding(bool ok, const std::string& text) {
    if (!ok) logInfo("GeoBaidu________________Errr:{}", text);
    else if (!text.empty()) {
        JsonNode reply = JsonNode::parse(text);
        const JsonNode& result = reply["result"];
        if (!result.exists() || reply["status"].asInt() != 0) {
            logInfo("ERROR：数据异常！");
        } else {
            latitude = result["location"]["lat"].asFloat();
            longitude = result["location"]["lng"].asFloat();
            address = result["formatted_address"].asString();
            const JsonNode& parts = result["addressComponent"];
            country = parts["country"].asString();
            province = parts["province"].asString();
            city = parts["city"].asString();
            district = parts["district"].asString();
            ApplicationData& app = ApplicationData::Instance();
            app.formatAddress = address;
            app.province = province;
            app.city = city;
            app.locationGetOver = true;
            if (bTest) logInfo("Address___________________:{}", address);
        }
    }
    postLocationInfo();
}

void MainUIScene::postLocationInfo() {
    // The organisation editions post quietly: a failure is neither resent nor toasted.
    const Appersion edition = ApplicationData::Instance().appType;
    const ApiCall call{.method = HttpMethod::Post,
                       .path = "location",
                       .fields = {{"lng", decimal(longitude)},
                                  {"lat", decimal(latitude)},
                                  {"address", address},
                                  {"country", country},
                                  {"province", province},
                                  {"city", city},
                                  {"district", district}},
                       .quiet = edition == Appersion::Organization || edition == Appersion::OrganizationNursery};
    ApiSender::send(call, bind(this, [this](bool ok, const std::string& text) {
                        if (ok && bTest) logInfo("postLocationInfo:{}", text);
                    }));
}

void MainUIScene::getLocation() {
    ApiSender::send(HttpMethod::Get, "", "location", {}, bind(this, [this](bool ok, const std::string& text) {
                        if (!ok || text.empty()) return;
                        JsonNode reply = JsonNode::parse(text);
                        const JsonNode& data = reply["data"];
                        if (!data.exists() || reply["error"].asInt() != 0) {
                            logInfo("ERROR：数据异常！");
                            return;
                        }
                        latitude = data["lat"].asFloat();
                        longitude = data["lng"].asFloat();
                        address = data["address"].asString();
                        country = data["country"].asString();
                        province = data["province"].asString();
                        city = data["city"].asString();
                        district = data["district"].asString();
                        ApplicationData::Instance().locationGetOver = true;
                    }));
}

void MainUIScene::loadBIT() {
    ZqSceneManager::Instance()->Open(
        "ZEZErizuz", "mode=local&lessonName=本地测试&lessonId=600&videoPath=" + UtilTools::lessonPath("600") +
                         "lov8t-EyEXp3uYqC65RBFODud2lA.mp4");
}

void MainUIScene::describe(Type<MainUIScene>& type) {
    type.method("getLocation", &MainUIScene::getLocation).method("postLocationInfo", &MainUIScene::postLocationInfo);
}

} // namespace pellomar
