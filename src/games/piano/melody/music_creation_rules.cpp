/*
 * Maps note codes, beat values and pitches to picture indexes, screen places and playback lists.
 * The functions share no state, so they can be called in any order. Input outside their tables
 * gives a neutral result instead of an error: -1, a grey box that records nothing, or a place with
 * `drawn` false.
 */
#include "games/piano/melody/music_creation_rules.h"

#include <algorithm>
#include <iterator>

namespace pellomar::MusicCreationRules {

int pitchSlot(int pitch) {
    const auto* at = std::find(std::begin(kAcceptedPitches), std::end(kAcceptedPitches), pitch);
    return at == std::end(kAcceptedPitches) ? -1 : static_cast<int>(at - std::begin(kAcceptedPitches));
}

// Pictures come in pairs, so code 3 gives pending 6 and filled 7. Code 4 gives 8 and 9 but is grey
// and records a rest; a code outside 0 to 5 keeps both pictures at -1.
NoteKind noteKind(int code) {
    NoteKind k;
    if (code < 0 || code >= 6) {
        k.grey = true;
        k.records = NoteKind::Records::Nothing;
        return k;
    }
    k.pending = 2 * code;
    k.filled = 2 * code + 1;
    if (code == 4) {
        k.grey = true;
        k.records = NoteKind::Records::Rest;
    }
    return k;
}

std::vector<glm::vec2> slotPlaces(int values) {
    if (values == 1) return {{0, 80}};
    if (values == 2) return {{-46, 80}, {46, 80}};
    // Other counts put all their slots on the same spot; zero or a negative count gives an empty
    // list.
    return std::vector<glm::vec2>(static_cast<std::size_t>(std::max(values, 0)), glm::vec2{0, 80});
}

std::vector<float> barDelays(const std::vector<std::vector<float>>& beats) {
    std::vector<float> out;
    for (const auto& beat : beats)
        for (float v : beat)
            if (v != 0) out.push_back(v);
    return out;
}

// Skips the same zeros as barDelays, so the two lists match index by index: {{1}, {0.5, 0.5}, {0}}
// gives delays {1, 0.5, 0.5} and types {1, 8, 8}.
std::vector<float> barNoteTypes(const std::vector<std::vector<float>>& beats) {
    std::vector<float> out;
    for (const auto& beat : beats)
        for (float v : beat)
            if (v != 0) out.push_back(beat.size() == 2 ? 8 : v);
    return out;
}

StaffPlace staffPlace(int pitch, const float (&L)[5], float h) {
    switch (pitch) {
    case 60: return {true, L[4] - h / 2, true, false};
    case 62: return {true, L[4], false, false};
    case 64: return {true, L[3] - h + 10, false, false};
    case 65: return {true, L[3], false, false};
    case 67: return {true, L[2] - h + 10, false, false};
    case 69: return {true, L[2], false, false};
    case 71: return {true, L[1] - h - 10, false, true};
    case 72: return {true, L[1] - h / 2 - 5, false, true};
    default: return {};
    }
}

// Covers the pitches staffPlace leaves unturned; 71 and 72 are turned there already and come back
// undrawn here. With L[3] = 100 and h = 30, pitch 64 moves from 80 to 60.
StaffPlace turnedPlace(int pitch, const float (&L)[5], float h) {
    switch (pitch) {
    case 60: return {true, L[4] - h / 2 - 15, true, true};
    case 62: return {true, L[4] - h / 2 - 7, false, true};
    case 64: return {true, L[3] - h - 10, false, true};
    case 65: return {true, L[3] - h / 2 - 5, false, true};
    case 67: return {true, L[2] - h - 10, false, true};
    case 69: return {true, L[2] - h / 2 - 5, false, true};
    default: return {};
    }
}

int upperDigitSymbol(int beats) {
    switch (beats) {
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 6: return 5;
    case 8: return 6;
    default: return -1;
    }
}

int lowerDigitSymbol(int unit) { return unit >= 2 && unit <= 4 ? unit : -1; }

} // namespace pellomar::MusicCreationRules
