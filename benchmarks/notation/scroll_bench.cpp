// Playing a two-hand score on the game layer: the cost of one frame of scrolling, and how it and the live nodes
// grow with the score's length (20 against 2,000 measures).
#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace pellomar {
namespace {

std::string twoHands(int measures) {
    std::string right, left;
    for (int i = 0; i < measures; ++i) {
        right += "C5/8 D5/8 E5/8 F5/8 G5/4 E5/4 | ";
        left += "C3/4 G3/4 E3/2 | ";
    }
    return score::tuneToMusicXml("title: Two hands\ntempo: 120\nstaves: 2\n1: | " + right + "\n2: | " + left + "\n");
}

void BM_PlayFrame(benchmark::State& state) {
    testing::TestWorld world;
    Node& root = world.scene().addRoot("score");
    root.add<RectTransform>().setSizeDelta({1242, 416});
    auto& layer = root.add<MusicalNotationGameLayer>();
    layer.initUI(48, 16, 150);
    layer.initDataStr(twoHands(static_cast<int>(state.range(0))));
    layer.Play();
    const float total = layer.transport().totalTime();
    std::size_t live = 0, frames = 0;
    std::vector<double> costs;
    for (auto _ : state) {
        // One frame of play: the time moves on, the window follows, beats are reached and reported.
        const auto start = std::chrono::steady_clock::now();
        world.frames(1);
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (layer.getPlayTime() >= total) layer.Reset(), layer.Play();
        if (costs.size() % 60 == 1) {
            // Every node alive under the layer: staves, measures, beats and their glyphs.
            root.visit([&](const Node&) {
                ++live;
                return true;
            });
            ++frames;
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(frames, 1));
    QVTParse::qvt_freeQvtInfor();
    QVTParse::qvt_free();
}
BENCHMARK(BM_PlayFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
