// The black keys of a piano come in groups: a pair (C♯, D♯) and a three (F♯, G♯, A♯) in every octave. Picture games
// show a child which group to play, so they classify the keys of a note into a group and its keys into positions,
// and they accept a heard black key in any octave of the group table, a white key only at its written pitch. A
// black key is heard only where the sound lies nearer to it than to the white keys beside it: low down, and for a
// voice a little flat or sharp, the window in hertz alone would take a white key for it.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace pellomar {

/// The first key of each pair (C♯) and of each three (F♯), octaves 1 to 7 (MIDI numbers).
inline constexpr std::array<int, 7> twoBlackKeyArr = {25, 37, 49, 61, 73, 85, 97};
inline constexpr std::array<int, 7> threeBlackKeyArr = {30, 42, 54, 66, 78, 90, 102};

/// Group type codes of `KeyData::keyGroupType`.
inline constexpr int kTwoBlackKeys = 2;
inline constexpr int kThreeBlackKeys = 3;
inline constexpr int kNotAGroup = -1;

/// How a heard frequency may differ from the expected key's and still be right (Hz).
inline constexpr float kKeyMatchHz = 14;

/// The classification of one note's keys.
struct KeyData {
    int keyNum = 0;
    /// The keys and their positions in their group (pair: 0 C♯, 1 D♯; three: 0 F♯, 1 G♯, 2 A♯); empty for -1.
    std::vector<int> keyPostionArr;
    std::vector<int> keyGroupKeyPositionArr;
    /// The group table's index (octave 0 to 6) of the last key's group; -1 when not a group.
    int keyGroup = -1;
    int keyGroupType = kNotAGroup;
};

/// 2 when every key is of one pair, 3 when of one three, -1 otherwise. A later key that is not its group's first
/// must stand one key of the group from the key before it (2 semitones; in a three also 4), so two keys of
/// different octaves are no group.
KeyData classifyKeys(std::span<const int> keys);
inline int GetKeyType(std::span<const int> keys) { return classifyKeys(keys).keyGroupType; }
/// Classifies `keys` into `keyDatasArr[index]` and gives the type. No keys (nullptr) give -1 and store nothing; an
/// index outside the array stores nothing.
int GetKeyType(const std::vector<int>* keys, int index, std::vector<KeyData>& keyDatasArr);

/// The first key of the group of `type` (2 or 3) that holds `pitch`; -1 when none does.
int groupBase(int type, int pitch);
/// The keys of the group that starts at `base`: base, base + 2, ... ; none for -1.
std::vector<int> groupKeys(int type, int base);

/// The frequency of a MIDI pitch at A4 = 440 Hz.
float pitchFrequency(int pitch);

/// Whether a heard frequency is the black key at `position` of a group of `type` (2 or 3) in some octave of the group
/// table: within `kKeyMatchHz` of it and within half a semitone, so nearer to it than to either neighbour.
bool blackKeyHeard(int type, int position, float fre);

/// Whether a heard frequency answers a single expected key: a black key as `blackKeyHeard` tells, a white key within
/// `kKeyMatchHz` of its written pitch. No expected key answers nothing.
bool heardKeyMatches(std::span<const int> expected, float fre);

/// Whether a heard frequency answers the keys asked for: one key as `heardKeyMatches` tells, a chord by any one of
/// its keys, each heard as it would be alone. The listener hears one note of a chord, never the chord as such; a note
/// that is none of its keys does not answer it.
bool heardAnswers(std::span<const int> expected, float fre);

} // namespace pellomar
