/*
 * Holds the fixed table of key names and the arithmetic between names, key indexes, white
 * positions and key groups. An index counts all keys from 0 at the lowest A, and a pitch is that
 * index plus `kLowestPitch`. The white and black index tables are built at compile time from the
 * pitch classes, and the position searches walk the white one. Nothing here changes at run time.
 */
#include "game_kit/piano/piano_keys.h"

#include <algorithm>
#include <charconv>

namespace pellomar::pianokeys {
namespace {

// The position is the key index and the leading number is one more. The uneven spaces are part of
// the names: `keyIndexOfName` compares whole strings, so tidying them would break the match with
// the template's nodes.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "01-A    -大字2组", "02-A# -大字2组",   "03-B    -大字2组", "04-C  -大字1组",   "05-C#-大字1组",
    "06-D  -大字1组",   "07-D#-大字1组",    "08-E  -大字1组",   "09-F  -大字1组",   "10-F#-大字1组",
    "11-G  -大字1组",   "12-G#-大字1组",    "13-A   -大字1组",  "14-A#-大字1组",    "15-B  -大字1组",
    "16-C  -大字组",    "17-C#-大字组",     "18-D  -大字组",    "19-D# -大字组",    "20-E -大字组",
    "21-F -大字组",     "22-F#-大字组",     "23-G -大字组",     "24-G#-大字组",     "25-A -大字组",
    "26-A#-大字组",     "27-B -大字组",     "28-C   -小字组",   "29-C# -小字组",    "30-D  -小字组",
    "31-D# -小字组",    "32-E  -小字组",    "33-F  -小字组",    "34-F# -小字组",    "35-G  -小字组",
    "36-G# -小字组",    "37-A  -小字组",    "38-A# -小字组",    "39-B  -小字组",    "40-C  -小字1组",
    "41-C# -小字1组",   "42-D -小字1组",    "43-D# -小字1组",   "44-E  -小字1组",   "45-F   -小字1组",
    "46-F# -小字1组",   "47-G  -小字1组",   "48-G# -小字1组",   "49-A  -小字1组",   "50-A# -小字1组",
    "51-B    -小字1组", "52-C    -小字2组", "53-C# -小字2组",   "54-D   -小字2组",  "55-D# -小字2组",
    "56-E   -小字2组",  "57-F   -小字2组",  "58-F# -小字2组",   "59-G   -小字2组",  "60-G#-小字2组",
    "61-A  -小字2组",   "62-A# -小字2组",   "63-B   -小字2组",  "64-C  -小字3组",   "65-C#  -小字3组",
    "66-D    -小字3组", "67-D#  -小字3组",  "68-E   -小字3组",  "69-F  -小字3组",   "70-F# -小字3组",
    "71-G  -小字3组",   "72-G# -小字3组",   "73-A  -小字3组",   "74-A# -小字3组",   "75-B  -小字3组",
    "76-C  -小字4组",   "77-C# -小字4组",   "78-D  -小字4组",   "79-D# -小字4组",   "80-E  -小字4组",
    "81-F  -小字4组",   "82-F# -小字4组",   "83-G  -小字4组",   "84-G# -小字4组",   "85-A  -小字4组",
    "86-A# -小字4组",   "87-B  -小字4组",   "88-C  -小字5组",
};

// Pitch classes count from C as 0.
constexpr bool whitePitchClass(int pc) { return pc == 0 || pc == 2 || pc == 4 || pc == 5 || pc == 7 || pc == 9 || pc == 11; }

template <std::size_t N, bool White>
constexpr std::array<int, N> indexesOf() {
    // Filled in ascending order, which the position searches rely on. A size too small for the
    // matches fails to compile, since the write past the end happens in a constant expression.
    std::array<int, N> out{};
    std::size_t n = 0;
    for (int i = 0; i < kKeyCount; ++i)
        if (whitePitchClass((i + kLowestPitch) % 12) == White) out[n++] = i;
    return out;
}

constexpr auto kWhite = indexesOf<kWhiteKeyCount, true>();
constexpr auto kBlack = indexesOf<kBlackKeyCount, false>();

} // namespace

const std::array<std::string_view, kKeyCount>& keyNames() { return kNames; }

int keyIndexOfName(std::string_view name) {
    for (int i = 0; i < kKeyCount; ++i)
        if (kNames[i] == name) return i;
    return -1;
}

// Reads only the digits before the first dash, so "08-E" gives 8 whatever follows. No dash,
// nothing before it, or anything but digits there gives -1.
int keyNumberOfName(std::string_view name) {
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0) return -1;
    int number = -1;
    auto [end, error] = std::from_chars(name.data(), name.data() + dash, number);
    return error == std::errc() && end == name.data() + dash ? number : -1;
}

bool isWhiteIndex(int index) { return index >= 0 && index < kKeyCount && whitePitchClass((index + kLowestPitch) % 12); }

const std::array<int, kWhiteKeyCount>& whiteKeyIndexArr() { return kWhite; }
const std::array<int, kBlackKeyCount>& blackKeyIndexArr() { return kBlack; }

// For a black key the loop stops at the next white one and steps back: index 1 lies between whites
// 0 and 2, giving position 0. A negative index gives -1 at once, and one past the last key falls
// through to -1.
int whitePositionBelow(int index) {
    for (int i = 0; i < kWhiteKeyCount; ++i) {
        if (kWhite[i] == index) return i;
        if (kWhite[i] > index) return i - 1;
    }
    return -1;
}

// The first white key at or above the index, so index 1 gives position 1. Negative indexes give 0.
int whitePositionAbove(int index) {
    for (int i = 0; i < kWhiteKeyCount; ++i)
        if (kWhite[i] >= index) return i;
    return -1;
}

int whiteIndexOfPitch(int pitch) {
    if (pitch < kLowestPitch || pitch > kHighestPitch) return -1;
    return whitePositionBelow(pitch - kLowestPitch);
}

// 0 for the three keys below the first C, 1 for C to E, 2 for F to B: index 39 gives 1, index 44
// gives 2.
int clickGroupOf(int index) {
    if (index < 3) return 0;
    return (index - 3) % 12 < 5 ? 1 : 2;
}

KeySpan blackKeyGroupOfPitch(int pitch) {
    if (pitch < kLowestPitch || pitch > kHighestPitch) return {};
    const int index = pitch - kLowestPitch;
    const int r = (index - 3) % 12; // truncated: negative below the first C
    if (r < 0) return {};
    // The C that opens the octave. Pitch 66 is index 45 with r = 6, so start is 39 and the group
    // runs from 44 to 50.
    const int start = index - r;
    // The top C has no keys above it, so the clamp leaves it as a group of one, 87 to 87.
    if (r < 5) return {start, std::min(start + 4, kKeyCount - 1)};
    return {start + 5, std::min(start + 11, kKeyCount - 1)};
}

} // namespace pellomar::pianokeys
