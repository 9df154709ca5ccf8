// The fruit games (the rhythm games and the sing game) under the game show's host: opening once their files are
// stored (budget 150 ms, the first open of the program counted apart) and a frame of play before drawing (budget
// 1 ms), with the fruits riding the belt or the score scrolling under the singer's cursor.
#include "game_kit/base/little_game_base.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace pellomar {
namespace {

const std::map<int, const char*> kFruitSamples = {{58, "fruit-juice"}, {94, "fruit-juice-94"}, {95, "fruit-basket"}, {93, "sing-fruit"}};

void BM_FruitGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    const std::string data = bench::sampleMaterial(kFruitSamples.at(type));
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_FruitGameOpens)->ArgName("type")->Arg(58)->Arg(94)->Arg(95)->Arg(93)->Unit(benchmark::kMillisecond);

void BM_FruitGameFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    if (!stage.openSample(type, kFruitSamples.at(type))) {
        state.SkipWithError("the game did not open");
        return;
    }
    // Past the count-in bar: the fruits ride the belt for the four seconds of frames that follow.
    stage.world.seconds(4);
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_FruitGameFrameOfPlay)->ArgName("type")->Arg(58)->Arg(94)->Arg(95)->Arg(93)->Iterations(240)->Unit(benchmark::kMicrosecond);

// A note sung in the sing game: from its onset in the microphone, at its beat's moment, to its points.
void BM_SingFruitNoteJudged(benchmark::State& state) {
    std::vector<double> latencies;
    for (auto _ : state) latencies = bench::heardLatencies(93, "sung_fruit.lua");
    if (latencies.empty()) return state.SkipWithError("no note was judged");
    state.counters["judged_ms_max"] = latencies.back();
    state.counters["judged_ms_median"] = latencies[latencies.size() / 2];
}
BENCHMARK(BM_SingFruitNoteJudged)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
