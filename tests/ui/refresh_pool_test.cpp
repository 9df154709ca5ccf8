/*
 * Checks a pooled list that computes a place for each entry but keeps views only for those near
 * the viewport. Entries are added with a template name, an index and a size; Refresh then compares
 * their places with the scroll offset, shows or recycles views and calls the init and remove
 * callbacks. An entry is looked up by its name and index together. The tests cover layout, reuse
 * while scrolling, edge cases at the viewport's borders, edits in the middle and clearing.
 */
#include "ui/lists/refresh_pool.h"

#include "../platform/render/fixture.h"
#include "platform/ui/rect_transform.h"

#include <gtest/gtest.h>

using namespace pellomar;
using DMVREFRESHPOOL::RefreshPool;

namespace {

/// A 300-high viewport over a top-anchored content, and a row template.
class PoolTest : public pellomar::testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Node& view = box("View", {667, 375}, {400, 300});
        Node& c = view.addChild("content");
        content = &c.add<RectTransform>();
        // With anchor and pivot at the top left, entries lie at negative y and scrolling on raises
        // the content's own y.
        content->setAnchors({0, 1}, {0, 1});
        content->setPivot({0, 1});
        content->setSizeDelta({400, 0});
        Node& row = box("row", {0, 0}, {400, 100});
        // The template stays hidden and outside the content, so the content's child count tells
        // only of views made by the pool.
        row.setActive(false);
        pool = std::make_unique<RefreshPool>(*content);
        pool->AddPrefab("song", Ref<Node>(&row));
        pool->onItemInit.add(detached([this](Ref<Node>, std::string, int) { ++inits; }));
        pool->onItemRemove.add(detached([this](Ref<Node>, std::string, int) { ++removes; }));
    }
    void scrollTo(float y) {
        content->setAnchoredPosition({0, y});
        // With 0 the move from offset 0 to 100 is handled as a forward pass; the edge test passes
        // -1 to force a backward one.
        pool->Refresh(false, 0);
    }
    int shown() const { return static_cast<int>(pool->GetAllVisibleItem().size()); }

    RectTransform* content = nullptr;
    std::unique_ptr<RefreshPool> pool;
    int inits = 0, removes = 0;
};

TEST_F(PoolTest, LaysEntriesOutWithTheirSpacesAndSizesTheContent) {
    pool->startSpace = 10;
    pool->space = 5;
    pool->endSpace = 7;
    // Entry 1 starts at 10 + 100 + 5 = 115 and entry 2 at 220. The content is 10 + 3 * 100 + 2 * 5
    // + 7 = 327 high, as space goes only between entries.
    for (int i = 0; i < 3; ++i) pool->AddItem("song", i, {400, 100});
    pool->AddItem("nothing", 9, {400, 100}); // no template: ignored
    ASSERT_EQ(pool->items().size(), 3u);
    EXPECT_EQ(pool->items()[1].pos, glm::vec2(0, -115));
    EXPECT_EQ(pool->items()[2].pos, glm::vec2(0, -220));
    EXPECT_FLOAT_EQ(content->sizeDelta().y, 327);
}

TEST_F(PoolTest, ALongListKeepsAFewViewsWhileScrolling) {
    for (int i = 0; i < 100000; ++i) pool->AddItem("song", i, {400, 100});
    scrollTo(0);
    EXPECT_EQ(shown(), 4) << "the fourth starts exactly at the bottom edge";
    // Steps of 37 do not divide the row height of 100, so rows meet the edges at many different
    // offsets.
    for (float y = 0; y < 20000; y += 37) scrollTo(y);
    EXPECT_LE(pool->clonesOf("song"), 5) << "views are reused";
    EXPECT_LE(content->node().childCount(), 6u);
    const int before = removes;
    scrollTo(900000); // more than a viewport at once: everything is recycled and the window rebuilt
    EXPECT_GE(removes - before, 3);
    // 900000 / 100 = 9000. Entry 8999 ends exactly on the top edge and is left out.
    EXPECT_EQ(pool->GetAllVisibleItem().front().index, 9000);
}

