// The notation practice scene's figures: how long it takes to open once its score is stored (template, layer, score
// parse and layout, MIDI player), and the CPU a frame of play costs before drawing, the score scrolling and its
// beats handed to the recogniser.
#include "content/records/stave_practice_data.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "practice/notation/musical_notation_layer.h"
#include "practice/notation/musical_notation_scene.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

struct NotationStage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    NotationStage() {
        StavePracticeData& data = StavePracticeData::Instance();
        data.qvt_url = std::string(PELLOMAR_SOURCE_DIR) + "/samples/scores/hot-cross-buns/hot_cross_buns.qvt";
        data.mp3_url2.clear();
        data.scoreId.clear();
    }
    /// The scene's tree in the world, through its first frame; its layer.
    MusicalNotationLayer* open() {
        if (!holder) {
            holder = &world.scene().addRoot("Holder");
            holder->add<RectTransform>();
        }
        Node& root = TemplateLibrary::global().instantiate(MusicalNotationScene::kTemplate, holder);
        world.frames(1);
        opened = &root;
        return root.get<MusicalNotationLayer>();
    }
    void close() {
        if (opened) destroyNow(*opened);
        opened = nullptr;
        world.frames(1);
    }
    Node* holder = nullptr;
    Node* opened = nullptr;
};

void BM_NotationSceneOpens(benchmark::State& state) {
    NotationStage stage;
    for (auto _ : state) {
        benchmark::DoNotOptimize(stage.open());
        state.PauseTiming();
        stage.close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NotationSceneOpens)->Unit(benchmark::kMillisecond);

void BM_NotationSceneFrameOfPlay(benchmark::State& state) {
    NotationStage stage;
    MusicalNotationLayer* layer = stage.open();
    if (!layer || layer->trackNum() == 0) {
        state.SkipWithError("the score did not load");
        return;
    }
    layer->Play();
    // Past the lead-in measure: the score scrolls and its notes reach the cursor.
    stage.world.seconds(2.5f);
    for (auto _ : state) stage.world.frames(1);
    state.counters["playing"] = layer->IsRun();
    stage.close();
}
// Four seconds of frames: the sample's seventeen notes last ten.
BENCHMARK(BM_NotationSceneFrameOfPlay)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
