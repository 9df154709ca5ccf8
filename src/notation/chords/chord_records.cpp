/*
 * Converts chord records between the byte arrays of a lesson chord and the int arrays of a diagram
 * record.
 */
#include "notation/chords/chord_records.h"

#include <algorithm>

namespace pellomar {

std::vector<int> widen(const std::vector<std::int8_t>& values) { return {values.begin(), values.end()}; }

std::vector<std::int8_t> narrow(const std::vector<int>& values) {
    std::vector<std::int8_t> out;
    out.reserve(values.size());
    // Without the clamp the cast would wrap: 200 would come out as -56 instead of 127.
    for (int v : values) out.push_back(static_cast<std::int8_t>(std::clamp(v, -128, 127)));
    return out;
}

ChordNodeInfor toNodeInfor(const ChordInfor& chord) {
    return {chord.name, chord.baseFret, widen(chord.fretArr), widen(chord.fingerArr), {}};
}

ChordInfor toChordInfor(const ChordNodeInfor& chord) {
    ChordInfor c;
    c.name = chord.name;
    // The base fret is unsigned, so a negative one becomes 0 and 300 becomes 255.
    c.baseFret = static_cast<std::uint8_t>(std::clamp(chord.baseFret, 0, 255));
    c.fretArr = narrow(chord.fretArr);
    c.fingerArr = narrow(chord.fingerArr);
    return c;
}

} // namespace pellomar
