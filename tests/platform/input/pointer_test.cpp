/*
 * Plays scripted gestures and raw queued events into a small scene, then checks what the handlers
 * heard, what Input reports and which nodes a raycast returns. A test places boxes, gives them an
 * Image to be hit and a Listener to be heard, injects a gesture and runs frames so that it is
 * played. Listeners append "Node.event" to one shared list, so a comparison of that list checks
 * the order of events across nodes as well as their presence.
 */
#include "../render/fixture.h"
#include "platform/input/event_system.h"
#include "platform/input/raycast_scene.h"
#include "platform/input/input.h"

#include <algorithm>
#include <string>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

// Shared by the listeners of all nodes and cleared in SetUp; otherwise the events of an earlier
// test in the same process would still be in it.
std::vector<std::string> heard;

struct Listener : Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  BeginDragHandler,
                  DragHandler,
                  EndDragHandler,
                  PointerEnterHandler,
                  PointerExitHandler {
    void onPointerDown(PointerEvent& e) override { heard.push_back(node().name() + ".down"); }
    void onPointerUp(PointerEvent& e) override { heard.push_back(node().name() + ".up"); }
    void onPointerClick(PointerEvent& e) override {
        // Records the node under the pointer too, which can be a child of the one handling the
        // click, as in "Button.click:Icon".
        heard.push_back(node().name() + ".click:" + (e.currentRaycast ? e.currentRaycast->name() : "-"));
    }
    void onBeginDrag(PointerEvent&) override { heard.push_back(node().name() + ".begin"); }
    void onDrag(PointerEvent&) override {
        // Drags in a row on one node make one entry, so the expected lists do not depend on how
        // many frames a drag took.
        if (heard.empty() || heard.back() != node().name() + ".drag") heard.push_back(node().name() + ".drag");
    }
    void onEndDrag(PointerEvent&) override { heard.push_back(node().name() + ".end"); }
    void onPointerEnter(PointerEvent&) override { heard.push_back(node().name() + ".enter"); }
    void onPointerExit(PointerEvent&) override { heard.push_back(node().name() + ".exit"); }
};

class PointerTest : public ScreenTest {
protected:
    void SetUp() override {
        // The base sets up first, so clearing afterwards also drops anything heard during that
        // step.
        ScreenTest::SetUp();
        heard.clear();
    }
    void play(int n = 30) { frames(n); }
};

TEST_F(PointerTest, ATapClicksAfterUpAndBubblesToTheNearestHandler) {
    Node& button = box("Button", {300, 300}, {200, 100});
    button.add<Image>();
    button.add<Listener>();
    // The icon has an Image but no Listener: the tap hits it, and its events go to the button
    // above it.
    Node& icon = box("Icon", {0, 0}, {50, 50}, &button);
    icon.get<RectTransform>()->setAnchoredPosition({0, 0});
    icon.add<Image>();
    PointerInjector::tap({300, 300});
    play(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"Button.enter", "Button.down", "Button.up", "Button.click:Icon",
                                               "Button.exit"}));
}

TEST_F(PointerTest, ADragBeginsPastTheThresholdAndCancelsTheClick) {
    Node& card = box("Card", {300, 300}, {200, 200});
    card.add<Image>();
    card.add<Listener>();
    // At 60 frames a second 0.2 s is 12 frames, so the 30 played below cover the whole gesture.
    // The expected list has up before end and no click.
    PointerInjector::drag({300, 300}, {360, 300}, 0.2f);
    play(30);
    EXPECT_EQ(heard, (std::vector<std::string>{"Card.enter", "Card.down", "Card.begin", "Card.drag", "Card.up",
                                               "Card.end", "Card.exit"}));
}

