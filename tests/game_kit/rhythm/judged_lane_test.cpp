/*
 * Exercises the rules of a rhythm lane as plain functions: judging a press, moving the target on,
 * grading, rounding percentages and tallying notes into a report. Times are in seconds and the
 * windows come from the speed, so the expected values can be worked out by hand. The last test
 * needs a scene, because RhythmHorLine remembers the note nodes that enter its trigger.
 */
#include "game_kit/rhythm/judged_lane.h"
#include "game_kit/rhythm/rhythm_hor_line.h"
#include "platform/audio/audio_decode.h"
#include "platform/physics/physics2d.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace pellomar {
namespace {

using namespace lane;

TEST(JudgedLane, PressesAreJudgedByOpenWindowsAroundTheNote) {
    const LaneWindows w = LaneWindows::forSpeed(100); // 0.2, 0.5 and 0.8 s
    // At 9.1 the press is 0.9 s early and judges nothing, but 0.9 s late at 10.9 is a Miss.
    // Exactly on the edge of Good is neither. That edge is built as 10 + w.good, which rounds up
    // in single precision, so subtracting 10 again gives slightly more than the window and would
    // turn the case into a Miss.
    struct Case {
        float now;
        std::optional<Judgement> expected;
    } cases[] = {
        {10.0f, Judgement::Perfect}, {10.19f, Judgement::Perfect}, {9.7f, Judgement::Great},
        {10.45f, Judgement::Great},  {9.3f, Judgement::Good},      {10.7f, Judgement::Good},
        {9.1f, std::nullopt},        {10.9f, Judgement::Miss},     {10.0f + w.good, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(judgePress(10, c.now, w), c.expected) << c.now;
    EXPECT_FLOAT_EQ(w.perfect, 0.2f);
    EXPECT_EQ(LaneWindows::forSpeed(0).good, 0);
}

TEST(JudgedLane, TheTargetMovesOnOnlyWhenItsWindowClosedAndTheNextOpened) {
    const LaneWindows w = LaneWindows::forSpeed(100);
    // With a Good window of 0.8 s, note 0 closes at 1.8 and note 1 is open from 0.7, so for the
    // first step only the closing time decides. Note 1 closes at 2.3.
    const std::vector<float> times{1, 1.5f, 5};
    EXPECT_EQ(advanceTarget(times, 0, 1.7f, w), 0); // its Good window is still open
    EXPECT_EQ(advanceTarget(times, 0, 1.9f, w), 1);
    EXPECT_EQ(advanceTarget(times, 1, 3.0f, w), 1); // passed, but the next window opens only at 4.2
    EXPECT_EQ(advanceTarget(times, 1, 4.3f, w), 2);
    EXPECT_EQ(advanceTarget(times, 2, 9.0f, w), 2); // the last note stays
}

TEST(JudgedLane, GradesHoldASinglePrecisionShareAgainstDoublePrecisionTenths) {
    // Ten notes, 30 points at most: 21 / 30 and 27 / 30 as floats lie just under 0.7 and 0.9.
    struct Case {
        // As floats, 0.3, 0.4, 0.6 and 0.8 lie just above their tenths and reach the higher level,
        // while 0.7 and 0.9 do not. Dividing in double would move 21 of 30 up a level. The third
        // argument comes back for shares below 0.3 or above 1, as with 8 and 31 of 30.
        int score, max, level;
    } cases[] = {{9, 30, 0},  {12, 30, 1}, {15, 30, 2}, {18, 30, 3},  {21, 30, 3},  {24, 30, 5},
                 {27, 30, 5}, {30, 30, 6}, {20, 30, 3}, {26, 30, 5},  {28, 30, 6},  {7, 10, 3},
                 {9, 10, 5},  {63, 90, 3}, {81, 90, 5}, {31, 30, -9}, {8, 30, -9}};
    for (const Case& c : cases) EXPECT_EQ(gradeLevel(c.score, c.max, -9), c.level) << c.score << " of " << c.max;
    EXPECT_EQ(gradeLevel(8, 30, 2), 2);
    EXPECT_EQ(gradeLevel(0, 0, 1), 1);
    EXPECT_EQ(gradeName(6), "SSS");
    EXPECT_EQ(gradeName(0), "D");
    // Numbers outside 0 to 6 are named "S" on both sides, whereas an unknown name gives no level
    // at all.
    EXPECT_EQ(gradeName(-1), "S");
    EXPECT_EQ(gradeName(7), "S");
    EXPECT_EQ(gradeLevelOf("SS"), 5);
    EXPECT_EQ(gradeLevelOf("a"), std::nullopt);
}

TEST(JudgedLane, PercentsRoundHalvesToEven) {
    // Ordinary rounding would give 13 for 12.5 and 3 for 2.5. A total of zero gives 0 instead of
    // dividing.
    EXPECT_EQ(percentOf(1, 8), 12);  // 12.5
    EXPECT_EQ(percentOf(3, 8), 38);  // 37.5
    EXPECT_EQ(percentOf(1, 40), 2);  // 2.5
    EXPECT_EQ(percentOf(2, 3), 67);
    EXPECT_EQ(percentOf(3, 0), 0);
}

TEST(JudgedLane, EachNoteIsHitOrMissedOnceAndTheRestIsMissedAtTheEnd) {
    LaneTally t(5);
    EXPECT_TRUE(t.hit(0, Judgement::Perfect));
    EXPECT_FALSE(t.hit(0, Judgement::Perfect)); // judged once
    EXPECT_TRUE(t.hit(1, Judgement::Great));
    EXPECT_EQ(t.combo, 2);
    // A Great carries the combo on but ends the run of Perfects.
    EXPECT_EQ(t.perfectCombo, 0);
    EXPECT_TRUE(t.lateMiss(2));
    EXPECT_FALSE(t.lateMiss(2)); // one late Miss a note
    EXPECT_EQ(t.combo, 0);
    EXPECT_EQ(t.miss, 0);        // a late press counts nothing by itself
    // A late press breaks the combo, but the miss is only counted when the note passes. Of the
    // five notes just note 4 is then still open, so missRest returns 1.
    EXPECT_TRUE(t.passMiss(2));
    EXPECT_FALSE(t.passMiss(2));
    EXPECT_FALSE(t.passMiss(0)); // a hit note never becomes a miss
    EXPECT_TRUE(t.hit(3, Judgement::Good));
    EXPECT_EQ(t.missRest(), 1);
    EXPECT_EQ(t.score, 6);
    EXPECT_EQ(t.maxCombo, 2);
    EXPECT_EQ((std::array{t.perfect, t.great, t.good, t.miss}), (std::array{1, 1, 1, 2}));
}

TEST(JudgedLane, FivePerfectsInARowStartTheEffectCountAgain) {
    LaneTally t(6);
    // The fifth Perfect wraps perfectEffect to 0, while perfectCombo keeps counting.
    for (int i = 0; i < 5; ++i) t.hit(i, Judgement::Perfect);
    EXPECT_EQ(t.perfectEffect, 0);
    EXPECT_EQ(t.perfectCombo, 5);
    t.hit(5, Judgement::Perfect);
    EXPECT_EQ(t.perfectEffect, 1);
}

TEST(JudgedLane, TheReportIsComputedInTheLanesKeyOrder) {
    LaneTally idle(4);
    idle.missRest();
    // Compared as text because parsing into nlohmann::json sorts the keys and would hide a change
    // of order.
    EXPECT_EQ(laneResultJson(idle, 0),
              R"({"goodCount":0,"missCount":4,"comboCount":0,"greatCount":0,"replayTimes":0,"perfectCount":0,)"
              R"("percentage":"0","goodPercentage":"0%","missPercentage":"100%","greatPercentage":"0%",)"
              R"("perfectPercentage":"0%"})");
    // One Perfect, one Good and six misses of eight: 6 / 8 is 75, which leaves 25, and 1 / 8 is
    // 12.5, which rounds to 12.
    LaneTally t(8);
    t.hit(0, Judgement::Perfect);
    t.hit(1, Judgement::Good);
    t.missRest();
    const auto j = nlohmann::json::parse(laneResultJson(t, 2));
    EXPECT_EQ(j["percentage"], "25"); // 100 less 75 % missed
    EXPECT_EQ(j["perfectPercentage"], "12%");
    EXPECT_EQ(j["replayTimes"], 2);
    // A lane without notes has 0 percent missed, yet it must report "0" and not 100 less 0.
    EXPECT_EQ(nlohmann::json::parse(laneResultJson(LaneTally(0), -1))["percentage"], "0");
}

TEST(RhythmHorLine, RemembersOnlyPooledNotesAndHidesTheOneTapped) {
    testing::TestWorld world;
    Node& line = world.scene().addRoot("line");
    auto& judge = line.add<RhythmHorLine>();
    std::string taken;
    // With no note remembered, the callback is not called.
    judge.RecycleCurrentObj(bind(&judge, [&](std::string name) { taken = name; }));
    EXPECT_TRUE(taken.empty());
    // Each pooled note replaces the one before it, and Cloud, coming last, must not displace
    // ZqGameNote7. After recycling, the note is hidden but still the current one.
    for (const char* name : {"BeatNote3", "zqGameNote4", "ZqGameNote7", "Cloud"}) {
        Node& n = world.scene().addRoot(name);
        judge.onTriggerEnter2D(n.add<BoxCollider2D>());
    }
    ASSERT_NE(judge.current(), nullptr);
    EXPECT_EQ(judge.current()->name(), "ZqGameNote7");
    judge.RecycleCurrentObj(bind(&judge, [&](std::string name) { taken = name; }));
    EXPECT_EQ(taken, "ZqGameNote7");
    EXPECT_FALSE(judge.current()->activeSelf());
    EXPECT_TRUE(RhythmHorLine::isNote("ZqGameNote12"));
}

} // namespace
} // namespace pellomar
