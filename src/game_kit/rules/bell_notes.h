// The hand bells several games share: the eight bells from Do to high Do, the note each bell stands for, and the
// pitch it sounds.
//
// `numbered` is a note's numbered-notation degree (1 to 7) and `octave` its dot count, 0 in the tonic's octave. A bell's
// degree is its number on the board, 1 (Do) to 8 (high Do).
#pragma once

#include <string_view>

namespace pellomar {

enum class RhythmClockType {
    None = 0,
    Clock_Do = 1,
    Clock_Re = 2,
    Clock_Mi = 3,
    Clock_Fa = 4,
    Clock_Sol = 5,
    Clock_La = 6,
    Clock_Ti = 7,
    Clock_Do_H = 8
};

namespace bells {

constexpr int kLowestDegree = 1, kHighestDegree = 8;
/// What a bell, or a degree, outside the board sounds.
constexpr int kOtherPitch = 60;

/// The bell's scene name ("Clock_Sol"), and the bell of a name; `None` for a name that is no bell.
std::string_view clockName(RhythmClockType type);
RhythmClockType clockOfName(std::string_view name);
/// Whether the board has a bell of this type.
bool isBell(RhythmClockType type);

/// The bell a press or a heard note is judged against.
RhythmClockType GetRhythmClockTypeByNote(int numbered, int octave);
/// The bell whose hint lights for a note.
RhythmClockType GetRhythmClockTypeByNote1(int numbered, int octave);
/// The name of the small bell drawn on a note (and of its missed picture); "None" for no bell.
std::string_view GetPressClockTypeName(int numbered, int octave);
/// The older game's bell of a note, for judging and hints alike.
RhythmClockType olderBell(int numbered, int octave);

/// The MIDI pitch a bell sounds: two octaves above the written scale (84, 86, 88, 89, 91, 93, 95, 96 for Do to high
/// Do), 60 for anything else.
int bellPitch(RhythmClockType type);
/// The same by the bell's number, 1 to 8; any other number sounds 60.
int degreePitch(int degree);

/// The bell a written note is heard as when the child plays it: its degree, except that a Do in the highest octave of
/// a score spanning more than one octave is high Do (8).
int noteDegree(int numbered, int octave, int minOctave, int maxOctave);
/// The frequency in hertz the recogniser expects for a bell number (440 × 2^((p − 69) / 12) of its pitch); 0 for a
/// number outside 1 to 8.
float degreeFrequency(int degree);

} // namespace bells
} // namespace pellomar
