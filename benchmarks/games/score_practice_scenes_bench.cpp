// The score-practice scenes' opening once their files are stored: "MultiScoreScene" on its packaged score (template
// copied, score parsed, rendered and laid out in lines, the MIDI player made, the first frames run) and
// "JazzDrumScene" on the drum groove. The first open of a fresh program builds the templates from their files too.
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "practice/score/jazz_drum_scene.h"
#include "practice/score/score_practice_scene.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace pellomar {
namespace {

void BM_ScorePracticeSceneOpens(benchmark::State& state) {
    bench::SampleStage stage;
    const char* templ = state.range(0) == 0 ? MultiScoreScene::kTemplate : JazzDrumScene::kTemplate;
    using Clock = std::chrono::steady_clock;
    auto open = [&] {
        Node& scene = TemplateLibrary::global().instantiate(templ);
        // The scene reads its score on its first frame; the first lines come a frame later.
        stage.world.frames(2);
        return &scene;
    };
    const auto start = Clock::now();
    Node* scene = open();
    state.counters["first_open_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    for (auto _ : state) {
        state.PauseTiming();
        destroyNow(*scene);
        stage.world.frames(1);
        state.ResumeTiming();
        scene = open();
    }
    destroyNow(*scene);
    stage.world.frames(1);
}
BENCHMARK(BM_ScorePracticeSceneOpens)->ArgName("drum")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
