#include "app/wiring/app_start.h"

#include "app/launch/app_launch_scene.h"
#include "app/launch/local_assets.h"
#include "app/main/main_ui_scene.h"
#include "app/wiring/audio_wiring.h"
#include "app/wiring/first_pictures.h"
#include "app/wiring/scenes.h"
#include "app/wiring/standins_wiring.h"
#include "app/wiring/ui_wiring.h"
#include "bridge/api/api_client_sender.h"
#include "bridge/api/api_request.h"
#include "bridge/register_types.h"
#include "content/images/image_loader.h"
#include "content/register_types.h"
#include "content/router/file_checks.h"
#include "core/lua/lua_manager.h"
#include "core/lua/panel_manager.h"
#include "core/lua/script_api.h"
#include "core/register_types.h"
#include "core/scenes/scene_params.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/app_config.h"
#include "core/state/app_paths.h"
#include "core/state/service_settings.h"
#include "core/state/user_helper.h"
#include "devscenes/panel/developer_scenes.h"
#include "devscenes/register_types.h"
#include "engines/register_types.h"
#include "engines/score/qvt_parse.h"
#include "game_kit/register_types.h"
#include "games/register_types.h"
#include "lesson/register_types.h"
#include "notation/register_types.h"
#include "pellomar_dirs.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/data/json.h"
#include "platform/device/profile.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/net/http.h"
#include "platform/program/trace.h"
#include "platform/register_types.h"
#include "platform/render/screen.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/window/display.h"
#include "practice/register_types.h"
#include "recording/register_types.h"
#include "standins/host/font_voice.h"
#include "standins/server/sample_server.h"
#include "ui/gallery/widget_gallery.h"
#include "ui/register_types.h"
#include "utils/engine/platform_util.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace pellomar::app {

namespace {
struct Running {
    std::unique_ptr<server::SampleServer> server;
    std::unique_ptr<Display> display;
};
Running& running() {
    static Running r;
    return r;
}

/// The bundle identifier of each edition.
const char* bundleIdOf(Edition edition) {
    switch (edition) {
    case Edition::Main: return "com.tessivar.corlen";
    case Edition::Channel: return "com.tessivar.children";
    case Edition::School: return "com.tessivar.campus";
    case Edition::Nursery: return "com.tessivar.nursery";
    case Edition::Organization: return "com.tessivar.organization";
    }
    return "com.tessivar.campus";
}

bool portraitEdition(Edition e) { return e == Edition::Main || e == Edition::Channel; }

void useDeviceFacts() {
    const DeviceProfile& d = device();
    PlatformProfile p;
    p.platform = d.isAndroid() ? RuntimePlatform::Android
                 : d.isIos()   ? RuntimePlatform::IPhonePlayer
                 : d.editor    ? RuntimePlatform::WindowsEditor
                               : RuntimePlatform::LinuxPlayer;
    p.deviceModel = d.model;
    p.screenWidth = Screen::width();
    p.screenHeight = Screen::height();
    PlatformUtil::setProfile(p);
}

/// The screen as the core sees it: the window shows the design screen, turned as asked.
void wireScreen() {
    ScreenDevice& s = ScreenResolution::device();
    s.width = [] { return Screen::width(); };
    s.height = [] { return Screen::height(); };
    s.dpi = [] { return 160.0f * Screen::pixelScale(); };
    s.orientation = [] {
        return Screen::orientation() == Orientation::Portrait ? ScreenOrientation::Portrait
                                                              : ScreenOrientation::LandscapeLeft;
    };
    s.setOrientation = [](ScreenOrientation o) {
        if (o == ScreenOrientation::AutoRotation || o == ScreenOrientation::None) return;
        const bool portrait = o == ScreenOrientation::Portrait || o == ScreenOrientation::PortraitUpsideDown;
        Screen::setOrientation(portrait ? Orientation::Portrait : Orientation::Landscape);
    };
    s.setResolution = [](int, int) {};
}

/// A fetched score is kept only when the score engine can read it, and a video, sound, picture or data file only
/// when it begins as one: an error page saved in its place would be kept as good for ever.
void wireFileChecks() {
    for (std::string_view ending : mediaEndings())
        addReadableCheck(std::string(ending),
                         [name = std::string(ending)](const std::string& path) { return wholeAsItsKind(name, path); });
    addReadableCheck(".qvt", [](const std::string& path) {
        const QvtInfor info = QVTParse::parse(path);
        return info.trackNum > 0 && info.measureInforLength > 0;
    });
}

} // namespace

