#include "notation/nodes/mn_beat_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/graphic.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

QVTSize scaled(const std::shared_ptr<Sprite>& s) {
    QVTSize r{StaffNode::w(s), StaffNode::h(s)};
    MusicNotationConfig::reScaleRectSize(r);
    return r;
}

} // namespace

MNBeatNode::MNBeatNode() : voicePartColors{Color{0, 0, 1, 1}, Color{1, 0, 1, 1}, Color{0, 1, 1, 1}} {}

const BeatRender* MNBeatNode::beatAt(int index) const {
    if (!beatRenderArr || index < 0 || index >= beatRenderArr->count()) return nullptr;
    return &(*beatRenderArr)[static_cast<size_t>(index)];
}

Color MNBeatNode::voiceColor() const {
    if (voiceIndex < 0 || voiceIndex >= static_cast<int>(voicePartColors.size())) return voicePartColors.back();
    return voicePartColors[static_cast<size_t>(voiceIndex)];
}

float MNBeatNode::headWidth() const {
    if (!spriteSet) return 0;
    const int d = beatRender.duration;
    return scaled(d == 1 ? spriteSet->noteHeadWhole : d == 2 ? spriteSet->noteHeadHalf : spriteSet->noteHeadQuarter)
        .width;
}

void MNBeatNode::initBeatNode(float scale) {
    globalScale = scaleOr(scale);
    takeNode(beatRender.beatRenderIndex, beatRender.beatOffsetWidth, cursorOffsetWidth);
    beatPitchResultDict.reset();
    beatStatusResultDict.reset();
}

void MNBeatNode::drawBeatNode() {
    drawBeatNoteGroup();
    drawBeatEffect();
    drawGraceRender();
}

// ---- Beam-group questions ----

static rules::BeamContext contextOf(const MNBeatNode& n) {
    return {n.beatRenderArr, n.beatCount,
            n.isVoicePart ? static_cast<const MeasureCommon*>(&n.measureRender1)
                          : static_cast<const MeasureCommon*>(&n.measureRender),
            n.isVoicePart};
}

bool MNBeatNode::_isEmptyBeat(int index) const { return rules::isEmptyBeat(contextOf(*this), index); }
bool MNBeatNode::_isGroupFirst(int index) const { return rules::isGroupFirst(contextOf(*this), index); }
bool MNBeatNode::_isGroupLast(int index) const { return rules::isGroupLast(contextOf(*this), index); }
bool MNBeatNode::_isGroupOnly(int index) const { return rules::isGroupOnly(contextOf(*this), index); }

// ---- Notes and rests ----

void MNBeatNode::drawBeatNoteGroup() {
    if (!gameObject || !spriteSet || !beatRender.noteRenderLinearArr) return;
    drewDynamic = false;
    if (beatRender.noteRenderLinearArr.empty()) drawRest();
    else drawNotes();
}

void MNBeatNode::drawRest() {
    const float sp = spaceHeight;
    std::shared_ptr<Sprite> s;
    switch (beatRender.duration) {
    case 1: s = spriteSet->pauseWhole; break;
    case 2: s = spriteSet->pauseHalf; break;
    case 4: s = spriteSet->pauseQuarter; break;
    case 8: s = spriteSet->pauseEighth; break;
    case 16: s = spriteSet->pauseSixteenth; break;
    case 32: s = spriteSet->pauseThirtySecond; break;
    case 64: s = spriteSet->pauseSixtyFourth; break;
    case 128: s = spriteSet->pause128; break;
    default: return;
    }
    const QVTSize R = scaled(s);
    float y0;
    switch (beatRender.duration) {
    case 2: y0 = 2 * sp; break;
    case 4:
    case 128: y0 = (4 * sp - R.height) / 2; break;
    case 32: y0 = 0; break;
    case 64: y0 = 4 * sp - R.height; break;
    default: y0 = 3 * sp - R.height;
    }
    if (isVoicePart) {
        y0 = -0.5f * h(s) * globalScale;
    } else if (measureRender.voiceNum > 0) {
        const int voices = std::min<int>(measureRender.voiceNum, measureRender.voiceIndexArr.count());
        for (int i = 0; i < voices; ++i) {
            const int v = measureRender.voiceIndexArr[static_cast<size_t>(i)];
            if (v >= 0 && v < static_cast<int>(voiceShowArr.size()) && voiceShowArr[static_cast<size_t>(v)] >= 0) {
                y0 = 4 * sp;
                break;
            }
        }
    }
    Node* g = glyph(s, {0, 0}, 0, y0, globalScale);
    if (g && isVoicePart) setStaffGlyphColor(*g, voiceColor());
    const auto& dot = beatRender.isDotted == 1         ? spriteSet->dotted
                      : beatRender.isDoubleDotted == 1 ? spriteSet->doubleDotted
                                                       : nullptr;
    if (dot) glyph(dot, {0, 0.5f}, R.width + stemWidth, 2.5f * sp, globalScale);
}

