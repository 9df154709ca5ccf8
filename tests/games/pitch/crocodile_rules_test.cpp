#include "games/pitch/crocodile_rules.h"

#include <gtest/gtest.h>

namespace pellomar::crocodile {
namespace {

TEST(CrocodileRules, DoIsHighDoOnlyAtTheTopOfAScoreSpanningOctaves) {
    struct Case {
        OctaveRange range;
        int numbered, octave, degree;
    };
    const Case cases[] = {
        {{0, 0}, 1, 0, 1},  // one octave: Do stays Do
        {{0, 1}, 1, 1, 8},  // the top octave of two
        {{0, 1}, 1, 0, 1},  // the lower one
        {{-1, 0}, 1, 0, 8}, // octaves -1 and 0, the note in 0
        {{0, 1}, 5, 1, 5},  // only Do changes
    };
    for (const Case& c : cases) EXPECT_EQ(heardDegree(c.numbered, c.octave, c.range), c.degree) << c.numbered;

    OctaveRange r;
    r.widen(1);
    r.widen(0);
    EXPECT_EQ(r.minOctav, 0);
    EXPECT_EQ(r.maxOctav, 1);
}

TEST(CrocodileRules, EachInstrumentHasItsOwnTargets) {
    const OctaveRange one{0, 0};
    EXPECT_FLOAT_EQ(NormalFree(1, 0, one, VoiceType::KouFengQin), 525);
    EXPECT_FLOAT_EQ(NormalFree(7, 0, one, VoiceType::KouFengQin), 1000);
    EXPECT_NEAR(NormalFree(1, 0, one, VoiceType::AnZhong), pitchFrequency(84), 0.01);
    EXPECT_NEAR(NormalFree(1, 1, {0, 1}, VoiceType::AnZhong), pitchFrequency(96), 0.01);
    EXPECT_FLOAT_EQ(NormalFree(1, 1, {0, 1}, VoiceType::KouFengQin), 1061);
    EXPECT_EQ(NormalFree(9, 0, one, VoiceType::AnZhong), 0);
    EXPECT_EQ(NormalFree(0, 0, one, VoiceType::KouFengQin), 0);
    EXPECT_EQ(bellPitchOf(3), 88);
    EXPECT_EQ(bellPitchOf(12), 60);
}

TEST(CrocodileRules, KeysFoldIntoTheOctaveAboveMiddleC) {
    EXPECT_EQ(NormalPitch(72), 60);
    EXPECT_EQ(NormalPitch(59), 59);
    EXPECT_EQ(NormalPitch(64), 64);
    EXPECT_TRUE(keyAnswers(60, 72));
    EXPECT_FALSE(keyAnswers(72, 72)); // the keyboard shows one octave: its own C is the answer
    EXPECT_TRUE(keyAnswers(59, 59));
}

TEST(CrocodileRules, HeardAnswersOneNoteBlackKeysInAnyOctave) {
    const KeyData white = classifyKeys(std::vector<int>{60});
    const float c4 = pitchFrequency(60);
    EXPECT_TRUE(heardAnswers(c4 + 13, white, c4));
    EXPECT_FALSE(heardAnswers(c4 + 14.5f, white, c4));
    EXPECT_FALSE(heardAnswers(pitchFrequency(72), white, c4)); // a white key only at its target

    const KeyData dSharp = classifyKeys(std::vector<int>{63}); // the pair's second key
    EXPECT_EQ(dSharp.keyGroupType, kTwoBlackKeys);
    EXPECT_TRUE(heardAnswers(pitchFrequency(75), dSharp, pitchFrequency(63)));
    EXPECT_TRUE(heardAnswers(pitchFrequency(51), dSharp, 0));
    EXPECT_FALSE(heardAnswers(pitchFrequency(61), dSharp, pitchFrequency(63))); // the pair's other key
    EXPECT_FALSE(heardAnswers(pitchFrequency(52), dSharp, 0)); // E3 lies within 14 Hz of D♯3, but is E
    EXPECT_FALSE(heardAnswers(325, dSharp, 0));                 // as is E4 sung a quarter tone flat
}

TEST(CrocodileRules, AChordNoteIsAnyOfItsNotes) {
    const KeyData chord = classifyKeys(std::vector<int>{60, 64});
    const std::vector<float> targets = {pitchFrequency(84), pitchFrequency(88)};
    EXPECT_TRUE(chordNoteAnswers(pitchFrequency(88), chord, targets));
    EXPECT_FALSE(chordNoteAnswers(pitchFrequency(91), chord, targets));
}

TEST(CrocodileRules, BellKeys) {
    EXPECT_EQ(clockKey("Do", 8), "hdo");
    EXPECT_EQ(clockKey("DO", 1), "do");
    EXPECT_EQ(clockKey("Sol", 5), "sol");
}

TEST(CrocodileRules, MarkersByGroupLookHandAndValue) {
    struct Case {
        int group, pictureType, hand, duration;
        MarkerPlace place;
    };
    const Case cases[] = {
        {kTwoBlackKeys, 2, 0, 4, {50, 54, 95}},    {kTwoBlackKeys, 2, 1, 2, {44, 50, -38}},
        {kTwoBlackKeys, 2, 1, 4, {50, 54, -92}},   {kTwoBlackKeys, 0, 0, 2, {100, 100, 0}},
        {kThreeBlackKeys, 2, 0, 4, {25, 50, 79}},  {kThreeBlackKeys, 2, 1, 2, {25, 45, -38}},
        {kThreeBlackKeys, 2, 1, 8, {25, 50, -82}}, {kNotAGroup, 1, 1, 4, {75, 75, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markerPlace(c.group, c.pictureType, c.hand, c.duration), c.place) << c.group << c.pictureType;

    const KeyData three = classifyKeys(std::vector<int>{66, 68, 70});
    EXPECT_EQ(markerXs(markerPlace(kThreeBlackKeys, 0, 1, 4), three), (std::vector<float>{75, 150, 225}));
    EXPECT_EQ(markerXs(markerPlace(kThreeBlackKeys, 2, 0, 4), three), (std::vector<float>{25, 75, 125}));
    // A note of no group has one marker, at the first place.
    EXPECT_EQ(markerXs(markerPlace(kNotAGroup, 0, 1, 4), classifyKeys(std::vector<int>{60})), (std::vector<float>{75}));
}

TEST(CrocodileRules, TwoDifferentRightBellsMakeAChord) {
    using V = ChordBells::Verdict;
    ChordBells bells;
    EXPECT_EQ(bells.tap(1, true), V::Waiting);
    EXPECT_EQ(bells.tap(3, true), V::Right);
    EXPECT_FALSE(bells.waiting());

    EXPECT_EQ(bells.tap(1, true), V::Waiting);
    EXPECT_EQ(bells.tap(1, true), V::Wrong); // the same bell twice

    EXPECT_EQ(bells.tap(2, false), V::Wrong); // a wrong first bell
    EXPECT_FALSE(bells.waiting());

    EXPECT_EQ(bells.tap(1, true), V::Waiting);
    EXPECT_EQ(bells.tap(5, false), V::Wrong);

    EXPECT_EQ(bells.tap(1, true), V::Waiting);
    EXPECT_EQ(bells.expire(), V::Wrong); // no second bell in time
    EXPECT_EQ(bells.expire(), V::Waiting); // nothing was waiting
}

TEST(CrocodileRules, ThePassMarkAndATrackWithoutNotes) {
    EXPECT_FLOAT_EQ(accuracyOf(60, 10), 60);
    EXPECT_EQ(passCutOf(60, 10, 60), 0);
    EXPECT_EQ(passCutOf(50, 10, 60), 1);
    EXPECT_EQ(accuracyOf(0, 0), 0); // no share of nothing
    EXPECT_EQ(passCutOf(0, 0, 60), 0);
    EXPECT_EQ(overTimeOf(0), kDefaultOverTime);
    EXPECT_EQ(overTimeOf(-3), kDefaultOverTime);
    EXPECT_EQ(overTimeOf(8), 8);
}

TEST(CrocodileRules, NoteHelpersAndBeatSpeeds) {
    EXPECT_EQ(PitchToNumbered(60), 1);
    EXPECT_EQ(PitchToNumbered(71), 12);
    EXPECT_EQ(PitchToNumbered(20), -3); // the remainder keeps the dividend's sign
    EXPECT_TRUE(IsExisBeat({{1, 0}, {3, 0}}, {3, 0}));
    EXPECT_FALSE(IsExisBeat({{1, 0}, {3, 0}}, {3, 1}));
    EXPECT_TRUE(IsBeatMulit(2));
    EXPECT_FALSE(IsBeatMulit(1));
    EXPECT_EQ(beatSpeeds({120, 60}, {0.5f, 0}), (std::vector<float>{240, 0})); // a beat of no time does not divide
    const std::vector<float> content = contentSpeeds({0, 60, 180});
    ASSERT_EQ(content.size(), 3u);
    EXPECT_FLOAT_EQ(content[0], 400);
    EXPECT_NEAR(content[1], 100, 1e-3);
    EXPECT_NEAR(content[2], 200, 1e-3);
}

} // namespace
} // namespace pellomar::crocodile
