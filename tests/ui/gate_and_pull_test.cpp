/*
 * Drives a ring-shaped slider, a partly filled disc and a pull-to-refresh list, and checks what
 * each one produces. The slider gets points straight through track and a bare release event, so
 * its tests depend on no screen hits, while the list gets injected drags followed by enough frames
 * to move and settle. Callbacks write into fixture members (passed, requests), and the slider's
 * two messages are counted from the log. Both fixtures build their nodes anew for each test and
 * wire the references before the component is exercised.
 */
#include "../platform/render/fixture.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/graphic.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "ui/controls/circle_slider.h"
#include "ui/lists/drag_scroll_rect.h"

#include <gtest/gtest.h>

#include <fmt/core.h>

#include <cmath>
#include <numbers>

using namespace pellomar;

namespace {

/// Every log line while it lives.
struct Lines {
    int id;
    std::vector<std::string> seen;
    // The sink holds a pointer to this object, so a Lines must stay where it was built; the
    // destructor takes the sink out before seen is destroyed.
    Lines() : id(addLogSink([this](LogLevel, std::string_view l) { seen.emplace_back(l); })) {}
    ~Lines() { removeLogSink(id); }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int count(std::string_view text) const {
        int n = 0;
        for (auto& l : seen) n += l.find(text) != std::string::npos;
        return n;
    }
};

class GateTest : public pellomar::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Node& ring = box("Ring", {667, 375}, {140, 140});
        gate = &ring.add<CircleSlier>();
        Node& fillNode = ring.addChild("fill");
        fillNode.add<RectTransform>().setSizeDelta({140, 140});
        auto& fill = fillNode.add<Image>();
        fill.setFilledName("radial");
        fill.setFillAmount(0);
        Node& handle = ring.addChild("handle");
        handle.add<RectTransform>().setSizeDelta({30, 30});
        // This distance from the centre, 57.8, is what the first test expects in circleRadius and
        // the radius that at() walks along.
        handle.transform().setLocalPosition({-57.8f, 0, 0});
        gate->handleButton.reset(&handle.add<Image>());
        gate->circleImg.reset(&fill);
        gate->successCallBack = detached([this] { ++passed; });
        frames(2);
    }
    /// The finger at an angle of the ring (0 at its left point, growing clockwise), on the ring.
    void at(float degrees) {
        // at(0) hands track the point (57.8, 0), and at(90) about (0, 57.8).
        const float a = degrees / 180 * std::numbers::pi_v<float>;
        gate->track({57.8f * std::cos(a), 57.8f * std::sin(a)});
    }
    void release() {
        PointerEvent e;
        gate->onPointerUp(e);
    }
    CircleSlier* gate = nullptr;
    int passed = 0;
};

TEST_F(GateTest, OneTurnTheRightWayOpensIt) {
    ASSERT_NEAR(gate->circleRadius, 57.8f, 0.01f);
    Lines log;
    PointerEvent e;
    gate->onPointerDown(e);
    // Runs from 355 down to 45 in steps of 10 degrees, then rests at 40. That covers 320 of 360
    // degrees, a share of 0.889, just over the 0.86 asserted below.
    for (float a = 355; a >= 40; a -= 10) at(a);
    for (int i = 0; i < 4; ++i) at(40);
    EXPECT_GT(gate->circleImg->fillAmount(), 0.86f);
    EXPECT_GE(passed, 1);
    release();
    EXPECT_GE(log.count(CircleSlier::kPassed), 2) << "checked while held and again on release";
    EXPECT_EQ(log.count(CircleSlier::kRetry), 0);
}

TEST_F(GateTest, TheWrongWayRoundOrLettingGoEarlyStartsAgain) {
    Lines log;
    // The same kind of walk with the angle growing, from 8 to 338 and then resting at 345. The
    // fill must be back at 0 before the finger is lifted.
    for (float a = 8; a <= 345; a += 10) at(a);
    for (int i = 0; i < 6; ++i) at(345);
    EXPECT_EQ(passed, 0);
    EXPECT_GE(log.count(CircleSlier::kRetry), 1) << "past 0.96 the wrong way says so at once";
    EXPECT_FLOAT_EQ(gate->circleImg->fillAmount(), 0);
    release();
    EXPECT_EQ(passed, 0);

    // A tap: nothing pending, so the release asks again and the handle goes back to the left point.
    const int before = log.count(CircleSlier::kRetry);
    release();
    EXPECT_EQ(log.count(CircleSlier::kRetry), before + 1);
    EXPECT_NEAR(RectTransform::of(gate->handleButton->node())->anchoredPosition().x, -57.8f, 0.01f);
}

TEST_F(GateTest, TouchesNearTheCentreAndJumpsAcrossTheRingMoveNothing) {
    // Two small steps bring the handle to a known place. The later jump to 180 is measured from
    // 340, so it spans 160 degrees.
    at(355);
    at(340);
    const glm::vec3 handle = gate->handleButton->node().transform().localPosition();
    // About 7 from the centre against a radius of 57.8: the position must stay exactly equal, not
    // just close.
    gate->track({5, 5});
    EXPECT_EQ(gate->handleButton->node().transform().localPosition(), handle);
    at(180); // more than 120 degrees away in one frame
    EXPECT_NEAR(gate->handleButton->node().transform().localPosition().x, handle.x, 0.01f);
}

