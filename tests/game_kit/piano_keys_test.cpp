/*
 * Checks the arithmetic of an 88-key piano, which numbers its keys in several ways. A pitch runs
 * from 21 to 108, a key index is the pitch less 21, and the number in a key's name is the index
 * plus 1. White positions count the white keys alone, from 0 to 51. Lookups that find nothing give
 * -1.
 */
#include "game_kit/piano/keyboard_manager.h"
#include "game_kit/piano/piano_keys.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace pianokeys;

TEST(PianoKeys, WhitePositionsTakeTheWhiteKeyBelowForTheKeyboard) {
    // Pitch 61 is C#4 and shares position 23 with C4 at 60. Pitches 20 and 109 lie just off the
    // two ends.
    const std::pair<int, int> cases[] = {{21, 0}, {22, 0}, {23, 1}, {24, 2}, {48, 16}, {60, 23},
                                         {61, 23}, {108, 51}, {109, -1}, {20, -1}, {0, -1}};
    for (auto [pitch, position] : cases) EXPECT_EQ(KeyboardManager::CalWhiteIndex(pitch), position) << pitch;
}

TEST(PianoKeys, FingeringTakesTheWhiteKeyAboveABlackKey) {
    // Key indexes: 1 is A#0, 39 is C4, 40 is C#4, 87 is C8.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {39, 23}, {40, 24}, {87, 51}, {88, -1}};
    for (auto [index, position] : cases) EXPECT_EQ(whitePositionAbove(index), position) << index;
    // Index 40 is C#4: the position below is C4 at 23, while the one above is D4 at 24.
    EXPECT_EQ(whitePositionBelow(40), 23);
    EXPECT_EQ(whitePositionBelow(-1), -1);
}

TEST(PianoKeys, KeyTablesHoldFiftyTwoWhiteAndThirtySixBlackKeys) {
    EXPECT_EQ(whiteKeyIndexArr().front(), 0);
    EXPECT_EQ(whiteKeyIndexArr()[1], 2);
    EXPECT_EQ(whiteKeyIndexArr()[2], 3);
    EXPECT_EQ(whiteKeyIndexArr().back(), 87);
    EXPECT_EQ(blackKeyIndexArr().front(), 1);
    EXPECT_EQ(blackKeyIndexArr()[1], 4);
    EXPECT_EQ(blackKeyIndexArr().back(), 85);
    for (int i : whiteKeyIndexArr()) EXPECT_TRUE(isWhiteIndex(i));
    for (int i : blackKeyIndexArr()) EXPECT_FALSE(isWhiteIndex(i));
}

TEST(PianoKeys, ClickGroupsAreTwoAndThreeBlackKeys) {
    // From index 3 the groups repeat each octave: 3 to 7 is C to E with two black keys, 8 to 14 is
    // F to B with three, and 15 starts again at C. The keys below index 3 are group 0.
    const std::pair<int, int> cases[] = {{0, 0}, {2, 0}, {3, 1}, {7, 1}, {8, 2}, {14, 2}, {15, 1}, {87, 1}};
    for (auto [index, group] : cases) EXPECT_EQ(KeyboardManager::CheckClickGroup(index), group) << index;
}

TEST(PianoKeys, BlackKeyGroupsStayInTheirOctaveAndOnTheKeyboard) {
    // `first` and `last` are key indexes, not pitches: 61 is index 40, inside 39 to 43. A pitch
    // without a group gives 0 and -1, so a loop from first to last does nothing.
    struct Case {
        int pitch, first, last;
    } cases[] = {
        {61, 39, 43},  // C#4: C4 to E4
        {66, 44, 50},  // F#4: F4 to B4
        {108, 87, 87}, // C8 alone: the keyboard ends there
        {21, 0, -1},   {23, 0, -1}, {20, 0, -1},
    };
    for (const Case& c : cases) {
        const KeySpan span = blackKeyGroupOfPitch(c.pitch);
        EXPECT_EQ(span.first, c.first) << c.pitch;
        EXPECT_EQ(span.last, c.last) << c.pitch;
    }
}

TEST(PianoKeys, NamesAreFoundOnlyExactly) {
    EXPECT_EQ(keyIndexOfName("40-C  -小字1组"), 39);
    EXPECT_EQ(keyIndexOfName("40-C -小字1组"), -1) << "one space fewer is another name";
    EXPECT_EQ(keyIndexOfName(keyNames()[87]), 87);
    EXPECT_EQ(keyNumberOfName("05-C#-大字1组"), 5);
    EXPECT_EQ(keyNumberOfName("88-C  -小字5组"), 88);
    EXPECT_EQ(keyNumberOfName("key"), -1);
    for (int i = 0; i < kKeyCount; ++i) EXPECT_EQ(keyNumberOfName(keyNames()[i]), i + 1);
}

} // namespace
} // namespace pellomar
