/*
 * Pins down the arithmetic behind the fingerboard practice without building a scene: plain numbers
 * go in and plain values come out. The chosen chords are first checked and repeated into a queue,
 * whose blocks are then laid out on a strip. As the strip moves, the window reports which blocks
 * appear or vanish, and the timing rule judges a position against a block's left edge. Scores turn
 * into shares, grades and result rows at the end. The window and the beat counters are carried by
 * the caller from one call to the next, so their tests depend on the order of the calls.
 */
#include "practice/chords/fingerboard/fingerboard_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace pellomar::fingerboard;

namespace {

// A timed queue repeats the whole selection until it holds at least 6 entries: 4 chords give 4 * 2
// = 8, since one round is too short and a round is never cut. A free run keeps a factor of 1. With
// nothing chosen the product is 0 whatever the factor, so that row mainly shows that the call
// copes with a count of 0.
TEST(FingerboardQueue, ATimedRunRepeatsAShortSelectionAndAFreeRunPlaysItOnce) {
    struct Case {
        int chosen;
        SimulateFingerboardType mode;
        int entries;
    };
    for (const Case& c : std::vector<Case>{{1, SimulateFingerboardType::FIXATION, 6},
                                           {2, SimulateFingerboardType::FIXATION, 6},
                                           {3, SimulateFingerboardType::FIXATION, 6},
                                           {4, SimulateFingerboardType::FIXATION, 8},
                                           {5, SimulateFingerboardType::FIXATION, 10},
                                           {6, SimulateFingerboardType::FIXATION, 6},
                                           {2, SimulateFingerboardType::FREEDOM, 2},
                                           {0, SimulateFingerboardType::FIXATION, 0}})
        EXPECT_EQ(queueRepeats(c.chosen, c.mode) * c.chosen, c.entries) << c.chosen;
}

// A timed block k starts at 360 * (k + 1), which leaves one empty bar before the first. A free
// strip starts at 10 and steps by 280, and its width of 850 covers the three steps and that
// margin.
TEST(FingerboardQueue, BlocksLieOneBarApartWhenTimedAndCloserWhenFree) {
    const StripLayout timed = stripLayout(6, SimulateFingerboardType::FIXATION);
    EXPECT_EQ(timed.posX.front(), 360);
    EXPECT_EQ(timed.posX[1], 720);
    EXPECT_EQ(timed.width, 360 + 6 * 360);
    const StripLayout free = stripLayout(3, SimulateFingerboardType::FREEDOM);
    EXPECT_EQ(free.posX, (std::vector<float>{10, 290, 570}));
    EXPECT_EQ(free.width, 10 + 3 * 280);
}

// A block is on screen while its span of 260 overlaps the view, which starts at minus the strip's
// offset. The calls share one window and one list of flags, and each returns just the difference
// from the call before, so the steps cannot be reordered.
TEST(FingerboardWindow, OnlyTheBlocksOnScreenExistAndTheyFollowTheStrip) {
    const StripLayout strip = stripLayout(10, SimulateFingerboardType::FIXATION);
    BlockWindow window;
    // Starts empty; the calls bring it to one flag a block, as the ten flags at the end show.
    std::vector<bool> shown;
    // At the start blocks 0 to 2 reach into a screen 1334 wide (block 3 starts at 1440).
    auto changes = updateWindow(window, shown, strip.posX, kChordWidth, 0, 1334);
    // Block 2 starts at 360 * 3 = 1080 and so reaches into the view, though its right edge at 1340
    // lies just outside.
    EXPECT_EQ(changes, (std::vector<BlockChange>{{0, true}, {1, true}, {2, true}}));
    // Moved 200 left: block 3 comes in at once, as it reaches the screen's right edge.
    changes = updateWindow(window, shown, strip.posX, kChordWidth, -200, 1334);
    // The view is now 200 to 1534. Block 0 ends at 620 and stays, so the arrival of block 3 at
    // 1440 is the one change.
    EXPECT_EQ(changes, (std::vector<BlockChange>{{3, true}}));
    // A jump past the first blocks drops them and brings the next ones, however far it went: the view is now
    // 1500 to 2834, which blocks 3 (1440 to 1700) to 6 (2520) reach.
    changes = updateWindow(window, shown, strip.posX, kChordWidth, -1500, 1334);
    EXPECT_EQ(changes,
              (std::vector<BlockChange>{{0, false}, {1, false}, {2, false}, {4, true}, {5, true}, {6, true}}));
    // Back to the start, as a free strip does after its last chord.
    changes = updateWindow(window, shown, strip.posX, kChordWidth, 0, 1334);
    // The blocks that leave are listed before those that enter, each group in rising order, even
    // though the entering ones have the lower numbers here.
    EXPECT_EQ(changes, (std::vector<BlockChange>{{3, false}, {4, false}, {5, false}, {6, false}, {0, true},
                                                 {1, true}, {2, true}}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, false, false, false, false}));
}

