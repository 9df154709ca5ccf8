// The put-pitch games' figures: opening on their samples once the files are stored (the template built or copied,
// the rounds read and the first round's sounds asked for, its first frame run), and the CPU of a frame while a
// finger carries a singing figure to and fro over the pillars, before anything is drawn.
#include "game_kit/drag/drop_drag.h"
#include "games/pitch/put_pitch_game.h"
#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"
#include "sample_stage.h"

#include <cmath>

namespace pellomar {
namespace {

const char* sampleOf(int type) { return type == 107 ? "put-pitch-new" : type == 31 ? "send-birds-home" : "put-pitch"; }

void BM_PutPitchOpens(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    bench::timeOpens(state, stage, type, bench::sampleMaterial(sampleOf(type)));
}
BENCHMARK(BM_PutPitchOpens)->ArgName("type")->Arg(6)->Arg(107)->Arg(31)->Unit(benchmark::kMillisecond);

void BM_PutPitchDragFrame(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    bench::SampleStage stage;
    auto* game = static_cast<PutPitchGame*>(stage.openSample(type, sampleOf(type)));
    if (!game || !stage.world.until([&] { return game->board().pieceCount() >= 2; })) {
        state.SkipWithError("the round was not laid out");
        return;
    }
    // The opening song, then the figures take touches.
    stage.world.seconds(12);
    DropDrag* drag = nullptr;
    for (DropDrag* d : game->node().getAllInChildren<DropDrag>(false)) drag = d;
    if (!drag) {
        state.SkipWithError("no figure");
        return;
    }
    PointerEvent e;
    e.position = screenPointOf(drag->node());
    drag->onBeginDrag(e);
    // The finger sweeps across the pillars, a move a frame, while the figure sings and its notes drift.
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {300 + 700 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 420};
        drag->onDrag(e);
        stage.world.frames(1);
    }
    drag->onEndDrag(e);
    LittleGameBase::Remove(type, true);
}
BENCHMARK(BM_PutPitchDragFrame)->ArgName("type")->Arg(6)->Arg(107)->Arg(31)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