TEST_F(PointerTest, HitsSkipDisabledGraphicsHitFlagsBlockedGroupsAndMaskedParts) {
    Node& back = box("Back", {300, 300}, {300, 300});
    back.add<Image>();
    Node& off = box("Off", {300, 300}, {100, 100});
    // Still an enabled Image, but one that asks not to be hit.
    off.add<Image>().raycastTarget = false;
    Node& blocked = box("Blocked", {300, 300}, {100, 100});
    blocked.add<CanvasGroup>().blocksRaycasts = false;
    blocked.add<Image>();
    Node& clear = box("Clear", {300, 300}, {80, 80});
    clear.add<Image>().setColor(palette::clear);
    // Hits come front to back, and Clear was made last, so it leads. Off and Blocked lie at the
    // same point and must not appear.
    auto hits = EventSystem::raycastAll({300, 300});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0], &clear); // alpha 0 still hit
    EXPECT_EQ(hits[1], &back);
    clear.get<Image>()->setEnabled(false);
    EXPECT_EQ(EventSystem::raycast({300, 300}), &back);
    back.add<Mask>();
    // Spill is 1000 wide and centred on Back, so it runs from x -200 to 800 while the mask spans
    // 150 to 450. At 300 it is hit; at 700 it is there but cut away, and nothing else lies below.
    Node& spill = box("Spill", {0, 0}, {1000, 100}, &back);
    spill.get<RectTransform>()->setAnchoredPosition({0, 0});
    spill.add<Image>();
    EXPECT_EQ(EventSystem::raycast({300, 300}), &spill);
    EXPECT_EQ(EventSystem::raycast({700, 300}), nullptr);
    // A rectangle mask's padding clips short of its edge; the masking node itself is still hit there.
    back.get<Mask>()->setEnabled(false);
    // The first padding value moves the mask's left edge from 150 to 250. At x 200 Spill is
    // therefore clipped and Back answers; at 300 Spill is hit again.
    back.add<RectMask2D>().padding = {100, 0, 0, 0};
    EXPECT_EQ(maskRectOf(back).x, screenRectOf(back).x + 100);
    EXPECT_EQ(EventSystem::raycast({200, 300}), &back);
    EXPECT_EQ(EventSystem::raycast({300, 300}), &spill);
}

TEST_F(PointerTest, SeveralFingersAreTrackedAndTheMouseCountsInItsReleaseFrame) {
    PointerInjector::down({100, 100}, 0);
    PointerInjector::down({500, 100}, 2);
    play(1);
    EXPECT_EQ(Input::touchCount(), 2);
    // Finger 0 also acts as the mouse button.
    EXPECT_TRUE(Input::mouseButtonDown());
    PointerInjector::up({100, 100}, 0);
    play(1);
    // The lifted finger is still counted in the frame of its release and is gone in the next.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::mouseButtonUp());
    play(1);
    EXPECT_EQ(Input::touchCount(), 1);
    // touch takes a position in the list, not a finger id: finger 2 is at position 0 once finger 0
    // has gone.
    EXPECT_EQ(Input::touch(0).fingerId, 2);
}

TEST_F(PointerTest, APressAndReleaseWithinOneFrameStillLastAFrame) {
    Node& drum = box("Drum", {300, 300}, {200, 200});
    drum.add<Image>();
    drum.add<Listener>();
    // A quick click: the window hands over the press and the release in the same frame.
    Input::queue({PointerAction::Down, 0, {300, 300}});
    Input::queue({PointerAction::Move, 0, {305, 300}});
    Input::queue({PointerAction::Up, 0, {305, 300}});
    play(1);
    // Only the press is delivered in this frame; the release waits for the next. The move of 5
    // units stays below the drag threshold, so the click still follows.
    EXPECT_EQ(heard, (std::vector<std::string>{"Drum.enter", "Drum.down"}));
    EXPECT_TRUE(Input::mouseButton());
    EXPECT_TRUE(Input::mouseButtonDown());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touch(0).phase, TouchPhase::Began);
    play(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"Drum.enter", "Drum.down", "Drum.up", "Drum.click:Drum", "Drum.exit"}));
    EXPECT_FALSE(Input::mouseButton());
    EXPECT_TRUE(Input::mouseButtonUp());
    // A release of a press from an earlier frame is not held back.
    Input::queue({PointerAction::Down, 0, {300, 300}});
    play(1);
    Input::queue({PointerAction::Up, 0, {300, 300}});
    play(1);
    EXPECT_TRUE(Input::mouseButtonUp());
}

TEST_F(PointerTest, HeldFingersStayDownTogetherWhileAnotherOneDrags) {
    const std::vector<glm::vec2> held = {{300, 400}, {600, 400}, {900, 400}};
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        Node& dot = box(names[i], held[i], {80, 80});
        dot.add<Image>();
        dot.add<Listener>();
    }
    Node& handle = box("Handle", {600, 150}, {120, 200});
    handle.add<Image>();
    handle.add<Listener>();
    // The hold lasts 30 frames. The drag starts after 2 of them and takes 12, so it ends well
    // before the held fingers lift.
    PointerInjector::press(held, 0.5f);
    play(2);
    // Handle spans y 50 to 250, so the moving finger stays on it from 80 to 220 and does not reach
    // dot B, which starts at 360.
    PointerInjector::drag({600, 80}, {600, 220}, 0.2f);
    play(4);
    EXPECT_EQ(Input::touchCount(), 4) << "three held and one dragging";
    play(40);
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(PointerInjector::busy());
    // Every held box was pressed before the drag began and lifted after it ended.
    auto at = [](const std::string& what) { return std::find(heard.begin(), heard.end(), what) - heard.begin(); };
    ASSERT_LT(at("Handle.drag"), static_cast<long>(heard.size()));
    for (const char* name : names) {
        EXPECT_LT(at(std::string(name) + ".down"), at("Handle.begin")) << name;
        EXPECT_GT(at(std::string(name) + ".up"), at("Handle.end")) << name;
        // An event that was not heard is given the length of the list as its position, so the
        // check above would pass for a finger that was never lifted. This one rules that out.
        EXPECT_LT(at(std::string(name) + ".up"), static_cast<long>(heard.size())) << name;
    }
}