// The last of the three blocks ends at 570 + 260 = 830, well inside 1334. The second call has the
// same offset and reports nothing, so a caller may ask on every frame without creating a block
// twice.
TEST(FingerboardWindow, AShortQueueIsShownWhole) {
    const StripLayout strip = stripLayout(3, SimulateFingerboardType::FREEDOM);
    BlockWindow window;
    std::vector<bool> shown;
    EXPECT_EQ(updateWindow(window, shown, strip.posX, kChordWidth, 0, 1334).size(), 3u);
    EXPECT_TRUE(updateWindow(window, shown, strip.posX, kChordWidth, 0, 1334).empty());
}

// The limits scale with the block's width: 0.2 * 260 = 52 on either side of the edge and 0.5 * 260
// = 130 after it. With the edge at 720, late begins around 772 and the block closes around 850,
// which the pairs 771/773 and 849/851 enclose.
TEST(FingerboardTiming, EarlyPerfectLateAndClosedAroundTheBlocksLeftEdge) {
    const float P = 720, w = 260;
    struct Case {
        float X;
        TimingStep step;
    };
    for (const Case& c : std::vector<Case>{{600, TimingStep::Early},
                                           {680, TimingStep::Unchanged}, // within 0.2 w before P: still early
                                           {730, TimingStep::Perfect},
                                           {771, TimingStep::Perfect},
                                           {773, TimingStep::Late},
                                           {849, TimingStep::Late},
                                           {851, TimingStep::Closed}})
        EXPECT_EQ(timingAt(P, w, c.X), c.step) << c.X;
}

// The grade levels run from 0, the best, to 8. Levels 0, 2 and 4 carry the plus, so A, B and C
// each cover two levels, while D, E and F have one each.
TEST(FingerboardScores, ScoresGradesAndThePlusMark) {
    EXPECT_EQ(scoreFor(1), 60);
    EXPECT_EQ(scoreFor(0), 50);
    EXPECT_EQ(scoreFor(2), 40);
    struct Case {
        float r;
        int level;
        const char* letter;
        bool plus;
    };
    // The share 50 / 60 is that of a queue scored 50 throughout, and it lands on a plain B.
    for (const Case& c : std::vector<Case>{{1.0f, 0, "A", true},
                                           {0.95f, 0, "A", true},
                                           {0.93f, 1, "A", false},
                                           {0.86f, 2, "B", true},
                                           {50.0f / 60.0f, 3, "B", false},
                                           {0.76f, 4, "C", true},
                                           {0.72f, 5, "C", false},
                                           {0.65f, 6, "D", false},
                                           {0.55f, 7, "E", false},
                                           {0.0f, 8, "F", false}}) {
        EXPECT_EQ(gradeLevel(c.r), c.level) << c.r;
        EXPECT_STREQ(gradeLetter(c.level), c.letter);
        EXPECT_EQ(gradeHasPlus(c.level), c.plus) << c.level;
    }
    // A share is measured against 60 a block, the highest of the three scores: 360 / (6 * 60) = 1.
    // An empty queue gives 0 instead of a division by zero.
    EXPECT_EQ(scoreShare(360, 6), 1.0f);
    EXPECT_EQ(scoreShare(0, 0), 0.0f) << "an empty queue";
}

