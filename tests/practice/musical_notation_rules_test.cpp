/*
 * Checks the judging rules of notation practice without a scene or a clock: timed key presses
 * against a beat, the way of judging and the sound each game mode gets, and the counts a take is
 * graded from. In the last test the statuses pass through ScoreJudge into beatCountsOf and from
 * there into gradeTake, so a status counted in the wrong place shows up in the rates.
 */
#include "notation/judge/beat_judgement.h"
#include "notation/judge/score_judge.h"
#include "practice/notation/musical_notation_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// A beat of one note (C4) reaches the cursor at 2.0 s and is judged 0.3 s later.
constexpr float kJudgeAt = 2.0f + kKeyJudgeDelay;

TEST(MusicalNotationKeys, TimedKeysAreJudgedByTheLastMatchingPress) {
    struct Case {
        const char* what;
        std::vector<KeyPress> presses;
        std::vector<int> pitches;
        int status;
    };
    // The window opens between 1.85 and 1.95 s, so a press 0.05 s early counts and one 0.15 s
    // early does not. A chord takes the status of its last key: two keys at 2.0 and one at 2.25
    // make it late.
    const std::vector<Case> cases = {
        {"just before the beat", {{1.95f, 60}}, {60}, beatstatus::onTime},
        {"0.2 s after the beat", {{2.2f, 60}}, {60}, beatstatus::late},
        {"0.15 s before the beat: outside the window", {{1.85f, 60}}, {60}, beatstatus::wrong},
        {"0.2 s before the beat", {{1.8f, 60}}, {60}, beatstatus::wrong},
        {"pressed twice in the window", {{1.95f, 60}, {2.05f, 60}}, {60}, beatstatus::wrong},
        {"a wrong note alone", {{2.0f, 62}}, {60}, beatstatus::wrong},
        {"a wrong note beside the right one", {{2.0f, 62}, {2.0f, 60}}, {60}, beatstatus::onTime},
        {"nothing pressed", {}, {60}, beatstatus::wrong},
        {"a chord, every pitch once", {{1.98f, 60}, {2.0f, 64}, {2.02f, 67}}, {60, 64, 67}, beatstatus::onTime},
        {"a chord, its last key late", {{2.0f, 60}, {2.0f, 64}, {2.25f, 67}}, {60, 64, 67}, beatstatus::late},
        {"a chord missing a pitch", {{2.0f, 60}, {2.0f, 64}}, {60, 64, 67}, beatstatus::wrong},
        {"a beat without pitches", {{2.0f, 60}}, {}, beatstatus::wrong},
    };
    for (const Case& c : cases) EXPECT_EQ(timedKeyCheck(c.presses, kJudgeAt, c.pitches).status, c.status) << c.what;
}

TEST(MusicalNotationModes, EachModeJudgesInItsOwnWay) {
    using enum MNGameMode;
    EXPECT_EQ(judgeWay(Play, MNPlayMode::AudioProcess, false), JudgeWay::Recogniser);
    EXPECT_EQ(judgeWay(Play, MNPlayMode::VirtualKeyboard, false), JudgeWay::TimedKeys);
    EXPECT_EQ(judgeWay(BITBranch, MNPlayMode::OTGKeyboard, false), JudgeWay::TimedKeys);
    // The same keyboard is judged by time in Play and BITBranch, but in Study the score waits for
    // the keys.
    EXPECT_EQ(judgeWay(Study, MNPlayMode::OTGKeyboard, false), JudgeWay::WaitForKeys);
    EXPECT_EQ(judgeWay(Study, MNPlayMode::AudioProcess, false), JudgeWay::Recogniser);
    for (MNGameMode m : {Listen, BITEditor, BITMaster})
        EXPECT_EQ(judgeWay(m, MNPlayMode::AudioProcess, false), JudgeWay::AtOnce);
    // The last argument overrides the mode: the same pair gives Recogniser when it is false.
    EXPECT_EQ(judgeWay(Play, MNPlayMode::AudioProcess, true), JudgeWay::AtOnce) << "a teacher demonstrates";

    EXPECT_TRUE(modeSound(Listen).scoreTracks);
    // The metronome setting is an optional, so the comparison with false holds only when it is set
    // to off; empty means leave it alone, as for BITMaster below.
    EXPECT_EQ(modeSound(Listen).metronome, false);
    EXPECT_TRUE(modeSound(Listen).scrollWhenStopped);
    EXPECT_FALSE(modeSound(Play).scoreTracks);
    EXPECT_EQ(modeSound(Play).metronome, true);
    EXPECT_FALSE(modeSound(BITMaster).metronome.has_value()) << "the master leaves the metronome as it is";
    EXPECT_TRUE(modeSound(BITEditor).selectBeat);
}

TEST(MusicalNotationCounts, LateAndEarlyAreCountedByTheirOwnStatus) {
    ScoreJudge judge;
    for (int s : {beatstatus::onTime, beatstatus::onTime, beatstatus::late, beatstatus::early, beatstatus::wrong})
        judge.judge(s);
    const BeatCounts c = beatCountsOf(judge);
    EXPECT_EQ(c.perfect, 2);
    EXPECT_EQ(c.late, 1);
    EXPECT_EQ(c.early, 1);
    EXPECT_EQ(c.judged, 5);
    const GradedTake take = gradeTake(c, 180);
    // One late beat of five gives 0.2; the early beat is not added to it. The error rate is also 1
    // / 5, from the wrong beat alone.
    EXPECT_FLOAT_EQ(take.lateRate, 0.2f);
    EXPECT_FLOAT_EQ(take.errorRate, 0.2f);
    // With no beats judged there is nothing to divide by, and the take must still come out with a
    // grade.
    const GradedTake none = gradeTake(beatCountsOf(ScoreJudge{}), 0);
    EXPECT_EQ(none.levelText, "F") << "nothing judged grades F";
    EXPECT_EQ(none.right, 0);
}

} // namespace
} // namespace pellomar
