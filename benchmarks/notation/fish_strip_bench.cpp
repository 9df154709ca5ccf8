// The cursor fish's strip: the CPU of one frame (before anything is drawn) while a ukulele score of 20 or 200
// measures scrolls under the fish, with the live nodes it keeps, and how long the strip takes to open a stored
// score, its first opening (the template built) reported apart.
#include "core/nodes/object_pool.h"
#include "engines/score/game_score.h"
#include "engines/score/qvt_parse.h"
#include "notation/fish/fish_strip.h"
#include "support/layer_world.h"
#include "tune_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// Each measure fills one whole note, with two eighths and three quarters. The pair after @ is
// string and fret, with strings counted along the tab line: G4/4@2:3 is string 2, tuned to E4,
// stopped three frets up.
std::string storedScore(int measures) {
    std::string tune = "title: Long\ntempo: 120\nprogram: 24\ntab: A4 E4 C4 G4\n";
    for (int i = 0; i < measures; ++i)
        tune += "| [C:0003] C4/8@3:0 E4/8@2:0 G4/4@2:3 [F:2010] A4/4@1:0\"la\" F4/4@2:1 ";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("pellomar-fish-bench-" + std::to_string(measures) + ".qvt")).string();
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. The added bar closes the last measure, since each measure only brings its
    // opening bar.
    std::ofstream(path) << score::tuneToMusicXml(tune + "|");
    return path;
}

void BM_FishStripFrame(benchmark::State& state) {
    testing::LayerWorld<testing::Layer::Notation> world;
    CourseFishGameLayer* strip = CourseFishGameLayer::Create();
    if (!strip) {
        state.SkipWithError("no strip template");
        return;
    }
    strip->node().setActive(true);
    world.frames(1);
    strip->SetData(storedScore(static_cast<int>(state.range(0))), "");
    strip->Play();
    // The strip plays for 3.5 s before the first sample. The replay below waits as long, so
    // sampling resumes from the same point of the score.
    world.seconds(3.5f);
    std::vector<double> costs;
    std::size_t live = 0, samples = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        world.frames(1);
        // This clock covers the frame alone, while the benchmark's own time also takes in the node
        // count below.
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!strip->GetRunStatus()) {
            state.PauseTiming();
            strip->Restart();
            strip->Play();
            world.seconds(3.5f);
            state.ResumeTiming();
        }
        // Nodes are counted after frames 1, 61, 121 and so on, so even a run of one frame has a
        // sample.
        if (costs.size() % 60 == 1) {
            live += testing::nodesUnder(strip->node());
            ++samples;
        }
    }
    std::sort(costs.begin(), costs.end());
    // With 200 frames the index is 198, the second highest cost.
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(samples, 1));
    QVTParse::qvt_free();
    GameScoreClass::free();
    ObjectPool::getInstance().clear();
}
BENCHMARK(BM_FishStripFrame)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_FishStripOpens(benchmark::State& state) {
    testing::LayerWorld<testing::Layer::Notation> world;
    const std::string score = storedScore(40);
    using Clock = std::chrono::steady_clock;
    // Static, so it outlives the call: -1 means not yet measured, and later runs of this function
    // report the same first figure.
    static double firstOpen = -1;
    for (auto _ : state) {
        const auto start = Clock::now();
        CourseFishGameLayer* strip = CourseFishGameLayer::Create();
        if (!strip) {
            state.SkipWithError("no strip template");
            return;
        }
        strip->node().setActive(true);
        strip->SetData(score, "");
        world.frames(1);
        if (firstOpen < 0) firstOpen = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        state.PauseTiming();
        destroy(strip->node());
        world.frames(1);
        // Called in every pass, unlike the two clean-ups after the loop, so what those two hold
        // carries over from one open to the next.
        QVTParse::qvt_free();
        state.ResumeTiming();
    }
    state.counters["first_open_ms"] = firstOpen;
    GameScoreClass::free();
    ObjectPool::getInstance().clear();
}
// The open reported as first_open_ms is also one of the five in the mean.
BENCHMARK(BM_FishStripOpens)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace pellomar
