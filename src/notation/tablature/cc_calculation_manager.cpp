/*
 * Turns laid-out beats, measures and lyrics into ready quad meshes and row offsets kept in static
 * tables. Both mesh passes send every rectangle through QuadWriter to calUVI, which scales it and
 * appends it at running indices. They read shared static inputs (radius, string positions, sizes),
 * so those must be set before a pass runs; the lyrics pass works from its arguments alone. Each
 * pass replaces its own tables, with one entry per input element, so the passes may run in any
 * order and a table index equals the index of its beat, measure or lyric.
 */
#include "notation/tablature/cc_calculation_manager.h"

#include "engines/score/render_tree.h"
#include "notation/rules/beam_groups.h"
#include "notation/tablature/tab_rules.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

using C = CCCalculationManager;

// Applied to positions and sizes alike in calUVI, the only place that scales: 250 layout units
// become 2.5 in the mesh.
constexpr float kUnitsPerPixel = 0.01f;
constexpr float kBarLineWidth = 3;
// Doubles as the marker for the lower row, since CalLyricsSpan compares the previous lyric's
// offset with it.
constexpr float kLyricsRowDrop = -30;
constexpr float kLyricsShift = 12;
constexpr float kLyricsOverhangToShift = 10;

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    const auto b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Null for an index outside the array, so callers may probe neighbours such as firstBeat - 1
// without checking bounds first.
const BeatRender* beatAt(const Array<BeatRender>& beats, int i) {
    return i >= 0 && i < beats.count() ? &beats[static_cast<std::size_t>(i)] : nullptr;
}

// Must hold before noteRenderArr[0] is read, as the stem code does.
bool sounds(const BeatRender& b) { return !b.isEmpty && b.noteRenderArr && !b.noteRenderArr.empty(); }

// A quad writer over one mesh's three arrays.
struct QuadWriter {
    // References into one mesh's arrays, with both indices starting at 0: use one writer per mesh,
    // because a second one on the same arrays would overwrite the first one's quads.
    C::Vertices& v;
    C::Uvs& uv;
    C::Indices& ix;
    int vi = 0, ii = 0;
    void quad(float x, float y, float w, float h) {
        // A leftward run is the same quad drawn from its other end.
        if (w < 0) {
            // With x = 100 and w = -15 this gives x = 85 and w = 15. Without it the left and right
            // corners would swap and the triangles would wind the other way.
            x += w;
            w = -w;
        }
        C::calUVI(x, y, w, h, vi, ii, v, uv, ix);
    }
};

} // namespace

void CCCalculationManager::resizeUVIArray(int quads, Vertices& vertices, Uvs& uvs, Indices& indices) {
    if (quads <= 0) return;
    const std::size_t q = static_cast<std::size_t>(quads);
    // Adds to the current size, while a new QuadWriter fills from 0, so the passes call this once
    // on empty arrays.
    vertices.resize(vertices.size() + 4 * q);
    uvs.resize(uvs.size() + 4 * q);
    indices.resize(indices.size() + 6 * q);
}

void CCCalculationManager::calUVI(float x, float y, float w, float h, int& vertexIndex, int& indexIndex,
                                  Vertices& vertices, Uvs& uvs, Indices& indices) {
    if (vertexIndex < 0 || indexIndex < 0) return;
    const std::size_t v = static_cast<std::size_t>(vertexIndex), i = static_cast<std::size_t>(indexIndex);
    // A measure whose beams need more quads than its estimate grows its mesh rather than writing past it.
    if (vertices.size() < v + 4) vertices.resize(v + 4);
    if (uvs.size() < v + 4) uvs.resize(v + 4);
    if (indices.size() < i + 6) indices.resize(i + 6);
    const float l = x * kUnitsPerPixel, b = y * kUnitsPerPixel, r = (x + w) * kUnitsPerPixel,
                t = (y + h) * kUnitsPerPixel;
    vertices[v] = {l, b, 0};
    vertices[v + 1] = {r, b, 0};
    vertices[v + 2] = {r, t, 0};
    vertices[v + 3] = {l, t, 0};
    uvs[v] = {0, 0};
    uvs[v + 1] = {1, 0};
    uvs[v + 2] = {1, 1};
    uvs[v + 3] = {0, 1};
    const auto base = static_cast<std::uint32_t>(v);
    // Offsets are relative to the quad's first vertex, which lets many quads share one mesh: the
    // second quad, with base 4, gets 4, 7, 5, 7, 6, 5.
    const std::uint32_t tri[6] = {0, 3, 1, 3, 2, 1};
    for (std::size_t k = 0; k < 6; ++k) indices[i + k] = base + tri[k];
    vertexIndex += 4;
    indexIndex += 6;
}

