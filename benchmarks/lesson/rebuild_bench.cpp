// The lesson player's two hot paths: the rebuild of every view after a jump in a long lesson (5,000 events over
// twenty views), the per-frame check for a due event, and how late a lone event fires.
#include "lesson/player/fake_screen.h"
#include "lesson/resources/bit_resource_object_factory.h"
#include "support/test_world.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace pellomar {
namespace {

using namespace ZIR;

/// A lesson of `events` events over twenty resources of four kinds: each is shown, played, paused and hidden in turn.
std::string longLesson(int events) {
    const int kinds[] = {ResourceType_Image, ResourceType_Audio, ResourceType_Video, ResourceType_Tuner};
    std::string out = R"({"resources":[)";
    for (int r = 1; r <= 20; ++r)
        out += (r > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(r) + R"(,"name":"r","type":)" +
               std::to_string(kinds[r % 4]) + "}";
    out += R"(],"events":[)";
    const int cycle[] = {BITEventType_Show, BITEventType_Play, BITEventType_Pause, BITEventType_Hidden};
    for (int i = 0; i < events; ++i)
        out += (i ? "," : "") + std::string(R"({"time":100,"type":)") + std::to_string(cycle[(i / 20) % 4]) +
               R"(,"resourceId":)" + std::to_string(i % 20 + 1) + R"(,"x":0.1})";
    return out + "]}";
}

struct Lesson {
    Lesson(int events) {
        BITResourceObjectFactory::clearViews();
        for (ResourceType t : {ResourceType_Image, ResourceType_Audio, ResourceType_Video, ResourceType_Tuner})
            BITResourceObjectFactory::registerView(t, [this](int) -> IBITResourceObject* {
                return &world.scene().addRoot("view").add<testing::RecordingView>();
            });
        player.Init({{"mode", "preview"}, {"eventJSON", longLesson(events)}});
    }
    ~Lesson() { BITResourceObjectFactory::clearViews(); }
    testing::TestWorld world;
    testing::FakeScreen screen{world.scene().addRoot("screen")};
    LessonPlayer player{screen};
};

void BM_RebuildAfterSeek(benchmark::State& state) {
    Lesson lesson(static_cast<int>(state.range(0)));
    const int end = static_cast<int>(state.range(0)) * 100;
    int target = 0;
    for (auto _ : state) {
        target = (target + end / 7) % end; // jumps all over the lesson
        lesson.player.resetObjectsStatus(target);
    }
    state.SetLabel("budget 16 ms a rebuild");
}
BENCHMARK(BM_RebuildAfterSeek)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_DueCheckWithNothingDue(benchmark::State& state) {
    Lesson lesson(5000);
    lesson.player._masterTimeLinePlaying = true;
    for (auto _ : state) benchmark::DoNotOptimize(lesson.player.fireDueEvent(50));
}
BENCHMARK(BM_DueCheckWithNothingDue);

// Events 100 ms apart, each alone when due, with the player stepped once a frame at 60 frames a second: how many frames
// after its time each one fires (the worst of them).
void BM_LoneEventLateness(benchmark::State& state) {
    constexpr int kEvents = 500;
    constexpr double kFrameMs = 1000.0 / 60;
    double worst = 0;
    int fired = 0;
    for (auto _ : state) {
        Lesson lesson(kEvents);
        lesson.player._masterTimeLinePlaying = true;
        const auto& events = lesson.player.getCurrentEventArr();
        fired = 0;
        for (int frame = 0; fired < kEvents && frame < kEvents * 10; ++frame) {
            const double now = frame * kFrameMs;
            const int index = fired;
            if (!lesson.player.fireDueEvent(static_cast<float>(now))) continue;
            ++fired;
            worst = std::max(worst, (now - events[static_cast<std::size_t>(index)].absoluteTime) / kFrameMs);
        }
    }
    state.counters["fired"] = fired;
    state.counters["frames_late"] = fired == kEvents ? worst : 1e9;
}
BENCHMARK(BM_LoneEventLateness)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pellomar
