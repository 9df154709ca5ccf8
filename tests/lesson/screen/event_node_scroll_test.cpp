/*
 * Checks the scrolling list of a lesson's practices: how rows are numbered and titled, which one
 * looks current or passed, how taps are passed on, and how the list slides away and back. Rows are
 * keyed by event index, which is neither their position nor their resource id, and the tests keep
 * the three apart by using gaps in the keys. The sliding and tap limits run on real clocks, so
 * those tests run frames until enough time has gone by.
 */
#include "lesson/panels/event_node_scroll.h"

#include "core/state/application_data.h"
#include "core/tools/util_tools.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "screen_fixture.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace pellomar {
namespace {

ZIR::BITResourcePtr practice(int id, std::string remarks) {
    auto r = std::make_shared<ZIR::BITResource>();
    r->id = id;
    r->remarks = std::move(remarks);
    return r;
}

class EventNodeScrollTest : public testing::LessonScreenTest {
protected:
    void SetUp() override {
        LessonScreenTest::SetUp();
        list = EventNodeScroll::Create(*canvasNode);
        ASSERT_NE(list, nullptr);
    }
    // The click callback is static and the edition sits in a singleton, so both would outlive the
    // list. They are reset here for the next test.
    void TearDown() override {
        EventNodeScroll::RegistClickEvent({});
        ApplicationData::Instance().appType = Appersion::SchoolEdition;
        LessonScreenTest::TearDown();
    }
    /// Adds rows keyed by these event indices, resource ids 100 + key.
    void rows(std::vector<int> keys) {
        for (int key : keys)
            list->addEventItemToScroll(100 + key, practice(100 + key, "练习" + std::to_string(key)), key, key / 10.0f);
    }
    // A row's node is named after its event index, so `row(9)` may well be the third row.
    Node& row(int key) { return list->content->node().at("item" + std::to_string(key)); }
    /// "current", "passed", "ahead" from the row's look.
    std::string look(int key) {
        // The current look is tested first, because a row already marked passed still looks
        // current until another takes over.
        const Color background = row(key).get<Graphic>()->color();
        if (row(key).at("Image").activeSelf() && background == UtilTools::hexToColor("FFD032")) return "current";
        if (row(key).at("num").get<Text>()->color() == UtilTools::hexToColor("4EB95A")) return "passed";
        return "ahead";
    }
    EventNodeScroll* list = nullptr;
};

TEST_F(EventNodeScrollTest, RowsAreNumberedInOrderAndTitledByRemarks) {
    EXPECT_EQ(list->GetCount(), 0);
    list->SetCurrentEventItem(3, 2); // nothing before the first row
    rows({2, 5, 9});
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(row(9).at("num").get<Text>()->text(), "3");
    EXPECT_EQ(row(9).at("title").get<Text>()->text(), "练习9");
    // The lookup goes by event index: 5 finds resource 105, while -1 and the unused 4 give null
    // and not a neighbour.
    EXPECT_EQ(list->GetResByIndex(5)->id, 105);
    EXPECT_EQ(list->GetResByIndex(-1), nullptr);
    EXPECT_EQ(list->GetResByIndex(4), nullptr);

    ApplicationData::Instance().appType = Appersion::OrganizationNursery;
    // In this edition the row number goes into the title too: the fourth row, whatever its key,
    // starts with "4.".
    list->addEventItemToScroll(1, practice(1, "唱一唱"), 12, 0.9f);
    EXPECT_EQ(row(12).at("title").get<Text>()->text(), "4.唱一唱");
}

TEST_F(EventNodeScrollTest, OneRowIsCurrentAndAPassMarkShowsOnceItIsRepainted) {
    rows({2, 5, 9});
    // Status 2 makes a row current and 3 records a pass. The last status reads -1 once no row is
    // current.
    list->SetCurrentEventItem(2, 2);
    EXPECT_EQ(look(2), "current");
    EXPECT_EQ(list->GetLastEventItemStatus(), 2);
    // Marking the current row passed keeps it current until another row takes over.
    list->SetCurrentEventItem(2, 3);
    EXPECT_EQ(look(2), "current");
    list->SetCurrentEventItem(5, 2);
    EXPECT_EQ(look(2), "passed");
    EXPECT_EQ(look(5), "current");
    // Any other status lets go of the current row and shows what it remembers.
    list->SetCurrentEventItem(5, 1);
    EXPECT_EQ(look(5), "ahead");
    EXPECT_EQ(list->GetLastEventItemStatus(), -1);
    list->SetCurrentEventItemForResKey(109, 2);
    EXPECT_EQ(look(9), "current");
}

TEST_F(EventNodeScrollTest, PassingAnUnknownIndexMarksTheRowBeforeIt) {
    // index, rows, the row that ends passed (or -1)
    const std::vector<std::tuple<int, std::vector<int>, int>> cases = {
        {7, {2, 5, 9}, 5}, {7, {2, 5}, -1}, {1, {2, 5, 9}, -1}, {10, {2, 5, 9}, -1}};
    // Index 7 lies between rows 5 and 9, so row 5 is the one passed. With rows 2 and 5 only, 7 has
    // no row after it and nothing is marked; the same goes for 10, past the end, and for 1, before
    // the first row. Each case gets a new list, so no pass mark is left from the case before.
    for (const auto& [index, keys, marked] : cases) {
        SCOPED_TRACE(index);
        list = EventNodeScroll::Create(*canvasNode);
        rows(keys);
        list->SetCurrentEventItem(index, 3);
        for (int key : keys) {
            list->SetCurrentEventItem(key, 1); // repaint with what it remembers
            EXPECT_EQ(look(key), key == marked ? "passed" : "ahead") << key;
        }
    }
}

TEST_F(EventNodeScrollTest, ATapReachesThePlayerAtMostOnceInThreeSeconds) {
    rows({2, 5});
    std::vector<std::tuple<int, int, float>> taps;
    Trackable owner;
    EventNodeScroll::RegistClickEvent(
        bind(&owner, [&](int resKey, int index, float x) { taps.emplace_back(resKey, index, x); }));
    frames(2);
    tap(row(5));
    tap(row(2));
    // The second tap, on another row, comes too soon and is dropped, not queued: after the wait
    // below the count is 2, not 3. The 0.5 is the position given to row 5, 5 / 10.
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0], std::make_tuple(105, 5, 0.5f));
    EXPECT_TRUE(list->hasClick());
    double until = Time::unscaledNow() + 3.1;
    while (Time::unscaledNow() < until) frames(10);
    // By then the list has slid away, and its rows with it; out again, they take a tap.
    list->Show();
    // The slide back has to finish before the tap, since the rows take no touches while the list
    // is away.
    until = Time::unscaledNow() + 0.6;
    while (Time::unscaledNow() < until) frames(1);
    tap(row(2));
    EXPECT_EQ(taps.size(), 2u);
}

TEST_F(EventNodeScrollTest, TheListHidesByItselfAndTheTabBringsItBack) {
    rows({2});
    frames(1);
    EXPECT_TRUE(list->isShow);
    // Nothing is touched for 2.7 seconds, long enough for the list to hide itself and finish its
    // slide to x = 265.
    const double until = Time::now() + 2.7;
    while (Time::now() < until) frames(5);
    EXPECT_FALSE(list->isShow);
    EXPECT_NEAR(list->scrollRect->anchoredPosition().x, 265, 0.01f);
    EXPECT_TRUE(list->sObj->activeSelf());
    Node& rowsNode = *list->scrollRect->node().find("mask");
    EXPECT_FALSE(rowsNode.activeSelf()) << "pushed away, the rows take no touches off the screen";
    list->onArrowClick();
    EXPECT_TRUE(list->isShow);
    EXPECT_TRUE(list->hObj->activeSelf());
    const double out = Time::now() + 0.6;
    while (Time::now() < out) frames(1);
    EXPECT_TRUE(rowsNode.activeSelf()) << "out again, the rows are back";
}

} // namespace
} // namespace pellomar
