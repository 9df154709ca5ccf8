/*
 * Draws numbered notation from laid-out track data: digits with dots, dashes and ties for a beat,
 * bar lines, underlines and tuplets for a measure, and a chord name. The free functions at the end
 * copy one record and the drawing context into a drawer, then call its init method, which takes a
 * node, and its draw method. Beats and measures share one convention: a digit's left edge stands
 * radius to the right of its beat's offset. Ties and underlines read neighbouring beats through a
 * pointer into the track, so the track must outlive the drawing.
 */
#include "notation/numbered/ns_nodes.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_glyphs.h"
#include "platform/base/log.h"
#include "platform/render/texture.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using namespace tabglyph;

// The octave does not affect the choice of image; drawNum adds the octave dots as separate images.
// Without a glyph set the result is null.
std::shared_ptr<Sprite> digitSprite(const CCStaveSpriteSet* s, int numbered, int octave) {
    if (!s) return nullptr;
    // The degree digits of the glyph set; an octave's own image carries its dots where the set has one.
    (void)octave;
    return s->getSolfegeSprite(std::to_string(numbered));
}

} // namespace

// ---------------------------------------------------------------------------------------------------------------
// Beats

int NSBeatNode::dashCount(int duration, bool dotted, bool doubleDotted) {
    // Durations are note-value denominators, so a quarter (4) and anything shorter has no dash. A
    // value that is neither 1 nor 2 but still below 4 falls through to one dash.
    if (duration > 3) return 0;
    if (duration == 2) return doubleDotted ? 3 : dotted ? 2 : 1;
    if (duration == 1) return doubleDotted ? 6 : dotted ? 5 : 3;
    return 1;
}

void NSBeatNode::sortNotes(std::vector<NoteRender>& notes) {
    // Ten per octave keeps single-digit degrees from crossing octaves: degree 7 in octave -1 gives
    // -3, degree 1 in octave 0 gives 1, and degree 1 in octave 1 gives 11. The strict comparison
    // below leaves equal keys in their order.
    auto key = [](const NoteRender& n) { return n.octave * 10 + n.numbered1; };
    for (std::size_t i = 0; i + 1 < notes.size(); ++i)
        for (std::size_t j = 0; j + 1 < notes.size() - i; ++j)
            if (key(notes[j]) > key(notes[j + 1])) std::swap(notes[j], notes[j + 1]);
}

void NSBeatNode::initBeatNode() {
    takeNode(beatRender.beatRenderIndex, beatRender.beatOffsetWidth, cursorOffsetWidth);
    // Half the disc's width; without a disc sprite the previous radius stays.
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : radius;
}

void NSBeatNode::drawBeatNode() {
    if (!gameObject || !spriteSet) return;
    const auto& notes = beatRender.noteRenderArr;
    // A beat with fewer than two notes is drawn from the beat's own degree and octave, not from
    // its note array.
    if (!notes || notes.count() < 2) {
        drawNum(beatRender.numbered, beatRender.octave, 0, 0);
    } else {
        std::vector<NoteRender> sorted = notes.vector();
        sortNotes(sorted);
        // The track's own note array is kept sorted, so a beat drawn again finds its notes in order.
        if (beatRenderArr && beatRender.beatRenderIndex >= 0 && beatRender.beatRenderIndex < beatRenderArr->count())
            const_cast<BeatRender&>((*beatRenderArr)[static_cast<std::size_t>(beatRender.beatRenderIndex)])
                .noteRenderArr = Array<NoteRender>(sorted);
        beatRender.noteRenderArr = Array<NoteRender>(sorted);
        const float d = height(spriteSet->dottedSprite);
        float y = 0;
        // Notes stack upwards from y = 0, lowest first. A low-octave note above the first is
        // raised beforehand to make room for the dots under it: with radius 20, dot height 10 and
        // octave -2 that is 2 × 11 + 5 = 27.
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            const NoteRender& n = sorted[i];
            if (i > 0 && n.octave1 < 0)
                y += std::abs((0.6f * d + 0.25f * radius) * static_cast<float>(n.octave1)) + 0.25f * radius;
            const float h = drawNum(n.numbered1, n.octave1, 0, y);
            // drawNum has just set numSprite, so this is the height of the digit drawn last, plus
            // the room of its upper dots and a small gap.
            y += h + height(numSprite) + 0.25f * radius;
        }
    }
    // Ties and augmentation dots are placed by numSprite, so they must follow the digits; in a
    // chord it is the topmost digit.
    drawBeatNoteGroup();
    if (beatRender.isDotted || beatRender.isDoubleDotted) drawDotted();
}

