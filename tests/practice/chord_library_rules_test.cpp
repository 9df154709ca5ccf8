// The chord library's naming of a chosen chord, the alterations each quality allows and the order of its fingerings.
#include "practice/chords/kit/chord_util.h"
#include "practice/chords/library/chord_library_rules.h"

#include <gtest/gtest.h>

namespace pellomar::chordlibrary {
namespace {

// Builds a choice from the shared table of qualities, so the intervals tested are the real ones.
// An unknown suffix marks the test as failed and returns an empty choice, which lets the remaining
// cases run.
ChordChoice choice(const char* suffix, bool add, std::map<int, int> alterations) {
    for (const ChordRuleBuildIn& r : ChordUtil::Instance().getRulesArr())
        if (r.ruleName == suffix) return {r.ruleName, r.ruleArr, add, std::move(alterations)};
    ADD_FAILURE() << "no quality " << suffix;
    return {};
}

TEST(ChordLibraryRulesTest, NamesAndIntervals) {
    // Intervals are semitones above the root, kept within one octave, so a ninth is 2 and not 14.
    // An added ninth leaves out the seventh, {4, 7, 2}, while "9(b9)" keeps it and lowers the 2 to
    // 1. A raised fifth turns 7 into 8. The major quality "M" has an empty name.
    struct Case {
        ChordChoice choice;
        const char* text;
        std::vector<int> rule;
    } cases[] = {
        {choice("M", false, {}), "", {4, 7}},
        {choice("M", false, {{5, 1}}), "(#5)", {4, 8}},
        {choice("9", true, {}), "add9", {4, 7, 2}},
        {choice("11", true, {}), "add11", {4, 7, 5}},
        {choice("13", true, {}), "add13", {4, 7, 9}},
        {choice("9", false, {{9, -1}}), "9(b9)", {4, 7, 10, 1}},
        {choice("7", true, {{11, 1}}), "7add#11", {4, 7, 10, 6}},
        {choice("13", true, {{13, -1}}), "addb13", {4, 7, 8}},
        {choice("7M9", true, {}), "7Madd9", {4, 7, 2}},
        {choice("6", true, {{11, -1}}), "6addb11", {4, 7, 9, 4}},
        {choice("m7", false, {{5, -1}}), "m7(b5)", {3, 6, 10}},
    };
    for (const Case& c : cases) {
        const NamedRule r = nameAndRule(c.choice);
        EXPECT_EQ(r.text, c.text) << c.choice.suffix;
        EXPECT_EQ(r.ruleArr, c.rule) << c.choice.suffix;
    }
}

TEST(ChordLibraryRulesTest, WhatEachQualityAllows) {
    auto allowed = [](const char* suffix, bool add) {
        const ChordChoice c = choice(suffix, add, {});
        return allowedAlterations(qualityFlags(c.suffix, c.intervals), add);
    };
    for (const char* none : {"dim", "dim7", "aug"}) {
        const auto a = allowed(none, false);
        EXPECT_FALSE(a.add) << none;
        // The right-hand side is false at each degree for these three suffixes, so none of their
        // degrees may be altered.
        for (int d : kDegrees) EXPECT_EQ(a.pairs.at(d), d == 5 && std::string(none) != "dim" &&
                                                             std::string(none) != "dim7" && std::string(none) != "aug")
                                   << none;
    }
    const auto five = allowed("5", false);
    EXPECT_TRUE(five.pairs.at(5));
    EXPECT_FALSE(five.pairs.at(9));
    EXPECT_FALSE(five.add);
    const auto six = allowed("6", true);
    // What is allowed depends on the add flag as well as the quality: "6" with an added tone
    // offers 9 and 11 but not 13, while "7" offers 11 and 13 but not 9.
    EXPECT_TRUE(six.pairs.at(9) && six.pairs.at(11) && !six.pairs.at(13));
    const auto thirteen = allowed("13", false);
    EXPECT_TRUE(thirteen.pairs.at(9) && thirteen.pairs.at(11) && thirteen.pairs.at(13));
    const auto seven = allowed("7", true);
    EXPECT_TRUE(!seven.pairs.at(9) && seven.pairs.at(11) && seven.pairs.at(13));
}

TEST(ChordLibraryRulesTest, LowestFretFirstAndFamiliarShapesInFront) {
    std::vector<Fingering> list = {
        {{3, 5, 5, 4, 3, 3}, {}}, {{-1, -1, 0, 0, 0, 3}, {}}, {{3, 2, 0, 0, 0, 3}, {}}, {{0, 0, 0, 0, 0, 0}, {}}};
    // The key is the lowest pressed fret: 3, 3, 2 and none. The open shape swaps with the first
    // entry, which lands last, and so ends up behind the other shape with key 3.
    SelectSort(list);
    EXPECT_EQ(list[0].frets, (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list[1].frets, (std::vector<int>{3, 2, 0, 0, 0, 3}));
    // Swaps, as a selection sort makes them, move the equal ones about.
    EXPECT_EQ(list[2].frets, (std::vector<int>{-1, -1, 0, 0, 0, 3}));
    // Six strings, root 7 and the major intervals: the familiar shape of G moves to the front,
    // ahead of the lower open one.
    preferShapes(list, 6, 7, {4, 7});
    EXPECT_EQ(list[0].frets, (std::vector<int>{3, 2, 0, 0, 0, 3}));
    // The others keep their order behind it.
    EXPECT_EQ(list[1].frets, (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(list[2].frets, (std::vector<int>{-1, -1, 0, 0, 0, 3}));
    EXPECT_EQ(list[3].frets, (std::vector<int>{3, 5, 5, 4, 3, 3}));
    // Muted and open strings do not count as frets, so the answer is 1 and not -1 or 0.
    EXPECT_EQ(minFretOfArr({-1, 0, 2, 1}), 1);
    EXPECT_TRUE(isAllEmptyChordData({-1, 0, 0, 0}));
    // C7 on a guitar: its shape takes the second place, then the front.
    std::vector<Fingering> c7 = {{{-1, 3, 5, 3, 5, 3}, {}}, {{8, 10, 8, 9, 8, 8}, {}}};
    preferShapes(c7, 6, 0, {4, 7, 10});
    // This shape was not in the list passed in, so a familiar shape is supplied when missing,
    // together with its own fingering.
    EXPECT_EQ(c7[0].frets, (std::vector<int>{-1, 3, 2, 3, 1, 0}));
    EXPECT_EQ(c7[0].fingers, (std::vector<int>{-1, 3, 2, 4, 1, 0}));
}

} // namespace
} // namespace pellomar::chordlibrary
