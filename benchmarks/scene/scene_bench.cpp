// Frame costs of the scene engine: hooks, idle nodes, clones and waiting routines.
#include "platform/scene/scene.h"

#include "platform/base/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"

#include <benchmark/benchmark.h>

using namespace pellomar;

namespace {

struct Spinner : Behaviour {
    float angle = 0;
    void onFrame() override { angle += 1; }
};
struct Marker : Component {
    int value = 0;
    static void describe(Type<Marker>& t) { t.field("value", &Marker::value); }
};
struct Waiter : Behaviour {
    Routine sleep() {
        for (;;) co_await wait::seconds(1000);
    }
};

struct World {
    World() {
        setLogEcho(false);
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        engine->scenes().addBuilder("Bench", [](Scene&) { return true; });
        engine->scenes().load("Bench");
        engine->frame();
        scene = engine->scenes().active();
    }
    std::unique_ptr<Engine> engine;
    Scene* scene;
};

void registerOnce() {
    static bool done = false;
    if (!done) Registry::global().add<Marker>("BenchMarker");
    done = true;
}

// 10,000 nodes, 1,000 of them with a frame hook; the target is under 0.3 ms a frame.
void BM_FrameOverTenThousandNodes(benchmark::State& state) {
    World w;
    Node& root = w.scene->addRoot("root");
    for (int i = 0; i < 100; ++i) {
        Node& group = root.addChild("group" + std::to_string(i));
        for (int k = 0; k < 99; ++k) {
            Node& n = group.addChild("n");
            if (k < 10) n.add<Spinner>();
        }
    }
    w.engine->frame();
    w.engine->frame();
    for (auto _ : state) w.engine->frame();
    state.counters["target_ms"] = 0.3;
}
BENCHMARK(BM_FrameOverTenThousandNodes)->Unit(benchmark::kMillisecond);

// Inactive nodes cost nothing per frame: compare with an empty scene.
void BM_FrameOverInactiveNodes(benchmark::State& state) {
    World w;
    Node& root = w.scene->addRoot("root");
    root.setActive(false);
    for (int i = 0; i < state.range(0); ++i) root.addChild("idle").add<Spinner>();
    w.engine->frame();
    for (auto _ : state) w.engine->frame();
}
BENCHMARK(BM_FrameOverInactiveNodes)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 6,000 clones of a three-node template; the target is under 15 ms.
void BM_SixThousandClones(benchmark::State& state) {
    registerOnce();
    World w;
    auto proto = std::make_unique<Node>("card");
    proto->add<Marker>();
    proto->addChild("face").add<Marker>();
    proto->addChild("back");
    Node& holder = w.scene->addRoot("holder");
    for (auto _ : state) {
        for (int i = 0; i < 6000; ++i) clone(*proto, &holder);
        state.PauseTiming();
        destroyNow(holder.child(0)); // keep the tree from growing across iterations
        while (holder.childCount() > 0) destroyNow(holder.child(0));
        w.engine->frame();
        state.ResumeTiming();
    }
    state.counters["target_ms"] = 15;
}
BENCHMARK(BM_SixThousandClones)->Unit(benchmark::kMillisecond);

// 1,000 routines waiting on a timer; the target is under 0.05 ms a frame.
void BM_ThousandWaitingRoutines(benchmark::State& state) {
    World w;
    Node& root = w.scene->addRoot("root");
    for (int i = 0; i < 1000; ++i) {
        auto& b = root.addChild("w").add<Waiter>();
        b.startRoutine(b.sleep());
    }
    w.engine->frame();
    for (auto _ : state) w.engine->frame();
    state.counters["target_ms"] = 0.05;
}
BENCHMARK(BM_ThousandWaitingRoutines)->Unit(benchmark::kMillisecond);

} // namespace
