// The literacy quizzes' figures: opening once their files are stored (the template built or copied, the groups read,
// the first question or the pictures laid out, the first frame run), and the CPU of a frame while a finger carries
// a picture over the targets, before anything is drawn.
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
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

// The samples' size: three groups of two picture options.
std::string material(int gameType) {
    std::string groups;
    for (int i = 0; i < 3; ++i)
        groups += std::string(i ? "," : "") + R"({"answer":0,"option1":{"img":")" PELLOMAR_SOURCE_DIR
                  R"(/samples/games/literacy-choice/piano.svg"},"option2":{"img":")" PELLOMAR_SOURCE_DIR
                  R"(/samples/games/literacy-choice/drum.svg"}})";
    return R"({"game_type":)" + std::to_string(gameType) +
           R"(,"game_group":{"game_data":[{"material_data":[{"isSuyangLesson":true,"groupArr":[)" + groups + "]}]}]}}";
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

void BM_LiteracyOpens(benchmark::State& state) {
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
BENCHMARK(BM_LiteracyOpens)->ArgName("type")->Arg(25)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_LiteracySortDragFrame(benchmark::State& state) {
    Stage stage;
    LittleGameBase* game = stage.open(26, material(26));
    Node* picture = game ? game->node().find("slots/slot1/picture0") : nullptr;
    auto* drag = picture ? picture->get<DropDrag>() : nullptr;
    if (!drag) {
        state.SkipWithError("no picture to carry");
        return;
    }
    PointerEvent e;
    e.position = screenPointOf(*picture);
    drag->onBeginDrag(e);
    // The finger sweeps to and fro over the train, a move a frame.
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {200 + 900 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 420};
        drag->onDrag(e);
        stage.world.frames(1);
    }
    drag->onEndDrag(e);
    LittleGameBase::Remove(26, true);
}
BENCHMARK(BM_LiteracySortDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
