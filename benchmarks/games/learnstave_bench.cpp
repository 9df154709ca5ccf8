// The learn-stave games' figures: opening once their files are stored (the template built or copied, the exercise
// read, the windows and sprites or the lamps laid out, the first frame run), and the CPU of a frame while a finger
// carries a lamp over the staff, before anything is drawn.
#include "game_kit/base/little_game_base.h"
#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>

namespace pellomar {
namespace {

// The samples' size: seven windows, four sprites.
std::string material(int gameType) {
    return R"({"game_type":)" + std::to_string(gameType) +
           R"(,"game_group":{"game_data":[{"material_data":[{"window":[0,1,2,3,4,5,6],"sprite":[0,1,2,3],
           "musicList":[{"audio":"","name":"2"},{"audio":"","name":"0"},{"audio":"","name":"4"},{"audio":"","name":"1"}]}]}]}})";
}

struct Stage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Node* host = nullptr;
    Stage() {
        host = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua").find("Host");
        world.frames(1);
    }
    LittleGameBase* open(int gameType, const std::string& data) {
        LittleGameBase* game = LittleGameBase::SetData(gameType, data, host, LittleGameMode::Homework);
        LittleGameBase::BranchPlay(gameType);
        world.frames(1);
        return game;
    }
};

void BM_LearnStaveOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    using Clock = std::chrono::steady_clock;
    // Only the very first open of a type builds its template; benchmark runs this function several times.
    static std::map<int, double> firstOpen;
    const std::string data = material(gameType);
    const auto start = Clock::now();
    if (!stage.open(gameType, data)) {
        state.SkipWithError("the game did not open");
        return;
    }
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    firstOpen.try_emplace(gameType, took);
    state.counters["first_open_ms"] = firstOpen[gameType];
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(gameType, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(gameType, data));
    }
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_LearnStaveOpens)->ArgName("type")->Arg(29)->Arg(106)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
