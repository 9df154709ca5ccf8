/*
 * Fills a `ChordNodeItem` with one of two looks by assigning its public fields: sizes and margins
 * that differ between users come from the look table, and the rest are fixed here. Both functions
 * only assign, so a field that one of them leaves out keeps the value the item had before.
 */
#include "practice/chords/kit/chord_styles.h"

namespace pellomar {

namespace {
const Color kCellBackground = Color::rgb(0x333333);
const Color kCardInk = Color::rgb(0x696969);
} // namespace

void applyListCellStyle(ChordNodeItem& w, const ListCellLook& look, bool canAdd) {
    w.CHORD_DIRECTION = ChordNodeItem::ChordDirection::Vertical;
    w.CHORD_SIZE = look.size;
    w.SHOW_CHORD_NAME = false;
    w.SHOW_FINGER_NUM = look.fingerDigits;
    w.SHOW_FINGER_COLOR = !look.fingerDigits;
    w.SHOW_TONE_NAME = true;
    w.SHOW_CHORD_NAME_ONLY = false;
    w.OOXX_WIDTH = look.mark;
    w.FINGER_DOT_WIDTH = look.dot;
    w.BORDER_MARGIN_LEFT = look.left;
    w.BORDER_MARGIN_RIGHT = look.right;
    w.BORDER_MARGIN_TOP = look.top;
    w.BORDER_MARGIN_BOTTOM = look.bottom;
    w.CHORD_NAME_ANCHOR = TextAnchor::MiddleCenter;
    w.CHORD_NAME_FONT_SIZE = 10;
    w.TONE_NAME_SIZE = 10;
    w.BORDER_COLOR = palette::white;
    w.BORDER_BG_COLOR = palette::clear;
    w.CHORD_BG_COLOR = kCellBackground;
    w.TEXT_COLOR = palette::white;
    w.OOXX_COLOR = palette::white;
    w.FINGER_COLOR = kChordViolet;
    // Without `setsExtendButton`, as in `kSelectionCell`, the button's size and type keep the
    // item's earlier values and `canAdd` has no effect.
    if (look.setsExtendButton) {
        w.EXTEND_BUTTON_SIZE = {30, 30};
        w.EXTEND_BUTTON_TYPE = canAdd ? ChordNodeItem::ExtendButtonType::Add : ChordNodeItem::ExtendButtonType::Hidden;
    }
}

void applyCardStyle(ChordNodeItem& w, const CardLook& look, bool nameOnly) {
    w.CHORD_DIRECTION = ChordNodeItem::ChordDirection::Vertical;
    w.CHORD_SIZE = look.size;
    w.SHOW_CHORD_NAME = true;
    w.SHOW_FINGER_NUM = true;
    w.SHOW_TONE_NAME = true;
    w.SHOW_CHORD_NAME_ONLY = nameOnly;
    // The other show flags stay true with `nameOnly`, so the name-only card differs just by
    // `SHOW_CHORD_NAME_ONLY` and this larger font.
    w.CHORD_NAME_FONT_SIZE = nameOnly ? 60 : 40;
    w.OOXX_WIDTH = 15;
    w.FINGER_DOT_WIDTH = 40;
    w.CHORD_NAME_ANCHOR = TextAnchor::MiddleCenter;
    w.TONE_NAME_SIZE = 10;
    w.SHOW_FINGER_COLOR = true;
    w.BORDER_MARGIN_LEFT = 30;
    w.BORDER_MARGIN_RIGHT = 30;
    w.BORDER_MARGIN_TOP = 80;
    w.BORDER_MARGIN_BOTTOM = look.bottom;
    w.BORDER_COLOR = kCardInk;
    w.BORDER_BG_COLOR = palette::white;
    w.CHORD_BG_COLOR = palette::white;
    w.TEXT_COLOR = kCardInk;
    w.OOXX_COLOR = kCardInk;
    w.FINGER_COLOR = kChordViolet;
    // The size alone is set; whether the button shows still depends on the item's own
    // `EXTEND_BUTTON_TYPE`.
    w.EXTEND_BUTTON_SIZE = {30, 30};
}

} // namespace pellomar
