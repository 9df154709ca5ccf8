/*
 * Draws one tablature measure: bar line, stems, beams, dots, tuplets, number, tempo and key, with
 * the capo and tuning block as a separate call. initMeasureNode must run first, since the drawing
 * uses the radius, bottomY and scales it sets. drawSplit then returns the bar line's x, and the
 * number, tempo and key are placed from it. When the measure mesh is in use, the sprites for bar
 * lines, stems and beams are left out, while dots, tuplets and texts are still separate nodes.
 * Beats are looked up by their index in the whole score, so positions within the measure are first
 * shifted by beatOffsetLength.
 */
#include "notation/tablature/cc_measure_node.h"

#include "engines/score/qvt_util.h"
#include "notation/rules/beam_groups.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/cc_glyphs.h"
#include "notation/tablature/tab_rules.h"
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using namespace tabglyph;

// The stem code reads noteRenderArr[0] without a test of its own and depends on this check having
// passed.
bool sounds(const BeatRender& b) { return !b.isEmpty && b.noteRenderArr && !b.noteRenderArr.empty(); }

/// The key and tempo over a score's first measure are read by a child: drawn at 28 units from glyphs cut at 22, the
/// tempo's row first over the top line, the key's a row above it.
constexpr float kHeaderScale = 28.f / 22.f, kTempoRise = 36, kKeyRise = 68;
/// The letters' pictures are cut to their ink: in "1=C" the "1" would touch the "=".
constexpr float kKeyLetterGap = 4;

} // namespace

const BeatRender* CCMeasureNode::beatAt(int index) const { return itemAt(beatRenderArr, index); }

const MeasureRender* CCMeasureNode::measureAt(int index) const { return itemAt(measureRenderArr, index); }

float CCMeasureNode::stringY(int stringIndex) const {
    return tablature::stringLineY(yArr, stringNum, spaceHeight, stringIndex);
}

bool CCMeasureNode::useMesh() const { return CCCalculationManager::useMeasureShader && !noShader; }

void CCMeasureNode::initMeasureNode() {
    takeNode(measureRender.measureRenderIndex, measureRender.measureOffsetWidth, cursorOffsetWidth);
    radius = spriteSet && spriteSet->noteBackgroundSprite ? width(spriteSet->noteBackgroundSprite) / 2 : radius;
    // Stems, beams, dots and tuplets are measured from this line under the stave. It is worked out
    // once, so spaceHeight must be set before init; at 20 it gives -16.
    bottomY = -0.8f * spaceHeight;
    dottedScale = 0.6f;
    measureIndexScale = 0.5f;
    tupleNumScale = 0.8f;
    timeSignScale = 0.8f;
}

void CCMeasureNode::drawMeasureNode(int vMode, int topicMode) {
    verticalMode = vMode == 1;
    if (!gameObject || !spriteSet) return;
    // This goes first because it yields the x that the number, tempo and key need.
    const float x = drawSplit();
    drawNoteBar();
    drawTuplet();
    drawMeasureRenderIndex(x, topicMode);
    if (!topicMode) {
        drawTempo(x);
        drawKeySignature(x);
    }
}

float CCMeasureNode::drawSplit() {
    Node& node = *gameObject;
    float offset = beatRenderArr ? CCCalculationManager::barLineOffset(*beatRenderArr, measureRender.measureRenderIndex,
                                                                       measureRender.beatOffsetLength, baseNoteWidth)
                                 : 0;
    const auto m = static_cast<std::size_t>(measureRender.measureRenderIndex);
    if (useMesh()) {
        // Only the vertex table is tested, so the uv and index tables must be at least as long.
        if (m < CCCalculationManager::measureNodeVertexArr.size())
            if (Node* mesh = addPooledChild(node, "measureNode", false))
                if (auto* r = meshOn(*mesh, Color::rgb(0x949494))) {
                    // A mesh the renderer already has is refilled in place, so all of its arrays
                    // are replaced or cleared before changed() is called.
                    if (!r->mesh) r->mesh = std::make_shared<Mesh>();
                    r->mesh->vertices = CCCalculationManager::measureNodeVertexArr[m];
                    r->mesh->uv = CCCalculationManager::measureNodeUvArr[m];
                    r->mesh->triangles = CCCalculationManager::measureNodeIndexArr[m];
                    r->mesh->colors.clear();
                    r->mesh->changed();
                }
        if (verticalMode && measureRender.measureOffsetWidth < 1) offset = 0;
        return offset;
    }
    const auto& bar = spriteSet->unitBarSprite;
    const float vx = width(bar), vy = height(bar);
    // Both sizes are divisors below, so an absent or empty sprite ends the drawing here, though
    // the offset is still returned.
    if (vx <= 0 || vy <= 0) return offset;
    const float barX = verticalMode ? 0 : offset;
    const float height = spaceHeight * static_cast<float>(stringNum - 1);
    const float mid = spaceHeight * static_cast<float>(stringNum) / 2;
    addImage(node, "unitBarNode", bar, barX, mid, {3 / vx, height / vy}, kInk, tmpl());
    // The last measure has no following bar to close it, so it draws a second line at its own
    // right edge.
    if (measureCount == measureRender.measureRenderIndex + 1)
        addImage(node, "spriteNode", bar, measureRender.measureWidth, mid, {3 / vx, height / vy}, kInk, tmpl());
    return offset;
}

