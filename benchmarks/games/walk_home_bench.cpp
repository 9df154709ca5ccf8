// The walk-home quiz under the game show's host: its first open in the process (template built), an open once the
// files are stored (budget 150 ms each), and a frame of play with Lolo walking and the road scrolling (budget 1 ms).
#include "game_kit/base/little_game_base.h"
#include "platform/scene/node.h"
#include "platform/ui/controls/selectable.h"
#include "game_stage.h"

#include <benchmark/benchmark.h>

#include <string>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

std::string stored(const std::string& file) {
    return "file://" + std::string(PELLOMAR_BINARY_DIR) + "/samples/games/walk-home/" + file;
}

std::string walkData() {
    auto picture = [](int answer) {
        return R"({"question":")" + stored("ask_quarter.mp3") + R"(","answer":)" + std::to_string(answer) +
               R"(,"options":[{"type":0,"option":")" + stored("note_whole.svg") + R"("},{"type":0,"option":")" +
               stored("note_quarter.svg") + R"("},{"type":0,"option":")" + stored("note_half.svg") + R"("}]})";
    };
    const std::string words = R"({"answer":2,"options":[{"type":-1,"option":"2拍"},{"type":-1,"option":"3拍"},)"
                              R"({"type":-1,"option":"4拍"}]})";
    return R"({"game_type":55,"game_group":{"game_data":[{"material_data":[{"selectList":[)" + picture(1) + "," +
           words + "," + picture(0) + "]}]}]}}";
}

struct Show : bench::GameStage {
    /// From the hand-over to the first question's cards on show.
    LittleGameBase* open(const std::string& data) {
        return openUntil(55, data, [](Node& game) {
            return game.find("Background/GameArea/PanelOptions/Option2") != nullptr;
        });
    }
};

void BM_OpenWalkHomeFirst(benchmark::State& state) {
    Show show;
    const std::string data = walkData();
    for (auto _ : state) show.open(data);
    LittleGameBase::Remove(55, true);
    state.SetLabel("budget 150 ms, the first open of the process");
}
BENCHMARK(BM_OpenWalkHomeFirst)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_OpenWalkHome(benchmark::State& state) {
    Show show;
    const std::string data = walkData();
    show.open(data);
    for (auto _ : state) {
        state.PauseTiming();
        LittleGameBase::Remove(55, true);
        show.frame();
        state.ResumeTiming();
        show.open(data);
    }
    state.SetLabel("budget 150 ms");
}
BENCHMARK(BM_OpenWalkHome)->Unit(benchmark::kMillisecond);

/// Right after a right card: the stone flies, Lolo walks with his frames, the road scrolls, the message fades.
void BM_WalkHomeFrame(benchmark::State& state) {
    Show show;
    LittleGameBase* game = show.open(walkData());
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 200 == 0) {
            state.PauseTiming();
            // A new game now and then, so that every frame measured is one of walking.
            show.open(walkData());
            if (Node* card = game->node().find("Background/GameArea/PanelOptions/Option1"))
                card->get<Button>()->onClick();
            state.ResumeTiming();
        }
        show.frame();
    }
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_WalkHomeFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
