/*
 * Pins down the static helpers that turn chords into frequencies and judge what was heard. Chords
 * travel as flat arrays of string and fret pairs, which the helpers read against a tuning of
 * open-string pitches. convertSoundArrToFreArr gives the pitches to listen for, and validFreArr
 * takes that list as its reference to find open strings that must stay silent.
 */
#include "engines/audio/audio_process.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// String 1 comes first, so string n is entry n - 1: string 6 at fret 3 is 40 + 3 = 43.
const Array<uint8_t> kGuitar({64, 59, 55, 50, 45, 40});

TEST(SoundFunctions, JudgesAStaveResultByItsOffset) {
    // Each row is status, offset and expected result. Status 0 stays 0 at offset 50; for status 1,
    // offsets of 3 and -3 give 5, while 4 gives 4 and -4 gives 1.
    const int cases[][3] = {{0, 0, 0}, {1, 3, 5}, {1, -3, 5}, {1, 4, 4}, {1, -4, 1}, {7, 100, 4}, {0, 50, 0}};
    for (auto [status, offset, expected] : cases) EXPECT_EQ(AudioProcess::getNewStatus(status, offset), expected);
}

TEST(SoundFunctions, GivesTheFrequencyOfAPitch) {
    EXPECT_FLOAT_EQ(AudioProcess::getFreNew(69), 440.0f);
    EXPECT_FLOAT_EQ(AudioProcess::getFreNew(57), 220.0f);
    EXPECT_NEAR(AudioProcess::getFreNew(60), 261.63f, 0.01f);
    auto list = AudioProcess::convertPitchArrToFreArr(Array<int>({69, 81}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FLOAT_EQ(list[1], 880.0f);
}

TEST(SoundFunctions, KeepsTheDistinctPitchesOfAChord) {
    // G major: G2 B2 D3 G3 B3 G4; the octaves and the double octave of lower notes go.
    Array<int> gMajor({6, 3, 5, 2, 4, 0, 3, 0, 2, 0, 1, 3});
    // The pitches are 43, 47, 50, 55, 59 and 67; 55 and 67 repeat 43 one and two octaves up, and
    // 59 repeats 47.
    auto list = AudioProcess::convertSoundArrToFreArr(kGuitar, gMajor, 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[0], 98.0f, 0.1f);
    EXPECT_NEAR(list[1], 123.47f, 0.1f);
    EXPECT_NEAR(list[2], 146.83f, 0.1f);
    EXPECT_TRUE(AudioProcess::convertSoundArrToFreArr(kGuitar, {}, 0).isNull());
}

TEST(SoundFunctions, ThreeStringsInUnisonKeepTheirPitch) {
    // E4 three times: open string 1, string 2 at fret 5, string 3 at fret 9.
    auto list = AudioProcess::convertSoundArrToFreArr(kGuitar, Array<int>({1, 0, 2, 5, 3, 9}), 0);
    // 64 + 0, 59 + 5 and 55 + 9 are all 64: equal pitches merge into one entry instead of removing
    // each other.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(list[0], 329.63f, 0.1f);
    EXPECT_EQ(AudioProcess::convertSoundArrToFreArr(kGuitar, Array<int>({1, 0, 2, 5}), 0).size(), 1u);
}

TEST(SoundFunctions, ListsTheOpenStringsThatMustNotSound) {
    Array<int> gMajor({6, 3, 5, 2, 4, 0, 3, 0, 2, 0, 1, 3});
    auto refer = AudioProcess::convertSoundArrToFreArr(kGuitar, gMajor, 0);
    // Strings 6, 5 and 1 are fretted, so their open pitches are listed in chord order. Both E
    // strings stay, although they are two octaves apart.
    auto list = AudioProcess::validFreArr(kGuitar, gMajor, 6, 0, refer, Array<float>::emptyArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_NEAR(list[0], 82.41f, 0.01f);
    EXPECT_NEAR(list[1], 110.0f, 0.01f);
    EXPECT_NEAR(list[2], 329.63f, 0.01f);
    EXPECT_TRUE(
        AudioProcess::validFreArr(kGuitar, Array<int>({1, 2, 2, 3}), 6, 0, refer, Array<float>::emptyArray()).empty());
    EXPECT_TRUE(AudioProcess::validFreArr(kGuitar, gMajor, 6, 0, {}, Array<float>::emptyArray()).isNull());
}

TEST(SoundFunctions, PairsOnStringsTheTuningLacksAreLeftOut) {
    // A six-string G major read against a four-string tuning: strings 5 and 6 are not there, and judging goes on with
    // the strings that are.
    const Array<uint8_t> ukulele({67, 60, 64, 69});
    Array<int> gMajor({6, 3, 5, 2, 4, 0, 3, 0, 2, 0, 1, 3});
    // Strings 4, 3 and 2 open and string 1 at fret 3 give 69, 64, 60 and 70; no two are an octave
    // apart, so all four stay.
    auto list = AudioProcess::convertSoundArrToFreArr(ukulele, gMajor, 0);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(AudioProcess::convertSoundArrToFreArr(ukulele, Array<int>({0, 2, 7, 1}), 0).empty());
    auto refer = AudioProcess::convertSoundArrToFreArr(kGuitar, gMajor, 0);
    EXPECT_NO_THROW(AudioProcess::validFreArr(ukulele, gMajor, 6, 0, refer, Array<float>::emptyArray()));
}

TEST(SoundFunctions, ComparesBeatsAndFrequencies) {
    EXPECT_TRUE(AudioProcess::isSameBeatSound(Array<int>({1, 2}), Array<int>({1, 2})));
    EXPECT_FALSE(AudioProcess::isSameBeatSound(Array<int>({1, 2}), Array<int>({2, 1})));
    EXPECT_FALSE(AudioProcess::isSameBeatSound(Array<int>({1, 2}), {}));
    // An octave counts as a match in both directions, with some tolerance: 2 * 220.4 = 440.8 still
    // matches 440 below.
    EXPECT_TRUE(AudioProcess::_freInArr(220.5f, Array<float>({441.0f})));
    EXPECT_TRUE(AudioProcess::_freInArr(440.0f, Array<float>({220.4f})));
    EXPECT_FALSE(AudioProcess::_freInArr(300.0f, Array<float>({220.0f, 440.0f})));
}

TEST(ChordPairs, TurnsAFretArrayIntoPairs) {
    Array<int> frets({-1, 3, 2, 0, 1, 0});
    // Strings count from 0 here and -1 frets are skipped. A last argument of -1 runs to the end,
    // while 2 stops before index 2.
    EXPECT_EQ(AudioProcess::fretArrToDataArr(frets, 0, -1).vector(), (std::vector<int>{1, 3, 2, 2, 3, 0, 4, 1, 5, 0}));
    EXPECT_EQ(AudioProcess::fretArrToDataArr(frets, 0, 2).vector(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(AudioProcess::fretArrToDataArr(Array<int>::emptyArray(), 0, 0).empty());
}

TEST(ChordPairs, KnowsWhichUkuleleNotesSoundAlike) {
    Array<int> chord({0, 0, 1, 0, 2, 0, 3, 4});
    EXPECT_TRUE(AudioProcess::isInUkuleleArr(chord, 3, 2)); // G string at 2 is the open A
    EXPECT_FALSE(AudioProcess::isInUkuleleArr(chord, 3, 1));
    // A single number is not a complete pair, so there is nothing to match.
    EXPECT_FALSE(AudioProcess::isInUkuleleArr(Array<int>({0}), 0, 0));
}

} // namespace
} // namespace pellomar
