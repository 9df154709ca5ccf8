// The tap-rhythm and bell games under the game show's host: opening once their files are stored (budget 150 ms), a
// frame of play with its tweens and layout but before drawing (budget 1 ms), and how many frames pass from a finger
// coming down on a note in time to its judgement showing (budget: judged in the frame of the press, 0 more).
#include "game_kit/base/little_game_base.h"
#include "games/rhythm/scrolling/rhythm_game.h"
#include "games/rhythm/taiko/taiko_expert.h"
#include "games/rhythm/tita/tita_game_main.h"
#include "platform/data/json.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/scene/time.h"
#include "platform/window/systems.h"
#include "sample_stage.h"
#include "ui/input/listeners.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace pellomar {
namespace {

/// The game show's host with the steps a window's frame runs before drawing: input, tweens, animators and layout.
using SampleStage = bench::VisibleSampleStage;

/// Plays frames until `condition` holds, for at most `seconds` of the app's clock.
bool playUntil(SampleStage& stage, const std::function<bool()>& condition, float seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        if (condition()) return true;
        stage.world.frames(1);
    }
    return condition();
}

/// The bell games' samples are homework materials: their levels sit in the material's "game_group".
std::string bellMaterial(const std::string& folder) {
    std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + folder + "/material.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    for (std::size_t at = json.find("{files}"); at != std::string::npos; at = json.find("{files}"))
        json.replace(at, 7, bench::storedSample(folder + "/"));
    const JsonNode root = JsonNode::parse(json);
    return root["data"]["materials"][0]["game_group"].dump();
}

std::string materialOf(int type) {
    static const std::map<int, const char*> shows = {{68, "rhythm-notes"}, {33, "tita-ball"}, {42, "taiko"}};
    static const std::map<int, const char*> bells = {{91, "bells-91"}, {96, "bells-96"}, {70, "bells-70"}};
    if (auto it = shows.find(type); it != shows.end()) return bench::sampleMaterial(it->second);
    return bellMaterial(bells.at(type));
}

void BM_TapRhythmGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    const std::string data = materialOf(type);
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_TapRhythmGameOpens)->ArgName("type")->Arg(33)->Arg(68)->Arg(70)->Arg(91)->Arg(96)->Unit(benchmark::kMillisecond);

void BM_TapRhythmGameFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    if (!stage.open(type, materialOf(type))) {
        state.SkipWithError("the game did not open");
        return;
    }
    // Well into the play, and only while it lasts: eight seconds of frames with the notes, tiles or bells moving.
    stage.world.seconds(6);
    for (auto _ : state) stage.world.frames(1);
    state.counters["app_s"] = Time::now();
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_TapRhythmGameFrameOfPlay)
    ->ArgName("type")
    ->Arg(33)
    ->Arg(68)
    ->Arg(70)
    ->Arg(91)
    ->Arg(96)
    ->Iterations(480)
    ->Unit(benchmark::kMicrosecond);

/// A finger coming down on a node, as the event system hands it to the node's press listener at the start of a
/// frame; the frames played until `judged` holds (0: judged in the frame of the press, before its frame hooks).
int framesToJudge(SampleStage& stage, Node& target, const std::function<bool()>& judged) {
    PointerEvent press;
    press.pointerPress = &target;
    press.rawPointerPress = &target;
    press.currentRaycast = &target;
    int frames = 0;
    if (auto& down = EventTriggerListener::Get(target).onPointerDown) down(target, press);
    while (!judged() && frames < 30) {
        stage.world.frames(1);
        ++frames;
    }
    if (auto& up = EventTriggerListener::Get(target).onPointerUp) up(target, press);
    return frames;
}

// A tap on the scrolling notes' play area as a note reaches the ring.
int scrollingPress(SampleStage& stage) {
    auto* game = dynamic_cast<RhythmGame*>(stage.open(RhythmGame::kGameType, materialOf(RhythmGame::kGameType)));
    if (!game) return -1;
    playUntil(stage, [&] { return game->introShown() && game->playing(); }, 20);
    const auto& notes = game->noteData();
    const auto first = std::find_if(notes.begin(), notes.end(), [](const auto& n) { return n.isEmpty == 0; });
    if (first == notes.end()) return -1;
    playUntil(stage, [&] { return game->gameTime() >= first->offsetTime; }, 20);
    const int before = game->goods();
    Node* area = game->node().find("TapArea");
    return area ? framesToJudge(stage, *area, [&] { return game->goods() > before; }) : -1;
}

// A tap on the tile the ball is on.
int titaPress(SampleStage& stage) {
    auto* game = dynamic_cast<TiTaGameMain*>(stage.open(TiTaGameMain::kGameType, materialOf(TiTaGameMain::kGameType)));
    if (!game) return -1;
    Node* tile = game->node().find("Content/NodeContent/Node_0");
    Node* light = tile ? tile->find("Light") : nullptr;
    if (!light) return -1;
    playUntil(stage, [&] { return light->activeSelf(); }, 20);
    Node* right = tile->find("Marks/Right");
    return framesToJudge(stage, *tile, [&] { return right && right->activeSelf(); });
}

// A strike on the drum's centre as the first note reaches the circle.
int taikoPress(SampleStage& stage) {
    auto* game = dynamic_cast<TaikoExpert*>(stage.open(TaikoExpert::kGameType, materialOf(TaikoExpert::kGameType)));
    if (!game || game->noteTimes().empty()) return -1;
    const float t = game->noteTimes().front();
    playUntil(stage, [&] { return game->gameTime() >= t - 0.01f; }, 20);
    const auto judged = [game] { return game->tally().perfect + game->tally().great + game->tally().good; };
    const int before = judged();
    Node* face = game->node().find("Drum/Parts/BassFace");
    return face ? framesToJudge(stage, *face, [&] { return judged() > before; }) : -1;
}

void BM_TapJudgedLatency(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    int frames = -1;
    for (auto _ : state) {
        SampleStage stage;
        frames = type == 68 ? scrollingPress(stage) : type == 33 ? titaPress(stage) : taikoPress(stage);
        LittleGameBase::Remove(type, true);
    }
    if (frames < 0) state.SkipWithError("no note was pressed");
    state.counters["frames"] = frames;
}
BENCHMARK(BM_TapJudgedLatency)->ArgName("type")->Arg(33)->Arg(42)->Arg(68)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
