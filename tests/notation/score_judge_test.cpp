/*
 * Feeds made-up statuses and a five-beat track to the judge and checks three steps of scoring:
 * turning timing into a status, tallying statuses into points and shares, and choosing the beats
 * that must be played.
 */
#include "notation/judge/score_judge.h"

#include "engines/score/render_tree.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(ScoreJudge, TimingTurnsIntoStatus) {
    // Status 5 survives offsets up to 3 either way, while 4 lowers it to 4 and -4 to 1. Status 0
    // stays 0 even at offset 9.
    struct Case {
        int status, offset, expected;
    } cases[] = {{0, 0, 0}, {0, 9, 0}, {5, 0, 5}, {5, 3, 5}, {5, -3, 5}, {5, 4, 4}, {5, -4, 1}, {1, 0, 5}};
    for (auto c : cases)
        EXPECT_EQ(ScoreJudge::statusFor(c.status, c.offset), c.expected) << c.status << " " << c.offset;
}

TEST(ScoreJudge, CountsPointsAndShares) {
    ScoreJudge j;
    for (int s : {5, 5, 5, 0, 4}) j.judge(s);
    EXPECT_EQ(j.judged(), 5);
    EXPECT_EQ(j.count(5), 3);
    EXPECT_EQ(j.count(0), 1);
    EXPECT_EQ(j.count(4), 1);
    EXPECT_EQ(j.count(42), 0);
    EXPECT_EQ(j.totalPoints(), 3 * 60 + 40);
    // Four of the five statuses are nonzero, hence 0.8; the three 5s alone are perfect, hence 0.6.
    EXPECT_FLOAT_EQ(j.rightShare(), 0.8f);
    EXPECT_FLOAT_EQ(j.perfectShare(), 0.6f);
    j.reset();
    EXPECT_EQ(j.judged(), 0);
    // An empty tally answers 0, not the NaN that 0 / 0 would give.
    EXPECT_FLOAT_EQ(j.rightShare(), 0);
}

TEST(ScoreJudge, RestsTiedNotesAndTheFirstBeatExpectNoSound) {
    auto note = [](bool tied) {
        NoteRender n;
        n.isTied = tied;
        return n;
    };
    TrackRender t;
    std::vector<BeatRender> beats(5);
    for (int i = 0; i < 5; ++i) {
        beats[static_cast<std::size_t>(i)].beatOffsetTime = static_cast<float>(i);
        beats[static_cast<std::size_t>(i)].noteRenderLinearArr = Array<NoteRender>({note(false)});
        beats[static_cast<std::size_t>(i)].pitchArr = Array<int>({60 + i});
    }
    beats[2].noteRenderLinearArr = Array<NoteRender>(std::vector<NoteRender>{}); // a rest
    beats[2].isEmpty = 1;
    beats[3].noteRenderLinearArr = Array<NoteRender>({note(true)}); // continues a tie
    t.beatRenderArr = Array<BeatRender>(beats);
    auto e = ScoreJudge::expectedBeats(t, 1);
    // Beat 0 has an untied note yet is left out for being first; beats 2 and 3 fall to the rest
    // and the tie.
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].beatIndex, 1);
    EXPECT_EQ(e[1].beatIndex, 4);
    EXPECT_EQ(e[1].pitches, std::vector<int>{64});
    EXPECT_EQ(e[1].track, 1);
    EXPECT_FLOAT_EQ(e[1].time, 4);
}

} // namespace
} // namespace pellomar
