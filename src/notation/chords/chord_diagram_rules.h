// The geometry rules of the two chord diagram drawers, as plain functions over fret and finger arrays: where the
// first fret row lies, which strings a barre joins, how many fret rows a grid needs and how strong a string's level
// bar grows. The node (`ChordNode`) and the widget (`ChordNodeItem`) keep rules of their own, as they always have.
#pragma once

#include <string>
#include <vector>

namespace pellomar::chordrules {

// ---- The diagram node.

/// One finger of the node's barre table: the fret it presses first, its first and last string.
struct BarreEntry {
    int fret = 0, firstString = 0, lastString = 0, finger = 0;
    int span() const { return lastString - firstString; }
};

/// The node's base fret: 1 while the chord stays within the first five frets, else its lowest pressed fret.
int nodeBaseFret(const std::vector<int>& fretArr);
/// Every distinct finger (0 or more) in order of first use: the fret of its first string, its first and last string.
std::vector<BarreEntry> nodeBarres(const std::vector<int>& fretArr, const std::vector<int>& fingerArr);
/// Fret rows the node draws: from the base fret to the highest fret a string or barre uses, at least three.
int nodeFretRows(int baseFret, const std::vector<int>& fretArr, const std::vector<BarreEntry>& barres);
/// The grid picture of a node ("new_6_4" for six strings and three rows); empty where lines are drawn one by one.
std::string nodeGridPicture(int strings, int rows);
/// The height of a level bar for the engine's level of a string (3 to 7 show; less shows nothing; a louder one fills
/// the grid's height and never stands out of it).
float levelBarHeight(int level, float gridHeight = 104);
/// The heard frequency that belongs to an expected one: the first within 1 Hz; -1 when none.
int matchingFrequency(float expected, const std::vector<float>& heard);

/// How the node fits a name into its row of glyph slots.
struct NameFit {
    bool narrow = false; // the row takes the width of the glyphs (four characters or fewer)
    float factor = 1;    // every glyph is scaled by it
};
NameFit nodeNameFit(int characters, float slot = 26, float row = 128);

// ---- The widget.

/// The pressed range of a chord: the lowest fret above 0 (-1 when none is pressed) and the highest fret (at least 0).
struct FretSpan {
    int min = -1, max = 0;
};
FretSpan fretSpan(const std::vector<int>& fretArr);
/// The widget's base fret: the chord's own while the span fits the fret lines drawn, else the lowest pressed fret.
int itemBaseFret(int chordBaseFret, FretSpan span, int lineNum);
/// Fret lines the widget draws: 6 when the pressed frets span five frets or more, else 5.
int itemLineNum(FretSpan span);

/// The widget's single barre: the finger that presses most strings, its first and last string.
struct ItemBarre {
    int finger = -1, count = 0, firstString = -1, lastString = -1;
    bool present() const { return count >= 2 && finger >= 1; }
};
ItemBarre itemBarre(const std::vector<int>& fingerArr);

} // namespace pellomar::chordrules
