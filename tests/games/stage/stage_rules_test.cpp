/*
 * Holds the recording stage's rules and the homework host's result rules to fixed values. The
 * tests hand literals to plain functions and compare what comes back, so no scene or frame loop is
 * needed. A take limit passes through two of them: the parser turns text into whole seconds with 0
 * for no limit, and the timeout check must read that 0 the same way.
 */
#include "games/stage/stage_rules.h"
#include "recording/hosts/homework_host.h"

#include <gtest/gtest.h>

namespace pellomar::stage {
namespace {

TEST(StageRules, TheTakeLimitIsAWholeNumberOfSecondsOrNone) {
    // A negative, fractional or unreadable text falls back to 0, and so to no limit, instead of
    // ending a take at once.
    const std::pair<const char*, int> cases[] = {{"30", 30}, {"0", 0}, {"", 0}, {"-5", 0}, {"2.5", 0}, {"abc", 0}};
    for (auto [text, seconds] : cases) EXPECT_EQ(parseRecordDuration(text), seconds) << text;
    EXPECT_FALSE(takeTimedOut(100, 0)) << "no limit";
    // The limit itself still belongs to the take: 30 of 30 seconds goes on, 30.01 is over.
    EXPECT_FALSE(takeTimedOut(30, 30));
    EXPECT_TRUE(takeTimedOut(30.01f, 30));
}

TEST(StageRules, TheClockAndTheResultCountWholeSeconds) {
    EXPECT_EQ(stageClock(0), "00:00");
    // Seconds are cut, not rounded, so the clock does not run ahead: 59.9 still shows 00:59. The
    // result below does the same with 4.97, which becomes 4.
    EXPECT_EQ(stageClock(59.9f), "00:59");
    EXPECT_EQ(stageClock(61.2f), "01:01");
    EXPECT_EQ(stageResultJson(4.97f, false), R"({"total_time":4,"percentage":1,"user_banzou":0})");
    EXPECT_EQ(stageResultJson(12.0f, true), R"({"total_time":12,"percentage":1,"user_banzou":1})");
}

TEST(StageRules, AMaterialIsReadFromItsFirstLevel) {
    const JsonNode node = JsonNode::parse(R"({"game_data":[{"material_data":[{"bg":"b.png","video":"v",
        "recordDuration":"8","songName":"小星星","demoVideoUrl":"d.mp4"}]}]})");
    const StageMaterial m = readStageMaterial(node);
    EXPECT_EQ(m.bg, "b.png");
    EXPECT_EQ(m.recordDuration, 8);
    EXPECT_EQ(m.songName, "小星星");
    EXPECT_EQ(m.demoVideoUrl, "d.mp4");
    // Material without the expected levels yields a default with no limit rather than a failure.
    EXPECT_EQ(readStageMaterial(JsonNode::parse("[]")).recordDuration, 0);
}

TEST(HomeworkRules, AClassicResultModeSaysWhatFollows) {
    struct Case {
        int mode, gameType;
        ResultStep step;
    } cases[] = {{4, 105, ResultStep::PanelThenPost}, {5, 105, ResultStep::Leave},  {6, 105, ResultStep::PostAndLeave},
                 {7, 105, ResultStep::Post},          {8, 105, ResultStep::Post},   {9, 105, ResultStep::PostThenPanel},
                 {0, 105, ResultStep::PostThenPanel}, {0, 47, ResultStep::PostAndLeave}, {2, 47, ResultStep::PostThenPanel},
                 {-1, 14, ResultStep::Post}};
    // The mode alone does not settle the step: mode 0 posts before the panel for type 105 but
    // posts and leaves for type 47.
    for (const Case& c : cases) EXPECT_EQ(classicResultStep(c.mode, c.gameType), c.step) << c.mode << "/" << c.gameType;
}

TEST(HomeworkRules, TheResultPanelTableIsKeyedByNumbers) {
    ResultPanelFacts facts;
    facts.status = 1;
    facts.totalIntegral = 12;
    facts.integral = 3;
    facts.gameType = 84;
    facts.sceneName = "HomeWorkScene";
    const ValueList t = resultPanelTable(facts);
    // The list counts from 0 and the table's keys from 1, so key n is read at t[n - 1]. Status 1
    // becomes 2 here.
    EXPECT_EQ(t[0].asInt(), 2) << "key 1: failed";
    EXPECT_EQ(t[2].asText(), "跳过学习");
    EXPECT_TRUE(t[7].isNil()) << "no success picture given";
    EXPECT_EQ(t[9].asInt(), 12);
    EXPECT_EQ(t[14].asText(), "HomeWorkScene");
    EXPECT_EQ(t[18].asInt(), 0) << "type 84 hides its next";
    facts.gameType = 105;
    EXPECT_TRUE(resultPanelTable(facts)[18].isNil());
}

} // namespace
} // namespace pellomar::stage
