/*
 * Checks that taps, holds and drags injected at screen points reach the right listener callbacks,
 * in the right order and number. Callbacks append words to the shared list heard, or bump local
 * counters, and each test compares the result after running enough frames for timers to expire.
 * Callbacks are bound to an Owner behaviour that SetUp creates anew. Timing matters throughout:
 * waits are counted in frames at 60 per second, so shortening one can hide a late callback.
 */
#include "ui/input/listeners.h"

#include "../platform/render/fixture.h"
#include "core/timing/timer.h"
#include "platform/input/input.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/time.h"
#include "ui/input/click_listener.h"
#include "ui/input/drag.h"

#include <string>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

// Outlives the single test, so SetUp empties it; a test also clears it between its own stages.
std::vector<std::string> heard;

struct Owner : Behaviour {};

class ListenerTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        heard.clear();
        owner = &createNode("Owner").add<Owner>();
    }
    Node& button(const char* name, glm::vec2 centre) {
        Node& n = box(name, centre, {120, 120});
        n.add<Image>();
        return n;
    }
    // The three frames let the tap be handled, and they also set the gap between two successive
    // taps, short enough to count as a double click.
    void tapAt(glm::vec2 p) {
        PointerInjector::tap(p);
        frames(3);
    }
    // Rounds to the nearest frame: 0.7 seconds becomes 42 frames.
    void wait(float seconds) { frames(int(seconds * 60 + 0.5f)); }
    Callback<void(Node&)> note(std::string what) {
        // The word is captured by value because the callback runs long after note has returned.
        return bind(owner, [what](Node&) { heard.push_back(what); });
    }
    Owner* owner = nullptr;
};

TEST_F(ListenerTest, ClickListenerTellsLoneClicksFromDoubleClicksAndLosesNoClickAfterATriple) {
    Node& n = button("Star", {300, 300});
    ClickListener& l = ClickListener::Get(n);
    l.onClick = note("click");
    l.OnDoubleClick(note("double"), note("once"));

    tapAt({300, 300});
    // A lone click can be told only once the time for a second one has run out, so "once" comes
    // late while "click" comes at once.
    wait(0.7f);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "once"}));

    heard.clear();
    tapAt({300, 300});
    tapAt({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "click", "double"}));
    // A third click opens a sequence of its own, and the clicks after it count as usual.
    heard.clear();
    // Comes only three frames after the double click, so it would be lost or misread if the
    // finished pair were still being counted.
    tapAt({300, 300});
    wait(0.7f);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "once"}));
    heard.clear();
    tapAt({300, 300});
    wait(0.7f);
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "once"}));
}

TEST_F(ListenerTest, SafeTimeLimitsOnlyThePlainClickAndASecondGetLiftsIt) {
    Node& n = button("Bell", {300, 300});
    int plain = 0, every = 0;
    ClickListener& l = ClickListener::Get(n, 1.0f);
    l.onClick = bind(owner, [&](Node&) { ++plain; });
    l.onClickAction = bind(owner, [&] { ++every; });
    tapAt({300, 300});
    // A few frames after the first tap, well inside the one-second limit: onClick is held back but
    // onClickAction still runs.
    tapAt({300, 300});
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(every, 2);
    // Calling Get without a time resets the limit on the same listener, and the callbacks already
    // set stay in place.
    ClickListener::Get(n);
    tapAt({300, 300});
    EXPECT_EQ(plain, 2);
    EXPECT_EQ(every, 3);
}

TEST_F(ListenerTest, LongPressFiresWhileHeldAndTwinsOfOneNameKeepTheirOwnTimers) {
    Node& a = button("Key", {300, 300});
    // Same name on purpose: timers keyed by name alone would let one button replace or cancel the
    // other's.
    Node& b = button("Key", {700, 300});
    ClickListener::SetPressTime(a, 1.0f).onLongPress = note("long a");
    ClickListener::SetPressTime(b, 1.0f).onLongPress = note("long b");
    ClickListener::Get(a).onClickAction = bind(owner, [] { heard.push_back("click a"); });

    PointerInjector::hold({300, 300}, 0.8f);
    // Carries on past the 1.0 second mark counted from the press, so a timer that survived the
    // release at 0.8 would show up here.
    wait(1.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"click a"})); // released early: a click, no long press
    heard.clear();

    PointerInjector::down({300, 300}, 0);
    PointerInjector::down({700, 300}, 1);
    wait(1.2f);
    PointerInjector::up({300, 300}, 0);
    PointerInjector::up({700, 300}, 1);
    frames(3);
    // This listener still reports the click after a long press, unlike LongPressClickHandle below.
    // The second button has no click callback, so only "click a" follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"long a", "long b", "click a"}));
}

