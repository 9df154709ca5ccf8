/*
 * Lays out a djembe score from pooled picture nodes, beat by beat and measure by measure. For
 * both, the init method must run first: it takes the node under which the draw method then hangs
 * its pictures. Beats draw heads, stems, flags, rests and hands, while measures draw bar lines,
 * beams, signatures and bar numbers. A beamed note is therefore split between two classes, whose
 * parts meet at DDConfig::beatEndY. The glyphs come from one shared set, filled on first use,
 * which borrows the staff's notation and adds the drum's own pictures.
 */
#include "notation/drum/dd_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/base/log.h"
#include "platform/render/font.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/ui/kit_icons.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/skew_image.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
using namespace djembe;

constexpr const char* kArt = "drumdjembe/art/";
constexpr float kScale = DDConfig::globalScale;
const Color kBlack{0, 0, 0, 1};
const Color kWhite{1, 1, 1, 1};
const Color kMeasureNumber{0.5f, 0.5f, 0.5f, 1};
// Bar numbers a child can read: the index digits stand as tall as the smallest words (24 units), not at the
// notes' own scale, where they are 15.
constexpr float kMeasureNumberScale = 0.86f;
// Between the first signature and what stands right of it.
constexpr float kSignatureGap = 10;
/// The simple mode's pictures hang from these heights: the hand over the line, the others under it.
constexpr float kSimpleHandY = 60, kHandY = -30;
// Positions count from the top centre of the parent, where CloneObj anchors its pictures.
constexpr glm::vec2 kNoteValueAt{7, 18}, kSideAt{25, -68}, kSideSize{36, 40}, kEffectSize{224, 44};

// A missing sprite measures 0, so sums of widths and heights need no null check of their own.
float w(const std::shared_ptr<Sprite>& s) { return s ? s->rect().width : 0; }
float h(const std::shared_ptr<Sprite>& s) { return s ? s->rect().height : 0; }

std::shared_ptr<Sprite> picture(const std::string& name) { return kitIcon(name); }

/// A glyph image from the pool "imageNode" under `parent`: black, at its sprite's size.
Node* image(Node& parent, const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale,
            Color color = kBlack) {
    Node* g = SkewImageExtend::createSkewImageWithSprite(nullptr, sprite, "imageNode", true, color);
    if (!g) return nullptr;
    g->setName("imageNode");
    // Anchored to the parent's left edge at mid height, so x counts from the start of the beat or
    // measure and y from the drum line.
    if (auto* rt = RectTransform::of(*g)) rt->setAnchors({0, 0.5f}, {0, 0.5f});
    G::setAnchorPoint(*g, pivot);
    G::addChild(parent, *g);
    G::setPosition(*g, x, y);
    G::setScale(*g, scale);
    return g;
}

