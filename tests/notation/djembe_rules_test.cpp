// The djembe score's rules: strokes and hands by pitch and finger, the glyphs of each mode, the verdict colours,
// bar lines, time signatures and the beams of a group.
#include "notation/drum/djembe_rules.h"

#include <gtest/gtest.h>

namespace pellomar::djembe {
namespace {

// Two separate pitch tables are checked here: one names the stroke, the other a hand picture with
// its height and side.
TEST(DjembeRules, StrokesAndHands) {
    EXPECT_EQ(beatTypeOf(69), BeatType::Bass);
    EXPECT_EQ(beatTypeOf(71), BeatType::Tone);
    EXPECT_EQ(beatTypeOf(72), BeatType::Slap);
    EXPECT_EQ(beatTypeOf(70), BeatType::Bass) << "an unknown pitch is played as a bass";

    struct Row {
        int pitch;
        HandHeight height;
        Hand hand;
    };
    // The six pitches cover each pairing of three heights and two hands once.
    for (const Row& row : {Row{35, HandHeight::Middle, Hand::Right}, Row{38, HandHeight::High, Hand::Right},
                           Row{41, HandHeight::Middle, Hand::Left}, Row{43, HandHeight::Low, Hand::Right},
                           Row{45, HandHeight::Low, Hand::Left}, Row{47, HandHeight::High, Hand::Left}}) {
        const auto picture = simpleHandOf(row.pitch);
        ASSERT_TRUE(picture) << row.pitch;
        EXPECT_EQ(picture->height, row.height) << row.pitch;
        EXPECT_EQ(picture->hand, row.hand) << row.pitch;
    }
    // 69 is a bass stroke above, yet has no simple picture, so callers must test the optional
    // before reading it.
    EXPECT_FALSE(simpleHandOf(69));
    // The stroke sets the height, slap high and bass low, while the finger's sign sets the hand:
    // negative is right, zero or more is left.
    EXPECT_EQ(fingeredHand(BeatType::Slap, -2).hand, Hand::Right);
    EXPECT_EQ(fingeredHand(BeatType::Slap, -2).height, HandHeight::High);
    EXPECT_EQ(fingeredHand(BeatType::Bass, 1).hand, Hand::Left);
    EXPECT_EQ(fingeredHand(BeatType::Bass, 1).height, HandHeight::Low);
    EXPECT_EQ(handLetter(-2), "R");
    EXPECT_EQ(handLetter(0), "L");
}

// An empty name means there is no glyph to draw, either because the value is not a note length,
// like 3, or because a quarter carries no flag.
TEST(DjembeRules, GlyphsFlagsAndColours) {
    EXPECT_EQ(simpleNoteValue(4), "four");
    EXPECT_EQ(simpleNoteValue(3), "");
    EXPECT_EQ(flagOf(8), "noteTailEighthDown");
    EXPECT_EQ(flagOf(4), "");
    EXPECT_EQ(restOf(128), "pause128");
    EXPECT_EQ(restOf(3), "");
    // A lone eighth gets its flag; one that shares its group with a neighbour is beamed instead.
    EXPECT_TRUE(needsFlag(8, 2, 1, 3));
    // The last two arguments are the neighbours' groups. Group 2 between 1 and 3 stands alone, but
    // beside another 2 it is beamed.
    EXPECT_FALSE(needsFlag(8, 2, 2, 3));
    EXPECT_FALSE(needsFlag(4, 2, 1, 3));
    // Only the sign counts: 5 and 1 are both green, 0 is red and -1 is black.
    EXPECT_EQ(colourOf(5), BeatColour::Green);
    EXPECT_EQ(colourOf(1), BeatColour::Green);
    EXPECT_EQ(colourOf(0), BeatColour::Red);
    EXPECT_EQ(colourOf(-1), BeatColour::Black);
}

TEST(DjembeRules, BarLinesAndTimeSignatures) {
    EXPECT_EQ(barLineX(55.5f, 200), -55.5f) << "a wide gap keeps the bar line a note width before the measure";
    // Half the gap is the limit: 60 / 2 = 30 is less than the note width of 55.5, so 30 wins.
    EXPECT_EQ(barLineX(55.5f, 60), -30);
    EXPECT_TRUE(showsTimeSignature(true, 4, 4, 4, 4));
    EXPECT_FALSE(showsTimeSignature(false, 4, 4, 4, 4));
    EXPECT_TRUE(showsTimeSignature(false, 3, 4, 4, 4));
}

TEST(DjembeRules, SixteenthsBeforeAnEighthShareTheirBeamAndTheEighthHasNoStub) {
    // Level 0 spans all three beats, 60 - 0 + 2 = 62; level 1 joins only the two sixteenths, 30 -
    // 0 + 2 = 32. Beams come back with the lower level first.
    const auto beams = beamsOf({16, 16, 8}, {0, 30, 60}, 12, 2);
    ASSERT_EQ(beams.size(), 2u);
    EXPECT_EQ(beams[0].level, 0);
    EXPECT_EQ(beams[0].length, 62);
    EXPECT_EQ(beams[1].level, 1);
    EXPECT_EQ(beams[1].x, 0);
    EXPECT_EQ(beams[1].length, 32);
}

TEST(DjembeRules, ALoneSixteenthGetsAStubTowardsItsGroup) {
    // First of the group: the stub points right; last: left.
    const auto first = beamsOf({16, 8}, {0, 40}, 12, 2);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[1].x, 0);
    // A stub pointing right is the width plus the extra, 12 + 2 = 14.
    EXPECT_EQ(first[1].length, 14);
    const auto last = beamsOf({8, 16}, {0, 40}, 12, 2);
    ASSERT_EQ(last.size(), 2u);
    // The left stub starts at 30 and is 12 - 2 = 10 long, so it ends exactly at its own beat's x
    // of 40.
    EXPECT_EQ(last[1].x, 40 - 12 + 2);
    EXPECT_EQ(last[1].length, 10);
    EXPECT_TRUE(beamsOf({8}, {0}, 12, 2).empty()) << "a single beat has no beam";
}

} // namespace
} // namespace pellomar::djembe
