/*
 * Drives the playback counters and the judgement functions on plain data, without a scene or
 * sound. A playback test sets the time with seek() and then passes a matching position to follow()
 * or moved(): time and position are separate inputs, and in fourBeats() one second equals 100
 * units of width. Heard writes the callbacks of all kinds into one list, so a test can compare
 * their order as well as their content. The judgement tests cover stored statuses, their colours,
 * and how a tap is matched to a mark.
 */
#include "engines/score/render_tree.h"
#include "notation/judge/beat_judgement.h"
#include "notation/transport/score_playback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

// One track of four quarter beats a second apart and 100 wide, in two measures of two, with a mark of the meter on
// every beat; beat 2 is a rest.
MusicScoreRender fourBeats() {
    MusicScoreRender r;
    TrackRender t;
    std::vector<BeatRender> beats;
    for (int i = 0; i < 4; ++i) {
        BeatRender b;
        b.beatRenderIndex = i;
        b.beatOffsetTime = static_cast<float>(i);
        b.beatOffsetWidth = 100.f * static_cast<float>(i);
        b.beatTime = 1;
        b.beatWidth = 100;
        b.isEmpty = i == 2 ? 1 : 0;
        beats.push_back(b);
    }
    t.beatRenderArr = Array<BeatRender>(beats);
    // The measures start at 0 and 200, so the bar line falls exactly on beat 2.
    std::vector<MeasureRender> measures(2);
    for (int m = 0; m < 2; ++m) {
        measures[static_cast<size_t>(m)].measureOffsetWidth = 200.f * static_cast<float>(m);
        measures[static_cast<size_t>(m)].measureWidth = 200;
    }
    t.measureRenderArr = Array<MeasureRender>(measures);
    // Marks sit at the same offsets as the beats, and tempoRenderLength has to match their number.
    t.tempoWidthOffsetArr = Array<float>(std::vector<float>{0, 100, 200, 300});
    t.tempoRenderLength = 4;
    t.totalWidth = 400;
    // The same track twice, so that parts on tracks 0 and 1 reach their beats in the same step.
    r.trackRenderArr = Array<TrackRender>(std::vector<TrackRender>{t, t});
    return r;
}

struct Heard {
    std::vector<std::string> events;
    // The callbacks capture this, so the Heard must outlive the reach it hands out. For the
    // sounding beats only their number is kept.
    PlaybackReach reach() {
        PlaybackReach r;
        r.beat = [this](int part, int track, int beat) {
            events.push_back("beat " + std::to_string(part) + "/" + std::to_string(track) + ":" + std::to_string(beat));
        };
        r.sounding = [this](const std::map<int, BeatRender>& s) {
            events.push_back("sounding " + std::to_string(s.size()));
        };
        r.tempo = [this](int k) { events.push_back("tempo " + std::to_string(k)); };
        r.measure = [this](int m) { events.push_back("measure " + std::to_string(m)); };
        return r;
    }
};

TEST(ScorePlayback, StepsReachEachPartsBeatsInOrderAndStopAtTheEnd) {
    const MusicScoreRender render = fourBeats();
    ScorePlayback p;
    // The list maps part to track, and 4 is the length in seconds. The score goes in by pointer,
    // so render is declared first and outlives the playback.
    p.setScore(&render, {0, 1}, 4);
    Heard h;
    p.play();
    p.seek(p.stepTime(1.0f));
    p.follow(100.5f, h.reach());
    // Beat 0 is where the counters start, so it is not reported. At 100.5 the position is just
    // past the mark at 100, which gives tempo 1.
    EXPECT_EQ(h.events, (std::vector<std::string>{"beat 0/0:1", "beat 1/1:1", "sounding 2", "tempo 1"}));
    h.events.clear();
    // A rest is reached but does not sound; the end of the first measure is passed.
    p.seek(2.2f);
    p.follow(220, h.reach());
    // No "sounding" entry, because beat 2 is a rest in both parts. 220 is past the bar line at
    // 200, hence measure 1.
    EXPECT_EQ(h.events, (std::vector<std::string>{"beat 0/0:2", "beat 1/1:2", "tempo 2", "measure 1"}));
    EXPECT_FALSE(p.finishIfDone());
    p.seek(9); // clamped to the end
    EXPECT_FLOAT_EQ(p.time(), 4);
    EXPECT_TRUE(p.finishIfDone());
    EXPECT_FALSE(p.finishIfDone()) << "the end is reported once";
    EXPECT_TRUE(p.isEnded());
    EXPECT_FALSE(p.isPlaying());
}

TEST(ScorePlayback, OneBeatAPartAStepEvenWhenTheTimeJumpsFar) {
    const MusicScoreRender render = fourBeats();
    ScorePlayback p;
    p.setScore(&render, {0}, 4);
    p.play();
    p.seek(3.5f);
    Heard h;
    // 3.5 s lies in beat 3, but each call advances a part by at most one beat: 0 to 1, then 1 to
    // 2.
    p.follow(350, h.reach());
    p.follow(350, h.reach());
    EXPECT_EQ(p.beatOf(0), 2);
    EXPECT_EQ(p.beatOf(1), 0) << "a part not followed";
}