void MNBeatNode::colourHead(Node& head, const std::shared_ptr<Sprite>& sprite, float x, float yy) {
    const int key = beatRender.beatRenderIndex;
    const size_t t = isCombineTrack ? 1 : 0;
    if (inLiveMode > 1) {
        if (!beatStatusResultDict) return;
        auto it = (*beatStatusResultDict)[t].find(key);
        if (it != (*beatStatusResultDict)[t].end()) setStaffGlyphColor(head, it->second < 1 ? kRed : kGreen);
        return;
    }
    if (!beatStatusResultDict || !beatPitchResultDict) return;
    auto st = (*beatStatusResultDict)[t].find(key);
    auto pi = (*beatPitchResultDict)[t].find(key);
    if (st == (*beatStatusResultDict)[t].end() || pi == (*beatPitchResultDict)[t].end()) return;
    if (st->second < 1 || pi->second == -9) {
        setStaffGlyphColor(head, kRed);
        return;
    }
    // The pitch result shifts a green copy of the head sideways, two units a step.
    if (Node* copy = glyph(sprite, {0, 0.5f}, x + 2.f * static_cast<float>(pi->second), yy, globalScale)) {
        copy->setName("skimageNode");
        setStaffGlyphColor(*copy, kGreen);
    }
}

std::shared_ptr<Sprite> MNBeatNode::accidentalOf(const NoteRender& n) const {
    if (n.isAsc1 == 1) return spriteSet->inflexionAsc;
    if (n.isDesc1 == 1) return spriteSet->inflexionDesc;
    if (n.isReset1 == 1) return spriteSet->inflexionReset;
    return nullptr;
}

std::shared_ptr<Sprite> MNBeatNode::flagSprite(int d, bool up) const {
    switch (d) {
    case 8: return up ? spriteSet->noteTailEighthDown : spriteSet->noteTailEighthUp;
    case 16: return up ? spriteSet->noteTailSixteenthDown : spriteSet->noteTailSixteenthUp;
    case 32: return up ? spriteSet->noteTailThirtySecondDown : spriteSet->noteTailThirtySecondUp;
    case 64: return up ? spriteSet->noteTailSixtyFourthDown : spriteSet->noteTailSixtyFourthUp;
    default: return up ? spriteSet->noteTail128Down : spriteSet->noteTail128Up;
    }
}

