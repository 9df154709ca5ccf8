// The fish games' figures: how long each opens once its files are stored (the program's first open, which builds
// the template from its file and decodes its pictures, reported apart), and the CPU a frame of play costs before
// anything is drawn while the most moves: the whole shoal fleeing to the conch.
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "games/fish/eat_fish_game.h"
#include "platform/base/random.h"
#include "sample_stage.h"

#include <benchmark/benchmark.h>

namespace pellomar {
namespace {

void BM_FishGameOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 64, 0); // the game show's engine
    const std::string data = bench::sampleMaterial(type == 49 ? "eat-fish" : "fishing");
    bench::timeOpens(state, stage, type, data);
    state.SetLabel("budget 150 ms");
}
BENCHMARK(BM_FishGameOpens)->ArgName("type")->Arg(49)->Unit(benchmark::kMillisecond);

/// A frame of the eat-fish game with every fish swimming to the conch, lined up anew every second.
void BM_EatFishFleeingFrame(benchmark::State& state) {
    bench::SampleStage stage;
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 64, 0);
    auto* game = static_cast<GWait_EatFishGame*>(stage.openSample(49, "eat-fish"));
    if (!game || game->screen.smallfishCount == 0) {
        state.SkipWithError("no shoal");
        return;
    }
    AndroidCallbackHelper& mic = AndroidCallbackHelper::instance();
    Random random(3);
    int frame = 0;
    for (auto _ : state) {
        // A new game every second, before the first fish reaches the conch: the whole shoal always flees.
        if (++frame % 60 == 0) {
            state.PauseTiming();
            game->screen.newGame(random);
            game->StartPlayGame();
            state.ResumeTiming();
        }
        mic.volumeCallFromJava("-8");
        stage.world.frames(1);
    }
    state.counters["fish"] = game->screen.smallfishCount;
    LittleGameBase::Remove(49, true);
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_EatFishFleeingFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
