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
    // Past the count-in bar: the fruits ride the belt for the four seconds of frames that follow.
    bench::timeFramesOfPlay(state, stage, type, bench::sampleMaterial(kFruitSamples.at(type)), 4);
}
BENCHMARK(BM_FruitGameFrameOfPlay)->ArgName("type")->Arg(58)->Arg(94)->Arg(95)->Arg(93)->Iterations(240)->Unit(benchmark::kMicrosecond);

// A note sung in the sing game: from its onset in the microphone, at its beat's moment, to its points, on every
// material.
[[maybe_unused]] const bool singFruitNoteJudged =
    bench::timeHeardOnEveryMaterial("BM_SingFruitNoteJudged", 93, "sung_fruit.lua");

} // namespace
} // namespace pellomar