void MNBeatNode::drawNotes() {
    const float sp = spaceHeight, gs = globalScale;
    const int d = beatRender.duration;
    const auto& headSprite = d == 1 ? spriteSet->noteHeadWhole : d == 2 ? spriteSet->noteHeadHalf
                                                                        : spriteSet->noteHeadQuarter;
    const float W = headWidth();
    const auto& notes = beatRender.noteRenderLinearArr;
    const bool up = beatRender.direction >= 1;

    for (int p = 10; p <= beatRender.maxPositionIndex; p += 2) bar(1.5f * W, 1, {0.5f, 0.5f}, W / 2, y(p));
    for (int p = -2; p >= beatRender.minPositionIndex; p -= 2) bar(1.5f * W, 1, {0.5f, 0.5f}, W / 2, y(p));

    for (const NoteRender& n : notes) {
        const float x = n.direction == 1 ? -W : n.direction == -1 ? W : up ? stemWidth : 0;
        auto s = headSprite;
        if (n.harmonic == 1) s = d <= 2 ? spriteSet->harmonic1 : spriteSet->harmonic;
        Node* head = glyph(s, {0, 0.5f}, x, y(n.positionIndex), gs);
        if (!head) continue;
        head->setName("skimageNode-doColor");
        colourHead(*head, s, x, y(n.positionIndex));
        if (isVoicePart) setStaffGlyphColor(*head, voiceColor());

        // A tie from the same string or voice slot of the previous beat, ending at this head.
        const BeatRender* prev = beatAt(beatRender.beatRenderIndex - 1);
        if (n.isTied == 1 && !isVoicePart && prev && !prev->noteRenderLinearArr.empty() && spriteSet->tile &&
            w(spriteSet->tile) > 0) {
            const int len = std::min<int>(prev->length, prev->noteRenderArr.count());
            bool found = false;
            for (int i = 0; i < len && !found; ++i) found = prev->noteRenderArr[static_cast<size_t>(i)].index == n.index;
            const float D = prev->beatWidth - W;
            if (found && D > 0) {
                const float T = w(spriteSet->tile), H = h(spriteSet->tile);
                const bool flip = prev->direction < 1;
                if (Node* tie = glyph(spriteSet->tile, {0, 0.5f}, -D, y(n.positionIndex) + (flip ? H / 2 : -H / 2))) {
                    G::setScale(*tie, D / T, 1);
                    if (flip) G::setRotation(*tie, glm::vec3{-180, 0, 0});
                }
            }
        }
    }

    float shift = 0;
    int lastPos = -1000;
    for (const NoteRender& n : notes) {
        const auto s = accidentalOf(n);
        if (!s) continue;
        const QVTSize A = scaled(s);
        const float x = n.direction == 1 ? -A.width - W : -A.width;
        shift = lastPos == n.positionIndex ? shift + A.width : 0;
        lastPos = n.positionIndex;
        if (n.isDesc1 == 1) glyph(s, {0, 0}, x - shift, y(n.positionIndex) - sp / 2, gs);
        else glyph(s, {0, 0.5f}, x - shift, y(n.positionIndex), gs);
    }

    if (d > 1) {
        const float len = std::abs(beatRender.startY - beatRender.endY);
        if (Node* stem = up ? bar(stemWidth, len, {0.5f, 0}, W, beatRender.startY)
                            : bar(stemWidth, len, {0.5f, 0}, stemWidth, beatRender.endY))
            stem->setSiblingIndex(0);
    }

    if (d > 4 && rules::drawsFlag(contextOf(*this), beatRender.beatRenderIndex)) {
        const auto s = flagSprite(d, up);
        const QVTSize R = scaled(s);
        const float u = d == 32 ? 0.75f * sp : d >= 64 ? 1.5f * sp : 0;
        Node* f = up ? glyph(s, {0, 0}, W - stemWidth, beatRender.endY - 0.6f * R.height + u)
                     : glyph(s, {0, 0}, stemWidth, beatRender.endY - u);
        if (f) G::setScale(*f, gs, 0.6f * gs);
    }

    const auto& dot = beatRender.isDotted == 1         ? spriteSet->dotted
                      : beatRender.isDoubleDotted == 1 ? spriteSet->doubleDotted
                                                       : nullptr;
    if (dot) {
        float x = W + stemWidth;
        for (const NoteRender& n : notes)
            if (n.direction == -1) {
                x = 2 * W + stemWidth;
                break;
            }
        for (const NoteRender& n : notes) {
            const int p = n.positionIndex % 2 == 0 ? n.positionIndex + 1 : n.positionIndex;
            glyph(dot, {0, 0.5f}, x, y(p), MusicNotationConfig::globalScale);
        }
    }
}

// ---- Marks ----

void MNBeatNode::drawBeatEffect() {
    if (!gameObject || !spriteSet) return;
    drawSimpleEffects();
    drawArpeggio();
    drawGhost();
    drawTapping();
    drawTremoloPicking();
    drawBreath();
    drawTenuto();
    if (!isVoicePart) {
        drawSlide();
        drawHandFlag();
        drawDynamic();
    }
    drawPedal();
}

