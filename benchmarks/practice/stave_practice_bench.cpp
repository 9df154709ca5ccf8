// The tablature practice page's figures: how long the scene takes to open once its score is stored (templates, the
// band, score parse and layout of every track, MIDI, the recogniser), and the CPU a frame of a graded take costs
// before drawing, the band scrolling under the cursor.
#include "content/records/stave_practice_data.h"
#include "notation/tablature/cc_stave_layer.h"
#include "practice/stave/stave_practice.h"
#include "practice/stave/stave_practice_scene.h"
#include "scene_stage.h"

#include <benchmark/benchmark.h>

#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

struct StaveStage : bench::SceneStage {
    StaveStage() {
        StavePracticeData& data = StavePracticeData::Instance();
        data.scoreId = "guitar-twinkle";
        data.scoreName = "小星星";
        data.qvt_url = std::string(PELLOMAR_SOURCE_DIR) + "/samples/scores/guitar-twinkle/guitar_twinkle.qvt";
        data.mp3_url1.clear();
        data.mp3_url2.clear();
    }
    /// The scene's tree in the world, through its first frame; its page.
    StavePractice* open() {
        Node* page = openTemplate(StavePracticeScene::kTemplate).find("pageParent/StavePracticeLayer(Clone)");
        return page ? page->get<StavePractice>() : nullptr;
    }
};

void BM_StavePracticeOpens(benchmark::State& state) {
    StaveStage stage;
    bench::timeSceneOpens(state, stage);
}
BENCHMARK(BM_StavePracticeOpens)->Unit(benchmark::kMillisecond);

void BM_StavePracticeFrameOfPlay(benchmark::State& state) {
    StaveStage stage;
    StavePractice* page = stage.open();
    CCStaveLayer* band = page ? page->GetStaveLayer() : nullptr;
    if (!band || !band->loaded()) {
        state.SkipWithError("the score did not load");
        return;
    }
    page->Play();
    // Past the count-down and the lead-in measure: the band scrolls and its beats reach the cursor.
    stage.world.seconds(8);
    for (auto _ : state) stage.world.frames(1);
    state.counters["playing"] = band->isPlaying();
    stage.close();
}
// Four seconds of frames: the sample lasts twenty.
BENCHMARK(BM_StavePracticeFrameOfPlay)->Iterations(240)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