// Needs the node's object and the sprite set, which drawBeatNode checks. The x argument is
// ignored, as a digit's place across is fixed by radius.
float NSBeatNode::drawNum(int numbered, int octave, float, float y) {
    Node& node = *gameObject;
    const auto digit = digitSprite(spriteSet, numbered, octave);
    numSprite = digit;
    const float w = width(digit), h = height(digit);
    // The white disc behind the digit first, so the digit is drawn over it.
    Node& disc = addImage(node, "backNode1", spriteSet->noteBackgroundSprite, radius + w / 2, y + h / 2, 1,
                          Color{1, 1, 1, 1}, spriteNode.get());
    disc.transform().setLocalPosition({radius + w / 2, y + h / 2, 1});
    if (digit) {
        Node& num = addImage(node, "noteNumNode-" + std::to_string(numbered), digit, radius + w / 2, y + h / 2, 1, kInk,
                             spriteNode.get());
        num.transform().setLocalPosition({radius + w / 2, y + h / 2, -1});
    }
    const float d = height(spriteSet->dottedSprite);
    if (octave != 0) {
        float b = octave > 0 ? y + h + 0.5f * radius : y - 0.25f * radius;
        // Only the lowest digit stands at y = 0, and its lower dots must clear the underlines.
        // With radius 20 the first dot is at -5 for a quarter, -10 for an eighth and -20 for a
        // sixteenth; from a 32nd on it depends on the digit's height instead.
        if (y == 0 && octave < 0) {
            if (beatRender.duration >= 32) b = -h / 2 - 0.5f * radius;
            else if (beatRender.duration >= 8) b = -0.5f * radius * static_cast<float>(beatRender.duration) * 0.125f;
        }
        for (int k = 0; k < std::abs(octave); ++k) {
            addImage(node, "spriteNode", spriteSet->dottedSprite, radius + w / 2, b, 0.6f, kInk, spriteNode.get());
            b += (octave > 0 ? 1 : -1) * (0.6f * d + 0.25f * radius);
        }
    }
    if (beatRender.isAsc || beatRender.isDesc) {
        const auto* little = spriteSet->littleLetterSpriteMap.get();
        if (little)
            if (auto it = little->find(beatRender.isAsc ? "#" : "b"); it != little->end())
                addImage(node, "spriteNode", it->second, radius - width(it->second) / 2, h, 1, kInk, spriteNode.get());
    }
    // The dashes divide the beat's width evenly: three dashes in a width of 160 stand at 40, 80
    // and 120, shifted by radius. Each is stretched to the digit's width.
    const int dashes = dashCount(beatRender.duration, beatRender.isDotted, beatRender.isDoubleDotted);
    const auto& bar = spriteSet->unitBarSprite;
    for (int k = 1; k <= dashes; ++k) {
        const float x = beatRender.beatWidth / static_cast<float>(dashes + 1) * static_cast<float>(k) + radius;
        addImage(node, "unitBarNode", bar, x + w / 2, h / 2, {w / std::max(1.f, width(bar)), 1}, kInk,
                 spriteNode.get());
    }
    // The same step per dot as in the loop above, so the next note of a chord starts above these
    // dots. Lower dots need no room here because the caller has already made it.
    return octave >= 1 ? std::abs((0.6f * d + 0.25f * radius) * static_cast<float>(octave)) : 0;
}

