// The balance game's two figures: how long it takes to open once its files are stored (the template built and
// copied, the data read, the first round laid out and its first frame run), and the CPU a frame of play costs
// before anything is drawn.
#include "games/balance/balance_looks.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "game_stage.h"

#include <benchmark/benchmark.h>

#include <functional>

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

void BM_BalanceOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    bench::GameStage stage;
    bench::timeOpens(state, stage, gameType, material(gameType), [&state](LittleGameBase& game) {
        int nodes = 0;
        std::function<void(Node&)> count = [&](Node& n) {
            ++nodes;
            for (auto& c : n.children()) count(*c);
        };
        count(game.node());
        state.counters["nodes"] = nodes;
    });
}
BENCHMARK(BM_BalanceOpens)->ArgName("type")->Arg(4)->Arg(103)->Arg(34)->Unit(benchmark::kMillisecond);

void BM_BalanceFrameOfPlay(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    bench::GameStage stage;
    auto* game = static_cast<BalanceLoader*>(stage.open(gameType, material(gameType)));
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
