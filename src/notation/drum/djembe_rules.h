// The djembe score's rules as plain functions: the stroke a beat is played with, the hand it is played by, which
// glyph or picture stands for it in each display mode, the colour of a verdict and where the beams of a group run.
// The djembe layer and its node builders apply them to their nodes.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace pellomar {

/// The djembe layer's display mode. Only `Simpleness` changes anything; the others show the standard notation.
enum class ModeType { None = 0, Simpleness = 1, Medium = 2, Difficulty = 3 };

/// The djembe's drawing constants.
struct DDConfig {
    static constexpr int headMeasureNum = 1;
    static constexpr float spaceHeight = 20;
    static constexpr float baseNoteWidth = 55.583332f;
    /// The simple mode lays its pictures out wider.
    static constexpr float simpleNoteWidth = 150;
    static constexpr float globalScale = 0.53f;
    static constexpr float measureHeight = spaceHeight * 4;
    static constexpr float beatEndY = spaceHeight * 3.5f;
};

namespace djembe {

/// The three strokes, by where their head sits: below the middle, on it, above it.
enum class BeatType { Bass = 0, Tone = 1, Slap = 2 };
/// The stroke of a beat's first pitch: 69 bass, 71 tone, 72 slap; any other pitch is played as a bass.
BeatType beatTypeOf(int pitch);

enum class Hand { Left, Right };
enum class HandHeight { Low, Middle, High };
struct HandPicture {
    HandHeight height;
    Hand hand;
};
/// The simple mode's picture for a drum pitch without fingering: 35 middle right, 38 high right, 41 middle left,
/// 43 low right, 45 low left, 47 high left; none for any other pitch.
std::optional<HandPicture> simpleHandOf(int pitch);
/// The hand of a fingered stroke (finger -2 is the right hand), at the stroke's height: bass low, tone middle,
/// slap high.
HandPicture fingeredHand(BeatType stroke, int firstFinger);
/// The letter of the standard mode under a fingered stroke.
inline std::string_view handLetter(int firstFinger) { return firstFinger == -2 ? "R" : "L"; }

/// The simple mode's note-value picture of a duration: "full", "two", "four", "eight", "sixteen"; empty for others.
std::string_view simpleNoteValue(int duration);
/// The flag of an unbeamed short note; empty for a note without one.
std::string_view flagOf(int duration);
/// The rest of a duration; empty for a duration without one.
std::string_view restOf(int duration);
/// A short note is flagged when it shares its group with neither neighbour (a group of -1 is no neighbour).
bool needsFlag(int duration, int groupNum, int previousGroup, int nextGroup);

/// A verdict's colour: on time, early or late green; missed red; neutral (and anything else) black.
enum class BeatColour { Black, Green, Red };
BeatColour colourOf(int status);

/// Where a measure's bar line stands before its first beat: half the gap the last beat before it leaves, but never
/// further than a base note width.
float barLineX(float baseNoteWidth, float gapBefore);
/// Whether a measure draws its time signature: the first always, a later one only when it changes.
bool showsTimeSignature(bool first, int numerator, int denominator, int previousNumerator, int previousDenominator);

/// One beam of a group: its level (0 the primary beam), where it starts and how long it is.
struct BeamSegment {
    int level = 0;
    float x = 0, length = 0;
};
/// The beams of a group of beats, from the beats' durations and stem x: the primary beam over the whole group, then
/// at each level (sixteenths 1, thirty-seconds 2, ...) a segment between neighbours that both reach it and a stub a
/// head wide (`headWidth`) for a beat that reaches it alone, right unless it ends the group or the next beat is
/// shorter than the previous one.
std::vector<BeamSegment> beamsOf(const std::vector<int>& durations, const std::vector<float>& stemX, float headWidth,
                                 float stemWidth);

} // namespace djembe
} // namespace pellomar
