/*
 * Pins the plain rules behind a take in several windows and behind placing a photo: the tests call
 * functions with fixed inputs, at their limits and just past them, and compare the results.
 * PagedList alone carries state from one call to the next, so the order of its calls matters. No
 * engine, host or server is started here.
 */
#include "recording/capture/user_take_photo.h"
#include "recording/multivideo/multi_video_rules.h"

#include <gtest/gtest.h>

namespace pellomar::testing {
namespace {

TEST(MultiVideoRules, WindowGroupsAndPlanPoints) {
    struct Case {
        int type;
        const char* group;
        int count;
        glm::vec2 spacing;
    };
    // Types 7 and -1 have no group of their own and fall back to the one of type 0.
    const Case cases[] = {
        {0, "OneVideo", 1, {15, 26}}, {1, "TwoVideo", 2, {99, 26}},  {2, "ThreeVideo", 3, {35, 26}},
        {3, "FourVideo", 4, {15, 26}}, {7, "OneVideo", 1, {15, 26}}, {-1, "OneVideo", 1, {15, 26}},
    };
    for (const Case& c : cases) {
        const WindowGroup g = windowGroupFor(c.type);
        EXPECT_EQ(g.name, c.group) << c.type;
        EXPECT_EQ(g.count, c.count) << c.type;
        EXPECT_EQ(planPointSpacing(g.count), c.spacing) << c.type;
    }
    EXPECT_EQ(firstWindow(2, 3), 2);
    EXPECT_EQ(firstWindow(0, 3), 1) << "before the first window";
    EXPECT_EQ(firstWindow(9, 4), 4) << "past the last window";
}

TEST(MultiVideoRules, AnAloneTakeLastsWholeSecondsAndEnds) {
    EXPECT_EQ(aloneTakeSeconds(5), 5);
    EXPECT_EQ(aloneTakeSeconds(0), 1) << "a zero length would never reach its end";
    EXPECT_EQ(aloneTakeSeconds(2.6f), 3) << "a fraction would step past zero";
    EXPECT_EQ(aloneTakeSeconds(-4), 1);
    EXPECT_EQ(aloneTakeSeconds(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(MultiVideoRules, TheComposeRequestJoinsTheTakesInWindowOrder) {
    EXPECT_EQ(composeRequest({"/v/1.mp4", "", "/v/3.mp4"}, "/l/9/compoundVideoPath.mp4"),
              R"({"input_paths":["/v/1.mp4","/v/3.mp4"],"output_path":"/l/9/compoundVideoPath.mp4"})");
    EXPECT_EQ(composeRequest({"", ""}, "/out.mp4"), "") << "nothing to join";
}

TEST(MultiVideoRules, EveryNewPageOfWorksIsTakenOnce) {
    PagedList list;
    const JsonNode first = JsonNode::parse(R"([{"id":1},{"id":2}])");
    const JsonNode second = JsonNode::parse(R"([{"id":3}])");
    // Taking page 0 moves nextPage() on to 1, which is how the repeat below is told apart from a
    // new page. wantsMore(3) compares the items held with the total: 2 of 3 asks on, 3 of 3 stops.
    EXPECT_TRUE(list.take(0, first));
    EXPECT_TRUE(list.wantsMore(3));
    EXPECT_EQ(list.nextPage(), 1);
    EXPECT_FALSE(list.take(0, first)) << "asking again adds nothing twice";
    EXPECT_TRUE(list.take(1, second)) << "a second page of the same total is new";
    ASSERT_EQ(list.items().size(), 3u);
    EXPECT_EQ(list.items()[2]["id"].asInt(), 3);
    EXPECT_FALSE(list.wantsMore(3));
}

TEST(PhotoPlacing, PinchAndDragStayInBounds) {
    EXPECT_FLOAT_EQ(PhotoPlacing::pinchChange(1334 + 200, 200), 1);
    // The change is added to the current scale, 1 + 0.5 = 1.5. A sum out of range, such as 1 + 1.2
    // = 2.2, gives no value rather than the nearest limit.
    EXPECT_EQ(PhotoPlacing::pinchScale(1, 0.5f), 1.5f);
    EXPECT_EQ(PhotoPlacing::pinchScale(1, 1.2f), std::nullopt) << "above 2";
    EXPECT_EQ(PhotoPlacing::pinchScale(0.6f, -0.2f), std::nullopt) << "below 0.5";
    // Half of 1334 by 750 is 667 by 375, and a position exactly on either limit is refused.
    EXPECT_TRUE(PhotoPlacing::dragAllowed({666, 374}, 1334, 750));
    EXPECT_FALSE(PhotoPlacing::dragAllowed({667, 0}, 1334, 750)) << "strictly inside half the picture";
    EXPECT_FALSE(PhotoPlacing::dragAllowed({0, -375}, 1334, 750));
}

TEST(PhotoPlacing, TheFrameIsMeasuredInScreenPixels) {
    const Rect same = PhotoPlacing::frameOnScreen({750, 1334}, {560, 720}, 750);
    // The frame is centred: (750 - 560) / 2 = 95 and (1334 - 720) / 2 = 307.
    EXPECT_EQ(same.x, 95);
    EXPECT_EQ(same.y, 307);
    EXPECT_EQ(same.width, 560);
    EXPECT_EQ(same.height, 720);
    // A panel laid out at 750 units on a screen of 1500 pixels: twice everything.
    const Rect twice = PhotoPlacing::frameOnScreen({750, 1334}, {560.7f, 720.2f}, 1500);
    // The fraction is cut off before scaling: 560.7 becomes 560, then 1120, which leaves (1500 -
    // 1120) / 2 = 190 at the side.
    EXPECT_EQ(twice.x, 190);
    EXPECT_EQ(twice.width, 1120);
    EXPECT_EQ(twice.height, 1440);
}

} // namespace
} // namespace pellomar::testing
