#pragma once
// The rules of written music that the engraver applies, as plain functions: note values, keys and accidentals,
// clefs, dynamics, numbered notation, lyric widths and where notes lie on a fretted instrument.

#include "timeline.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace pellomar::score {

constexpr int64_t kWhole = kTicksPerQuarter * 4;
constexpr int kMiddleLine = 4; // staff position of the middle line, counted in steps from the bottom line

// Where one note of a beat is drawn and played.
struct NoteInfo {
    int string = 0, fret = 0;
    int position = 0;
    int accidental = 0; // 0 none; 1 sharp, -1 flat, 2 double sharp, -2 double flat, 3 natural
    int shift = 0;
};

// A note's dynamic as the renderers read it, 1 ppp to 8 fff, from the velocity it sounds at.
uint8_t dynamicLevel(int velocity);

// The alteration a key gives to a diatonic step (0 = C … 6 = B).
int keyAlter(int fifths, int step);

// Tonic of a key as (diatonic step, pitch class): the major tonic, or the minor one for a minor key.
std::pair<int, int> tonicOf(int fifths, bool minor);

// The clef code of readers: 1 G, 2 F, 3 and 4 C, 0 tablature.
int clefCode(const Clef& c);

// Diatonic number (octave * 7 + step) of the bottom staff line.
int bottomLine(const Clef& c);

// Note value as a divisor of a whole note, with its dots, from the written type or else from the duration.
struct Value {
    int divisor = 4, dots = 0;
};
Value valueOf(const Beat& b);

// How much wider than a quarter a note of this value is drawn.
float widthScale(int divisor);

// The beat units a lyric syllable needs.
int lyricUnits(const std::string& s);

// Ticks as a fraction of a whole note, in lowest terms.
std::pair<int, int> reduced(int64_t ticks);

// A note in numbered notation: its degree in the key's scale, its octave from the middle one, and the accidental
// it needs against the scale.
struct NumberedReading {
    uint8_t degree = 0;
    int8_t octave = 0;
    int accidental = 0; // 1 sharp, -1 flat, 2 double sharp, -2 double flat, 0 none
};
NumberedReading numberedReading(const Note& n, std::pair<int, int> tonic);

// The string and fret of every note of a beat, written into `info` (one entry per note).
void assignStrings(const Beat& b, const std::vector<int>& tuning, int capo, bool useFileFrets,
                   std::vector<NoteInfo>& info);

// A chord name without a diagram on a fretted track gets the easiest fingering of that chord.
void diagramFor(Harmony& h, const std::vector<int>& tuning, int capo);

} // namespace pellomar::score
