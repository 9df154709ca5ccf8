// Two small tablature drawers: a chord diagram above the stave (grid, finger dots in finger colours, open and muted
// marks, finger numbers, start fret, name and a tap area) and one lyric under its beat, on the row the geometry
// tables gave it.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/stave/cc_node.h"
#include "platform/base/color.h"

#include <array>

namespace pellomar {

class CCStaveSpriteSet;

class CCChordNode : public CCNode {
public:
    CCChordNode();

    float cursorOffsetWidth = 0;
    ChordRender chordRender;
    int chordRenderIndex = 0, beatRenderIndex = 0;
    int curStringNum = 6;
    bool scaleSizeFlag = false;
    CCStaveSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    float radius = 20;
    static constexpr float chordTableWidth = 72;
    /// Dot colours by finger number.
    std::array<Color, 5> fingerColorArr;

    void initChordNode();
    /// vMode 1 on the vertical stave (no tap area), 0 elsewhere.
    void drawChordNode(int vMode);
    /// The height a layer keeps for the chord row.
    static float getHeight(const CCStaveSpriteSet* spriteSet, float spaceHeight);

    void addClickObj();
    void layoutChordTable();
    void drawChordName();

private:
    Node* tmpl() const { return spriteNode.get(); }
};

class CCLyricsNode : public CCNode {
public:
    float cursorOffsetWidth = 0;
    const Array<BeatRender>* beatRenderArr = nullptr;
    const Array<LyricsRender>* lyricsRenderArr = nullptr;
    LyricsRender lyricsRender;
    int lyricsIndex = 0;
    CCStaveSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    /// The font size lyric widths are measured in.
    static constexpr int LyricsFontSize = 26;
    float radius = 20;

    void initLyricsNode();
    void drawLyricsNode(int verticalMode);
};

} // namespace pellomar
