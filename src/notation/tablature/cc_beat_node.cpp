/*
 * Builds the picture of one tablature beat from child nodes: a rest or fret numbers, then ties,
 * strokes, slurs, bends and other marks. initBeatNode comes first, since it takes the node and
 * sets the radius and scales the drawing reads. drawBeatNode then looks up the chord in force and
 * compares the notes with it; the results in findFretArr, matchChord and hasStroke decide what the
 * later steps draw or leave out. Positions are relative to the beat, with heights taken from
 * stringY, and neighbouring beats and measures are read from the render arrays.
 */
#include "notation/tablature/cc_beat_node.h"

#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/tab_rules.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using namespace tabglyph;

// Strums marked 1 to 16 are drawn as a wavy (arpeggiated) line, others straight.
constexpr int kWavyStrokeMax = 16;
// An alpha, not a grey level: the digits are black at about 13 % opacity.
constexpr float kTimeSignatureShade = 34 / 255.0f;

} // namespace

// Callers also ask for the beat after the last one, so they test the result for null.
const BeatRender* CCBeatNode::beatAt(int index) const { return itemAt(beatRenderArr, index); }

const MeasureRender* CCBeatNode::measureAt(int index) const { return itemAt(measureRenderArr, index); }

float CCBeatNode::stringY(int stringIndex) const {
    return tablature::stringLineY(yArr, stringNum, spaceHeight, stringIndex);
}

void CCBeatNode::initBeatNode() {
    takeNode(beatRender.beatRenderIndex, beatRender.beatOffsetWidth, cursorOffsetWidth);
    // Half the note head's width, used as the x of the note column so that the heads start at the
    // beat's left edge. Without a head sprite the earlier value stays.
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : radius;
    dottedScale = 0.6f;
    // The small size takes 0.8 of the normal one: 0.8 × 0.8 = 0.64 here and 1 × 0.8 below.
    deadScale = scaleSizeFlag ? 0.64f : 0.8f;
    fretScale = scaleSizeFlag ? 0.8f : 1;
}

void CCBeatNode::drawBeatNode(int vMode) {
    verticalMode = vMode == 1;
    if (!gameObject || !spriteSet) return;
    // The order matters: calChordMatch compares against the frets found here, and the note drawing
    // reads the matchChord and hasStroke it sets.
    findPreChord();
    calChordMatch();
    drawBeatNoteGroup();
    drawBeatEffect();
    if (noShader) {
        if (const auto value = tablature::beatTextParam(beatRender.text, "COLOR"))
            if (const auto c = tablature::markColor(*value)) drawSelected(*c);
    }
}

// Finds the frets of the chord that holds at this beat: its own, else the nearest earlier ones in
// the same measure. With frets only on beat 0, beat 3 looks at 2, 1 and 0 and takes those of 0. A
// measure's first beat never looks back, so a chord does not carry over a bar line.
void CCBeatNode::findPreChord() {
    findFretArr = beatRender.fretArr.vector();
    if (!findFretArr.empty() || beatRender.beatInMeasureIndex == 0) return;
    for (int i = beatRender.beatRenderIndex - 1; i >= 0; --i) {
        const BeatRender* b = beatAt(i);
        if (!b) break;
        if (b->fretArr && !b->fretArr.empty()) {
            findFretArr = b->fretArr.vector();
            return;
        }
        // Tested after the frets, so the measure's first beat is still considered before the
        // search ends.
        if (b->beatInMeasureIndex == 0) return;
    }
}

void CCBeatNode::calChordMatch() {
    matchChord = false;
    if (hasNotes() && !findFretArr.empty()) {
        // Only the strings the beat plays are compared. Against frets {0, 1, 0, 2, 3, 0}, notes at
        // index 1 fret 1 and index 3 fret 2 match; fret 3 at index 1 would not, and neither would
        // a string beyond the array.
        matchChord = true;
        for (const NoteRender& n : beatRender.noteRenderArr)
            if (n.index >= findFretArr.size() || findFretArr[n.index] != n.fret) matchChord = false;
    }
    hasStroke = beatRender.upStroke != 0 || beatRender.downStroke != 0;
}

void CCBeatNode::drawBeatNoteGroup() {
    // The isEmpty flag wins over notes that are present: such a beat is drawn as a rest.
    if (!hasNotes() || beatRender.isEmpty) drawRest();
    else drawNotes();
}

