// The play-along and melody piano games' figures, on their samples with the files stored: how long each type takes
// to open (template, data, the score read and laid out, the first frame), the CPU a frame of play costs before
// drawing while the score runs (the grand staff of type 109, the older grand staff 88, the snow monsters 87 and the
// melody creation 90), and how long a note played into the microphone takes to be judged.
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <map>
#include <vector>

namespace pellomar {
namespace {

// The grand staff of 109 is its homework sample (the score runs under the screen keys); the older game's sample
// starts with a part that holds the score at each note until it is heard, so its frame is one of waiting.
const std::map<int, const char*> kSamples = {
    {109, "play-along-homework"}, {88, "grand-staff"}, {87, "snow-monster"}, {90, "melody-creation"}};

void BM_PianoPlayAlongOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    const std::string data = bench::sampleMaterial(kSamples.at(type));
    bench::timeOpens(state, stage, type, data);
}
BENCHMARK(BM_PianoPlayAlongOpens)->ArgName("type")->Arg(109)->Arg(88)->Arg(87)->Arg(90)->Unit(benchmark::kMillisecond);

void BM_PianoPlayAlongFrame(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    // Past the count-down: the score runs (the melody game's guide and demonstration, the creation's first bar).
    bench::timeFramesOfPlay(state, stage, type, bench::sampleMaterial(kSamples.at(type)), 4.5f);
}
BENCHMARK(BM_PianoPlayAlongFrame)->ArgName("type")->Arg(109)->Arg(88)->Arg(87)->Arg(90)->Unit(benchmark::kMicrosecond);

// The older grand staff holds its score at each note of its first part until it hears it, on every material.
[[maybe_unused]] const bool heardNoteJudged =
    bench::timeHeardOnEveryMaterial("BM_PianoHeardNoteJudged", 88, "heard_note.lua");

// The keyboard waterfall on a real piano: a heard note colours its block, on every material.
[[maybe_unused]] const bool waterfallHeardNote =
    bench::timeHeardOnEveryMaterial("BM_PianoWaterfallHeardNote", 116, "waterfall_heard.lua");

} // namespace
} // namespace pellomar