float CCCalculationManager::stringY(int stringIndex) {
    return tablature::stringLineY(stringYArr, stringNum, spaceHeight, stringIndex);
}

void CCCalculationManager::CalNoteBackNodeUVI(const Array<BeatRender>& beats) {
    const std::size_t n = beats.size();
    for (auto* t : {&beatBackColorArr, &beatBackRightColorArr, &beatBackWrongColorArr}) t->assign(n, {});
    beatBackVertexArr.assign(n, {});
    beatBackUvArr.assign(n, {});
    beatBackIndexArr.assign(n, {});
    for (std::size_t b = 0; b < n; ++b) {
        const BeatRender& beat = beats[b];
        if (!sounds(beat)) continue;
        QuadWriter w{beatBackVertexArr[b], beatBackUvArr[b], beatBackIndexArr[b]};
        // Reserves exactly one quad per note, so the vertex count taken below is four times the
        // number of notes.
        resizeUVIArray(beat.noteRenderArr.count(), w.v, w.uv, w.ix);
        for (const NoteRender& note : beat.noteRenderArr) {
            const float y = stringY(note.index);
            w.quad(radius - noteBackgroundSize.x / 2, y - noteBackgroundSize.y / 2, noteBackgroundSize.x,
                   noteBackgroundSize.y);
        }
        // A mesh needs one colour per vertex, so all three colour sets take their length from the
        // finished vertex array and can be swapped freely.
        const std::size_t vertices = beatBackVertexArr[b].size();
        beatBackColorArr[b].assign(vertices, Color{1, 1, 1, 1});
        beatBackRightColorArr[b].assign(vertices, kRight);
        beatBackWrongColorArr[b].assign(vertices, kWrong);
    }
}

// Only an estimate, read from the beat's denominator, whereas the drawing goes by duration and
// beam groups. Four eighths give 2 + 4 * 2 = 10.
int CCCalculationManager::measureBeatSize(const Array<BeatRender>& beats, int firstBeat, int beatCount) {
    int size = 2;
    for (int i = firstBeat; i < firstBeat + beatCount; ++i) {
        const BeatRender* b = beatAt(beats, i);
        if (!b || b->isEmpty) continue;
        switch (b->denominator) {
        case 8: size += 2; break;
        case 16: size += 3; break;
        case 32: size += 4; break;
        default: size += b->denominator < 8 ? 1 : 5;
        }
    }
    return size;
}

float CCCalculationManager::barLineOffset(const Array<BeatRender>& beats, int measureIndex, int firstBeat,
                                          float baseNoteWidth) {
    if (measureIndex == 0) return 0;
    const BeatRender* before = beatAt(beats, firstBeat - 1);
    const float w = before ? before->beatWidth : 0;
    // Half of what the previous beat's width leaves beside a note background. With a background of
    // 30 and a base note width of 40, a beat 60 wide has room 15 and gives -15, while one 120 wide
    // has room 45 and gives -40.
    const float room = (w - noteBackgroundSize.x) / 2;
    return baseNoteWidth <= room ? -baseNoteWidth : -room;
}