Node* MNBeatNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float det, int dir, float scaleFactor,
                                    float pivotX, float height) {
    if (dir == 0) dir = beatRender.direction < 1 ? 1 : -1;
    const QVTSize Wr = scaled(spriteSet->noteHeadWhole);
    float yy = 0, pivotY = 0;
    if (dir == -1) {
        yy = std::min({beatRender.startY, beatRender.endY, 0.f}) - Wr.height / 2 - det;
        pivotY = 1;
    } else if (dir == 1) {
        yy = std::max(std::max(beatRender.startY, beatRender.endY) + Wr.height / 2, 4 * spaceHeight) + det;
    }
    Node* g = glyph(sprite, {pivotX, pivotY}, pivotX == 0 ? 0 : Wr.width / 2, yy, globalScale * scaleFactor);
    if (g && height != 0) G::setContentSize(*g, {beatRender.beatWidth, height});
    return g;
}

void MNBeatNode::drawSimpleEffects() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (!notes.empty()) {
        auto any = [&](auto field) {
            return std::any_of(notes.begin(), notes.end(), [&](const NoteRender& n) { return n.*field != 0; });
        };
        if (any(&NoteRender::isStaccato)) _drawSimpleEffect(spriteSet->dotted, 5, 0, 1, 0.5f, 0);
        if (any(&NoteRender::isAccented)) _drawSimpleEffect(spriteSet->accented, 5, 0, 1, 0.5f, 0);
        if (any(&NoteRender::isHeavyAccented)) _drawSimpleEffect(spriteSet->heavyAccented, 5, 0, 1, 0.5f, 0);
        if (beatRender.isRasguedo) _drawSimpleEffect(spriteSet->rasg, 10, 1, 0.6f, 0.5f, 0);
        if (beatRender.Fermata) _drawSimpleEffect(spriteSet->fermata, 10, 1, 1, 0.5f, 0);
    }
}

void MNBeatNode::drawPedal() {
    const float det = drewDynamic ? 65.f : 40.f;
    if (beatRender.isPedalStart) _drawSimpleEffect(spriteSet->pedalStart, det, 0, 1, 0.5f, 0);
    else if (beatRender.isPedalStop) _drawSimpleEffect(spriteSet->pedalStop, det, 0, 1, 0.5f, 0);
}

void MNBeatNode::drawArpeggio() {
    const auto& notes = beatRender.noteRenderLinearArr;
    const int len = std::min<int>(beatRender.length, notes.count());
    if (len <= 1 || !(beatRender.upArpeggio || beatRender.downArpeggio)) return;
    const QVTSize Aw = scaled(spriteSet->arpeggio);
    float M = 0;
    for (int i = 0; i < len; ++i)
        if (auto s = accidentalOf(notes[static_cast<size_t>(i)])) M = std::max(M, w(s) * globalScale);
    float a = y(notes[0].positionIndex), b = y(notes[static_cast<size_t>(len - 1)].positionIndex);
    const float hi = std::max(a, b) + spaceHeight / 2, lo = std::min(a, b) - spaceHeight / 2;
    if (Node* g = glyph(spriteSet->arpeggio, {0.5f, 0.5f}, -Aw.width / 2 - M - 5, (hi + lo) / 2)) {
        G::setContentSize(*g, {w(spriteSet->arpeggio), hi - lo});
        if (auto* img = g->get<Image>()) img->setType(ImageType::Tiled);
    }
}

void MNBeatNode::drawGhost() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (beatRender.length < 1) return;
    const float Wg = w(spriteSet->noteHeadWhole) * globalScale;
    bool first = true;
    for (const NoteRender& n : notes) {
        if (n.isGhost) {
            float dx = 0;
            if (!first) dx = n.direction == -1 ? Wg : n.direction == 1 ? -Wg : 0;
            glyph(spriteSet->ghostL, {0.5f, 0.5f}, -stemWidth + dx, y(n.positionIndex), 0.8f);
            glyph(spriteSet->ghostR, {0.5f, 0.5f}, Wg + 3 * stemWidth + dx, y(n.positionIndex), 0.8f);
        }
        first = false;
    }
}

