// The keyboard games' figures (the register animals and the black keys' groups): opening once their files are stored (the template built or copied, the sounds read,
// the animals at home, the first frame run), and the CPU of a frame while a finger carries an animal over the piano,
// before anything is drawn.
#include "game_kit/drag/drop_drag.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"
#include "sample_stage.h"

#include <cmath>

namespace pellomar {
namespace {

void BM_KeysOpens(benchmark::State& state) {
    bench::SampleStage stage;
    bench::timeOpens(state, stage, 75, bench::sampleMaterial("piano-animals"));
}
BENCHMARK(BM_KeysOpens)->Unit(benchmark::kMillisecond);

void BM_KeysDragFrame(benchmark::State& state) {
    bench::SampleStage stage;
    LittleGameBase* game = stage.openSample(75, "piano-animals");
    Node* animal = game ? game->node().find("Background/GameArea/Anims/sheep") : nullptr;
    auto* drag = animal ? animal->get<DropDrag>() : nullptr;
    if (!drag) {
        state.SkipWithError("no animal to carry");
        return;
    }
    PointerEvent e;
    e.position = screenPointOf(*animal);
    drag->onBeginDrag(e);
    // The finger sweeps to and fro over the piano's three parts, a move a frame.
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {200 + 900 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 180};
        drag->onDrag(e);
        stage.world.frames(1);
    }
    drag->onEndDrag(e);
    LittleGameBase::Remove(75, true);
}
BENCHMARK(BM_KeysDragFrame)->Unit(benchmark::kMicrosecond);

void BM_DragKeyboardOpens(benchmark::State& state) {
    bench::SampleStage stage;
    bench::timeOpens(state, stage, 74, bench::sampleMaterial("drag-keyboard"));
}
BENCHMARK(BM_DragKeyboardOpens)->Unit(benchmark::kMillisecond);

void BM_DragKeyboardDragFrame(benchmark::State& state) {
    bench::SampleStage stage;
    LittleGameBase* game = stage.openSample(74, "drag-keyboard");
    Node* group = game ? game->node().find("GameArea/TopKeyboard/TopKey0") : nullptr;
    auto* drag = group ? group->get<DropDrag>() : nullptr;
    if (!drag) {
        state.SkipWithError("no loose group to carry");
        return;
    }
    PointerEvent e;
    e.position = screenPointOf(*group);
    drag->onBeginDrag(e);
    // The finger sweeps to and fro over the strip, a move a frame.
    int frame = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(frame++ % 240) / 240.0f;
        e.position = {200 + 900 * (0.5f - 0.5f * std::cos(t * 6.2831853f)), 300};
        drag->onDrag(e);
        stage.world.frames(1);
    }
    drag->onEndDrag(e);
    LittleGameBase::Remove(74, true);
}
BENCHMARK(BM_DragKeyboardDragFrame)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace pellomar
