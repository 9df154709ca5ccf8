// Figures of the template machinery and the Lua binding.
#include "platform/script/template.h"

#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/lua.h"
#include "platform/script/type.h"

#include <benchmark/benchmark.h>

using namespace pellomar;

namespace {

// Measures copying a template, building one from Lua source, calling a C++ method from Lua, and
// parsing a JSON reply. Two small component types stand in for real ones, and a fixture registers
// them and supplies a headless engine with an empty scene and a template library. The JSON
// benchmark needs none of that and runs on its own.
struct Knob : Component {
    Event<> onClick;
    float value = 0;
    static void describe(Type<Knob>& t) { t.event("onClick", &Knob::onClick).field("value", &Knob::value); }
};

struct Dial : Behaviour {
    Ref<Knob> knob;
    int turns = 0;
    // The strings are the names that templates and Lua use: the script block sets "knob", and both
    // the click binding and dial:turn(1) reach "turn". Renaming one means changing those sources
    // as well.
    static void describe(Type<Dial>& t) { t.field("knob", &Dial::knob).method("turn", &Dial::turn); }
    void turn(int n) { turns += n; }
};

struct World {
    World() {
        setLogEcho(false);
        Registry& r = Registry::global();
        // The registry is global and outlives this object, while each benchmark makes a new World.
        // The two types are added together, so finding one is enough to skip both.
        if (!r.find<Dial>()) {
            r.add<Knob>("Knob");
            r.add<Dial>("Dial");
        }
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        // The builder adds nothing and just reports success; the benchmarks hang their own nodes
        // under the active scene, which therefore has to be loaded first.
        engine->scenes().addBuilder("Bench", [](Scene&) { return true; });
        engine->scenes().load("Bench");
        engine->frame();
        library.addElement("knob", {"Knob"});
    }
    std::unique_ptr<Engine> engine;
    TemplateLibrary library;
};

// Three nodes with a reference and an event binding, copied 6,000 times (figure: under 15 ms).
void BM_SixThousandTemplateCopies(benchmark::State& state) {
    World world;
    auto t = world.library.build("bench/dial.lua", R"(
        return group "Dial" {
          knob "knob" { value = 0.5, onClick = call("Dial", "turn", 1) },
          group "label" {},
          script "Dial" { knob = node "knob" },
        })");
    Node& holder = world.engine->scenes().active()->addRoot("holder");
    for (auto _ : state) {
        // Each copy is a group with two children, so one pass makes 18,000 nodes.
        for (int i = 0; i < 6000; ++i) t->instantiate(&holder);
        state.PauseTiming();
        // Counting down keeps the remaining indices valid even as children go: with 3 children it
        // visits 2, 1, 0, and with none it does nothing. Clearing is off the clock, and the next
        // pass starts with an empty holder.
        for (std::size_t i = holder.childCount(); i-- > 0;) destroy(holder.child(i));
        world.engine->frame();
        state.ResumeTiming();
    }
    // Printed beside the measured time for comparison; exceeding it does not make the benchmark
    // fail.
    state.counters["target_ms"] = 15;
}
BENCHMARK(BM_SixThousandTemplateCopies)->Unit(benchmark::kMillisecond);

void BM_BuildATemplateFromSource(benchmark::State& state) {
    World world;
    for (auto _ : state) {
        auto t = world.library.build("bench/keys.lua", R"(
            return group "Piano" { range(88, function(i) return knob("key" .. i) { value = i, y = i * 10 } end) })");
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_BuildATemplateFromSource)->Unit(benchmark::kMicrosecond);

void BM_LuaCallsADescribedMethod(benchmark::State& state) {
    World world;
    Node& n = world.engine->scenes().active()->addRoot("dial");
    Dial& dial = n.add<Dial>();
    // Declared after the world, so it is destroyed first, while the Dial its global refers to
    // still exists.
    LuaEnv lua;
    lua.setGlobal("dial", Value(Ref<Object>(&dial)));
    lua.run("function spin(k) for i = 1, k do dial:turn(1) end end");
    LuaFunction spin = lua.globalFunction("spin");
    for (auto _ : state) spin.call({Value(1000)});
    // One spin makes 1,000 calls, so the reported rate is per dial:turn call, with the cost of
    // entering Lua spread over all of them.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LuaCallsADescribedMethod)->Unit(benchmark::kMicrosecond);

void BM_ParseAGameDataReply(benchmark::State& state) {
    std::string text = R"({"error":0,"msg":"","data":{"game_type":12,"items":[)";
    for (int i = 0; i < 500; ++i)
        text += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i) +
                R"(,"name":"note","pitch":"C4","time":1.5})";
    // Closes the items array, the data object and the reply itself, in that order.
    text += "]}}";
    for (auto _ : state) benchmark::DoNotOptimize(JsonNode::parse(text));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ParseAGameDataReply)->Unit(benchmark::kMicrosecond);

} // namespace
