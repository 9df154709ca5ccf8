// The one-picture-at-a-time games' figures: how long each type takes to open once its files are stored (template,
// pools, score, the first picture) and in a fresh program, a frame of play while a picture slides in, and a note
// heard on a real piano to its picture's verdict.
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <map>

namespace pellomar {
namespace {

const std::map<int, const char*> kSamples = {{83, "single-picture"}, {115, "single-picture-url"}};

void BM_PictureGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    bench::timeOpens(state, stage, type, bench::sampleMaterial(kSamples.at(type)));
}
BENCHMARK(BM_PictureGameOpens)->ArgName("type")->Arg(83)->Arg(115)->Unit(benchmark::kMillisecond);

void BM_PictureGameFrameOfPlay(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    if (!stage.openSample(type, kSamples.at(type))) {
        state.SkipWithError("the game did not open");
        return;
    }
    LittleGameBase::BranchPlay(type);
    stage.world.seconds(0.3f); // the first picture is on its way in
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_PictureGameFrameOfPlay)->ArgName("type")->Arg(83)->Arg(115)->Iterations(30)->Unit(benchmark::kMicrosecond);

// A note heard on a real piano: from its tone entering the microphone to the points of its picture, on every
// material.
[[maybe_unused]] const bool pictureHeardNoteJudged =
    bench::timeHeardOnEveryMaterial("BM_PictureHeardNoteJudged", 83, "heard_picture.lua");

} // namespace
} // namespace pellomar