// Gives `owner` its node, from the pool or newly made if the pool has none. The node gets no
// parent here.
Node& takeCcNode(CCNode& owner, const std::string& name, float x) {
    Node* n = ObjectPool::getInstance().take("ccNode");
    if (!n) n = new Node(name);
    // Must come before the lines below, which use the RectTransform without a check.
    if (!RectTransform::of(*n)) n->add<RectTransform>();
    // A pooled node may still carry values of its last use, so name, anchors, pivot, size and
    // scale are all set again. The size is zero: the node is only an origin for what is drawn
    // under it.
    n->setName(name);
    auto* rt = RectTransform::of(*n);
    rt->setAnchors({0, 0.5f}, {0, 0.5f});
    rt->setPivot({0, 0.5f});
    rt->setSizeDelta({0, 0});
    n->transform().setLocalScale({1, 1, 1});
    G::setPosition(*n, x, 0);
    owner.gameObject.reset(n);
    return *n;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// The glyph set

DDSpriteSet& DDSpriteSet::Instance() {
    // The pictures are fetched on the first call, not at program start; `ready_` keeps later calls
    // from fetching them again.
    static DDSpriteSet set;
    if (!set.ready_) set.Init();
    return set;
}

// Maps each name to the address of its member, not to a copy, so a lookup sees what the member
// holds at that moment. A drum sprite that FindSprite should find by name needs a row here.
DDSpriteSet::Fields DDSpriteSet::fields() {
    Fields f{{"noteHeadBass", &noteHeadBass},
             {"noteHeadTone", &noteHeadTone},
             {"noteHeadSlap", &noteHeadSlap},
             {"noteHeadDead", &noteHeadDead},
             {"handHighLeft", &handHighLeft},
             {"handHighRight", &handHighRight},
             {"handMiddleLeft", &handMiddleLeft},
             {"handMiddleRight", &handMiddleRight},
             {"handLowLeft", &handLowLeft},
             {"handLowRight", &handLowRight},
             {"eight", &eight},
             {"two", &two},
             {"four", &four},
             {"full", &full},
             {"sixteen", &sixteen},
             {"left", &left},
             {"right", &right},
             {"effect", &effect}};
    addStaffFields(f);
    return f;
}

void DDSpriteSet::Init() {
    logInfo("MNSpriteSet init");
    MNSpriteSet& mn = MNSpriteSet::Instance();
    // The notation glyphs are the staff's; a stroke is told by where its head sits, a slap also by its cross.
    static_cast<StaffGlyphs&>(*this) = mn;
    // Bass and tone share one picture; drawBeatNoteGroup sets them apart by height, the bass below
    // the line and the tone on it.
    noteHeadBass = noteHeadTone = mn.noteHeadQuarter;
    noteHeadSlap = mn.noteDead;
    noteHeadDead = glyphSprite("noteheads.s2xcircle", 120);
    // Without the circled cross, a dead stroke falls back to the same cross the slap uses.
    if (!noteHeadDead) noteHeadDead = mn.noteDead;
    const std::string art = kArt;
    handHighLeft = picture(art + "hand_high_left");
    handHighRight = picture(art + "hand_high_right");
    handMiddleLeft = picture(art + "hand_middle_left");
    handMiddleRight = picture(art + "hand_middle_right");
    handLowLeft = picture(art + "hand_low_left");
    handLowRight = picture(art + "hand_low_right");
    // The note values are the drum score's own pictures.
    full = picture("zqgame/sprites/note_whole");
    two = picture("zqgame/sprites/note_half");
    four = picture("zqgame/sprites/note_quarter");
    eight = picture("zqgame/sprites/note_eighth");
    sixteen = picture("zqgame/sprites/note_sixteenth");
    // Which hand strikes: a badge in the colour of that hand's cuff, its arrow pointing to that side. A second hand
    // beside the stroke's own picture would read as a second stroke.
    left = picture(art + "side_left");
    right = picture(art + "side_right");
    effect = picture(art + "effect_hit");
    // Set even if a picture came back null, so a failed fetch is not tried again and the null
    // stays in the set.
    ready_ = true;
}

// Returns null for an unknown name. The const_cast is needed because fields() hands out writable
// addresses; here they are only read. The table is built anew on each call, so a caller that needs
// a sprite often does better to keep it.
DDSpriteSet::SpritePtr DDSpriteSet::FindSprite(std::string_view name) const {
    auto slots = const_cast<DDSpriteSet*>(this)->fields();
    auto it = slots.find(name);
    return it == slots.end() ? nullptr : *it->second;
}

// A height other than High or Middle takes the low picture, and a hand other than Left takes the
// right one.
DDSpriteSet::SpritePtr DDSpriteSet::hand(HandPicture p) const {
    const bool l = p.hand == Hand::Left;
    switch (p.height) {
    case HandHeight::High: return l ? handHighLeft : handHighRight;
    case HandHeight::Middle: return l ? handMiddleLeft : handMiddleRight;
    default: return l ? handLowLeft : handLowRight;
    }
}

// Makes the same choice as DDSpriteSet::hand, but among the beat's own set of pictures, which
// drawHandFlag uses in advanced mode outside the simple one.
std::shared_ptr<Sprite> DDHandSprites::of(HandPicture p) const {
    const bool l = p.hand == Hand::Left;
    switch (p.height) {
    case HandHeight::High: return l ? highLeft : highRight;
    case HandHeight::Middle: return l ? middleLeft : middleRight;
    default: return l ? lowLeft : lowRight;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Beats

float DDBeatNode::headWidth() const { return w(spriteSet ? spriteSet->noteHeadBass : nullptr) * kScale; }

// Draws nothing and returns null until initBeatNode has given the beat its node.
Node* DDBeatNode::glyph(const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale) {
    return gameObject ? image(*gameObject, sprite, pivot, x, y, scale) : nullptr;
}

void DDBeatNode::initBeatNode() {
    takeCcNode(*this, "ccNode-" + std::to_string(beatRender.beatRenderIndex),
               beatRender.beatOffsetWidth + cursorOffsetWidth);
    // The first pitch alone decides the stroke of the whole beat. An empty beat counts as Bass,
    // which gives `_beatType` a defined value for rests too.
    if (beatRender.isEmpty != 1 && !beatRender.pitchArr.empty()) _beatType = beatTypeOf(beatRender.pitchArr[0]);
    else _beatType = BeatType::Bass;
}

void DDBeatNode::drawBeatNode() {
    // The simple mode shows no notation; drawHandFlag gives it pictures for the hand, the note
    // value and the side instead.
    if (!simple()) drawBeatNoteGroup();
    drawHandFlag();
}

std::shared_ptr<Sprite> DDBeatNode::getNoteHead() const {
    if (!spriteSet) return nullptr;
    switch (_beatType) {
    case BeatType::Tone: return spriteSet->noteHeadTone;
    case BeatType::Slap: return spriteSet->noteHeadSlap;
    default: return spriteSet->noteHeadBass;
    }
}

void DDBeatNode::drawBeatNoteGroup() {
    if (!spriteSet || !gameObject) return;
    const BeatRender& b = beatRender;
    const auto& notes = b.noteRenderLinearArr;
    // A null array and an empty one differ: null means there is nothing to draw, empty means a
    // rest.
    if (notes.isNull()) return;
    if (notes.empty()) {
        const std::string_view rest = restOf(b.duration);
        if (rest.empty()) return;
        const auto sprite = spriteSet->FindSprite(rest);
        glyph(sprite, {0, 0.5f}, 0, 0, kScale);
        // The dot stands one stem width right of the rest and half a space above the line.
        if (b.isDotted == 1)
            glyph(spriteSet->dotted, {0, 0.5f}, w(sprite) * kScale + stemWidth, spaceHeight / 2, kScale * 0.8f);
        return;
    }
    const auto head = getNoteHead();
    const float hh = h(head) * kScale, hw = w(head) * kScale;
    float y = 0, lastY = 0;
    bool dead = false;
    for (int i = 0; i < notes.count(); ++i) {
        dead = dead || notes[static_cast<std::size_t>(i)].isDead == 1;
        // The stroke sets the height of the head's centre. With a head 20 units tall, a bass sits
        // at -10, its top touching the line, a slap at 10, its foot touching it, and a tone at 0.
        // Notes of one beat share that height and are drawn over each other.
        switch (_beatType) {
        case BeatType::Bass: y = -hh / 2; break;
        case BeatType::Slap: y = hh / 2; break;
        default: y = i == 0 ? 0 : lastY; break;
        }
        if (Node* g = glyph(dead ? spriteSet->noteHeadDead : head, {0, 0.5f}, 0, y, kScale))
            g->setName("imageNode-doColor");
        lastY = y;
    }
    float y0 = lastY;
    // A duration of 1 gets neither stem nor flag. `y0` is the foot of the stem and later also the
    // height of the dot.
    if (b.duration > 1) {
        // The stem of a slap starts at the top of its cross, not at the centre: with a 20-unit
        // head, at 20 instead of 10. A beat whose first note is dead keeps the centre.
        if (_beatType == BeatType::Slap && notes[0].isDead != 1) y0 += hh / 2;
        // A plain block stretched into a stem: its lower right corner stands at the head's right
        // edge, and it reaches up to beatEndY, where flags and beams attach.
        if (Node* stem = glyph(spriteSet->unit44, {1, 0}, hw, y0, 1))
            G::setContentSize(*stem, {stemWidth, std::abs(y0 - DDConfig::beatEndY)});
        // The groups of both neighbours tell needsFlag whether this beat stands alone; -1 takes
        // the place of a neighbour past either end of the array. Beams of groups are drawn by
        // DDMeasureNode::drawNoteBar, so a flag here would come on top of them.
        const Array<BeatRender>* all = beatRenderArr;
        const int i = b.beatRenderIndex;
        const int previous =
            all && i > 0 && i - 1 < all->count() ? (*all)[static_cast<std::size_t>(i - 1)].groupNum : -1;
        const int next = all && i + 1 < all->count() ? (*all)[static_cast<std::size_t>(i + 1)].groupNum : -1;
        if (needsFlag(b.duration, b.groupNum, previous, next))
            glyph(spriteSet->FindSprite(flagOf(b.duration)), {0, 1}, hw - stemWidth + 1, DDConfig::beatEndY, kScale);
    }
    // A single dot wins if both marks are set. It sits level with the stem's foot, but at height
    // 0, as for a tone, it moves up half a space to clear the line.
    const auto dot = b.isDotted == 1 ? spriteSet->dotted : b.isDoubleDotted == 1 ? spriteSet->doubleDotted : nullptr;
    if (dot)
        for (int i = 0; i < notes.count(); ++i)
            glyph(dot, {0, 0.5f}, hw + 10, y0 == 0 ? spaceHeight / 2 : y0, kScale * 0.8f);
}

// The first finger of the first note speaks for the whole beat. An empty result means that no hand
// is marked, and callers then choose by pitch, fall back to a default or draw nothing.
std::optional<int> DDBeatNode::firstFinger() const {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (notes.empty() || notes[0].fingerArr.empty()) return std::nullopt;
    const int f = notes[0].fingerArr[0];
    // A score without fingering marks its slots -1.
    if (f == -1) return std::nullopt;
    return f;
}

std::shared_ptr<Sprite> DDBeatNode::JudgeLOrR() const {
    const auto f = firstFinger();
    if (!f || !spriteSet) return nullptr;
    // Only -2 reads as the right hand; any other marked finger reads as the left.
    return *f == -2 ? spriteSet->right : spriteSet->left;
}

// Shows which hand strikes, in one of three ways: the simple mode hangs a hand picture over the
// line with its extras, the advanced mode a hand picture under the line, and otherwise a letter
// stands there, provided the beat has a fingering.
void DDBeatNode::drawHandFlag() {
    if (!gameObject || beatRender.isEmpty == 1) return;
    const auto finger = firstFinger();
    if (!finger && beatRender.pitchArr.empty()) return;
    const float W = headWidth();
    const float H = h(spriteSet ? spriteSet->noteHeadBass : nullptr) * kScale;
    if (advancedMode || simple()) {
        std::shared_ptr<Sprite> sprite;
        // Without a fingering the simple mode derives the hand from the first pitch. Some pitches
        // may yield no hand, and then `sprite` stays null.
        if (!finger && simple()) {
            if (const auto p = simpleHandOf(beatRender.pitchArr.empty() ? 0 : beatRender.pitchArr[0])) {
                sprite = spriteSet ? spriteSet->hand(*p) : nullptr;
                aboutSprite = spriteSet ? (p->hand == Hand::Right ? spriteSet->right : spriteSet->left) : nullptr;
            }
        } else {
            // Only the advanced mode gets here without a finger, and it then takes the right hand
            // (-2, as in JudgeLOrR). `aboutSprite` has to be set before DrawNote runs below, since
            // that draws it as the side badge.
            const HandPicture p = fingeredHand(_beatType, finger.value_or(-2));
            sprite = simple() ? (spriteSet ? spriteSet->hand(p) : nullptr) : handSprites.of(p);
            if (spriteSet) aboutSprite = p.hand == Hand::Right ? spriteSet->right : spriteSet->left;
        }
        // CloneObj leaves the picture at its default place. Its pivot is the top centre, so an x
        // of half a head width centres it on the note head.
        if (Node* n = CloneObj(sprite, *gameObject, Picture::Hand))
            G::setPosition(*n, W / 2, simple() ? kSimpleHandY : kHandY);
        // Does nothing in advanced mode unless the simple mode is on as well.
        DrawNote(*gameObject);
        return;
    }
    if (!finger) return;
    // There is no fallback here as in takeCcNode: if the pool has no text node, the beat simply
    // goes without its letter.
    Node* t = ObjectPool::getInstance().take("textNode");
    if (!t) return;
    t->setName("textNode");
    if (auto* rt = RectTransform::of(*t)) rt->setAnchors({0, 0.5f}, {0, 0.5f});
    // With the pivot at the top centre, the letter hangs down from kHandY, centred under the head
    // in a box as large as the head.
    G::setAnchorPoint(*t, {0.5f, 1});
    G::setContentSize(*t, {W, H});
    G::setText(*t, std::string(handLetter(*finger)));
    G::addChild(*gameObject, *t);
    G::setPosition(*t, W / 2, kHandY);
}

// Adds the simple mode's extras: note value, side badge and the hidden hit effect. A duration
// without a picture name just leaves out the value.
void DDBeatNode::DrawNote(Node& node) {
    if (!simple() || beatRender.isEmpty == 1 || !spriteSet) return;
    if (const std::string_view value = simpleNoteValue(beatRender.duration); !value.empty())
        CloneObj(spriteSet->FindSprite(value), node, Picture::NoteValue);
    if (aboutSprite) CloneObj(aboutSprite, node, Picture::Side);
    CloneObj(spriteSet->effect, node, Picture::Effect);
}

Node* DDBeatNode::CloneObj(const std::shared_ptr<Sprite>& sprite, Node& parent, Picture kind) {
    // These pictures have colours of their own, so they get white instead of the glyphs' black.
    Node* n = image(parent, sprite, {0.5f, 1}, 0, -30, 1, kWhite);
    if (!n) return nullptr;
    // Replaces the left-middle anchors set by image(), so that the offsets below count from the
    // parent's top centre.
    if (auto* rt = RectTransform::of(*n)) rt->setAnchors({0.5f, 1}, {0.5f, 1});
    G::setAnchorPoint(*n, {0.5f, 1});
    G::setPosition(*n, 0, -30);
    // Side and effect are forced to a fixed size whatever their sprite measures; hand and note
    // value keep their sprite's size. The hand stays at the default place until drawHandFlag moves
    // it.
    switch (kind) {
    case Picture::NoteValue: G::setPosition(*n, kNoteValueAt); break;
    case Picture::Side:
        G::setContentSize(*n, kSideSize);
        G::setPosition(*n, kSideAt);
        break;
    case Picture::Effect:
        G::setContentSize(*n, kEffectSize);
        n->setName("imageNode_effect");
        // Starts invisible; its separate name tells it from the other pictures, which are all
        // "imageNode".
        G::setAlpha(*n, 0);
        break;
    case Picture::Hand: break;
    }
    return n;
}

// ---------------------------------------------------------------------------------------------------------------
// Measures

float DDMeasureNode::headWidth() const { return w(spriteSet ? spriteSet->noteHeadBass : nullptr) * kScale; }

// Takes an index into the whole beat array, not one within the measure. Callers check the result
// for null.
const BeatRender* DDMeasureNode::beat(int index) const { return itemAt(beatRenderArr, index); }

Node* DDMeasureNode::glyph(const std::shared_ptr<Sprite>& sprite, glm::vec2 pivot, float x, float y, float scale,
                           Node* parent) {
    // Without a parent the glyph goes under the measure's own node; drawTimeSignature passes its
    // box instead.
    Node* owner = parent ? parent : gameObject.get();
    return owner ? image(*owner, sprite, pivot, x, y, scale) : nullptr;
}

// A filled rectangle, made by stretching the unit glyph. Bar lines and beams are built from it. It
// is drawn at scale 1, so `size` is the size on the score.
Node* DDMeasureNode::block(glm::vec2 pivot, glm::vec2 size, float x, float y) {
    Node* g = glyph(spriteSet ? spriteSet->unit44 : nullptr, pivot, x, y, 1);
    if (g) G::setContentSize(*g, size);
    return g;
}

void DDMeasureNode::initMeasureNode() {
    takeCcNode(*this, "ccNode-" + std::to_string(measureRender.measureRenderIndex),
               measureRender.measureOffsetWidth + cursorOffsetWidth);
}

// drawSplit comes first because the signature and the bar number are placed from the x of the bar
// line it returns.
void DDMeasureNode::drawMeasureNode() {
    const float x = drawSplit();
    drawNoteBar();
    drawTimeSignature(x);
    drawMeasureRenderIndex(x);
}

// Each measure draws the line at its own start, and the last one also the closing line, since no
// measure follows to draw it.
float DDMeasureNode::drawSplit() {
    float x = 0;
    // From the second measure on, the line is placed by the space left after the head of the beat
    // before it. If this measure starts at beat 8, that is beat 7. The first measure has no such
    // beat and keeps 0.
    if (measureRender.measureRenderIndex > 0)
        if (const BeatRender* before = beat(measureRender.beatOffsetLength - 1))
            x = barLineX(baseNoteWidth, before->beatWidth - headWidth());
    block({0.5f, 0.5f}, {1, DDConfig::measureHeight}, x, 0);
    if (measureRender.measureRenderIndex == measureCount - 1)
        block({0.5f, 0.5f}, {1, DDConfig::measureHeight}, measureRender.measureWidth, 0);
    return x;
}

// Walks the measure's groups, with `first` as the array index of the group's first beat. For a
// measure starting at beat 8 with groups of 2, 1 and 4, it beams beats 8 to 9, passes over 10 and
// beams 11 to 14.
void DDMeasureNode::drawNoteBar() {
    int first = measureRender.beatOffsetLength;
    // The stated length may exceed the array, so the smaller of the two bounds the loop.
    const int groups = std::min(measureRender.lineGroupLength, measureRender.lineGroupArr.count());
    for (int g = 0; g < groups; ++g) {
        const int length = measureRender.lineGroupArr[static_cast<std::size_t>(g)];
        if (length > 1) drawGroup(first, length);
        // A lone beat gets no beam but still has to be counted, or the later groups would start
        // too early. A negative length counts as 0.
        first += std::max(length, 0);
    }
}

void DDMeasureNode::drawGroup(int first, int length) {
    std::vector<int> durations;
    std::vector<float> stemX;
    const float W = headWidth();
    for (int k = first; k < first + length; ++k) {
        const BeatRender* b = beat(k);
        // One missing beat drops the beams of the whole group; nothing has been drawn yet at this
        // point.
        if (!b) return;
        durations.push_back(b->duration);
        // The left edge of the stem, measured from the start of the measure. With a head 12 wide,
        // a stem 1 wide and a beat at 40, it is 51.
        stemX.push_back(W + b->beatOffsetMeasureWidth - stemWidth);
    }
    const float thick = spaceHeight / 2;
    for (const BeamSegment& s : beamsOf(durations, stemX, W, stemWidth)) {
        if (s.level == 0) {
            block({0, 0.5f}, {s.length, thick}, s.x, DDConfig::beatEndY);
            continue;
        }
        // Each further beam lies one space lower. The block hangs from its top edge, so the
        // quarter space centres it on `y`: with a space of 8, level 1 is centred 8 below the stem
        // ends and reaches from 6 to 10 below them.
        const float y = DDConfig::beatEndY - spaceHeight * static_cast<float>(s.level);
        block({0, 1}, {s.length, thick}, s.x, y + spaceHeight / 4);
    }
}

void DDMeasureNode::drawTimeSignature(float x) {
    if (!spriteSet || !gameObject) return;
    const int i = measureRender.measureRenderIndex;
    // Null for the first measure, which marks the piece's opening signature: it is darker and is
    // moved left of the bar line at the end.
    const MeasureRender* previous = measureRenderArr && i > 0 && i - 1 < measureRenderArr->count()
                                        ? &(*measureRenderArr)[static_cast<std::size_t>(i - 1)]
                                        : nullptr;
    if (!showsTimeSignature(!previous, measureRender.numerator, measureRender.denominator,
                            previous ? previous->numerator : 0, previous ? previous->denominator : 0))
        return;
    // The digits hang under a box of their own, so the finished signature can be moved as one
    // piece.
    Node* box = ObjectPool::getInstance().take("ccNode");
    if (!box) return;
    box->setName("ccNode");
    if (!RectTransform::of(*box)) box->add<RectTransform>();
    if (auto* rt = RectTransform::of(*box)) rt->setAnchors({0, 0.5f}, {0, 0.5f});
    G::setAnchorPoint(*box, {0, 0.5f});
    G::addChild(*gameObject, *box);
    G::setPosition(*box, x, 0);
    box->transform().setLocalScale({1, 1, 1});
    const Color colour{0, 0, 0, previous ? 0.5f : 0.8f};
    const std::string top = std::to_string(measureRender.numerator), bottom = std::to_string(measureRender.denominator);
    // A character without a glyph gives null, which is 0 wide and so takes no room in the row.
    const auto digit = [&](char c) {
        const auto it = spriteSet->tempoSpriteMap.find(std::string(1, c));
        return it == spriteSet->tempoSpriteMap.end() ? nullptr : it->second;
    };
    // Centres a single digit over or under a pair. For 6/16 with digits 10 wide, the lower row
    // spans 0 to 20 and the 6 starts at 10 - 5 = 5, so it spans 5 to 15. When both numbers have
    // equally many digits, both rows start at 0.
    float a = 0, b = 0;
    if (top.size() == 1 && bottom.size() == 2) a = kScale * w(digit(bottom[0])) - kScale * w(digit(top[0])) / 2;
    if (top.size() == 2 && bottom.size() == 1) b = kScale * w(digit(top[0])) - kScale * w(digit(bottom[0])) / 2;
    // The upper digits stand 2 units above the line and the lower ones hang 2 below it. After the
    // loops `a` and `b` are the right ends of the rows, and the larger one is the width that an
    // opening signature is moved by.
    for (char c : top) {
        if (Node* g = glyph(digit(c), {0, 0}, a, 2, kScale, box)) G::setColor(*g, colour);
        a += w(digit(c)) * kScale;
    }
    for (char c : bottom) {
        if (Node* g = glyph(digit(c), {0, 1}, b, -2, kScale, box)) G::setColor(*g, colour);
        b += w(digit(c)) * kScale;
    }
    // The piece's first signature stands before its first bar line, clear of the judge line that waits there.
    if (!previous) G::setPositionX(*box, -(std::max(a, b) + kSignatureGap + judgeLineHalfWidth));
}

void DDMeasureNode::drawMeasureRenderIndex(float x) {
    // The lead-in bar (number 0) is no bar of the piece, and it starts where the judge line waits.
    if (!spriteSet || measureRender.measureRenderIndex == 0) return;
    float advance = 0;
    // Each digit is centred on its x, so the first stands right over the bar line and the rest
    // follow to the right. With scaled digits 10 wide, bar 12 has its 1 at x and its 2 at x + 10.
    for (char c : std::to_string(measureRender.measureRenderIndex)) {
        const auto it = spriteSet->indexSpriteMap.find(std::string(1, c));
        const auto sprite = it == spriteSet->indexSpriteMap.end() ? nullptr : it->second;
        if (Node* g = glyph(sprite, {0.5f, 0}, x + advance, DDConfig::measureHeight / 2 + 5, kMeasureNumberScale))
            G::setColor(*g, kMeasureNumber);
        advance += w(sprite) * kMeasureNumberScale;
    }
}

} // namespace pellomar
