/*
 * Draws one beat as child sprites from the layout stored in beatRender, at the scale and position
 * that initBeatNode sets. drawRest and drawNotes make the beat itself and rely on spriteSet being
 * present; drawBeatEffect and drawGraceRender add marks and small notes around it and return
 * without one. Heights start at 0 on the lowest staff line and grow upwards. A position index
 * counts half spaces, so 8 is the top line at 4 * spaceHeight.
 */
#include "notation/multitrack/jd_beat_node.h"

#include "core/nodes/game_object_panel_extend.h"
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/glyphs/music_notation_config.h"
#include "notation/rules/notation_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using G = GameObjectPanelExtend;
namespace rules = notationrules;
namespace choice = glyphchoice;

using rules::degrees;

bool isCross(int pitch) {
    const auto& c = JDBeatNode::noteClosePitchArr;
    return std::find(c.begin(), c.end(), pitch) != c.end();
}

} // namespace

void JDBeatNode::initBeatNode(float scale) {
    globalScale = scaleOr(scale);
    takeNode(beatRender.beatRenderIndex, beatRender.beatOffsetWidth, cursorOffsetWidth);
    beatPitchResultDict.clear();
    beatStatusResultDict.clear();
}

rules::BeamContext JDBeatNode::beamContext() const { return {beatRenderArr, beatCount, &measureRender, false}; }

float JDBeatNode::headWidth() const { return spriteSet ? scaled(spriteSet->noteHeadQuarter).width : 0; }

// A cross head wins over the duration: such a pitch gets noteDead even at duration 1 or 2.
std::shared_ptr<Sprite> JDBeatNode::_noteSpriteOfDrumPitch(int pitch, int duration) const {
    if (!spriteSet) return nullptr;
    if (isCross(pitch)) return spriteSet->noteDead;
    return duration == 1 ? spriteSet->noteHeadWhole : duration == 2 ? spriteSet->noteHeadHalf : spriteSet->noteHeadQuarter;
}

// Gives the shift of the stem's start, half a space at most. The last pitch is tested first, so a
// cross head there decides even when the first pitch is 44; with spaceHeight 16 the result is -8,
// 8 or 0.
float JDBeatNode::_noteHeadStartYOffset() const {
    const auto& p = beatRender.pitchArr;
    if (p.empty()) return 0;
    const int last = p[p.size() - 1], first = p[0];
    if (last != 44 && isCross(last)) return -0.5f * spaceHeight;
    if (first == 44) return 0.5f * spaceHeight;
    return 0;
}

void JDBeatNode::drawRest() {
    const float sp = spaceHeight;
    const int d = beatRender.duration;
    // Only the note values that have a rest glyph draw one.
    if (d != 1 && d != 2 && d != 4 && d != 8 && d != 16 && d != 32 && d != 64 && d != 128) return;
    const auto s = choice::restFor(*spriteSet, d);
    if (!s) return;
    const QVTSize R = scaled(s);
    // y0 is the glyph's lower edge. The default hangs the top edge from the line at 3 spaces. With
    // a space of 16, a quarter rest 40 high starts at (64 - 40) / 2 = 12, centred in the staff.
    float y0 = 0;
    switch (d) {
    case 2: y0 = 2 * sp; break;
    case 4:
    case 128: y0 = (4 * sp - R.height) / 2; break;
    case 32: y0 = 0; break;
    case 64: y0 = 4 * sp - R.height; break;
    default: y0 = 3 * sp - R.height; break;
    }
    // This replaces the height chosen above for any duration, so the rest stands on the top line.
    if (rules::anyVoiceShown(measureRender, voiceShowArr)) y0 = 4 * sp;
    glyph(s, {0, 0}, 0, y0, globalScale);
    if (const auto dot = choice::dotFor(*spriteSet, beatRender))
        glyph(dot, {0, 0.5f}, R.width + stemWidth, 2.5f * sp, globalScale);
}