// The look check asks one walk of the scene what a finger reaches at many points: each answer is the one the finger
// would get, through masks inside masks and under what lies on top.
TEST_F(PointerTest, OneWalkOfTheSceneAnswersEveryPointAsAFingerThere) {
    Node& back = box("Back", {300, 300}, {400, 400}); // [100, 500] both ways
    back.add<Image>();
    back.add<Mask>();
    Node& inner = box("Inner", {0, 0}, {200, 200}, &back); // [200, 400]
    inner.get<RectTransform>()->setAnchoredPosition({0, 0});
    inner.add<Image>();
    inner.add<RectMask2D>();
    Node& bar = box("Bar", {0, 0}, {600, 50}, &inner); // x 0 to 600, y 275 to 325
    bar.get<RectTransform>()->setAnchoredPosition({0, 0});
    bar.add<Image>();
    Node& over = box("Over", {450, 450}, {100, 100});
    over.add<Image>();
    // Made after the last box is in place; this one object then answers all the points below.
    const RaycastScene scene;
    const struct {
        glm::vec2 at;
        std::vector<Node*> hits;
    } cases[] = {
        {{300, 300}, {&bar, &inner, &back}},
        {{250, 280}, {&bar, &inner, &back}},
        {{450, 300}, {&back}}, // the bar runs on under the inner mask's edge
        {{550, 300}, {}},      // and under the outer one's
        {{450, 450}, {&over, &back}},
        {{300, 450}, {&back}},
        {{std::nanf(""), 300}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
        // Both ways of asking are held to the same list, front to back. At (450, 300) the bar is
        // inside Back's mask, which ends at 500, but outside Inner's, which ends at 400, so only
        // Back is left.
        EXPECT_EQ(scene.hitsAt(c.at), c.hits);
        EXPECT_EQ(EventSystem::raycastAll(c.at), c.hits);
    }
}

TEST_F(PointerTest, GesturesKeepTheirLengthAtTheFrameRate) {
    // Samples are due on the gesture's own timeline: a step a little longer than a frame does not cost two frames.
    for (float seconds : {0.2f, 0.3f, 0.5f, 0.6f}) {
        PointerInjector::drag({300, 300}, {700, 400}, seconds);
        int frameCount = 0;
        // The cap ends the loop if the injector stays busy, and the check below then fails instead
        // of the test hanging.
        while (PointerInjector::busy() && frameCount < 600) {
            play(1);
            ++frameCount;
        }
        // For 0.2 s this allows 12 + 3 = 15 frames; losing a frame at each sample would take about
        // twice the 12.
        EXPECT_LE(frameCount, static_cast<int>(seconds * 60) + 3) << seconds << " s";
        play(1);
    }
}

TEST_F(PointerTest, ATapStillReachesAButtonAfterManyDrags) {
    // A child who drags without pause: a drag of half a second every 0.55 s, each one given before the last has
    // finished being played, then a tap on the way back.
    Node& back = box("Back", {100, 60}, {100, 80});
    back.add<Image>();
    back.add<Listener>();
    for (int i = 0; i < 200; ++i) {
        // Start points run from x 300 to 900, clear of Back, which spans 50 to 150.
        const float x = 300.0f + static_cast<float>(i % 7) * 100;
        PointerInjector::drag({x, 300}, {x + 50, 500}, 0.5f);
        play(33);
    }
    // Drops whatever the drags caused, so that a click found below can only come from the tap.
    heard.clear();
    PointerInjector::tap({100, 60});
    play(60);
    EXPECT_NE(std::find(heard.begin(), heard.end(), "Back.click:Back"), heard.end())
        << "the tap waited behind the drags";
    EXPECT_FALSE(PointerInjector::busy());
}

TEST_F(PointerTest, NaNPositionsAreIgnored) {
    box("Back", {300, 300}, {300, 300}).add<Listener>();
    PointerInjector::tap({std::nanf(""), 300});
    play(3);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(caughtFaults(), 0);
}

} // namespace
