#include "games/pictures/single_picture_rules.h"

#include "games/pictures/single_picture_node.h"

#include <gtest/gtest.h>

namespace pellomar::pictures {
namespace {

std::string shown(std::span<const int> v) {
    std::string s;
    for (int p : v) s += std::to_string(p) + " ";
    return s;
}

TEST(SinglePictureRules, AKeyboardPressGetsOneVerdict) {
    const struct {
        std::vector<int> pressed, expected;
        Verdict want;
    } cases[] = {
        {{60}, {60}, Verdict::Right},
        {{72}, {60}, Verdict::Right}, // the same key an octave up
        {{48}, {60}, Verdict::Right}, // and down
        {{62}, {60}, Verdict::Wrong},
        {{60}, {61}, Verdict::Wrong}, // a white key for a black-key picture: the kinds differ
        {{73}, {61}, Verdict::Right}, // the pair's first key an octave up
        {{63}, {61}, Verdict::Wrong}, // the pair's other key
        {{61, 63}, {61, 63}, Verdict::Right},
        {{63, 61}, {61, 63}, Verdict::Right}, // in any order
        {{61}, {61, 63}, Verdict::None},      // one key of the pair: the hand is still pressing
        {{60, 64}, {60, 64}, Verdict::Right}, // a white chord, right with no wrong on the way
        {{60, 65}, {60, 64}, Verdict::Wrong}, // one key of the chord is missing
        {{62, 64}, {60, 64}, Verdict::Wrong}, // the last key alone does not make the chord
        {{60}, {60, 64}, Verdict::None},      // the hand is still pressing
        {{66, 68, 70}, {66, 68, 70}, Verdict::Right},
        {{}, {60}, Verdict::None},
        {{60}, {}, Verdict::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeKeys(c.pressed, c.expected), c.want) << shown(c.pressed) << "for " << shown(c.expected);
}

TEST(SinglePictureRules, AChordIsPressedKeyByKey) {
    const std::vector<int> pair = {61, 63}, three = {66, 68, 70};
    ChordPresses presses;
    EXPECT_EQ(presses.press(std::vector<int>{61}, pair), Verdict::None);
    EXPECT_EQ(presses.press(std::vector<int>{61}, pair), Verdict::None) << "the same key again adds nothing";
    EXPECT_EQ(presses.press(std::vector<int>{63}, pair), Verdict::Right);
    EXPECT_EQ(presses.press(std::vector<int>{66}, three), Verdict::None) << "a right answer starts the next afresh";
    EXPECT_EQ(presses.press(std::vector<int>{60}, three), Verdict::Wrong) << "a key of no key of the chord";
    EXPECT_EQ(presses.press(std::vector<int>{68}, three), Verdict::None) << "after a wrong key the hand starts over";
    EXPECT_EQ(presses.press(std::vector<int>{70}, three), Verdict::None);
    EXPECT_EQ(presses.press(std::vector<int>{78}, three), Verdict::Right) << "any octave of the chord's keys";
    EXPECT_EQ(presses.press(std::vector<int>{63, 61}, pair), Verdict::Right) << "a whole chord at once";
    EXPECT_EQ(presses.press(std::vector<int>{60}, std::vector<int>{60}), Verdict::Right) << "a single key at once";
}

TEST(SinglePictureRules, AHeardNoteIsJudgedByItsKey) {
    const struct {
        float fre;
        std::vector<int> expected;
        Verdict want;
    } cases[] = {
        {270, {60}, Verdict::Right}, // 261.6 Hz expected: within 14 Hz
        {276, {60}, Verdict::Wrong},
        {pitchFrequency(72), {60}, Verdict::Wrong}, // a white key's octave is another note
        {pitchFrequency(85), {61}, Verdict::Right}, // a black key in any octave of its group
        {pitchFrequency(87), {61}, Verdict::Wrong}, // the pair's other key
        {pitchFrequency(70), {66}, Verdict::Wrong},
        {pitchFrequency(102), {66}, Verdict::Right},
        {pitchFrequency(64), {60, 64}, Verdict::Right}, // a chord by any one of its keys
        {500, {60, 64}, Verdict::Wrong},                // but not by a note that is none of them
        {pitchFrequency(62), {61, 63}, Verdict::Wrong}, // nor by the white key between the pair
        {pitchFrequency(87), {61, 63}, Verdict::Right}, // the pair's D♯, an octave up
        {pitchFrequency(58), {66, 68, 70}, Verdict::Right},
        {pitchFrequency(67), {66, 68, 70}, Verdict::Wrong},
        {0, {60}, Verdict::None},
        {262, {}, Verdict::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeHeard(c.fre, c.expected), c.want) << c.fre << " Hz for " << shown(c.expected);
}

TEST(SinglePictureRules, ABeatShowsTheFirstPictureListedForItsFirstKey) {
    const std::vector<ListedPicture> list = {{60, "a", "a!"}, {67, "b", "b!"}, {60, "c", "c!"}};
    const std::vector<int> c4 = {60}, chord = {67, 60}, none = {}, d4 = {62};
    ASSERT_TRUE(pictureForKeys(list, c4));
    EXPECT_EQ(pictureForKeys(list, c4)->imgUrl, "a");
    EXPECT_EQ(pictureForKeys(list, chord)->wrongImg, "b!") << "a chord by its first key";
    EXPECT_FALSE(pictureForKeys(list, none));
    EXPECT_FALSE(pictureForKeys(list, d4));
    EXPECT_FALSE(pictureForKeys({}, c4));
}

TEST(SinglePictureRules, TheRunEndsPastTheLastBeatOrAtARest) {
    EXPECT_EQ(stepAfter(0, 3, false), NextStep::Show);
    EXPECT_EQ(stepAfter(2, 3, false), NextStep::Show);
    EXPECT_EQ(stepAfter(3, 3, false), NextStep::End);
    EXPECT_EQ(stepAfter(1, 3, true), NextStep::End);
    EXPECT_EQ(stepAfter(0, 0, false), NextStep::End);
    EXPECT_EQ(stepAfter(-1, 3, false), NextStep::End);
}

TEST(SinglePictureRules, MarkersSitOnTheKeysToPress) {
    const struct {
        const char* what;
        std::vector<int> keys;
        std::vector<int> fingers;
        int pictureType, hand, duration;
        std::vector<Marker> want;
    } cases[] = {
        {"a pair as faces",
         {61, 63},
         {},
         0,
         1,
         4,
         {{"number_3", {100, 0}, {36.8f, 52}}, {"number_3", {200, 0}, {36.8f, 52}}}},
        {"a three as note values, right hand",
         {66, 70},
         {},
         2,
         1,
         4,
         {{"number_1", {25, -38}, {21, 30}}, {"number_3", {115, -38}, {21, 30}}}},
        {"a three as note values, left hand", {68}, {}, 2, 0, 2, {{"number_2", {75, 79}, {21, 30}}}},
        {"a pair as note values, left hand", {63}, {}, 2, 0, 4, {{"number_2", {104, 95}, {21, 30}}}},
        {"a white whole note, right hand, thumb", {60}, {0, -1}, 2, 1, 1, {{"black_number_1", {59, -46}, {18, 27}}}},
        {"a white crotchet, left hand, fourth finger",
         {60},
         {3, -1},
         2,
         0,
         4,
         {{"black_number_4", {59, 23}, {18, 27}}}},
        {"a white key with no finger shows nothing", {60}, {}, 0, 1, 4, {}},
    };
    for (const auto& c : cases) {
        const KeyData keys = classifyKeys(c.keys);
        const std::vector<int> digits = markerDigits(keys, c.fingers.empty() ? nullptr : &c.fingers, 0);
        const std::vector<Marker> got =
            layoutMarkers(singlePictureMarkers(), keys, digits, pictureLookOf(c.pictureType), c.hand, c.duration);
        ASSERT_EQ(got.size(), c.want.size()) << c.what;
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_EQ(got[k].sprite, c.want[k].sprite) << c.what;
            EXPECT_EQ(got[k].position, c.want[k].position) << c.what;
            EXPECT_EQ(got[k].size, c.want[k].size) << c.what;
        }
    }
}

} // namespace
} // namespace pellomar::pictures
