// The train games' figures: opening each type once its files are stored (budget 150 ms; the program's first open,
// which builds the templates and decodes the pictures, reported apart), and a frame of the rhythm train and of the
// identification game while their scores scroll, before drawing (budget 1 ms).
#include "sample_stage.h"

#include "game_kit/base/little_game_base.h"
#include "games/trains/rhythm_instrument_game.h"
#include "games/trains/rhythm_instrument_identify_game.h"
#include "platform/window/systems.h"

#include <map>

namespace pellomar {
namespace {

using SampleStage = bench::VisibleSampleStage;

std::string materialOf(int type) {
    static const std::map<int, const char*> samples = {
        {20, "instrument-train"}, {62, "instrument-bells"}, {97, "instrument-eggs"},
        {64, "instrument-identify"}, {101, "instrument-band"}};
    return bench::sampleMaterial(samples.at(type));
}

void BM_TrainGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    bench::timeOpens(state, stage, type, materialOf(type));
}
BENCHMARK(BM_TrainGameOpens)
    ->ArgName("type")
    ->Arg(20)
    ->Arg(62)
    ->Arg(97)
    ->Arg(64)
    ->Arg(101)
    ->Unit(benchmark::kMillisecond);

/// A frame of a rhythm-instrument game once its score scrolls: the layer moves, beats reach the line and notes are
/// made; the identification game also moves its leaves and clouds and keeps its key map.
void BM_RhythmTrainFrameWhileScrolling(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SampleStage stage;
    auto* game = dynamic_cast<trains::GRhythm_RhythmInstrumentGame*>(stage.open(type, materialOf(type)));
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
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_RhythmTrainFrameWhileScrolling)->ArgName("type")->Arg(62)->Arg(64)->Iterations(600)->Unit(
    benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