void JDBeatNode::drawNotes() {
    const float sp = spaceHeight, gs = globalScale;
    const int d = beatRender.duration;
    const float W = headWidth();
    const auto& notes = beatRender.noteRenderLinearArr;
    const bool up = beatRender.direction >= 1;

    // Ledger lines fall on even positions outside the staff's 0 to 8: a highest note at 13 gets
    // lines at 10 and 12, one at 9 gets none.
    for (int p = 10; p <= beatRender.maxPositionIndex; p += 2) bar(1.5f * W, 1, {0.5f, 0.5f}, W / 2, y(p));
    for (int p = -2; p >= beatRender.minPositionIndex; p -= 2) bar(1.5f * W, 1, {0.5f, 0.5f}, W / 2, y(p));

    const BeatRender* prev = beatAt(beatRender.beatRenderIndex - 1);
    for (size_t i = 0; i < notes.size(); ++i) {
        const NoteRender& n = notes[i];
        const float x = n.direction == 1 ? -W : n.direction == -1 ? W : up ? stemWidth : 0;
        const int pitch = i < beatRender.pitchArr.size() ? beatRender.pitchArr[i] : 0;
        Node* head = glyph(_noteSpriteOfDrumPitch(pitch, d), {0, 0.5f}, x, y(n.positionIndex), gs);
        if (!head) continue;
        head->setName("skimageNode-doColor");
        setStaffGlyphColor(*head, Color{0, 0, 0, 1});
        if (!n.isTied || !prev || prev->noteRenderArr.empty() || w(spriteSet->tile) <= 0) continue;
        const auto from = std::find_if(prev->noteRenderArr.begin(), prev->noteRenderArr.end(),
                                       [&n](const NoteRender& p) { return p.index == n.index; });
        if (from == prev->noteRenderArr.end()) continue;
        // The tie runs from the right edge of the previous head to this beat's origin. With a beat
        // width of 48 and a head of 18 it starts at -30 and is 30 long; the scale divides by the
        // sprite's width to reach that length.
        const float E = prev->beatWidth, H = h(spriteSet->tile);
        const bool below = prev->direction < 1;
        if (Node* tie = glyph(spriteSet->tile, {0, 0.5f}, -(E - W), y(n.positionIndex) + (below ? H / 2 : -H / 2))) {
            G::setScale(*tie, (E - W) / w(spriteSet->tile), 1);
            if (below) G::setRotation(*tie, glm::vec3{-180, 0, 0});
        }
    }

    if (d > 1) {
        const float start = beatRender.startY + _noteHeadStartYOffset(), end = beatRender.endY;
        // A bar grows upwards from its lower end, so an upward stem is placed at start and a
        // downward one at end. With start 64 and end 8 the downward stem stands at 8, 56 high.
        Node* stem = up ? bar(stemWidth, std::abs(start - end), {0.5f, 0}, W, start)
                        : bar(stemWidth, std::abs(start - end), {0.5f, 0}, stemWidth, end);
        if (stem) stem->setSiblingIndex(0);
    }
    if (d > 4 && rules::drawsFlag(beamContext(), beatRender.beatRenderIndex)) {
        const auto& tail = choice::flagFor(*spriteSet, d, up);
        const float th = scaled(tail).height;
        const float L = d == 32 ? 0.75f * sp : d >= 64 ? 1.5f * sp : 0;
        Node* t = up ? glyph(tail, {0, 0}, W - stemWidth, beatRender.endY - 0.6f * th + L, gs)
                     : glyph(tail, {0, 0}, stemWidth, beatRender.endY - L, gs);
        // The flattening to 0.6 matches the 0.6f * th above, which puts the top of an upward flag
        // at endY + L; change both together.
        if (t) G::setScale(*t, gs, 0.6f * gs);
    }
    const auto dot = beatRender.isDotted ? spriteSet->dotted : beatRender.isDoubleDotted ? spriteSet->doubleDotted : nullptr;
    if (dot) {
        // A head shifted to the right takes the room of the dots, so the dots of the whole beat
        // move one head further and stay in one column.
        const bool moved = std::any_of(notes.begin(), notes.end(), [](const NoteRender& n) { return n.direction == -1; });
        const float x = W + stemWidth + (moved ? W : 0);
        for (const NoteRender& n : notes)
            glyph(dot, {0, 0.5f}, x, y(rules::dotPosition(n.positionIndex)), MusicNotationConfig::globalScale);
    }
}

void JDBeatNode::drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float distance, bool above, float scale) {
    if (!sprite) return;
    const QVTSize whole = scaled(spriteSet->noteHeadWhole);
    const float x = whole.width / 2;
    if (above) {
        // The mark must clear both the beat and the staff. With startY 24, endY 72, a head 16 high
        // and a space of 16, distance 5 gives 72 + 8 + 5 = 85 above, and 0 - 8 - 5 = -13 below.
        const float yy = std::max(std::max(beatRender.startY, beatRender.endY) + whole.height / 2, 4 * spaceHeight);
        glyph(sprite, {0.5f, 0}, x, yy + distance, globalScale * scale);
    } else {
        const float yy = std::min({beatRender.startY, beatRender.endY, 0.f}) - whole.height / 2 - distance;
        glyph(sprite, {0.5f, 1}, x, yy, globalScale * scale);
    }
}