void CCMeasureNode::drawNoteBar() {
    std::vector<bool> isNote;
    for (int i = 0; i < measureRender.length; ++i) {
        const BeatRender* b = beatAt(measureRender.beatOffsetLength + i);
        // A beat that is missing or silent counts as no note, but keeps its place so that indices
        // still match the group lengths.
        isNote.push_back(b && sounds(*b));
    }
    std::vector<int> lengths;
    for (int i = 0; i < std::min(measureRender.lineGroupLength, measureRender.lineGroupArr.count()); ++i)
        lengths.push_back(measureRender.lineGroupArr[static_cast<std::size_t>(i)]);
    // Without group data each beat becomes a group of its own and no beams are asked for.
    if (lengths.empty()) lengths.assign(isNote.size(), 1);
    for (const BeamGroup& g : beamGroups(lengths, isNote)) {
        // Group positions count from the measure's start: with beatOffsetLength 8, a group whose
        // first is 2 begins at beat 10. A group of one is drawn only if it sounds.
        if (g.count > 1) drawGroup(measureRender.beatOffsetLength + g.first, g.count);
        else if (isNote[static_cast<std::size_t>(g.first)]) drawSingle(measureRender.beatOffsetLength + g.first);
    }
}

void CCMeasureNode::drawDot(const BeatRender& b, float x, float y, Color color) {
    // When both flags are set the single dot is the one drawn.
    if (!b.isDotted && !b.isDoubleDotted) return;
    addImage(*gameObject, b.isDotted ? "dottedNode" : "doubleDottedNode",
             b.isDotted ? spriteSet->dottedSprite : spriteSet->doubleDottedSprite, x, y, dottedScale, color, tmpl());
}

void CCMeasureNode::drawSingle(int index) {
    const BeatRender* b = beatAt(index);
    // A whole note has no stem, and its dot is left out too.
    if (!b || b->duration < 2) return;
    Node& node = *gameObject;
    const auto& bar = spriteSet->unitBarSprite;
    const float vx = std::max(1.f, width(bar)), vy = std::max(1.f, height(bar));
    // This is a scale, not a width: a sprite 1 pixel wide is doubled to 2 units, a wider one keeps
    // its own width.
    const float lw = vx > 1 ? 1 : 2;
    const float nbw = 2 * radius;
    const float g = b->beatOffsetMeasureWidth + radius;
    // A half note gets a short stem of 8 * vy; other notes have theirs reach up to the string of
    // the first note in the beat.
    const float f = b->duration == 2 ? bottomY + 8 * vy : stringY(b->noteRenderArr[0].index);
    float s = 0;
    const int flags = flagCount(b->duration);
    if (!useMesh()) {
        addImage(node, "unitBarNode", bar, g, (bottomY + f) / 2, {lw, (f - bottomY) / vy}, kInk, tmpl());
        for (int k = 0; k < flags; ++k) {
            // The flag is one radius long and starts at the stem: with radius 20 its centre is g +
            // 10 and it covers g to g + 20.
            addImage(node, "unitBarNode", bar, g + nbw / 4, bottomY + s, {nbw / 2 / vx, 4 / vy}, kInk, tmpl());
            s += 4 * vy;
        }
    } else {
        // The flags themselves are skipped here, but their height still counts, so the dot lands
        // where it would with sprites.
        s += 4 * vy * static_cast<float>(flags);
    }
    drawDot(*b, g + nbw / 4, bottomY + s, kInk);
}

