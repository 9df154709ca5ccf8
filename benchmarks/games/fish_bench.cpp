// The fish games' figures: how long each opens once its files are stored (the program's first open, which builds
// the template from its file and decodes its pictures, reported apart), and the CPU a frame of play costs before
// anything is drawn while the most moves (the whole shoal fleeing to the conch; the net hauled while the fish
// scroll), and the time from a strummed chord to the fish it catches.
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "games/fish/eat_fish_game.h"
#include "games/fish/fishing_game.h"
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
BENCHMARK(BM_FishGameOpens)->ArgName("type")->Arg(49)->Arg(53)->Unit(benchmark::kMillisecond);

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

/// A frame of the fishing game while the chain hauls the net up: the fish scroll, the caught ones fly to the tank.
void BM_FishingHaulFrame(benchmark::State& state) {
    bench::SampleStage stage;
    if (!AudioProcess::AudioPtr()) AudioProcess::create(32000, 64, 0);
    auto* game = static_cast<GWait_FishingGame*>(stage.openSample(53, "fishing"));
    if (!game || !game->playable) {
        state.SkipWithError("the game did not start");
        return;
    }
    // Past the count of three, then a catch of every fish until a haul is under way.
    for (int i = 0; i < 60 * 4; ++i) stage.world.frames(1);
    auto strum = [] {
        GWait_FishingGame::audioCallBackWithValidLocal(Array<int>({3, 3, 3, 3}), Array<float>({440, 330, 262, 392}), 1,
                                                       4, 0);
    };
    for (int i = 0; i < 60 * 20 && game->run.fishedCount < game->oneRoundPlayTimes; ++i) {
        if (!game->inNetFishObjList.empty()) strum();
        stage.world.frames(1);
    }
    for (int i = 0; i < 50; ++i) stage.world.frames(1); // the catch lands and the chain comes down
    for (auto _ : state) stage.world.frames(1);
    state.counters["hauling"] = game->run.isAudioPrecssEnd ? 1 : 0;
    state.counters["fish_on_screen"] = static_cast<double>(game->stream.fishIndex - game->stream.recyleNoteIndex);
    LittleGameBase::Remove(53, true);
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_FishingHaulFrame)->Iterations(240)->Unit(benchmark::kMicrosecond);

/// From a strum entering the microphone to the fish landing in the net, in the real program (four strums).
void BM_FishingStrumToCatch(benchmark::State& state) {
    std::vector<double> latencies;
    for (auto _ : state) latencies = bench::heardLatencies(53, "fishing_catch.lua");
    if (latencies.empty()) return state.SkipWithError("no fish was caught");
    state.counters["catch_ms_max"] = latencies.back();
    state.counters["catch_ms_median"] = latencies[latencies.size() / 2];
    state.counters["catches"] = static_cast<double>(latencies.size());
}
BENCHMARK(BM_FishingStrumToCatch)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
