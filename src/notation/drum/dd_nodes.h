// The djembe score's glyph set and its two node builders. `DDSpriteSet` holds every glyph a djembe node draws: the
// notation glyphs of the music font (heads for the three strokes, flags, dots, rests, digits) and the drawn pictures
// of the simple mode (hands at the stroke's height, note values, side marks, the hit ribbon). `DDBeatNode` draws one
// beat (heads around y = 0, stem, flag, dots or rest, the hand letter or picture), `DDMeasureNode` one measure (bar
// lines, beams, time signature, number). The layer keeps one builder of each kind, copies a record into it, sets its
// fields and calls init and draw; the builder hands back the drawn node through `getGameObject`.
//
// Glyphs are pooled images ("imageNode") and texts ("textNode"); a node is a "ccNode". Note heads are named
// "imageNode-doColor" so that the layer can colour them by verdict; the simple mode's ribbon is "imageNode_effect".
#pragma once

#include "engines/score/render_tree.h"
#include "notation/drum/djembe_rules.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/stave/cc_node.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pellomar {

class Sprite;

class DDSpriteSet : public StaffGlyphs {
public:
    /// The set of the process, filled on first use.
    static DDSpriteSet& Instance();

    /// Fills every glyph; one that cannot be had stays empty and draws nothing.
    void Init();
    bool isReady() const { return ready_; }
    /// A glyph by its field name ("noteHeadBass", "handLowLeft"); null for an unknown or empty one.
    SpritePtr FindSprite(std::string_view name) const;

    SpritePtr noteHeadBass, noteHeadTone, noteHeadSlap, noteHeadDead;
    SpritePtr handHighLeft, handHighRight, handMiddleLeft, handMiddleRight, handLowLeft, handLowRight;
    SpritePtr eight, two, four, full, sixteen;
    SpritePtr left, right;
    SpritePtr effect;

    /// The simple mode's hand picture.
    SpritePtr hand(djembe::HandPicture picture) const;

private:
    Fields fields();
    bool ready_ = false;
};

/// The six hand pictures of the advanced mode, in the order high, middle, low and left before right.
struct DDHandSprites {
    std::shared_ptr<Sprite> highLeft, highRight, middleLeft, middleRight, lowLeft, lowRight;
    std::shared_ptr<Sprite> of(djembe::HandPicture picture) const;
};

class DDBeatNode : public CCNode {
public:
    using BeatType = djembe::BeatType;

    float spaceHeight = 20;
    float cursorOffsetWidth = 0;
    DDSpriteSet* spriteSet = nullptr;
    BeatRender beatRender;
    const Array<BeatRender>* beatRenderArr = nullptr;
    int beatCount = 0;
    float stemWidth = 2;
    bool advancedMode = false;
    DDHandSprites handSprites;
    ModeType modeType = ModeType::None;
    /// The side mark the last hand picture chose; the simple mode's pictures use it.
    std::shared_ptr<Sprite> aboutSprite;

    /// Takes a "ccNode", names it "ccNode-<beat>" and places it at the beat's offset right of the cursor.
    void initBeatNode();
    void drawBeatNode();
    void drawBeatNoteGroup();
    void drawHandFlag();
    /// The simple mode's note value, side mark and ribbon on the beat node.
    void DrawNote(Node& node);
    /// A picture under `parent`, placed by what it shows.
    enum class Picture { NoteValue, Side, Effect, Hand };
    Node* CloneObj(const std::shared_ptr<Sprite>& sprite, Node& parent, Picture kind);

    BeatType getBeatType() const { return _beatType; }
    std::shared_ptr<Sprite> getNoteHead() const;
    /// The side mark of the first note's first finger: right for -2, left for any other, none without fingers.
    std::shared_ptr<Sprite> JudgeLOrR() const;

private:
    bool simple() const { return modeType == ModeType::Simpleness; }
    /// The first note's first finger; none when the score gives no fingering.
    std::optional<int> firstFinger() const;
    Node* glyph(const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale);
    float headWidth() const;

    BeatType _beatType = BeatType::Bass;
};

class DDMeasureNode : public CCNode {
public:
    float spaceHeight = 20;
    float cursorOffsetWidth = 0;
    float baseNoteWidth = DDConfig::baseNoteWidth;
    DDSpriteSet* spriteSet = nullptr;
    int curCelf = 0;
    int beatCount = 0;
    const Array<BeatRender>* beatRenderArr = nullptr;
    MeasureRender measureRender;
    const Array<MeasureRender>* measureRenderArr = nullptr;
    int measureCount = 0;
    float stemWidth = 2;
    /// Half the judge line's width: the piece's first signature stands clear left of it, where the line waits.
    float judgeLineHalfWidth = 0;

    void initMeasureNode();
    void drawMeasureNode();
    /// The bar line; gives its x.
    float drawSplit();
    void drawNoteBar();
    void drawGroup(int first, int length);
    void drawTimeSignature(float x);
    void drawMeasureRenderIndex(float x);

private:
    const BeatRender* beat(int index) const;
    Node* glyph(const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale,
                Node* parent = nullptr);
    Node* block(glm::vec2 pivot, glm::vec2 size, float x, float y);
    float headWidth() const;
};

} // namespace pellomar
