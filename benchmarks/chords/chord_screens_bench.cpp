// The chord screens' figures: how long the chord library, the full-screen chord practice and the strumming practice
// take to open once their files are stored (template, chords, first solver run and diagrams), the CPU a frame costs
// before drawing while each is in use, and how long a tap on a quality takes to list its diagrams.
#include "notation/chords/chord_node.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/chords/kit/chord_node_item.h"
#include "practice/chords/lesson/chord_practice.h"
#include "practice/chords/lesson/chord_practice_rhythm.h"
#include "practice/chords/library/chord_library_scene.h"
#include "support/layer_world.h"
#include "ui/input/click_listener.h"

#include <benchmark/benchmark.h>

#include <functional>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

enum Screen { Library = 0, Practice = 1, Strumming = 2 };

struct Stage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Node* root = nullptr;
    Stage() {
        world.frames(1);
    }
    /// The screen as its card opens it: its template on a canvas, and its first frame.
    bool open(Screen screen) {
        const char* file = screen == Library    ? ChordLibraryScene::kTemplate
                           : screen == Practice ? nullptr
                                                : nullptr;
        if (file) {
            // A scene template fills the scene with its root, as the scene's builder does.
            root = &TemplateLibrary::global().get(file).fillScene(world.scene());
        } else {
            Node& canvas = world.scene().addRoot("Canvas");
            const char* prefab = screen == Practice ? ChordPractice::kTemplate : ChordPracticeRhythm::kTemplate;
            root = &TemplateLibrary::global().instantiate(ChordNode::templateFile(prefab), &canvas);
        }
        world.frames(1);
        return root != nullptr;
    }
    void close() {
        if (root) destroy(root->parent() ? *root->parent() : *root);
        root = nullptr;
        world.frames(1);
    }
};

void BM_ChordScreenOpens(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    Stage stage;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.open(screen));
        state.PauseTiming();
        stage.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChordScreenOpens)->ArgName("screen")->Arg(Library)->Arg(Practice)->Arg(Strumming)->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_ChordScreenFrame(benchmark::State& state) {
    const auto screen = static_cast<Screen>(state.range(0));
    Stage stage;
    if (!stage.open(screen)) {
        state.SkipWithError("the screen did not open");
        return;
    }
    // Past the strumming practice's count-down and into its bars; the others are in use from the start.
    stage.world.seconds(5);
    for (auto _ : state) stage.world.frames(1);
    stage.close();
}
BENCHMARK(BM_ChordScreenFrame)->ArgName("screen")->Arg(Library)->Arg(Practice)->Arg(Strumming)->Iterations(120)
    ->Unit(benchmark::kMicrosecond);

void BM_QualityTapToDiagrams(benchmark::State& state) {
    Stage stage;
    if (!stage.open(Library)) {
        state.SkipWithError("the library did not open");
        return;
    }
    Node* results = stage.root->find("Panel/ChordPanel/Results/List/Viewport/Content");
    int listed = 0;
    // Qualities 9 and m7 in turn: each tap names the chord, runs the solver and the classifier, and lists the first
    // class's fingerings as diagrams, which are drawn in the frame that follows.
    const char* qualities[] = {"Left/Qualities/Viewport/Content/18", "Left/Qualities/Viewport/Content/10"};
    int i = 0;
    for (auto _ : state) {
        Node* quality = stage.root->find(qualities[i++ % 2]);
        if (!quality) {
            state.SkipWithError("no quality button");
            return;
        }
        ClickListener::Get(*quality).onClick(*quality);
        stage.world.frames(1);
        listed = results ? static_cast<int>(results->getAllInChildren<ChordNodeItem>().size()) : 0;
    }
    state.counters["diagrams"] = listed;
    stage.close();
}
BENCHMARK(BM_QualityTapToDiagrams)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
