/*
 * Runs a lane of scrolling notes through a few chosen moments to check when notes are placed,
 * passed, judged and returned to the pool. Each step receives the time and three callbacks, which
 * record the order of events. The steps must go forward in time, because the lane works through
 * its notes in order.
 */
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/rhythm/scrolling_note_lane.h"
#include "platform/render/screen.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace pellomar {
namespace {

using ZqGame::Utils::ZqExternalGameObjectPool;

TEST(ScrollingNoteLaneTest, NotesArePlacedAsTheyComeOnScreenTakenAwayAsTheyLeaveAndJudgedInTurn) {
    testing::TestWorld world;
    Node& root = world.scene().addRoot("Lane");
    Node& container = root.addChild("BeatOriPos");
    container.add<RectTransform>().setAnchoredPosition({100, 0});
    Node& prefab = root.addChild("Note");
    prefab.add<RectTransform>().setSizeDelta({100, 100});
    // The prefab is only a template for the pool, so it is kept inactive and does not appear in
    // the lane itself.
    prefab.setActive(false);
    ZqExternalGameObjectPool::CreatePool(&prefab, 2);

    ScrollingNoteLane lane;
    lane.container = &container;
    lane.prefab = &prefab;
    lane.originX = 100;
    lane.leftEdge = 200;
    lane.halfWidth = 50;
    const float width = static_cast<float>(Screen::width());
    // Three notes a screen apart, scrolling 100 units a second: each is due as it reaches the judge point.
    lane.reset({0, width, 2 * width}, {0, width / 100, 2 * width / 100}, 100);
    ASSERT_EQ(lane.notes(), 3);

    std::vector<int> placedOrder, passedOrder, leftOrder;
    auto step = [&](float t) {
        lane.step(
            t, [&](Node& note, int index) { placedOrder.push_back(index), note.setName("N" + std::to_string(index)); },
            [&](Node* target) { passedOrder.push_back(target ? 1 : 0); },
            [&](int index) {
                leftOrder.push_back(index);
                return index != 1; // the second was struck and is gone already
            });
    };
    step(0);
    EXPECT_EQ(placedOrder, std::vector<int>{0}) << "one note a frame, the first within the screen";
    EXPECT_EQ(lane.nodeOf(0), container.childCount() > 0 ? &container.child(0) : nullptr);
    EXPECT_EQ(lane.target, 0);
    step(1);
    EXPECT_EQ(placedOrder, std::vector<int>{0}) << "the second still lies beyond the screen";
    EXPECT_FLOAT_EQ(RectTransform::of(container)->anchoredPosition().x, 100 - 100) << "the container slides left";
    EXPECT_EQ(passedOrder, std::vector<int>{1}) << "the first note's window has closed: shown passed";
    EXPECT_EQ(lane.target, 0) << "judgement waits for the second note's window to open";
    EXPECT_EQ(leftOrder, std::vector<int>{}) << "the first has not yet left on the left";
    step(4);
    EXPECT_EQ(leftOrder, std::vector<int>{0});
    EXPECT_EQ(lane.recycled(), 1);
    EXPECT_FALSE(ZqExternalGameObjectPool::IsSpawned(*lane.nodeOf(0))) << "a note that left unhit goes back";
    // Half a second before the second note is due, it is on screen and its window has opened, so
    // the target moves on from 0 to 1.
    step(width / 100 - 0.5f);
    EXPECT_EQ(placedOrder, (std::vector<int>{0, 1}));
    EXPECT_EQ(lane.target, 1);
    // Empty data: nothing to place, nothing judged, never an index out of range.
    lane.reset({}, {}, 0);
    step(10);
    EXPECT_EQ(lane.placed(), 0);
    EXPECT_EQ(lane.targetNode(), nullptr);
    // The pool is reached through static calls and outlives this test's world, so its nodes are
    // returned before the world goes.
    ZqExternalGameObjectPool::RecycleAll();
}

} // namespace
} // namespace pellomar
