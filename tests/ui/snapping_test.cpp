/*
 * Checks the pagers that bring a scroll view to rest on a cell or page, through the notices they
 * send and the position where the content stops. The fixture's pager is driven by drags, steps and
 * jumps and glides over later frames, so a resting place is read only after enough frames for the
 * glide to end. Two further page components are added by their own tests: one places pages by a
 * given width, the other works in normalized positions from 0 to 1.
 */
#include "ui/lists/snapping.h"

#include "../platform/render/fixture.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

/// A 300-wide scroll view over a row of eight 280-wide cells 20 apart: a pitch of 300.
class SnapTest : public pellomar::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvasNode->add<CanvasScaler>().referenceResolution = {750, 1334};
        Node& view = box("View", {667, 375}, {300, 200});
        view.add<Image>().setColor({1, 1, 1, 1});
        scroll = &view.add<ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        // Unrestricted movement is needed for the last cell: the content is 8 x 300 - 20 = 2380
        // wide, so a clamped view 300 wide would stop at -2080, while child 7 rests at -2100.
        scroll->movementType = MovementType::Unrestricted;
        Node& content = view.addChild("content");
        auto& rect = content.add<RectTransform>();
        rect.setAnchors({0, 0.5f}, {0, 0.5f});
        rect.setPivot({0, 0.5f});
        rect.setSizeDelta({8 * 300 - 20, 200});
        grid = &content.add<GridLayoutGroup>();
        grid->cellSize = {280, 200};
        grid->cellSpacing = {20, 0};
        grid->constraint = GridConstraint::FixedRowCount;
        grid->constraintCount = 1;
        for (int i = 0; i < 8; ++i) content.addChild("cell" + std::to_string(i)).add<RectTransform>();
        scroll->content.reset(&rect);
        pager = &view.add<CenterOnChild>();
        pager->onCenter.add(detached([this](int i) { told.push_back(i); }));
        frames(2);
    }
    float x() const { return scroll->content->anchoredPosition().x; }
    void at(float position) { scroll->content->setAnchoredPosition({position, 0}); }
    /// Drags by `d` pixels from the middle of the view through the pager's own notices, then lets it glide.
    void dragBy(float d) {
        PointerEvent e;
        e.position = {667, 375};
        pager->onBeginDrag(e);
        e.position.x += d;
        pager->onEndDrag(e);
        // One second at up to 6750 units a second, far more than the 2100 between the first and
        // the last child.
        frames(60);
    }

    ScrollRect* scroll = nullptr;
    GridLayoutGroup* grid = nullptr;
    CenterOnChild* pager = nullptr;
    std::vector<int> told;
};

TEST_F(SnapTest, ShortDecidedDragsStepOneChildOnOthersSettleOnTheNearest) {
    ASSERT_TRUE(pager->initOk);
    ASSERT_EQ(pager->_childrenPos.size(), 8u);
    EXPECT_FLOAT_EQ(pager->_childrenPos[3], -900);
    pager->SetDragForce(50);
    struct Case {
        float from, drag;
        int child;
    };
    // From child 3: a decided short drag to the right goes to child 2, a hesitant one back to 3; a long drag
    // settles where the content is (the drag itself does not move it here).
    for (const Case& c : {Case{-900, 120, 2}, Case{-900, 30, 3}, Case{-900, -120, 4}, Case{-1010, 400, 3}}) {
        at(c.from);
        told.clear();
        dragBy(c.drag);
        ASSERT_EQ(told.size(), 1u) << c.drag;
        EXPECT_EQ(told[0], c.child) << c.drag;
        EXPECT_NEAR(x(), pager->_childrenPos[c.child], 0.01f) << c.drag;
        // IsCenter is false once the content has arrived, so it does not mean that a child is
        // centred.
        EXPECT_FALSE(pager->IsCenter());
    }
    pager->SetDragForce(0);
    // -880 is 20 from child 3. With a force of 50 the same drag of 120 stepped on to child 2
    // above.
    at(-880);
    told.clear();
    dragBy(120);
    EXPECT_EQ(told, std::vector<int>{3}) << "without a drag force every drag ends on the nearest child";
}