void CCBeatNode::drawRest() {
    Node& node = *gameObject;
    const CCStaveSpriteSet& s = *spriteSet;
    std::shared_ptr<Sprite> rest;
    // The duration is the note value's denominator, 4 for a quarter; a value not listed gets the
    // sixty-fourth rest.
    switch (beatRender.duration) {
    case 1: rest = s.pauseWholeSprite; break;
    case 2: rest = s.pauseHalfSprite; break;
    case 4: rest = s.pauseQuarterSprite; break;
    case 8: rest = s.pauseEighthSprite; break;
    case 16: rest = s.pauseSixteenthSprite; break;
    case 32: rest = s.pauseThirtySecondSprite; break;
    default: rest = s.pauseSixtyFourthSprite;
    }
    const float mid = spaceHeight * static_cast<float>(stringNum) / 2;
    if (rest) addImage(node, "spriteNode", rest, radius, mid, 1, kInk, tmpl());
    // A single dot wins when both flags are set.
    std::shared_ptr<Sprite> dot = beatRender.isDotted ? s.dottedSprite
                                  : beatRender.isDoubleDotted ? s.doubleDottedSprite
                                                              : nullptr;
    if (dot)
        addImage(node, "spriteNode", dot, width(rest) + 4 * width(s.unitBarSprite), mid, dottedScale, kInk, tmpl());
}

void CCBeatNode::drawNotes() {
    Node& node = *gameObject;
    const CCStaveSpriteSet& s = *spriteSet;
    // Two ways to draw the heads' backgrounds: one mesh for the whole beat from prepared tables,
    // or one image for each note. noShader forces the images.
    const bool mesh = CCCalculationManager::useBackNodeShader && !noShader;
    const auto index = static_cast<std::size_t>(beatRender.beatRenderIndex);
    if (mesh && index < CCCalculationManager::beatBackVertexArr.size() &&
        !CCCalculationManager::beatBackVertexArr[index].empty()) {
        if (Node* back = addPooledChild(node, "backNode", false)) {
            if (auto* r = meshOn(*back, Color{1, 1, 1, 1})) {
                if (!r->mesh) r->mesh = std::make_shared<Mesh>();
                Mesh& m = *r->mesh;
                m.vertices = CCCalculationManager::beatBackVertexArr[index];
                m.uv = CCCalculationManager::beatBackUvArr[index];
                // Each quad shows the round note head, so that a judged note is a coloured head, not a block.
                if (const auto& disc = s.noteBackgroundSprite) {
                    // Points at the texture but shares ownership of the sprite, so the sprite that
                    // holds the texture lives as long as the renderer uses it.
                    r->texture = std::shared_ptr<Texture>(disc, &disc->texture());
                    const glm::vec4 uv = disc->uv();
                    // Maps quad coordinates from 0 to 1 into the sprite's part of its texture:
                    // with uv (0.25, 0.5, 0.5, 0.75), the corner (1, 0) becomes (0.5, 0.5). The
                    // table's values were copied afresh above, so a redraw does not map them
                    // twice.
                    for (glm::vec2& p : m.uv) p = {uv.x + p.x * (uv.z - uv.x), uv.y + p.y * (uv.w - uv.y)};
                }
                m.triangles = CCCalculationManager::beatBackIndexArr[index];
                m.colors = CCCalculationManager::beatBackColorArr[index];
                // Called once the vertices, coordinates, triangles and colours belong together
                // again.
                m.changed();
            }
            back->transform().setLocalPosition({0, 0, 1});
        }
    }
    for (const NoteRender& n : beatRender.noteRenderArr) {
        const float x = radius, y = stringY(n.index);
        if (!mesh) {
            Node& back = addImage(node, "backNode1", s.noteBackgroundSprite, x, y, 1, Color{1, 1, 1, 1}, tmpl());
            back.transform().setLocalPosition({x, y, 2});
        }
        // A strummed beat that matches the chord shows no fret numbers, as the chord already gives
        // them; ties are still drawn.
        if (!(hasStroke && matchChord)) {
            if (n.isDead) addImage(node, "spriteNode", s.dead1Sprite, x, y, scaleSizeFlag ? 0.7f : 1.f, kInk, tmpl());
            else drawFretNum(n.index, n.fret, x, y);
        }
        drawTies(n, y);
    }
}

