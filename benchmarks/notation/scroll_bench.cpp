// Playing a two-hand score on the game layer: the cost of one frame of scrolling, and how it and the live nodes
// grow with the score's length (20 against 2,000 measures).
#include <benchmark/benchmark.h>

#include "engines/score/qvt_parse.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <string>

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
    const float total = layer.transport().totalTime();
    float t = 0;
    std::size_t live = 0, frames = 0;
    for (auto _ : state) {
        t += 1.f / 60;
        if (t > total) t = 0;
        layer.setPlayTime(t);
        live += layer.window().visibleCount();
        ++frames;
    }
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(frames, 1));
    QVTParse::qvt_freeQvtInfor();
    QVTParse::qvt_free();
}
BENCHMARK(BM_PlayFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
