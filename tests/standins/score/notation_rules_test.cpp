#include "notation_rules.h"

#include <gtest/gtest.h>

namespace pellomar::score {
namespace {

Beat beatOf(const Note& lead, int64_t duration) {
    Beat b;
    b.duration = duration;
    b.notes.push_back(&lead);
    return b;
}

TEST(NotationRules, NoteValuesFromTypeOrDuration) {
    struct Case {
        int type, dots, tupletActual, tupletNormal;
        bool measureRest;
        int64_t duration;
        int divisor, shownDots;
    } cases[] = {
        {4, 1, 0, 0, false, kWhole / 2, 4, 1},      // a written type wins over the duration
        {0, 0, 0, 0, false, kWhole * 3 / 8, 4, 1},  // dotted quarter
        {0, 0, 0, 0, false, kWhole * 7 / 16, 4, 2}, // double-dotted quarter
        {0, 0, 3, 2, false, kWhole / 12, 8, 0},     // triplet eighth
        {0, 0, 0, 0, false, kWhole / 512, 128, 0},  // shorter than any value
        {8, 0, 0, 0, true, kWhole * 3 / 4, 1, 0},   // a measure rest reads as a whole
    };
    for (const Case& c : cases) {
        Note n;
        n.type = c.type;
        n.dots = c.dots;
        n.tupletActual = c.tupletActual;
        n.tupletNormal = c.tupletNormal;
        n.measureRest = c.measureRest;
        Value v = valueOf(beatOf(n, c.duration));
        EXPECT_EQ(v.divisor, c.divisor) << c.duration;
        EXPECT_EQ(v.dots, c.shownDots) << c.duration;
    }
}

TEST(NotationRules, KeysAndClefs) {
    EXPECT_EQ(keyAlter(2, 3), 1);   // F# in D major
    EXPECT_EQ(keyAlter(2, 0), 1);   // C#
    EXPECT_EQ(keyAlter(2, 4), 0);   // G
    EXPECT_EQ(keyAlter(-3, 5), -1); // Ab in Eb major
    EXPECT_EQ(keyAlter(-3, 3), 0);
    EXPECT_EQ(tonicOf(1, false), std::make_pair(4, 7)); // G major
    EXPECT_EQ(tonicOf(0, true), std::make_pair(5, 9));  // A minor
    // Bottom lines: E4, G2, F3, D3, and E3 for a treble clef an octave down.
    EXPECT_EQ(bottomLine({'G', 2, 0}), 4 * 7 + 2);
    EXPECT_EQ(bottomLine({'F', 4, 0}), 2 * 7 + 4);
    EXPECT_EQ(bottomLine({'C', 3, 0}), 3 * 7 + 3);
    EXPECT_EQ(bottomLine({'C', 4, 0}), 3 * 7 + 1);
    EXPECT_EQ(bottomLine({'G', 2, -1}), 3 * 7 + 2);
    EXPECT_EQ(clefCode({'C', 4, 0}), 4);
    EXPECT_EQ(clefCode({'T', 5, 0}), 0);
}

TEST(NotationRules, NumberedReadingInAMajorKey) {
    struct Case {
        int step, octave, alter;
        int degree, octaveShift, accidental;
    } cases[] = {
        {4, 4, 0, 1, 0, 0},  // G4 is 1
        {2, 4, 0, 6, -1, 0}, // E4 is 6 below
        {3, 5, 1, 7, 0, 0},  // F#5 is 7
        {3, 5, 0, 7, 0, -1}, // F5 is a flat 7
        {0, 5, 1, 4, 0, 1},  // C#5 is a sharp 4
        {4, 5, 0, 1, 1, 0},  // G5 is 1 above
    };
    for (const Case& c : cases) {
        Note n;
        n.step = c.step;
        n.octave = c.octave;
        n.alter = c.alter;
        NumberedReading r = numberedReading(n, tonicOf(1, false));
        EXPECT_EQ(r.degree, c.degree) << c.step << c.octave;
        EXPECT_EQ(r.octave, c.octaveShift) << c.step << c.octave;
        EXPECT_EQ(r.accidental, c.accidental) << c.step << c.octave;
    }
}

TEST(NotationRules, DynamicsFractionsAndLyrics) {
    EXPECT_EQ(dynamicLevel(16), 1);
    EXPECT_EQ(dynamicLevel(25), 2);
    EXPECT_EQ(dynamicLevel(80), 5);
    EXPECT_EQ(dynamicLevel(127), 8);
    EXPECT_EQ(reduced(kWhole * 3 / 8), std::make_pair(3, 8));
    EXPECT_EQ(reduced(kTicksPerQuarter / 3), std::make_pair(1, 12));
    EXPECT_EQ(lyricUnits("la"), 1);
    EXPECT_EQ(lyricUnits("lalala!"), 3);
    EXPECT_EQ(lyricUnits("\xE4\xBD\xA0\xE5\xA5\xBD"), 2); // two wide characters
}

TEST(NotationRules, StringsFavourLowFretsAndKeepTheFilesFrets) {
    const std::vector<int> guitar = {64, 59, 55, 50, 45, 40};
    Note low, mid, high, same;
    low.pitch = 40;
    mid.pitch = 50;
    high.pitch = 64;
    high.string = 2; // B string, fret 5, as the file writes it
    high.fret = 5;
    same.pitch = 40;
    Beat chord;
    chord.notes = {&low, &mid, &high};
    std::vector<NoteInfo> info(3);
    assignStrings(chord, guitar, 0, true, info);
    EXPECT_EQ(info[0].string, 5);
    EXPECT_EQ(info[0].fret, 0);
    EXPECT_EQ(info[1].string, 3);
    EXPECT_EQ(info[2].string, 1);
    EXPECT_EQ(info[2].fret, 5);
    // Without the file's frets the high E is the open first string; a capo moves every fret down.
    assignStrings(chord, guitar, 0, false, info);
    EXPECT_EQ(info[2].string, 0);
    assignStrings(chord, guitar, 2, false, info);
    EXPECT_EQ(info[1].fret, 3); // D3 on the A string above a capo at 2, the D string being taken
    // Two notes that only fit one string share it.
    Beat unison;
    unison.notes = {&low, &same};
    std::vector<NoteInfo> twice(2);
    assignStrings(unison, guitar, 0, false, twice);
    EXPECT_EQ(twice[0].string, 5);
    EXPECT_EQ(twice[1].string, 5);
}

} // namespace
} // namespace pellomar::score
