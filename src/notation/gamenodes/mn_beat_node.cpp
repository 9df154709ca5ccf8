#include "notation/gamenodes/mn_beat_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/notation_rules.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::MusicalNotation {

namespace {

using G = GameObjectPanelExtend;

Color hex(unsigned rgb) { return Color::rgb(rgb); }

} // namespace

MNBeatNode::MNBeatNode() = default;

const BeatRender* MNBeatNode::beatAt(int index) const {
    if (!beatRenderArr || index < 0 || index >= beatRenderArr->count()) return nullptr;
    return &(*beatRenderArr)[static_cast<size_t>(index)];
}

Color MNBeatNode::voiceColor() const {
    if (voiceIndex < 0 || voiceIndex >= static_cast<int>(voicePartColors.size())) return mncolor::blue;
    return voicePartColors[static_cast<size_t>(voiceIndex)];
}

float MNBeatNode::headWidth() const {
    if (isGameMode) return spaceHeight;
    if (!spriteSet) return spaceHeight * 1.2f;
    const auto& head = beatRender.duration == 1   ? spriteSet->noteHeadWhole
                       : beatRender.duration == 2 ? spriteSet->noteHeadHalf
                                                  : spriteSet->noteHeadQuarter;
    return w(head) * globalScale;
}

void MNBeatNode::initBeatNode(float scale) {
    globalScale = scale;
    drewDynamic = false;
    takeNode("ccNode-" + std::to_string(beatRender.beatRenderIndex), beatRender.beatOffsetWidth + cursorOffsetWidth,
             0);
    beatPitchResultDict.clear();
    if (isGameMode) {
        stemWidth = 10;
        endYScale = 0.7f;
        beatRender.endY *= 0.7f;
        if (std::abs(beatRender.startY - beatRender.endY) < 2.5f * spaceHeight)
            beatRender.endY = beatRender.direction < 1 ? beatRender.startY - 2.5f * spaceHeight
                                                       : beatRender.startY + 2.5f * spaceHeight;
    } else {
        stemWidth = 2;
        endYScale = 1;
    }
}

void MNBeatNode::drawBeatNode() {
    drawBeatNoteGroup();
    drawBeatEffect();
    drawGraceRender();
}

void MNBeatNode::drawBeatNoteGroup() {
    if (!gameObject || !spriteSet || !beatRender.noteRenderLinearArr) return;
    if (beatRender.noteRenderLinearArr.empty()) drawRest();
    else drawNotes();
}

void MNBeatNode::drawRest() {
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    std::shared_ptr<Sprite> glyph;
    switch (beatRender.duration) {
    case 1: glyph = spriteSet->pauseWhole; break;
    case 2: glyph = spriteSet->pauseHalf; break;
    case 4: glyph = emptyIsDog ? spriteSet->dog : spriteSet->pauseQuarter; break;
    case 8: glyph = spriteSet->pauseEighth; break;
    case 16: glyph = spriteSet->pauseSixteenth; break;
    case 32: glyph = spriteSet->pauseThirtySecond; break;
    case 64: glyph = spriteSet->pauseSixtyFourth; break;
    case 128: glyph = spriteSet->pause128; break;
    default: return;
    }
    const float H = h(glyph) * gs, W = w(glyph) * gs;
    float y0;
    switch (beatRender.duration) {
    case 2: y0 = 2 * sp; break;
    case 4:
    case 128: y0 = (4 * sp - H) / 2; break;
    case 32: y0 = 0; break;
    case 64: y0 = 4 * sp - H; break;
    default: y0 = 3 * sp - H;
    }
    if (isVoicePart) {
        y0 = -0.5f * h(glyph) * gs;
    } else {
        const int voices = std::min<int>(measureRender.voiceNum, measureRender.voiceIndexArr.count());
        for (int i = 0; i < voices; ++i) {
            const int v = measureRender.voiceIndexArr[static_cast<size_t>(i)];
            if (v >= 0 && v < static_cast<int>(voiceShowArr.size()) && voiceShowArr[static_cast<size_t>(v)] >= 0) {
                y0 = 4 * sp;
                break;
            }
        }
    }
    const float f = emptyIsDog ? gs * dogScale : gs;
    const bool isDog = emptyIsDog && beatRender.duration == 4;
    Node& g = addGlyph(node, glyph, f * w(glyph) / 2, y0 + f * h(glyph) / 2, f, isDog ? mncolor::white : mncolor::black);
    if (isVoicePart) setGlyphColor(g, voiceColor());
    const auto& dot = beatRender.isDotted == 1 ? spriteSet->dotted
                      : beatRender.isDoubleDotted == 1 ? spriteSet->doubleDotted
                                                       : nullptr;
    if (dot) addGlyph(node, dot, 1.5f * W + stemWidth + w(dot) * gs / 2, 2.5f * sp, gs);
}

