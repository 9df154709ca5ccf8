// The multi-track score in each of its views: the cost of one frame of play with four tracks shown (two two-staff
// parts read as four staff tracks are two; here a piano part and a guitar part with its tablature and words), how it
// and the live nodes grow with the score's length, and how long a stored score takes to open (parse, render and lay
// out). Growth is read between scores longer than the view (100 and 2,000 measures): 20 measures are four lines,
// fewer than the vertical view and the three pages of the page view keep alive, so that score never builds a line
// as it scrolls; it stays as the short case of the frame figures.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "notation/multitrack/multi_score_layer.h"
#include "notation/register_types.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "ui/register_types.h"
#include "tune_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace pellomar {
namespace {

using namespace MultiScore;

std::string fourStaves(int measures) {
    std::string a, b, c, d;
    for (int i = 0; i < measures; ++i) {
        a += "C5/8 D5/8 E5/8 F5/8 G5/4 E5/4 | ";
        b += "C3/4 G3/4 E3/2 | ";
        c += "E4/4 G4/4 C5/2 | ";
        d += "C2/2 G2/2 | ";
    }
    return score::tuneToMusicXml("title: Four\ntempo: 120\nstaves: 2\n1: | " + a + "\n2: | " + b +
                                 "\npart: Second\nstaves: 2\n1: | " + c + "\n2: | " + d + "\n");
}

std::string stored(int measures) {
    makeFolders(dataFolder());
    const std::string path = dataFolder() + "/bench-multi-" + std::to_string(measures) + ".qvt";
    FILE* f = std::fopen(path.c_str(), "w");
    const std::string xml = fourStaves(measures);
    std::fwrite(xml.data(), 1, xml.size(), f);
    std::fclose(f);
    return path;
}

struct Stage {
    testing::TestWorld world;
    Node* root = nullptr;
    MultiScoreLayer* layer = nullptr;
    Stage() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
        root = &world.scene().addRoot("score");
        root->add<RectTransform>().setSizeDelta({1334, 700});
        // The layers fill the score's panel, as in the practice scenes, so that the view is as high as there.
        root->addChild("VerticalLayer").add<RectTransform>().stretch();
        root->addChild("HorizontalLayer").add<RectTransform>().stretch();
        layer = &root->add<MultiScoreLayer>();
        world.frames(1);
    }
    ~Stage() {
        QVTParse::qvt_free();
        ObjectPool::getInstance().clear();
    }
    void open(const std::string& path, ShowMode mode) {
        layer->initData(path, "", false, true, 0);
        // Two staves of each part: the piano part's two are shown, as a staff score shows them.
        layer->initUI(mode, ScoreType::MusicalNotation, -1, false, true);
    }
};

void BM_MultiScoreFrame(benchmark::State& state) {
    Stage s;
    const auto mode = static_cast<ShowMode>(state.range(0));
    s.open(stored(static_cast<int>(state.range(1))), mode);
    s.world.frames(10);
    s.layer->Play();
    std::vector<double> costs;
    std::size_t live = 0, looks = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        s.world.frames(1);
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (s.layer->IsGameEnd()) s.layer->Play();
        if (costs.size() % 60 == 1) {
            live += static_cast<std::size_t>(s.layer->liveNodes());
            ++looks;
        }
    }
    std::sort(costs.begin(), costs.end());
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(looks, 1));
}
BENCHMARK(BM_MultiScoreFrame)
    ->ArgsProduct({{0, 1, 2}, {20, 100, 2000}})
    ->ArgNames({"view", "measures"})
    ->Unit(benchmark::kMicrosecond);

void BM_MultiScoreOpen(benchmark::State& state) {
    Stage s;
    const std::string path = stored(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.open(path, ShowMode::Vertical);
        // The first lines come one a frame.
        s.world.frames(3);
    }
}
BENCHMARK(BM_MultiScoreOpen)->Arg(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
