// The piano keyboard games' figures: how long each type takes to open once its files are stored (template, data,
// keyboard, score), and the CPU a frame of play costs before drawing: the white tiles' board running (at its
// starting speed: nobody taps, so the run lasts until its first row passes) and the chord eggs falling.
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>

namespace pellomar {
namespace {

const std::map<int, const char*> kSamples = {{30, "white-tiles"}, {76, "light-keys"}, {78, "finger-hats"},
                                             {79, "left-right-hand"}, {110, "single-note"}, {112, "chord-eggs"}};

void BM_PianoGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    bench::storeSample(kSamples.at(type));
    const std::string data = bench::sampleMaterial(kSamples.at(type));
    // The first open builds the template from its file; later ones copy the built template.
    static std::map<int, double> firstOpen;
    const auto start = std::chrono::steady_clock::now();
    if (!stage.open(type, data)) {
        state.SkipWithError("the game did not open");
        return;
    }
    firstOpen.try_emplace(type,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    state.counters["first_open_ms"] = firstOpen[type];
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(type, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(type, data));
    }
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_PianoGameOpens)
    ->ArgName("type")
    ->Arg(30)
    ->Arg(76)
    ->Arg(78)
    ->Arg(79)
    ->Arg(110)
    ->Arg(112)
    ->Unit(benchmark::kMillisecond);

void BM_PianoGameFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    if (!stage.openSample(type, kSamples.at(type))) {
        state.SkipWithError("the game did not open");
        return;
    }
    // Past the count-down of three seconds: the board runs, the eggs fall.
    stage.world.seconds(3.1f);
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(type, true);
}
// Half a second of frames: the white tiles' board runs that long before its first row passes untapped.
BENCHMARK(BM_PianoGameFrameOfPlay)->ArgName("type")->Arg(30)->Arg(112)->Iterations(30)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
