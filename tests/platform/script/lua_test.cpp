/*
 * Runs short Lua chunks against C++ objects and checks values, errors and lifetimes on both sides
 * of the border. The fixture registers a described component, puts it on a node in a headless
 * engine and holds a Lua machine beside it. Tests hand the component to scripts as a global and
 * read results from the returned list, from the component's own fields or from the ScriptError a
 * failed chunk throws. The last two tests make their own machines, one with limits and one that is
 * closed by its own script.
 */
#include "platform/script/lua.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/scene_types.h"
#include "platform/script/type.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

struct Lamp : Behaviour {
    int brightness = 3;
    std::string colour = "sun";
    Ref<Node> target;
    Event<int> onLit;
    int lit = 0;

    // Scripts reach what is named here, and these names also appear in the error texts the tests
    // look for.
    static void describe(Type<Lamp>& t) {
        t.field("brightness", &Lamp::brightness)
            .field("colour", &Lamp::colour)
            .field("target", &Lamp::target)
            .event("onLit", &Lamp::onLit)
            .method("light", &Lamp::light)
            .method("fail", &Lamp::fail)
            .staticMethod("twice", &Lamp::twice);
    }
    // Raises the event with the running total, not with times: two calls of light(1) hand the
    // handlers 1 and then 2.
    int light(int times) {
        lit += times;
        onLit(lit);
        return lit;
    }
    void fail() { throw ScriptError("the bulb is broken"); }
    static int twice(int n) { return 2 * n; }
};

class LuaTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        resetCaughtFaults();
        Registry& r = Registry::global();
        registerSceneTypes(r);
        // The registry is global and outlives each fixture, so the type and the enum are added
        // only once.
        if (!r.find<Lamp>()) {
            r.add<Lamp>("Lamp");
            r.addEnum("Shade", {{"Warm", 1}, {"Cold", 2}});
        }
        engine = std::make_unique<Engine>(EngineSettings{.headless = true});
        engine->scenes().addBuilder("Blank", [](Scene&) { return true; });
        engine->scenes().load("Blank");
        engine->frame();
        node = &engine->scenes().active()->addRoot("lamp");
        lamp = &node->add<Lamp>();
    }

    std::unique_ptr<Engine> engine;
    Node* node = nullptr;
    Lamp* lamp = nullptr;
    // Declared last and therefore destroyed first. The engine and its lamp live a moment longer,
    // and the lamp's event may still hold handlers of the closed machine.
    LuaEnv lua;
};

TEST_F(LuaTest, ScriptsReachFieldsMethodsStaticsAndEnumsByName) {
    lua.setGlobal("lamp", Value(Ref<Object>(lamp)));
    // Starting from brightness 3 and lit 0, the chunk leaves 3 + 4 = 7 in the C++ field and
    // returns 2 from light(2).
    ValueList r = lua.run(R"(
        lamp.brightness = lamp.brightness + 4
        lamp.colour = "coral"
        local n = lamp:light(2)
        return n, Lamp.twice(21), Shade.Cold, lamp.node.name, lamp.node:get("Lamp") == lamp
    )");
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0].asInt(), 2);
    EXPECT_EQ(r[1].asInt(), 42);
    EXPECT_EQ(r[2].asInt(), 2);
    EXPECT_EQ(r[3].asText(), "lamp");
    EXPECT_TRUE(r[4].asBool());
    EXPECT_EQ(lamp->brightness, 7);
    EXPECT_EQ(lamp->colour, "coral");
}

TEST_F(LuaTest, WrongNamesAndWrongValuesAreLuaErrorsAtTheLine) {
    lua.setGlobal("lamp", Value(Ref<Object>(lamp)));
    struct Case {
        const char* code;
        const char* says;
    };
    const Case cases[] = {
        {"return lamp.brightnes", "Lamp has no field or method \"brightnes\""},
        {"lamp.brightness = 'very'", "Lamp.brightness: expected an integer, got text"},
        {"return Lamp.thrice(1)", "Lamp has no static member \"thrice\""},
        {"return Shade.Hot", "Shade has no static member \"Hot\""},
        {"return Lamp.light(2)", "belongs to an object: call it as object:light()"},
        {"return lamp:light(1, 2)", "takes 1 arguments, not 2"},
        {"\n\nlamp:fail()", "chunk\"]:3: Lamp.fail: the bulb is broken"},
    };
    for (const Case& c : cases) {
        try {
            lua.run(c.code);
            // ADD_FAILURE notes the failure and lets the loop go on, where FAIL would leave the
            // test and skip the remaining cases.
            ADD_FAILURE() << c.code << " ran";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.code << "\n" << e.what();
            EXPECT_NE(std::string(e.what()).find("stack traceback"), std::string::npos) << e.what();
        }
    }
}

