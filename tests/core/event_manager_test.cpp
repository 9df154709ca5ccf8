/*
 * Checks the event bus, above all what a send does when its handlers change the bus under it.
 * Listeners append their names to one list held by the fixture, and the order of calls is read off
 * that list. The bus is a single instance that outlives a test, so SetUp empties it first.
 */
#include "core/events/event_manager.h"

#include "platform/base/fault.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

/// Handlers that record their calls, and can change the bus while a send runs.
struct Listener : Trackable {
    std::vector<std::string>* calls = nullptr;
    std::string name;
    // Runs after the call is recorded, so a handler that throws or removes itself still shows in
    // the list.
    std::function<void()> during;
    void on(const ValueList& args) {
        calls->push_back(args.empty() ? name : name + ":" + args[0].asText());
        if (during) during();
    }
};

class EventManagerTest : public ::testing::Test {
protected:
    void SetUp() override { bus.OnRecycled(); }
    Listener& listener(std::string name) {
        auto& l = listeners.emplace_back(std::make_unique<Listener>());
        l->calls = &calls;
        l->name = std::move(name);
        return *l;
    }
    // Binds afresh at each call, so refusing duplicates and removing a handler depend on the bus
    // comparing owner and method.
    OnEvent handler(Listener& l) { return bind(&l, &Listener::on); }

    EventManager& bus = EventManager::Instance();
    std::vector<std::string> calls;
    // Held by pointer so that a listener keeps its address when the vector grows; handlers and
    // test references point at it.
    std::vector<std::unique_ptr<Listener>> listeners;
};

TEST_F(EventManagerTest, HandlersRunInOrderAndDuplicatesAreRefused) {
    auto& a = listener("a");
    auto& b = listener("b");
    EXPECT_TRUE(bus.Register("k", handler(a)));
    EXPECT_TRUE(bus.Register("k", handler(b)));
    EXPECT_FALSE(bus.Register("k", handler(a)));
    EXPECT_TRUE(bus.Send("k", {Value("x")}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST_F(EventManagerTest, KeysStayUntilRemovedWhole) {
    auto& a = listener("a");
    EXPECT_FALSE(bus.Send("never"));
    bus.Register("k", handler(a));
    bus.UnRegister("k", handler(a));
    // Send answers whether the key exists, not whether anyone was called: k without handlers still
    // gives true.
    EXPECT_TRUE(bus.hasRegister("k"));
    EXPECT_TRUE(bus.Send("k"));
    EXPECT_TRUE(calls.empty());
    bus.UnRegister("k");
    EXPECT_FALSE(bus.hasRegister("k"));
    EXPECT_FALSE(bus.Send("k"));
    bus.Register("z", handler(a));
    bus.OnRecycled();
    EXPECT_FALSE(bus.Send("z"));
}

TEST_F(EventManagerTest, ChangesDuringASend) {
    auto& a = listener("a");
    auto& b = listener("b");
    auto& c = listener("c");
    // a removes itself: b still runs now, a never again.
    a.during = [&] { bus.UnRegister("k", handler(a)); };
    // b, the last one, adds c: c runs in the same send.
    b.during = [&] { bus.Register("k", handler(c)); };
    bus.Register("k", handler(a));
    bus.Register("k", handler(b));
    bus.Send("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "c"}));
    calls.clear();
    // Otherwise b would try to register c again in the second send.
    b.during = nullptr;
    bus.Send("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"b", "c"}));
}

TEST_F(EventManagerTest, RemovingTheKeyInsideAHandlerStillCallsTheNextOnce) {
    auto& a = listener("a");
    auto& b = listener("b");
    auto& c = listener("c");
    a.during = [&] { bus.UnRegister("k"); };
    for (auto* l : {&a, &b, &c}) bus.Register("k", handler(*l));
    EXPECT_TRUE(bus.Send("k"));
    // Three listeners are needed here: b still gets its call after the key is gone, and c shows
    // that the send ends there.
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, AFaultyHandlerDoesNotStopTheOthers) {
    resetCaughtFaults();
    auto& a = listener("a");
    auto& b = listener("b");
    a.during = [] { throw ScriptError("broken"); };
    bus.Register("k", handler(a));
    bus.Register("k", handler(b));
    EXPECT_TRUE(bus.Send("k"));
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    // The throw is caught and counted once. The counter is global, hence the resets on both sides.
    EXPECT_EQ(caughtFaults(), 1);
    resetCaughtFaults();
}

TEST_F(EventManagerTest, ADeadOwnersHandlerIsSkipped) {
    auto& b = listener("b");
    {
        Listener gone;
        gone.calls = &calls;
        gone.name = "gone";
        // The binding outlives its owner; as a Trackable, the owner's end is noticed and the call
        // is left out.
        bus.Register("k", bind(&gone, &Listener::on));
    }
    bus.Register("k", handler(b));
    bus.Send("k");
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));
}

} // namespace
} // namespace pellomar
