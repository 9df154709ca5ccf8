/*
 * Exercises the pointer listener that sits on a node and the event bus that carries numbered
 * events to observers. Sending only queues an event; the queue is worked off when the world runs a
 * frame, including what observers send during delivery. Observers are registered by address and
 * live on the test's stack here, so each must be removed before the test ends.
 */
#include "game_kit/piano/waterfall_flow.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

using WaterfallFlow::EventData;
using WaterfallFlow::Event1;
using WaterfallFlow::EventID;
using WaterfallFlow::EventManager;
using WaterfallFlow::EventObserver;
using WaterfallFlow::EventTriggerListener;

struct Owner : Behaviour {};

struct Observer : EventObserver {
    void HandleEvent(const EventData& event) override {
        seen.push_back(static_cast<int>(event.eid));
        // Runs inside the delivery, after the id is noted, so a test can send a further event from
        // there.
        if (onSeen) onSeen();
    }
    std::vector<int> seen;
    std::function<void()> onSeen;
};

class WaterfallFlowTest : public ::testing::Test {
protected:
    testing::TestWorld world;
};

TEST_F(WaterfallFlowTest, OneListenerANodeWhoseCallbacksAreReplaced) {
    Node& key = world.scene().addRoot("key");
    Owner& owner = world.scene().addRoot("owner").add<Owner>();
    EventTriggerListener& listener = EventTriggerListener::Get(key);
    EXPECT_EQ(&EventTriggerListener::Get(key), &listener);
    std::vector<std::string> heard;
    listener.onDown = bind(&owner, [&](Node& n) { heard.push_back("first " + n.name()); });
    // Assigning replaces the earlier callback instead of adding to it, so the press below is heard
    // once.
    listener.onDown = bind(&owner, [&](Node& n) { heard.push_back("second " + n.name()); });
    PointerEvent e;
    static_cast<PointerDownHandler&>(listener).onPointerDown(e);
    EXPECT_EQ(heard, (std::vector<std::string>{"second key"}));
}

TEST_F(WaterfallFlowTest, TheBusDeliversOnceAnObserverPerIdAndDropsWhatNobodyHears) {
    EventManager* manager = EventManager::Instance();
    ASSERT_EQ(EventManager::existing(), manager);
    EXPECT_EQ(EventManager::Instance(), manager) << "the live one is found again";
    Observer both, second;
    EventManager::Register(&both, {EventID::EVENT_1, EventID::EVENT_2});
    // Overlaps the registration above on purpose: the observer must still get EVENT_1 once, not
    // twice.
    EventManager::Register(&both, {EventID::EVENT_1});
    manager->RegisterObj(&second, EventID::EVENT_2);
    EventData::CreateEvent(EventID::EVENT_1).Send();
    Event1(EventID::EVENT_2).Send();
    EXPECT_TRUE(both.seen.empty()) << "queued until the frame";
    world.frames(1);
    EXPECT_EQ(both.seen, (std::vector<int>{10001, 10002}));
    EXPECT_EQ(second.seen, (std::vector<int>{10002}));

    // What a delivery sends goes out in the same frame.
    second.onSeen = [] { EventData(EventID::EVENT_1).Send(); };
    // Both observers get 10002, and the hook of the second then sends EVENT_1, which only the
    // first has asked for. The second never hears its own event, so the hook does not set itself
    // off again.
    EventData(EventID::EVENT_2).Send();
    world.frames(1);
    EXPECT_EQ(both.seen, (std::vector<int>{10001, 10002, 10002, 10001}));
    second.onSeen = nullptr;

    EventManager::Remove(&both);
    EventData(EventID::EVENT_1).Send();
    world.frames(1);
    EXPECT_EQ(both.seen.size(), 4u);
    // The second observer is still registered, but for EVENT_2 only, so EVENT_1 has no taker and
    // must not stay in the queue.
    EXPECT_TRUE(manager->eventQueue.empty()) << "an event nobody observes is dropped";
    EventManager::Remove(&second);
}

} // namespace
} // namespace pellomar
