/*
 * Pins the limits and scores of the bell games with plain numbers: how long a beat waits, how far
 * the expected pitch is moved, when a play passes and when a video counts as saved. Most checks
 * sit on a boundary or on a zero total, where a changed comparison or a missing guard would show
 * first.
 */
#include "games/rhythm/bells/bell_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace bells;

TEST(BellRules, ABeatWaitsForItsPressAtMostTwoSeconds) {
    EXPECT_FLOAT_EQ(missWindow(1), 0.8f);
    // The wait grows with the beat until the cap: 0.8 of a beat of 5 would be 4, and 2 is given.
    EXPECT_FLOAT_EQ(missWindow(5), 2.0f);
    EXPECT_TRUE(nearEnough(29, 100));
    // The limit itself is outside: 29 of 100 is near enough and 30 is not. A zero length accepts
    // nothing.
    EXPECT_FALSE(nearEnough(30, 100));
    EXPECT_FALSE(nearEnough(1, 0));
}

TEST(BellRules, TheRecogniserExpectsBellsAndMelodicaAboveTheWrittenNote) {
    const BeatRanges clock{{0, 3}}, melodica{{4, 6}}, sing{{7, 9}};
    EXPECT_EQ(pitchShift(2, clock, melodica, sing, false), 24);
    EXPECT_EQ(pitchShift(5, clock, melodica, sing, false), 12);
    EXPECT_EQ(pitchShift(8, clock, melodica, sing, false), 0);
    // Beat 12 is in no range and gets no shift. The last argument decides only when all ranges are
    // empty, as in the next two checks.
    EXPECT_EQ(pitchShift(12, clock, melodica, sing, false), 0);
    EXPECT_EQ(pitchShift(5, {}, {}, {}, true), 12);
    EXPECT_EQ(pitchShift(5, {}, {}, {}, false), 24);
}

TEST(BellRules, TheCommentPassesAboveThePassRateAndTheReportFailsBelowIt) {
    // 10 beats reached, 5 pressed right, pass rate 50.
    EXPECT_FLOAT_EQ(correctRate(50, 100), 50);
    EXPECT_EQ(commentResult(50, 50), RhythmResultStatus::NotPassed);
    EXPECT_EQ(commentResult(50.1f, 50), RhythmResultStatus::Passed);
    // At exactly the pass rate the two disagree: the comment above says not passed, while the
    // report gives 0, its value for a pass.
    EXPECT_EQ(reportStatus(normalScore(50, 0, 100), 50), 0);
    EXPECT_EQ(reportStatus(49, 50), 1);
    // With a beat worth 10, the child's four beats make 40, and 30 of 40 is 75. When that count is
    // 0, the third argument is the total instead, so 60 of 140 gives 42.86, cut to 42.
    EXPECT_EQ(normalScore(30, 4, 100), 75) << "of the child's four beats";
    EXPECT_EQ(normalScore(60, 0, 140), 42) << "cut towards zero";
    // Nothing reached is 0, not a division by nothing.
    EXPECT_EQ(correctRate(0, 0), 0);
    EXPECT_EQ(normalScore(0, 0, 0), 0);
    EXPECT_EQ(commentResult(correctRate(0, 0), 0), RhythmResultStatus::NotPassed);
    EXPECT_EQ(integralFor(9.9f), 1);
    EXPECT_EQ(integralFor(59), 2);
    EXPECT_EQ(integralFor(60), 3);
}

TEST(BellRules, TheRecognitionScoreWeighsRightAndOnTime) {
    const RecognitionScore r = recognitionScore(10, 2, 2, 4);
    EXPECT_FLOAT_EQ(r.pitchRightPercent, 0.8f);
    EXPECT_FLOAT_EQ(r.rhythmRightPercent, 0.4f);
    // Pitch weighs 65 and rhythm 35, so this comes to 52 + 14 = 66.
    EXPECT_FLOAT_EQ(r.totalScore, 65 * 0.8f + 35 * 0.4f);
    EXPECT_EQ(recognitionScore(0, 1, 1, 1).totalScore, 0);
}

TEST(BellRules, OnlyAFinishedFileThatIsThereIsAVideo) {
    struct Case {
        const char* notice;
        bool fileThere, saved;
    } cases[] = {{"1", true, true}, {"1", false, false}, {"0", true, false}, {"", true, false},
                 {"/data/VideoRecord/1/1.mp4", true, false}};
    // Both conditions must hold: the notice is exactly "1" and the file exists. A path given as
    // the notice is not taken for success.
    for (const Case& c : cases) EXPECT_EQ(videoSaved(c.notice, c.fileThere), c.saved) << c.notice << " " << c.fileThere;
}

TEST(BellRules, AFailedScreenRecordingCountsThePlayInUntilItIsOver) {
    using A = AfterFailedRecording;
    EXPECT_EQ(afterFailedRecording(false), A::CountIn);        // refused at the start, or failed during the play
    EXPECT_EQ(afterFailedRecording(true), A::EndWithoutVideo); // the file failed: the end still comes
}

} // namespace
} // namespace pellomar