// The fraction is cut off, not rounded: 350.7 is written as 350. The small space goes between
// digits and not after the last, so a single digit stays bare.
TEST(FingerboardScores, TheScoreIsWrittenWithSmallSpacesBetweenItsDigits) {
    EXPECT_EQ(addSpace(0), "0");
    EXPECT_EQ(addSpace(0.5f), "0");
    EXPECT_EQ(addSpace(7), "7");
    EXPECT_EQ(addSpace(350.7f), "3<size=10> </size>5<size=10> </size>0");
}

// Repeats of a name merge into one row holding its share of correct entries. C stands at places 0,
// 2 and 4 with two correct, hence 2/3, and keeps the first row because it appears first.
TEST(FingerboardScores, RowsFollowTheFirstAppearanceOfEachChord) {
    const std::vector<std::string> names = {"C", "G", "C", "G", "C", "Am"};
    const std::vector<bool> correct = {true, true, false, true, true, false};
    const auto rows = resultRows(names, correct);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key, "C");
    EXPECT_FLOAT_EQ(rows[0].value, 2.0f / 3.0f);
    EXPECT_EQ(rows[1], (ResultRow{"G", 1.0f}));
    EXPECT_EQ(rows[2], (ResultRow{"Am", 0.0f}));
}

TEST(FingerboardMetronome, FourBeatsABarWithTheFirstOnTheFirstFrame) {
    // The counters remember which beats were already given out. With fresh ones on each frame a
    // beat could be reported again and again.
    BeatCounters counters;
    std::vector<int> heard;
    // A bar is one unit of the timeline; step it as frames of a sixtieth of a second at 60 beats a minute.
    for (float t = 1 + 1.0f / 240; t < 3; t += 1.0f / 240)
        for (int beat : beatsDue(t, counters)) heard.push_back(beat);
    // At four beats a bar and 60 beats a minute a bar lasts 4 seconds, or 240 frames, hence the
    // step of 1/240. The run from 1 to 3 covers two bars, and each beat is heard once.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
    EXPECT_EQ(beatClip(1), 3);
    EXPECT_EQ(beatClip(2), 1);
    EXPECT_EQ(beatClip(3), 2);
    EXPECT_EQ(beatClip(4), 1);
}

// The large-screen sizes need both the first flag and a big enough short side; failing either, the
// margins passed in come back unchanged.
TEST(FingerboardSizes, TheNeckIsLifeSizeOnLargeScreens) {
    // A short side of 4.6 inches: the strings take the upper half.
    StringLayout s = stringLayout(true, false, 4.6f, 750, 80, 0, 6);
    // Half of the height of 750 stays free below the strings.
    EXPECT_EQ(s.bottom, 375);
    EXPECT_EQ(s.top, 40);
    EXPECT_FLOAT_EQ(s.stringDisY, (750 - 120 - 40 - 375) / 12.0f);
    s = stringLayout(true, true, 4.6f, 750, 80, 0, 6);
    // With the second flag set, 40 moves from the bottom margin to the top one. The two still add
    // up to 415.
    EXPECT_EQ(s.bottom, 335);
    EXPECT_EQ(s.top, 80);
    // A small phone, or the desk, keeps the template's margins.
    s = stringLayout(true, false, 2.0f, 750, 80, 30, 4);
    EXPECT_EQ(s.top, 80);
    EXPECT_EQ(s.bottom, 30);
    EXPECT_EQ(stringLayout(false, false, 4.6f, 750, 80, 30, 4).bottom, 30);
    EXPECT_FLOAT_EQ(horizontalScale(true, 8.2f), 0.5f);
    EXPECT_EQ(horizontalScale(true, 3.0f), 1.0f);
    EXPECT_EQ(horizontalScale(false, 8.2f), 1.0f);
    EXPECT_FLOAT_EQ(*dotSide(true, 4.6f), 65.0f);
    EXPECT_FALSE(dotSide(true, 2.0f));
    EXPECT_FALSE(dotSide(true, 0.0f)) << "an unknown size";
}

