/*
 * Checks the rules of the pre-exam check: decibels become a share from 0 to 1, that share decides
 * on the microphone, and network values are averaged into a verdict and a text.
 */
#include "recording/multivideo/exam_check_rules.h"

#include <gtest/gtest.h>

namespace pellomar::testing {
namespace {

TEST(ExamCheckRules, RecordLevelsBecomeAShareOfTheMeter) {
    struct Case {
        float decibels;
        LevelScale scale;
        float share;
    };
    // Android levels run from -44 to -11, a span of 33: -40 gives (-40 + 44) / 33 = 4/33. Values
    // outside are clamped to 0 or 1. The other scale divides directly, 16.5 / 33 = 0.5.
    const Case cases[] = {
        {-44, LevelScale::Android, 0},        {-11, LevelScale::Android, 1},   {0, LevelScale::Android, 1},
        {-40, LevelScale::Android, 4.f / 33}, {-41, LevelScale::Android, 3.f / 33}, {-120, LevelScale::Android, 0},
        {-125, LevelScale::Ios, 0},           {-92, LevelScale::Ios, 1},       {16.5f, LevelScale::Other, 0.5f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(examRecordVolume(c.decibels, c.scale), c.share) << c.decibels;
}

TEST(ExamCheckRules, TheMicrophonePassesAboveATenth) {
    // 4/33 is about 0.121 and passes, 3/33 about 0.091 and fails; exactly 0.1 fails too.
    EXPECT_EQ(microphoneVerdict(examRecordVolume(-40, LevelScale::Android)), CheckStatus::OK);
    EXPECT_EQ(microphoneVerdict(examRecordVolume(-41, LevelScale::Android)), CheckStatus::NO);
    EXPECT_EQ(microphoneVerdict(0.1f), CheckStatus::NO);
    EXPECT_EQ(microphoneVerdict(0), CheckStatus::NO);
}

TEST(ExamCheckRules, NetworkQualityIsAveragedOverCountedValues) {
    struct Case {
        std::vector<int> values;
        std::optional<int> average;
        bool usable;
    };
    // An average needs two counted values: in the second row 8 is skipped and (2 + 4) / 2 = 3.
    const Case cases[] = {
        {{8, 2}, std::nullopt, false},   // one counted value
        {{8, 2, 4}, 3, true},            // "不太稳定" passes
        {{4, 6}, 5, false},              // very poor
        {{1, 2}, 1, true},               // whole-number division
        {{0, 8, 0}, std::nullopt, false} // undetermined and still measuring never count
    };
    for (const Case& c : cases) {
        // The meter accumulates, so every row needs a new one.
        NetworkQualityMeter meter;
        std::optional<int> last;
        for (int v : c.values) last = meter.add(v);
        EXPECT_EQ(last, c.average);
        if (last) EXPECT_EQ(networkQualityUsable(*last), c.usable);
    }
    EXPECT_EQ(networkQualityText(3), "网络质量不太稳定");
    EXPECT_EQ(networkQualityText(5), "⽹络质量⾮常差，基本不能沟通");
    EXPECT_EQ(networkQualityText(1), "网络质量极好");
    EXPECT_TRUE(networkQualityText(8).empty());
}

} // namespace
} // namespace pellomar::testing
