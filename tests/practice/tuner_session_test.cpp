#include "practice/tuner/tuner_session.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

// Feeds a steady pitch, as a held string gives it, and returns the last outcome that did something.
ReadingOutcome pluck(TunerSession& session, float fre, int readings = 6) {
    ReadingOutcome last;
    for (int i = 0; i < readings; ++i) {
        const auto outcome = session.onReading(fre + (i % 2 ? 0.1f : -0.1f), -30);
        if (outcome.kind != ReadingOutcome::Kind::Nothing) last = outcome;
    }
    return last;
}

TEST(TunerSession, UkuleleSharpThenInTune) {
    TunerSession session(Instrument::Ukulele);
    const auto sharp = pluck(session, 445);
    ASSERT_EQ(sharp.kind, ReadingOutcome::Kind::Moved);
    EXPECT_EQ(sharp.decision.index, 0);
    EXPECT_EQ(deviationText(sharp.decision.off), "+5");
    EXPECT_EQ(dispatchTunePath(sharp.decision.cursorOffset, session.tips), TuneTipsState::Highter);

    const auto match = pluck(session, 440);
    ASSERT_EQ(match.kind, ReadingOutcome::Kind::Matched);
    EXPECT_TRUE(session.isDone(0));
    EXPECT_FALSE(match.success);
    // Readings during the match display are dropped.
    EXPECT_EQ(pluck(session, 330).kind, ReadingOutcome::Kind::Nothing);
    session.endMatchDisplay();
    const auto next = pluck(session, 329.6f);
    EXPECT_EQ(next.kind, ReadingOutcome::Kind::Matched);
    EXPECT_EQ(session.currentIndex, 1);
}

TEST(TunerSession, AllSixGuitarStringsInAutomaticMode) {
    TunerSession session(Instrument::Guitar);
    const float strings[] = {82.41f, 110, 146.83f, 196, 246.94f, 329.63f};
    for (std::size_t i = 0; i < 6; ++i) {
        pluck(session, strings[i] - 4); // flat first
        const auto outcome = pluck(session, strings[i]);
        ASSERT_EQ(outcome.kind, ReadingOutcome::Kind::Matched) << i;
        EXPECT_EQ(outcome.decision.index, static_cast<int>(5 - i));
        EXPECT_EQ(outcome.success, i == 5);
        session.endMatchDisplay();
    }
    EXPECT_TRUE(session.succeeded());
}

TEST(TunerSession, KalimbaMarksThePlayedTineWithEitherTable) {
    for (auto rules : {kalimbaRules17(), kalimbaRules10()}) {
        TunerSession session(Instrument::Kalimba);
        session.setRules(rules);
        const auto outcome = pluck(session, 659.3f); // E5: the tenth key in both tables
        ASSERT_EQ(outcome.kind, ReadingOutcome::Kind::Matched);
        EXPECT_EQ(outcome.decision.index, 9);
        EXPECT_TRUE(session.isDone(9));
    }
}

TEST(TunerSession, SilenceNoiseAndSpeechPassNothing) {
    TunerSession session(Instrument::Guitar);
    EXPECT_EQ(pluck(session, 0, 20).kind, ReadingOutcome::Kind::Nothing);
    // Speech wanders by many hertz from one reading to the next.
    for (float f : {180.0f, 230.0f, 150.0f, 260.0f, 120.0f, 300.0f, 210.0f, 170.0f})
        EXPECT_EQ(session.onReading(f, -40).kind, ReadingOutcome::Kind::Nothing);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(session.onReading(std::nanf(""), 0).kind, ReadingOutcome::Kind::Nothing);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(session.isDone(i));
}

