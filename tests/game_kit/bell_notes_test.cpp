#include "game_kit/rules/bell_notes.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace bells;
using T = RhythmClockType;

TEST(BellNotes, EveryRuleNamesTheBellsFromDoToHighDo) {
    // numbered, octave (dots above the tonic's octave): judging, hint, icon, older game.
    struct Case {
        int numbered, octave;
        T judging, hint;
        std::string_view icon;
        T older;
    } cases[] = {
        {1, 0, T::Clock_Do, T::Clock_Do, "Clock_Do", T::Clock_Do},
        {2, 0, T::Clock_Re, T::Clock_Re, "Clock_Re", T::Clock_Re},
        {5, 0, T::Clock_Sol, T::Clock_Sol, "Clock_Sol", T::Clock_Sol},
        {7, 0, T::Clock_Ti, T::Clock_Ti, "Clock_Ti", T::Clock_Ti},
        {1, 1, T::Clock_Do_H, T::Clock_Do_H, "Clock_Do_H", T::Clock_Do_H},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetRhythmClockTypeByNote(c.numbered, c.octave), c.judging) << c.numbered << "/" << c.octave;
        EXPECT_EQ(GetRhythmClockTypeByNote1(c.numbered, c.octave), c.hint);
        EXPECT_EQ(GetPressClockTypeName(c.numbered, c.octave), c.icon);
        EXPECT_EQ(olderBell(c.numbered, c.octave), c.older);
    }
    // As written for the judging rule, a Mi one octave up is judged as Fa.
    EXPECT_EQ(GetRhythmClockTypeByNote(3, 1), T::Clock_Fa);
    EXPECT_EQ(GetPressClockTypeName(0, 0), "None");
    EXPECT_EQ(clockOfName("Clock_La"), T::Clock_La);
    EXPECT_EQ(clockOfName("Bell"), T::None);
}

TEST(BellNotes, BellsSoundTwoOctavesAboveTheScale) {
    EXPECT_EQ(bellPitch(T::Clock_Do), 84);
    EXPECT_EQ(bellPitch(T::Clock_Fa), 89);
    EXPECT_EQ(bellPitch(T::Clock_Do_H), 96);
    EXPECT_EQ(bellPitch(T::None), 60);
}

TEST(BellNotes, ABellNumberSoundsItsPitchAndAnythingElseSoundsMiddleC) {
    struct Case {
        int degree, pitch;
        float hertz;
    } cases[] = {{1, 84, 1046.50f}, {3, 88, 1318.51f}, {8, 96, 2093.00f}, {0, 60, 0}, {9, 60, 0}, {-1, 60, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(degreePitch(c.degree), c.pitch) << c.degree;
        EXPECT_NEAR(degreeFrequency(c.degree), c.hertz, 0.05f) << c.degree;
    }
}

TEST(BellNotes, ADoInTheTopOctaveOfAWideScoreIsHighDo) {
    struct Case {
        int numbered, octave, minOctave, maxOctave, degree;
    } cases[] = {
        {1, 1, 0, 1, 8}, // the top octave of two
        {1, 0, 0, 1, 1}, // the lower Do stays
        {1, 0, 0, 0, 1}, // a score of one octave has no high Do
        {5, 1, 0, 1, 5}, // only Do moves
    };
    for (const Case& c : cases)
        EXPECT_EQ(noteDegree(c.numbered, c.octave, c.minOctave, c.maxOctave), c.degree)
            << c.numbered << "/" << c.octave << " in " << c.minOctave << ".." << c.maxOctave;
}

} // namespace
} // namespace pellomar