// Joins each tied note to the note with the same index in the previous beat; the first beat of a
// track has none to look back to.
void NSBeatNode::drawBeatNoteGroup() {
    if (!beatRender.noteRenderArr || beatRender.beatRenderIndex < 1 || !beatRenderArr) return;
    const int p = beatRender.beatRenderIndex - 1;
    if (p >= beatRenderArr->count()) return;
    const BeatRender& prev = (*beatRenderArr)[static_cast<std::size_t>(p)];
    const auto& tile = spriteSet->tileSprite;
    const float sx = width(tile), sy = height(tile);
    if (!tile || sx <= 0) return;
    const float w = width(numSprite), h = height(numSprite);
    for (const NoteRender& n : beatRender.noteRenderArr) {
        if (n.isTied != 1) continue;
        // The stored length may differ from the array's count, and the smaller one keeps the reads
        // in range.
        const int len = std::min(prev.length, prev.noteRenderArr.count());
        for (int k = 0; k < len; ++k) {
            if (prev.noteRenderArr[static_cast<std::size_t>(k)].index != n.index) continue;
            const float B = prev.beatWidth;
            // The arc runs from the previous digit's centre to this one's. With radius 20, digit
            // width 20 and a previous beat 80 wide, it is centred at -10 and reaches from -50 to
            // 30.
            Node& arc = addImage(*gameObject, "spriteNode", tile, radius + w / 2 - B / 2,
                                 h + 0.8f * radius - 0.3f * sy + sy * 0.3f, {B / sx, 0.6f}, kInk, spriteNode.get());
            arc.transform().setLocalEulerAngles({0, 0, 180});
            break;
        }
    }
}

void NSBeatNode::drawDotted() {
    // Half and whole notes show their augmentation as extra dashes from dashCount, so a dot here
    // would count it twice.
    if (beatRender.duration < 4) return;
    const auto& dot = beatRender.isDoubleDotted ? spriteSet->doubleDottedSprite : spriteSet->dottedSprite;
    const float w = width(numSprite), h = height(numSprite);
    addImage(*gameObject, "spriteNode", dot, radius + w + 3 + width(dot) / 2, h / 2, 0.6f, kInk, spriteNode.get());
}

// ---------------------------------------------------------------------------------------------------------------
// Measures

int NSMeasureNode::underlineCount(int duration) {
    if (duration < 5) return 0;
    int n = 1;
    // Each halving down to 9 or less adds a line: 32 goes to 16 and then 8, which gives 3. The cap
    // of 4 holds for anything shorter than a 64th.
    for (int d = duration; d > 9 && n < 4; d /= 2) ++n;
    return n;
}

const BeatRender* NSMeasureNode::beatAt(int index) const { return itemAt(beatRenderArr, index); }

// A missing beat yields 0, the same as a beat at the measure's start, so callers that must tell
// them apart ask beatAt first.
float NSMeasureNode::xOf(int index) const {
    const BeatRender* b = beatAt(index);
    return b ? b->beatOffsetMeasureWidth : 0;
}

void NSMeasureNode::initMeasureNode() {
    takeNode(measureRender.measureRenderIndex, measureRender.measureOffsetWidth, cursorOffsetWidth);
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : radius;
    if (spriteSet)
        if (const auto eight = spriteSet->getSolfegeSprite("7")) {
            numWidth = width(eight);
            numHeight = height(eight);
        }
}

void NSMeasureNode::drawMeasureNode() {
    if (!gameObject || !spriteSet) return;
    drawSplit();
    drawNoteBar();
    drawTuplet();
}

// Each measure draws only its left bar line, and the last one also closes the score on its right.
// The line is centred on the digit and runs from -0.3 to 1.3 of its height, or -9 to 39 for a
// height of 30. Returns the left line's x.
float NSMeasureNode::drawSplit() {
    const auto& bar = spriteSet->unitBarSprite;
    const float bw = std::max(1.f, width(bar)), bh = std::max(1.f, height(bar));
    const float x = measureRender.measureRenderIndex == 0 ? 0 : -0.5f * radius;
    const Color grey{0, 0, 0, 0.5f};
    const float tall = numHeight * 1.6f;
    addImage(*gameObject, "unitBarNode", bar, x, tall / 2 - numHeight * 0.3f, {2 / bw, tall / bh}, grey,
             spriteNode.get());
    if (measureRender.measureRenderIndex == measureCount - 1)
        addImage(*gameObject, "spriteNode", bar, measureRender.measureWidth, tall / 2 - numHeight * 0.3f,
                 {2 / bw, tall / bh}, grey, spriteNode.get());
    return x;
}

