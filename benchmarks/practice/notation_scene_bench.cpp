// The notation practice scene's figures: how long it takes to open once its score is stored (template, layer, score
// parse and layout, MIDI player), the CPU a frame of play costs before drawing, the score scrolling and its beats
// handed to the recogniser, and how long after a note's onset in the microphone its beat takes its colour, timed in
// the real program.
#include "../games/sample_stage.h"
#include "content/records/stave_practice_data.h"
#include "scene_stage.h"
#include "platform/script/type.h"
#include "practice/notation/musical_notation_layer.h"
#include "practice/notation/musical_notation_scene.h"

#include <benchmark/benchmark.h>

#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

struct NotationStage : bench::SceneStage {
    NotationStage() {
        StavePracticeData& data = StavePracticeData::Instance();
        data.qvt_url = std::string(PELLOMAR_SOURCE_DIR) + "/samples/scores/hot-cross-buns/hot_cross_buns.qvt";
        data.mp3_url2.clear();
        data.scoreId.clear();
    }
    /// The scene's tree in the world, through its first frame; its layer.
    MusicalNotationLayer* open() { return openTemplate(MusicalNotationScene::kTemplate).get<MusicalNotationLayer>(); }
};

void BM_NotationSceneOpens(benchmark::State& state) {
    NotationStage stage;
    bench::timeSceneOpens(state, stage);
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

// The scene from its card, the song played on the beat into the microphone: from each onset through the audio
// engine's recogniser, its answer queued to the main thread and the beat coloured, on every material.
[[maybe_unused]] const bool heardToColoured = bench::timeScenarioHeardOnEveryMaterial(
    "BM_NotationHeardToColoured", "heard-notation", "benchmarks/practice/notation_heard.lua");

} // namespace
} // namespace pellomar
