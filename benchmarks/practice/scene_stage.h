// What the practice screens' benchmarks share: a headless world of the whole app with a holder in which a screen's
// tree is opened and closed again, and the loop that times opening it.
#pragma once

#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pellomar::bench {

struct SceneStage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Node* holder = nullptr;
    /// The tree now open, the one `close` destroys.
    Node* opened = nullptr;

    SceneStage() {
        holder = &world.scene().addRoot("Holder");
        holder->add<RectTransform>();
    }
    /// A template's tree under the holder, through its first frame.
    Node& openTemplate(const std::string& path) {
        Node& root = TemplateLibrary::global().instantiate(path, holder);
        shown(root);
        return root;
    }
    /// Runs the first frame of a tree made under the holder and takes it as the one open.
    void shown(Node& root) {
        world.frames(1);
        opened = &root;
    }
    void close() {
        if (opened) destroyNow(*opened);
        opened = nullptr;
        world.frames(1);
    }
};

/// Opens the stage's screen as often as the benchmark asks, each one closed again (untimed) after it.
template <class Stage>
void timeSceneOpens(benchmark::State& state, Stage& stage) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.open());
        state.PauseTiming();
        stage.close();
        state.ResumeTiming();
    }
}

} // namespace pellomar::bench
