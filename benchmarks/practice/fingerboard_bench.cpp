// The drawn fingerboard: opening it once its files are stored (budget 150 ms), and a frame of a timed run with four
// fingers held on the current chord's dots, before drawing (budget 1 ms).
#include "platform/anim/tween.h"
#include "platform/input/event_system.h"
#include "ui/input/listeners.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/layout.h"
#include "practice/chords/fingerboard/simulate_fingerboard_data.h"
#include "practice/chords/fingerboard/simulate_fingerboard_scene.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <string>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

struct Board {
    Board() {
        world.frames(1);
    }
    /// A timed run of one chord with four fingers (x32033 on the guitar: fingers 3, 4, 1, 2).
    SimulateFingerboardScene* open() {
        SimulateFingerboardData* store = SimulateFingerboardData::Instance();
        store->Clear();
        store->currentType = SimulateFingerboardType::FIXATION;
        store->selectChordNodeList.push_back({"Cadd9", 1, {3, 3, 0, 2, 3, -1}, {3, 4, -1, 1, 2, -1}, {}});
        root = &TemplateLibrary::global().instantiate(SimulateFingerboardScene::kTemplate, &world.scene().addRoot("Bench"));
        frame();
        return root->get<SimulateFingerboardScene>();
    }
    void close() {
        if (root) destroy(*root);
        root = nullptr;
        frame();
    }
    void frame() {
        world.frames(1);
        tween::step(1.f / 60, 1.f / 60);
        LayoutSystem::update();
    }
    testing::LayerWorld<testing::Layer::Practice> world{PELLOMAR_BINARY_DIR};
    Node* root = nullptr;
};

void BM_OpenFingerboard(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        SimulateFingerboardScene* scene = board.open();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        board.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFingerboard)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FingerboardFrameFourFingers(benchmark::State& state) {
    Board board;
    SimulateFingerboardScene* scene = board.open();
    scene->OnPlayBtnClick();
    for (int i = 0; i < 200; ++i) board.frame(); // past the count-in
    // Four fingers go down on the four dots, as their pointer handlers hear it.
    int held = 0;
    if (Node* points = scene->node().find("points"))
        for (auto& child : points->children())
            if (child->activeSelf() && child->name().starts_with("dot"))
                if (auto* touch = child->get<EventTriggerListener>(); touch && touch->onPointerDown) {
                    PointerEvent e;
                    touch->onPointerDown(*child, e);
                    ++held;
                }
    board.frame();
    state.counters["fingers"] = held;
    for (auto _ : state) board.frame();
}
BENCHMARK(BM_FingerboardFrameFourFingers)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
