/*
 * Pure lookups and small geometry: pitches, fingers, durations and verdict numbers go in, and
 * strokes, hand pictures, glyph names, colours and beam segments come out. No function here keeps
 * state or calls another, so they can run in any order. An input outside a table gets a default
 * (bass, left hand, black), an empty name or no value instead of an error, and callers have to
 * expect that. `beamsOf` is the one function with real work in it and turns a group's durations
 * and stem positions into a list of segments to draw.
 */
#include "notation/drum/djembe_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar::djembe {

BeatType beatTypeOf(int pitch) {
    switch (pitch) {
    case 71: return BeatType::Tone;
    case 72: return BeatType::Slap;
    default: return BeatType::Bass;
    }
}

std::optional<HandPicture> simpleHandOf(int pitch) {
    switch (pitch) {
    case 35: return HandPicture{HandHeight::Middle, Hand::Right};
    case 38: return HandPicture{HandHeight::High, Hand::Right};
    case 41: return HandPicture{HandHeight::Middle, Hand::Left};
    case 43: return HandPicture{HandHeight::Low, Hand::Right};
    case 45: return HandPicture{HandHeight::Low, Hand::Left};
    case 47: return HandPicture{HandHeight::High, Hand::Left};
    default: return std::nullopt;
    }
}

HandPicture fingeredHand(BeatType stroke, int firstFinger) {
    const HandHeight height = stroke == BeatType::Bass   ? HandHeight::Low
                              : stroke == BeatType::Tone ? HandHeight::Middle
                                                         : HandHeight::High;
    return {height, firstFinger == -2 ? Hand::Right : Hand::Left};
}

std::string_view simpleNoteValue(int duration) {
    switch (duration) {
    case 1: return "full";
    case 2: return "two";
    case 4: return "four";
    case 8: return "eight";
    case 16: return "sixteen";
    default: return {};
    }
}

std::string_view flagOf(int duration) {
    switch (duration) {
    case 1:
    case 2:
    case 4: return {};
    case 8: return "noteTailEighthDown";
    case 16: return "noteTailSixteenthDown";
    case 32: return "noteTailThirtySecondDown";
    case 64: return "noteTailSixtyFourthDown";
    // Values between the listed ones, such as 12, and those past 64 share the shortest flag, while
    // 3 or a negative duration gets none.
    default: return duration > 4 ? "noteTail128Down" : "";
    }
}

std::string_view restOf(int duration) {
    switch (duration) {
    case 1: return "pauseWhole";
    case 2: return "pauseHalf";
    case 4: return "pauseQuarter";
    case 8: return "pauseEighth";
    case 16: return "pauseSixteenth";
    case 32: return "pauseThirtySecond";
    case 64: return "pauseSixtyFourth";
    case 128: return "pause128";
    default: return {};
    }
}

bool needsFlag(int duration, int groupNum, int previousGroup, int nextGroup) {
    // With group 3 between groups 2 and 4 an eighth is flagged; between 2 and 3 it belongs to a
    // beam and is not.
    return duration > 4 && groupNum != previousGroup && groupNum != nextGroup;
}

BeatColour colourOf(int status) {
    if (status >= 1) return BeatColour::Green;
    if (status == 0) return BeatColour::Red;
    return BeatColour::Black;
}

float barLineX(float baseNoteWidth, float gapBefore) {
    // The nearer of the two places wins: with a base width of 55.6, a gap of 100 gives -50 and a
    // gap of 150 gives -55.6.
    return baseNoteWidth <= gapBefore / 2 ? -baseNoteWidth : -gapBefore / 2;
}

bool showsTimeSignature(bool first, int numerator, int denominator, int previousNumerator, int previousDenominator) {
    return first || numerator != previousNumerator || denominator != previousDenominator;
}

std::vector<BeamSegment> beamsOf(const std::vector<int>& durations, const std::vector<float>& stemX, float headWidth,
                                 float stemWidth) {
    std::vector<BeamSegment> out;
    const std::size_t n = std::min(durations.size(), stemX.size());
    if (n < 2) return out;
    // The stem width is added so that the beam covers the last stem too: stems at 0 and 100, 2
    // wide, give a length of 102.
    out.push_back({0, stemX[0], stemX[n - 1] - stemX[0] + stemWidth});
    int level = 1;
    for (int r = 16; r <= 128; r *= 2, ++level) {
        for (std::size_t k = 0; k < n; ++k) {
            if (durations[k] < r) continue;
            const bool next = k + 1 < n && durations[k + 1] >= r;
            const bool previous = k > 0 && durations[k - 1] >= r;
            if (next) {
                out.push_back({level, stemX[k], std::trunc(stemX[k + 1] + stemWidth - stemX[k])});
            } else if (!previous) {
                const bool last = k + 1 == n;
                // Testing `k == 0` first keeps `k - 1` from wrapping below zero. For 16, 32, 8 the
                // middle beat is alone at level 2 and 8 is less than 16, so its stub points left.
                const bool right = k == 0 || (!last && durations[k + 1] >= durations[k - 1]);
                if (right) out.push_back({level, stemX[k], std::trunc(headWidth + stemWidth)});
                else out.push_back({level, stemX[k] - headWidth + stemWidth, std::trunc(headWidth - stemWidth)});
            }
        }
    }
    return out;
}

} // namespace pellomar::djembe
