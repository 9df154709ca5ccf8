// The train games' figures: opening each type once its files are stored (budget 150 ms; the program's first open,
// which builds the templates and decodes the pictures, reported apart), and a frame of the rhythm train while its
// score scrolls, before drawing (budget 1 ms).
#include "sample_stage.h"

#include "game_kit/base/little_game_base.h"
#include "games/trains/rhythm_instrument_game.h"
#include "platform/window/systems.h"

#include <map>

namespace pellomar {
namespace {

struct SampleStage : bench::SampleStage {
    VisibleSystems systems{world.engine()};
};

std::string materialOf(int type) {
    static const std::map<int, const char*> samples = {
        {20, "instrument-train"}, {62, "instrument-bells"}, {97, "instrument-eggs"}};
    return bench::sampleMaterial(samples.at(type));
}

void BM_TrainGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    bench::timeOpens(state, stage, type, materialOf(type));
}
BENCHMARK(BM_TrainGameOpens)->ArgName("type")->Arg(20)->Arg(62)->Arg(97)->Unit(benchmark::kMillisecond);

/// A frame of the rhythm train once its score scrolls: the layer moves, beats reach the line and notes are made.
void BM_RhythmTrainFrameWhileScrolling(benchmark::State& state) {
    SampleStage stage;
    auto* game = dynamic_cast<trains::GRhythm_RhythmInstrumentGame*>(stage.open(62, materialOf(62)));
    if (!game) {
        state.SkipWithError("the game did not open");
        return;
    }
    for (int frame = 0; frame < 120 && !game->isGaming; ++frame) stage.world.frames(1);
    if (!game->isGaming) {
        state.SkipWithError("the score did not start");
        return;
    }
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(62, true);
}
BENCHMARK(BM_RhythmTrainFrameWhileScrolling)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