void CCBeatNode::drawFretNum(int stringIndex, int fret, float x, float y) {
    Node& node = *gameObject;
    // A note that the chord in force already frets this way gets the deadSprite mark instead of
    // its number. The bounds test also covers a beat with no chord, where findFretArr is empty.
    if (stringIndex >= 0 && static_cast<std::size_t>(stringIndex) < findFretArr.size() &&
        findFretArr[static_cast<std::size_t>(stringIndex)] == fret) {
        addImage(node, "deadNode", spriteSet->deadSprite, x, y, deadScale, kInk, tmpl());
        return;
    }
    const auto digitWidth = [&](const std::string& d) { return width(spriteSet->getFretSprite(std::stoi(d))); };
    // Each key has to read as a number, since stoi throws otherwise; it selects the digit's sprite
    // and names the node.
    for (const GlyphPlace& g : fretDigits(fret, digitWidth, x))
        addImage(node, "noteNumNode-" + g.key, spriteSet->getFretSprite(std::stoi(g.key)), g.x, y, fretScale, kInk,
                 tmpl());
}

void CCBeatNode::drawTies(const NoteRender& note, float y) {
    Node& node = *gameObject;
    const auto& tile = spriteSet->tileSprite;
    const float sw = width(tile), sh = height(tile);
    // The tile's width is the divisor of the stretch factors below.
    if (!tile || sw <= 0) return;
    const float drop = scaleSizeFlag ? 0 : sh * fretScale * 0.3f;
    auto hasString = [](const BeatRender& b, int string) {
        // The smaller of the stated length and the real count keeps the index inside the array.
        const int n = std::min(b.length, b.noteRenderArr.count());
        for (int k = 0; k < n; ++k)
            if (b.noteRenderArr[static_cast<std::size_t>(k)].index == string) return true;
        return false;
    };
    if (note.isTied && beatRender.beatRenderIndex > 0)
        if (const BeatRender* prev = beatAt(beatRender.beatRenderIndex - 1); prev && hasString(*prev, note.index)) {
            // The tie reaches back from this note's centre to the previous one's. With that beat
            // 120 wide, a tile of 60 and radius 20, the centre lies at 20 - 60 = -40 and the
            // stretch is 2, so it covers -100 to 20.
            const float b = prev->beatWidth;
            addImage(node, "spriteNode", tile, radius - b / 2, y - radius - drop, {b / sw, fretScale * 0.6f}, kInk,
                     tmpl());
        }
    if (!verticalMode) return;
    // A tie that runs on into the next line: the next beat opens a measure left of this one.
    const BeatRender* next = beatAt(beatRender.beatRenderIndex + 1);
    // For a next beat on the same line nothing is needed here, because that beat draws the tie
    // back to this one itself.
    if (!next || next->beatInMeasureIndex != 0 || !next->noteRenderArr || next->beatOffsetWidth >= beatRender.beatOffsetWidth)
        return;
    for (const NoteRender& n : next->noteRenderArr)
        if (n.isTied && n.index == note.index)
            addImage(node, "spriteNode", tile, radius + beatRender.beatWidth / 2, y - radius - drop,
                     {beatRender.beatWidth / sw, fretScale * 0.6f}, kInk, tmpl());
}

void CCBeatNode::drawBeatEffect() {
    drawArpeggio();
    drawHPS();
    drawBend();
    // Harmonic and palm-mute marks are left out on strummed beats.
    if (!hasStroke) {
        drawHarmonic();
        drawPalmMute();
    }
    if (!noShader) drawTimeSignature();
}

void CCBeatNode::drawArpeggio() {
    // The stroke runs from the first note's string to the last one's, so it takes at least two
    // notes.
    if (!hasNotes() || beatRender.noteRenderArr.count() < 2 || !(beatRender.upStroke || beatRender.downStroke)) return;
    hasStroke = true;
    const float y1 = stringY(beatRender.noteRenderArr[0].index);
    const float y2 = stringY(beatRender.noteRenderArr[beatRender.noteRenderArr.size() - 1].index);
    const auto inWavy = [](int v) { return v >= 1 && v <= kWavyStrokeMax; };
    // With both strokes set, up wins.
    drawStroke(y1, y2, inWavy(beatRender.upStroke) || inWavy(beatRender.downStroke), !beatRender.upStroke);
}

void CCBeatNode::drawStroke(float y1, float y2, bool wavy, bool down) {
    Node& node = *gameObject;
    const CCStaveSpriteSet& s = *spriteSet;
    const auto& body = wavy ? s.arpeggioSprite : s.unitBarSprite;
    const float bw = width(body), bh = height(body);
    if (bw <= 0 || bh <= 0) return;
    // The width of the straight bar cancels out: it is drawn 4 units wide, or 3 at the small size,
    // whatever its sprite measures. The wavy line keeps its own width.
    const float xs = wavy ? 1 : 4 / bw * (scaleSizeFlag ? 0.75f : 1);
    // Covers both outer heads whole, in either order of the strings: heights 100 and 20 with
    // radius 10 give length 100 from bottom 10, so the line ends at 110.
    const float length = std::abs(y1 - y2) + 2 * radius;
    const float bottom = std::min(y1, y2) - radius;
    // When the beat matches the chord its number column is free and the stroke stands there;
    // otherwise it stands left of the beat, with its right edge at 0.
    const float x = matchChord ? radius : -(xs * bw / 2);
    addImage(node, wavy ? "spriteNode" : "unitBarNode", body, x, bottom + length / 2, {xs, length / bh}, kInk, tmpl());
    const auto& head = down ? s.downarrowSprite : s.uparrowSprite;
    addImage(node, "spriteNode", head, x, down ? bottom : bottom + length, 1, kInk, tmpl());
}