TEST(ScorePlayback, MovingWhileStoppedFindsTheBeatMeasureAndMarkUnderThePosition) {
    const MusicScoreRender render = fourBeats();
    ScorePlayback p;
    p.setScore(&render, {0}, 4);
    p.seek(2.5f);
    // Not playing, so the counters are looked up directly: 2.5 s is within beat 2, and 250 lies in
    // the measure from 200 to 400 and after the mark at 200.
    p.moved(250);
    EXPECT_EQ(p.beatOf(0), 2);
    EXPECT_EQ(p.measure(), 1);
    EXPECT_EQ(p.tempo(), 2);
    // While playing, a move leaves the counters to the steps.
    p.play();
    p.seek(0);
    p.moved(0);
    EXPECT_EQ(p.beatOf(0), 2);
    // Unlike a move, reset() clears the counters even during play, and it also stops and rewinds.
    p.reset();
    EXPECT_EQ(p.beatOf(0), 0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.time(), 0);
}

TEST(ScorePlayback, SpeedScalesTheStepsAndAnEmptyScoreDoesNotPlay) {
    ScorePlayback p;
    // At half speed a step of 2 s advances the score by 1 s.
    p.setSpeed(0.5f);
    EXPECT_FLOAT_EQ(p.stepTime(2), 1);
    // Zero is not kept as a speed, which would freeze playback; it reads back as 1.
    p.setSpeed(0);
    EXPECT_FLOAT_EQ(p.speed(), 1);
    // Null score, no parts, no length: play() must not start, and follow() must raise nothing.
    p.setScore(nullptr, {}, 0);
    p.play();
    EXPECT_FALSE(p.isPlaying());
    Heard h;
    p.follow(10, h.reach());
    EXPECT_TRUE(h.events.empty());
}

TEST(BeatJudgement, StatusesAreKeptPerBeatAndPlainForgetsThem) {
    BeatStatusBook book;
    book.set(0, 3, beatstatus::onTime);
    book.set(1, 3, beatstatus::wrong);
    book.set(0, 1, beatstatus::late);
    EXPECT_EQ(book.get(0, 3), 5);
    EXPECT_EQ(book.get(2, 2), beatstatus::plain);
    // Sorted by track and then beat, not by the order of setting: (0, 1) was set last and comes
    // first.
    EXPECT_EQ(book.judged(), (std::vector<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 3}}));
    // Setting plain removes the entry, so judged() drops from three to two.
    book.set(0, 3, beatstatus::plain);
    EXPECT_EQ(book.get(0, 3), beatstatus::plain);
    EXPECT_EQ(book.judged().size(), 2u);
}

TEST(BeatJudgement, EveryHeardStatusShowsRightAndOnlyWrongShowsWrong) {
    const Color right{0, 1, 0, 1}, wrong{1, 0, 0, 1}, ink{0, 0, 0, 1};
    struct Case {
        int status;
        Color shown;
    };
    for (const Case& c : {Case{5, right}, Case{4, right}, Case{1, right}, Case{0, wrong}, Case{-1, ink}})
        EXPECT_EQ(beatStatusColor(c.status, right, wrong), c.shown) << c.status;
}

TEST(BeatJudgement, ATapHitsTheMarkItFallsNear) {
    const std::vector<float> marks{0, 100, 200, 300};
    struct Case {
        int current;
        float position;
        int result, index;
    };
    // Marks are 100 apart and the tolerance is 20. At 140 the tap is 40 from mark 1 and 60 from
    // mark 2, so it misses with index 1. A miss still names the nearer mark.
    for (const Case& c : {
             Case{1, 105, 1, 1}, // just after the current mark
             Case{2, 190, 1, 2}, // a little before the current mark
             Case{2, 290, 1, 3}, // just before the next, from the third mark on
             Case{1, 190, 0, 2}, // before the next, but too early in the score: a miss of the nearer
             Case{1, 140, 0, 1}, // halfway: a miss of the nearer
             Case{3, 350, 0, 3}, // past the last mark
         }) {
        const TempoTapVerdict v = judgeTempoTap(marks, c.current, c.position, 20);
        EXPECT_EQ(v.result, c.result) << c.position;
        EXPECT_EQ(v.index, c.index) << c.position;
    }
    // With no marks at all the tap is a miss, and nothing may be indexed.
    EXPECT_EQ(judgeTempoTap({}, 0, 10, 20).result, 0);
}

TEST(BeatJudgement, TheToleranceIsAFifthOfASecondButNeverMoreThanTheTapEnginesShareOfTheSpan) {
    struct Case {
        float speed, span, want;
        const char* why;
    };
    // The smaller of 0.2 * speed and 0.3 * span wins: for 100 and 64 that is 20 against 19.2, so
    // 19.2. A span of 0 has to skip the second term, or the last mark would get a tolerance of 0.
    const Case cases[] = {
        {100, 100, 20, "a pulse a second: a fifth of a second"},
        {100, 64, 19.2f, "a pulse every 0.64 s: 0.3 of the span, a little under a fifth"},
        {100, 40, 12, "a quick pulse: the middle 40 % of the span is on no mark"},
        {100, 0, 20, "the last mark, with no span after it"},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(tempoTapTolerance(c.speed, c.span), c.want) << c.why;
}

} // namespace
} // namespace pellomar
