/*
 * Holds the arithmetic and tables behind tablature drawing, as functions without changing state
 * whose results depend on their arguments alone. Tunings are named and compared with a table of
 * standard ones, chord frets are turned into a grid, string numbers into heights, and beat texts
 * into values and colours. Input that does not fit gets a plain fallback, such as {0}, the stave's
 * middle or an empty optional, so callers have to test for it.
 */
#include "notation/tablature/tab_rules.h"

#include <algorithm>
#include <array>

namespace pellomar::tablature {

namespace {

constexpr std::array<const char*, 12> kNames{"C", "Db", "D", "Eb", "E", "F", "Gb", "G", "Ab", "A", "Bb", "B"};

// The remainder of a negative number is negative in C++, hence the added 12: -1 gives 11, which is
// B, and not an index before the table.
const char* nameOf(int midi) { return kNames[static_cast<std::size_t>(((midi % 12) + 12) % 12)]; }

struct TuningRow {
    int fromProgram, toProgram;
    int strings; // 0: any count
    std::vector<int> tuning;
};

// Tried in order: the first row whose program range and string count fit.
const std::vector<TuningRow>& tuningRows() {
    // Ranges overlap, so order counts. Program 25 with six strings stops at the third row, but
    // with four it falls through to {76, 69, 62, 55}; that any-count row would hide the guitar
    // rows if it stood above them.
    static const std::vector<TuningRow> rows{
        {24, 31, 8, {64, 59, 55, 50, 45, 40, 35, 30}},
        {24, 31, 7, {64, 59, 55, 50, 45, 40, 35}},
        {24, 31, 6, {64, 59, 55, 50, 45, 40}},
        {25, 25, 0, {76, 69, 62, 55}},
        {106, 106, 0, {69, 64, 60, 67}},
        {105, 105, 6, {64, 59, 55, 50, 45, 40}},
        {105, 105, 5, {62, 59, 55, 48, 67}},
        {105, 105, 4, {64, 57, 50, 43}},
        {32, 39, 4, {43, 38, 33, 28}},
        {32, 39, 5, {43, 38, 33, 28, 23}},
        {32, 39, 6, {48, 43, 38, 33, 28, 23}},
        {32, 39, 7, {48, 43, 38, 33, 28, 23, 17}},
        {42, 42, 0, {57, 50, 43, 36}},
        {41, 41, 0, {69, 62, 55, 48}},
        {40, 40, 0, {76, 69, 62, 55}},
        {43, 43, 0, {43, 38, 33, 28}},
    };
    return rows;
}

} // namespace

// For 64, a is 40: 40 / 12 + 1 gives octave 4 and 40 % 12 gives E, so "E4". For 23, a is -1 and
// the result is "B0". From 132 up the octave would be 10, and the name stands without a number.
std::string tuneName(int midi) {
    const int a = midi - 24;
    if (a < 0) return std::string(nameOf(midi - 12)) + "0";
    const int octave = a / 12 + 1;
    std::string name = nameOf(a);
    if (octave <= 9) name += std::to_string(octave);
    return name;
}

std::vector<int> standardTuning(int instrument, int stringNum) {
    for (const TuningRow& row : tuningRows())
        if (instrument >= row.fromProgram && instrument <= row.toProgram && (row.strings == 0 || row.strings == stringNum))
            return row.tuning;
    return {0};
}

bool needShowTuning(const std::vector<int>& tuning, int instrument, int stringNum) {
    if (tuning.empty() || std::find(tuning.begin(), tuning.end(), 0) != tuning.end()) return false;
    const std::vector<int> standard = standardTuning(instrument, stringNum);
    // An unknown instrument yields {0}, whose length of one rules out a tuning of several strings.
    return standard.size() == tuning.size() && standard != tuning;
}

ChordGrid chordGrid(const std::vector<int>& frets, int baseFret) {
    ChordGrid g;
    if (frets.empty()) return g;
    g.hi = *std::max_element(frets.begin(), frets.end());
    for (int f : frets)
        if (f > 0 && (g.lo < 0 || f < g.lo)) g.lo = f;
    // Frets 2 to 5 span 3 and need 4 rows; frets 3 to 5 need just the minimum of 3.
    g.rows = g.hi - g.lo < 3 ? 3 : g.hi - g.lo + 1;
    g.lines = g.rows + 1;
    // The rows reach from baseFret to rows + baseFret - 1. With frets 3 to 5 and baseFret 1 they
    // would end at 3, short of 5, so the grid starts at the lowest pressed fret, 3.
    g.startFret = g.rows + baseFret - 1 < g.hi ? g.lo : baseFret;
    return g;
}

std::vector<float> stringLineYs(int stringNum, float spaceHeight) {
    std::vector<float> ys(static_cast<std::size_t>(std::max(0, stringNum)));
    for (std::size_t i = 0; i < ys.size(); ++i) ys[i] = spaceHeight * (static_cast<float>(i) + 0.5f);
    return ys;
}

float stringLineY(const std::vector<float>& lineYs, int stringNum, float spaceHeight, int stringIndex) {
    // Strings count from the top and heights from the bottom. With six strings and a space of 32,
    // string 0 reads entry 5, at 176; string 6 gives -1 and so the middle, 96.
    const int e = stringNum - 1 - stringIndex;
    if (e < 0 || e >= static_cast<int>(lineYs.size())) return spaceHeight * static_cast<float>(stringNum) / 2;
    return lineYs[static_cast<std::size_t>(e)];
}

std::optional<std::string> beatTextParam(std::string_view text, std::string_view key) {
    while (!text.empty()) {
        const std::size_t end = text.find(';');
        const std::string_view item = text.substr(0, end);
        // Only the first colon splits, so a value may contain more of them. Items without a colon
        // are passed over, and keys must match exactly, spaces included.
        const std::size_t colon = item.find(':');
        if (colon != std::string_view::npos && item.substr(0, colon) == key)
            return std::string(item.substr(colon + 1));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::optional<Color> markColor(std::string_view value) {
    if (value == "RED") return Color{1, 0, 0, 1};
    if (value == "YELLOW") return Color{1, 0.9215686f, 0.0156863f, 1};
    if (value == "BLUE") return Color{0, 0, 1, 1};
    if (value == "GREEN") return Color{0, 1, 0, 1};
    // The mark is taken off and put back for parsing, so "FF0000" and "#FF0000" give the same
    // colour. Checking the length first refuses short forms such as "#F00".
    if (!value.empty() && value.front() == '#') value.remove_prefix(1);
    Color c;
    if ((value.size() == 6 || value.size() == 8) && Color::parse("#" + std::string(value), c)) return c;
    return std::nullopt;
}

} // namespace pellomar::tablature
