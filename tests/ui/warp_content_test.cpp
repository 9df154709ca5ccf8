/*
 * Checks a list that shows many entries through a few recycled item views. The fixture builds the
 * scroll view, the content and a hidden prefab, and hands them to the list with a callback that
 * notes which entries get filled. `Init` with a count comes after that setup; tests then move the
 * content or add and delete entries, and compare the shown indexes, the content's children or the
 * number of fills.
 */
#include "ui/lists/warp_content.h"

#include "../platform/render/fixture.h"
#include "platform/render/canvas.h"
#include "platform/ui/controls/scroll_view.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

struct Filler : Behaviour {
    std::vector<int> filled;
    void fill(Node&, int index) { filled.push_back(index); }
};

class WarpContentTest : public ScreenTest {
protected:
    UIWarpContent& list(UIWarpContent::Arrangement arrangement, int perLine, glm::vec2 cell, glm::vec2 gap = {0, 0}) {
        Node& view = box("List", {667, 375}, {750, 600});
        view.add<Image>();
        view.add<RectMask2D>();
        auto& scroll = view.add<ScrollRect>();
        auto& cr = view.addChild("Content").add<RectTransform>();
        // With anchor and pivot at the left top, entries lie at positive x and negative y, and
        // scrolling down raises the content's y.
        cr.setAnchors({0, 1}, {0, 1});
        cr.setPivot({0, 1});
        cr.setSizeDelta({750, 600});
        scroll.content = &cr;
        scroll.horizontal = arrangement == UIWarpContent::Arrangement::Horizontal;
        scroll.vertical = !scroll.horizontal;
        Node& prefab = box("Row", {0, 0}, cell);
        prefab.get<RectTransform>()->setPivot({0, 1});
        prefab.add<Image>();
        // The prefab stands on the screen itself, so it is switched off to keep it from showing as
        // an extra row.
        prefab.setActive(false);
        auto& warp = view.add<UIWarpContent>();
        warp.arrangement = arrangement;
        warp.maxPerLine = perLine;
        warp.cellWidth = cell.x;
        warp.cellHeight = cell.y;
        warp.cellWidthSpace = gap.x;
        warp.cellHeightSpace = gap.y;
        warp.scrollRect = &scroll;
        warp.content = &cr;
        warp.goItemPrefab = &prefab;
        // Each call makes a new filler, and `filler` then points to the one of the latest list.
        filler = &createNode("Filler").add<Filler>();
        warp.onInitializeItem = bind(filler, &Filler::fill);
        return warp;
    }
    static std::vector<int> shown(const UIWarpContent& warp) {
        std::vector<int> out;
        for (auto* item : warp.GetListItem()) out.push_back(item->Index());
        // Recycled views need not stand in index order, so the indexes are sorted before they are
        // compared.
        std::sort(out.begin(), out.end());
        return out;
    }
    Filler* filler = nullptr;
};

TEST_F(WarpContentTest, GridPositionsAndContentSizeFollowTheCells) {
    auto& warp = list(UIWarpContent::Arrangement::Vertical, 3, {200, 200}, {10, 10});
    warp.Init(10);
    EXPECT_FLOAT_EQ(warp.content->sizeDelta().y, 830);
    EXPECT_EQ(warp.getLocalPositionByIndex(4), glm::vec3(210, -210, 0));
    EXPECT_EQ(shown(warp), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(WarpContentTest, ScrollingRecyclesTheSameFewViews) {
    auto& warp = list(UIWarpContent::Arrangement::Vertical, 1, {700, 100});
    warp.Init(100);
    EXPECT_EQ(shown(warp), (std::vector<int>{0, 1, 2, 3, 4}));
    std::set<Node*> views;
    for (auto* item : warp.GetListItem()) views.insert(&item->node());

    frames(2); // the scroll view notes where its content starts
    warp.content->setAnchoredPosition({0, 2050});
    frames(2);
    EXPECT_EQ(warp.currentFirstLine(), 20);
    EXPECT_EQ(shown(warp), (std::vector<int>{20, 21, 22, 23, 24}));
    std::set<Node*> after;
    for (auto* item : warp.GetListItem()) after.insert(&item->node());
    EXPECT_EQ(after, views);
    EXPECT_EQ(warp.content->node().childCount(), 5u);
    EXPECT_EQ(warp.GetListItem().front()->node().name(), "20");
}

TEST_F(WarpContentTest, DeletingAnEntryRecyclesOrDestroysItsView) {
    auto& warp = list(UIWarpContent::Arrangement::Vertical, 1, {700, 100});
    warp.Init(100);
    warp.DelItem(2);
    EXPECT_EQ(warp.SetCount(), 99);
    // The entry after the window moves up into it, so five views are still in use. In the list of
    // 3 below there is none to move up, and the spare view is destroyed.
    EXPECT_EQ(shown(warp), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(warp.content->node().childCount(), 5u);

    auto& small = list(UIWarpContent::Arrangement::Vertical, 1, {700, 100});
    small.Init(3);
    small.DelItem(2);
    frames(1);
    EXPECT_EQ(shown(small), (std::vector<int>{0, 1}));
    EXPECT_EQ(small.content->node().childCount(), 2u);
}

TEST_F(WarpContentTest, AddingAnEntryBeforeTheWindowFillsItsViewsAgain) {
    auto& warp = list(UIWarpContent::Arrangement::Vertical, 1, {700, 100});
    warp.Init(10);
    filler->filled.clear();
    warp.AddItem(0);
    EXPECT_EQ(warp.SetCount(), 11);
    EXPECT_EQ(shown(warp), (std::vector<int>{0, 1, 2, 3, 4}));
    // Adding at 0 moves each shown entry on by one index, so the five views need new data even
    // though the shown indexes look the same.
    EXPECT_EQ(filler->filled.size(), 5u);
}

TEST_F(WarpContentTest, ASecondInitKeepsOneSubscriptionAndInitZeroKeepsTheViews) {
    auto& warp = list(UIWarpContent::Arrangement::Vertical, 1, {700, 100});
    warp.Init(50);
    warp.Init(50);
    frames(1);
    // A count of 0 is ignored and does not empty the list: the five views and the count of 50
    // stay.
    warp.Init(0);
    frames(1);
    EXPECT_EQ(warp.content->node().childCount(), 5u);
    EXPECT_EQ(warp.SetCount(), 50);
}

TEST_F(WarpContentTest, CentredLinesShareTheFreeWidth) {
    auto& warp = list(UIWarpContent::Arrangement::Vertical, 3, {200, 200}, {15, 0});
    warp.isCenter = true;
    warp.Init(9);
    // 3 x 200 + 2 x 15 = 630 of 750 leaves 120, which is 60 for each side.
    EXPECT_FLOAT_EQ(warp.paddingLeft, 60);
    EXPECT_FLOAT_EQ(warp.paddingRight, 60);
}

TEST_F(WarpContentTest, MissingPartsStopInitWithoutViews) {
    Node& n = box("Broken", {300, 300}, {100, 100});
    auto& warp = n.add<UIWarpContent>();
    warp.Init(10);
    EXPECT_EQ(warp.GetListItem().size(), 0u);
    // Init has to notice the missing scroll view, content and prefab itself and return, not run
    // into a fault.
    EXPECT_EQ(caughtFaults(), 0);
}

} // namespace