// A child's swipes are straight lines, one after another, from the handle or anywhere on the ring: whatever each one
// leaves behind for the next, none turns the finger round, and none opens the gate.
TEST_F(GateTest, SwipesOneAfterAnotherNeverOpenIt) {
    std::uint32_t state = 12345;
    auto roll = [&](int n) {
        // The fixed seed and wrapping unsigned arithmetic give the same swipes on each run. The
        // low 8 bits are dropped because they repeat with short periods in this kind of generator.
        state = state * 1103515245u + 12345u;
        return static_cast<float>((state >> 8) % static_cast<std::uint32_t>(n));
    };
    std::string first;
    int opened = 0;
    for (int swipe = 0; swipe < 3000; ++swipe) {
        PointerEvent e;
        gate->onPointerDown(e);
        // About half the swipes start at the handle's point, the rest within 150 of the centre on
        // each axis. Braces evaluate left to right, so x is drawn before y whatever the compiler.
        const glm::vec2 from = roll(2) > 0 ? glm::vec2{57.8f, 0} : glm::vec2{roll(300) - 150, roll(300) - 150};
        const glm::vec2 to{roll(1400) - 700, roll(800) - 400};
        const int steps = 4 + static_cast<int>(roll(27));
        const int before = passed;
        // Both ends are included, so 4 to 30 steps make 5 to 31 calls.
        for (int i = 0; i <= steps; ++i) gate->track(from + (to - from) * (static_cast<float>(i) / steps));
        release();
        // Counts a swipe once however often it passed, and keeps the description of the first one
        // only.
        if (passed > before && opened++ == 0)
            first = fmt::format("swipe {} from ({}, {}) to ({}, {})", swipe, from.x, from.y, to.x, to.y);
    }
    EXPECT_EQ(opened, 0) << "the first: " << first;
}

TEST_F(GateTest, AHalfDiscIsAnOpenFan) {
    Node& n = box("Avatar", {300, 300}, {100, 100});
    auto& disc = n.add<CircleImage>();
    disc.fillPercent = 0.5f;
    // Half of 30 segments gives 15 rim points, 16 vertices with the centre. An open fan over 15
    // points has 14 triangles; the closed disc has one per segment, 30.
    disc.segements = 30;
    const MeshData& mesh = disc.mesh();
    EXPECT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 14u * 3);
    EXPECT_EQ(disc.outterVertices.size(), 15u);
    disc.fillPercent = 1;
    disc.setVerticesDirty();
    EXPECT_EQ(disc.mesh().indices.size(), 30u * 3) << "a whole disc is closed";
}

/// A 400-high vertical list of 1000-high content anchored at its top.
class PullTest : public pellomar::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Node& view = box("List", {667, 375}, {300, 400});
        view.add<Image>().setColor({1, 1, 1, 1});
        list = &view.add<MyDragScrollRect>();
        list->horizontal = false;
        Node& content = view.addChild("content");
        auto& rect = content.add<RectTransform>();
        // Anchored and pivoted at the top, the content has y = 0 at the start of the list,
        // positive y when scrolled on and negative y when pulled below the top.
        rect.setAnchors({0, 1}, {1, 1});
        rect.setPivot({0.5f, 1});
        rect.setSizeDelta({0, 1000});
        list->content.reset(&rect);
        list->onDoRefrushData.add(detached([this](int type) { requests.push_back(type); }));
        frames(1);
        // Init runs twice, yet the tests still expect one request per pull.
        list->Init();
        list->Init();
        frames(1);
    }
    float y() const { return list->content->anchoredPosition().y; }
    MyDragScrollRect* list = nullptr;
    std::vector<int> requests;
};

TEST_F(PullTest, PulledPastTheTopItHoldsAndAsksOnce) {
    ASSERT_EQ(list->m_Direction, MyDragScrollRect::Vertical);
    EXPECT_FLOAT_EQ(list->scrollHeight, 400);
    // A long pull down: past the top the content follows less and less, here to about 176 below.
    PointerInjector::drag({667, 570}, {667, 0}, 0.3f);
    frames(40);
    EXPECT_EQ(requests, std::vector<int>{0});
    EXPECT_NEAR(y(), -140, 0.5f) << "held at the threshold";
    EXPECT_TRUE(list->IsRequestData);

    PointerInjector::drag({667, 570}, {667, 0}, 0.3f);
    frames(40);
    EXPECT_EQ(requests, std::vector<int>{0}) << "nothing more while a request is out";

    list->DoRefrushComplete();
    frames(120);
    EXPECT_NEAR(y(), 0, 1) << "it springs back";
}

TEST_F(PullTest, AShortPullOrASidewaysSwipeAsksNothing) {
    // A pull of 100 stays short of the 140 at which the list holds, so it springs back unasked.
    PointerInjector::drag({667, 500}, {667, 400}, 0.3f);
    frames(120);
    EXPECT_TRUE(requests.empty());
    EXPECT_NEAR(y(), 0, 1);

    PointerInjector::drag({767, 500}, {467, 480}, 0.3f);
    frames(30);
    EXPECT_NEAR(y(), 0, 1) << "a sideways drag leaves a vertical list alone";
}

TEST_F(PullTest, PushedPastTheEndItAsksForMore) {
    list->OffsetDragBottom = 100;
    list->content->setAnchoredPosition({0, 600}); // the end: 1000 - 400
    frames(2);
    // The view spans 175 to 575 vertically, so the press at 180 lands just inside its lower edge.
    // Request type 1 marks this end, 0 the top.
    PointerInjector::drag({667, 180}, {667, 749}, 0.3f);
    frames(40);
    EXPECT_EQ(requests, std::vector<int>{1});
    EXPECT_NEAR(y(), 600 + 100, 0.5f);
}

} // namespace
