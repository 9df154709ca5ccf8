// The body-rhythm show (type 108) as homework: opening once its files are stored (budget 150 ms; the program's first
// open, which builds the template and decodes its pictures, reported apart), and a frame while the child is filmed,
// the demonstration playing and the take's bar filling, before drawing (budget 1 ms).
#include "game_kit/base/little_game_base.h"
#include "games/show/body_rhythm_panel.h"
#include "platform/window/systems.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

namespace pellomar {
namespace {

using SampleStage = bench::VisibleSampleStage;

constexpr int kType = show::BodyRhythmPanel::kGameType;

void BM_BodyRhythmOpens(benchmark::State& state) {
    SampleStage stage;
    bench::timeOpens(state, stage, kType, bench::sampleMaterial("body-rhythm"));
}
BENCHMARK(BM_BodyRhythmOpens)->Unit(benchmark::kMillisecond);

void BM_BodyRhythmFrameWhileFilmed(benchmark::State& state) {
    SampleStage stage;
    auto* game = dynamic_cast<show::BodyRhythmPanel*>(stage.open(kType, bench::sampleMaterial("body-rhythm")));
    if (!game) {
        state.SkipWithError("the show did not open");
        return;
    }
    // The begin the host hands over once filming is allowed, then through the count-down.
    LittleGameBase::registerRecordBeginCallBack(kType);
    for (int frame = 0; frame < 600 && game->phase() != show::ShowPhase::Recording; ++frame) stage.world.frames(1);
    if (game->phase() != show::ShowPhase::Recording) {
        state.SkipWithError("the take did not start");
        return;
    }
    for (auto _ : state) {
        stage.world.frames(1);
        if (game->phase() != show::ShowPhase::Recording) {
            state.SkipWithError("the take ended during the measurement");
            return;
        }
    }
    LittleGameBase::Remove(kType, true);
}
BENCHMARK(BM_BodyRhythmFrameWhileFilmed)->Iterations(300)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