void JDBeatNode::drawBeatEffect() {
    if (!gameObject || !spriteSet) return;
    const auto& notes = beatRender.noteRenderLinearArr;
    // These marks go to the side away from the stem, above for a downward one. One flagged note is
    // enough, and the beat gets a single mark of that kind.
    const bool awayAbove = beatRender.direction < 1;
    auto any = [&notes](auto flag) { return std::any_of(notes.begin(), notes.end(), flag); };
    if (any([](const NoteRender& n) { return n.isStaccato; })) drawSimpleEffect(spriteSet->dotted, 5, awayAbove, 1);
    if (any([](const NoteRender& n) { return n.isAccented; })) drawSimpleEffect(spriteSet->accented, 5, awayAbove, 1);
    if (any([](const NoteRender& n) { return n.isHeavyAccented; }))
        drawSimpleEffect(spriteSet->heavyAccented, 5, awayAbove, 1);
    if (beatRender.isRasguedo) drawSimpleEffect(spriteSet->rasg, 10, true, 0.6f);
    if (beatRender.Fermata) drawSimpleEffect(spriteSet->fermata, 10, true, 1);
    drawSlide();
    if (!beatRender.isEmpty) {
        drawHandFlag();
        drawDynamic();
    }
}

void JDBeatNode::drawSlide() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (notes.empty()) return;
    const float W = w(spriteSet->noteHeadWhole) * globalScale, sp = spaceHeight;
    const float off = beatRender.beatOffsetWidth;
    const BeatRender* next = beatAt(beatRender.beatRenderIndex + 1);
    for (const NoteRender& n : notes) {
        const int s = n.slide, p = n.positionIndex;
        if (s == 0) continue;
        int target = 0;
        if (s == 1 || s == 2) {
            if (!next || next->noteRenderLinearArr.empty()) continue;
            target = next->noteRenderLinearArr[next->noteRenderLinearArr.size() - 1].positionIndex;
            if (target == 0) continue;
        }
        // a is the line's start within this node; x0 and x1 include the beat's offset and serve
        // only for their difference. Heights are in staff spaces until multiplied by sp. For kind
        // 1 at offset 0, W 18, next beat at 48, positions 4 and 8 and a space of 16, dx is 43 - 23
        // = 20 and dy 64 - 32 = 32, about 58 degrees.
        float a = 0, x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        switch (s) {
        case 1:
        case 2:
            a = W + 5, x0 = W + off + 5, x1 = next->beatOffsetWidth - 5, y0 = p / 2.f, y1 = target / 2.f;
            break;
        // Kinds 4 and 8 enter the head from the left over one head width, starting a space above
        // or below it; 16 and 32 leave it to the right in the same way.
        case 4:
        case 8:
            a = -5 - stemWidth - W, x0 = off - stemWidth - 5 - W, x1 = off - stemWidth - 5;
            y0 = (s == 4 ? p + 2 : p - 2) / 2.f, y1 = p / 2.f;
            break;
        case 16:
        case 32:
            a = W + 5, x0 = W + off + 5, x1 = 2 * W + off + 5, y0 = p / 2.f, y1 = (s == 16 ? p + 2 : p - 2) / 2.f;
            break;
        default:
            // A slide kind the table does not know has no line to draw.
            continue;
        }
        y0 *= sp, y1 *= sp;
        const float dx = x1 - x0, dy = y1 - y0;
        if (dx == 0) continue;
        if (Node* l = bar(std::hypot(dx, dy), 2, {0, 1}, a, y0)) G::setRotation(*l, degrees(std::atan(dy / dx)));
    }
}