// Neither registered nor given a describe(), so scripts can use only what Component itself offers,
// such as enabled and node.
struct Hidden : Component {};

TEST_F(LuaTest, AnUndescribedComponentStillHasWhatEveryComponentHas) {
    Hidden& h = node->add<Hidden>();
    lua.setGlobal("h", Value(Ref<Object>(&h)));
    EXPECT_EQ(lua.run("h.enabled = false; return h.node.name, h.enabled")[0].asText(), "lamp");
    EXPECT_FALSE(h.enabled());
    EXPECT_THROW(lua.run("return h.secret"), ScriptError);
}

TEST_F(LuaTest, ADestroyedObjectIsAnErrorInTheScriptNotACrash) {
    lua.setGlobal("lamp", Value(Ref<Object>(lamp)));
    // A second Lua variable keeps its own hold on the object, which must not keep the component
    // alive or let a script read it once destroyed.
    lua.run("kept = lamp");
    destroyNow(*node);
    engine->frame(); // memory is reclaimed here
    try {
        lua.run("return kept.brightness");
        FAIL() << "a dead object was read";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("a destroyed Lamp was used (.brightness)"), std::string::npos) << e.what();
    }
    // Turning a dead object into text is allowed and still names its type, which keeps it
    // printable in messages.
    EXPECT_EQ(lua.run("return tostring(kept)")[0].asText(), "destroyed Lamp");
}

TEST_F(LuaTest, LuaFunctionsBecomeEventHandlersAndErrorsInThemAreCaught) {
    lua.setGlobal("lamp", Value(Ref<Object>(lamp)));
    // Assigning to an event adds a handler and does not replace the earlier one. The first
    // light(1) passes 1 to both; the second passes 2, which the first handler records and the
    // second turns into an error.
    lua.run(R"(
        seen = {}
        lamp.onLit = function(n) seen[#seen + 1] = n end
        lamp.onLit = function(n) if n > 1 then error("too bright") end end
    )");
    lamp->light(1);
    lamp->light(1);
    EXPECT_EQ(lua.run("return #seen, seen[1], seen[2]")[0].asInt(), 2);
    EXPECT_EQ(caughtFaults(), 1) << "the throwing handler was reported once, the first ran on";
}

TEST_F(LuaTest, CppFunctionsAndTablesWithMixedKeysCrossBothWays) {
    lua.setGlobal("sum", [](std::span<const Value> args) {
        double total = 0;
        for (auto& a : args) total += a.asNumber();
        return Value(total);
    });
    LuaTable panel = lua.newTable();
    LuaTable buttons = lua.newTable();
    // append() numbers from 1 as Lua does, so "cancel" is buttons[2].
    buttons.append(Value("ok")).append(Value("cancel"));
    panel.set("title", Value("Hello")).set(1, Value(10)).set(2, Value(20)).set("buttons", buttons);
    lua.setGlobal("panel", panel);
    ValueList r = lua.run("return sum(panel[1], panel[2], 0.5), panel.title, #panel.buttons, panel.buttons[2]");
    EXPECT_DOUBLE_EQ(r[0].asNumber(), 30.5);
    EXPECT_EQ(r[1].asText(), "Hello");
    EXPECT_EQ(r[2].asInt(), 2);
    EXPECT_EQ(r[3].asText(), "cancel");

    Value v = lua.run("return {3, 4, 5}, {a = 1, [1] = 'x'}")[0];
    ASSERT_EQ(v.kind(), Value::Kind::List);
    EXPECT_EQ(v.asList().size(), 3u);
    // Keys running 1 to n make a List; one text key makes it a Table, whose number keys are then
    // looked up as text, hence "1".
    Value mixed = lua.run("return {a = 1, [1] = 'x'}")[0];
    ASSERT_EQ(mixed.kind(), Value::Kind::Table);
    EXPECT_EQ(mixed["1"].asText(), "x");
    EXPECT_EQ(mixed["a"].asInt(), 1);

    lua.run("function twice(t) return t.n * 2 end");
    LuaTable arg = lua.newTable();
    arg.set("n", Value(21));
    EXPECT_EQ(lua.globalFunction("twice").call({arg})[0].asInt(), 42);
    // Looking up a missing function gives an invalid handle instead of throwing, so callers test
    // valid() before they call.
    EXPECT_FALSE(lua.globalFunction("missing").valid());
}

TEST_F(LuaTest, ErrorsFromCppInsideLuaInsideCppKeepEveryTraceback) {
    lua.run("function inner() error('deep trouble') end");
    lua.setGlobal("viaCpp", [this](std::span<const Value>) {
        // The error leaves the inner Lua call as a C++ exception, crosses this lambda and enters
        // Lua again on its way to the outer run(). The message must keep the names from both
        // levels.
        lua.globalFunction("inner").call();
        return Value();
    });
    try {
        lua.run("local function outer() viaCpp() end\nouter()", "scene.lua");
        FAIL();
    } catch (const ScriptError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("deep trouble"), std::string::npos) << what;
        EXPECT_NE(what.find("scene.lua"), std::string::npos) << what;
        EXPECT_NE(what.find("outer"), std::string::npos) << what;
    }
    EXPECT_EQ(lua.run("return 1 + 1")[0].asInt(), 2) << "the machine is usable after an error";
}