// Takes a beat offset and adds radius itself, so callers pass spans measured from the digit's left
// edge. A negative span is logged and drawn with its absolute length.
void NSMeasureNode::line(float start, float span, float y) {
    const auto& bar = spriteSet->unitBarSprite;
    const float bw = std::max(1.f, width(bar)), bh = std::max(1.f, height(bar));
    if (span < 0) logError("no!");
    const float from = start + radius;
    (void)bh;
    addImage(*gameObject, "unitBarNode", bar, from + span / 2, y, {std::abs(span) / bw, 1}, kInk, spriteNode.get());
}

void NSMeasureNode::drawNoteBar() {
    int s = 0;
    const int groups = std::min(measureRender.lineGroupLength, measureRender.lineGroupArr.count());
    for (int g = 0; g < groups; ++g) {
        // Each entry says how many consecutive beats it covers. With a measure starting at beat 8,
        // entries 2 and 1 draw a group at 8 and 9 and a lone beat at 10. An entry of 0 or less
        // draws nothing and consumes no beats.
        const int count = measureRender.lineGroupArr[static_cast<std::size_t>(g)];
        if (count > 1) drawGroup(measureRender.beatOffsetLength + s, count);
        else if (count == 1) drawSingle(measureRender.beatOffsetLength + s);
        s += std::max(count, 0);
    }
}

void NSMeasureNode::drawGroup(int f, int n) {
    const int last = f + n - 1;
    const BeatRender* first = beatAt(f);
    const BeatRender* end = beatAt(last);
    if (!first || !end) return;
    const float bh = std::max(1.f, height(spriteSet->unitBarSprite));
    // The first underline joins the whole group, from the first digit's left edge to the last
    // digit's right edge.
    line(xOf(f), xOf(last) + radius + numWidth - (xOf(f) + radius), -3);
    const int levels[] = {16, 32, 64};
    for (int k = 1; k <= 3; ++k) {
        const int d = levels[k - 1];
        for (int i = f; i <= last; ++i) {
            const BeatRender* b = beatAt(i);
            if (!b || b->duration < d) continue;
            const BeatRender* prev = i - 1 >= f ? beatAt(i - 1) : nullptr;
            // Starting at a previous beat that also has this level closes the gap between them.
            // For two sixteenths at 0 and 80, with radius and digit width 20, the first line
            // covers 20 to 80 and the second 20 to 120.
            const float start = prev && prev->duration >= d ? xOf(i - 1) : xOf(i);
            const BeatRender* next = beatAt(i + 1);
            float endX = next ? xOf(i + 1) : 0;
            // A next beat at offset 0 is treated like a missing one, as it gives no end to the
            // right; the line then stops at this digit's own right edge.
            if (!next || endX == 0) endX = xOf(i) + numWidth + radius;
            line(start, endX - (start + radius), -3 - 2 * bh * static_cast<float>(k));
        }
    }
}

void NSMeasureNode::drawSingle(int i) {
    const BeatRender* b = beatAt(i);
    if (!b) return;
    const float bh = std::max(1.f, height(spriteSet->unitBarSprite));
    const int n = underlineCount(b->duration);
    // Same start and step as in drawGroup, so lone and grouped underlines lie level.
    float y = -3;
    for (int k = 0; k < n; ++k) {
        line(xOf(i), radius, y);
        y -= 2 * bh;
    }
}