void MNBeatNode::drawTapping() {
    if (beatRender.isEmpty || beatRender.isTapping != 1) return;
    glyph(spriteSet->plus, {0.5f, 0}, w(spriteSet->noteHeadWhole) / 2,
          std::max({beatRender.startY, beatRender.endY, 4 * spaceHeight}), 0.8f);
}

void MNBeatNode::drawTremoloPicking() {
    if (beatRender.length < 1) return;
    int value = -1;
    for (const NoteRender& n : beatRender.noteRenderLinearArr)
        if (n.isTremoloPicking != 0) {
            value = n.isTremoloPicking;
            break;
        }
    if (value < 0) return;
    const auto s = value == 32 ? spriteSet->tremolo3 : value == 16 ? spriteSet->tremolo2 : spriteSet->tremolo1;
    const float Wg = w(spriteSet->noteHeadWhole) * globalScale;
    const bool down = beatRender.direction < 1;
    float x = down ? stemWidth : Wg;
    if (beatRender.duration == 1) x = Wg / 2;
    const int p = down ? beatRender.minPositionIndex : beatRender.maxPositionIndex;
    const float k = down ? -3.5f : 3.5f;
    glyph(s, {0.5f, 0.5f}, x, y(p) + k * spaceHeight / 2, globalScale * 0.8f);
}

void MNBeatNode::drawBreath() {
    if (beatRender.isEmpty || !beatRender.isBreath) return;
    glyph(spriteSet->breath, {0.5f, 0}, w(spriteSet->noteHeadWhole) / 2,
          std::max({beatRender.startY, beatRender.endY, 4 * spaceHeight}) + 10, 0.8f);
}

void MNBeatNode::drawTenuto() {
    if (beatRender.isEmpty || !beatRender.isTenuto) return;
    float yy = std::min(beatRender.startY, beatRender.endY) - spaceHeight;
    if (beatRender.minPositionIndex % 2 == 0) yy -= spaceHeight / 2;
    if (Node* g = bar(w(spriteSet->noteHeadWhole) * globalScale, 2, {0, 0}, stemWidth, yy)) G::setScale(*g, 0.8f);
}

void MNBeatNode::drawSlide() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (beatRender.length < 1) return;
    for (const NoteRender& n : notes) {
        if (n.slide == 0) continue;
        if (n.slide > 2) {
            _drawSlide(n.slide, n.positionIndex, 0);
            continue;
        }
        const BeatRender* next =
            beatRender.beatRenderIndex + 1 < beatCount ? beatAt(beatRender.beatRenderIndex + 1) : nullptr;
        if (!next || next->noteRenderLinearArr.empty()) continue;
        // A target on the bottom line is position 0: a slide to it is drawn like any other.
        _drawSlide(n.slide, n.positionIndex, next->noteRenderLinearArr[static_cast<size_t>(
                                                 next->noteRenderLinearArr.count() - 1)].positionIndex);
    }
}

void MNBeatNode::_drawSlide(int type, int p, int q) {
    const float Wg = w(spriteSet->noteHeadWhole) * globalScale;
    float a, e, dx, dy;
    switch (type) {
    case 1:
    case 2: {
        const BeatRender* next = beatAt(beatRender.beatRenderIndex + 1);
        if (!next) return;
        a = Wg + 5, e = y(p);
        dx = next->beatOffsetWidth - 5 - (beatRender.beatOffsetWidth + Wg + 5);
        dy = y(q) - y(p);
        break;
    }
    case 4: a = -5 - stemWidth - Wg, e = y(p + 2), dx = Wg, dy = y(p) - y(p + 2); break;
    case 8: a = -5 - stemWidth - Wg, e = y(p - 2), dx = Wg, dy = y(p) - y(p - 2); break;
    case 16: a = Wg + 5, e = y(p), dx = Wg, dy = y(p + 2) - y(p); break;
    case 32: a = Wg + 5, e = y(p), dx = Wg, dy = y(p - 2) - y(p); break;
    default: return;
    }
    if (dx <= 0) return;
    line(a, e, dx, dy, 2);
}

