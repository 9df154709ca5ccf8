/*
 * Checks the metronome's rules on the way from a time signature to timed clicks: typed text
 * becomes a signature, its numerator picks a list of accents, a sub-step mode splits those
 * accents, and the tempo gives the length of a step. The tests share no state and can run in any
 * order. The last one runs the steps on a frame clock and bounds how late the clicks become.
 */
#include "practice/metronome/beat_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

TEST(BeatRules, AccentsOfEveryMetre) {
    // The index is the number of beats, so row 0 is the empty bar and row n holds n accents: 3 on
    // the first beat, 2 on later strong beats, 1 on weak ones.
    const std::vector<std::vector<int>> expected = {
        {},
        {3},
        {3, 1},
        {3, 1, 1},
        {3, 1, 2, 1},
        {3, 1, 1, 2, 1},
        {3, 1, 1, 2, 1, 1},
        {3, 1, 2, 1, 2, 1, 1},
        {3, 1, 1, 1, 2, 1, 1, 1},
        {3, 1, 1, 2, 1, 1, 2, 1, 1},
        {3, 1, 1, 1, 1, 2, 1, 1, 1, 1},
        {3, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1},
        {3, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1},
        {3, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1},
        {3, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1},
        {3, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1, 2, 1, 1},
        {3, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1},
    };
    for (int n = 0; n <= 16; ++n) EXPECT_EQ(getTempoRule(n), expected[static_cast<std::size_t>(n)]) << n;
    EXPECT_TRUE(getTempoRule(-3).empty());
}

TEST(BeatRules, SubSteps) {
    struct Case {
        int rule, sync, level;
    };
    // Sync 0 silences the sub-step, 1 brings a sounding beat down to the weak level, and 2 keeps
    // the beat's own level, so a rule of 3 gives 0, 1 and 3.
    for (auto [rule, sync, level] :
         {Case{0, 2, 0}, Case{1, 2, 1}, Case{1, 0, 0}, Case{3, 1, 1}, Case{3, 0, 0}, Case{3, 2, 3}, Case{2, 2, 2}})
        EXPECT_EQ(calcRule(rule, sync), level) << rule << "," << sync;
    int size = 0;
    // Mode 2 makes three sub-steps of a beat, the first with its accent and two weak ones; size
    // reports that 3.
    EXPECT_EQ(getSyncopationRule({3, 1, 1}, 2, size), (std::vector<int>{3, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(size, 3);
    // Mode 4 rests on the beat and sounds weakly after it, while mode 5 sounds the beat's accent
    // and rests after it.
    EXPECT_EQ(getSyncopationRule({3, 1, 2, 1}, 4, size), (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(getSyncopationRule({3, 1, 2, 1}, 5, size), (std::vector<int>{3, 0, 1, 0, 2, 0, 1, 0}));
    for (int mode : {-1, 6, 9}) {
        EXPECT_EQ(getSyncopationRule({3, 1, 2, 1}, mode, size), (std::vector<int>{3, 1, 2, 1}));
        EXPECT_EQ(size, 1);
    }
}

TEST(BeatRules, StepLengths) {
    EXPECT_NEAR(stepLength(90, 4, false, 1), 0.6667f, 0.0001f);
    // The flag halves an eighth-note step: 60 / 120 is 0.5 s, or 0.25 s with it set. The last
    // argument divides the step among its sub-steps.
    EXPECT_NEAR(stepLength(120, 8, true, 1), 0.25f, 0.0001f);
    EXPECT_NEAR(stepLength(120, 8, false, 1), 0.5f, 0.0001f);
    EXPECT_NEAR(stepLength(60, 4, false, 3), 1.0f / 3, 0.0001f);
}

TEST(BeatRules, TypedTempoAndTimeSignature) {
    for (const char* ok : {"360", "20", "90"}) EXPECT_TRUE(parseTempo(ok)) << ok;
    // Both limits, 20 and 360, are accepted, and the whole text must be a number, so "9x" fails.
    for (const char* bad : {"361", "19", "abc", "", "9x"}) EXPECT_FALSE(parseTempo(bad)) << bad;
    for (const char* ok : {"6/8", "12/8", "1/1", "16/32"}) EXPECT_TRUE(parseTimeSignature(ok)) << ok;
    for (const char* bad : {"6/6", "17/4", "3/64", "3/8/2", "3", "0/4", "a/4"})
        EXPECT_FALSE(parseTimeSignature(bad)) << bad;
    const auto six = parseTimeSignature("6/8");
    ASSERT_TRUE(six);
    EXPECT_EQ(six->numerator, 6);
    EXPECT_EQ(six->denominator, 8);
    EXPECT_EQ(getTempoRule(six->numerator), (std::vector<int>{3, 1, 1, 2, 1, 1}));
}

// Lesson data may carry anything; a tempo of 0 would never end a step.
TEST(BeatRules, LessonSettingsAreBroughtIntoRange) {
    // Tempo, numerator and tone go to the nearest limit, but a blinking value of 7 falls back to 0
    // and a denominator of 6 becomes 4.
    const auto s = MetronomeSettings{0, 0, 6, 40, 7, false}.sanitised();
    EXPECT_EQ(s.tempo, 20);
    EXPECT_EQ(s.numerator, 1);
    EXPECT_EQ(s.denominator, 4);
    EXPECT_EQ(s.tone, 5);
    EXPECT_EQ(s.blinking, 0);
    const auto fine = MetronomeSettings{120, 6, 8, 2, 1, true}.sanitised();
    EXPECT_EQ(fine.tempo, 120);
    EXPECT_EQ(fine.numerator, 6);
    EXPECT_EQ(fine.denominator, 8);
    EXPECT_EQ(fine.tone, 2);
}

TEST(BeatRules, ToneSetsHaveTheirOwnClips) {
    EXPECT_EQ(toneClipPath(5, TempoMode::Strong), "Audios/Metronome/Samba3");
    EXPECT_EQ(toneClipPath(0, TempoMode::Weak), "Audios/Metronome/Africa1");
    EXPECT_NE(toneClipPath(3, TempoMode::Weak), toneClipPath(4, TempoMode::Weak));
}

// Frame-stepped waits never make up lateness, so a step that is not a whole number of frames drifts.
TEST(BeatRules, FrameSteppedDrift) {
    const double step = stepLength(90, 4, false, 1);
    const auto times = frameSteppedClickTimes(step, 1.0 / 60, 300);
    // 300 seconds of 0.667 s steps give about 450 clicks; one 60 Hz frame of lateness on each
    // still leaves about 439.
    ASSERT_GT(times.size(), 400u);
    EXPECT_EQ(times.front(), 0);
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_GE(times[i] - times[i - 1], step - 1e-6);
    const double drift = times.back() - step * static_cast<double>(times.size() - 1);
    // Lateness only adds up, and by less than one frame for each click.
    EXPECT_GE(drift, 0);
    EXPECT_LT(drift, static_cast<double>(times.size()) / 60.0);
}

} // namespace
} // namespace pellomar
