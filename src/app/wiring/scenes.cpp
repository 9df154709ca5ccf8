#include "app/wiring/scenes.h"

#include "app/advert/start_advert_panel.h"
#include "app/launch/app_launch_scene.h"
#include "app/launch/local_assets.h"
#include "app/main/main_ui_scene.h"
#include "app/update/update_panel.h"
#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "content/router/load_resource_scene.h"
#include "content/update/asset_bundle_manager.h"
#include "core/lua/lua_manager.h"
#include "core/nodes/kit_card.h"
#include "core/nodes/node_text.h"
#include "core/nodes/tap_target.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "engines/audio/native_audio_link.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "platform/base/color.h"
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/thread_pool.h"
#include "platform/host/host.h"
#include "platform/input/event_system.h"
#include "platform/program/trace.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"

namespace pellomar::app {

namespace {

/// The host's permission mode for the location.
constexpr int kLocationPermission = 2;

Node& uiNode(Node& parent, const std::string& name, glm::vec2 size, glm::vec2 position = {0, 0}) {
    Node& n = parent.addChild(name);
    RectTransform& r = n.add<RectTransform>();
    r.setSizeDelta(size);
    r.setAnchoredPosition(position);
    return n;
}

Image& panel(Node& n, Color color) {
    Image& image = n.add<Image>();
    image.setColor(color);
    return image;
}

/// A panel with the kit's rounded corners and shadow: logos, buttons and dialogs.
Image& card(Node& n, Color color) {
    Image& image = panel(n, color);
    makeKitCard(image);
    return image;
}

/// One of the kit's drawn icons ("again"), or a drawn picture by its path ("kit/art/mascot"), in a square box.
Node& drawn(Node& parent, const std::string& name, std::string_view picture, float side, glm::vec2 position = {0, 0}) {
    Node& n = uiNode(parent, name, {side, side}, position);
    Image& image = n.add<Image>();
    image.setPreserveAspect(true);
    image.raycastTarget = false;
    std::shared_ptr<Sprite> sprite = kitIcon(picture);
    // Without its drawing the box stays empty rather than white.
    image.setEnabled(sprite != nullptr);
    image.setSprite(std::move(sprite));
    return n;
}

/// A button's face: its icon at the left and its words ("Label") in the rest, clear of it.
void iconAndWords(Node& button, std::string_view icon, const std::string& words, glm::vec2 size) {
    constexpr float kMargin = 14, kSide = 64, kGap = 8;
    drawn(button, "Icon", icon, kSide, {-size.x / 2 + kMargin + kSide / 2, 0});
    const float left = kMargin + kSide + kGap;
    addLabel(uiNode(button, "Label", {size.x - left - kMargin, size.y - 6}, {(left - kMargin) / 2, 0}), words, 30);
}

Node& canvasRoot(Scene& scene, const std::string& name) {
    Node& root = scene.addRoot(name);
    RectTransform& r = root.add<RectTransform>();
    r.setSizeDelta({1334, 750});
    root.add<Canvas>();
    root.add<CanvasScaler>();
    return root;
}

/// The start-up advert: a full-screen picture with a skip button, over everything, kept across scenes.
void buildAdvert(Scene& scene) {
    Node& root = canvasRoot(scene, "StartAdvertCanvas");
    root.get<Canvas>()->sortingOrder = 100;
    Node& advert = uiNode(root, "StartAdvert", {1334, 750});
    advert.get<RectTransform>()->setAnchors({0, 0}, {1, 1});
    advert.get<RectTransform>()->stretch();
    Node& bg = uiNode(advert, "bg", {1334, 750});
    bg.get<RectTransform>()->setAnchors({0, 0}, {1, 1});
    bg.get<RectTransform>()->stretch();
    panel(bg, palette::sky);
    addLabel(uiNode(advert, "Title", {600, 60}, {0, 300}), "", 40);
    Node& jump = uiNode(advert, "jumpBtn", {200, 88}, {540, 300});
    card(jump, palette::paper);
    addLabel(uiNode(jump, "jumpTxt", {200, 88}), "", 30);
    uiNode(advert, "VideoItem", {1334, 750}).setActive(false);
    StartAdvertPanel& ad = advert.add<StartAdvertPanel>();
    ad.bg.reset(&bg);
    ad.title.reset(advert.find("Title"));
    ad.jumpBtn.reset(&jump);
    ad.jumpTxt.reset(jump.find("jumpTxt"));
    ad.video.reset(advert.find("VideoItem"));
    bg.add<TapTarget>().onTap = bind(&ad, &StartAdvertPanel::OnJumpClick);
    jump.add<TapTarget>().onTap = bind(&ad, &StartAdvertPanel::OnJumpBtnClick);
}

/// The new-version card of the start-up page, hidden until the update check finds one.
Node& buildUpdatePanel(Node& page) {
    Node& update = uiNode(page, "UpdatePanel", {720, 460});
    card(update, palette::paper);
    addLabel(uiNode(update, "Title", {600, 60}, {0, 170}), "发现新版本 New version", 40);
    addLabel(uiNode(update, "Desc", {640, 200}, {0, 40}), "", 28);
    Node& updateButton = uiNode(update, "UpdateButton", {260, 96}, {0, -150});
    card(updateButton, palette::grass);
    iconAndWords(updateButton, "down", "更新 Update", {260, 96});
    Node& close = uiNode(update, "CloseButton", {88, 88}, {320, 190});
    card(close, palette::coral);
    drawn(close, "Icon", "close", 72);
    Node& progress = uiNode(update, "ProgressBar", {600, 30}, {0, -90});
    Node& progressFill = uiNode(progress, "Image", {600, 30});
    panel(progressFill, palette::sky).setType(ImageType::Filled);
    progress.setActive(false);
    Node& progressText = uiNode(update, "ProgressText", {600, 40}, {0, -40});
    addLabel(progressText, "", 28);
    progressText.setActive(false);
    UpdatePanel& updater = update.add<UpdatePanel>();
    updater.descText.reset(update.find("Desc"));
    updater.titleText.reset(update.find("Title"));
    updater.UpdateButton.reset(&updateButton);
    updater.closeButton.reset(&close);
    updater.progressBarObj.reset(&progress);
    updater.progressImage.reset(&progressFill);
    updater.progressText.reset(update.find("ProgressText"));
    updateButton.add<TapTarget>().onTap = bind(&updater, &UpdatePanel::OnUpdateButtonClick);
    close.add<TapTarget>().onTap = bind(&updater, &UpdatePanel::OnCloseButtonClick);
    update.setActive(false);
    return update;
}

/// Start-up: a paper page with the logo, a status line, a progress bar, and the retry and repair buttons.
bool buildLaunch(Scene& scene) {
    Node& root = canvasRoot(scene, "AppLaunch");
    Node& page = uiNode(root, "Panel", {1334, 750});
    page.get<RectTransform>()->setAnchors({0, 0}, {1, 1});
    page.get<RectTransform>()->stretch();
    panel(page, palette::paper);
    Node& logo = uiNode(page, "Logo", {220, 220}, {0, 90});
    card(logo, palette::sky);
    drawn(logo, "Mark", "kit/art/mascot", 190);
    addLabel(uiNode(page, "Name", {600, 60}, {0, -60}), "乐乐音乐 Pellomar", 40);
    Node& channelLogo = uiNode(page, "LogoChannel", {220, 220}, {0, 90});
    card(channelLogo, palette::berry);
    drawn(channelLogo, "Mark", "kit/art/mascot_cheer", 190);
    uiNode(page, "MaskiPad", {1334, 750}).setActive(false);
    addLabel(uiNode(page, "DescText", {900, 48}, {0, -125}), "", 30);
    Node& bar = uiNode(page, "ProgressBar", {720, 36}, {0, -190});
    panel(bar, Color{palette::ink.r, palette::ink.g, palette::ink.b, 0.15f});
    Node& fill = uiNode(bar, "Image", {720, 36});
    Image& fillImage = panel(fill, palette::grass);
    fillImage.setType(ImageType::Filled);
    fillImage.setFillMethod(FillMethod::Horizontal);
    fillImage.setFillAmount(0);
    Node& retry = uiNode(page, "RetryButton", {260, 96}, {-170, -280});
    card(retry, palette::sun);
    iconAndWords(retry, "again", "重试 Retry", {260, 96});
    Node& repair = uiNode(page, "Repair", {260, 96}, {170, -280});
    card(repair, palette::coral);
    iconAndWords(repair, "settings", "修复 Repair", {260, 96});

    Node& update = buildUpdatePanel(page);

    AppLaunchScene& launch = root.add<AppLaunchScene>();
    launch.updatePanel.reset(&update);
    launch.logoObj.reset(&logo);
    launch.logon1Obj.reset(&channelLogo);
    launch.progressbarObj.reset(&bar);
    retry.add<TapTarget>().onTap = bind(&launch, &AppLaunchScene::retry);
    repair.add<TapTarget>().onTap = bind(&launch, &AppLaunchScene::repair);
    buildAdvert(scene);
    return true;
}

/// The main scene: a canvas that the scripts fill.
bool buildMain(Scene& scene) {
    Node& root = canvasRoot(scene, "MainCanvas");
    Node& layer = uiNode(root, "PanelLayer", {1334, 750});
    layer.get<RectTransform>()->setAnchors({0, 0}, {1, 1});
    layer.get<RectTransform>()->stretch();
    root.add<MainUIScene>();
    return true;
}

void record(const std::string& what, const std::string& text) {
    logInfo("{}: {}", what, text);
    Trace::write("call", what, text);
}

/// Maps the audio library on a worker; once only, however often it is asked.
void preloadAudioLibrary() {
    Engine::current().pool().run([] { NativeAudioLink::preloadLibraries(); });
}
} // namespace

void registerAppTypes(Registry& registry) {
    if (!registry.find("AppLaunchScene")) registry.add<AppLaunchScene>("AppLaunchScene");
    if (!registry.find("MainUIScene")) registry.add<MainUIScene>("MainUIScene");
    if (!registry.find("StartAdvertPanel")) registry.add<StartAdvertPanel>("StartAdvertPanel");
    if (!registry.find("UpdatePanel")) registry.add<UpdatePanel>("UpdatePanel");
}

void wireServices() {
    LuaManager::archiveSource() = [] { return local_assets::readScripts(); };

    LaunchServices& launch = AppLaunchScene::services();
    launch.updateAssets = AssetBundleManager::Init;
    // Pictures that no screen shows any more are let go after every "back".
    ZqSceneManager::services().afterBack = [] { ImageLoader::Instance().ReferenceDic_Clear(); };
    launch.checkStartAdvert = [] { StartAdvertPanel::CheckStartAdver(true); };
    launch.crashLog = []() -> std::string {
        if (!hostApp()) return {};
        std::string text;
        guard("host crash log", [&] {
            Value v = hostCall("activity", "getCrashLogString");
            if (v.kind() == Value::Kind::Text) text = v.asText();
        });
        return text;
    };
    launch.deleteCrashLog = [] {
        if (hostApp()) guard("host crash log", [] { hostCall("activity", "deleteCrashLog"); });
    };
    launch.startAnalytics = [](const std::string& key, const std::string& channel) {
        record("analytics.start", channel);
    };
    launch.setProgress = [](Node& root, float progress) {
        if (Node* fill = root.find("Panel/ProgressBar/Image"))
            if (auto* image = fill->get<Image>()) image->setFillAmount(progress);
    };
    launch.setStatus = [](Node& root, const std::string& text) {
        if (Node* label = root.find("Panel/DescText")) setNodeText(*label, text);
        if (!text.empty()) Trace::write("toast", "status", text);
    };

    RouterServices& router = LoadResourceScene::services();
    router.setChallenge = [](bool challenge) { LoadNextGameData::isChallenge = challenge; };
    router.analyticsEvent = [](const std::string& event, const std::string& label) {
        record("analytics.event", event + " " + label);
    };
    // Most screens a card opens play or hear through the audio library. Its first load maps it and the hundred and
    // more libraries it links, which would stall the screen's first frame; on a worker it runs from the moment a
    // finger is down on the card, and on while the loader checks the screen's files, leaving that frame only the
    // binding.
    router.opening = [](const std::string&) { preloadAudioLibrary(); };
    ZqSceneManager::services().expecting = [](const std::string& scene, const std::string&) {
        if (scene == "LoadResourceScene") preloadAudioLibrary();
    };

    UserServices& user = UserHelper::services();
    user.analyticsSignIn = [](const std::string& uid) { record("analytics.signIn", uid); };
    user.analyticsSignOut = [] { record("analytics.signOut", ""); };

    MainSceneServices& main = MainUIScene::services();
    // The attribution stand-in knows of no campaign: every install came straight from the shop.
    main.initInstallAttribution = [](MainSceneServices::AttributionReply finish, MainSceneServices::AttributionReply) {
        record("attribution.init", "");
        if (finish) finish("", "");
    };
    main.showStatusBar = DeviceServices::ShowStatusBar;
    main.requestLocationPermission = [] { return NativeBridgeHelper::requestPermission(kLocationPermission); };
    main.scriptsFailed = [] {
        AppLaunchScene::startInRepair = true;
        ZqSceneManager::Instance()->OpenScene("AppLaunchScene");
    };
}

void addScenes(Engine& engine) {
    engine.scenes().addBuilder("AppLaunchScene", buildLaunch);
    engine.scenes().addBuilder("MainUIScene", buildMain);
}

} // namespace pellomar::app