void CCMeasureNode::drawGroup(int first, int count) {
    Node& node = *gameObject;
    const auto& bar = spriteSet->unitBarSprite;
    const float vx = std::max(1.f, width(bar)), vy = std::max(1.f, height(bar));
    const float lw = vx > 1 ? 1 : 2;
    const float nbw = 2 * radius;
    std::vector<const BeatRender*> beats;
    std::vector<int> durations;
    for (int k = 0; k < count; ++k)
        if (const BeatRender* b = beatAt(first + k)) {
            // Both lists grow together, so a beam segment's beat number is valid for either one
            // even if a beat was missing.
            beats.push_back(b);
            durations.push_back(b->duration);
        }
    if (beats.empty()) return;
    auto stemX = [&](const BeatRender& b) { return b.beatOffsetMeasureWidth + radius; };
    if (!useMesh()) {
        for (const BeatRender* b : beats) {
            // A silent beat inside the group gets no stem, though the beam still runs past it.
            if (!sounds(*b)) continue;
            const float y = stringY(b->noteRenderArr[0].index);
            addImage(node, "unitBarNode", bar, stemX(*b), (bottomY + y) / 2, {lw, (y - bottomY) / vy}, kInk, tmpl());
        }
        const float a = stemX(*beats.front()), e = stemX(*beats.back());
        addImage(node, "unitBarNode", bar, (a + e) / 2, bottomY + 2, {(e - a) / vx, 4 / vy}, kInk, tmpl());
        for (const BeamSegment& seg : secondaryBeams(durations)) {
            // Each further level lies 4 * vy higher: level 16 at 4 * vy, level 32 at 8 * vy and
            // the rest at 12 * vy.
            const float d = 4 * vy * (seg.level == 16 ? 1 : seg.level == 32 ? 2 : 3);
            const float from = stemX(*beats[static_cast<std::size_t>(seg.beat)]);
            const float to = seg.kind == BeamSegment::Kind::ToNext
                                 ? stemX(*beats[static_cast<std::size_t>(seg.beat) + 1])
                             : seg.kind == BeamSegment::Kind::HalfRight ? from + nbw / 2
                                                                        : from - nbw / 2;
            // A stub to the left has its end before its start, so the length needs abs to keep the
            // scale positive.
            addImage(node, "unitBarNode", bar, (from + to) / 2, bottomY + d + 2, {std::abs(to - from) / vx, 4 / vy},
                     kInk, tmpl());
        }
    }
    for (std::size_t k = 0; k < beats.size(); ++k) {
        const BeatRender& b = *beats[k];
        float x = stemX(b) + nbw / 4;
        if (k > 0) {
            const bool lastOfGroup = k + 1 == beats.size();
            // The dot goes left of the stem on the last beat, or where the next duration number is
            // below the previous one. In 16, 8, 8 the middle dot goes left; in 8, 8, 16 it stays
            // right.
            if (lastOfGroup || beats[k + 1]->duration < beats[k - 1]->duration) x = stemX(b) - nbw / 4;
        }
        // Even a beat without flags is counted as one, which lifts its dot clear of the main beam.
        drawDot(b, x, bottomY + 4 * vy * static_cast<float>(std::max(1, flagCount(b.duration))), kGrey);
    }
}