void MNBeatNode::drawNotes() {
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    const int duration = beatRender.duration;
    const auto& head = duration == 1 ? spriteSet->noteHeadWhole
                       : duration == 2 ? spriteSet->noteHeadHalf
                                       : spriteSet->noteHeadQuarter;
    const float W = isGameMode ? sp : w(head) * gs;
    const float R = W / 2;
    const auto& notes = beatRender.noteRenderLinearArr;

    if (isDrawPosLine) {
        const float L = 1.5f * W;
        for (int p = 10; p <= beatRender.maxPositionIndex; p += 2) addBar(node, R, p * sp / 2, L, 1.5f);
        for (int p = -2; p >= beatRender.minPositionIndex; p -= 2) addBar(node, R, p * sp / 2, L, 1.5f);
    }

    for (const NoteRender& n : notes) {
        const float x = n.direction == -1 ? W + R : n.direction == 1 ? R - W : R - stemWidth / 2;
        const float y = n.positionIndex * sp / 2;
        auto glyph = head;
        if (n.harmonic == 1) glyph = duration <= 2 ? spriteSet->harmonic1 : spriteSet->harmonic;
        if (isGameMode) glyph = spriteSet->game_circle;
        Node& g = addGlyph(node, glyph, x, y, gs);
        g.setName("imageNode-doColor");
        setGlyphOrder(g, 1);
        if (isGameMode && w(spriteSet->game_circle) > 0) {
            const Color c = getGameBeatColor(n);
            G::setScale(g, sp / w(spriteSet->game_circle));
            setGlyphColor(g, c);
            Color numColor = mncolor::white;
            if (duration == 1 || duration == 2) {
                Node& inner = createGlyph(spriteSet->game_circle);
                inner.setParent(&g, false);
                setGlyphOrder(inner, 2);
                G::setScale1(inner, 0.75f);
                setGlyphColor(inner, mncolor::white);
                inner.transform().setLocalPosition({0, 0, -1});
                if (n.octave1 == 1) setGlyphColor(g, mncolor::black);
                else numColor = c;
            }
            Node& num = createGlyph(getGameNoteNumSprite(n));
            num.setParent(&g, false);
            setGlyphOrder(num, 3);
            num.transform().setLocalPosition({0, 0, -2});
            G::setScale1(num, 0.75f * w(spriteSet->game_circle) / std::max(1.f, w(getGameNoteNumSprite(n))));
            setGlyphColor(num, numColor);
        }
        if (isVoicePart) setGlyphColor(g, voiceColor());

        // A tie from the same string of the previous beat.
        if (n.isTied == 1 && !isVoicePart && beatRender.beatRenderIndex >= 1) {
            const BeatRender* prev = beatAt(beatRender.beatRenderIndex - 1);
            if (prev && spriteSet->tile && w(spriteSet->tile) > 0) {
                const int len = std::min<int>(prev->length, prev->noteRenderArr.count());
                bool found = false;
                for (int i = 0; i < len && !found; ++i) found = prev->noteRenderArr[static_cast<size_t>(i)].index == n.index;
                const float D = prev->beatWidth - W;
                if (found && D > 0) {
                    const float th = h(spriteSet->tile) * 0.5f;
                    const bool under = prev->direction >= 1;
                    Node& tie = addGlyph(node, spriteSet->tile, -D / 2 + R / 2, y + (under ? -th : th), 1);
                    G::setScale(tie, D / w(spriteSet->tile), 0.5f);
                    if (!under) tie.transform().setLocalEulerAngles({-180, 0, 0});
                }
            }
        }
    }

    // Accidentals, stacked leftwards where two share a position.
    float stack = 0;
    int lastPos = 1000;
    for (const NoteRender& n : notes) {
        const auto& glyph = n.isAsc1 == 1    ? spriteSet->inflexionAsc
                            : n.isDesc1 == 1 ? spriteSet->inflexionDesc
                            : n.isReset1 == 1 ? spriteSet->inflexionReset
                                              : nullptr;
        if (!glyph) continue;
        const float A = w(glyph) * gs;
        float x = n.direction == 1 ? -A - W : -A;
        stack = lastPos == n.positionIndex ? stack + A : 0;
        lastPos = n.positionIndex;
        x = x - stack + A / 2 - 2;
        float y = n.positionIndex * sp / 2;
        // The flat's bowl sits on the note's line or space.
        if (n.isDesc1 == 1) y += h(glyph) * gs / 2 - sp / 2 - sp * 0.1f;
        addGlyph(node, glyph, x, y, gs);
    }

    // Stem and flag.
    if (duration >= 2 && isDrawNoteTail) {
        const float T = std::abs(beatRender.startY - beatRender.endY);
        const float V = isGameMode ? stemWidth : 1.6f;
        const bool up = beatRender.direction > 0;
        const float x0 = up ? W - stemWidth / 2 - V / 2 : -stemWidth / 2 + V / 2;
        const float y0 = up ? beatRender.startY : beatRender.endY;
        Node& stem = addBar(node, x0, y0 + T / 2, V, T);
        stem.setSiblingIndex(0);

        const int i = beatRender.beatRenderIndex;
        const BeatRender* next = beatCount > i + 1 ? beatAt(i + 1) : nullptr;
        const BeatRender* prev = i > 0 ? beatAt(i - 1) : nullptr;
        const int nextGroup = next ? next->groupNum : -1, prevGroup = prev ? prev->groupNum : -1;
        if (duration >= 5 && beatRender.groupNum != nextGroup && beatRender.groupNum != prevGroup) {
            const bool down = beatRender.direction < 1;
            std::shared_ptr<Sprite> flag;
            switch (duration) {
            case 8: flag = down ? spriteSet->noteTailEighthUp : spriteSet->noteTailEighthDown; break;
            case 16: flag = down ? spriteSet->noteTailSixteenthUp : spriteSet->noteTailSixteenthDown; break;
            case 32: flag = down ? spriteSet->noteTailThirtySecondUp : spriteSet->noteTailThirtySecondDown; break;
            case 64: flag = down ? spriteSet->noteTailSixtyFourthUp : spriteSet->noteTailSixtyFourthDown; break;
            default: flag = down ? spriteSet->noteTail128Up : spriteSet->noteTail128Down;
            }
            const float G2 = h(flag) * gs;
            const float fx = down ? -stemWidth / 2 : W - stemWidth / 2 - V;
            const float fy = down ? beatRender.endY + G2 / 2 : beatRender.endY - G2 / 2;
            addGlyph(node, flag, fx + w(flag) * gs / 2, fy, gs);
        }
    }

    // Dots sit in spaces, right of the heads.
    const auto& dot = beatRender.isDotted == 1 ? spriteSet->dotted
                      : beatRender.isDoubleDotted == 1 ? spriteSet->doubleDotted
                                                       : nullptr;
    if (dot) {
        float x = W + stemWidth;
        for (const NoteRender& n : notes)
            if (n.direction == -1) {
                x += W;
                break;
            }
        x += 4;
        for (const NoteRender& n : notes) {
            const int q = n.positionIndex % 2 == 0 ? n.positionIndex + 1 : n.positionIndex;
            addGlyph(node, dot, x, q * sp / 2, isGameMode ? 0.4f * gs : gs);
            if (beatRender.isDoubleDotted == 1) addGlyph(node, dot, x + w(dot) * gs * 1.6f, q * sp / 2, gs);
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

float MNBeatNode::markTop() const {
    const float Hk = h(spriteSet->noteHeadWhole) * globalScale;
    return std::max(std::max(beatRender.startY, beatRender.endY) + Hk / 2, 4 * spaceHeight);
}

void MNBeatNode::_drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float det, int d, float scale, float anchorX,
                                   float height) {
    if (d == 0) d = beatRender.direction < 1 ? 1 : -1;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, Hk = h(spriteSet->noteHeadWhole) * globalScale;
    const float bottom = std::min(std::min(beatRender.startY, beatRender.endY), 0.f);
    float y = 0, py = 0;
    if (d == -1) y = bottom - Hk / 2 - det, py = 1;
    else if (d == 1) y = markTop() + det + Hk / 2;
    float sx = globalScale * scale, sy = sx;
    if (height != 0 && w(sprite) > 0 && h(sprite) > 0) sx = beatRender.beatWidth / w(sprite), sy = height / h(sprite);
    placeGlyph(*gameObject, sprite, anchorX, py, anchorX == 0 ? 0 : Wk / 2, y, sx, sy);
}

void MNBeatNode::drawSimpleEffects() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (notes.empty()) return;
    auto any = [&](auto field) {
        return std::any_of(notes.begin(), notes.end(), [&](const NoteRender& n) { return n.*field != 0; });
    };
    if (any(&NoteRender::isStaccato)) _drawSimpleEffect(spriteSet->dotted, 5, 0, 1, 0.5f, 0);
    if (any(&NoteRender::isAccented)) _drawSimpleEffect(spriteSet->accented, 5, 0, 1, 0.5f, 0);
    if (any(&NoteRender::isHeavyAccented)) _drawSimpleEffect(spriteSet->heavyAccented, 5, 0, 1, 0.5f, 0);
    if (beatRender.isRasguedo) _drawSimpleEffect(spriteSet->rasg, 10, 1, 0.6f, 0.5f, 0);
    if (beatRender.Fermata) _drawSimpleEffect(spriteSet->fermata, 10, 1, 1, 0.5f, 0);
}

void MNBeatNode::drawPedal() {
    const float det = drewDynamic ? 65.f : 40.f;
    if (beatRender.isPedalStart) _drawSimpleEffect(spriteSet->pedalStart, det, 0, 1, 0.5f, 0);
    else if (beatRender.isPedalStop) _drawSimpleEffect(spriteSet->pedalStop, det, 0, 1, 0.5f, 0);
}

std::shared_ptr<Sprite> MNBeatNode::accidentalOf(const NoteRender& n) const {
    if (n.isAsc1 == 1) return spriteSet->inflexionAsc;
    if (n.isDesc1 == 1) return spriteSet->inflexionDesc;
    if (n.isReset1 == 1) return spriteSet->inflexionReset;
    return nullptr;
}

void MNBeatNode::drawArpeggio() {
    const auto& notes = beatRender.noteRenderLinearArr;
    const int len = std::min<int>(beatRender.length, notes.count());
    if (len <= 1 || !(beatRender.upArpeggio || beatRender.downArpeggio) || h(spriteSet->arpeggio) <= 0) return;
    const float gs = globalScale, sp = spaceHeight;
    const float Aw = w(spriteSet->arpeggio) * gs, Ah = h(spriteSet->arpeggio) * gs;
    float A = 0;
    for (int i = 0; i < len; ++i)
        if (auto s = accidentalOf(notes[static_cast<size_t>(i)])) A = std::max(A, w(s) * gs);
    const float y1 = notes[0].positionIndex * sp / 2, y2 = notes[static_cast<size_t>(len - 1)].positionIndex * sp / 2;
    const float ya = y1 > y2 ? y1 + sp / 2 : y1 - sp / 2, yb = y1 > y2 ? y2 - sp / 2 : y2 + sp / 2;
    Node& g = addGlyph(*gameObject, spriteSet->arpeggio, -Aw / 2 - A - 5, (ya + yb) / 2, 1);
    G::setScale(g, 1, std::abs(ya - yb) / Ah);
}

void MNBeatNode::drawGhost() {
    if (beatRender.length < 1) return;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, sp = spaceHeight;
    bool first = true;
    for (const NoteRender& n : beatRender.noteRenderLinearArr) {
        if (n.isGhost) {
            const float dx = first ? 0 : n.direction == -1 ? Wk : n.direction == 1 ? -Wk : 0;
            addGlyph(*gameObject, spriteSet->ghostL, -stemWidth + dx, n.positionIndex * sp / 2, 0.8f);
            addGlyph(*gameObject, spriteSet->ghostR, Wk + 3 * stemWidth + dx, n.positionIndex * sp / 2, 0.8f);
        }
        first = false;
    }
}

void MNBeatNode::drawTapping() {
    if (beatRender.isEmpty == 1 || beatRender.isTapping != 1) return;
    const float T = std::max(std::max(beatRender.startY, beatRender.endY) + h(spriteSet->noteHeadWhole) / 2,
                             4 * spaceHeight);
    addGlyph(*gameObject, spriteSet->plus, w(spriteSet->noteHeadWhole) / 2, T + h(spriteSet->plus) * 0.8f / 2, 0.8f);
}

void MNBeatNode::drawTremoloPicking() {
    if (beatRender.length < 1) return;
    int v = 0;
    for (const NoteRender& n : beatRender.noteRenderLinearArr)
        if (n.isTremoloPicking != 0) {
            v = n.isTremoloPicking;
            break;
        }
    if (v == 0) return;
    const auto& s = v == 32 ? spriteSet->tremolo3 : v == 16 ? spriteSet->tremolo2 : spriteSet->tremolo1;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, sp = spaceHeight;
    const bool down = beatRender.direction < 1;
    float x = down ? stemWidth : Wk;
    if (beatRender.duration == 1) x = Wk / 2;
    const int p = down ? beatRender.minPositionIndex : beatRender.maxPositionIndex;
    addGlyph(*gameObject, s, x, p * sp / 2 + (down ? -3.5f : 3.5f) * sp / 2, 0.8f * globalScale);
}

void MNBeatNode::drawBreath() {
    if (beatRender.isEmpty == 1 || !beatRender.isBreath) return;
    const float T = std::max(std::max(beatRender.startY, beatRender.endY) + h(spriteSet->noteHeadWhole) / 2,
                             4 * spaceHeight);
    placeGlyph(*gameObject, spriteSet->breath, 0.5f, 0, w(spriteSet->noteHeadWhole) / 2,
               T + 10 + h(spriteSet->breath) * 0.8f / 2, 0.8f, 0.8f);
}

void MNBeatNode::drawTenuto() {
    if (beatRender.isEmpty == 1 || !beatRender.isTenuto) return;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, sp = spaceHeight;
    const float m = std::min(beatRender.startY, beatRender.endY);
    const float y = beatRender.minPositionIndex % 2 != 0 ? m - sp : m - 1.5f * sp;
    addBar(*gameObject, stemWidth + Wk / 2, y, Wk, 2);
}

void MNBeatNode::drawSlide() {
    if (beatRender.length < 1) return;
    for (const NoteRender& n : beatRender.noteRenderLinearArr) {
        if (n.slide == 0) continue;
        if (n.slide > 2) {
            _drawSlide(n.slide, n.positionIndex, 0);
            continue;
        }
        const BeatRender* next = beatRender.beatRenderIndex + 1 < beatCount ? beatAt(beatRender.beatRenderIndex + 1)
                                                                            : nullptr;
        if (!next || next->noteRenderLinearArr.empty()) continue;
        // A slide down to the bottom line ends at position 0, which is a target like any other.
        const int t = next->noteRenderLinearArr[static_cast<size_t>(next->noteRenderLinearArr.count() - 1)].positionIndex;
        _drawSlide(n.slide, n.positionIndex, t);
    }
}

void MNBeatNode::_drawSlide(int type, int p, int q) {
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, sp = spaceHeight, B = beatRender.beatOffsetWidth;
    float x1, y1, x2, y2, a;
    switch (type) {
    case 1:
    case 2: {
        const BeatRender* next = beatAt(beatRender.beatRenderIndex + 1);
        if (!next) return;
        x1 = Wk + B + 5, y1 = p * sp / 2, x2 = next->beatOffsetWidth - 5, y2 = q * sp / 2, a = Wk + 5;
        break;
    }
    case 4:
    case 8:
        x2 = B - stemWidth - 5, y2 = p * sp / 2, x1 = x2 - Wk, y1 = (type == 4 ? p + 2 : p - 2) * sp / 2;
        a = -5 - stemWidth - Wk;
        break;
    case 16:
    case 32:
        x1 = Wk + B + 5, y1 = p * sp / 2, x2 = 2 * Wk + B + 5, y2 = (type == 16 ? p + 2 : p - 2) * sp / 2;
        a = Wk + 5;
        break;
    default: return;
    }
    const float dx = x2 - x1, dy = y2 - y1;
    // Beats too close for a slide between them, or one of no length, draw no line rather than divide by zero.
    if (dx <= 0) return;
    Node& line = addBar(*gameObject, a + dx / 2, y1 + dy / 2, std::hypot(dx, dy), 2);
    line.transform().setLocalEulerAngles({0, 0, std::atan(dy / dx) * 180 / std::numbers::pi_v<float>});
}

void MNBeatNode::drawHandFlag() {
    if (beatRender.isEmpty != 0) return;
    std::vector<int> values;
    bool above = false, shifted = false;
    for (const NoteRender& n : beatRender.noteRenderLinearArr) {
        if (n.direction == 1) shifted = true;
        if (!n.fingerArr || n.fingerArr.empty()) continue;
        int v = n.fingerArr[0];
        above = false;
        if (v == -2 && n.fingerArr.count() > 1) v = n.fingerArr[1], above = true;
        // A finger outside the digits has no glyph.
        if (v >= 0 && v <= 8) values.push_back(v);
    }
    if (values.empty()) return;
    const float Wk = w(spriteSet->noteHeadWhole) * globalScale, Hk = h(spriteSet->noteHeadWhole) * globalScale;
    const float sp = spaceHeight, x = shifted ? stemWidth / 2 : Wk / 2;
    bool up;
    float y;
    if (isCombineTrack) up = false, y = std::min(beatRender.minPositionIndex * sp - Hk / 2, 0.f) - 5;
    else if (above || combineTrackIndex != -1) up = true, y = markTop() + 5;
    else up = false, y = std::min(std::min(beatRender.startY, beatRender.endY) - Hk / 2, 0.f) - 5;
    if (isCombineTrack) std::reverse(values.begin(), values.end());
    for (int v : values) {
        auto it = spriteSet->indexSpriteMap.find(std::to_string(v + 1));
        if (it == spriteSet->indexSpriteMap.end()) continue;
        y += (up ? 1.f : -1.f) * (h(it->second) + 2);
        placeGlyph(*gameObject, it->second, 0.5f, up ? 0.f : 1.f, x, y, 0.5f, 0.5f);
    }
}

void MNBeatNode::drawDynamic() {
    drewDynamic = false;
    if (beatRender.isEmpty == 1 || !beatRenderArr) return;
    const int d = notationrules::dynamicToShow(*beatRenderArr, beatRender.beatRenderIndex);
    if (d == 0) return;
    const std::shared_ptr<Sprite> sprites[8] = {spriteSet->dynamic_ppp, spriteSet->dynamic_pp, spriteSet->dynamic_p,
                                                spriteSet->dynamic_mp,  spriteSet->dynamic_mf, spriteSet->dynamic_f,
                                                spriteSet->dynamic_ff,  spriteSet->dynamic_fff};
    // The glyph set's letters are drawn for a 30-pixel space: they are scaled like every other glyph.
    placeGlyph(*gameObject, sprites[d - 1], 0, 1, 0, -50, globalScale, globalScale);
    drewDynamic = true;
}

// ---- Grace notes ----

void MNBeatNode::drawGraceRender() {
    if (!gameObject || !spriteSet || !beatRender.graceRender) return;
    const BeatRender1& g = *beatRender.graceRender;
    if (g.length == 0 || g.noteRenderLinearArr.empty()) return;
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    const float Wk = w(spriteSet->noteHeadWhole) * gs, q = 0.5f * gs, wq = w(spriteSet->noteHeadWhole) * q;
    int t = 0;
    for (const NoteRender& n : beatRender.noteRenderLinearArr)
        if (n.graceRender.duration != 0) t = n.graceRender.transition;
    const float c = (t != 0 ? beatRender.beatWidth : 0) - Wk;
    const auto& head = g.duration == 1 ? spriteSet->noteHeadWhole : g.duration == 2 ? spriteSet->noteHeadHalf
                                                                                    : spriteSet->noteHeadQuarter;
    int lo = 1000, hi = -1000;
    for (const NoteRender& n : g.noteRenderLinearArr) {
        const float x = n.direction == -1 ? c + q * Wk + stemWidth + wq / 2
                        : n.direction == 1 ? c - q * Wk - wq / 2
                        : g.direction < 1 ? c + wq / 2
                                          : c + wq;
        Node& h0 = addGlyph(node, head, x, n.positionIndex * sp / 2, q);
        h0.setName("imageNode-doColor");
        setGlyphOrder(h0, 1);
        lo = std::min<int>(lo, n.positionIndex);
        hi = std::max<int>(hi, n.positionIndex);
    }
    const bool up = g.direction >= 1;
    float f = g.startY, e = g.endY;
    if (g.duration >= 2) {
        f = up ? lo * sp / 2 : hi * sp / 2;
        e = up ? hi * sp / 2 + 2 * sp : lo * sp / 2 - 2 * sp;
        const float T = std::abs(f - e);
        if (up) addBar(node, 2 * q * Wk + c - stemWidth, T / 2 + f, stemWidth, T);
        else addBar(node, c + stemWidth, T / 2 + e, stemWidth, T);
        float sx, sy, dx, dy;
        if (g.direction < 0) sx = c - q * Wk - stemWidth, sy = f - sp / 2, dx = Wk, dy = e - f + sp;
        else sx = c + stemWidth - q * Wk, sy = f + sp / 2, dx = -Wk, dy = f - e + sp;
        const float len = std::hypot(dx, dy);
        if (w(spriteSet->unit44) > 0 && h(spriteSet->unit44) > 0)
            placeGlyph(node, spriteSet->unit44, 0, 1, sx, sy, len / w(spriteSet->unit44), 2 / h(spriteSet->unit44),
                       std::atan(dy / dx) * 180 / std::numbers::pi_v<float>);
        if (g.duration > 4) {
            const bool down = g.direction < 1;
            std::shared_ptr<Sprite> flag;
            switch (g.duration) {
            case 8: flag = down ? spriteSet->noteTailEighthUp : spriteSet->noteTailEighthDown; break;
            case 16: flag = down ? spriteSet->noteTailSixteenthUp : spriteSet->noteTailSixteenthDown; break;
            case 32: flag = down ? spriteSet->noteTailThirtySecondUp : spriteSet->noteTailThirtySecondDown; break;
            case 64: flag = down ? spriteSet->noteTailSixtyFourthUp : spriteSet->noteTailSixtyFourthDown; break;
            default: flag = down ? spriteSet->noteTail128Up : spriteSet->noteTail128Down;
            }
            const float E = g.duration == 32 ? 0.75f * sp : g.duration >= 64 ? 1.5f * sp : 0;
            const float x0 = down ? c + stemWidth : 2 * q * Wk + c - stemWidth;
            const float y0 = down ? e - E : e - q * h(flag) + E;
            addGlyph(node, flag, x0 + q * w(flag) / 2, y0 + q * h(flag) / 2, q);
        }
    }
    // The slur from the grace notes to the main note.
    if (w(spriteSet->tile) > 0 && h(spriteSet->tile) > 0) {
        float x, dx, ys, ye;
        bool above;
        int tested;
        if (t != 0) {
            x = Wk / 2 + stemWidth, dx = c - stemWidth;
            above = beatRender.direction < 0;
            if (above) ys = beatRender.startY + sp / 2, ye = g.direction < 0 ? f + sp / 2 : e;
            else ys = beatRender.startY - sp / 2, ye = g.direction < 0 ? e - sp / 2 : f - sp / 2;
            tested = beatRender.direction;
        } else {
            x = q * Wk / 2 + c + stemWidth, dx = 1.5f * Wk;
            above = g.direction < 0;
            if (above) ys = f + sp / 2, ye = sp + beatRender.maxPositionIndex * sp / 2;
            else ys = f - sp / 2, ye = beatRender.minPositionIndex * sp / 2 - sp / 2;
            tested = g.direction;
        }
        if (dx != 0) {
            const float dy = ye - ys;
            float angle = std::atan(dy / dx) * 180 / std::numbers::pi_v<float>;
            if (tested < 0) angle = -angle;
            placeGlyph(node, spriteSet->tile, 0, 1, x, ys, std::hypot(dx, dy) / w(spriteSet->tile), 0.5f, angle, above);
        }
    }
    // Accidentals of the grace notes.
    float S = 0;
    int lastPos = 1000;
    for (const NoteRender& n : g.noteRenderLinearArr) {
        const auto glyph = accidentalOf(n);
        if (!glyph) continue;
        float x = c - q * w(glyph);
        if (n.direction == 1) x -= Wk;
        S = lastPos == n.positionIndex ? S + w(glyph) : 0;
        lastPos = n.positionIndex;
        x = x - S + q * w(glyph) / 2;
        float y = n.positionIndex * sp / 2;
        if (n.isDesc1 == 1) y += q * h(glyph) / 2 - sp / 2;
        addGlyph(node, glyph, x, y, q);
    }
}

Color MNBeatNode::getGameBeatColor(const NoteRender& n) {
    static const Color colors[8] = {hex(0xC04237), hex(0xDA7334), hex(0xEEBB43), hex(0x73D04E),
                                    hex(0x65BDDE), hex(0x4E36DE), hex(0x813489), hex(0xFFFFFF)};
    if (n.octave1 == 1) return colors[7];
    if (n.numbered1 < 1 || n.numbered1 > 7) return colors[7];
    return colors[n.numbered1 - 1];
}

std::shared_ptr<Sprite> MNBeatNode::getGameNoteNumSprite(const NoteRender& n) const {
    if (!spriteSet) return nullptr;
    if (n.octave1 == 1) return spriteSet->game_do1;
    switch (n.numbered1) {
    case 1: return spriteSet->game_do;
    case 2: return spriteSet->game_re;
    case 3: return spriteSet->game_mi;
    case 4: return spriteSet->game_fa;
    case 5: return spriteSet->game_sol;
    case 6: return spriteSet->game_la;
    case 7: return spriteSet->game_ti;
    default: return spriteSet->game_do1;
    }
}

} // namespace pellomar::MusicalNotation