void NSMeasureNode::drawTuplet() {
    // The four counts are reduced to the smallest because the parallel arrays are read with one
    // index.
    const int n = std::min({measureRender.tupletLength, measureRender.tupletArr.count(),
                            measureRender.tupletIndexArr.count(), measureRender.tupletCountArr.count()});
    const auto& tile = spriteSet->tileSprite;
    const float sx = std::max(1.f, width(tile)), sy = height(tile);
    for (int t = 0; t < n; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const int first = measureRender.beatOffsetLength + measureRender.tupletIndexArr[i];
        // A beat count below 1 is taken as 1, which gives an arc of no width.
        const float a = xOf(first), b = xOf(first + std::max(1, measureRender.tupletCountArr[i]) - 1);
        const float span = b - a;
        // Midway between the outer digits' centres: offsets 0 and 160, with radius and digit width
        // 20, give 110.
        const float c = a + radius + span / 2 + numWidth / 2;
        const float e = numHeight + 0.8f * radius;
        Node& arc = addImage(*gameObject, "spriteNode", tile, c, e - 0.3f * sy + sy * 0.3f, {span / sx, 0.6f}, kInk,
                             spriteNode.get());
        arc.transform().setLocalEulerAngles({0, 0, 180});
        // The white disc covers the middle of the arc, so it goes after the arc and before the
        // number.
        addImage(*gameObject, "spriteNode", spriteSet->noteBackgroundSprite, c, e, 0.5f, Color{1, 1, 1, 1},
                 spriteNode.get());
        drawRun(*gameObject, std::to_string(measureRender.tupletArr[i]), c, e, kInk,
                spriteSet->tupletNumSpriteMap.get(), GlyphAlign::Centre, 0.8f, spriteNode.get());
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Chord names

void NSChordNode::initChordNode(float contentHeight) {
    takeNode(chordRenderIndex, chordRender.chordOffsetWidth, cursorOffsetWidth);
    if (gameObject) GameObjectPanelExtend::setPositionY(*gameObject, contentHeight);
}

void NSChordNode::drawChordNode(int) {
    if (!gameObject || chordRender.markName.empty()) return;
    drawChordName(chordRender.markName);
}

void NSChordNode::drawChordName(const std::string& name) {
    Node* t = pooledChild(*gameObject, "nsChordNameNode");
    if (!t) return;
    if (!RectTransform::of(*t)) t->add<RectTransform>();
    // A pooled child may or may not carry its components yet, so each is added only when absent,
    // and the style is set again on every use.
    Text* label = t->get<Text>() ? t->get<Text>() : &t->add<Text>();
    label->setText(name);
    label->setFontSize(30);
    label->setAlignment(TextAnchor::UpperCenter);
    label->setColor(Color::rgb(0x3B3355));
    label->raycastTarget = false;
    auto* rt = RectTransform::of(*t);
    rt->setAnchors({0, 0}, {0, 0});
    rt->setPivot({0.5f, 1});
    rt->setSizeDelta({100, 40});
    // The pivot is the top centre, so with the default radius 0 and table width 72 the 40-high box
    // spans 72 to 112.
    rt->setAnchoredPosition({radius + 20, radius + chordTableWidth + 40});
}

// The drawer gets a copy of the beat but a pointer to the track's own array, into which
// drawBeatNode stores sorted chord notes, so the track changes despite the const reference. The
// write and the tie lookup go by the beat's beatRenderIndex, which therefore has to match its
// place in the array.
Node* drawNSBeat(NSBeatNode& d, const NSDrawContext& c, const TrackRender& track, int index) {
    const BeatRender* beat = track.beatRenderArr.itemAt(index);
    if (!beat) return nullptr;
    d.beatRender = *beat;
    d.beatRenderArr = const_cast<Array<BeatRender>*>(&track.beatRenderArr);
    d.spriteNode = c.spriteNode;
    d.spriteSet = c.spriteSet;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    d.initBeatNode();
    d.drawBeatNode();
    return d.getGameObject();
}

Node* drawNSMeasure(NSMeasureNode& d, const NSDrawContext& c, const TrackRender& track, int index) {
    const MeasureRender* measure = track.measureRenderArr.itemAt(index);
    if (!measure) return nullptr;
    d.measureRender = *measure;
    d.measureRenderArr = &track.measureRenderArr;
    d.beatRenderArr = &track.beatRenderArr;
    // drawSplit compares the measure's index with this count to decide on the closing bar line.
    d.measureCount = track.measureRenderArr.count();
    d.baseNoteWidth = c.baseNoteWidth;
    d.spriteSet = c.spriteSet;
    d.spriteNode = c.spriteNode;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    d.initMeasureNode();
    d.drawMeasureNode();
    return d.getGameObject();
}

Node* drawNSChord(NSChordNode& d, const NSDrawContext& c, const ChordRender& chord) {
    d.chordRender = chord;
    d.chordRenderIndex = chord.chordRenderIndex;
    d.beatRenderIndex = chord.beatRenderIndex;
    d.spriteSet = c.spriteSet;
    d.spriteNode = c.spriteNode;
    d.cursorOffsetWidth = c.cursorOffsetWidth;
    // The content height is 0 here, so the name's height comes from drawChordName alone. With an
    // empty name nothing is written, but the drawer's object is still returned.
    d.initChordNode(0);
    d.drawChordNode(0);
    return d.getGameObject();
}

} // namespace pellomar