void CCMeasureNode::drawTuplet() {
    Node& node = *gameObject;
    const auto& bar = spriteSet->unitBarSprite;
    const float vx = std::max(1.f, width(bar)), vy = std::max(1.f, height(bar));
    const float lw = vx > 1 ? 1 : 2;
    // The four sources can differ in length, so the shortest one sets how many tuplets are drawn.
    const int n = std::min({measureRender.tupletLength, measureRender.tupletArr.count(),
                            measureRender.tupletIndexArr.count(), measureRender.tupletCountArr.count()});
    for (int t = 0; t < n; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const int firstBeat = measureRender.beatOffsetLength + measureRender.tupletIndexArr[i];
        const BeatRender* a = beatAt(firstBeat);
        // A count of 0 is treated like 1, so the bracket then starts and ends on the same beat.
        const BeatRender* b = beatAt(firstBeat + std::max(0, measureRender.tupletCountArr[i] - 1));
        if (!a || !b) continue;
        const float c1 = a->beatOffsetMeasureWidth + radius, c2 = b->beatOffsetMeasureWidth + radius;
        const float e = bottomY - 6 * vy;
        addImage(node, "unitBarNode", bar, c1, e + 2.5f, {lw, 5}, kGrey, tmpl());
        addImage(node, "unitBarNode", bar, c2, e + 2.5f, {lw, 5}, kGrey, tmpl());
        const float W = drawRun(node, std::to_string(measureRender.tupletArr[i]), (c1 + c2) / 2, e - 2.5f * vy, kGrey,
                                spriteSet->tupletNumSpriteMap.get(), GlyphAlign::Centre, tupleNumScale, tmpl());
        // Each half of the bracket stops 2 units short of the number. With c1 = 20, c2 = 80 and W
        // = 12, L is 22: the bars cover 20 to 42 and 58 to 80, around a number from 44 to 56. A
        // number too wide for its span gives bars of length 0.
        const float L = std::max(0.f, (c2 - c1) / 2 - W / 2 - 2);
        addImage(node, "unitBarNode", bar, c1 + L / 2, e - 2.5f * vy, {L / vx, lw}, kGrey, tmpl());
        addImage(node, "unitBarNode", bar, c2 - L / 2, e - 2.5f * vy, {L / vx, lw}, kGrey, tmpl());
    }
}

void CCMeasureNode::drawMeasureRenderIndex(float x, int topicMode) {
    const float scale = measureIndexScale * (scaleSizeFlag ? 0.8f : 1.f);
    // The first bar's number stands right of the ball resting on that bar's left edge, not under it.
    const float clear = measureRender.measureRenderIndex == 0 ? kCursorBallSize / 2 : 0;
    // topicMode is added to the index, so it changes the number printed as well as hiding the
    // tempo and key.
    drawRun(*gameObject, std::to_string(measureRender.measureRenderIndex + topicMode), x + 5 + clear,
            spaceHeight * static_cast<float>(stringNum) + 5 - spaceHeight / 6, kGrey,
            spriteSet->measureNumSpriteMap.get(), GlyphAlign::Left, scale, tmpl());
}

void CCMeasureNode::drawTempo(float x) {
    const MeasureRender* prev = measureAt(measureRender.measureRenderIndex - 1);
    // The tempo is repeated only where it differs from the measure before; the key below follows
    // the same rule.
    if (prev && prev->tempo == measureRender.tempo) return;
    const auto* little = spriteSet->littleLetterSpriteMap.get();
    if (!little) return;
    const auto music = little->find("music");
    if (music == little->end()) return;
    const float w = width(music->second) * kHeaderScale;
    const float y = spaceHeight * static_cast<float>(stringNum) + kTempoRise;
    const std::string value = "=" + std::to_string(measureRender.tempo);
    // `from` is the centre of the note picture. In the opening measure it is worked back from the
    // right, so that picture, gap and value together end at x + kOpeningMarksEnd, which is x - 32.
    const float from = opensBand() ? x + kOpeningMarksEnd - w / 2 - 2 - runWidth(value, little, kHeaderScale)
                                   : radius / 2 + x;
    addImage(*gameObject, "spriteNode", music->second, from, y, kHeaderScale, kInk, tmpl());
    drawRun(*gameObject, value, from + w / 2 + 2, y, kInk, little, GlyphAlign::Left, kHeaderScale, tmpl());
}

void CCMeasureNode::drawKeySignature(float x) {
    const MeasureRender* prev = measureAt(measureRender.measureRenderIndex - 1);
    if (prev && prev->key == measureRender.key) return;
    const auto* little = spriteSet->littleLetterSpriteMap.get();
    const std::string name = QVTUtil::GetKeyName(measureRender.key);
    // Unlike the tempo, `from` is a left edge here. The gap must match the one passed to drawRun,
    // or the name would not end at the intended place. If the letter map is null both calls return
    // 0 and no key is drawn.
    const float from = opensBand() ? x + kOpeningMarksEnd - runWidth(name, little, kHeaderScale, kKeyLetterGap)
                                   : radius / 2 + x;
    drawRun(*gameObject, name, from, spaceHeight * static_cast<float>(stringNum) + kKeyRise, kInk, little,
            GlyphAlign::Left, kHeaderScale, tmpl(), kKeyLetterGap);
}

