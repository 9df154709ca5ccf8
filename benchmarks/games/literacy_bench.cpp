// The literacy quizzes' figures: opening once their files are stored (the template built or copied, the groups read,
// the first question or the pictures laid out, the first frame run), and the CPU of a frame while a finger carries
// a picture over the train, before anything is drawn.
#include "game_kit/drag/drop_drag.h"
#include "platform/input/event_system.h"
#include "platform/ui/rect_transform.h"
#include "sample_stage.h"

#include <cmath>

namespace pellomar {
namespace {

// The sort's sample comes from a lesson's material: the same four pictures, as the game show hands them over.
std::string sortMaterial() {
    std::string groups;
    for (const char* note : {"quarter", "whole", "eighth", "half"}) {
        const std::string picture = bench::storedSample(std::string("literacy-sort/note_") + note + ".svg");
        groups += std::string(groups.empty() ? "" : ",") + R"({"option1":{"img":")" + picture + R"("},"option2":{"img":")" +
                  picture + R"("}})";
    }
    return R"({"game_type":26,"game_group":{"game_data":[{"material_data":[{"groupArr":[)" + groups + "]}]}]}}";
}

void BM_LiteracyOpens(benchmark::State& state) {
    bench::SampleStage stage;
    const int type = static_cast<int>(state.range(0));
    bench::timeOpens(state, stage, type, type == 25 ? bench::sampleMaterial("literacy-choice") : sortMaterial());
}
BENCHMARK(BM_LiteracyOpens)->ArgName("type")->Arg(25)->Arg(26)->Unit(benchmark::kMillisecond);

void BM_LiteracySortDragFrame(benchmark::State& state) {
    bench::SampleStage stage;
    LittleGameBase* game = stage.open(26, sortMaterial());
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
