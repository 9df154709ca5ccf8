/*
 * Checks three scroll view variants by handing them hand-made pointer events and reading back
 * where their content stands. The fixture builds a view with its content, and each test then sets
 * directions, sizes or row measures before driving it. Drags go straight to the handlers in the
 * order begin, move, end, because the direction is chosen from the offset to the press point and
 * has to last for the rest of that drag.
 */
#include "ui/lists/scroll_variants.h"

#include "../platform/render/fixture.h"
#include "platform/render/graphic.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

class ScrollVariants : public pellomar::testing::ScreenTest {
protected:
    /// A view with a top-anchored content of `height`.
    template <class V>
    V& view(const char* name, glm::vec2 centre, glm::vec2 size, float height, Node* parent = nullptr) {
        Node& n = box(name, centre, size, parent);
        n.add<Image>().setColor({1, 1, 1, 1});
        auto& v = n.add<V>();
        Node& c = n.addChild("content");
        auto& r = c.add<RectTransform>();
        r.setAnchors({0, 1}, {1, 1});
        r.setPivot({0.5f, 1});
        r.setSizeDelta({0, height});
        v.content.reset(&r);
        return v;
    }
    // Position and press position start equal, so a test moves `position` alone and the difference
    // is the drag's offset.
    static PointerEvent at(glm::vec2 p) {
        PointerEvent e;
        e.position = e.pressPosition = p;
        return e;
    }
};

TEST_F(ScrollVariants, ACrossDragLeavesTheDeadZoneForTheOtherView) {
    auto& outer = view<ScrollRect>("Page", {667, 375}, {600, 600}, 2000);
    outer.horizontal = false;
    auto& inner = view<MyScrollRect>("Cards", {667, 375}, {500, 200}, 200, &outer.node());
    inner.vertical = false;
    // 1500 in a view 500 wide leaves room to move sideways, so standing still later is not for
    // lack of room.
    RectTransform::of(inner.content->node())->setSizeDelta({1500, 200});
    inner.otherRect.reset(&outer);
    frames(1);
    PointerEvent e = at({667, 375});
    inner.onBeginDrag(e);
    e.position = {668, 378}; // inside the dead zone: both move
    inner.onDrag(e);
    EXPECT_EQ(inner.dragStatus, MyScrollRect::Undecided);
    e.position = {669, 415}; // (2, 40): across the inner view's direction
    inner.onDrag(e);
    EXPECT_EQ(inner.dragStatus, MyScrollRect::Other);
    // Taken only now, because the move inside the dead zone may already have shifted the inner
    // content.
    const float innerX = inner.content->anchoredPosition().x;
    e.position = {700, 450};
    inner.onDrag(e);
    EXPECT_FLOAT_EQ(inner.content->anchoredPosition().x, innerX) << "the inner view stays";
    EXPECT_GT(outer.content->anchoredPosition().y, 30) << "the page follows the finger";
    e.use();
    inner.onEndDrag(e);
    EXPECT_FALSE(e.used);

    PointerEvent d = at({667, 375});
    inner.onBeginDrag(d);
    d.position = {687, 395}; // exactly diagonal
    // 20 against 20 favours neither direction, so the drag stays undecided though it has gone much
    // further than the first move above.
    inner.onDrag(d);
    EXPECT_EQ(inner.dragStatus, MyScrollRect::Undecided);
}

TEST_F(ScrollVariants, RowsAreFoundByTheirPitch) {
    auto& list = view<ScrollRectSi>("List", {667, 375}, {400, 400}, 1000);
    list.ceilHeight = 100;
    list.ceilHeightSpace = 10;
    list.content->node().addChild("row").add<RectTransform>();
    struct Case {
        float below;
        int row;
    };
    // The pitch is 100 + 10 = 110, so 150 / 110 gives row 1 and 50 / 110 gives row 0. The top edge
    // itself and 1000 belong to no row and give -1.
    for (const Case& c : {Case{150, 1}, Case{0, -1}, Case{50, 0}, Case{1000, -1}})
        EXPECT_EQ(list.rowAt({0, -c.below}), c.row) << c.below;
}

TEST_F(ScrollVariants, ASidewaysDragIsASwipeOfThePressedRowAndScrollsNothing) {
    auto& list = view<ScrollRectSi>("List", {667, 375}, {400, 400}, 1000);
    list.horizontal = list.beginHorizontalType = false; // as a template would give it
    list.ceilHeight = 100;
    list.ceilHeightSpace = 10;
    for (int i = 0; i < 9; ++i) list.content->node().addChild("row").add<RectTransform>();
    frames(1);
    std::vector<std::pair<int, glm::vec2>> swipes;
    list.horizontalDragAct.add(detached([&](int row, glm::vec2 d) { swipes.emplace_back(row, d); }));
    // The view's top is at 575: a press at 425 is 150 below it, on row 1.
    PointerEvent e = at({667, 425});
    list.onBeginDrag(e);
    e.position = {672, 426}; // (5, 1)
    list.onDrag(e);
    e.position = {700, 430};
    list.onDrag(e);
    list.onEndDrag(e);
    // One notice for the whole drag, though it moved twice; the row comes from the press point,
    // 150 / 110 = 1.
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_EQ(swipes[0].first, 1);
    EXPECT_FLOAT_EQ(list.content->anchoredPosition().y, 0);
    EXPECT_FALSE(list.horizontal);
    EXPECT_TRUE(list.vertical) << "its own directions come back";

    PointerEvent v = at({667, 425});
    list.onBeginDrag(v);
    v.position = {697, 428}; // (30, 3): the vertical test comes first
    // 3 upwards is enough to choose scrolling over 30 sideways, so no second swipe is told and the
    // later move shifts the content.
    list.onDrag(v);
    v.position = {697, 500};
    list.onDrag(v);
    EXPECT_EQ(swipes.size(), 1u);
    EXPECT_GT(list.content->anchoredPosition().y, 20);
    list.onEndDrag(v);
}

TEST_F(ScrollVariants, RowsOutOfSightAreHidden) {
    auto& list = view<MyScrollView>("Long", {667, 375}, {400, 300}, 1000);
    list.horizontal = false;
    Node& content = list.content->node();
    content.add<VerticalLayoutGroup>();
    for (int i = 0; i < 10; ++i) {
        auto& r = content.addChild("row" + std::to_string(i)).add<RectTransform>();
        r.setAnchors({0, 1}, {1, 1});
        r.setPivot({0.5f, 1});
        r.setSizeDelta({0, 100});
        r.setAnchoredPosition({0, -100.0f * static_cast<float>(i)});
    }
    frames(1);
    list.Init();
    list.CalcuateItemPos();
    EXPECT_FALSE(content.get<VerticalLayoutGroup>()->enabled());
    // The view shows 0 to 300 below the content's top: rows 0 to 2 fill it, row 3 begins exactly
    // at 300, and row 4 at 400 is out of sight.
    EXPECT_TRUE(content.child(0).activeSelf());
    EXPECT_TRUE(content.child(2).activeSelf());
    EXPECT_TRUE(content.child(3).activeSelf()) << "a row whose top is exactly at the bottom edge stays";
    EXPECT_FALSE(content.child(4).activeSelf());
    // The visible stretch is now 500 to 800, so row 0 lies above it and row 6, at 600 to 700,
    // comes back without another call to CalcuateItemPos.
    list.content->setAnchoredPosition({0, 500});
    frames(2);
    EXPECT_FALSE(content.child(0).activeSelf());
    EXPECT_TRUE(content.child(6).activeSelf());
}

} // namespace
