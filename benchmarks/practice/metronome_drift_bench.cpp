// How far a frame-stepped metronome falls behind an ideal clock over five minutes: each wait ends on the first frame
// at or after its length, so every step is rounded up to whole frames and the lateness adds up.
#include "practice/metronome/beat_rules.h"

#include <benchmark/benchmark.h>

namespace pellomar {
namespace {

void BM_MetronomeDriftFiveMinutes(benchmark::State& state) {
    const int tempo = static_cast<int>(state.range(0));
    const double fps = static_cast<double>(state.range(1));
    const double step = stepLength(tempo, 4, false, 1);
    std::vector<double> times;
    for (auto _ : state) {
        times = frameSteppedClickTimes(step, 1.0 / fps, 300);
        benchmark::DoNotOptimize(times.data());
    }
    const double ideal = step * static_cast<double>(times.size() - 1);
    state.counters["clicks"] = static_cast<double>(times.size());
    state.counters["drift_s"] = times.back() - ideal;
    state.counters["drift_pct"] = 100.0 * (times.back() - ideal) / ideal;
}
BENCHMARK(BM_MetronomeDriftFiveMinutes)
    ->ArgNames({"bpm", "fps"})
    ->Args({60, 60})
    ->Args({90, 60})
    ->Args({120, 60})
    ->Args({200, 60})
    ->Args({90, 30})
    ->Args({200, 30});

} // namespace
} // namespace pellomar
