#include "games/piano/melody/melody_rules.h"
#include "games/piano/piano_pitch_match.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace MelodyRules;

TEST(MelodyRules, TheEightKeysAreTheWhiteKeysOfC4ToC5) {
    const int pitches[] = {60, 62, 64, 65, 67, 69, 71, 72};
    for (int i = 0; i < kKeys; ++i) EXPECT_EQ(keyPitch(i), pitches[i]) << i;
}

TEST(MelodyRules, ANoteIsShownAndExpectedOnTheKeyOfItsDigit) {
    EXPECT_EQ(noteKey(1, 1), 7);
    EXPECT_EQ(noteKey(1, -1), 7);
    EXPECT_EQ(noteKey(1, 0), 0);
    EXPECT_EQ(noteKey(5, 0), 4);
    EXPECT_EQ(noteKey(7, 1), 6);
    EXPECT_EQ(noteKey(0, 0), -1);
    EXPECT_EQ(noteKey(8, 0), -1);
}

TEST(MelodyRules, APressIsJudgedAgainstEachExpectedKeyInTurn) {
    // E4 and G4 pending, G4 pressed on the screen keys: E4 is a wrong entry, G4 a right one taken out.
    std::vector<int> group{2, 4};
    auto steps = judgePress(group, 4, true);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_FALSE(steps[0].right);
    EXPECT_EQ(steps[0].expected, 2);
    EXPECT_TRUE(steps[1].right);
    EXPECT_EQ(group, (std::vector<int>{2}));

    // A right entry taken out lets the one behind it move up unexamined.
    std::vector<int> twice{4, 4};
    steps = judgePress(twice, 4, true);
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(twice, (std::vector<int>{4}));

    // Heard on the piano nothing is taken out.
    std::vector<int> heard{0, 2};
    steps = judgePress(heard, 0, false);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_TRUE(steps[0].right);
    EXPECT_FALSE(steps[1].right);
    EXPECT_EQ(heard.size(), 2u);
}

TEST(MelodyRules, TheHeardPianoPlaysAGroupOfAnySize) {
    const int c4[] = {60};
    EXPECT_TRUE(heardGroup(255, c4));
    EXPECT_FALSE(heardGroup(250, c4));
    EXPECT_FALSE(heardGroup(pianoPitchFrequency(61), c4));
    const int ce[] = {60, 64};
    EXPECT_TRUE(heardGroup(325, ce));
    const int chord[] = {60, 64, 67};
    EXPECT_TRUE(heardGroup(pianoPitchFrequency(67), chord));
    EXPECT_FALSE(heardGroup(0, chord));
}

TEST(MelodyRules, AWrongNoteIsAKeyOfTheOctave) {
    const struct {
        float fre;
        bool onKeys;
    } cases[] = {
        {pianoPitchFrequency(60), true},  {pianoPitchFrequency(66), true}, // a black key is a key too
        {pianoPitchFrequency(72), true},  {pianoPitchFrequency(59), false}, {pianoPitchFrequency(73), false},
        {pianoPitchFrequency(84), false}, // a chime two octaves up is no key of the game
        {0, false},
    };
    for (const auto& c : cases) EXPECT_EQ(onTheKeys(c.fre), c.onKeys) << c.fre;
}

} // namespace
} // namespace pellomar
