// The picture bar-line games' figures: opening once their files are stored (the template built or copied, the
// questions read, the first question's bars laid out and its first frame run), and the CPU of a frame while a finger
// carries a bar line over the picture, before anything is drawn.
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/barlines/bar_line_placing.h"
#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "game_stage.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace pellomar {
namespace {

// Three questions of the samples' size: seven areas, three of them bar lines, over a stored score picture.
std::string material(int gameType) {
    std::string areas;
    for (int i = 0; i < 7; ++i)
        areas += std::string(i ? "," : "") + R"({"x":)" + std::to_string(0.2 + 0.1 * i) +
                 R"(,"y":0.35,"width":0.03,"height":0.3,"isCorrect":)" + (i % 2 ? "1" : "0") + "}";
    std::string list;
    for (int q = 0; q < 3; ++q)
        list += std::string(q ? "," : "") + R"({"question_id":"q","material_data":[{"music_img":")" PELLOMAR_SOURCE_DIR
                R"(/samples/games/place-bar-lines/twinkle.svg","beat":"","target_area":[)" + areas + "]}]}";
    return R"({"game_type":)" + std::to_string(gameType) + R"(,"game_group":{"game_data":[)" + list + "]}}";
}

void BM_BarLineOpens(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    bench::GameStage stage;
    bench::timeOpens(state, stage, gameType, material(gameType));
}
BENCHMARK(BM_BarLineOpens)->ArgName("type")->Arg(16)->Arg(35)->Arg(104)->Unit(benchmark::kMillisecond);

void BM_BarLineDragFrame(benchmark::State& state) {
    const int gameType = static_cast<int>(state.range(0));
    bench::GameStage stage;
    auto* game = static_cast<BarLinePlacing*>(stage.open(gameType, material(gameType)));
    if (!game || !stage.world.until([&] { return game->node().find("staveObj/hint6") != nullptr; })) {
        state.SkipWithError("the question's areas were not laid out");
        return;
    }
    Node* bar = game->node().find("lineContainer/line0/line");
    auto* drag = bar ? bar->get<DropDrag>() : nullptr;
    if (!drag) {
        state.SkipWithError("no bar line");
        return;
    }
    PointerEvent e;
    e.position = screenPointOf(*bar);
    drag->onBeginDrag(e);
    // The finger sweeps to and fro across the picture, over every area, a move a frame.
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {200 + 900 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 360};
        drag->onDrag(e);
        stage.world.frames(1);
    }
    drag->onEndDrag(e);
    LittleGameBase::Remove(gameType, true);
}
BENCHMARK(BM_BarLineDragFrame)->ArgName("type")->Arg(16)->Arg(35)->Arg(104)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
