// The nine-grid game's figures: opening once its files are stored (the template built or copied, the levels read,
// the boards made and filled with stored pictures), and the CPU of a frame while a finger carries a tile across the
// nine-cell board, before anything is drawn.
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/ninegrid/nine_game_controller.h"
#include "games/ninegrid/nine_game_pieces.h"
#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/ui/rect_transform.h"
#include "game_stage.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace pellomar {
namespace {

constexpr int kType = 7;

// The sample's size: a four-cell board and a nine-cell one, texts on the left, stored pictures on the right.
std::string material() {
    std::string levels;
    for (int count : {4, 9}) {
        std::string items;
        for (int j = 0; j < count; ++j)
            items += std::string(j ? "," : "") + R"({"left":"word)" + std::to_string(j) + R"(","right":")" +
                     PELLOMAR_SOURCE_DIR "/samples/games/nine-grid/piano.svg\"}";
        levels += std::string(levels.empty() ? "" : ",") + R"({"count":)" + std::to_string(count) +
                  R"(,"material_data":[)" + items + "]}";
    }
    return R"({"game_type":7,"game_group":{"game_data":[)" + levels + "]}}";
}

void BM_NineGridOpens(benchmark::State& state) {
    bench::GameStage stage;
    bench::timeOpens(state, stage, kType, material());
}
BENCHMARK(BM_NineGridOpens)->Unit(benchmark::kMillisecond);

void BM_NineGridDragFrame(benchmark::State& state) {
    bench::GameStage stage;
    auto* game = static_cast<NineGameController*>(stage.open(kType, material()));
    if (!game || !stage.world.until([&] { return game->loaded(); }, 30)) {
        state.SkipWithError("the boards were not filled");
        return;
    }
    // The nine-cell board, the costlier one: the four-cell board is finished first.
    Node* board = game->Games.front().get();
    for (int j = 0; j < 4; ++j)
        for (NineGameDragLamp* lamp : board->getAllInChildren<NineGameDragLamp>())
            if (lamp->node().name() == std::to_string(j)) {
                PointerEvent e;
                e.position = screenPointOf(lamp->node());
                lamp->drag()->onBeginDrag(e);
                e.position = screenPointOf(*board->find("_" + std::to_string(j)));
                lamp->drag()->onDrag(e);
                lamp->drag()->onEndDrag(e);
            }
    stage.world.seconds(1.5f);
    if (game->Games.empty() || game->cellsOf(*game->Games.front()) != 9) {
        state.SkipWithError("the nine-cell board did not come");
        return;
    }
    board = game->Games.front().get();
    NineGameDragLamp* piece = board->getAllInChildren<NineGameDragLamp>().front();
    PointerEvent e;
    e.position = screenPointOf(piece->node());
    piece->drag()->onBeginDrag(e);
    // The finger sweeps to and fro across the grid and the tray, over every cell, a move a frame.
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {150 + 1000 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 200 + 300 * std::sin(t * 12.566f) * 0.5f + 150};
        piece->drag()->onDrag(e);
        stage.world.frames(1);
    }
    piece->drag()->onEndDrag(e);
    LittleGameBase::Remove(kType, true);
}
BENCHMARK(BM_NineGridDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
