// What the games' opening benchmarks share: the game show's host in a world of the whole app, a game opened in it
// with its data, and the figure of opening one: its very first open in the program (the template built from its
// file) and every open after it once its files are stored.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace pellomar::bench {

struct GameStage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Node* host = nullptr;
    GameStage() {
        host = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua").find("Host");
        world.frames(1);
    }
    /// Hands the game its data, plays it and runs a frame.
    LittleGameBase* open(int gameType, const std::string& data) {
        LittleGameBase* game = LittleGameBase::SetData(gameType, data, host, LittleGameMode::Homework);
        LittleGameBase::BranchPlay(gameType);
        world.frames(1);
        return game;
    }
};

/// Times opening a game: `first_open_ms` is the program's first open of it, the iterations the opens after it.
inline void measureOpens(benchmark::State& state, int gameType, const std::string& data, double& firstOpen) {
    GameStage stage;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    if (!stage.open(gameType, data)) {
        state.SkipWithError("the game did not open");
        return;
    }
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (firstOpen < 0) firstOpen = took;
    state.counters["first_open_ms"] = firstOpen;
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(gameType, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(gameType, data));
    }
    LittleGameBase::Remove(gameType, true);
}

} // namespace pellomar::bench