void MNBeatNode::drawHandFlag() {
    if (beatRender.isEmpty != 0) return;
    std::vector<int> values;
    bool above = false, stemLeft = false;
    for (const NoteRender& n : beatRender.noteRenderLinearArr) {
        if (n.direction == 1) stemLeft = true;
        if (!n.fingerArr || n.fingerArr.empty()) continue;
        int v = n.fingerArr[0];
        above = false;
        if (v == -2 && n.fingerArr.count() > 1) {
            v = n.fingerArr[1];
            above = true;
        }
        // A finger outside the digits has no glyph: nothing is drawn for it.
        if (v >= 0 && v <= 8) values.push_back(v);
    }
    if (values.empty()) return;
    const float Wu = w(spriteSet->noteHeadWhole), Hu = h(spriteSet->noteHeadWhole);
    const float x = stemLeft ? stemWidth / 2 : Wu * MusicNotationConfig::globalScale / 2;
    float yy, pivotY;
    const float sp = spaceHeight;
    if (isCombineTrack) {
        yy = std::min(sp * beatRender.minPositionIndex - Hu * globalScale / 2, 0.f) - 5, pivotY = 1;
    } else if (above || combineTrackIndex != -1) {
        yy = std::max(std::max(beatRender.startY, beatRender.endY) + Hu * globalScale / 2, 4 * sp) + 5, pivotY = 0;
    } else {
        yy = std::min(std::min(beatRender.startY, beatRender.endY) - Hu * globalScale / 2, 0.f) - 5, pivotY = 1;
    }
    if (isCombineTrack) std::reverse(values.begin(), values.end());
    for (int v : values) {
        auto it = spriteSet->indexSpriteMap.find(std::to_string(v + 1));
        if (it == spriteSet->indexSpriteMap.end()) continue;
        if (Node* g = glyph(it->second, {0.5f, pivotY}, x, yy, 0.5f)) {
            if (auto* rt = RectTransform::of(*g)) rt->setAnchors({0, pivotY}, {0, pivotY});
            G::setPosition(*g, x, yy);
        }
        yy += (isCombineTrack ? -1.f : 1.f) * (h(it->second) / 2 + 2);
    }
}

void MNBeatNode::drawDynamic() {
    drewDynamic = false;
    if (beatRender.isEmpty == 1 || !beatRenderArr) return;
    const int d = rules::dynamicToShow(*beatRenderArr, beatRender.beatRenderIndex);
    if (d == 0) return;
    const std::shared_ptr<Sprite> sprites[8] = {spriteSet->dynamic_ppp, spriteSet->dynamic_pp, spriteSet->dynamic_p,
                                                spriteSet->dynamic_mp,  spriteSet->dynamic_mf, spriteSet->dynamic_f,
                                                spriteSet->dynamic_ff,  spriteSet->dynamic_fff};
    // The glyph set's letters are drawn for a 30-pixel space: they are scaled like every other glyph.
    if (Node* g = glyph(sprites[d - 1], {0, 1}, 0, -50, MusicNotationConfig::globalScale)) {
        if (auto* rt = RectTransform::of(*g)) rt->setAnchors({0, 1}, {0, 1});
        G::setPosition(*g, 0, -50);
        drewDynamic = true;
    }
}

// ---- Grace notes ----