void JDBeatNode::drawHandFlag() {
    const auto& notes = beatRender.noteRenderLinearArr;
    std::vector<int> numbers;
    bool above = combineTrackIndex != -1;
    for (const NoteRender& n : notes) {
        if (n.fingerArr.empty()) continue;
        const int first = n.fingerArr[0];
        above = above || first == -2;
        // A leading -2 is a marker, not a number: the value follows it, and the digits of the
        // whole beat then go above. So -2, 3 yields 3, and a lone -2 yields nothing.
        const int v = first == -2 ? (n.fingerArr.size() < 2 ? -1 : n.fingerArr[1]) : first;
        // A note without a sticking carries -1: nothing to show.
        if (v >= 0) numbers.push_back(v);
    }
    if (numbers.empty()) return;
    const float hh = h(spriteSet->noteHeadWhole) * globalScale;
    const bool moved = std::any_of(notes.begin(), notes.end(), [](const NoteRender& n) { return n.direction == 1; });
    const float x = moved ? stemWidth / 2 : w(spriteSet->noteHeadWhole) * MusicNotationConfig::globalScale / 2;
    const float a = above ? 0 : 1;
    float yy = above ? std::max(std::max(beatRender.startY, beatRender.endY) + hh / 2, 4 * spaceHeight) + 5
                     : std::min(std::min(beatRender.startY, beatRender.endY) - hh / 2, 0.f) - 5;
    for (int v : numbers) {
        // Stored numbers count from 0 and are shown from 1: 0 gives 1, 3 gives 4, and 9 wraps
        // round to 0, which keeps the key a single character.
        const auto digit = choice::digitFor(spriteSet->indexSpriteMap, static_cast<char>('0' + (v + 1) % 10));
        if (!digit) continue;
        glyph(digit, {0.5f, a}, x, yy, 0.5f);
        const float step = h(digit) * 0.5f / 2 + 2;
        yy += above ? step : -step;
    }
}

void JDBeatNode::drawDynamic() {
    const auto& notes = beatRender.noteRenderLinearArr;
    if (notes.empty()) return;
    const int dyn = notes[0].dynamic;
    const BeatRender* earlier = nullptr;
    // Looks back over rests to the last beat with notes, since a sign is drawn only where the
    // dynamic changes. In a run of 5, 5, 7, rest, 7 just the third beat gets one; a leading 5
    // stays unmarked.
    for (int i = beatRender.beatRenderIndex - 1; i >= 0 && !earlier; --i)
        if (const BeatRender* b = beatAt(i); b && !b->noteRenderLinearArr.empty()) earlier = b;
    if (earlier && earlier->noteRenderLinearArr[0].dynamic == dyn) return;
    if (!earlier && dyn == 5) return;
    const auto& s = choice::dynamicFor(*spriteSet, dyn);
    if (!s) return;
    glyph(s, {0, 1}, 0, -50, globalScale);
    drewDynamic = true;
}

