// The developer scenes' figures: how long each takes to open from the panel (the first open of the program, its
// templates built from their files, and the later ones, built from the kept templates), and the CPU a frame costs
// before drawing once it is open, the sprite batch and the 3D hand included. The Hero demo grows a cube every frame
// by design, so its page is timed with the walker stopped. As in the app, the sample server answers, and the
// mini-game index has been read from it before the panel can be reached.
#include "app/wiring/standins_wiring.h"
#include "content/minigames/handle_data.h"
#include "content/records/stave_practice_data.h"
#include "content/update/asset_bundle_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/service_settings.h"
#include "devscenes/classroom/test_scripts.h"
#include "devscenes/engine/engine_demos.h"
#include "devscenes/panel/developer_scenes.h"
#include "devscenes/register_types.h"
#include "pellomar_dirs.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/kit_icons.h"
#include "standins/server/sample_server.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace pellomar {
namespace {

using devscenes::DeveloperScene;

/// The app's embedded server, on the sample files and the build's published content.
std::unique_ptr<server::SampleServer> sampleServer() {
    server::ServerSettings settings;
    settings.samples = std::string(PELLOMAR_SOURCE_DIR) + "/samples";
    settings.content = std::string(PELLOMAR_BINARY_DIR) + "/published";
    settings.data = folders().writable + "/server";
    auto server = std::make_unique<server::SampleServer>(settings);
    if (!server->start()) return nullptr;
    return server;
}

struct DeveloperStage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    std::unique_ptr<server::SampleServer> server = sampleServer();
    bool ready = false;
    DeveloperStage() {
        if (!server) return;
        ServiceSettings::serverOrigin = server->baseUrl();
        app::wireStandins(server->baseUrl());
        // The start-up reads the mini-game index once the main archives are in place, long before a scene opens.
        LittleGameAssetsTools::HandleData::Init(
            AssetBundleManager::littleGameUrl(server->addressOf("files/app/AssetBundles/")));
        if (!world.until([] { return LittleGameAssetsTools::HandleData::isReady(); }, 20)) return;
        allowKeyboard(true);
        if (!Registry::global().find("BLETest")) devscenes::registerTypes(Registry::global());
        devscenes::addScenes(world.engine());
        // The numbered practice reads the current practice record: its score stored, as the router leaves it.
        StavePracticeData& song = StavePracticeData::Instance();
        song.qvt_url = std::string(PELLOMAR_SOURCE_DIR) + "/samples/scores/two-tigers/two_tigers.qvt";
        song.mp3_url2.clear();
        std::filesystem::create_directories(folders().writable);
        std::filesystem::copy_file(packagedFile("MIDI/default.sf2"), folders().writable + "/default.sf2",
                                   std::filesystem::copy_options::skip_existing);
        ZqSceneManager::Instance()->Init();
        world.frames(1);
        ready = true;
    }
    /// Opens the scene as the panel does, over the scene below, and runs it through its first frames.
    bool open(const DeveloperScene& s) {
        const std::size_t below = ZqSceneManager::Instance()->depth();
        ZqSceneManager::Instance()->Open(s.scene, s.params);
        if (!world.until([&] { return ZqSceneManager::Instance()->depth() > below; }, 5)) return false;
        world.frames(2);
        return true;
    }
    void close() {
        ZqSceneManager::Instance()->BackScene();
        world.frames(2);
    }
};

/// One stage for the whole program, as the app has one engine: the first open of each scene builds its templates.
/// It is left standing at exit, where the players' threads may still hold it.
DeveloperStage& stage() {
    static DeveloperStage* one = new DeveloperStage;
    return *one;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void timeOpens(benchmark::State& state, const DeveloperScene& scene) {
    static std::map<std::string, std::pair<double, double>> firstOpen;
    DeveloperStage& s = stage();
    if (!s.ready) return state.SkipWithError("no sample server, or the mini-game index went unread");
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMs();
    if (!s.open(scene)) return state.SkipWithError("the scene did not open");
    firstOpen.try_emplace(scene.scene,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                          cpuMs() - cpuStart);
    state.counters["first_open_ms"] = firstOpen[scene.scene].first;
    state.counters["first_open_cpu_ms"] = firstOpen[scene.scene].second;
    for (auto _ : state) {
        state.PauseTiming();
        s.close();
        state.ResumeTiming();
        if (!s.open(scene)) return state.SkipWithError("the scene did not open again");
    }
    s.close();
}

/// What a frame costs once the page has settled; `ready` readies it first (the batch made, the walker stopped).
template <class Ready>
void timeFrames(benchmark::State& state, const DeveloperScene& scene, Ready ready) {
    DeveloperStage& s = stage();
    if (!s.ready) return state.SkipWithError("no sample server, or the mini-game index went unread");
    if (!s.open(scene)) return state.SkipWithError("the scene did not open");
    s.world.seconds(1);
    ready(*ZqSceneManager::Instance()->GetCurrentScene());
    s.world.frames(10);
    for (auto _ : state) s.world.frames(1);
    s.close();
}

void nothing(Scene&) {}

/// The walker of the Hero demo, stopped.
void stopHero(Scene& scene) {
    for (auto& root : scene.roots())
        if (Node* world = root->name() == "HeroWorld" ? root.get() : root->find("HeroWorld"))
            if (Hero* hero = world->get<Hero>()) hero->setEnabled(false);
}

/// The 400 sliced sprites of the batch script, on the page it is put on.
void spriteBatch(Scene& scene) {
    Node& root = *scene.roots().front();
    auto* batch = root.get<test_spriteBatch>();
    if (!batch) batch = &root.add<test_spriteBatch>();
    batch->CreadeSprite(kitIcon("star"), "kit/icons/star", 1);
}

// The scenes opened with a card's level list are left out: they host a game, timed with the games.
bool opensAlone(const DeveloperScene& s) { return s.scene != "MiniGameDev"; }

const bool registered = [] {
    for (const DeveloperScene& s : devscenes::developerScenes()) {
        if (!opensAlone(s)) continue;
        benchmark::RegisterBenchmark(("BM_DeveloperSceneOpens/" + s.scene).c_str(),
                                     [&s](benchmark::State& state) { timeOpens(state, s); })
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            ("BM_DeveloperSceneFrame/" + s.scene).c_str(),
            [&s](benchmark::State& state) { timeFrames(state, s, s.scene == "EngineDemos" ? stopHero : nothing); })
            ->Iterations(120)
            ->Unit(benchmark::kMicrosecond);
    }
    // The batch on the panel, which has no frame work of its own.
    benchmark::RegisterBenchmark(
        "BM_DeveloperSceneFrame/SpriteBatch",
        [](benchmark::State& state) { timeFrames(state, devscenes::developerScenes().front(), spriteBatch); })
        ->Iterations(120)
        ->Unit(benchmark::kMicrosecond);
    return true;
}();

} // namespace
} // namespace pellomar
