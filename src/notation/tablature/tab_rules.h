// Plain rules of tablature: open-string tuning names and the standard tunings they are compared with, the frame of a
// chord diagram, and the parameters a beat's text may carry.
#pragma once

#include "platform/base/color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::tablature {

/// "E4" for MIDI 64, "B3" for 59, "E1" for 28; below the first octave the name of an octave up and "0".
std::string tuneName(int midi);
/// The standard open strings (first string first) of a General MIDI program with that many strings; {0} when the
/// instrument has none.
std::vector<int> standardTuning(int instrument, int stringNum);
/// Whether the tuning box is shown: a full tuning without a 0 entry that differs from the standard one of the same
/// length.
bool needShowTuning(const std::vector<int>& tuning, int instrument, int stringNum);

/// The frame of a chord diagram.
struct ChordGrid {
    /// The lowest fret above 0 (-1 when none) and the highest fret.
    int lo = -1, hi = 0;
    /// Fret rows drawn (at least 3), grid lines (rows + 1), and the fret the top row stands for.
    int rows = 3, lines = 4, startFret = 1;
};
ChordGrid chordGrid(const std::vector<int>& frets, int baseFret);

/// The heights of a stave's string lines, from the bottom: each in the middle of its space.
std::vector<float> stringLineYs(int stringNum, float spaceHeight);
/// The height of a string's line (string 0 the top one) among `lineYs`, which run from the bottom; the stave's middle
/// for a string outside it.
float stringLineY(const std::vector<float>& lineYs, int stringNum, float spaceHeight, int stringIndex);

/// The first value of `key` in a beat text of items "key:value" separated by ";"; nothing when absent.
std::optional<std::string> beatTextParam(std::string_view text, std::string_view key);
/// A colour mark's colour: RED, YELLOW, BLUE, GREEN or six or eight hex digits; nothing otherwise.
std::optional<Color> markColor(std::string_view value);

} // namespace pellomar::tablature
