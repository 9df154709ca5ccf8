/*
 * Tests the strip of recognise, play and close buttons that is attached to a resource on the
 * lesson screen. The resource type decides which buttons show and how wide the strip is; the
 * caller then places it by anchors and pivot, and supplies the actions. A strip starts hidden and
 * without a place, and `addToItem` or `addCloseToItem` gives it one. Taps are injected at screen
 * positions, so the tests also cover what the strip takes from the resource under it.
 */
#include "lesson/overlay/item_operate.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/render/graphic.h"
#include "screen_fixture.h"
#include "ui/input/click_listener.h"

#include <string>
#include <tuple>
#include <vector>

namespace pellomar {
namespace {

class ItemOperateTest : public testing::LessonScreenTest {
protected:
    void SetUp() override {
        LessonScreenTest::SetUp();
        resource = &box("Resource", {600, 400}, {400, 300});
        strip = ItemOperate::Create();
        ASSERT_NE(strip, nullptr);
    }
    // The names come out in this fixed order, so the expected lists must be written in it too.
    std::vector<std::string> shownButtons() const {
        std::vector<std::string> out;
        for (const char* name : {"RecognizeImg", "PlayImg", "CloseImg"})
            if (strip->node().at(name).activeSelf()) out.emplace_back(name);
        return out;
    }
    float width() const { return GameObjectPanelExtend::getContentSize(strip->node()).x; }
    Node* resource = nullptr;
    ItemOperate* strip = nullptr;
};

TEST_F(ItemOperateTest, StartsHiddenWithItsPartsFound) {
    EXPECT_FALSE(strip->node().activeSelf());
    EXPECT_TRUE(strip->recognizeObj && strip->divObj1 && strip->playObj && strip->divObj2 && strip->removeObj);
    EXPECT_TRUE(strip->playImg && strip->pauseImg && strip->loadImg);
}

TEST_F(ItemOperateTest, EachResourceTypeShowsItsButtonsAndWidth) {
    using Shown = std::vector<std::string>;
    const Shown close{"CloseImg"}, recognize{"RecognizeImg", "CloseImg"}, play{"PlayImg", "CloseImg"},
        all{"RecognizeImg", "PlayImg", "CloseImg"};
    const std::vector<std::tuple<int, Shown, float>> cases = {
        {0, close, 120},  {1, close, 120},  {13, close, 120},    {20, close, 120},    {-1, close, 120},
        {26, close, 120}, {29, close, 120}, {4, recognize, 240}, {5, recognize, 240}, {2, play, 240},
        {3, play, 240},   {12, play, 240},  {6, all, 360},       {7, all, 360},       {8, all, 360},
        {17, all, 360},   {18, all, 360},   {24, all, 360},      {25, all, 360},
    };
    // The width is 120 for each button shown: 120, 240 or 360. An unknown type such as -1 gets the
    // close button alone. Every type has a strip of its own, so no button switched on or off by
    // one case carries over, and `strip` is pointed at it because the helpers read that field.
    for (const auto& [type, shown, expectedWidth] : cases) {
        SCOPED_TRACE(type);
        ItemOperate* fresh = ItemOperate::Create();
        strip = fresh;
        fresh->addToItem(*resource, type, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
        EXPECT_TRUE(fresh->node().activeSelf());
        EXPECT_EQ(fresh->node().parent(), resource);
        EXPECT_EQ(shownButtons(), shown);
        EXPECT_EQ(width(), expectedWidth);
    }
}

TEST_F(ItemOperateTest, HangsUnderTheResourcesBottomRightCorner) {
    strip->addToItem(*resource, 2, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
    frames(2);
    const Rect r = screenRectOf(*resource);
    const Rect s = screenRectOf(strip->node());
    // The right edges meet, and the strip's top touches the resource's bottom. Screen y grows
    // upwards, so a rectangle's top is y + height.
    EXPECT_NEAR(s.x + s.width, r.x + r.width, 0.5f);
    EXPECT_NEAR(s.y + s.height, r.y, 0.5f);
}

TEST_F(ItemOperateTest, ALoneCloseButtonStaysAloneWhenATypeLaterAsksForPlay) {
    strip->addCloseToItem(*resource, ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot, {0, 0});
    EXPECT_EQ(shownButtons(), std::vector<std::string>{"CloseImg"});
    EXPECT_EQ(width(), 120);
    // `addCloseToItem` has switched the other buttons off. The later call notes that play is
    // needed and widens the strip to two buttons, 240, but does not switch the play button back
    // on.
    strip->addToItem(*resource, 3, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
    EXPECT_TRUE(strip->needPlay);
    EXPECT_EQ(width(), 240);
    EXPECT_EQ(shownButtons(), std::vector<std::string>{"CloseImg"});
}

TEST_F(ItemOperateTest, PlayStatusShowsExactlyOnePicture) {
    // Read as play, pause, load. Status 1 shows pause and 2 shows load; other values, such as 5
    // and 0, fall back to play.
    const auto shown = [&] {
        return std::vector<bool>{strip->playImg->node().activeSelf(), strip->pauseImg->node().activeSelf(),
                                 strip->loadImg->node().activeSelf()};
    };
    strip->setPlayStatus(1);
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    strip->setPlayStatus(2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    strip->setPlayStatus(5);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    strip->setPlayStatus(0);
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
}

TEST_F(ItemOperateTest, ATapBesideTheButtonsIsTakenAndIgnoredWhileButtonsReachTheirOwners) {
    int resourceTaps = 0, closes = 0;
    Trackable owner;
    // The resource needs a picture of its own to be touched at all; without one its count would
    // stay 0 whatever the strip did.
    resource->add<Image>();
    ClickListener::Get(*resource).onClick = bind(&owner, [&](Node&) { ++resourceTaps; });
    strip->addToItem(*resource, 0, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
    ClickListener::Get(*strip->removeObj).onClick = bind(&owner, [&](Node&) { ++closes; });
    // The strip hangs below the resource, so move it inside to test that it takes taps meant for what lies beneath.
    GameObjectPanelExtend::setAnchorPoint(strip->node(), {1, 0});
    // Type 0 has one button and a width of 120. Stretching the strip to 360 leaves bare room on
    // it, and the tap 40 from its left edge lands there.
    GameObjectPanelExtend::setContentSizeX(strip->node(), 360);
    frames(2);
    const Rect s = screenRectOf(strip->node());
    PointerInjector::tap({s.x + 40, s.y + s.height / 2});
    frames(3);
    EXPECT_EQ(resourceTaps, 0);
    tap(*strip->removeObj);
    // One close in all also shows that the first tap missed the button.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(resourceTaps, 0);
}

TEST_F(ItemOperateTest, ANewStripTakesTheOldOnesPlaceAndItsButtonsReachTheirActions) {
    Ref<ItemOperate> current(strip), old(strip);
    // The slot already holds this strip, so replacing must not destroy it, or `current` would be
    // left empty.
    strip->replace(current);
    EXPECT_EQ(current.get(), strip) << "the strip itself again: nothing destroyed";
    ItemOperate* next = ItemOperate::Create();
    ASSERT_NE(next, nullptr);
    next->replace(current);
    EXPECT_EQ(current.get(), next);
    // The old strip is looked for one frame later. `old` does not keep it alive: it turns false
    // when the strip is destroyed, and `strip` must not be used from here on.
    frames(1);
    EXPECT_FALSE(old) << "the old strip is gone";

    int removes = 0, plays = 0, recognises = 0;
    Trackable owner;
    // Type 6 shows all three buttons, so each of them can be tapped, and each action must run
    // exactly once.
    next->addToItem(*resource, 6, ItemOperate::kBelowAnchors, ItemOperate::kBelowPivot, {0, 0});
    next->onButtons(bind(&owner, [&] { ++removes; }), bind(&owner, [&] { ++plays; }),
                    bind(&owner, [&] { ++recognises; }));
    frames(2);
    tap(*next->playObj);
    tap(*next->recognizeObj);
    tap(*next->removeObj);
    EXPECT_EQ(std::tie(removes, plays, recognises), std::make_tuple(1, 1, 1));
}

} // namespace
} // namespace pellomar
