// The drawer of what a tablature measure holds apart from its notes: bar lines, stems, beams and flags (the measure
// mesh, or images), dots of dotted notes, tuplet brackets, the measure number, tempo and key marks, and on the first
// measure the box of a non-standard tuning and the capo mark.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/stave/cc_node.h"

#include <vector>

namespace pellomar {

class CCStaveSpriteSet;

class CCMeasureNode : public CCNode {
public:
    float cursorOffsetWidth = 0;
    float spaceHeight = 32;
    float baseNoteWidth = 40;
    const Array<BeatRender>* beatRenderArr = nullptr;
    int beatCount = 0;
    bool scaleSizeFlag = false;
    MeasureRender measureRender;
    const Array<MeasureRender>* measureRenderArr = nullptr;
    int measureCount = 0;
    CCStaveSpriteSet* spriteSet = nullptr;
    int stringNum = 6;
    Ref<Node> spriteNode;
    bool noShader = false;
    float bottomY = 0;
    float radius = 20;
    std::vector<float> yArr;
    float dottedScale = 0.6f, measureIndexScale = 0.5f, tupleNumScale = 0.8f, timeSignScale = 0.8f;
    bool verticalMode = false;

    void initMeasureNode();
    /// vMode 1 on the vertical, choice and multi-track staves; topicMode 1 on the choice staves (numbers from 1, no
    /// tempo or key).
    void drawMeasureNode(int vMode, int topicMode);
    /// The first measure only: `leftWidth` is the cursor offset on the band, 0 elsewhere.
    void drawCapoTune(int capo, const std::vector<int>& tuneArr, int instrument, int trackStringNum, float leftWidth);

    float drawSplit();
    void drawNoteBar();
    void drawSingle(int beat);
    void drawGroup(int first, int count);
    void drawTuplet();
    void drawMeasureRenderIndex(float x, int topicMode);
    void drawTempo(float x);
    void drawKeySignature(float x);
    void drawLine(float x, float y, float width, float height);

    float stringY(int stringIndex) const;

private:
    const BeatRender* beatAt(int index) const;
    const MeasureRender* measureAt(int index) const;
    bool useMesh() const;
    /// Whether this is the horizontal band's first measure, whose key and tempo stand before its bar line.
    bool opensBand() const;
    Node* tmpl() const { return spriteNode.get(); }
    void drawDot(const BeatRender& b, float x, float y, Color color);
};

} // namespace pellomar
