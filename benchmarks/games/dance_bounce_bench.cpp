// The dancing line (types 36 and 37), the dancing people (43) and guard the beach (48) under the game show's host:
// opening once their files are stored (budget 150 ms; the program's first open, which builds the templates, reported
// apart), a frame of play before drawing (budget 1 ms) — the line running and turning on the beats of its song, the
// moves scrolling to the judge circle, the crabs marching — and, for the line's 3D world, what drawing a frame costs
// headless: the draw list built and the picture drawn, fog and depth buffer included (reported, no budget).
#include "game_kit/base/little_game_base.h"
#include "games/bounce/bounce_core.h"
#include "games/dance/dance_line_controller.h"
#include "games/dance/dance_people_game.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/window/display.h"
#include "platform/window/systems.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace pellomar {
namespace {

using DanceLineGame::DanceLineGameController;

using SampleStage = bench::VisibleSampleStage;

std::string materialOf(int type) {
    static const std::map<int, const char*> samples = {
        {36, "dance-line-bulbs"}, {37, "dance-line"}, {43, "dancing-people"}, {48, "bounce-off-master"}};
    return bench::sampleMaterial(samples.at(type));
}

void BM_DanceAndBounceOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    bench::timeOpens(state, stage, type, materialOf(type));
}
BENCHMARK(BM_DanceAndBounceOpens)->ArgName("type")->Arg(36)->Arg(37)->Arg(43)->Arg(48)->Unit(benchmark::kMillisecond);

/// Opens the line and runs it past the count-down; null when it does not run.
DanceLineGameController* runningLine(SampleStage& stage, int type) {
    LittleGameBase* game = stage.open(type, materialOf(type));
    auto* controller = game ? game->node().get<DanceLineGameController>() : nullptr;
    if (!controller) return nullptr;
    for (int frame = 0; frame < 600 && !controller->isPlaying; ++frame) stage.world.frames(1);
    return controller->isPlaying ? controller : nullptr;
}

/// One frame of the run, with a tap as the line reaches each corner, so that it keeps running.
void stepLine(SampleStage& stage, DanceLineGameController& line, std::size_t& nextCorner) {
    const auto& tiles = line.tileBoxDataList;
    if (nextCorner < tiles.size() && line.gameTime * line.moveSpeed >= tiles[nextCorner].along()) {
        PointerInjector::tap({667, 330});
        ++nextCorner;
    }
    stage.world.frames(1);
}

void BM_DanceLineFrameOfPlay(benchmark::State& state) {
    SampleStage stage;
    DanceLineGameController* line = runningLine(stage, 37);
    if (!line) {
        state.SkipWithError("the line did not start to run");
        return;
    }
    std::size_t corner = 1;
    for (auto _ : state) {
        stepLine(stage, *line, corner);
        if (!line->isPlaying) {
            state.SkipWithError("the line fell or the song ended during the measurement");
            return;
        }
    }
    state.counters["song_s"] = line->gameTime;
    state.counters["tiles"] = static_cast<double>(line->screenBoxDic.size());
    LittleGameBase::Remove(37, true);
}
BENCHMARK(BM_DanceLineFrameOfPlay)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_DanceLineDrawnHeadless(benchmark::State& state) {
    SampleStage stage;
    Display display(stage.world.engine(), DisplaySettings{.headless = true});
    DanceLineGameController* line = runningLine(stage, 37);
    if (!line) {
        state.SkipWithError("the line did not start to run");
        return;
    }
    std::size_t corner = 1;
    for (auto _ : state) {
        state.PauseTiming();
        stepLine(stage, *line, corner);
        state.ResumeTiming();
        display.capture();
    }
    state.counters["vertices"] = static_cast<double>(display.lastDrawList().vertexCount());
    state.counters["draw_calls"] = display.lastDrawList().drawCalls();
    state.counters["still_running"] = line->isPlaying ? 1 : 0;
    LittleGameBase::Remove(37, true);
}
BENCHMARK(BM_DanceLineDrawnHeadless)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_DancingPeopleFrameOfPlay(benchmark::State& state) {
    SampleStage stage;
    auto* game = dynamic_cast<DancePeopleGameMain*>(stage.open(43, materialOf(43)));
    if (!game) {
        state.SkipWithError("the game did not open");
        return;
    }
    // Into the moves: notes placed, scrolled and taken away.
    for (int frame = 0; frame < 900 && game->gameTime() < 4; ++frame) stage.world.frames(1);
    if (!game->playing()) {
        state.SkipWithError("the notes did not start to scroll");
        return;
    }
    if (!bench::timeFramesWhilePlaying(state, stage, [game] { return game->playing(); })) return;
    state.counters["song_s"] = game->gameTime();
    LittleGameBase::Remove(43, true);
}
BENCHMARK(BM_DancingPeopleFrameOfPlay)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_BounceOffMasterFrameOfPlay(benchmark::State& state) {
    SampleStage stage;
    if (!stage.open(48, materialOf(48))) {
        state.SkipWithError("the game did not open");
        return;
    }
    using bounce::BounceOffMasterGameStatus;
    auto playing = [] { return BounceOffMasterContoller::Instance().gameSatus == BounceOffMasterGameStatus::Playing; };
    // The crabs come out of the sea.
    for (int frame = 0; frame < 300; ++frame) stage.world.frames(1);
    if (!playing()) {
        state.SkipWithError("the game did not play");
        return;
    }
    if (!bench::timeFramesWhilePlaying(state, stage, playing, "the game ended during the measurement")) return;
    LittleGameBase::Remove(48, true);
}
BENCHMARK(BM_BounceOffMasterFrameOfPlay)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
