// The drawers of numbered (jianpu) notation: a beat's degree digits with octave dots, dashes, underlines' partner
// marks, augmentation dots and ties; a measure's bar lines, underlines and tuplets; a chord name over the line.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/stave/cc_node.h"

#include <memory>

namespace pellomar {

class CCStaveSpriteSet;
class Sprite;

class NSBeatNode : public CCNode {
public:
    Array<BeatRender>* beatRenderArr = nullptr;
    BeatRender beatRender;
    Ref<Node> spriteNode;
    CCStaveSpriteSet* spriteSet = nullptr;
    float cursorOffsetWidth = 0;
    std::shared_ptr<Sprite> numSprite;
    float radius = 20;

    void initBeatNode();
    void drawBeatNode();
    /// Draws one degree with its octave dots, accidental and dashes at height y; returns the room its upper dots take.
    float drawNum(int numbered, int octave, float x, float y);
    void drawBeatNoteGroup();
    void drawDotted();

    /// Dashes after a half or whole note: 1 (2 dotted, 3 double dotted) for a half, 3 (5, 6) for a whole.
    static int dashCount(int duration, bool dotted, bool doubleDotted);
    /// Sorts a beat's notes low to high by octave and degree, keeping equal keys in order.
    static void sortNotes(std::vector<NoteRender>& notes);
};

class NSMeasureNode : public CCNode {
public:
    float baseNoteWidth = 40;
    int measureCount = 0;
    MeasureRender measureRender;
    const Array<MeasureRender>* measureRenderArr = nullptr;
    const Array<BeatRender>* beatRenderArr = nullptr;
    CCStaveSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    float cursorOffsetWidth = 0;
    float radius = 20;
    float numWidth = 20, numHeight = 30;

    void initMeasureNode();
    void drawMeasureNode();
    float drawSplit();
    void drawNoteBar();
    void drawGroup(int first, int count);
    void drawSingle(int beat);
    void drawTuplet();

    /// Underlines of a lone beat: 1 for an eighth, 2 a sixteenth, 3 a 32nd, 4 a 64th; none for a quarter or longer.
    static int underlineCount(int duration);

private:
    const BeatRender* beatAt(int index) const;
    float xOf(int index) const;
    void line(float start, float span, float y);
};

class NSChordNode : public CCNode {
public:
    NSChordNode() = default;
    float cursorOffsetWidth = 0;
    ChordRender chordRender;
    int chordRenderIndex = 0, beatRenderIndex = 0, curStringNum = 6;
    CCStaveSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    float radius = 0;
    float chordTableWidth = 72;

    void initChordNode(float contentHeight);
    void drawChordNode(int mode);
    void drawChordName(const std::string& name);
    static float getHeight(float spaceHeight) { return spaceHeight + 40; }
};

/// What a view hands the numbered drawers: the sprites, the template of glyph objects, where beat 0 stands and the
/// note width the score was laid out with.
struct NSDrawContext {
    CCStaveSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    float cursorOffsetWidth = 0;
    float baseNoteWidth = 40;
};

/// Beat or measure `index` of a track, filled into the drawer and drawn; none outside the track.
Node* drawNSBeat(NSBeatNode& drawer, const NSDrawContext& c, const TrackRender& track, int index);
Node* drawNSMeasure(NSMeasureNode& drawer, const NSDrawContext& c, const TrackRender& track, int index);
Node* drawNSChord(NSChordNode& drawer, const NSDrawContext& c, const ChordRender& chord);

} // namespace pellomar