void CCCalculationManager::CalMeasureNodeUVI(const Array<MeasureRender>& measures, const Array<BeatRender>& beats,
                                             float baseNoteWidth, bool verticalMode) {
    const std::size_t count = measures.size();
    measureNodeVertexArr.assign(count, {});
    measureNodeUvArr.assign(count, {});
    measureNodeIndexArr.assign(count, {});
    const float ux = unitBarSize.x, uy = unitBarSize.y, h = spaceHeight;
    const float stemWidth = ux > 1 ? 1 : 2;
    const float lineHeight = h * static_cast<float>(stringNum - 1) / uy;
    const float lineCentre = h * static_cast<float>(stringNum) / 2;
    const float beamHeight = 4 * uy;

    for (std::size_t m = 0; m < count; ++m) {
        const MeasureRender& measure = measures[m];
        const bool last = m + 1 == count;
        // A measure offset of 0 marks the first measure of a line.
        const bool nextStartsLine = !last && measures[m + 1].measureOffsetWidth == 0;
        // The next measure's opening bar line normally closes this one. A second bar is needed
        // where none follows on the same line: after the last measure and, in vertical mode, at a
        // line's end.
        const int bars = last ? 2 : (verticalMode && nextStartsLine ? 2 : 1);
        QuadWriter w{measureNodeVertexArr[m], measureNodeUvArr[m], measureNodeIndexArr[m]};
        resizeUVIArray(bars + measureBeatSize(beats, measure.beatOffsetLength, measure.length), w.v, w.uv, w.ix);

        // Bar lines.
        float x = barLineOffset(beats, measure.measureRenderIndex, measure.beatOffsetLength, baseNoteWidth);
        // The beat before a line's first measure sits on another line, so its free room must not
        // move this bar.
        if (verticalMode && measure.measureOffsetWidth == 0) x = 0;
        for (int j = 0; j < bars; ++j) {
            const float at = j == 0 ? x : measure.measureWidth;
            w.quad(at - kBarLineWidth / 2, lineCentre - lineHeight / 2, kBarLineWidth, lineHeight);
        }

        // Stems, flags and beams.
        std::vector<bool> isNote;
        // Keeps one entry per beat, false for rests and missing beats, so positions here match
        // offsets from beatOffsetLength.
        for (int i = 0; i < measure.length; ++i) {
            const BeatRender* b = beatAt(beats, measure.beatOffsetLength + i);
            isNote.push_back(b && sounds(*b));
        }
        std::vector<int> lengths;
        for (int i = 0; i < std::min(measure.lineGroupLength, measure.lineGroupArr.count()); ++i)
            lengths.push_back(measure.lineGroupArr[static_cast<std::size_t>(i)]);
        // Without grouping data each beat becomes a group of its own.
        if (lengths.empty()) lengths.assign(isNote.size(), 1);

        auto stemX = [&](const BeatRender& b) { return b.beatOffsetMeasureWidth + radius; };
        auto stem = [&](const BeatRender& b, float top) {
            // Stems start one string space below y = 0, at the height of the main beam, and rise
            // to top.
            w.quad(stemX(b) - stemWidth / 2, -h, stemWidth, (top + h) / uy);
        };
        auto firstString = [&](const BeatRender& b) { return stringY(b.noteRenderArr[0].index); };

        for (const BeamGroup& g : beamGroups(lengths, isNote)) {
            const BeatRender* first = beatAt(beats, measure.beatOffsetLength + g.first);
            if (!first) continue;
            if (g.count == 1) {
                if (!sounds(*first) || first->duration <= 1) continue;
                // A half note gets a short stem: top + h is 16 * uy, so its length is 16 whatever
                // the string. Shorter notes reach up to the string of their first note.
                stem(*first, first->duration == 2 ? 16 * uy - h : firstString(*first));
                const float xb = stemX(*first);
                for (int f = 0; f < flagCount(first->duration); ++f) {
                    const float from = xb - ux, to = xb + noteBackgroundSize.x / 2;
                    // Further flags stack upwards, 8 * uy apart. With unit bars of 1 and a string
                    // space of 32, the first two are centred at -32 and -24.
                    w.quad(from, -h + 8 * uy * static_cast<float>(f) - beamHeight / 2, (to - from) / ux, beamHeight);
                }
                continue;
            }
            std::vector<const BeatRender*> group;
            for (int k = 0; k < g.count; ++k)
                if (const BeatRender* b = beatAt(beats, measure.beatOffsetLength + g.first + k)) group.push_back(b);
            if (group.empty()) continue;
            std::vector<int> durations;
            for (const BeatRender* b : group) {
                // Rests add their duration but no stem, so a beat index from secondaryBeams also
                // indexes group.
                durations.push_back(b->duration);
                if (sounds(*b)) stem(*b, firstString(*b));
            }
            const float a = stemX(*group.front()) - ux, e = stemX(*group.back()) + ux;
            w.quad(a, -h - beamHeight / 2, (e - a) / ux, beamHeight);
            for (const BeamSegment& s : secondaryBeams(durations)) {
                // Height above the main beam: 8 for sixteenths, 16 for 32nds, 24 for anything
                // finer.
                const float level = s.level == 16 ? 8 : s.level == 32 ? 16 : 24;
                const float from = stemX(*group[static_cast<std::size_t>(s.beat)]);
                float to = from;
                switch (s.kind) {
                // Reads the following beat, so a ToNext segment must not start at the group's last
                // beat.
                case BeamSegment::Kind::ToNext: to = stemX(*group[static_cast<std::size_t>(s.beat) + 1]); break;
                case BeamSegment::Kind::HalfRight: to = from + noteBackgroundSize.x / 2; break;
                case BeamSegment::Kind::HalfLeft: to = from - noteBackgroundSize.x / 2; break;
                }
                w.quad(from, -h + level * uy - beamHeight / 2, (to - from) / ux, beamHeight);
            }
        }
        // Quads the estimate reserved and nothing used stay as degenerate zeros.
    }
}