// Only a horizontal stave has room to the left of its first bar line; on the vertical one the
// marks stay above the measure.
bool CCMeasureNode::opensBand() const { return !verticalMode && measureRender.measureRenderIndex == 0; }

// (x, y) is the centre of the line, so callers pass the middle of each edge.
void CCMeasureNode::drawLine(float x, float y, float w, float h) {
    const auto& bar = spriteSet->unitBarSprite;
    const float vx = std::max(1.f, width(bar)), vy = std::max(1.f, height(bar));
    addImage(*gameObject, "spriteNode", bar, x, y, {w / vx, h / vy}, kInk, tmpl());
}

void CCMeasureNode::drawCapoTune(int capo, const std::vector<int>& tuneArr, int instrument, int trackStringNum,
                                 float leftWidth) {
    if (!gameObject || !spriteSet) return;
    Node& node = *gameObject;
    const auto* little = spriteSet->littleLetterSpriteMap.get();
    // The block starts leftWidth to the left of the first note's centre line, in front of the
    // measure.
    const float x0 = radius - leftWidth;
    const float y0 = spaceHeight * static_cast<float>(stringNum) - spaceHeight / 4;
    float C = 0;
    if (tablature::needShowTuning(tuneArr, instrument, trackStringNum) && spriteSet->strNumSpriteMap) {
        const int n = std::min<int>(trackStringNum, static_cast<int>(tuneArr.size()));
        // The first column takes the extra string: six strings split 3 and 3, five split 3 and 2.
        const int d = (n + 1) / 2;
        // Frame height; for six strings it is 12 + 78 + 2 = 92, enough for three rows spaced 28
        // apart.
        const float E = 2 * static_cast<float>(n) + 26 * static_cast<float>(d) + 2;
        const float top = E + y0 - 2;
        float columnX = x0 + 2, rowY = top, columnWidth = 0, F = x0;
        for (int s = 1; s <= n; ++s) {
            const auto it = spriteSet->strNumSpriteMap->find(std::to_string(s));
            const auto img = it == spriteSet->strNumSpriteMap->end() ? nullptr : it->second;
            const float sw = width(img), sh = height(img);
            if (img) addImage(node, "spriteNode", img, columnX + sw / 2, rowY - sh / 2, 1, kInk, tmpl());
            const float textX = columnX + 26 + sw / 2 - 3;
            // Strings are numbered from 1 but tuneArr is read from 0. The returned width decides
            // how far right the next column and the frame have to go.
            const float w = drawRun(node, "=" + tablature::tuneName(tuneArr[static_cast<std::size_t>(s - 1)]), textX,
                                    rowY - sh / 2, kInk, little, GlyphAlign::Left, 1, tmpl());
            columnWidth = std::max(columnWidth, w) + 2;
            F = std::max(F, textX + w);
            rowY -= 28;
            // After the first column, the next starts beyond its widest name, back at the top row,
            // with the width measured afresh.
            if (s == d) {
                columnX += 26 + columnWidth + 2;
                rowY = top;
                columnWidth = 0;
            }
        }
        // C stays 0 when no tuning is shown, so the capo mark then moves up to the block's left
        // edge.
        C = F - x0 + 2;
        drawLine(x0, y0 + 2 + E / 2, 1, E);
        drawLine(x0 + C, y0 + 2 + E / 2, 1, E);
        drawLine(x0 + C / 2, y0 + 2, C, 1);
        drawLine(x0 + C / 2, y0 + 2 + E, C, 1);
    }
    if (capo > 0 && little) {
        const auto it = little->find("capo");
        if (it == little->end()) return;
        const float w = width(it->second), h = height(it->second);
        // The picture is placed by its centre: with C = 100 and w = 20 it covers x0 + 104 to x0 +
        // 124, 4 units clear of the frame.
        const float markX = x0 + C + 4 + w / 2;
        addImage(node, "spriteNode", it->second, markX, y0 + h, 1, kInk, tmpl());
        drawRun(node, "=" + std::to_string(capo), markX + w - radius / 2, y0 + h + 3, kInk, little, GlyphAlign::Left, 1,
                tmpl());
    }
}

} // namespace pellomar
