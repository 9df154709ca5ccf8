/*
 * Judges taps on bells against the notes of a beat, and checks the tap window, the list of turns,
 * the bell frequencies, the caption cut and the end card. The rules are called directly with small
 * hand-made beats, without a scene or a host. ClickWindow keeps state between calls: it gathers
 * taps until its time is used up and needs a reset before a new window can open. The octave range
 * has to be widened over the track before frequencies are asked for, because they depend on its
 * highest octave.
 */
#include "games/instruments/bell_spirits/bell_spirit_rules.h"

#include <gtest/gtest.h>

namespace pellomar::instruments {
namespace {

using namespace bell_spirits;

// The degree is stored unsigned and the octave signed, so an octave below the middle one can be
// given as a negative number.
NoteRender note(int numbered, int octave = 0) {
    NoteRender n;
    n.numbered = static_cast<std::uint8_t>(numbered);
    n.octave = static_cast<std::int8_t>(octave);
    return n;
}

// The empty flag is set by itself and not worked out from the notes, so a rest has to be passed
// with both no notes and empty set to true.
BeatRender beat(std::vector<NoteRender> notes, int octave = 0, bool empty = false) {
    BeatRender b;
    b.noteRenderArr = Array<NoteRender>(std::move(notes));
    b.octave = static_cast<std::int8_t>(octave);
    b.isEmpty = empty ? 1 : 0;
    return b;
}

TEST(BellSpiritRules, AnAnswerIsTheBellsOfTheBeatInAnyOrderWithItsRepeats) {
    // Repeats count: {3, 3} has the length of {3, 5} and is still wrong. An empty answer is never
    // right, not even for no taps.
    const struct {
        std::vector<int> tapped, answer;
        bool right;
    } cases[] = {
        {{5, 3}, {3, 5}, true},   {{3, 5}, {3, 5}, true},   {{3, 3, 5}, {3, 5}, false}, {{3}, {3, 5}, false},
        {{3, 3}, {3, 5}, false},  {{1, 1}, {1, 1}, true},   {{}, {}, false},            {{2}, {}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsCorrectOrWrong(c.tapped, c.answer), c.right) << ::testing::PrintToString(c.tapped);
}

TEST(BellSpiritRules, TheWindowClosesSoonerWithEveryTap) {
    // Each tap takes off the time since the window opened, not since the tap before: the third
    // tap, at 10.25, costs 0.25 although it comes 0.15 after the second.
    ClickWindow window;
    EXPECT_TRUE(window.tap(3, 10.0f)) << "the first tap opens the window";
    EXPECT_FALSE(window.tap(5, 10.1f));  // 0.4 - 0.1 = 0.3 left
    EXPECT_FALSE(window.tap(1, 10.25f)); // 0.3 - 0.25 = 0.05 left
    EXPECT_FALSE(window.tap(2, 10.3f));  // 0.05 - 0.3 < 0: not recorded
    EXPECT_EQ(window.taps(), (std::vector<int>{3, 5, 1}));
    window.reset();
    EXPECT_FALSE(window.open());
    EXPECT_TRUE(window.tap(4, 11.0f)) << "after the judgement the next tap opens a new window";
    EXPECT_EQ(window.taps(), std::vector<int>{4});
}

TEST(BellSpiritRules, TurnsAreTheBeatsThatHoldNotesAndHighDoIsHeardInTheTopOctave) {
    TrackRender track;
    // The middle beat is a rest and gives no turn, so turns[1] below is the track's third beat.
    track.beatRenderArr = Array<BeatRender>({beat({note(1), note(3)}), beat({}, 0, true), beat({note(1, 1)}, 1)});
    const auto turns = turnsOf(track);
    ASSERT_EQ(turns.size(), 2u);
    EXPECT_EQ(answerOf(turns[0]), (std::vector<int>{1, 3}));

    // Both bounds are read as well as written, so they start from 0. The beats lie in octaves 0
    // and 1, which moves only the upper bound.
    int low = 0, high = 0;
    widenOctaves(track, low, high);
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);
    const auto top = referenceFrequencies(turns[1], low, high);
    ASSERT_EQ(top.size(), 1u);
    EXPECT_NEAR(top[0], 2093.0f, 0.5f) << "a Do in the highest octave is the high Do bell";
    EXPECT_NEAR(referenceFrequencies(turns[0], low, high)[0], 1046.5f, 0.5f);
    // A degree without a bell keeps its place in the result with frequency 0; it is not dropped.
    EXPECT_EQ(referenceFrequencies(beat({note(9)}), 0, 0)[0], 0.0f) << "no bell, no frequency";
}

TEST(BellSpiritRules, ALongCaptionKeepsFourCharacters) {
    // Length is counted in characters, not bytes: the first caption has 6 characters and stays
    // whole, the second has 11 and is cut to 4 plus dots, and exactly 10 still fits.
    EXPECT_EQ(SplitByLength("小明正在演奏", 10), "小明正在演奏");
    EXPECT_EQ(SplitByLength("欧阳小明明明明正在演奏", 10), "欧阳小明...");
    EXPECT_EQ(SplitByLength("0123456789", 10), "0123456789");
}

// Every beat is struck in the end, so only the first tries tell a tune played from one struck at random.
TEST(BellSpiritRules, TheCardCountsTheBeatsStruckRightAtTheFirstTry) {
    struct Case {
        int firstTry, beats;
        bool won;
        int stars;
        const char* words;
    };
    // Half the beats right at the first try is enough to win (4 of 8), while 1 of 7 loses. The
    // third star needs a run without a miss. The misses named are beats less first tries: 7 - 5 =
    // 2.
    for (const Case& c : {Case{7, 7, true, 3, "你敲完了整首曲子！"}, Case{5, 7, true, 2, "你敲完了整首曲子！有2拍第一次敲错了"},
                          Case{4, 8, true, 2, "有4拍第一次敲错了"}, Case{1, 7, false, 0, "有6拍第一次敲错了，再来一次吧！"},
                          Case{0, 7, false, 0, "有7拍第一次敲错了"}}) {
        const GameVerdict v = runVerdict(c.firstTry, c.beats, 70);
        EXPECT_EQ(v.won, c.won) << c.firstTry << " of " << c.beats;
        EXPECT_EQ(v.stars, c.stars) << c.firstTry << " of " << c.beats;
        EXPECT_EQ(v.score, 70);
        EXPECT_NE(v.words.find(c.words), std::string::npos) << v.words;
    }
}

} // namespace
} // namespace pellomar::instruments
