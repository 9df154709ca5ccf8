// The two looks the chord screens give their `ChordNodeItem`s, each one implementation with a table of the
// differences between its users:
// - the small dark list cell of the chord library's results and of the fingerboard game's chord selection;
// - the large white card of the strumming practice and of the song's rankings preview.
#pragma once

#include "practice/chords/kit/chord_node_item.h"

namespace pellomar {

struct ListCellLook {
    glm::vec2 size;
    float left, right, top, bottom;
    float dot, mark;       // the finger dots' and the open and muted marks' widths
    bool setsExtendButton; // the library shows an add button while chords can be added
    bool fingerDigits;     // each dot carries its finger's digit
};
// The library's diagrams are read by a child: its strings stand a finger dot and a small gap apart, so that the dots
// of neighbouring strings on one fret do not touch, and a dot holds its finger's digit at full text size (24), three
// diagrams to a row beside the hand. The fingerboard's strip of chosen chords
// shows each as a small picture of its shape, its dots in their fingers' colours: a dot that small holds no legible
// digit, and the chord's own diagram below carries them.
inline constexpr ListCellLook kLibraryCell{{180, 200}, 32, 18, 44, 16, 21, 18, true, true};
inline constexpr ListCellLook kSelectionCell{{100, 110}, 25, 15, 30, 10, 15, 10, false, false};

/// Vertical, name hidden, tone names and (with `look.fingerDigits`) finger numbers shown, dark background, fingers in
/// the library's violet, or in their own colours where they carry no digits.
/// With `look.setsExtendButton`, the extend button is `Add` when `canAdd`, else hidden.
void applyListCellStyle(ChordNodeItem& item, const ListCellLook& look, bool canAdd = false);

struct CardLook {
    glm::vec2 size;
    float bottom;
};
inline constexpr CardLook kStrumCard{{250, 300}, 20};
inline constexpr CardLook kPreviewCard{{247, 300}, 34};

/// Vertical on white, name, finger numbers and tone names shown, fingers in their colours; with `nameOnly` only the
/// chord's name, large.
void applyCardStyle(ChordNodeItem& item, const CardLook& look, bool nameOnly = false);

/// The violet of the chord screens' finger dots and beat lines.
inline const Color kChordViolet = Color::rgb(0xCC5FEF);

} // namespace pellomar
