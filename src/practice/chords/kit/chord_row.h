// A row of chord diagrams in a scroll's content: one copy of the instrument's diagram template per chord, named
// "Chord0", "Chord1", ..., each with its `ChordNode`. The lesson scroll and the full-screen practice build their rows
// with it and select, highlight, light and clear its diagrams through it. Indexes outside the row are ignored.
#pragma once

#include "notation/chords/chord_node.h"
#include "platform/base/lifetime.h"

#include <memory>
#include <vector>

namespace pellomar {

class CCStaveSpriteSet;

class ChordRow {
public:
    static constexpr const char* kObjectPrefix = "Chord";

    /// Diagrams go under `content`; the templates are made once under `holder` (kept hidden).
    void attach(Node& content, Node& holder, CCStaveSpriteSet* spriteSet);

    /// Builds the row for the instrument (0 guitar, else ukulele). False, with the row unchanged, for no chords.
    bool build(int type, const std::vector<ChordInfor>& chords);
    /// Removes every diagram.
    void clear();

    int count() const { return static_cast<int>(nodes.size()); }
    bool inside(int index) const { return index >= 0 && index < count(); }
    ChordNode* node(int index) const;
    Node* object(int index) const;
    /// The index a diagram object's name carries ("Chord3" is 3); -1 for any other name.
    static int indexOfName(const std::string& name);

    /// The horizontal place that shows the diagram at `index` first.
    float offsetOf(int index) const { return -(chordPadding * static_cast<float>(index) + static_cast<float>(index) * chordW); }
    /// The width the row needs with `margin` on either side.
    float widthFor(float margin) const;

    /// The diagram's highlight; turning one on lights its frets on a connected smart ukulele.
    void setHighLight(int index, bool on);
    void switchHighLight(int index);
    void clearHighLight();
    /// Opacity 1 for `selected`, 0.8 for the others; every diagram at 1 when `selected` is -1.
    void setAlpha(int selected);
    /// Flags hidden and bars shrunk on every diagram, the done flag too (`clearFlag`) or kept (`clearStatusFlag`).
    void clearFlag();
    void clearStatusFlag();
    void hiddenFlag(int index);
    void hiddenStatusFlag(int index);
    /// The engine expects the diagram's chord; returns the expected frequencies (none outside the row).
    std::vector<float> expectChord(int index) const;

    static bool ukuleleConnected();
    static void lightsOff();

    int chordType = 0;
    int stringNum = kGuitarStrings;
    float chordW = 164;
    float chordPadding = 20;
    float left = 8;

private:
    Node* diagramTemplate(int type);

    Ref<Node> content, holder;
    Ref<Node> guitarTemplate, ukuleleTemplate;
    CCStaveSpriteSet* spriteSet = nullptr;
    std::vector<Ref<Node>> objects;
    std::vector<std::unique_ptr<ChordNode>> nodes;
};

} // namespace pellomar
