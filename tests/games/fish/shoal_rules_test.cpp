/*
 * Runs the shoal simulation frame by frame at a chosen sound level and checks who is saved and who
 * is eaten. A level above the threshold lines the fish up for the conch, while a quiet second
 * sends them wandering, where the big fish can reach them. The Shoal holds the whole state, and
 * frame() advances it and returns what happened in that one step. Seeded Random objects make each
 * run repeatable, and the same generator must go into scene() and the frame() calls that follow.
 */
#include "games/fish/shoal_rules.h"

#include "platform/base/random.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace pellomar {
namespace {

using namespace shoal;

// One step of a 60 Hz screen; the frame counts below turn into seconds through it.
constexpr float kFrame = 1.0f / 60;

// The template's scene: six fish in the middle, the big fish at the left, the conch at the right.
Shoal scene(Random& random, int fishCount = 6) {
    const std::vector<glm::vec2> places = {{-210, 90}, {-60, 130}, {120, 100}, {-150, -60}, {20, -20}, {190, -110}};
    std::vector<glm::vec2> starts(places.begin(), places.begin() + fishCount);
    return makeShoal(starts, {-532.4f, 1}, {520, 0}, {640, 400}, random);
}

/// Plays until the game ends or `seconds` pass, at a level the callback gives for each moment of play.
template <class Level>
float playOut(Shoal& shoal, Random& random, float seconds, Level level) {
    for (float t = 0; t < seconds; t += kFrame) {
        if (frame(shoal, kFrame, true, level(t), random).ended) return t;
    }
    return -1;
}

TEST(ShoalRules, AHumFromTheFirstFrameLinesTheShoalUpAndSavesEveryFish) {
    Random random(7);
    Shoal shoal = scene(random);
    // The first frame is run on its own because linedUp is reported just in the step where the
    // shoal lines up.
    const ShoalStep first = frame(shoal, kFrame, true, -6, random);
    EXPECT_TRUE(first.linedUp) << "a new game starts as after a quiet spell";
    const float end = playOut(shoal, random, 30, [](float) { return -6.0f; });
    ASSERT_GT(end, 0) << "the game ends once every fish is in the conch";
    EXPECT_EQ(countWith(shoal, FishStatus::Freedom), 6);
    EXPECT_TRUE(passed(shoal.freeCount, 6));
}

TEST(ShoalRules, SilenceLeavesTheShoalToTheBigFish) {
    Random random(7);
    Shoal shoal = scene(random);
    // Sixty seconds is an upper limit, not the expected length; playOut returns as soon as the
    // last fish is gone.
    const float end = playOut(shoal, random, 60, [](float) { return kSilentDb; });
    ASSERT_GT(end, 0);
    EXPECT_EQ(countWith(shoal, FishStatus::Death), 6);
    EXPECT_EQ(shoal.freeCount, 0);
    EXPECT_FALSE(passed(shoal.freeCount, 6));
}

TEST(ShoalRules, SoundIsALevelAboveMinusTwentyAndHoldsForASecond) {
    struct Case {
        float db;
        // The threshold itself is not sound: -20 is unheard, -19.9 is heard.
        bool heard;
    } cases[] = {{-20, false}, {-19.9f, true}, {0, true}, {kSilentDb, false}};
    for (const Case& c : cases) {
        Random random(1);
        Shoal shoal = scene(random);
        frame(shoal, kFrame, true, c.db, random);
        EXPECT_EQ(shoal.heard, c.heard) << c.db;
    }
    Random random(1);
    Shoal shoal = scene(random);
    frame(shoal, kFrame, true, -10, random);
    // 50 silent frames are 0.83 seconds, still inside the second. The 15 below bring it to 65
    // frames, or 1.08 seconds, and the shoal is let go.
    for (int i = 0; i < 50; ++i) frame(shoal, kFrame, true, kSilentDb, random);
    EXPECT_TRUE(shoal.heard) << "still heard within the second";
    // isMove is true while the fish wander and false while they are lined up.
    EXPECT_FALSE(shoal.isMove);
    for (int i = 0; i < 15; ++i) frame(shoal, kFrame, true, kSilentDb, random);
    EXPECT_FALSE(shoal.heard) << "a quiet second sends the shoal wandering";
    EXPECT_TRUE(shoal.isMove) << "and the next sound lines it up again";
}

TEST(ShoalRules, OnlyTheFishThatSwimIntoTheConchAliveAreSaved) {
    struct Case {
        const char* child;
        // A plain function pointer, which the lambdas below fit because they capture nothing. It
        // gets the time since play began and returns a level in decibels.
        float (*level)(float t);
        int saved;
        bool passed;
    } cases[] = {
        // One cry at the start sets the shoal off; quiet again, it wanders back to the big fish.
        {"a cry, then quiet", [](float t) { return t < 0.2f ? -6.0f : kSilentDb; }, 0, false},
        // Two spells of humming with a breath of more than a second between: the shoal lines up twice.
        {"two hums", [](float t) { return t < 3 || (t > 4.5f && t < 20) ? -6.0f : kSilentDb; }, 6, true},
        {"a hum throughout", [](float) { return -6.0f; }, 6, true},
    };
    for (const Case& c : cases) {
        Random random(7);
        Shoal shoal = scene(random);
        ASSERT_GT(playOut(shoal, random, 120, c.level), 0) << c.child;
        EXPECT_EQ(shoal.freeCount, c.saved) << c.child;
        // Saved and eaten must add up to the six fish: a game ends with none left over.
        EXPECT_EQ(shoal.eaten, 6 - c.saved) << c.child;
        EXPECT_EQ(passed(shoal.freeCount, 6), c.passed) << c.child;
    }
}

TEST(ShoalRules, AFishEatenOnItsWayToTheConchIsNotSaved) {
    Random random(3);
    Shoal shoal = scene(random);
    // The big fish waits just right of the line's far end: the last fish in the line swims past it and is bitten.
    shoal.bigFish.position = {10, 0};
    // With no speed the big fish stays where it was put, so a bite can happen just where the line
    // passes it.
    shoal.settings.bigFishMoveSpeed = 0;
    // The first frame's bites are counted too, or the sum could fall short of shoal.eaten.
    int bitten = frame(shoal, kFrame, true, -5, random).bitten;
    // At most 1800 frames, which is 30 seconds of play.
    for (int i = 0; i < 1800 && !shoal.ended; ++i) bitten += frame(shoal, kFrame, true, -5, random).bitten;
    EXPECT_TRUE(shoal.ended);
    ASSERT_GE(bitten, 1) << "a fish was eaten on its way";
    EXPECT_EQ(shoal.eaten, bitten);
    EXPECT_EQ(shoal.freeCount, 6 - bitten) << "though it drifts into the conch unseen";
}

TEST(ShoalRules, MoreThanEightyPerCentPasses) {
    struct Case {
        int saved, all;
        // The share must be above 0.8, not equal to it: 4 of 5 is exactly 0.8 and fails, 5 of 6 is
        // about 0.83 and passes. With no fish at all the result is a fail.
        bool passed;
    } cases[] = {{5, 5, true}, {4, 5, false}, {5, 6, true}, {0, 6, false}, {0, 0, false}, {3, 0, false}};
    for (const Case& c : cases) EXPECT_EQ(passed(c.saved, c.all), c.passed) << c.saved << " of " << c.all;
    EXPECT_EQ(savedShare(0, 0), 0.0f) << "0/0 is 0, never NaN";
}

TEST(ShoalRules, ANewGameStartsSilentReadyAndDropsTheEarlierCheck) {
    Random random(5);
    Shoal shoal = scene(random);
    frame(shoal, kFrame, true, -5, random);
    for (int i = 0; i < 30; ++i) frame(shoal, kFrame, true, -5, random);
    // A negative endCheckAt means that no check is waiting. If one survived rePlay, it could judge
    // the new game at the old game's time.
    ASSERT_GE(shoal.endCheckAt, 0) << "a check is pending";
    ASSERT_FALSE(shoal.isMove);
    rePlay(shoal, random);
    EXPECT_LT(shoal.endCheckAt, 0) << "the earlier game's check dies with it";
    EXPECT_TRUE(shoal.isMove);
    EXPECT_EQ(shoal.freeCount, 0);
    EXPECT_EQ(shoal.gameTime, 0);
    for (const SmallFish& fish : shoal.fish) {
        EXPECT_EQ(fish.status, FishStatus::Live);
        EXPECT_EQ(fish.position, fish.start);
    }
    EXPECT_TRUE(frame(shoal, kFrame, true, -5, random).linedUp) << "its first sound lines the shoal up";
}

TEST(ShoalRules, TheEndIsCheckedEveryTwoSecondsAndComesOnce) {
    Random random(5);
    // With no fish every one counts as gone from the start, so just the timing of the check
    // decides when the game ends.
    Shoal shoal = scene(random, 0);
    int ends = 0;
    float endedAt = -1;
    // 600 frames are ten seconds, long enough for several more checks after the first, which must
    // not report the end again.
    for (int i = 0; i < 600; ++i) {
        if (frame(shoal, kFrame, true, kSilentDb, random).ended) {
            ++ends;
            if (endedAt < 0) endedAt = shoal.clock;
        }
    }
    EXPECT_EQ(ends, 1) << "an empty sea ends at the first check, once";
    EXPECT_NEAR(endedAt, kEndCheckSeconds, 2 * kFrame);
    EXPECT_FALSE(passed(shoal.freeCount, 0));
}

TEST(ShoalRules, AChecksRunsWhilePausedButNothingSwims) {
    Random random(5);
    Shoal shoal = scene(random);
    // One frame in play comes first, so that a check is pending before the pause.
    frame(shoal, kFrame, true, kSilentDb, random);
    const glm::vec2 big = shoal.bigFish.position;
    // Marks the fish as gone by hand, since nothing can be eaten or saved while paused.
    for (SmallFish& fish : shoal.fish) fish.goneAt = shoal.clock;
    bool ended = false;
    // The third argument is false, which is the pause. 150 frames are 2.5 seconds, enough to reach
    // a check due after two.
    for (int i = 0; i < 150 && !ended; ++i) ended = frame(shoal, kFrame, false, kSilentDb, random).ended;
    EXPECT_TRUE(ended) << "the pending check runs while paused";
    EXPECT_EQ(shoal.bigFish.position, big);
}

TEST(ShoalRules, ABittenFishFadesAndTheMouthOpensAndShuts) {
    Random random(9);
    Shoal shoal = scene(random, 1);
    // About 12 units from the big fish at (-532.4, 1), near enough to be bitten in the first
    // frame.
    shoal.fish[0].position = shoal.fish[0].start = {-520, 0};
    frame(shoal, kFrame, true, kSilentDb, random);
    ASSERT_EQ(shoal.fish[0].status, FishStatus::Death);
    EXPECT_EQ(alphaOf(shoal, shoal.fish[0]), 1) << "the fish is seen a moment longer";
    EXPECT_FALSE(mouthOpen(shoal));
    // Nine frames, 0.15 seconds after the bite, find the mouth open. Twelve more, 0.35 seconds in
    // all, find it shut again and the fish faded out.
    for (int i = 0; i < 9; ++i) frame(shoal, kFrame, true, kSilentDb, random);
    EXPECT_TRUE(mouthOpen(shoal));
    for (int i = 0; i < 12; ++i) frame(shoal, kFrame, true, kSilentDb, random);
    EXPECT_FALSE(mouthOpen(shoal));
    EXPECT_EQ(alphaOf(shoal, shoal.fish[0]), 0);
    EXPECT_TRUE(allGone(shoal));
}

TEST(ShoalRules, DirectionsComeFromTheDrawAndTargetsLieAtTheAreasEdge) {
    EXPECT_EQ(directionFor(0), FishDirection::Right);
    EXPECT_EQ(directionFor(7), FishDirection::Left);
    EXPECT_EQ(directionFor(98), FishDirection::Right);
    Random random(2);
    Shoal shoal = scene(random);
    // The area is 0.35 of the size given to the scene: 640 gives 224 and 400 gives 140.
    EXPECT_FLOAT_EQ(shoal.moveAreaX, 224);
    EXPECT_FLOAT_EQ(shoal.moveAreaY, 140);
    EXPECT_EQ(wanderTarget(shoal, FishDirection::Left, 1), glm::vec2(-224, 140));
    // x always lies on the edge the fish heads for, while the last argument scales the height:
    // -0.5 of 140 is -70.
    EXPECT_EQ(wanderTarget(shoal, FishDirection::Right, -0.5f), glm::vec2(224, -70));
    for (const SmallFish& fish : shoal.fish) {
        EXPECT_EQ(fish.target.x, fish.direction == FishDirection::Right ? 224 : -224);
        EXPECT_EQ(fish.facing, fish.direction == FishDirection::Right ? -1 : 1) << "facing its way";
    }
}

} // namespace
} // namespace pellomar
