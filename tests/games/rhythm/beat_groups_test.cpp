/*
 * Runs the rules for grouping beats, choosing pictures, judging taps and moving the reel on small
 * hand-made input, without a scene or a running game. The grouping tests turn a list of note
 * values into a row of beats and compare the pieces laid out from it with a table. The tap tests
 * use one book throughout, so each step there depends on the calls before it and a clear marks
 * where a new run begins. The reel test likewise carries one state through many steps.
 */
#include "games/rhythm/beat_groups.h"
#include "games/rhythm/slot/loop_play_picture.h"

#include <gtest/gtest.h>

namespace pellomar::rhythm_games {
namespace {

/// A row of beats by note value; 0 is a rest, a negative value a beat without notes that is not marked empty.
Array<BeatRender> beatsOf(std::vector<int> durations) {
    std::vector<BeatRender> beats;
    for (int d : durations) {
        BeatRender b;
        // The index is the beat's place in the row, so the first number of an expected piece can
        // be read straight off the list of durations.
        b.beatRenderIndex = static_cast<int>(beats.size());
        if (d == 0) b.isEmpty = 1;
        else if (d > 0) {
            b.duration = d;
            // One default note is enough to make the beat sound; a negative value skips both
            // branches and so leaves a beat with neither notes nor the empty mark.
            b.noteRenderArr = Array<NoteRender>(std::vector<NoteRender>(1));
        }
        beats.push_back(b);
    }
    return Array<BeatRender>(beats);
}

TEST(BeatGroupRules, ShortNotesFoldIntoOnePictureNamedAfterTheLastOfTheGroup) {
    struct Case {
        std::vector<int> durations;
        // Each piece holds the index of the beat that closes the group, the note value shown, and
        // whether the picture counts.
        std::vector<PatternPiece> want;
        const char* why;
    };
    const Case cases[] = {
        {{4, 4, 4, 4}, {{0, 4, true}, {1, 4, true}, {2, 4, true}, {3, 4, true}}, "quarters stand alone"},
        {{8, 8, 8, 8, 8, 8, 8, 8}, {{1, 8, true}, {3, 8, true}, {5, 8, true}, {7, 8, true}}, "eight eighths, four pictures"},
        {{16, 16, 16, 16, 4}, {{3, 16, true}, {4, 4, true}}, "four sixteenths close on the fourth"},
        {{2, 4, 0, 2, 2}, {{0, 2, true}, {1, 4, true}, {2, 0, false}, {3, 2, true}, {4, 2, true}}, "a rest gets a picture that does not count"},
        {{4, -1}, {{0, 4, true}, {1, 4, false}}, "a beat without notes takes the value of the one before"},
        {{8, 16, 16, 16}, {{3, 16, true}}, "eighths and sixteenths share one counter"},
    };
    // The end of 100 lies far past each row, so this also checks that the range stops at the last
    // beat. In the mixed row the eighth counts as one, which makes the third sixteenth the fourth
    // of the group, and the picture lands on index 3.
    for (const Case& c : cases) EXPECT_EQ(patternPieces(beatsOf(c.durations), 0, 100), c.want) << c.why;
}

TEST(BeatGroupRules, AnUnfinishedGroupDoesNotShiftTheNextPattern) {
    // The pattern ends inside a pair of eighths; laying it out again starts a fresh count.
    const Array<BeatRender> beats = beatsOf({8, 8, 8});
    // Three eighths leave a count of one over. If that count outlived the call, the second layout
    // would close its first pair on index 0 instead of 1.
    EXPECT_EQ(patternPieces(beats, 0, 3), patternPieces(beats, 0, 3));
    EXPECT_EQ(patternPieces(beats, 0, 3), (std::vector<PatternPiece>{{1, 8, true}}));
    // The quarter gives one piece, the rest one that is not counted, and the two eighths share
    // one: three pieces, two counted.
    EXPECT_EQ(countedPieces(patternPieces(beatsOf({4, 0, 8, 8}), 0, 4)), 2);
}

TEST(BeatGroupRules, AMeasureEndsOnItsLastSoundingBeat) {
    // Two measures of four beats: the first ends on two rests, the second holds rests only.
    TrackRender track;
    track.beatRenderArr = beatsOf({4, 4, 0, 0, 0, 0, 0, 0});
    // Integer division puts beats 0 to 3 in measure 0 and beats 4 to 7 in measure 1, matching the
    // offsets and lengths set below.
    for (std::size_t i = 0; i < track.beatRenderArr.size(); ++i)
        track.beatRenderArr[i].measureRenderIndex = static_cast<int>(i / 4);
    MeasureRender first, second;
    first.beatOffsetLength = 0;
    first.length = 4;
    second.beatOffsetLength = 4;
    second.length = 4;
    track.measureRenderArr = Array<MeasureRender>(std::vector<MeasureRender>{first, second});

    // The span reads first beat, last beat, last sounding beat. Beat 2 lies in measure 0, whose
    // quarters are beats 0 and 1, hence 0, 3 and 1; -1 in the last place means that nothing in the
    // measure sounds.
    EXPECT_EQ(measureSpan(track, 2), (MeasureSpan{0, 3, 1})) << "the engine raises nothing for the rests";
    EXPECT_EQ(measureSpan(track, 5), (MeasureSpan{4, 7, -1})) << "a measure of rests raises nothing";
    EXPECT_EQ(measureSpan(track, 8), MeasureSpan{}) << "past the last beat";
    EXPECT_EQ(measureSpan(track, -1), MeasureSpan{});
}

TEST(BeatGroupRules, PicturesAndTipsByNoteValue) {
    // A rest and a value without a picture of its own, such as 32, both fall to picture 4. The
    // drums below have no separate picture for the rest: it shares 3 with the sixteenth.
    const int fruits[][2] = {{1, 0}, {2, 0}, {4, 1}, {8, 2}, {16, 3}, {0, 4}, {32, 4}};
    for (const auto& [d, i] : fruits) EXPECT_EQ(fruitPicture(d), i) << d;
    const int drums[][2] = {{2, 0}, {4, 1}, {8, 2}, {16, 3}, {0, 3}};
    for (const auto& [d, i] : drums) EXPECT_EQ(drumPicture(d), i) << d;

    // Sixteenths sound on the first and third of a group; eighths on the first of a pair.
    int alternate = 0;
    std::vector<FruitTip> heard;
    // The same variable goes into all eight calls because the answer depends on the notes before:
    // two equal sixteenths in a row give Grape and then None. The order of this list is therefore
    // part of the test.
    for (int d : {16, 16, 16, 16, 8, 8, 2, 4}) heard.push_back(fruitTip(d, alternate));
    EXPECT_EQ(heard, (std::vector<FruitTip>{FruitTip::Grape, FruitTip::None, FruitTip::Grape, FruitTip::None,
                                            FruitTip::Cherry, FruitTip::None, FruitTip::Peach, FruitTip::Pear}));
}

TEST(BeatGroupRules, TapsAreJudgedOnceAndTheShareNeverDividesByZero) {
    TapBook book;
    EXPECT_TRUE(book.judge(3));
    EXPECT_FALSE(book.judge(3)) << "a beat is judged once";
    EXPECT_FALSE(book.judge(-1)) << "a tap on no beat";
    book.right();
    // Judging alone does not raise the count: beat 3 was judged, and only the call to right made
    // it 1. Clearing drops both the count and the memory of judged beats, so beat 3 can be judged
    // again.
    EXPECT_EQ(book.rightCount(), 1);
    book.clear();
    EXPECT_TRUE(book.judge(3));
    EXPECT_EQ(book.rightCount(), 0);

    // A stray tap costs the next beat to come, and only that one.
    book.clear();
    book.reached(1);
    ASSERT_TRUE(book.judge(1));
    EXPECT_FALSE(book.lostToStray(1)) << "no stray tap came";
    book.stray();
    // Beat 1 is reported again between the two stray taps. Beat 2 is the next new one, so it is
    // the beat lost, and beat 3 is free.
    book.reached(1);
    book.stray();
    book.reached(2);
    book.reached(3);
    ASSERT_TRUE(book.judge(3));
    EXPECT_FALSE(book.lostToStray(3)) << "two stray taps before one beat cost that one alone";
    ASSERT_TRUE(book.judge(2));
    EXPECT_TRUE(book.lostToStray(2)) << "a late tap on the lost beat earns nothing; the beat tapped already paid none";
    book.stray();
    ASSERT_TRUE(book.judge(4));
    EXPECT_TRUE(book.lostToStray(4)) << "a tap judged before its beat is reached pays the stray owed";
    // Beat 4 has already paid when it was judged, so reaching it afterwards must not charge it, or
    // beat 5, a second time.
    book.reached(4);
    book.reached(5);
    ASSERT_TRUE(book.judge(5));
    EXPECT_FALSE(book.lostToStray(5)) << "the stray was paid once";
    book.stray();
    book.clear();
    book.reached(6);
    ASSERT_TRUE(book.judge(6));
    EXPECT_FALSE(book.lostToStray(6)) << "a new run owes nothing";

    EXPECT_FLOAT_EQ(shareOf(2, 4), 0.5f);
    EXPECT_EQ(shareOf(3, 0), 0) << "nothing to collect";
    EXPECT_FALSE(passes(0.5f, 0.5f)) << "exactly the threshold fails";
    EXPECT_TRUE(passes(0.51f, 0.5f));
    struct Case {
        int right, total;
        float threshold;
        bool passes;
        const char* why;
    };
    // A share above the threshold is needed but does not suffice. Three of four is 0.75 against
    // 0.5 and seven of ten is 0.7 against 0.6, yet both fail, because so few beats could be hit by
    // chance.
    const Case runs[] = {
        {4, 4, 0.5f, true, "every beat"},
        {3, 4, 0.5f, false, "three of four: random taps hit as many one run in two"},
        {9, 10, 0.6f, true, "nine of ten is more than random taps get"},
        {7, 10, 0.6f, false, "above the threshold, but random taps get as many one run in three"},
        {0, 0, 0.5f, false, "nothing to collect"},
    };
    for (const Case& c : runs) EXPECT_EQ(passesBeyondTapping(c.right, c.total, c.threshold), c.passes) << c.why;
    // Score and time are written as -1 in both records; only the percentage follows from the
    // counts, and an empty run writes 0.
    EXPECT_EQ(resultRecord(2, 4), R"({"score":-1,"percentage":0.5,"time_consumed":-1})");
    EXPECT_EQ(resultRecord(0, 0), R"({"score":-1,"percentage":0,"time_consumed":-1})");
    // The fraction of a second is cut, not rounded, so 59.5 does not become a minute; a negative
    // time shows as zero.
    EXPECT_EQ(clockText(59.5f), "00:59") << "seconds are kept";
    EXPECT_EQ(clockText(125), "02:05");
    EXPECT_EQ(clockText(-1), "00:00");
}

TEST(SlotReelRules, ThePictureAtTheBottomIsRecycledOncePerPictureHeight) {
    ReelState reel;
    reel.positionIndex = 2; // three pictures stacked
    int recycled = 0;
    for (int step = 0; step < 50; ++step) // 20 units a step: 1000 units
        if (stepReel(reel, 20, LoopPlayPicture::kPictureHeight)) ++recycled;
    // The picture is recycled on the first step beyond 160, which is the ninth, at 180 units, and
    // the distance then starts again from zero. Fifty steps hold five such rounds with 100 units
    // left over. Carrying the extra 20 units over would give six.
    EXPECT_EQ(recycled, 5) << "once every 160 units moved (a step past it), not every 140";
    // Each recycling moves the index on by one, so 2 becomes 7.
    EXPECT_EQ(reel.positionIndex, 7);
    ReelState jump;
    // 400 units would cover two picture heights, but one call reports and counts a single
    // recycling.
    EXPECT_TRUE(stepReel(jump, 400, 160)) << "a long step still recycles a single picture";
    EXPECT_EQ(jump.positionIndex, 1);
}

} // namespace
} // namespace pellomar::rhythm_games
