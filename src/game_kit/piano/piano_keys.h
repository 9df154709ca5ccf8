// The 88 keys of a piano as plain tables: key index = MIDI pitch − 21 (A0 is 0, C8 is 87), the 52 white and 36
// black keys, the key names that the keyboard template gives its key objects, and where each key stands among the
// white keys. Pitches of 20 and below belong to no key.
#pragma once

#include <array>
#include <string_view>

namespace pellomar::pianokeys {

constexpr int kLowestPitch = 21;
constexpr int kHighestPitch = 108;
constexpr int kKeyCount = 88;
constexpr int kWhiteKeyCount = 52;
constexpr int kBlackKeyCount = 36;

/// The key names, index 0 first. Their odd spacing is kept: rows and notes are read back from them.
const std::array<std::string_view, kKeyCount>& keyNames();
/// The index whose name is exactly `name`; −1 for any other text.
int keyIndexOfName(std::string_view name);
/// The key number a name starts with (before its first "-"); −1 when there is none.
int keyNumberOfName(std::string_view name);

bool isWhiteIndex(int index);
/// White key indexes ascending: 0, 2, 3, 5, 7, 8, ...
const std::array<int, kWhiteKeyCount>& whiteKeyIndexArr();
/// Black key indexes ascending: 1, 4, 6, 9, ...
const std::array<int, kBlackKeyCount>& blackKeyIndexArr();

/// Place among the white keys of a key index; a black key counts as the white key just below it. −1 below the
/// keyboard and after its end.
int whitePositionBelow(int index);
/// Place among the white keys of a key index; a black key counts as the white key just above it. −1 above the
/// top key.
int whitePositionAbove(int index);
/// The keyboard's white position of a pitch (black keys: the white key below); −1 outside 21..108.
int whiteIndexOfPitch(int pitch);

/// Which black-key group a key index is in: 0 below the first C, 1 in C to E (two black keys), 2 in F to B.
int clickGroupOf(int index);

/// Key indexes first..last, both included; empty when first > last.
struct KeySpan {
    int first = 0;
    int last = -1;
    bool empty() const { return first > last; }
};
/// The keys of the black-key group holding a pitch's key: C to E or F to B of its octave, cut at the top key;
/// empty below the first C and for pitches of no key.
KeySpan blackKeyGroupOfPitch(int pitch);

} // namespace pellomar::pianokeys
