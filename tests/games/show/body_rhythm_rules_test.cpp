/*
 * Covers the rules of a game that records a child's performance on video: reading the material,
 * timing the take, resuming after a pause and deciding what happens once the upload has ended.
 * These are plain functions of their arguments, so no camera or network is needed.
 */
#include "games/show/body_rhythm_rules.h"

#include <gtest/gtest.h>

namespace pellomar::show {
namespace {

// The recording time may come as text, here "12.5". Missing entries leave empty texts and a time
// of 0 rather than failing.
TEST(BodyRhythmRules, AMaterialIsReadFromItsFirstLevel) {
    const BodyRhythmMaterial m = readBodyRhythmMaterial(JsonNode::parse(R"({"game_data":[{"material_data":[
        {"result_bg_url":"bg.png","demo_video_url":"demo.mp4","record_time":"12.5"}]}]})"));
    EXPECT_EQ(m.resultBgUrl, "bg.png");
    EXPECT_EQ(m.demoVideoUrl, "demo.mp4");
    EXPECT_FLOAT_EQ(m.recordTime, 12.5f);
    const BodyRhythmMaterial none = readBodyRhythmMaterial(JsonNode::parse(R"({"game_data":[]})"));
    EXPECT_TRUE(none.demoVideoUrl.empty());
    EXPECT_EQ(none.recordTime, 0) << "a missing time is none";
    // The word "nan" can parse as a floating-point NaN, which compares false with every number, so
    // an elapsed time could never be found to have reached it.
    EXPECT_EQ(readBodyRhythmMaterial(JsonNode::parse(R"({"game_data":[{"material_data":[{"record_time":"nan"}]}]})"))
                  .recordTime,
              0)
        << "a time that is not a number is none";
}

// The end is inclusive: 10 of 10 s is enough, 9.99 is not. Progress is elapsed over length held to
// at most 1, and a length of zero or below counts as full, so there is no division by zero.
TEST(BodyRhythmRules, ATakeEndsOnTheFrameItsLengthIsCounted) {
    EXPECT_FALSE(takeLongEnough(9.99f, 10));
    EXPECT_TRUE(takeLongEnough(10, 10)) << "at, not after";
    EXPECT_TRUE(takeLongEnough(0, 0)) << "no length ends on the first frame";
    EXPECT_FLOAT_EQ(recordProgress(2.5f, 10), 0.25f);
    EXPECT_FLOAT_EQ(recordProgress(12, 10), 1);
    EXPECT_FLOAT_EQ(recordProgress(0, 0), 1) << "no length: the bar is full at once";
    EXPECT_FLOAT_EQ(recordProgress(0.1f, -3), 1);
}

// Before recording there is no capture to continue, so both early phases start over from the tip.
// After it, the pause changes nothing and the flow goes on.
TEST(BodyRhythmRules, APauseBeforeTheCaptureGoesBackToTheBeginButton) {
    const std::pair<ShowPhase, ResumeStep> cases[] = {{ShowPhase::Tip, ResumeStep::BackToTip},
                                                      {ShowPhase::CountDown, ResumeStep::BackToTip},
                                                      {ShowPhase::Recording, ResumeStep::ResumeCapture},
                                                      {ShowPhase::WaitingForFile, ResumeStep::GoOn},
                                                      {ShowPhase::Result, ResumeStep::GoOn}};
    for (auto [phase, step] : cases) EXPECT_EQ(resumeStepAfterPause(phase), step) << static_cast<int>(phase);
}

// A share asked for takes precedence over homework: with both set, the upload is shared and not
// submitted. With neither, only the statistic is recorded. A failed upload gives statistic 2 and
// the offer to try again, whatever else was wanted.
TEST(BodyRhythmRules, OnlyAFinishedUploadIsHandedInOrShared) {
    struct Case {
        bool uploaded, wantedShare, homework;
        UploadOutcome outcome;
    } cases[] = {
        {true, false, true, {1, true, false, false}},   {true, true, true, {1, false, true, false}},
        {true, false, false, {1, false, false, false}}, {false, false, true, {2, false, false, true}},
        {false, true, false, {2, false, false, true}},
    };
    for (const Case& c : cases) {
        const UploadOutcome got = uploadOutcome(c.uploaded, c.wantedShare, c.homework);
        EXPECT_EQ(got.statistic, c.outcome.statistic);
        // The three flags print as digits, so "101" in a failure means uploaded, no share,
        // homework.
        EXPECT_EQ(got.submit, c.outcome.submit) << c.uploaded << c.wantedShare << c.homework;
        EXPECT_EQ(got.share, c.outcome.share);
        EXPECT_EQ(got.offerAgain, c.outcome.offerAgain);
    }
}

} // namespace
} // namespace pellomar::show
