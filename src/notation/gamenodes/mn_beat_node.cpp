#include "notation/gamenodes/mn_beat_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/texture.h"

#include <cmath>

namespace pellomar::MusicalNotation {

namespace {

using G = GameObjectPanelExtend;

Color hex(unsigned rgb) { return Color::rgb(rgb); }

// Grace notes are drawn at this fraction of a normal head.
constexpr float kGraceScale = 0.6f;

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

void MNBeatNode::drawBeatEffect() {
    if (!gameObject || !spriteSet || beatRender.noteRenderLinearArr.empty()) return;
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale;
    const float R = headWidth() / 2;
    const bool up = beatRender.direction > 0;
    // Marks go on the side of the heads away from the stem, clear of the staff.
    const float top = std::max(beatRender.maxPositionIndex * sp / 2, 4 * sp) + sp;
    const float below = std::min(beatRender.minPositionIndex * sp / 2, 0.f) - sp;
    const float headSide = up ? std::min(beatRender.minPositionIndex * sp / 2 - sp, below + sp * 0.5f)
                              : std::max(beatRender.maxPositionIndex * sp / 2 + sp, top - sp * 0.5f);
    for (const NoteRender& n : beatRender.noteRenderLinearArr) {
        if (n.isAccented == 1) addGlyph(node, spriteSet->accented, R, headSide, gs);
        else if (n.isHeavyAccented == 1) addGlyph(node, spriteSet->heavyAccented, R, top, gs);
        if (n.isStaccato == 1) addGlyph(node, spriteSet->dotted, R, headSide, gs);
        if (n.trill) addGlyph(node, spriteSet->tr, R, top + sp * 0.5f, gs);
        break;
    }
    if (beatRender.Fermata) addGlyph(node, spriteSet->fermata, R, top + sp * 0.5f, gs);
    if (beatRender.isBreath) addGlyph(node, spriteSet->breath, headWidth() + sp, 5 * sp, gs);
}

void MNBeatNode::drawGraceRender() {
    if (!gameObject || !spriteSet || !beatRender.graceRender) return;
    const BeatRender1& grace = *beatRender.graceRender;
    if (grace.noteRenderLinearArr.empty()) return;
    Node& node = *gameObject;
    const float sp = spaceHeight, gs = globalScale * kGraceScale;
    const float W = w(spriteSet->noteHeadQuarter) * gs;
    const float x = -W * 2.4f;
    int maxP = -100, minP = 100;
    for (const NoteRender& n : grace.noteRenderLinearArr) {
        Node& g = addGlyph(node, spriteSet->noteHeadQuarter, x, n.positionIndex * sp / 2, gs);
        g.setName("imageNode-doColor");
        setGlyphOrder(g, 1);
        maxP = std::max<int>(maxP, n.positionIndex);
        minP = std::min<int>(minP, n.positionIndex);
        const auto& acc = n.isAsc1 == 1 ? spriteSet->inflexionAsc
                          : n.isDesc1 == 1 ? spriteSet->inflexionDesc
                          : n.isReset1 == 1 ? spriteSet->inflexionReset
                                            : nullptr;
        if (acc) addGlyph(node, acc, x - W * 1.3f, n.positionIndex * sp / 2, gs);
    }
    for (int p = 10; p <= maxP; p += 2) addBar(node, x, p * sp / 2, W * 1.6f, 1.2f);
    for (int p = -2; p >= minP; p -= 2) addBar(node, x, p * sp / 2, W * 1.6f, 1.2f);
    // An acciaccatura: a short stem up with a flag and a slash.
    const float stemX = x + W / 2 - 0.6f;
    const float y0 = minP * sp / 2, y1 = maxP * sp / 2 + 2.5f * sp;
    addBar(node, stemX, (y0 + y1) / 2, 1.2f, y1 - y0);
    const auto& flag = spriteSet->noteTailEighthDown;
    addGlyph(node, flag, stemX + w(flag) * gs / 2, y1 - h(flag) * gs / 2, gs);
    Node& slash = addBar(node, stemX + 1, y1 - sp, W * 1.6f, 1.2f);
    slash.transform().setLocalEulerAngles({0, 0, 35});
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