void MNBeatNode::drawGraceRender() {
    if (!gameObject || !spriteSet || !beatRender.graceRender) return;
    const BeatRender1& grace = *beatRender.graceRender;
    if (grace.length == 0 || grace.noteRenderLinearArr.empty()) return;
    const float sp = spaceHeight, s = globalScale / 2;
    const float Wg = w(spriteSet->noteHeadWhole) * globalScale;
    const int gd = grace.duration, gdir = grace.direction;

    int t = 0;
    for (const NoteRender& n : beatRender.noteRenderLinearArr)
        if (n.graceRender.duration != 0) t = n.graceRender.transition;
    const float c = (t != 0 ? beatRender.beatWidth : 0) - Wg;

    const auto head = gd == 1 ? spriteSet->noteHeadWhole : gd == 2 ? spriteSet->noteHeadHalf
                                                                   : spriteSet->noteHeadQuarter;
    int hi = -1000, lo = 1000;
    for (const NoteRender& n : grace.noteRenderLinearArr) {
        const float x = n.direction == -1 ? s * Wg + c + stemWidth : n.direction == 1 ? c - s * Wg : c;
        if (Node* g = glyph(head, {0, 0.5f}, x, y(n.positionIndex), s)) g->setName("skimageNode-doColor");
        hi = std::max<int>(hi, n.positionIndex);
        lo = std::min<int>(lo, n.positionIndex);
    }

    float F0 = grace.startY, G0 = grace.endY;
    if (gd >= 2) {
        if (gdir < 1) F0 = y(hi), G0 = y(lo) - 2 * sp;
        else F0 = y(lo), G0 = y(hi) + 2 * sp;
        const float len = std::abs(F0 - G0);
        if (gdir < 1) bar(stemWidth, len, {0.5f, 0}, c + stemWidth, G0);
        else bar(stemWidth, len, {0.5f, 0}, 2 * s * Wg + c - stemWidth, F0);
        if (gdir < 0) line(c - s * Wg - stemWidth, F0 - sp / 2, Wg, (G0 + sp / 2) - (F0 - sp / 2), 2);
        else line(c + stemWidth - s * Wg, F0 + sp / 2, -Wg, (F0 + sp / 2) - (G0 - sp / 2), 2);
        if (gd > 4) {
            const auto f = flagSprite(gd, gdir >= 1);
            const float u = gd == 32 ? 0.75f * sp : gd >= 64 ? 1.5f * sp : 0;
            if (gdir < 1) glyph(f, {0, 0}, c + stemWidth, G0 - u, s);
            else glyph(f, {0, 0}, 2 * s * Wg + c - stemWidth, G0 - s * h(f) + u, s);
        }
    }

    // The slur from the grace notes to the beat's own note.
    if (spriteSet->tile) {
        float sx, sy, hgt, l;
        int decide;
        bool flip;
        if (t != 0) {
            const float o = sp / 2;
            const int dir = beatRender.direction;
            sx = Wg / 2 + stemWidth;
            sy = dir < 0 ? beatRender.startY + o : beatRender.startY - o;
            hgt = dir < 0 ? (gdir < 0 ? F0 + o : G0) : (gdir < 0 ? G0 - o : F0 - o);
            l = c - stemWidth;
            flip = dir < 0;
            decide = dir;
        } else {
            sx = s * Wg / 2 + c + stemWidth;
            l = 1.5f * Wg;
            if (gdir < 0) sy = F0 + sp / 2, hgt = sp + y(beatRender.maxPositionIndex), flip = true;
            else sy = F0 - sp / 2, hgt = y(beatRender.minPositionIndex) - sp / 2, flip = false;
            decide = gdir;
        }
        if (l != 0) {
            float angle = std::atan((hgt - sy) / l) * 180 / std::numbers::pi_v<float>;
            if (decide < 0) angle = -angle;
            if (Node* g = glyph(spriteSet->tile, {0, 1}, sx, sy)) {
                G::setContentSize(*g, {std::hypot(l, hgt - sy), h(spriteSet->tile)});
                G::setRotation(*g, glm::vec3{flip ? -180.f : 0.f, 0, angle});
            }
        }
    }

    float shift = 0;
    int lastPos = -1000;
    for (const NoteRender& n : grace.noteRenderLinearArr) {
        const auto a = accidentalOf(n);
        if (!a) continue;
        const float Aw = w(a);
        const float x = n.direction == 1 ? c - s * Aw - Wg : c - s * Aw;
        shift = lastPos == n.positionIndex ? shift + Aw : 0;
        lastPos = n.positionIndex;
        if (n.isDesc1 == 1) glyph(a, {0, 0}, x - shift, y(n.positionIndex) - sp / 2, s);
        else glyph(a, {0, 0.5f}, x - shift, y(n.positionIndex), s);
    }
}

} // namespace pellomar
