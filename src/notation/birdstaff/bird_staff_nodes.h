// The nodes of the bird staffs: plain drawers derived from `CCNode`. A layer keeps one drawer of each kind, fills its
// fields from the render records, calls its init operation (which takes a root "ccNode-<index>" from the pool "ccNode"
// and places it) and its draw operation (which hangs images from the pool "imageNode" under that root), and keeps
// the root in its own content. Fields a caller does not set keep the values of the previous use.
//
// Inside a root, y 0 is the bottom staff line and a note at place p stands at p × spaceHeight / 2. The layers (and
// the picture games) make the pools first, with `makeBirdStaffPools`.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/stave/cc_node.h"
#include "platform/base/color.h"

#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class BGSpriteSet;
class Sprite;

/// Makes the staff pools the nodes take from: "spriteNode" (10), "ccNode" (100) and "imageNode" (500), each made again
/// at every call so that a new hand-over starts from full pools. The pool templates are bare rectangles, so that
/// making them stays cheap.
void makeBirdStaffPools(int spriteNodes = 10, int ccNodes = 100, int imageNodes = 500);

/// The image every node makes: a pooled "imageNode" with the sprite at its native size, black, not a pointer target.
Node& createBirdImage(const std::shared_ptr<Sprite>& sprite);

/// The pool the nodes take their images from: "imageNode", unless a screen that also shows a score view, whose
/// glyphs are of another make, names a pool of the bird images' own.
const std::string& birdImagePool();
void useBirdImagePool(std::string pool);
/// Makes a pool of bird images under that name.
void makeBirdImagePool(const std::string& pool, int size);
/// Gives a drawn node back: its images to the bird image pool, its root to "ccNode".
void recycleBirdNode(Node& root);

/// Hangs the picture of `clef` (1 treble, 2 bass, 3 and 4 the C clefs) named "celfNode" under `parent` at `x`, at
/// its height on the staff; the opening clef (`opening`) is a little larger than a change of clef further on.
Node& drawBirdClef(Node& parent, BGSpriteSet* spriteSet, int clef, bool opening, float spaceHeight, float globalScale,
                   float x);

/// One beat of a shooting, voice, two-bird or rhythm staff.
class BGBeatNode : public CCNode {
public:
    float spaceHeight = 0;
    float cursorOffsetWidth = 0;
    float curBeatOffsetWidth = 0;
    Ref<Node> spriteNode;
    BGSpriteSet* spriteSet = nullptr;
    std::vector<std::shared_ptr<Sprite>> experienceGameSprArr;
    bool isExperienceGame = false;
    BeatRender beatRender;
    Array<BeatRender> beatRenderArr;
    int beatCount = 0;
    int curBeatIndex = 0;
    std::shared_ptr<Sprite> birdSprite, effectSprite;
    int pictureType = -1;
    std::string gameType;
    float x = 0;
    int effectNum = 0;
    float effectPosX = 0, effectPosY = 0;
    glm::vec2 noteSize{48, 43};
    glm::vec2 bulletEyenoteSize{60, 60};
    Color whiteColor = Color{};

    void initBeatNode();
    void drawBeatNode();
    void DrawLine(float imageNodeWidth, Node& imageNodeObj);
    void drawBulletEye(float beatPosY);
};

/// One measure of a bird staff: its bar lines and, where it changes, its clef.
class BGMeasureNode : public CCNode {
public:
    float spaceHeight = 0;
    float cursorOffsetWidth = 0;
    float baseNoteWidth = 0;
    Ref<Node> spriteNode;
    BGSpriteSet* spriteSet = nullptr;
    int curCelf = 0;
    int beatCount = 0;
    Array<BeatRender> beatRenderArr;
    MeasureRender measureRender;
    Array<MeasureRender> measureRenderArr;
    int measureCount = 0;
    float globalScale = 0.8f;
    std::string gameType;
    /// The staff holds its opening clef itself, at its left, where it stays while the measures scroll: the first
    /// measure leaves it out.
    bool staffHoldsClef = false;

    void initMeasureNode();
    /// Bar lines, then the clef at x 0; the field `gameType` decides the bar height, not the argument.
    void drawMeasureNode(const std::string& gameType);
    void drawSplit();
    void drawClef(float x);
};

/// The ledger lines under the staff for one bird column.
class BGAddStringNode : public CCNode {
public:
    float spaceHeight = 0;
    BGSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    BeatRender beatRender;
    std::string gameType;
    int i = 0;
    float birdSpace = 0;
    float posX = 0;
    float x = 0;

    /// Makes the root and draws its lines.
    void initBeatNode();
    void DrawLine(float imageNodeWidth);
};

/// One bird of the two-bird, five-bird and put-bird games, with its sharp or flat sign.
class BGTwoBirdBeatNode : public CCNode {
public:
    float spaceHeight = 0;
    float cursorOffsetWidth = 0;
    Ref<Node> spriteNode;
    BGSpriteSet* spriteSet = nullptr;
    Ref<Node> lineParent;
    BeatRender beatRender;
    Array<BeatRender> beatRenderArr;
    int beatCount = 0;
    int i = 0;
    std::string gameType;
    std::shared_ptr<Sprite> birdSprite, effectSprite, descSprite, ascSprite;
    float x = 0;
    glm::vec2 noteSize{44, 51};
    int effectNum = 0;
    float effectPosX = 0, effectPosY = 0;
    float posX = 0, birdSpace = 0;
    /// Put-bird ledger lines drawn by this drawer so far: after two draws it adds no more.
    int lineNum = 0;
    /// Put-bird ledger lines of the last draw, handed to the caller, who clears the list.
    std::vector<Ref<Node>> addStringList;
    Color whiteColor = Color{};

    /// Put-bird: the target heights of bird 0 and bird 1, the x of the last bird drawn and the pieces of the
    /// current note already placed right (shared with the drag of the put-bird game).
    static inline std::array<float, 2> yArr{0, 0};
    static inline float xPos = 0;
    static inline std::vector<Ref<Node>> correctBirdList;

    void initBeatNode();
    void drawBeatNode();
    void CreateHalfNoteWithSprite(const std::shared_ptr<Sprite>& sprite, float beatPosX, float beatPosY,
                                  int halfNoteType);
    void DrawLine(float imageNodeWidth, Node& imageNodeObj);
    /// 1 for a sharp, 0 for a flat, -1 for neither.
    static int GetHalfNoteType(const BeatRender& beatRender);
};

/// Node kinds the layers hold that draw nothing.
class BGRhythmNode : public CCNode {
public:
    void InitRhythmNode() {}
};

class BGStringNote : public CCNode {
public:
    float spaceHeight = 0;
    BGSpriteSet* spriteSet = nullptr;
    Ref<Node> spriteNode;
    int stringCount = 0;
    void initStringNode() {}
};

} // namespace pellomar