TEST_F(LuaTest, RequireGoesThroughTheLoaders) {
    // A loader returns the module's source text, or nullopt when it does not know the name. If no
    // loader knows it, require fails.
    lua.addLoader([](std::string_view name) -> std::optional<std::string> {
        if (name == "ui/home") return "return { greet = function() return 'hi' end }";
        return std::nullopt;
    });
    EXPECT_EQ(lua.run("return require('ui/home').greet()")[0].asText(), "hi");
    EXPECT_THROW(lua.run("return require('ui/away')"), ScriptError);
}

TEST_F(LuaTest, HandlesOutlivingTheirMachineAreInvalidAndHandlersDoNothing) {
    auto inner = std::make_unique<LuaEnv>();
    inner->setGlobal("lamp", Value(Ref<Object>(lamp)));
    inner->run("count = 0; lamp.onLit = function() count = count + 1 end; function f() end");
    LuaFunction f = inner->globalFunction("f");
    EXPECT_TRUE(f.valid());
    // Closes the machine while the handle f and the lamp's handler still refer to it. Calling f
    // throws, but raising the event is silent and counts no fault.
    inner.reset();
    EXPECT_FALSE(f.valid());
    EXPECT_THROW(f.call(), ScriptError);
    lamp->light(1);
    EXPECT_EQ(caughtFaults(), 0);
}

TEST(LuaSandbox, DataFilesCannotReachTheSystemAndRunawayLoopsStop) {
    LuaEnv sandbox(LuaOptions{.sandbox = true, .memoryLimit = 8 << 20, .instructionLimit = 1'000'000});
    // Missing names still come back as values, so the list holds six nils rather than being empty.
    EXPECT_EQ(sandbox.run("return io, os, require, load, debug, pcall").size(), 6u);
    for (auto& v : sandbox.run("return io, os, require, load, debug, pcall")) EXPECT_TRUE(v.isNil());
    try {
        sandbox.run("while true do end", "loop.lua");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("a loop that never ends"), std::string::npos) << e.what();
    }
    // Each string has more than 100 characters, so the table outgrows 8 << 20 = 8,388,608 bytes
    // long before 1e9 rounds. Whichever limit is met first, the result is a ScriptError.
    EXPECT_THROW(sandbox.run("local t = {} for i = 1, 1e9 do t[i] = ('x'):rep(100) .. i end"), ScriptError);
    EXPECT_EQ(sandbox.run("return 6 * 7")[0].asInt(), 42) << "the budget is per call";
}

} // namespace

namespace {

TEST(LuaLifetime, AScriptThatEndsItsOwnMachineRunsOnToItsEnd) {
    setLogEcho(false);
    auto lua = std::make_unique<LuaEnv>();
    LuaEnv* raw = lua.get();
    // The lambda holds the owning pointer by reference, so the script destroys the LuaEnv while
    // its run() is still on the stack. The chunk must nevertheless finish and deliver 20 + 22;
    // afterwards raw dangles and only r may be used.
    raw->setGlobal("closeMachine", [&lua](std::span<const Value>) {
        lua.reset();
        return Value();
    });
    ValueList r = raw->run("closeMachine() local x = 20 + 22 return x");
    EXPECT_EQ(lua, nullptr);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].asInt(), 42);
}

} // namespace
