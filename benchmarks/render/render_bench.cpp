// The figures the visible half must meet: a busy scroll view costs under 1 ms of CPU a frame before rasterising, in
// at most 20 draw calls; 1,000 running tweens cost under 0.1 ms; a still screen does no layout and builds no text.
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/font.h"
#include "platform/render/graphic.h"
#include "platform/render/renderer.h"
#include "platform/render/text.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/layout.h"
#include "platform/window/systems.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace pellomar;

namespace {

struct World {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<VisibleSystems> systems;
    Renderer renderer;
    DrawList list;
    RectTransform* content = nullptr;

    World() {
        setLogEcho(false);
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        systems = std::make_unique<VisibleSystems>(*engine);
        engine->scenes().addBuilder("Bench", [](Scene&) { return true; });
        engine->scenes().load("Bench");
        engine->frame();
        engine->frame();
    }
    ~World() {
        // The systems were built on a reference to the engine, so they go first. Left to the
        // members' own order, the renderer and draw list would be destroyed before either; here
        // both outlive the engine.
        systems.reset();
        engine.reset();
    }

    /// A masked scroll view holding `glyphs` glyph sprites and `texts` texts, all inside the view.
    void fillScrollView(int glyphs, int texts) {
        Node& canvas = createNode("Canvas");
        canvas.add<Canvas>();
        Node& view = canvas.addChild("View");
        auto& vr = view.add<RectTransform>();
        vr.setSizeDelta({1200, 700});
        view.add<Image>().setColor(palette::paper);
        view.add<RectMask2D>();
        auto& scroll = view.add<ScrollRect>();
        Node& c = view.addChild("Content");
        // Kept so that ScrollViewFrame can move the content; it points into the scene and is null
        // until this runs.
        content = &c.add<RectTransform>();
        content->setSizeDelta({1200, 4000});
        const char* names[] = {"🐦", "🎵", "clefs.G", "noteheads.s2", "⭐", "🎹", "accidentals.sharp", "🥁"};
        std::shared_ptr<Sprite> sprites[8];
        for (int i = 0; i < 8; ++i) sprites[i] = glyphSprite(names[i], 48);
        for (int i = 0; i < glyphs; ++i) {
            // Fifty to a row: of 2000 glyphs the last (i = 1999) is in column 49, row 39, at x =
            // -580 + 49 * 23 = 547 and y = 330 - 39 * 16 = -294, within the view's half extents of
            // 600 and 350. A much larger count would run out at the bottom.
            Node& g = c.addChild("G" + std::to_string(i));
            auto& r = g.add<RectTransform>();
            r.setSizeDelta({24, 24});
            // A grid that fits inside the view, so that every one is visible.
            r.setAnchoredPosition({-580.0f + (i % 50) * 23.0f, 330.0f - (i / 50) * 16.0f});
            g.add<Image>().setSprite(sprites[i % 8]);
        }
        for (int i = 0; i < texts; ++i) {
            // Five to a row, the rows going upwards: text 49 is in column 4, row 9, at x = 480, y
            // = -70. The number at the end makes each string different.
            Node& t = c.addChild("T" + std::to_string(i));
            auto& r = t.add<RectTransform>();
            r.setSizeDelta({220, 30});
            r.setAnchoredPosition({-480.0f + (i % 5) * 240.0f, -340.0f + (i / 5) * 30.0f});
            auto& text = t.add<Text>();
            text.setFontSize(20);
            text.setText("Do Re Mi 哆来咪 " + std::to_string(i));
        }
        scroll.content = content;
        // One frame and one build here keep the first-time cost of a new tree out of the timed
        // loops.
        engine->frame();
        renderer.build(engine->scenes(), list);
    }
};

void ScrollViewFrame(benchmark::State& state) {
    World w;
    w.fillScrollView(2000, 50);
    float y = 0;
    for (auto _ : state) {
        // Scrolling by a pixel each frame keeps everything inside the view.
        y = y > 5 ? 0 : y + 1;
        // y runs from 1 to 6, then 0, and round again, since at 5 the test still adds one. The top
        // glyph row therefore reaches 330 + 6 + 12 = 348, just under the view's edge at 350.
        w.content->setAnchoredPosition({0, y});
        w.engine->frame();
        w.renderer.build(w.engine->scenes(), w.list);
        benchmark::DoNotOptimize(w.list.vertexCount());
    }
    // Both figures describe the last iteration's list, not a mean over the run.
    state.counters["draw_calls"] = w.list.drawCalls();
    state.counters["items"] = static_cast<double>(w.renderer.lastItemCount());
}
BENCHMARK(ScrollViewFrame)->Unit(benchmark::kMillisecond);

void StillScreenFrame(benchmark::State& state) {
    World w;
    w.fillScrollView(2000, 50);
    w.engine->frame();
    // These are running totals, so the work done while filling the view is taken off by
    // difference; the extra frame above comes before the baseline for the same reason.
    const long layouts = LayoutSystem::workCount(), texts = Text::layoutCount(), meshes = Graphic::rebuildCount();
    for (auto _ : state) {
        w.engine->frame();
        w.renderer.build(w.engine->scenes(), w.list);
    }
    // Totals over all the timed frames, not per frame, so work done in even one of them shows.
    state.counters["layout_work"] = static_cast<double>(LayoutSystem::workCount() - layouts);
    state.counters["text_layouts"] = static_cast<double>(Text::layoutCount() - texts);
    state.counters["mesh_builds"] = static_cast<double>(Graphic::rebuildCount() - meshes);
}
BENCHMARK(StillScreenFrame)->Unit(benchmark::kMillisecond);

void ThousandTweens(benchmark::State& state) {
    World w;
    Node& root = createNode("Root");
    for (int i = 0; i < 1000; ++i) {
        Node& n = root.addChild("N" + std::to_string(i));
        // Endless loops, so no tween finishes however many iterations run: one 2-second leg is 120
        // steps of 1/60 s.
        tween::localMove(n, {float(i), 10, 0}, 2).loops(-1, LoopType::Yoyo);
    }
    // Steps the tweens directly, without an engine frame, so that only their own cost is timed.
    for (auto _ : state) tween::step(1.0f / 60, 1.0f / 60);
    state.counters["running"] = tween::activeCount();
}
BENCHMARK(ThousandTweens)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The draw-list half of ScrollViewFrame: no engine frame runs between builds, so each build sees
// the same unmoved scene.
void ScrollViewDrawListOnly(benchmark::State& state) {
    World w;
    w.fillScrollView(2000, 50);
    for (auto _ : state) {
        w.renderer.build(w.engine->scenes(), w.list);
        benchmark::DoNotOptimize(w.list.vertexCount());
    }
}
BENCHMARK(ScrollViewDrawListOnly)->Unit(benchmark::kMillisecond);

// The engine half, with no draw list built. The content stays put, so the cost of scrolling is not
// in this figure.
void ScrollViewFrameOnly(benchmark::State& state) {
    World w;
    w.fillScrollView(2000, 50);
    for (auto _ : state) w.engine->frame();
}
BENCHMARK(ScrollViewFrameOnly)->Unit(benchmark::kMillisecond);

} // namespace
