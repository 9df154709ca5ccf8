// The drawer of one tablature beat: fret numbers on the string lines (or chord-tone marks, dead-note marks, a rest),
// the note backgrounds as one mesh, ties, strum arrows, hammer-on, pull-off and slide arcs with their labels, bends,
// harmonics, palm mutes, and the time signature at the start of a measure. Inside the node y = 0 is below the bottom
// string and x = `radius` is the beat's centre.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/stave/cc_node.h"
#include "platform/base/color.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pellomar {

class CCStaveSpriteSet;
class Sprite;

class CCBeatNode : public CCNode {
public:
    float cursorOffsetWidth = 0;
    float spaceHeight = 32;
    float baseNoteWidth = 40;
    const Array<MeasureRender>* measureRenderArr = nullptr;
    BeatRender beatRender;
    const Array<BeatRender>* beatRenderArr = nullptr;
    int beatCount = 0;
    CCStaveSpriteSet* spriteSet = nullptr;
    int stringNum = 6;
    Ref<Node> spriteNode;
    /// The small style: the half-screen band, the vertical stave, the choice staves and the multi-track score.
    bool scaleSizeFlag = false;
    /// Note backgrounds as images instead of the mesh, and the beat text's colour mark: the choice staves.
    bool noShader = false;
    float radius = 20;
    std::vector<float> yArr;
    float dottedScale = 0.6f, deadScale = 0.8f, fretScale = 1;
    bool matchChord = false, hasStroke = false;
    std::vector<std::int8_t> findFretArr;
    bool verticalMode = false;

    void initBeatNode();
    /// vMode 1 on the vertical and choice staves, 0 on the band and the multi-track score.
    void drawBeatNode(int vMode);
    void drawTSA() {}

    void findPreChord();
    void calChordMatch();
    void drawBeatNoteGroup();
    void drawBeatEffect();
    void drawFretNum(int stringIndex, int fret, float x, float y);
    void drawSelected(Color color);
    void drawArpeggio();
    void drawStroke(float y1, float y2, bool wavy, bool down);
    void drawHPS();
    float drawUpTie(float x, float y, float width);
    void drawBend();
    void drawHarmonic();
    void drawPalmMute();
    void drawTimeSignature();

    /// The y of a string index's line; the stave's middle for an index outside it.
    float stringY(int stringIndex) const;

private:
    const BeatRender* beatAt(int index) const;
    const MeasureRender* measureAt(int index) const;
    bool hasNotes() const { return beatRender.noteRenderArr && !beatRender.noteRenderArr.empty(); }
    void drawRest();
    void drawNotes();
    void drawTies(const NoteRender& note, float y);
    Node* tmpl() const { return spriteNode.get(); }
};

} // namespace pellomar