void JDBeatNode::drawGraceRender() {
    if (!gameObject || !spriteSet || !beatRender.graceRender) return;
    const BeatRender1& g = *beatRender.graceRender;
    if (g.noteRenderLinearArr.empty()) return;
    int t = 0;
    for (const NoteRender& n : beatRender.noteRenderLinearArr)
        if (n.graceRender.duration != 0) t = n.graceRender.transition;
    const float s = globalScale / 2, sp = spaceHeight;
    const float W = w(spriteSet->noteHeadWhole) * globalScale;
    // b is the x of the grace head: one head width left of the beat, or of the beat's right end
    // when t is set. With beatWidth 48 and W 18 that is -18 or 30.
    const float b = (t != 0 ? beatRender.beatWidth : 0) - W;
    int lowest = 127, highest = -127;
    for (const NoteRender& n : g.noteRenderLinearArr) {
        const auto& head = g.duration == 1 ? spriteSet->noteHeadWhole
                           : g.duration == 2 ? spriteSet->noteHeadHalf
                                             : spriteSet->noteHeadQuarter;
        const float x = n.direction == -1 ? b + s * W + stemWidth : n.direction == 1 ? b - s * W : b;
        if (Node* hn = glyph(head, {0, 0.5f}, x, y(n.positionIndex), s)) hn->setName("skimageNode-doColor");
        lowest = std::min<int>(lowest, n.positionIndex);
        highest = std::max<int>(highest, n.positionIndex);
    }
    // The stem's near and far ends; a grace note without a stem keeps its beat's own.
    float n0 = g.startY, f = g.endY;
    if (g.duration >= 2) {
        const bool down = g.direction < 1;
        // The stem spans the grace heads and goes two spaces beyond. With positions 4 and 6 and a
        // space of 16, an upward stem runs from 32 to 80, a downward one from 48 to 0.
        n0 = down ? y(highest) : y(lowest);
        f = down ? y(lowest) - 2 * sp : y(highest) + 2 * sp;
        if (down) bar(stemWidth, std::abs(n0 - f), {0.5f, 0}, b + stemWidth, f);
        else bar(stemWidth, std::abs(n0 - f), {0.5f, 0}, 2 * s * W + b - stemWidth, n0);
        // The slash keeps half a space inside either end of the stem. For an upward stem H and V
        // are both negative, so V / H is positive and the slash rises to the right.
        float x0, y0, H, V;
        if (g.direction < 0) {
            x0 = b - s * W - stemWidth, y0 = n0 - sp / 2, H = W, V = (f + sp / 2) - (n0 - sp / 2);
        } else {
            x0 = b + stemWidth - s * W, y0 = n0 + sp / 2, H = -W, V = (n0 + sp / 2) - (f - sp / 2);
        }
        if (Node* slash = bar(std::hypot(H, V), 2, {0, 1}, x0, y0)) G::setRotation(*slash, degrees(std::atan(V / H)));
        if (g.duration > 4) {
            const auto& tail = choice::flagFor(*spriteSet, g.duration, !down);
            const float L = g.duration == 32 ? 0.75f * sp : g.duration >= 64 ? 1.5f * sp : 0;
            if (down) glyph(tail, {0, 0}, b + stemWidth, f - L, s);
            else glyph(tail, {0, 0}, 2 * s * W + b - stemWidth, f - s * h(tail) + L, s);
        }
    }
    drawGraceSlur(t, b, s, W, n0, f);
    // Accidentals of grace notes stand left of their heads, side by side where they share a position.
    rules::AccidentalStack stack;
    for (const NoteRender& n : g.noteRenderLinearArr) {
        // noteHeadWhole only completes the expression: notes without a sign are skipped next,
        // before stack.next can reserve room for them.
        const auto& sign = n.isAsc1 ? spriteSet->inflexionAsc
                           : n.isDesc1 ? spriteSet->inflexionDesc
                           : n.isReset1 ? spriteSet->inflexionReset
                                        : spriteSet->noteHeadWhole;
        if (!n.isAsc1 && !n.isDesc1 && !n.isReset1) continue;
        const float gw = scaled(sign).width;
        const float shift = stack.next(n.positionIndex, gw);
        const float x = b - s * gw - (n.direction == 1 ? W : 0) - shift;
        if (n.isDesc1) glyph(sign, {0, 0}, x, y(n.positionIndex) - sp / 2, s);
        else glyph(sign, {0, 0.5f}, x, y(n.positionIndex), s);
    }
}

void JDBeatNode::drawGraceSlur(int transition, float b, float s, float W, float n, float f) {
    const BeatRender1& g = *beatRender.graceRender;
    // The sprite's width divides the slur's length below, so a width of 0 has to end here.
    if (w(spriteSet->tile) <= 0) return;
    const float h = spaceHeight / 2;
    // A grace note leading into its beat (a transition) is slurred on the main beat's side; one standing before it
    // on its own, on the grace note's side.
    const int deciding = transition != 0 ? beatRender.direction : g.direction;
    const bool below = deciding < 0;
    float x0, y0, y1, H;
    if (transition != 0) {
        // With a transition the slur runs from the main head to the grace note: beatWidth 48, W 18
        // and stemWidth 2 give b 30, a start at 11 and a run of 28, ending at 39.
        x0 = W / 2 + stemWidth;
        H = b - stemWidth;
        if (below) {
            y0 = beatRender.startY + h;
            y1 = g.direction < 0 ? n + h : f;
        } else {
            y0 = beatRender.startY - h;
            y1 = g.direction < 0 ? f - h : n - h;
        }
    } else {
        x0 = s * W / 2 + b + stemWidth;
        H = 1.5f * W;
        if (below) {
            y0 = n + h;
            y1 = (beatRender.maxPositionIndex + 2) * h;
        } else {
            y0 = n - h;
            y1 = beatRender.minPositionIndex * h - h;
        }
    }
    const float V = y1 - y0;
    const float length = std::hypot(H, V);
    if (length <= 0 || H == 0) return;
    Node* slur = glyph(spriteSet->tile, {0, 1}, x0, y0);
    if (!slur) return;
    slur->setName("graceSlur");
    G::setScale(*slur, length / w(spriteSet->tile), 1);
    const float angle = degrees(std::atan(V / H));
    // The half turn about x mirrors the sprite top to bottom, and the tilt changes sign with it.
    G::setRotation(*slur, glm::vec3{below ? -180.f : 0.f, 0, below ? -angle : angle});
}

} // namespace pellomar