TEST_F(PoolTest, EdgesOnTheBandAreShownOrRecycledByTheDirection) {
    for (int i = 0; i < 10; ++i) pool->AddItem("song", i, {400, 100});
    scrollTo(0);
    // The band is now 100 to 400, with entry 0 ending on one border and entry 4 starting on the
    // other. A forward pass shows 1 to 4, a backward one 0 to 3.
    scrollTo(100); // entry 0's far edge is exactly on the top: trimmed going forward
    EXPECT_FALSE(pool->items()[0].isShow);
    EXPECT_TRUE(pool->items()[4].isShow) << "entry 4 starts exactly at the bottom edge and is shown going forward";
    pool->Refresh(false, -1); // a backward pass shows entry 0 again and trims entry 4
    EXPECT_TRUE(pool->items()[0].isShow);
    EXPECT_FALSE(pool->items()[4].isShow);
    EXPECT_TRUE(pool->items()[3].isShow);
}

TEST_F(PoolTest, InsertsRemovesAndResizesMoveTheEntriesBehind) {
    for (int i = 0; i < 5; ++i) pool->AddItem("song", i, {400, 100});
    scrollTo(0);
    pool->AddByIndex("song", 42, "song", 100, {400, 50}); // no such entry above: it goes first
    EXPECT_EQ(pool->items()[0].index, 100);
    EXPECT_EQ(pool->items()[1].pos, glm::vec2(0, -50));
    // Entry 4 was at -400 and moves by the 50 of the new first entry.
    EXPECT_EQ(pool->GetItemPosition("song", 4), glm::vec2(0, -450));

    std::vector<glm::vec2> told;
    DMVREFRESHPOOL::OnItemRefreshPos moved;
    moved.add(detached([&](Ref<Node>, std::string, int, glm::vec2 at) { told.push_back(at); }));
    ASSERT_TRUE(pool->RemoveByIndex("song", 100, true, &moved));
    EXPECT_EQ(pool->GetItemPosition("song", 0), glm::vec2(0, 0));
    EXPECT_FALSE(told.empty()) << "shown entries are told their new places";
    EXPECT_FALSE(pool->RemoveByIndex("song", 100, true)) << "an unknown entry is refused";

    ASSERT_TRUE(pool->RemoveByIndex("song", 1, false));
    EXPECT_EQ(pool->GetItemPosition("song", 2), glm::vec2(0, -200)) << "without updateAll a gap stays";
    ASSERT_TRUE(pool->ReviseByIndex("song", 0, {400, 30}));
    // Resizing lays the entries out afresh, which also closes the gap left above: entry 2 follows
    // directly on the 30-high entry 0.
    EXPECT_EQ(pool->GetItemPosition("song", 2), glm::vec2(0, -30));
}

TEST_F(PoolTest, CentreOutOfOrderEntriesAndClearing) {
    // Added as 1, 0, 2 with explicit places, so the order in the list is wrong until a refresh
    // sorts it.
    pool->AddItemAt("song", 1, {0, -100}, {400, 100});
    pool->AddItemAt("song", 0, {0, 0}, {400, 100});
    pool->AddItemAt("song", 2, {0, -200}, {400, 100});
    scrollTo(0);
    EXPECT_EQ(pool->items()[0].index, 0) << "sorted by the first refresh";
    // The middle of the viewport is at 150, inside entry 1, which spans 100 to 200.
    auto centre = pool->GetCenterItem("song");
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->index, 1);
    EXPECT_FALSE(pool->GetCenterItem("other"));

    const std::size_t views = content->node().childCount();
    pool->Clear(false);
    EXPECT_TRUE(pool->items().empty());
    EXPECT_EQ(content->node().childCount(), views) << "spare views are kept";
    // This time the spare views are destroyed too; the count is read after one more frame.
    pool->Clear(true);
    frames(1);
    EXPECT_EQ(content->node().childCount(), 0u);
}

} // namespace
