// The song path's chord games and the drawn fingerboard, on the sample song "小星星": opening the game panel once
// its files are stored (budget 150 ms), a frame of the game to the backing track while its strip scrolls (budget
// 1 ms before drawing), the engine's answer that the due chord was heard until the diagram is marked and the strip
// moves on, and a strum over a held dot until the string is sounded.
#include "platform/anim/tween.h"
#include "platform/base/fault.h"
#include "platform/data/json.h"
#include "platform/input/event_system.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"
#include "practice/chords/games/chord_scroll_view_mgr.h"
#include "practice/chords/games/practice_game_panel.h"
#include "practice/chords/song/score_practice_data.h"
#include "support/layer_world.h"
#include "ui/input/listeners.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

constexpr int kFramesPerSecond = 60;

struct World {
    World() {
        ScorePracticeData& song = ScorePracticeData::Instance();
        const auto guide = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/scores/guitar-twinkle/guide.json");
        song.practiceData = ScorePracticeData::parseGuideData(JsonNode::parse(guide.value_or("{}")));
        song.simplebeatRhythmDic = ScorePracticeData::InitSimPleRhythmArr(song.practiceData.get(), 1);
        world.frames(1);
    }
    void frame() {
        world.frames(1);
        tween::step(1.f / kFramesPerSecond, 1.f / kFramesPerSecond);
        LayoutSystem::update();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    /// The game panel playing the song's game `level` (1 the warm-up, 3 the game to the backing track).
    PracticeGamePanel* openPanel(int level) {
        root = &TemplateLibrary::global().instantiate("practice/chords/chord_game_panel.lua", &world.scene().addRoot("Bench"));
        frame();
        ScorePracticeData& song = ScorePracticeData::Instance();
        song.GotoNextLevel(level);
        PracticeGamePanel* panel = root->get<PracticeGamePanel>();
        if (panel) panel->Init(song.currentBeatDic);
        frame();
        return panel;
    }
    void close() {
        if (root) destroy(*root);
        root = nullptr;
        frame();
    }
    testing::LayerWorld<testing::Layer::Practice> world{PELLOMAR_BINARY_DIR};
    Node* root = nullptr;
};

void BM_OpenChordGamePanel(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.openPanel(1));
        state.PauseTiming();
        world.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenChordGamePanel)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ChordGamePanelFrame(benchmark::State& state) {
    World world;
    world.openPanel(3);
    world.frames(5 * kFramesPerSecond); // past the count-in, the strip scrolling
    for (auto _ : state) world.frame();
}
BENCHMARK(BM_ChordGamePanelFrame)->Unit(benchmark::kMicrosecond);

void BM_ChordHeardToDiagramMarked(benchmark::State& state) {
    World world;
    PracticeGamePanel* panel = world.openPanel(1);
    world.frames(5 * kFramesPerSecond);
    ChordScrollViewMgr* strip = panel ? panel->chordScrollViewMgr.get() : nullptr;
    int marked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The next chord becomes due once the strip has slid to it.
        for (int i = 0; i < kFramesPerSecond && strip && !strip->isCheckIng; ++i) world.frame();
        const bool due = strip && strip->isCheckIng;
        state.ResumeTiming();
        PracticeGamePanel::audioCallBackWithValidLocal(Array<int>(std::vector<int>{1, 1, 1, 1, 1, 1}),
                                                       Array<float>(std::vector<float>(6, 0.f)), 1, 0, 0);
        marked += due && !strip->isCheckIng;
    }
    state.counters["marked"] = marked;
}
BENCHMARK(BM_ChordHeardToDiagramMarked)->Unit(benchmark::kMicrosecond)->Iterations(30);

void BM_StrumToStringSound(benchmark::State& state) {
    World world;
    SimulateFingerboardData* store = SimulateFingerboardData::Instance();
    store->Clear();
    store->currentType = SimulateFingerboardType::FREEDOM;
    store->selectChordNodeList.push_back({"C", 1, {0, 1, 0, 2, 3, -1}, {-1, 1, -1, 2, 3, -1}, {}});
    world.root = &TemplateLibrary::global().instantiate(SimulateFingerboardScene::kTemplate,
                                                        &world.world.scene().addRoot("Bench"));
    world.frames(2 * kFramesPerSecond); // the first chord slides in and becomes current
    SimulateFingerboardScene* scene = world.root->get<SimulateFingerboardScene>();
    // A finger on the dot of string 2, then strums over that string.
    if (Node* points = scene->node().find("points"))
        for (auto& child : points->children())
            if (child->activeSelf() && child->name() == "dot1")
                if (auto* touch = child->get<EventTriggerListener>(); touch && touch->onPointerDown) {
                    PointerEvent e;
                    touch->onPointerDown(*child, e);
                }
    state.counters["chords"] = static_cast<double>(scene->queue().size());
    state.counters["faults"] = caughtFaults();
    int sounded = 0;
    for (auto _ : state) {
        scene->OnPizzBegin();
        scene->OnPizz(2);
        ++sounded;
    }
    state.counters["strums"] = sounded;
}
BENCHMARK(BM_StrumToStringSound)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
