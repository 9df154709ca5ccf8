// Which black-key group of the piano a set of pitches belongs to: the pair (C♯ and D♯ of an octave) or the three
// (F♯, G♯ and A♯). Octave and the key within the group do not matter.
#pragma once

#include <array>
#include <vector>

namespace pellomar::animal {

/// The lowest pitch of each pair and of each group of three, octaves 1 to 7 (MIDI numbers).
inline constexpr std::array<int, 7> twoBlackKeyArr = {25, 37, 49, 61, 73, 85, 97};
inline constexpr std::array<int, 7> threeBlackKeyArr = {30, 42, 54, 66, 78, 90, 102};

/// 2 when every pitch is a key of one pair, 3 when of one group of three, −1 otherwise (none, white keys, or keys of
/// different groups).
int GetKeyType(const std::vector<int>& pitches);
/// The lowest pitch of the group of `type` (2 or 3) that holds `pitch`; −1 when none does.
int groupBase(int type, int pitch);
/// The keys to light for a group: base, base + 2, … one per key of the group; none for −1.
std::vector<int> groupKeys(int type, int base);

} // namespace pellomar::animal
