/*
 * Checks how the rhythm identifying game decides whether a beat counts. Starts and ends from the
 * material are paired into follow ranges; inside a range the engine's judgement stands, outside it
 * the beat is given as right. The remaining tests cover reading the material that supplies those
 * ranges and the rounding behind the collision key.
 */
#include "games/trains/rhythm_identify_rules.h"

#include <gtest/gtest.h>

namespace pellomar::trains {
namespace {

TEST(RhythmIdentifyRules, FollowRangesAreTheCompletePairs) {
    // Pairs are made by position until the shorter list runs out, and unpaired counts the surplus
    // on either side. Without starts the ends are not counted as surplus, hence 0 for one lone
    // end.
    const struct {
        const char* starts;
        const char* ends;
        FollowRanges ranges;
        int unpaired;
    } cases[] = {
        {"[4,9]", "[8,14]", {{4, 8}, {9, 14}}, 0},
        {"[4,9]", "[8]", {{4, 8}}, 1},        // an end missing: the start judges nothing
        {"[4]", "[8,14,20]", {{4, 8}}, 2},    // ends left over
        {"[]", "[8]", {}, 0},                 // no starts: no ranges at all
        {"null", "null", {}, 0},
    };
    for (const auto& c : cases) {
        // Starting at -1 makes a count that is never written fail even where 0 is expected.
        int unpaired = -1;
        EXPECT_EQ(followRangesOf(JsonNode::parse(c.starts), JsonNode::parse(c.ends), &unpaired), c.ranges)
            << c.starts << " " << c.ends;
        EXPECT_EQ(unpaired, c.unpaired) << c.starts << " " << c.ends;
    }
}

TEST(RhythmIdentifyRules, ABeatOutsideEveryRangeIsRightWhateverTheEngineHeard) {
    // Both bounds belong to a range, and 10 falls in the gap between the two. A beat that is not
    // known counts as outside.
    const FollowRanges ranges{{4, 8}, {12, 14}};
    const struct {
        std::optional<int> beat;
        int timed, judged;
    } cases[] = {
        {4, 5, 5}, {8, 0, 0},      // a bound is inside: the engine decides
        {10, 0, 1}, {3, 4, 1},     // outside: right, even on a miss
        {13, 1, 1}, {std::nullopt, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(identifyStatus(ranges, c.beat, c.timed), c.judged) << (c.beat ? *c.beat : -1) << " " << c.timed;
}

TEST(RhythmIdentifyRules, RangesThatStartWhereTheyEndDecideNothing) {
    // One range that starts where it ends turns off the whole list, although {9, 12} is a proper
    // range. Beat 20 lies outside both and would be given 1 if the ranges were used.
    for (const FollowRanges& none : {FollowRanges{}, FollowRanges{{5, 5}, {9, 12}}}) {
        EXPECT_FALSE(followRangesApply(none));
        EXPECT_EQ(identifyStatus(none, 20, 0), 0) << "the engine's miss stands";
        EXPECT_EQ(identifyStatus(none, 20, 4), 4);
    }
    // isFollow just tests the bounds and says yes here, so whether the ranges apply has to be
    // asked separately.
    EXPECT_TRUE(isFollow({{5, 5}}, 5));
    EXPECT_FALSE(identifyIsRight(0));
    EXPECT_TRUE(identifyIsRight(1));
}

TEST(RhythmIdentifyRules, AMaterialReadsItsOwnKeys) {
    const auto material = readRhythmIdentifyMaterial(JsonNode::parse(R"({"game_data":[{"bgImg":"http://x/bg.png",
        "material_data":[{"mainVideo":"http://x/v.mp4","showRestNote":"1","is_have_record":true,
                          "startNote":[1],"endNote":[3,4]}]}]})"));
    ASSERT_TRUE(material);
    EXPECT_EQ(material->bgImg, "http://x/bg.png");
    EXPECT_EQ(material->config.videoUrl, "http://x/v.mp4");
    EXPECT_EQ(material->config.showRestNote, "1");
    EXPECT_TRUE(material->isHaveRecord);
    EXPECT_EQ(material->followRanges, (FollowRanges{{1, 3}}));
    EXPECT_EQ(material->unpairedRangeEnds, 1);
    EXPECT_FALSE(readRhythmIdentifyMaterial(JsonNode::parse(R"({"game_data":[]})")));
    EXPECT_FALSE(readRhythmIdentifyMaterial(JsonNode::parse(R"({"game_data":[{"material_data":[]}]})")));
}

TEST(RhythmIdentifyRules, TheCollisionKeyIsTheRoundedUpPositionWithoutItsSign) {
    // Rounding up comes before the sign is dropped, so mirrored positions get different keys:
    // -1079.2 rounds up to -1079 and gives 1079, while 1079.2 gives 1080.
    EXPECT_EQ(collisionKey(1079.2f), 1080);
    EXPECT_EQ(collisionKey(-1079.2f), 1079);
    EXPECT_EQ(collisionKey(0), 0);
}

} // namespace
} // namespace pellomar::trains
