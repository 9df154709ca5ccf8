// The tablature views playing: one frame of the band and of the upright sheet while they play, how frame cost and
// live nodes grow with the score's length (20 against 2,000 measures), and how long each takes to open a score once
// it is stored, its pools included.
#include "core/nodes/object_pool.h"
#include "engines/score/qvt_parse.h"
#include "engines/score/qvt_util.h"
#include "notation/register_types.h"
#include "notation/tablature/cc_stave_layer.h"
#include "notation/vertical/cc_stave_cell.h"
#include "notation/vertical/stave_vertical_layer.h"
#include "platform/render/graphic.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"
#include "tune_text.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace pellomar {
namespace {

// Builds a score of a chosen length as text, opens it in a band or an upright sheet inside a test
// world, and times either frames of play or the opening itself. The two play benchmarks share one
// loop that steps the world, restarts a finished run and fills the counters; the two opening
// benchmarks make a new world on every pass. Registration comes before the world in each of them.
// The object pool is shared by the whole process, so each benchmark empties it after use and
// leaves no pooled objects to the next.
std::string ukulele(int measures) {
    std::string tune = "title: Long\ntempo: 120\nprogram: 24\ntab: A4 E4 C4 G4\n";
    // Two eighths and three quarters fill one 4/4 bar: 2 × 1/8 + 3 × 1/4 = 1. Each pass writes
    // only the bar line that opens its measure, so the last measure is closed by the one added on
    // return.
    for (int i = 0; i < measures; ++i)
        tune += "| [C:0003] C4/8@3:0 E4/8@2:0 G4/4@2:3 [F:2010] A4/4@1:0\"la\" F4/4@2:1 ";
    return score::tuneToMusicXml(tune + "|");
}

// Called at the head of each benchmark, because a filter may run just one of them. The library may
// also enter a benchmark function more than once, so this runs repeatedly in one process.
void registered() {
    pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
}

// Frames of play, each timed; every 60th counts the live nodes.
template <class Reset>
void playFrames(benchmark::State& state, testing::TestWorld& world, const Node& root, Reset reset) {
    std::vector<double> costs;
    std::size_t live = 0, samples = 0;
    for (auto _ : state) {
        // Only the step of the world lies between the two clock readings. Restarting a run and
        // counting nodes stay out of the costs, though they do count in the time the library
        // reports.
        const auto start = std::chrono::steady_clock::now();
        world.frames(1);
        costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        reset();
        // The remainder 1 picks frames 1, 61, 121 and so on, so even a run of one frame yields a
        // sample.
        if (costs.size() % 60 == 1) {
            live += testing::nodesUnder(root);
            ++samples;
        }
    }
    std::sort(costs.begin(), costs.end());
    // With 200 sorted costs the index is 200 × 99 / 100 = 198, the second slowest; with a single
    // cost it is 0.
    state.counters["p99_frame_us"] = costs.empty() ? 0 : costs[std::min(costs.size() - 1, costs.size() * 99 / 100)];
    state.counters["live_nodes"] = static_cast<double>(live) / static_cast<double>(std::max<std::size_t>(samples, 1));
}

// The node and its layer belong to the world's scene, so the returned reference is good only while
// that world lives.
CCStaveLayer& openBand(testing::TestWorld& world, const std::string& score) {
    Node& root = world.scene().addRoot("band");
    root.add<RectTransform>().setSizeDelta({1334, 300});
    auto& band = root.add<CCStaveLayer>();
    band.enableMIDIPlay = false;
    world.frames(1);
    RenderInfor info;
    info.viewWidth = 1334;
    info.viewHeight = 300;
    info.spaceHeight = 32;
    info.baseNoteWidth = 60;
    band.initDataFromText(score, info);
    band.setStaveShowStyle(StaveShowStyle::FullScreen);
    return band;
}

void BM_BandPlayFrame(benchmark::State& state) {
    registered();
    testing::TestWorld world;
    CCStaveLayer& band = openBand(world, ukulele(static_cast<int>(state.range(0))));
    band.Play(false, 0, 1);
    playFrames(state, world, band.node(), [&] {
        if (!band.isPlaying()) band.Reset(), band.Play(false, 0, 1);
    });
    ObjectPool::getInstance().clear();
}
BENCHMARK(BM_BandPlayFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_BandOpen(benchmark::State& state) {
    registered();
    const std::string score = ukulele(40);
    for (auto _ : state) {
        testing::TestWorld world;
        openBand(world, score);
        world.frames(1);
        // Emptying the pool is kept off the clock but done on every pass, so that each opening
        // pays for filling the pool again.
        state.PauseTiming();
        ObjectPool::getInstance().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BandOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Borrowed pointers into a world's scene: the layer is what gets played, the root is where the
// node count starts.
struct Sheet {
    StaveVerticalLayer* layer = nullptr;
    Node* root = nullptr;
};

// Assembles by hand the tree the layer works on: a scrolling list with its content, and a cell
// handed over as the prefab. Only then is the score parsed, rendered, split into lines and given
// to the layer.
Sheet openSheet(testing::TestWorld& world, const std::string& score) {
    Sheet s;
    Node& root = world.scene().addRoot("sheet");
    s.root = &root;
    root.add<RectTransform>().setSizeDelta({750, 1334});
    Node& list = root.addChild("list");
    auto& lr = list.add<RectTransform>();
    lr.setSizeDelta({726, 1014});
    list.add<Image>();
    ScrollRect& scroll = list.add<ScrollRect>();
    Node& content = list.addChild("content");
    content.add<RectTransform>();
    scroll.content.reset(RectTransform::of(content));
    Node& cell = root.addChild("cell");
    cell.add<RectTransform>();
    cell.add<Image>();
    // The same names are looked up with find() below to fill the cell's references, so a name
    // changed here must change there too.
    for (const char* name : {"stringContentNode", "contentNode", "chordNode", "lyricsNode"})
        cell.addChild(name).add<RectTransform>();
    Node& own = cell.addChild("ScrollView");
    own.add<RectTransform>();
    Node& inner = own.addChild("Content");
    inner.add<RectTransform>();
    own.add<ScrollRect>().content.reset(RectTransform::of(inner));
    own.setActive(false);
    cell.setActive(false);
    CCStaveCell& c = cell.add<CCStaveCell>();
    c.stringContentNode.reset(cell.find("stringContentNode"));
    c.contentNode.reset(cell.find("contentNode"));
    c.chordNode.reset(cell.find("chordNode"));
    c.lyricsNode.reset(cell.find("lyricsNode"));
    c.scrollViewObj.reset(&own);
    c.scrollContent.reset(&inner);
    c.thisScrollRect.reset(own.get<ScrollRect>());
    // The layer gets its prefab and scroll nodes before the next frame is stepped, so they are
    // already set when that frame runs.
    s.layer = &root.add<StaveVerticalLayer>();
    s.layer->cellPrefab.reset(&cell);
    s.layer->scrollViewObj.reset(&list);
    s.layer->scrollContentObj.reset(&content);
    world.frames(1);
    QvtConfig config(1);
    // render() below is handed no score: it works on what this call leaves in QVTParse, so the
    // parse has to come first.
    QVTParse::parseStr(score, &config);
    RenderInfor info;
    // The widths agree with each other and with the list: 726 is the list's own width, and 726
    // less 15 on either side is 696.
    info.baseWidth = 696;
    info.viewWidth = 726;
    info.top = 20;
    info.bottom = 50;
    info.detMargin = 15;
    info.spaceHeight = 22;
    info.baseNoteWidth = 35;
    info.type = 1;
    MusicScoreRender render = QVTParse::render(info, Array<int>(), Array<int>(), -1, 1);
    Array<LineRender> lines;
    QVTUtil::layoutMusicScoreRenderToVertical(render, info, lines, true, 0);
    s.layer->initData(info, render, lines, 0);
    return s;
}

void BM_SheetPlayFrame(benchmark::State& state) {
    registered();
    testing::TestWorld world;
    Sheet sheet = openSheet(world, ukulele(static_cast<int>(state.range(0))));
    sheet.layer->Play();
    playFrames(state, world, *sheet.root, [&] {
        if (sheet.layer->isRun != 1) sheet.layer->Play();
    });
    ObjectPool::getInstance().clear();
}
BENCHMARK(BM_SheetPlayFrame)->Arg(20)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_SheetOpen(benchmark::State& state) {
    registered();
    const std::string score = ukulele(40);
    for (auto _ : state) {
        testing::TestWorld world;
        openSheet(world, score);
        world.frames(1);
        state.PauseTiming();
        ObjectPool::getInstance().clear();
        state.ResumeTiming();
    }
}
// The fixed count replaces the library's own choice of how often to repeat, so the figure is a
// mean over five openings.
BENCHMARK(BM_SheetOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace pellomar