TEST_F(ListenerTest, TimersOfADestroyedListenerCallNothing) {
    Node& n = button("Drum", {300, 300});
    ClickListener& l = ClickListener::Get(n);
    l.OnDoubleClick(note("double"), note("once"));
    tapAt({300, 300});
    // Destroys the node while the wait for a second click is still running; the pending "once"
    // must neither be heard nor raise a fault.
    destroyNow(n);
    wait(1.0f);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(caughtFaults(), 0);
}

TEST_F(ListenerTest, ASwipeIsReportedOnceFromPressToRelease) {
    Node& n = button("Card", {400, 300});
    // Widened to cover x from 200 to 600, since the press at 300 would miss the default 120-wide
    // button, which starts at 340.
    n.get<RectTransform>()->setSizeDelta({400, 200});
    std::vector<glm::vec2> swipes;
    ClickListener::Get(n).onSlider = bind(owner, [&](Node&, glm::vec2 v) { swipes.push_back(v); });
    PointerInjector::drag({300, 300}, {420, 300}, 0.2f);
    wait(0.5f);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].x, 120, 0.5f);
    EXPECT_NEAR(swipes[0].y, 0, 0.5f);
}

TEST_F(ListenerTest, EventTriggerListenerTellsATapFromADrag) {
    Node& n = button("Row", {400, 300});
    n.get<RectTransform>()->setSizeDelta({400, 200});
    auto& l = EventTriggerListener::Get(n);
    auto say = [&](std::string what) {
        return EventTriggerListener::EventHandler(bind(owner, [what](Node&, PointerEvent&) { heard.push_back(what); }));
    };
    l.onPointerDown = say("down");
    l.onPointerUp = say("up");
    l.onScrollClick = say("scroll click");
    l.onClick = say("click");
    l.onBeginDrag = say("begin");
    l.onEndDrag = say("end");
    tapAt({400, 300});
    // The scroll click comes before the up and the plain click after it; a drag replaces both with
    // begin and end.
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "scroll click", "up", "click"}));
    heard.clear();
    PointerInjector::drag({300, 300}, {500, 300}, 0.2f);
    wait(0.5f);
    EXPECT_EQ(heard, (std::vector<std::string>{"down", "begin", "up", "end"}));
}

TEST_F(ListenerTest, LongPressHandleSwallowsTheClickThatEndsALongPress) {
    Node& n = button("Pad", {300, 300});
    auto& h = n.add<LongPressClickHandle>();
    h.OnLongPress.add(bind(owner, [] { heard.push_back("long"); }));
    h.OnClick.add(bind(owner, [] { heard.push_back("click"); }));
    PointerInjector::hold({300, 300}, 0.9f);
    wait(1.2f);
    PointerInjector::hold({300, 300}, 1.2f);
    // Each wait is longer than the hold before it, so one gesture is over before the next begins.
    // The threshold lies between the 0.9 hold, a click, and the 1.2 hold, a long press.
    wait(1.5f);
    tapAt({300, 300});
    EXPECT_EQ(heard, (std::vector<std::string>{"click", "long", "click"}));
}

TEST_F(ListenerTest, OnScreenDragStaysInsideItsAreaAndADragIsNoTap) {
    Node& parent = box("Area", {667, 375}, {1334, 750});
    Node& n = box("Window", {0, 0}, {200, 100}, &parent);
    auto* rt = n.get<RectTransform>();
    // Anchored to the top left of a screen-sized area, so y is negative downwards and anchored
    // (300, -300) is screen point (300, 450).
    rt->setAnchors({0, 1}, {0, 1});
    rt->setAnchoredPosition({300, -300});
    n.add<Image>();
    auto& drag = n.add<OnScreenUIDrag>();
    int taps = 0;
    drag.onClick = bind(owner, [&](Node&) { ++taps; });
    frames(2);
    // A 200 by 100 window in a 1000 by 800 area keeps its centre half its size from each edge: x
    // from 100 to 900, y from -50 to -750.
    drag.SetMaxRectAndOffset({1000, 800}, {0, 0});
    drag.DragRangeLimit({5000, 5000});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(900, -50));
    drag.DragRangeLimit({-5000, -5000});
    EXPECT_EQ(rt->anchoredPosition(), glm::vec2(100, -750));

    rt->setAnchoredPosition({300, -300});
    PointerInjector::drag({300, 450}, {400, 450}, 0.2f);
    wait(0.5f);
    EXPECT_GT(rt->anchoredPosition().x, 350);
    EXPECT_EQ(taps, 0);
    const glm::vec2 at = rt->anchoredPosition();
    // Taps where the drag left the window, turning the anchored y back into a screen y with the
    // height of 750.
    tapAt({at.x, 750 + at.y});
    EXPECT_EQ(taps, 1);
}

} // namespace