void CCCalculationManager::CalLyricsSpan(const std::function<float(const std::string&)>& measure,
                                         const Array<BeatRender>& beats, const Array<LyricsRender>& lyrics) {
    const std::size_t n = lyrics.size();
    lyricsWidth.assign(n, 0);
    lyricsLeftSpan.assign(n, 0);
    lyricsTopSpan.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const LyricsRender& l = lyrics[i];
        const std::string text = trimmed(l.data);
        if (text.empty()) continue;
        lyricsWidth[i] = measure ? measure(text) : 0;
        // A lyric with index 0 or less keeps the upper row and no shift, which restarts the
        // alternation; the i test protects the reads of i - 1.
        if (l.lyricsRenderIndex <= 0 || i == 0) continue;
        const float f = lyricsWidth[i - 1];
        const BeatRender* prevBeat = beatAt(beats, lyrics[i - 1].beatRenderIndex);
        const float g = prevBeat ? prevBeat->beatWidth : 0;
        // Only a previous lyric wider than its beat moves this one. A blank lyric has width 0, so
        // it never pushes its successor.
        if (f > g) {
            // Exact float comparison works because entries only ever hold 0 or this constant.
            // Successive overhanging lyrics therefore alternate between the rows.
            lyricsTopSpan[i] = lyricsTopSpan[i - 1] == kLyricsRowDrop ? 0 : kLyricsRowDrop;
            // A small overhang beside an upper-row lyric is solved by a sideways shift instead of
            // a drop: width 45 over a beat of 40 overhangs by 5, giving shift 12 and row 0, while
            // width 60 gives row -30.
            if (f - g < kLyricsOverhangToShift && lyricsTopSpan[i - 1] == 0) {
                lyricsTopSpan[i] = 0;
                lyricsLeftSpan[i] = kLyricsShift;
            }
        }
    }
}

// Empties results only; the inputs and the two shader switches keep their values.
void CCCalculationManager::clear() {
    beatBackVertexArr.clear();
    beatBackUvArr.clear();
    beatBackIndexArr.clear();
    beatBackColorArr.clear();
    beatBackRightColorArr.clear();
    beatBackWrongColorArr.clear();
    measureNodeVertexArr.clear();
    measureNodeUvArr.clear();
    measureNodeIndexArr.clear();
    lyricsWidth.clear();
    lyricsLeftSpan.clear();
    lyricsTopSpan.clear();
}

} // namespace pellomar