void registerAllTypes(Registry& registry) {
    // Lower folders first: a type's base is described before it.
    platform::registerTypes(registry);
    core::registerTypes(registry);
    ui::registerTypes(registry);
    bridge::registerTypes(registry);
    content::registerTypes(registry);
    engines::registerTypes(registry);
    game_kit::registerTypes(registry);
    lesson::registerTypes(registry);
    notation::registerTypes(registry);
    recording::registerTypes(registry);
    practice::registerTypes(registry);
    games::registerTypes(registry);
    devscenes::registerTypes(registry);
    registerAppTypes(registry);
}

namespace {

constexpr std::string_view kServerPortKey = "sampleServerPort";

std::string serverOrigin(const ProgramOptions& o) {
    if (!o.server.empty()) return o.server.back() == '/' ? o.server : o.server + "/";
    server::ServerSettings settings;
    settings.samples = std::string(PELLOMAR_SOURCE_DIR) + "/samples";
    settings.content = std::string(PELLOMAR_BINARY_DIR) + "/published";
    settings.data = folders().writable + "/server";
    // The port of the last start while it is free, so that the addresses the app kept from the server still hold.
    settings.port = std::clamp(Settings::shared().getInt(kServerPortKey), 0, 65535);
    auto started = [&settings] {
        running().server = std::make_unique<server::SampleServer>(settings);
        // What the app posts is part of the trace, as the server kept it.
        running().server->onPost(
            [](const std::string& path, const std::string& record) { Trace::write("request", path, record); });
        return running().server->start();
    };
    bool up = started();
    if (!up && settings.port != 0) {
        settings.port = 0; // taken by another program now
        up = started();
    }
    if (!up) {
        logError("the sample server could not start");
        return "http://127.0.0.1:1/";
    }
    if (Settings::shared().getInt(kServerPortKey) != running().server->port())
        Settings::shared().setInt(kServerPortKey, running().server->port());
    return running().server->baseUrl();
}

void start(Engine& engine, const ProgramOptions& o) {
    if (!o.micFont.empty()) {
        NoteVoice voice = standin::soundFontVoice(o.micFont);
        if (!voice) {
            std::fprintf(stderr, "pellomar: --mic-font %s: not a sound font that can be read\n", o.micFont.c_str());
            engine.quit(2);
            return;
        }
        setNoteVoice(std::move(voice));
    }
    registerAllTypes(Registry::global());
    wireAudio();
    wireUi();
    AppPaths::bundleId = bundleIdOf(o.edition);
    useDeviceFacts();

    const std::string origin = serverOrigin(o);
    wireStandins(origin, o.camera);
    addStandinWords(running().server.get(), o.serverLogs);
    ServiceSettings::serverOrigin = origin;
    // The core's requests go through the API client like every other.
    ApiSender::wired() = sendThroughApiClient;
    // The cloud log service of this build is the sample server too.
    if (running().server)
        HttpClient::global().pin("velmora.localhost", "127.0.0.1:" + std::to_string(running().server->port()));
    // The pictures the home screen showed first at the last start are asked for while the window opens, so that
    // they are in the picture loader's memory when the cards are built, and show at once.
    for (const std::string& url : UIKit::firstPictures())
        if (url.starts_with(origin)) ImageLoader::Instance().FetchImage(url, false);
    // The home screen's shelves are asked for at the first frame, beside the start-up's own requests and its first
    // drawing, so that they are there when the home screen is built. Not before: a scenario that plays early has
    // its first say just before that frame, and may set the server up to fail them.
    // A first start has kept no pictures: the shelves' own first cards say which to ask for, as soon as they come,
    // while the archives are still being copied.
    const bool keptPictures = !UIKit::firstPictures().empty();
    engine.queue().post([keptPictures, origin] {
        std::function<void(bool, const std::string&)> fetchPictures;
        if (!keptPictures)
            fetchPictures = [origin](bool ok, const std::string& text) {
                if (!ok) return;
                for (const std::string& url : firstCardPictures(JsonNode::parse(text), UIKit::kFirstPictures))
                    if (url.starts_with(origin)) ImageLoader::Instance().FetchImage(url, false);
            };
        ScriptApi::askAhead("home/shelves", std::move(fetchPictures));
    });

    DisplaySettings display;
    display.headless = o.headless;
    display.checkStill = o.checkRedraw;
    display.orientation = portraitEdition(o.edition) ? Orientation::Portrait : Orientation::Landscape;
    running().display = std::make_unique<Display>(engine, display);
    wireScreen();
    wireFileChecks();
    wireServices();
    addScenes(engine);
    content::addScenes(engine);
    game_kit::addScenes(engine);
    lesson::addScenes(engine);
    notation::addScenes(engine);
    recording::addScenes(engine);
    practice::addScenes(engine);
    games::addScenes(engine);
    devscenes::addScenes(engine);
    ui::addScenes(engine);
    engine.scenes().load("AppLaunchScene", LoadMode::Single);
}

bool homeReady() { return PanelManager::Instance().hasShown("HomePanel"); }

void open(std::string_view text) {
    const auto q = text.find('?');
    const std::string scene(text.substr(0, q));
    const std::string params = q == std::string_view::npos ? "" : std::string(text.substr(q + 1));
    if (!developerMode() && devscenes::isDeveloperScene(scene)) {
        logError("--open {}: a developer scene, there only with --developer", scene);
        return;
    }
    ZqSceneManager::Instance()->Open(scene, params);
}

/// Opens a home-screen card's scene as the home screen does. While the loading scene is missing, a card that points
/// at it opens its target directly, with the same parameters.
void openCard(const std::string& scene, const std::string& params) {
    ZqSceneManager& scenes = *ZqSceneManager::Instance();
    if (scenes.canOpen(scene) || scene != "LoadResourceScene") {
        scenes.Open(scene, params);
        return;
    }
    const auto parsed = parseSceneParams(params);
    const auto target = parsed ? parsed->find("redirect") : SceneParams::const_iterator{};
    if (!parsed || target == parsed->end() || !scenes.canOpen(target->second)) {
        logError("the card's scene {} cannot be opened", scene);
        return;
    }
    scenes.Open(target->second, *parsed);
}

/// The sample of a game type is the games card that names it; the server hands the cards out.
void openGame(int gameType) {
    APIRequest::Create()->Send(APIRequest::kHttpMethodGET, "home/shelves", ApiParams{},
                               detached([gameType](APIRequest&, bool ok, const std::string& text) {
                                   const JsonNode reply = JsonNode::parse(text);
                                   if (!ok || reply["error"].asInt() != 0) {
                                       logError("--game {}: the home screen's cards could not be fetched", gameType);
                                       return;
                                   }
                                   for (const auto& card : reply["data"]["games"].items()) {
                                       if (!card["game_type"].exists() || card["game_type"].asInt() != gameType)
                                           continue;
                                       openCard(card["scene"].asString(), card["params"].asString());
                                       return;
                                   }
                                   logError("--game {}: no sample game of that type", gameType);
                               }));
}

void stop() {
    ApiSender::wired() = nullptr;
    unwireStandins();
    // A run that never opened its window has no Lua host, and no scene to make one in.
    if (LuaManager* lua = LuaManager::existing()) lua->Destroy();
    running().display.reset();
    // The client's kept-alive connections go first, so that the server's workers are not left waiting on them.
    HttpClient::shutdownGlobal();
    if (running().server) running().server->stop();
    running().server.reset();
}
} // namespace

ProgramHooks programHooks() {
    ProgramHooks hooks;
    hooks.start = start;
    hooks.homeReady = homeReady;
    hooks.open = open;
    hooks.openGame = openGame;
    hooks.stop = stop;
    return hooks;
}

} // namespace pellomar::app