// Columns count from the base fret, so fret 3 over base fret 1 starts at 2 * 380. A lone dot sits
// 0.63 into its column and gets a check width of a fifth of it, 76. Two dots in one column sit at
// a quarter and three quarters, with a check width of 0.
TEST(FingerboardSizes, DotsShareAFretsColumnAndALoneDotSitsNearItsEnd) {
    const DotPlace lone = dotPlace(2, 3, 1, 380, 40, 15, 1, 1);
    EXPECT_FLOAT_EQ(lone.x, 0.63f * 380 + 2 * 380);
    EXPECT_FLOAT_EQ(lone.y, -40 - 15 * 4 - 7.5f);
    EXPECT_FLOAT_EQ(lone.checkWidth, 76);
    const DotPlace first = dotPlace(1, 2, 1, 380, 40, 15, 1, 2);
    const DotPlace second = dotPlace(3, 2, 1, 380, 40, 15, 2, 2);
    EXPECT_FLOAT_EQ(first.x, 380 + 0.25f * 380);
    EXPECT_FLOAT_EQ(second.x, 380 + 0.75f * 380);
    EXPECT_EQ(first.checkWidth, 0);
}

TEST(FingerboardSizes, AStrumCrossesTheStringUnderTheFinger) {
    // Six strings 30 apart whose lines hang from a top margin of 40 on a screen 750 high, above a bottom margin of
    // 230: string k (from the top) lies at 750 - 40 - 30 k - 7.5.
    const int bottom = 230;
    // This comes to 360 / 12 = 30, and neighbouring lines lie twice that apart: the top one at
    // 702.5 and the sixth at 402.5.
    const float disY = (750 - 120 - 40 - bottom) / 12.0f;
    for (int k = 0; k < 6; ++k) {
        const float y = 750 - 40 - 2 * disY * static_cast<float>(k) - 7.5f;
        // Strings are numbered from 1 at the top, while k counts from 0.
        EXPECT_EQ(strumString(y, bottom, disY, 6), k + 1) << k;
    }
    EXPECT_FALSE(strumString(bottom + 100.0f, bottom, disY, 6)) << "below the strings";
    EXPECT_FALSE(strumString(749, bottom, 0, 6)) << "no strings laid out";
}

// Values of 0 and -1 do not count as fingers: they may repeat freely, and a chord holding nothing
// else, or nothing at all, is refused for lack of a finger. The first row uses finger 1 three
// times and is refused.
TEST(FingerboardChoice, OnlyFingersAboveZeroMayNotRepeatAndAChordNeedsOne) {
    struct Case {
        std::vector<int> fingers;
        ChordRefusal refusal;
    };
    for (const Case& c : std::vector<Case>{{{1, 3, 4, 2, 1, 1}, ChordRefusal::RepeatedFinger},
                                           {{-1, -1, 0, 1, 3, 2}, ChordRefusal::None},
                                           {{-1, 3, 2, 0, 1, 0}, ChordRefusal::None},
                                           {{0, 0, 0, 0, 2, 3}, ChordRefusal::None},
                                           {{-1, -1, -1, -1}, ChordRefusal::NoFinger},
                                           {{0, 0, 0, 0}, ChordRefusal::NoFinger},
                                           {{}, ChordRefusal::NoFinger}}) {
        EXPECT_EQ(chordRefusal(c.fingers), c.refusal) << c.fingers.size();
    }
}

// The window runs from the base fret over span frets. From base 1 with a span of 6 it ends at fret
// 6, so a chord on 7 and 9 moves the base to its lowest pressed fret, 7; from base 7 it already
// fits. Frets of 0 and -1 are not pressed, so a chord without pressed frets keeps its base.
TEST(FingerboardChoice, TheBaseFretMovesUpOnlyWhenTheChordDoesNotFitBelowIt) {
    struct Case {
        std::vector<int> frets;
        int baseFret, span, expected;
    };
    for (const Case& c : std::vector<Case>{{{0, 7, 9, 9, 0, 0}, 1, 6, 7},
                                           {{0, 7, 9, 9, 0, 0}, 7, 6, 7},
                                           {{0, 2, 2, 1, 0, 0}, 1, 6, 1},
                                           {{0, 2, 3, 5}, 1, 4, 2},
                                           {{-1, 0, 0, 0}, 1, 4, 1}})
        EXPECT_EQ(normalisedBaseFret(c.frets, c.baseFret, c.span), c.expected) << c.frets[1];
}

} // namespace
