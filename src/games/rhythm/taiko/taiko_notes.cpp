/*
 * Sorts a beat's drum pitches into strokes and checks the names of struck drum parts against them.
 * beatKinds gives a note its picture and kinds; partKind and soundOf read a part's name,
 * singleMatches and doubleMatches compare a press with those kinds, and doubleSounds picks what to
 * play. Nothing is kept between calls.
 */
#include "games/rhythm/taiko/taiko_notes.h"

#include <algorithm>

namespace pellomar::taiko {

namespace {
/// General MIDI: the bass drums and low floor tom are struck in the middle, the toms on the rim.
bool isBass(int p) { return p == 35 || p == 41; }
bool isTone(int p) { return p == 43 || p == 45; }
constexpr std::size_t kPartSuffix = 4;

bool oneOf(const std::vector<int>& pitches, std::initializer_list<std::vector<int>> sets) {
    return std::any_of(sets.begin(), sets.end(), [&](const std::vector<int>& s) { return CompareArr(pitches, s); });
}
} // namespace

BeatKinds beatKinds(const std::vector<int>& pitches) {
    if (pitches.size() == 1) {
        const int p = pitches[0];
        if (isBass(p)) return {NoteSprite::Bass, {std::string(kBass)}};
        if (isTone(p)) return {NoteSprite::Tone, {std::string(kTone)}};
        return {NoteSprite::Slap, {std::string(kSlap)}};
    }
    // The order of the pitches does not matter: 43 with 35 gives BassTone just as 35 with 43 does.
    if (pitches.size() >= 2 && oneOf(pitches, {{35, 43}, {35, 45}, {41, 43}, {41, 45}}))
        return {NoteSprite::BassTone, {std::string(kBass), std::string(kTone)}};
    if (pitches.size() >= 2 && oneOf(pitches, {{35, 38}, {35, 47}, {41, 38}, {41, 47}}))
        return {NoteSprite::BassSlap, {std::string(kBass), std::string(kSlap)}};
    if (pitches.empty()) return {NoteSprite::Slap, {std::string(kSlap)}};
    // Three or more pitches end here too, as the sets above hold two each and CompareArr needs
    // equal sizes.
    return {NoteSprite::ToneSlap, {std::string(kTone), std::string(kSlap)}};
}

std::string partKind(std::string_view name) {
    // A name of four letters or fewer gives an empty kind.
    return std::string(name.size() > kPartSuffix ? name.substr(0, name.size() - kPartSuffix) : std::string_view{});
}

std::string_view soundOf(std::string_view name) {
    for (std::string_view kind : {kBass, kTone, kSlap})
        if (name.find(kind) != std::string_view::npos) return kind;
    return {};
}

bool singleMatches(std::string_view partName, const std::vector<std::string>& noteKinds) {
    return noteKinds.size() == 1 && partName.find(noteKinds[0]) != std::string_view::npos;
}

bool doubleMatches(const std::vector<std::string>& pressed, const std::vector<std::string>& noteKinds) {
    return std::all_of(pressed.begin(), pressed.end(), [&](const std::string& k) {
        return std::find(noteKinds.begin(), noteKinds.end(), k) != noteKinds.end();
    });
}

std::vector<std::string> doubleSounds(const std::vector<std::string>& pressed) {
    const std::string b(kBass), t(kTone), s(kSlap);
    // The pair comes back in the table's order, not the order of the press: Slap then Bass returns
    // Bass, Slap.
    for (const auto& pair : {std::vector<std::string>{b, t}, {b, s}, {s, t}})
        if (CompareArr(pressed, pair)) return pair;
    return {};
}

} // namespace pellomar::taiko
