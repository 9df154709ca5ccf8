/*
 * Converts a note's degree and octave to a bell, and a bell to its name, pitch and frequency,
 * through two constant tables indexed by bell number. Four functions map a degree and octave to a
 * bell or its name, and they treat the octave differently, so one cannot stand in for another.
 * Both bell pitch and frequency go through `degreePitch`, which keeps them in step.
 */
#include "game_kit/rules/bell_notes.h"

#include <array>
#include <cmath>

namespace pellomar::bells {

namespace {
// The order must follow the values of `RhythmClockType`, because lookups cast the type straight to
// an index.
constexpr std::array<std::string_view, 9> kNames{"None",     "Clock_Do", "Clock_Re", "Clock_Mi",  "Clock_Fa",
                                                 "Clock_Sol", "Clock_La", "Clock_Ti", "Clock_Do_H"};
constexpr std::array<int, 9> kPitches{kOtherPitch, 84, 86, 88, 89, 91, 93, 95, 96};
constexpr int kTuningPitch = 69;
constexpr float kTuningHertz = 440.0f;

RhythmClockType typeOf(int value) {
    if (value < 0 || value > static_cast<int>(RhythmClockType::Clock_Do_H)) return RhythmClockType::None;
    return static_cast<RhythmClockType>(value);
}

bool onBoard(int degree) { return degree >= kLowestDegree && degree <= kHighestDegree; }
} // namespace

std::string_view clockName(RhythmClockType type) { return kNames[static_cast<std::size_t>(type)]; }

RhythmClockType clockOfName(std::string_view name) {
    for (std::size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<RhythmClockType>(i);
    return RhythmClockType::None;
}

bool isBell(RhythmClockType type) { return type != RhythmClockType::None; }

RhythmClockType GetRhythmClockTypeByNote(int numbered, int octave) {
    // With octave -1, degree 1 sums to 0 and falls back to the plain degree, Clock_Do. A sum of 2
    // needs the octave to tell 1 + 1 (high Do) from 2 + 0 (Re).
    const int s = numbered + octave;
    const int t = s > 0 ? s : numbered;
    if (t == 2) return octave == 1 ? RhythmClockType::Clock_Do_H : RhythmClockType::Clock_Re;
    return typeOf(t);
}

RhythmClockType GetRhythmClockTypeByNote1(int numbered, int octave) {
    if (octave == 1 && numbered == 1) return RhythmClockType::Clock_Do_H;
    return typeOf(numbered);
}

std::string_view GetPressClockTypeName(int numbered, int octave) {
    const int d = numbered + octave;
    if (d == 2) return octave == 0 ? "Clock_Re" : "Clock_Do_H";
    if (d >= 1 && d <= 7) return kNames[static_cast<std::size_t>(d)];
    return "None";
}

RhythmClockType olderBell(int numbered, int octave) {
    // No fallback here: degree 1 with octave -1 sums to 0 and gives `None`.
    const int d = numbered + octave;
    if (d == 2) return octave == 1 ? RhythmClockType::Clock_Do_H : RhythmClockType::Clock_Re;
    return typeOf(d);
}

int bellPitch(RhythmClockType type) { return degreePitch(static_cast<int>(type)); }

int degreePitch(int degree) { return onBoard(degree) ? kPitches[static_cast<std::size_t>(degree)] : kOtherPitch; }

int noteDegree(int numbered, int octave, int minOctave, int maxOctave) {
    if (numbered == 1 && octave == maxOctave && minOctave != maxOctave) return kHighestDegree;
    return numbered;
}

float degreeFrequency(int degree) {
    if (!onBoard(degree)) return 0;
    // Degree 6 has pitch 93, 24 semitones above 69, so it gives 440 × 2² = 1760.
    return kTuningHertz * std::pow(2.0f, static_cast<float>(degreePitch(degree) - kTuningPitch) / 12.0f);
}

} // namespace pellomar::bells
