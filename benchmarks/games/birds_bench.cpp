// The bird games' figures: how long each type takes to open once its files are stored (template, data, the pools
// made again, the score read and laid out, the first frame), and the CPU a frame of play costs before drawing while
// a staff scrolls; and how soon a note sung into the microphone sets its bird free.
#include "sample_stage.h"

#include "game_kit/base/little_game_base.h"
#include "platform/io/files.h"
#include "platform/script/type.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

// Each type's data of the sample's size; the scores are not in the lesson folder, so each opens the demo score.
std::string material(int gameType) {
    const std::string type = std::to_string(gameType);
    switch (gameType) {
    case 27:
        return R"({"game_type":27,"game_group":{"game_data":[{"material_data":[{"qvtList":["a.qvt","b.qvt"]}]}]}})";
    case 92:
        return R"({"game_type":92,"game_group":{"game_data":[{"passRate":60,"material_data":[{"qvt":"a.qvt","bgMusic":"","picture_type":3}]}]}})";
    default:
        return R"({"game_type":)" + type +
               R"(,"game_group":{"game_data":[{"passRate":60,"countdown":120,"material_data":[{"qvt":"a.qvt","type":1,"birdNum":2,"noteList":[{"name":"c"},{"name":"d"},{"name":"e"}]}]}]}})";
    }
}

void BM_BirdGameOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    bench::GameStage stage;
    bench::timeOpens(state, stage, gameType, material(gameType));
}
BENCHMARK(BM_BirdGameOpens)
    ->ArgName("type")
    ->Arg(1)
    ->Arg(73)
    ->Arg(2)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(15)
    ->Arg(27)
    ->Arg(92)
    ->Unit(benchmark::kMillisecond);

void BM_BirdStaffFrame(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    bench::GameStage stage;
    // Past the count-down: the staff scrolls (the shooting staff up to its first monster, the rhythm staffs through
    // the score). Four seconds of frames follow, all of them while the staff moves.
    bench::timeFramesOfPlay(state, stage, gameType, material(gameType), 4.2f);
}
BENCHMARK(BM_BirdStaffFrame)
    ->ArgName("type")
    ->Arg(1)
    ->Arg(11)
    ->Arg(15)
    ->Arg(92)
    ->Iterations(240)
    ->Unit(benchmark::kMicrosecond);

// A steady sung note, from the moment its tone enters the microphone until its bird is set free: the real program
// plays the singing birds (2) and the five birds (9) on their samples, on every material.
[[maybe_unused]] const bool sungNoteRescuesBird = bench::onEveryMaterial(
    "BM_SungNoteRescuesBird",
    [](benchmark::State& state, const bench::HeardMaterial& material) {
        const int gameType = static_cast<int>(state.range(0));
        std::vector<double> latencies;
        for (auto _ : state) latencies = bench::heardLatencies(gameType, "sung_bird.lua", material);
        if (!bench::reportHeard(state, latencies, "rescued")) return;
        state.counters["birds"] = static_cast<double>(latencies.size()) - bench::unjudgedIn(latencies);
    },
    [](benchmark::internal::Benchmark* b) {
        b->ArgName("type")->Arg(2)->Arg(9)->Iterations(1)->Unit(benchmark::kMillisecond);
    });

} // namespace
} // namespace pellomar
