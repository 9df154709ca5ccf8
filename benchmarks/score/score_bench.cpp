// Parse, render and conversion of two-hand scores of growing length, and chord fingerings.

#include "chords.h"
#include "engines/score/qvt_parse.h"
#include "platform/base/log.h"
#include "tune_text.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace pellomar {
namespace {

// A piano piece of `measures` measures: eighths with a chord now and then over a left hand of quarters.
std::string twoHands(int measures) {
    std::string right = "1: |", left = "2: |";
    const char* melody[] = {"C5/8 D5/8 E5/8 F5/8 G5/4 E5+G5/4", "A5/8 G5/8 F5/8 E5/8 D5/4 C5+E5/4",
                            "3{ C5/8 D5/8 E5/8 } F5/4 G5/2", "E5/4. D5/8 C5+E5+G5/2"};
    const char* bass[] = {"C3/4 G3/4 E3/4 G3/4", "F2/4 C3/4 A2/4 C3/4", "G2/2 D3/2", "C3+G3/1"};
    for (int m = 0; m < measures; ++m) {
        right += " " + std::string(melody[m % 4]) + " |";
        left += " " + std::string(bass[m % 4]) + " |";
    }
    return "title: Study\ntempo: 96\npart: Piano\nstaves: 2\n" + right + "\n" + left + "\n";
}

void ParseRenderConvert(benchmark::State& state) {
    setLogEcho(false); // the facade's trace lines would measure the terminal
    // Every size runs on pages the previous run left warm. Left to itself, the allocator of this small process hands
    // the freed pages of a large tree back to the system after each run, but keeps a small one's, so that only the
    // large runs paid for faulting their memory in again.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    const std::string xml = score::tuneToMusicXml(twoHands(static_cast<int>(state.range(0))));
    RenderInfor info;
    info.spaceHeight = 30;
    info.baseNoteWidth = 48;
    info.type = 1;
    const Array<int> both(std::vector<int>{0, 1});
    int beats = 0;
    QvtInfor parsed;
    MusicScoreRender tree;
    for (auto _ : state) {
        // Letting go of the previous tree is the reader's cost, not the conversion's.
        state.PauseTiming();
        tree = {};
        parsed = {};
        state.ResumeTiming();
        parsed = QVTParse::parseStr(xml);
        tree = QVTParse::render(info, both, Array<int>(), -1, 1);
        beats = tree.trackRenderArr[0].beatRenderLength + tree.trackRenderArr[1].beatRenderLength;
        benchmark::DoNotOptimize(parsed.trackNum);
    }
    state.counters["beats"] = beats;
    state.SetComplexityN(state.range(0));
    QVTParse::qvt_freeQvtInfor();
    QVTParse::qvt_free();
}
BENCHMARK(ParseRenderConvert)
    ->Arg(125)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void Fingerings(benchmark::State& state) {
    const std::vector<int> guitar = {40, 45, 50, 55, 59, 64};
    const auto& quality = score::chordQualities()[static_cast<size_t>(state.range(0))];
    size_t found = 0;
    for (auto _ : state) found = score::fingerChord(guitar, 7, quality.intervals, true).size();
    state.SetLabel(quality.suffix);
    state.counters["fingerings"] = static_cast<double>(found);
}
// The power chord, triads and sevenths, the sixth (the slowest to search) and the thirteenths (the most tones).
BENCHMARK(Fingerings)->Arg(17)->Arg(0)->Arg(1)->Arg(6)->Arg(8)->Arg(26)->Arg(27)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
