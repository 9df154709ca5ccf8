/*
 * Runs the start-up screen: prepares logs, orientation and services, brings the assets up to date
 * and opens the main scene. onCreated() sets up and hides the controls, then onFirstFrame() starts
 * the update or waits for a network. The updater reports to onProgress() and onAssetLoaded(),
 * which opens the main scene, offers a repair, or goes on with the present files when the disk
 * cannot be written. The host's functions in LaunchServices are optional and tested before use.
 */
#include "app/launch/app_launch_scene.h"

#include "content/lessons/partial_files.h"
#include "core/events/event_manager.h"
#include "core/logs/log_tracker.h"
#include "core/logs/memory_watch.h"
#include "core/lua/panel_manager.h"
#include "core/net/api_sender.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_config.h"
#include "core/state/application_data.h"
#include "core/state/service_settings.h"
#include "core/timing/time_util.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/io/storage.h"
#include "platform/net/http.h"
#include "platform/render/canvas.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log_cat.h"

namespace pellomar {

namespace {
constexpr const char* kOffline = "网络未连接，请检查网络";
constexpr const char* kFailed = "加载资源失败，请点击修复客户端";
/// How long the words about a full or read-only disk stay before the main screen opens.
constexpr float kStorageWordsSeconds = 4;
// Compared with the current time stamp on iOS only: before it the progress bars and the status
// text stay hidden.
constexpr std::int32_t kProgressShownFrom = 1574333267;

/// Quarter seconds the words about the disk wait for the home screen (this scene is gone by then).
constexpr int kHomeWaits = 40;

// Looks for the home screen every 0.25 seconds and shows the words once it has been shown.
// Starting with 40 waits it tries for about 10 seconds, then gives up without a message. The words
// travel inside each timer's callback, so nothing here depends on the launch scene.
void toastOnHome(std::string words, int waitsLeft) {
    if (PanelManager::Instance().hasShown("HomePanel")) {
        PanelManager::Instance().ShowToast(1, words, nullptr, kStorageWordsSeconds);
        return;
    }
    if (waitsLeft <= 0) return;
    Timer::AddTimer(0.25f)->OnCompleted(
        detached([words = std::move(words), waitsLeft] { toastOnHome(words, waitsLeft - 1); }));
}

bool networkReachable() { return HttpClient::reachability() != Reachability::NotReachable; }
} // namespace

LaunchServices& AppLaunchScene::services() {
    static LaunchServices s;
    return s;
}

void AppManager::ApplicationDidFinishLaunching() { Engine::current().setTargetFrameRate(60); }

void AppLaunchScene::onCreated() {
    if (PlatformUtil::isIOS()) hideProgress = TimeUtil::getTimeStamp() < kProgressShownFrom;
    auto& s = services();
    if (PlatformUtil::isAndroid()) {
        // Without a host function the crash text is empty and nothing is posted.
        const std::string crash = s.crashLog ? s.crashLog() : std::string();
        logError("crash 日志的内容：{}", crash);
        if (!crash.empty()) postAndroidCrashLog(crash);
    }
    CLogCat::GetInstance()->Init(false, false, device().debugBuild);
    logInfo("本地沙盒路径.{}", folders().writable);
    // Before anything is fetched or written: what a closed run was writing is of no use now.
    removePartialFiles(folders().writable);
    CLogCat::isDebugBuild = AppConfig::GetBool("isShowAllLog", false);
    ErrorLogReport::Init();
    ScreenResolution::init();
    if (s.startAudioCallbacks) s.startAudioCallbacks();
    ZqSceneManager::Instance()->Init();
    if (s.startHostBridge) s.startHostBridge();

    const Appersion edition = ApplicationData::Instance().appType;
    const bool landscape = landscapeEdition(edition) || PlatformUtil::isKirrow();
    ScreenResolution::setOrientation(landscape ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait, false);
    if (ScreenResolution::device().setNeverSleep) ScreenResolution::device().setNeverSleep(true);

    Node& root = node();
    // The controls are looked up by path, so these node names must match the scene. A control that
    // is not found stays an empty reference, which show() passes over.
    retryObj.reset(root.find("Panel/RetryButton"));
    repairObj.reset(root.find("Panel/Repair"));
    maskiPad.reset(root.find("Panel/MaskiPad"));
    loadText.reset(root.find("Panel/DescText"));
    // describe() exposes this field, so it may be set already; the lookup only fills an empty one.
    if (!progressbarObj) progressbarObj.reset(root.find("Panel/ProgressBar"));
    if (hideProgress) show(loadText, false);
    show(progressbarObj, false);
    show(sliderObj, false);
    show(retryObj, false);
    show(repairObj, false);
    initCanvas();
    initUI();
    // Analytics do not start with the scene but when OnStartApp is sent. The callback is detached,
    // so it does not rely on this scene still existing.
    EventManager::Instance().Register("OnStartApp", detached([](const ValueList&) { initAnalytics(); }));
}

void AppLaunchScene::initCanvas() {
    const Appersion edition = ApplicationData::Instance().appType;
    CanvasScaler* scaler = node().getInChildren<CanvasScaler>(true);
    // Landscape editions use a 1334 by 750 reference weighted half to width and half to height,
    // and return before the iPad mask is shown.
    if (landscapeEdition(edition)) {
        if (scaler) scaler->referenceResolution = {1334, 750}, scaler->matchWidthOrHeight = 0.5f;
        return;
    }
    show(maskiPad, true);
    // Portrait editions match the width alone: 1000 units on iPads and Kirrow devices, 750 on
    // other devices.
    const bool wide = PlatformUtil::isIpad() || PlatformUtil::isKirrow();
    if (scaler) scaler->referenceResolution = {wide ? 1000.0f : 750.0f, 1334}, scaler->matchWidthOrHeight = 0;
}

void AppLaunchScene::initUI() {
    if (services().setProgress) services().setProgress(node(), 0);
    show(sliderObj, false);
    show(progressbarObj, false);
    setStatus("");
    // One of the two logos is shown: logon1Obj for the channel edition, logoObj for all others.
    const bool channel = ApplicationData::Instance().appType == Appersion::ChannelVersion;
    show(logon1Obj, channel);
    show(logoObj, !channel);
}

void AppLaunchScene::onFirstFrame() {
    auto& s = services();
    // The flag works once. Reporting a failed load brings up the repair button without starting a
    // download, unless a storage fault sends the app on to the main screen.
    if (startInRepair) {
        startInRepair = false;
        onAssetLoaded(false);
        return;
    }
    // The advert is asked for before the update starts, so it can cover the loading; the nursery
    // edition skips it.
    if (networkReachable()) {
        if (ApplicationData::Instance().appType != Appersion::OrganizationNursery && s.checkStartAdvert)
            s.checkStartAdvert();
        if (s.resetNativeHeaders) s.resetNativeHeaders();
        initResource(AssetInitMode::UpdateAsset);
    } else {
        setStatus(kOffline);
        needNetWorkCheck = true;
        // The routine polls for a network and starts the same update once there is one.
        startRoutine(waitForNetwork(), "waitForNetwork");
    }
    ScreenResolution::SetRealAppropriateResolution();
    if (ApplicationData::Instance().appType != Appersion::OrganizationNursery) LoopMemoryCheck::GetInstance();
}

// Tests the network every half second, starts the update at the first success and ends, so the
// update is started once. It asks for no advert.
Routine AppLaunchScene::waitForNetwork() {
    while (true) {
        co_await wait::realSeconds(0.5f);
        if (networkReachable()) {
            initResource(AssetInitMode::UpdateAsset);
            needNetWorkCheck = false;
            co_return;
        }
        logInfo("__________网络未连接");
    }
}

void AppLaunchScene::onLowMemory() { logError("运行内存不足--Pellomar无法正常运行"); }

void AppLaunchScene::initResource(AssetInitMode mode) {
    logError("主项目 ab包加载..........................initResource...........");
    ABUpdate(mode == AssetInitMode::RepairAsset);
}

// The flag asks for a check of the files by MD5; of the two modes only RepairAsset sets it.
void AppLaunchScene::ABUpdate(bool isForceCheckMd5) {
    auto& s = services();
    // With no updater there is nothing to fetch, and the launch goes on as if the update had
    // succeeded.
    if (!s.updateAssets) {
        onAssetLoaded(true);
        return;
    }
    s.updateAssets(
        isForceCheckMd5,
        [self = Ref<AppLaunchScene>(this)](float progress, const std::string& desc) {
            if (self) self->onProgress(progress, desc);
        },
        [self = Ref<AppLaunchScene>(this)](bool ok) {
            if (self) self->onAssetLoaded(ok);
        });
}

void AppLaunchScene::onProgress(float progress, const std::string& desc) {
    if (!hideProgress) {
        show(sliderObj, true);
        show(progressbarObj, true);
    }
    setStatus(desc.empty() ? "正在加载资源...." : desc);
    // A negative progress changes the words only and leaves the bar where it is.
    if (progress >= 0 && services().setProgress) services().setProgress(node(), progress);
}

void AppLaunchScene::onAssetLoaded(bool isSuccess) {
    logError("资源是否下载完成...................{}", isSuccess ? "True" : "False");
    show(progressbarObj, false);
    show(sliderObj, false);
    if (!isSuccess) {
        // The storage test comes first: when it returns true the main screen is already on its
        // way, and a repair button must not appear.
        if (goOnAfterStorageFault()) return;
        setStatus(kFailed);
        show(repairObj, true);
        return;
    }
    setStatus("初始化完毕");
    openMain();
}

bool AppLaunchScene::goOnAfterStorageFault() {
    // A repair would fetch the same files onto the same disk: the app goes on with what it has and says why.
    StorageFault fault = lastStorageFault();
    // When no fault was recorded, the writable folder is tested now, so a disk problem that nobody
    // reported is still found.
    if (fault == StorageFault::None) fault = checkStorage(folders().writable);
    if (fault == StorageFault::None) return false;
    logError("存储无法写入,使用已有资源继续: {}", storageFaultWords(fault));
    setStatus(std::string(storageFaultWords(fault)));
    show(retryObj, false);
    show(repairObj, false);
    // The routine outlives this call, so it gets its own copy of the words.
    startRoutine(openMainAfter(kStorageWordsSeconds, std::string(storageFaultWords(fault))), "openMainAfter");
    return true;
}

// Gives the learner time to read the status, then opens the main screen. The parameters are taken
// by value because they must last across the wait.
Routine AppLaunchScene::openMainAfter(float seconds, std::string words) {
    co_await wait::realSeconds(seconds);
    openMain();
    // Said again over the home screen, where its pictures may be missing for the same reason.
    toastOnHome(std::move(words), kHomeWaits);
}

void AppLaunchScene::openMain() {
    AppManager::Instance();
    Engine::current().setTargetFrameRate(60);
    ZqSceneManager::Instance()->OpenScene("MainUIScene");
}

// The button goes first so that it cannot be pressed again during the repair, which runs the
// update with the full file check.
void AppLaunchScene::repair() {
    setStatus("正在修复...");
    show(repairObj, false);
    initResource(AssetInitMode::RepairAsset);
}

void AppLaunchScene::retry() {
    setStatus("正在重试...");
    // The host's HTTP DNS switch is flipped before the update starts, so the new attempt runs with
    // it.
    if (services().flipHttpDns) services().flipHttpDns(true);
    show(retryObj, false);
    initResource(AssetInitMode::UpdateAsset);
    ++retryTime;
}

void AppLaunchScene::onErr(int err, const std::string& desc) {
    logInfo("LoadAssetError___________{} code {}", desc, err);
    show(progressbarObj, false);
    show(sliderObj, false);
    if (goOnAfterStorageFault()) return;
    if (!desc.empty()) setStatus(desc);
    // retryTime counts presses of retry: with 0 or 1 the retry button is offered again, from 2 on
    // the repair button takes its place.
    if (retryTime < 2) {
        show(retryObj, true);
    } else {
        setStatus(kFailed);
        show(repairObj, true);
    }
}

void AppLaunchScene::onNeedUpdateApp() {
    // The panel opens once. The flag is set only when there is a panel, so a call without one does
    // not use up the chance.
    if (updateShowed || !updatePanel) return;
    updateShowed = true;
    updatePanel->setActive(true);
}

void AppLaunchScene::initAnalytics() {
    logInfo("初始化统计..........");
    const Appersion edition = ApplicationData::Instance().appType;
    const bool ios = PlatformUtil::isIOS();
    // This is the name of a setting; ServiceSettings::analyticsKey() turns it into the key that is
    // passed on.
    std::string key;
    switch (edition) {
    case Appersion::Davov_odiza:
    case Appersion::ChannelVersion: key = ios ? "analyticsKeyMainIos" : "analyticsKeyMainAndroid"; break;
    case Appersion::SchoolEdition: key = ios ? "analyticsKeySchoolIos" : "analyticsKeySchoolAndroid"; break;
    case Appersion::Organization: key = ios ? "analyticsKeyOrgIos" : "analyticsKeyOrgAndroid"; break;
    default: key = "analyticsKeyMainIos"; break;
    }
    auto& s = services();
    const std::string channel = PlatformUtil::isAndroid() && s.channelName ? s.channelName() : "App Store";
    if (s.startAnalytics) s.startAnalytics(ServiceSettings::analyticsKey(key), channel);
}

void AppLaunchScene::postAndroidCrashLog(const std::string& logContent) {
    ApiSender::send(HttpMethod::Post, ServiceSettings::logServiceBase(), "app/app_log",
                    {{"app", "Pellomar"}, {"logs", logContent}, {"level", "5"}},
                    detached([](bool ok, const std::string& text) {
                        if (!ok) return;
                        JsonNode reply = JsonNode::parse(text);
                        // has("error") is tested too, so that a reply without the member does not
                        // pass for error 0.
                        if (!reply.isObject() || reply["error"].asInt() != 0 || !reply.has("error")) return;
                        logError("log from android post msg:{}", reply["msg"].dump());
                        // The host's crash log is deleted only after the server has confirmed it;
                        // after a failed post it stays with the host for a later start.
                        if (services().deleteCrashLog) services().deleteCrashLog();
                    }));
}

void AppLaunchScene::testEventManager() {
    auto& bus = EventManager::Instance();
    // The sizes are tested first, so an event with fewer than two values prints empty text in
    // their place.
    auto both = [](const ValueList& a) {
        logInfo("{} {}", a.size() > 0 ? a[0].toString() : "", a.size() > 1 ? a[1].toString() : "");
    };
    bus.Register("TestEvent1", detached(both));
    bus.Register("TestEvent1", detached(both));
    bus.Register("TestEvent1", detached([](const ValueList&) { logInfo("Callback"); }));
    bus.Send("TestEvent1", {Value("hahaha"), Value("hehehe")});
}

void AppLaunchScene::setStatus(const std::string& text) {
    // The text is kept even when no host function displays it.
    status_ = text;
    if (services().setStatus) services().setStatus(node(), text);
}

void AppLaunchScene::show(const Ref<Node>& n, bool visible) {
    if (n) n->setActive(visible);
    // Every change to either button must go through here, since their positions depend on whether
    // both are visible.
    if (n == retryObj || n == repairObj) placeWaysOn();
}

// With both buttons active, retry sits at x = -170 and repair at x = 170; one alone sits at 0.
// Only x changes, and a button without a RectTransform is skipped.
void AppLaunchScene::placeWaysOn() {
    constexpr float kApart = 170;
    const bool both = retryObj && repairObj && retryObj->activeSelf() && repairObj->activeSelf();
    for (const auto& [way, side] : {std::pair{&retryObj, -1.0f}, std::pair{&repairObj, 1.0f}}) {
        RectTransform* rect = *way ? (*way)->get<RectTransform>() : nullptr;
        if (!rect) continue;
        const glm::vec2 at = rect->anchoredPosition();
        rect->setAnchoredPosition({both ? side * kApart : 0.0f, at.y});
    }
}

void AppLaunchScene::describe(Type<AppLaunchScene>& type) {
    using A = AppLaunchScene;
    // The strings are the names by which the fields and button handlers are found, so renaming a
    // member must leave its string as it is.
    type.field("updatePanel", &A::updatePanel)
        .field("logoObj", &A::logoObj)
        .field("logon1Obj", &A::logon1Obj)
        .field("progressbarObj", &A::progressbarObj)
        .field("sliderObj", &A::sliderObj)
        .method("retry", &A::retry)
        .method("repair", &A::repair);
}

} // namespace pellomar