// Draws an arc for each slid, hammered or pulled note whose string sounds again in the next beat
// at another fret. A repeat of the same fret gets none. However many arcs there are, the beat has
// a single label, above the arc of the lowest string index.
void CCBeatNode::drawHPS() {
    const BeatRender* next = beatAt(beatRender.beatRenderIndex + 1);
    if (!next || !hasNotes() || !next->noteRenderArr || next->noteRenderArr.empty()) return;
    const CCStaveSpriteSet& s = *spriteSet;
    int labelString = -1;
    float labelY = 0;
    std::shared_ptr<Sprite> label;
    for (const NoteRender& n : beatRender.noteRenderArr) {
        if (!n.slide && !n.isHammerOnOrPullOff) continue;
        const NoteRender* to = nullptr;
        for (const NoteRender& m : next->noteRenderArr)
            if (m.index == n.index) to = &m;
        if (!to || to->fret == n.fret) continue;
        const float top = drawUpTie(radius, stringY(n.index) + radius, beatRender.beatWidth);
        if (labelString < 0 || n.index < labelString) {
            labelString = n.index;
            labelY = top;
            // A slide wins over the other two; else the direction decides: fret 5 to 7 takes
            // hammerOnOrPullOff2Sprite, 7 to 5 takes hammerOnOrPullOff1Sprite.
            label = n.slide ? s.slideSprite : n.fret < to->fret ? s.hammerOnOrPullOff2Sprite : s.hammerOnOrPullOff1Sprite;
        }
    }
    if (label)
        addImage(*gameObject, "spriteNode", label, beatRender.beatWidth / 2 + radius, labelY + height(label) / 2,
                 fretScale, kInk, tmpl());
}

// Draws an arc that rests on `y` and returns the height of its top, where the label goes. A tile
// 20 high at y 50 is centred at 56 and scaled to 12, so 62 comes back.
float CCBeatNode::drawUpTie(float x, float y, float w) {
    const auto& tile = spriteSet->tileSprite;
    const float tw = width(tile), th = height(tile);
    if (tw <= 0) return y;
    Node& arc = addImage(*gameObject, "spriteNode", tile, x + w / 2, y + th * 0.3f, {w / tw, 0.6f}, kInk, tmpl());
    // The same tile serves the ties below the notes; half a turn makes it arch upward.
    arc.transform().setLocalEulerAngles({0, 0, 180});
    return y + th * 0.6f;
}

void CCBeatNode::drawBend() {
    if (!hasNotes() || !spriteSet->bendSpriteMap) return;
    const int n = std::min(beatRender.length, beatRender.noteRenderArr.count());
    for (int k = 0; k < n; ++k) {
        const NoteRender& note = beatRender.noteRenderArr[static_cast<std::size_t>(k)];
        const int type = note.bendRender.type;
        // Only types 1 to 5 are drawn, looked up under their number as text.
        if (type < 1 || type > 5) continue;
        const auto it = spriteSet->bendSpriteMap->find(std::to_string(type));
        // A bend with no image of its kind is left out rather than drawn as an empty node.
        if (it == spriteSet->bendSpriteMap->end() || !it->second) continue;
        const float w = width(it->second), h = height(it->second);
        // The image starts at the head's right edge, 2 × radius, with its foot on the string line;
        // types 3 to 5 move 8 units back to the left.
        addImage(*gameObject, "spriteNode", it->second, 2 * radius + w / 2 - (type >= 3 ? 8.f : 0.f),
                 stringY(note.index) + h / 2, 1, kInk, tmpl());
    }
}

void CCBeatNode::drawHarmonic() {
    if (!hasNotes()) return;
    const int n = std::min(beatRender.length, beatRender.noteRenderArr.count());
    for (int k = 0; k < n; ++k) {
        const NoteRender& note = beatRender.noteRenderArr[static_cast<std::size_t>(k)];
        if (!note.harmonic) continue;
        // Value 1 takes the first image, other nonzero values the second.
        const auto& img = note.harmonic == 1 ? spriteSet->harmonic1Sprite : spriteSet->harmonic2Sprite;
        addImage(*gameObject, "spriteNode", img, -width(img) / 2, stringY(note.index), fretScale, kInk, tmpl());
    }
}