TEST(TunerSession, PracticeRuleLimitsTheChoiceAndDecidesSuccess) {
    TunerSession session(Instrument::Guitar);
    session.practiceRuleArr = {0, 0, 0, 0, 1, 0};
    // 150 Hz lies in the D band, which is not practised: the nearest practised string, A, is measured.
    const auto far = session.onSteadyReading(150);
    EXPECT_EQ(far.kind, ReadingOutcome::Kind::Moved);
    EXPECT_EQ(far.decision.index, 4);
    EXPECT_TRUE(pluck(session, 110).success);
    // Flags handed in (the listening panel's) take the place of the session's own.
    session.endMatchDisplay();
    const std::vector<int> high = {1, 0, 0, 0, 0, 0};
    EXPECT_FALSE(session.succeeded(high));
    const auto e = session.onSteadyReading(329.63f, high);
    EXPECT_EQ(e.decision.index, 0);
    EXPECT_TRUE(e.success);
}

TEST(TunerSession, NewestReadingWhenTheFilterOnlyDecides) {
    TunerSession filtered(Instrument::Guitar), newest(Instrument::Guitar, true);
    for (float f : {110.2f, 110.4f, 110.5f}) {
        EXPECT_EQ(filtered.steadyFrequency(f, -30), 0);
        EXPECT_EQ(newest.steadyFrequency(f, -30), 0);
    }
    EXPECT_FLOAT_EQ(filtered.steadyFrequency(110.3f, -30), 110.35f);
    EXPECT_FLOAT_EQ(newest.steadyFrequency(110.3f, -30), 110.3f);
}

TEST(TunerSession, SeekPassesReadingsWithoutTheMatchDisplay) {
    TunerSession session(Instrument::Guitar);
    session.practiceRuleArr = {0, 0, 0, 0, 1, 0};
    // The plain match: a seek does not apply the practice rule, and the display stays free for the next reading.
    const auto d = session.onPassedReading(146.83f);
    EXPECT_EQ(d.kind, ReadingOutcome::Kind::Matched);
    EXPECT_EQ(d.decision.index, 3);
    EXPECT_TRUE(session.isDone(3));
    EXPECT_FALSE(session.isShowMatch);
    EXPECT_EQ(session.onPassedReading(0).kind, ReadingOutcome::Kind::Nothing);
    // In manual mode the string stays; a reading far from it only moves the needle.
    session.setAutoMode(false, 1);
    const auto off = session.onPassedReading(330);
    EXPECT_EQ(off.kind, ReadingOutcome::Kind::Moved);
    EXPECT_EQ(session.currentIndex, 1);
}

TEST(TunerSession, DoneStringsFollowTheTuning) {
    TunerSession session(Instrument::Ukulele);
    session.setDone(1, true);
    session.setDone(7, true); // no such string
    EXPECT_EQ(session.doneStrings(), (std::vector<bool>{false, true, false, false}));
    session.setDone(1, false);
    EXPECT_FALSE(session.isDone(1));
    session.setDone(2, true);
    session.setRules({});
    EXPECT_TRUE(session.isDone(2)) << "a tuning without strings keeps the current one";
    session.setRules(defaultRulesFor(Instrument::Guitar));
    EXPECT_EQ(session.doneStrings(), std::vector<bool>(6, false));
}

TEST(TunerPlayback, ReplaysOnTheLessonClock) {
    const std::vector<RecordedReading> recorded = {{100, 440}, {200, 445}, {300, 330}};
    TunerPlayback playback;
    playback.start(recorded, 1000, 1000);
    EXPECT_TRUE(playback.advance(0.05f).empty());
    EXPECT_EQ(playback.advance(0.05f), (std::vector<float>{440}));
    EXPECT_EQ(playback.advance(0.2f), (std::vector<float>{445}));
    EXPECT_EQ(playback.advance(1.0f), (std::vector<float>{330}));
    EXPECT_FALSE(playback.playing());
    EXPECT_EQ(TunerPlayback::readingsUpTo(recorded, 1000, 1300), (std::vector<float>{440, 445}));
    playback.start({}, 0, 0);
    EXPECT_FALSE(playback.playing());
}

} // namespace
} // namespace pellomar
