// What a taiko note asks for and what a press gives: the drum's three kinds of stroke, the kinds of a beat read from
// its drum pitches, and the kinds of the drum's parts read from their names (a kind and four more letters).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar::taiko {

inline constexpr std::string_view kBass = "Bass", kTone = "Tone", kSlap = "Slap";

/// The picture of a note, one per kind or pair of kinds.
enum class NoteSprite { Bass = 0, Tone = 1, Slap = 2, BassTone = 3, BassSlap = 4, ToneSlap = 5 };

struct BeatKinds {
    NoteSprite sprite = NoteSprite::Slap;
    std::vector<std::string> kinds;
};

/// Whether both lists are as long and every element of the first equals some element of the second (so 35+35
/// matches 35+43).
template <class T>
bool CompareArr(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    std::size_t equal = 0;
    for (const T& x : a)
        for (const T& y : b)
            if (x == y) {
                ++equal;
                break;
            }
    return equal == a.size();
}

/// The kinds of a beat from its General MIDI drum pitches: one pitch gives one kind, two or more a pair.
BeatKinds beatKinds(const std::vector<int>& pitches);

/// The kind a part's name stands for: the name less its last four letters.
std::string partKind(std::string_view partName);
/// The drum sound of a part: the first of "Bass", "Tone", "Slap" its name holds; empty for none.
std::string_view soundOf(std::string_view partName);

/// A single press on `partName` strikes the one kind of the note.
bool singleMatches(std::string_view partName, const std::vector<std::string>& noteKinds);
/// A press on several parts strikes the note when each kind pressed is one of the note's.
bool doubleMatches(const std::vector<std::string>& pressedKinds, const std::vector<std::string>& noteKinds);
/// The two sounds a press on several parts makes: a pair of different kinds; nothing for any other set.
std::vector<std::string> doubleSounds(const std::vector<std::string>& pressedKinds);

} // namespace pellomar::taiko
