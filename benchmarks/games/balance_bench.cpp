// The balance game's two figures: how long it takes to open once its files are stored (the template built and
// copied, the data read, the first round laid out and its first frame run), and the CPU a frame of play costs
// before anything is drawn.
#include "game_kit/base/little_game_base.h"
#include "games/balance/balance_looks.h"
#include "platform/io/files.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>

namespace pellomar {
namespace {

std::string material(int gameType) {
    // Three rounds of the sample's size: one to five free balls.
    if (gameType == 103)
        return R"({"game_type":103,"game_group":{"game_data":[
            {"material_data":[{"count":1,"bg":"","materials":[{"value":3},{"value":2},{"value":1},{"value":4}]}]},
            {"material_data":[{"count":2,"bg":"","materials":[{"value":2},{"value":0.5},{"value":3},{"value":1},{"value":0.5},{"value":2}]}]}]}})";
    return R"({"game_type":)" + std::to_string(gameType) + R"(,"game_group":{"game_data":[
        {"count":1,"material_data":[{"value":2,"idx":0},{"value":1,"idx":1},{"value":1,"idx":2},{"value":4,"idx":3}]},
        {"count":1,"material_data":[{"value":4,"idx":0},{"value":2,"idx":1},{"value":3,"idx":2},{"value":1,"idx":3},{"value":0.5,"idx":4},{"value":1,"idx":0}]}]}})";
}

struct Stage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Node* host = nullptr;
    Stage() {
        host = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua").find("Host");
        world.frames(1);
    }
    LittleGameBase* open(int gameType) {
        LittleGameBase* game = LittleGameBase::SetData(gameType, material(gameType), host, LittleGameMode::Homework);
        LittleGameBase::BranchPlay(gameType);
        world.frames(1);
        return game;
    }
};

void BM_BalanceOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    using Clock = std::chrono::steady_clock;
    // The first open builds the template from its file; later ones copy the built template.
    // Benchmark runs this function several times; only its very first open of a type builds the template.
    static std::map<int, double> firstOpen;
    const auto start = Clock::now();
    if (!stage.open(gameType)) {
        state.SkipWithError("the game did not open");
        return;
    }
    int nodes = 0;
    std::function<void(Node&)> count = [&](Node& n) {
        ++nodes;
        for (auto& c : n.children()) count(*c);
    };
    count(LittleGameBase::pooled(gameType)->node());
    state.counters["nodes"] = nodes;
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    firstOpen.try_emplace(gameType, took);
    state.counters["first_open_ms"] = firstOpen[gameType];
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(gameType, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(gameType));
    }
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_BalanceOpens)->ArgName("type")->Arg(4)->Arg(103)->Arg(34)->Unit(benchmark::kMillisecond);

void BM_BalanceFrameOfPlay(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    Stage stage;
    auto* game = static_cast<BalanceLoader*>(stage.open(gameType));
    if (!game || !game->node().find("Alldasheds") || game->node().find("Alldasheds")->childCount() == 0) {
        state.SkipWithError("no round was laid out");
        return;
    }
    // The beam swings between the pans, so every frame turns it and its pans and counts down.
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 90 == 0 && game && game->balancePoleRoation)
            game->balancePoleRoation->rightCount = (frame / 90) % 2 ? 9.0f : 0.5f;
        stage.world.frames(1);
    }
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_BalanceFrameOfPlay)->ArgName("type")->Arg(4)->Arg(103)->Arg(34)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