TEST_F(SnapTest, StepsWrapAndJumpsRefuseUnknownIndexes) {
    at(-2100); // the last child
    pager->MoveNext();
    frames(60);
    EXPECT_EQ(told.back(), 0);
    EXPECT_NEAR(x(), 0, 0.01f);
    pager->MovePrev();
    frames(60);
    EXPECT_EQ(told.back(), 7);

    told.clear();
    // Valid indexes are 0 to 7. These two are dropped without a notice, and the target set by
    // MovePrev stays in force.
    pager->MoveToIndex(8);
    pager->MoveToIndex(-1);
    EXPECT_TRUE(told.empty());
    frames(60);
    EXPECT_NEAR(x(), -2100, 0.01f) << "a refused index keeps the old target";
}

TEST_F(SnapTest, GlidesAtTheReferenceWidthTimesTheSpeed) {
    at(0);
    pager->MoveToIndex(3); // 900 away
    frames(1);
    // 750 x 9 units a second: one frame of 1/60 s moves 112.5.
    EXPECT_NEAR(x(), -112.5f, 0.5f);
    // 900 / 112.5 is 8 frames; the others show that the content stops on the target and does not
    // run past it.
    frames(60);
    EXPECT_NEAR(x(), -900, 0.001f);
    EXPECT_FALSE(pager->IsCenter());
}

TEST_F(SnapTest, ARealSwipeOfTheViewLandsOnACell) {
    pager->SetDragForce(50);
    at(-900);
    // The drag goes the whole way through input. Even if the content follows the full 120 to
    // -1020, child 3 is nearer, so landing on 4 comes from the drag force and not from the
    // distance.
    PointerInjector::drag({667, 375}, {547, 375}, 0.2f);
    frames(90);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 4);
    EXPECT_NEAR(x(), -1200, 0.01f);
}

TEST_F(SnapTest, PageControllPlacesPagesByWidthOnceTold) {
    auto& pages = scroll->node().add<PageControll>();
    pages.pageWidth = 750;
    frames(1);
    EXPECT_TRUE(pages._childrenPos.empty()) << "no positions before the count is set";
    // Positions are the index times minus the page width, here 750, whatever the size of the
    // grid's cells.
    pages.SetChildCount(4);
    EXPECT_EQ(pages._childrenPos, (std::vector<float>{0, -750, -1500, -2250}));
    EXPECT_FALSE(grid->enabled());
    pages.SetChildCount(2);
    EXPECT_EQ(pages._childrenPos.size(), 2u);
}

TEST_F(SnapTest, PageViewCountsPagesOnceAndEasesToTheNearest) {
    Node& view = box("Pages", {667, 375}, {1000, 300});
    view.add<Image>().setColor({1, 1, 1, 1});
    auto& sr = view.add<ScrollRect>();
    sr.vertical = false;
    Node& content = view.addChild("content");
    auto& rect = content.add<RectTransform>();
    rect.setAnchors({0, 0.5f}, {0, 0.5f});
    rect.setPivot({0, 0.5f});
    rect.setSizeDelta({3080, 300});
    sr.content.reset(&rect);
    auto& pv = view.add<PageView>();
    std::vector<int> pagesTold;
    pv.OnPageChanged.add(detached([&](int i) { pagesTold.push_back(i); }));
    frames(1);
    pv.Init();
    pv.Init();
    // 3080 / 1000 gives 3 whole pages, and page i stands at i / (3 - 1) of the scroll range.
    EXPECT_EQ(pv.totalPageCount, 3);
    EXPECT_EQ(pv.posList, (std::vector<float>{0, 0.5f, 1})) << "a second Init does not add pages";

    pv.pageTo(1);
    EXPECT_EQ(pagesTold, std::vector<int>{1});
    pv.pageTo(1);
    pv.pageTo(3);
    pv.pageTo(-1);
    EXPECT_EQ(pagesTold, std::vector<int>{1});

    pv.sensitivity = 1;
    PointerEvent e;
    pv.onBeginDrag(e); // from 0.5
    // With a sensitivity of 1 the drag's own 0.1 is added once more: 0.6 + 0.1 = 0.7, which is 0.2
    // from page 1 and 0.3 from page 2.
    sr.setHorizontalNormalizedPosition(0.6f);
    pv.onEndDrag(e); // treated as 0.7: still page 1
    EXPECT_EQ(pagesTold, std::vector<int>{1});
    frames(30);
    EXPECT_NEAR(sr.horizontalNormalizedPosition(), 0.5f, 0.001f);
}

} // namespace
