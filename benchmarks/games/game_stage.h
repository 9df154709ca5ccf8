// What the games' benchmarks share: the game show's host in a headless world of the whole app, a game opened in it
// with its data, and the figures of opening one (its very first open in the program, the template built from its
// file, and every open after it) and of a frame of its play.
#pragma once

#include "game_kit/base/little_game_base.h"
#include "platform/anim/tween.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/ui/layout.h"
#include "support/layer_world.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <utility>

namespace pellomar::bench {

struct GameStage {
    testing::LayerWorld<testing::Layer::App> world{PELLOMAR_BINARY_DIR};
    Node* host = nullptr;
    GameStage() {
        host = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua").find("Host");
        world.frames(1);
    }
    /// Hands the game its data and plays it, as the game show does, with no frame after it.
    LittleGameBase* hand(int type, const std::string& data) {
        LittleGameBase* game = LittleGameBase::SetData(type, data, host, LittleGameMode::Homework);
        LittleGameBase::BranchPlay(type);
        return game;
    }
    /// Hands the game its data, plays it and runs a frame.
    LittleGameBase* open(int type, const std::string& data) {
        LittleGameBase* game = hand(type, data);
        world.frames(1);
        return game;
    }
    /// A frame with the tweens and the layout stepped too, as a shown frame has them.
    void frame() {
        world.frames(1);
        tween::step(1.f / 60, 1.f / 60);
        LayoutSystem::update();
    }
    /// Hands the game its data and plays shown frames until `ready` holds of its node, at most `frames` of them.
    LittleGameBase* openUntil(int type, const std::string& data, const std::function<bool(Node&)>& ready,
                              int frames = 600) {
        LittleGameBase* game = hand(type, data);
        for (int i = 0; game && i < frames && !ready(game->node()); ++i) frame();
        return game;
    }
};

/// Opens `type` on `data` on the stage as often as the benchmark asks, the last copy removed (untimed) before each.
/// The program's very first open of a type, which builds its template from the file where later ones copy the built
/// one, is reported apart as "first_open_ms"; `firstOpened`, when given, looks at the game that first open made.
template <class Stage>
void timeOpens(benchmark::State& state, Stage& stage, int type, const std::string& data,
               const std::function<void(LittleGameBase&)>& firstOpened = {}) {
    static std::map<int, std::pair<double, double>> firstOpen;
    // The wall clock, and the processor time of all the program's threads (the pictures are drawn in bands on
    // helpers): on a loaded machine the first grows with the load, the second much less.
    auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = cpuMs();
    LittleGameBase* game = stage.open(type, data);
    if (!game) {
        state.SkipWithError("the game did not open");
        return;
    }
    firstOpen.try_emplace(type,
                          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
                          cpuMs() - cpuStart);
    state.counters["first_open_ms"] = firstOpen[type].first;
    state.counters["first_open_cpu_ms"] = firstOpen[type].second;
    if (firstOpened) firstOpened(*game);
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(type, true);
        stage.world.frames(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(stage.open(type, data));
    }
    LittleGameBase::Remove(type, true);
}

/// A frame of play as the benchmark's unit: `type` opened on `data`, `seconds` of play run first (untimed: past the
/// count-down and into the moving part), then one frame an iteration; the game removed after.
template <class Stage>
void timeFramesOfPlay(benchmark::State& state, Stage& stage, int type, const std::string& data, float seconds) {
    if (!stage.open(type, data)) return state.SkipWithError("the game did not open");
    stage.world.seconds(seconds);
    for (auto _ : state) stage.world.frames(1);
    LittleGameBase::Remove(type, true);
}

/// One frame an iteration, each while `playing` still holds after it: a play that stops before the measurement ends
/// fails the benchmark with `ended`, and false is given back.
template <class Stage>
bool timeFramesWhilePlaying(benchmark::State& state, Stage& stage, const std::function<bool()>& playing,
                            const char* ended = "the song ended during the measurement") {
    for (auto _ : state) {
        stage.world.frames(1);
        if (!playing()) {
            state.SkipWithError(ended);
            return false;
        }
    }
    return true;
}

} // namespace pellomar::bench