void CCBeatNode::drawPalmMute() {
    if (!hasNotes()) return;
    const int n = std::min(beatRender.length, beatRender.noteRenderArr.count());
    bool any = false;
    for (int k = 0; k < n; ++k) any = any || beatRender.noteRenderArr[static_cast<std::size_t>(k)].isPalmMute;
    if (!any) return;
    const auto& img = spriteSet->palmMuteSprite;
    // One mark serves the beat, however many of its notes are muted, and it stands above string 0.
    addImage(*gameObject, "spriteNode", img, radius, radius + stringY(0) + height(img), fretScale * 0.8f, kInk, tmpl());
}

void CCBeatNode::drawTimeSignature() {
    if (beatRender.beatInMeasureIndex != 0) return;
    const MeasureRender* m = measureAt(beatRender.measureRenderIndex);
    if (!m) return;
    const MeasureRender* prev = measureAt(beatRender.measureRenderIndex - 1);
    // Drawn only where the signature changes: in a run of 4/4, 4/4, 3/4 the first and third
    // measures get it. The first measure has no predecessor and so passes this test.
    if (prev && prev->numerator == m->numerator && prev->denominator == m->denominator) return;
    const auto* digits = spriteSet->tempoNumSpriteMap.get();
    if (!digits) return;
    const auto zero = digits->find("0");
    // The height of "0" stands for that of the other digits; without it there is nothing to scale
    // by.
    const float H = zero == digits->end() ? 0 : height(zero->second);
    if (H <= 0) return;
    const float x = CCCalculationManager::barLineOffset(*beatRenderArr, beatRender.measureRenderIndex,
                                                        beatRender.beatRenderIndex, baseNoteWidth);
    // Makes a digit 0.5 × 0.6 = 0.3 of the height of the strings' band: six spaces of 20 give 120,
    // so 36.
    const float k = spaceHeight * static_cast<float>(stringNum) * 0.5f / H * 0.6f;
    const std::string num = std::to_string(m->numerator), den = std::to_string(m->denominator);
    auto runWidth = [&](const std::string& t) {
        float w = 0;
        for (char c : t)
            if (const auto it = digits->find(std::string(1, c)); it != digits->end()) w += width(it->second);
        return w;
    };
    // The horizontal band's first time signature stands before the first bar line, with its key and tempo.
    const bool opening = !verticalMode && beatRender.measureRenderIndex == 0;
    const float widest = k * std::max(runWidth(num), runWidth(den));
    // The bar line's place relative to this beat, as the digits are children of the beat's node.
    const float bar = m->measureOffsetWidth - beatRender.beatOffsetWidth;
    // The opening signature is set from its right end, so a wider number grows to the left; a
    // later one starts 1.5 radii right of its bar line.
    float nx = opening ? bar + kOpeningMarksEnd - widest : x + 1.5f * radius, dx = nx;
    // Centres the one-digit number on the two-digit one: with digits 10 wide after scaling, the 4
    // of 4/16 moves 5 to the right. In 12/8 the 8 moves instead.
    if (num.size() == 1 && den.size() == 2) nx += k * (runWidth(den) - runWidth(num)) / 2;
    if (num.size() == 2 && den.size() == 1) dx += k * (runWidth(num) - runWidth(den)) / 2;
    const float ny = k * H / 2 + spaceHeight * static_cast<float>(stringNum) / 2;
    // One digit height plus half a radius below the numerator: with digits of 36, a middle at 60
    // and radius 10, ny is 78 and dy is 37.
    const float dy = ny - k * H - radius / 2;
    const Color shade{0, 0, 0, kTimeSignatureShade};
    drawRun(*gameObject, num, nx, ny, shade, digits, GlyphAlign::Left, k, tmpl());
    drawRun(*gameObject, den, dx, dy, shade, digits, GlyphAlign::Left, k, tmpl());
}

void CCBeatNode::drawSelected(Color color) {
    Node& band = addImage(*gameObject, "spriteNode", spriteSet->unitBarSprite, radius,
                          spaceHeight * static_cast<float>(stringNum) / 2, {10, 50}, color, tmpl());
    // Replaces the mark colour's own alpha, so the notes under the band stay readable.
    if (auto* r = band.get<SpriteRenderer>()) r->color.a = 0.4f;
}

} // namespace pellomar
