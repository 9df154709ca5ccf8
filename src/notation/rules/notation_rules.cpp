/*
 * Works out how notation is laid out from the score's render records: flags and beams, dynamics,
 * span marks and slurs, the cut into lines, key signatures, stems, clefs and lyric placement. Most
 * functions are plain computations on their arguments; the exception is unboxRecord, which copies
 * a mark into the object's own fields. Larger answers are built from smaller ones: drawsFlag asks
 * the group tests, beamedGroups takes the runs of beamRuns, and spanLineEnd subtracts a
 * keyChangeWidth, which is measured over keySignature's glyphs. Heights grow upwards from the
 * bottom staff line at 0, and beat indexes are positions in the array passed in unless a function
 * adds an offset.
 */
#include "notation/rules/notation_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar::notationrules {

namespace {

// Null for an index outside the array, so callers can ask for the neighbours i - 1 and i + 1
// without checking the ends first. The pointer refers into the array and lasts as long as its
// storage does.
const BeatRender* beatAt(const Array<BeatRender>& beats, int i) {
    return i >= 0 && i < beats.count() ? &beats[static_cast<size_t>(i)] : nullptr;
}

// Wider than isEmptyBeat: a beat without notes counts as a rest here even when its isEmpty is 0.
// beamRuns uses this test, the flag rules the narrower one.
bool isRest(const BeatRender& b) { return b.isEmpty || b.noteRenderLinearArr.empty(); }

// Takes the smaller of the declared length and the real array size, so a record whose two counts
// disagree is not read past its end.
int groupCount(const MeasureCommon& m) { return std::min<int>(m.lineGroupLength, m.lineGroupArr.count()); }

} // namespace

// A missing beat or missing array gives false, so a neighbour beyond either end does not pass for
// a rest.
bool isEmptyBeat(const BeamContext& c, int i) {
    const BeatRender* b = c.beats ? beatAt(*c.beats, i) : nullptr;
    return b && b->isEmpty == 1;
}

// The beat's index within its groups: a voice's beats count from 0, a measure's from its first beat.
static int indexInGroups(const BeamContext& c, int i) {
    if (c.voice) return i;
    const BeatRender* b = c.beats ? beatAt(*c.beats, i) : nullptr;
    return b ? b->beatInMeasureIndex : -1;
}

// The running sum after each group is the index at which the next group begins. With groups of 4
// and 4 the sums are 4 and 8, so index 4 is a first beat; index 0 is caught before the loop and
// holds even without groups.
bool isGroupFirst(const BeamContext& c, int i) {
    const int j = indexInGroups(c, i);
    if (j == 0) return true;
    if (!c.groups) return false;
    int sum = 0;
    for (int k = 0; k < groupCount(*c.groups); ++k) {
        sum += c.groups->lineGroupArr[static_cast<size_t>(k)];
        if (j == sum) return true;
    }
    return false;
}

// Compares j + 1 with the same running sums as isGroupFirst: groups of 4 and 4 make 3 and 7 the
// last beats. An index of -1, which indexInGroups gives for a missing beat of a measure, counts as
// last; drawsFlag pairs this test with isEmptyBeat, which is false for such a beat.
bool isGroupLast(const BeamContext& c, int i) {
    const int j = indexInGroups(c, i);
    if (j == -1) return true;
    if (!c.groups) return false;
    int sum = 0;
    for (int k = 0; k < groupCount(*c.groups); ++k) {
        sum += c.groups->lineGroupArr[static_cast<size_t>(k)];
        if (j + 1 == sum) return true;
    }
    return false;
}

bool isGroupOnly(const BeamContext& c, int i) {
    if (!c.groups || !c.beats) return false;
    // This walk compares i with positions in the beats array, not with indexes inside the measure,
    // so a measure's groups start at its offset. With an offset of 8 and groups of 2 and 2, beat
    // 11 falls in the second group, 10 to 11.
    int start = c.voice ? 0 : c.groups->beatOffsetLength;
    for (int k = 0; k < groupCount(*c.groups); ++k) {
        const int len = c.groups->lineGroupArr[static_cast<size_t>(k)];
        if (i >= start && i < start + len) {
            // Counts the group's sounding beats without asking whether beat i is the one that
            // sounds. Positions outside the array are not counted.
            int sounding = 0;
            for (int b = start; b < start + len; ++b)
                if (const BeatRender* r = beatAt(*c.beats, b); r && r->isEmpty == 0) ++sounding;
            return sounding == 1;
        }
        start += len;
    }
    return false;
}

// Neighbours that share the beat's groupNum are the ones it could be beamed to; with none on
// either side it takes a flag. The later tests find a beat whose partners are rests at the edge of
// the group, and isGroupOnly settles what is left. No beats array at all gives true, a missing
// beat false.
bool drawsFlag(const BeamContext& c, int i) {
    if (!c.beats) return true;
    const BeatRender* self = beatAt(*c.beats, i);
    if (!self) return false;
    const int g = self->groupNum;
    const BeatRender* prev = beatAt(*c.beats, i - 1);
    // The next beat is bounded by beatCount as well as by the array, so a caller can end the
    // context before the array does.
    const BeatRender* next = i + 1 < c.beatCount ? beatAt(*c.beats, i + 1) : nullptr;
    const bool sameP = prev && prev->groupNum == g;
    const bool sameN = next && next->groupNum == g;
    if (!sameP && !sameN) return true;
    // The middle beat of three whose outer two are rests that open and close the group: no note
    // remains to beam to.
    if (sameP && sameN && isEmptyBeat(c, i - 1) && isEmptyBeat(c, i + 1) && isGroupFirst(c, i - 1) &&
        isGroupLast(c, i + 1))
        return true;
    if (sameN && !sameP && isGroupLast(c, i + 1) && isEmptyBeat(c, i + 1)) return true;
    if (sameP && !sameN && isGroupLast(c, i - 1) && isEmptyBeat(c, i - 1)) return true;
    return isGroupOnly(c, i);
}

// The run lengths follow one another without gaps from offset, so a caller finds each run's first
// beat by adding up the lengths before it. A group of rest, note, note, rest gives 1, 2, 1.
std::vector<int> beamRuns(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups) {
    std::vector<int> runs;
    // Bounded by both the measure's length and the array, so a group reaching past either is cut
    // short at line's end below.
    const int end = std::min(offset + groups.length, beats.count());
    int a = std::max(offset, 0);
    for (int gi = 0; gi < groupCount(groups) && a < end; ++gi) {
        const int g = std::min(groups.lineGroupArr[static_cast<size_t>(gi)], end - a);
        if (g <= 0) continue;
        auto rest = [&](int i) { return isRest(beats[static_cast<size_t>(i)]); };
        // Rests inside a group do not split it: note, rest, note, note stays one run of 4. Only a
        // rest at either end leads to the splitting below.
        if (g == 1 || (!rest(a) && !rest(a + g - 1))) {
            runs.push_back(g);
            a += g;
            continue;
        }
        const int groupEnd = a + g;
        while (a < groupEnd && rest(a)) runs.push_back(1), ++a;
        // False when the whole group was rests, which the loop above has already turned into runs
        // of 1.
        if (a < groupEnd) {
            int lastNote = groupEnd - 1;
            while (lastNote > a && rest(lastNote)) --lastNote;
            runs.push_back(lastNote - a + 1);
            a = lastNote + 1;
            while (a < groupEnd) runs.push_back(1), ++a;
        }
    }
    return runs;
}

// runsFrom is where the beats are read, while start is the number the results count from, so the
// two may differ. Runs 1, 2, 1 with start 0 give one beam, first 1 and length 2.
std::vector<BeatRun> beamedGroups(int runsFrom, int start, const Array<BeatRender>& beats,
                                  const MeasureCommon& groups) {
    std::vector<BeatRun> out;
    for (int len : beamRuns(runsFrom, beats, groups)) {
        if (len > 1) out.push_back({start, len});
        // Advances over single beats too; otherwise each beam after a rest would be placed too
        // early.
        start += len;
    }
    return out;
}

std::vector<Tuplet> tupletsOf(int offset, const Array<BeatRender>& beats, const MeasureCommon& m) {
    std::vector<Tuplet> out;
    // The tuplet's number, first beat and beat count lie in three parallel arrays, so the shortest
    // of them and the declared length limits the loop.
    const int count =
        std::min({m.tupletLength, m.tupletArr.count(), m.tupletIndexArr.count(), m.tupletCountArr.count()});
    for (int j = 0; j < count; ++j) {
        const int first = offset + m.tupletIndexArr[static_cast<size_t>(j)];
        const int last = first + m.tupletCountArr[static_cast<size_t>(j)] - 1;
        // Drops a tuplet with no beats or one that leaves the array, so callers can index with
        // first and last directly. Offset 8, index 2 and count 3 give beats 10 to 12.
        if (first < 0 || last < first || last >= beats.count()) continue;
        out.push_back({first, last, m.tupletArr[static_cast<size_t>(j)]});
    }
    return out;
}

// Reads the dynamic of a beat's first note and looks back past rests to the nearest sounding beat.
// Dynamics 5, rest, 5, 6 show nothing until the last beat, which shows 6.
int dynamicToShow(const Array<BeatRender>& beats, int i) {
    const BeatRender* self = beatAt(beats, i);
    if (!self || self->isEmpty == 1 || self->noteRenderLinearArr.empty()) return 0;
    const int d = self->noteRenderLinearArr[0].dynamic;
    for (int j = i - 1; j >= 0; --j) {
        const BeatRender& b = beats[static_cast<size_t>(j)];
        if (b.isEmpty == 1 || b.noteRenderLinearArr.empty()) continue;
        // A changed dynamic outside 1 to 8 is shown as 5; the same value on the first sounding
        // beat is not shown at all.
        return b.noteRenderLinearArr[0].dynamic == d ? 0 : (d < 1 || d > 8 ? 5 : d);
    }
    // The first sounding beat: mf is what a score starts with unmarked.
    if (d == 5 || d < 1 || d > 8) return 0;
    return d;
}

// With a space of 10 and a head height of 10, a highest stem of 35 gives 45 above: the top line at
// 40 wins, then half a head is added. A lowest stem of -12 gives -17 below. A direction other than
// 1 or -1 returns 0.
float spanHeight(const Array<BeatRender>& beats, int direction, int s, int e, float sp, float headHeight) {
    if (direction != 1 && direction != -1) return 0;
    const int from = std::max(s, 0), to = std::min(e, beats.count() - 1);
    if (direction == 1) {
        float m = 0;
        for (int i = from; i <= to; ++i) m = std::max(m, stemTop(beats[static_cast<size_t>(i)]));
        return std::max(m, 4 * sp) + headHeight / 2;
    }
    float m = 0;
    for (int i = from; i <= to; ++i) m = std::min(m, stemBottom(beats[static_cast<size_t>(i)]));
    return m - headHeight / 2;
}

// A direction other than 0 is returned unchanged. If beat s or the array is missing, the mark goes
// below.
int spanSide(const Array<BeatRender>* beats, int s, int direction) {
    if (direction != 0) return direction;
    const BeatRender* first = beats ? beatAt(*beats, s) : nullptr;
    return first && first->direction < 1 ? 1 : -1;
}

// An end counts as inside when the peak lies beyond it on the slur's side. With both ends inside,
// the larger distance picks the arc: above, with ends at 20 and 40 and a peak at 75, it is 55, so
// arc 2. With one end inside the arc is 1, and without inner notes 0.
int slurArc(bool above, float ys, float ye, bool hasPeak, float peak) {
    if (!hasPeak) return 0;
    const bool startInside = above ? ys < peak : ys > peak;
    const bool endInside = above ? ye < peak : ye > peak;
    if (startInside && endInside) {
        const float rise = std::max(std::abs(peak - ys), std::abs(peak - ye));
        return rise >= 100 ? 3 : rise >= 50 ? 2 : 1;
    }
    return startInside || endInside ? 1 : 0;
}

SlurShape slurShape(const Array<BeatRender>& beats, const SpanRender& span, float sp, float headWidth) {
    SlurShape shape;
    if (beats.empty()) return shape;
    const int last = beats.count() - 1;
    const int s = std::clamp(span.beatRenderStartIndex, 0, last);
    // The slur closes on the beat after the span's last index. Clamping to at least s keeps the
    // end from falling before the start.
    const int e = std::clamp(span.beatRenderEndIndex + 1, s, last);
    const BeatRender &S = beats[static_cast<size_t>(s)], &E = beats[static_cast<size_t>(e)];
    const float q = 0.75f * sp;
    const bool endDown = E.direction < 0;
    shape.above = S.direction < 0;
    bool hasPeak = false;
    float peak = 0;
    // Just the beats strictly between the ends shape the peak; hasPeak lets the first of them set
    // it, so the initial 0 does not take part in the comparison.
    for (int i = s + 1; i < e; ++i) {
        const BeatRender& b = beats[static_cast<size_t>(i)];
        const float v = shape.above ? stemTop(b) : stemBottom(b);
        peak = !hasPeak ? v : shape.above ? std::max(peak, v) : std::min(peak, v);
        hasPeak = true;
    }
    if (shape.above) {
        shape.startY = S.startY + q;
        shape.endY = endDown ? E.startY + q : E.endY;
        peak += sp / 2;
    } else {
        shape.startY = S.startY - q;
        shape.endY = (endDown ? E.endY : E.startY) - q;
        peak -= sp / 2;
    }
    shape.arc = slurArc(shape.above, shape.startY, shape.endY, hasPeak, peak);
    shape.width = span.width;
    // A slur of no width stays level rather than divide by zero.
    shape.angle = span.width != 0 ? std::atan((shape.endY - shape.startY) / span.width) * 180 / 3.14159265358979f : 0;
    // The width changes after the angle is computed, so the angle keeps the slope over the
    // uncorrected span.
    if (shape.above && !endDown) shape.width += headWidth / 2;
    if (!shape.above && endDown) shape.width -= headWidth / 2;
    return shape;
}

namespace {

// Puts the marks carried from the previous line first, then those starting on this one. The marks
// must be ordered by start beat: the loop stops at the first that starts outside the line, and
// next keeps that place for the following call.
template <class R>
void placeMarks(const Array<R>& marks, int beatStart, int beatEnd, std::vector<R>& onLine, std::vector<R>& carry,
                std::vector<R>& carried, int& next, float lineWidth) {
    for (const R& r : carried) onLine.push_back(r);
    carried.clear();
    for (int i = next; i < marks.count(); ++i) {
        const R& r = marks[static_cast<size_t>(i)];
        if (r.beatRenderStartIndex > beatEnd || r.beatRenderStartIndex < beatStart) break;
        onLine.push_back(r);
        next = i + 1;
        if (r.beatRenderEndIndex > beatEnd) {
            R rest = r;
            rest.offsetWidth -= lineWidth;
            carry.push_back(rest);
            break;
        }
    }
}

} // namespace

// Walks the lines in order and keeps, for each part, a cursor on the first beat not yet placed, so
// lineStarts must ascend.
std::vector<MultipleLineRender> splitLines(const TrackRender& first, const TrackRender* second,
                                           const std::vector<int>& lineStarts, float lineHeight, float lineWidth) {
    std::vector<MultipleLineRender> lines;
    const int measures = first.measureRenderArr.count();
    const TrackRender* parts[2] = {&first, second};
    int cursor[2] = {0, 0};
    // Per part and kind: the next mark to place, and the rests carried to the next line.
    int next[2][6] = {};
    std::vector<OctaveABRender> carryOct[2];
    std::vector<CrescendoRender> carryCre[2];
    std::vector<LetRingRender> carryLet[2];
    std::vector<VibratoRender> carryVib[2];
    std::vector<TrillRender> carryTri[2];
    std::vector<TorusRender> carryTor[2];
    for (size_t L = 0; L < lineStarts.size(); ++L) {
        MultipleLineRender line;
        line.index = static_cast<int>(L);
        line.lineHeight = lineHeight;
        line.lineOffsetHeight = lineHeight * static_cast<float>(L);
        // Lines end one measure before the next begins, and the last takes what remains: starts 0,
        // 4, 9 over 12 measures give 0 to 3, 4 to 8 and 9 to 11. The start is clamped first
        // because it is the lower bound when the end is clamped.
        line.measureStartIndex = std::clamp(lineStarts[L], 0, std::max(measures - 1, 0));
        line.measureEndIndex = L + 1 < lineStarts.size() ? std::clamp(lineStarts[L + 1] - 1, line.measureStartIndex,
                                                                      std::max(measures - 1, 0))
                                                         : std::max(measures - 1, 0);
        std::vector<int> starts(2, 0), ends(2, 0);
        std::vector<std::vector<OctaveABRender>> oct(2);
        std::vector<std::vector<CrescendoRender>> cre(2);
        std::vector<std::vector<LetRingRender>> let(2);
        std::vector<std::vector<VibratoRender>> vib(2);
        std::vector<std::vector<TrillRender>> tri(2);
        std::vector<std::vector<TorusRender>> tor(2);
        for (int p = 0; p < 2; ++p) {
            const TrackRender* t = parts[p];
            // A missing or empty part keeps 0 for both beats and empty mark lists, so each line
            // still has two entries per list.
            if (!t || t->beatRenderArr.empty()) continue;
            starts[static_cast<size_t>(p)] = cursor[p];
            ends[static_cast<size_t>(p)] = cursor[p];
            for (int j = cursor[p]; j < t->beatRenderArr.count(); ++j) {
                const BeatRender& b = t->beatRenderArr[static_cast<size_t>(j)];
                if (b.measureRenderIndex > line.measureEndIndex) break;
                // The end is the beat's own beatRenderIndex while the start is an array position;
                // the two are used together below, so beatRenderIndex must equal the beat's
                // position in the track.
                ends[static_cast<size_t>(p)] = b.beatRenderIndex;
                cursor[p] = std::min(j + 1, t->beatRenderArr.count() - 1);
            }
            const int bs = starts[static_cast<size_t>(p)], be = ends[static_cast<size_t>(p)];
            // Fresh lists gather what runs past this line while the carry lists still hold what
            // came from the previous one; they take over once this line's marks are placed.
            std::vector<OctaveABRender> c0;
            std::vector<CrescendoRender> c1;
            std::vector<LetRingRender> c2;
            std::vector<VibratoRender> c3;
            std::vector<TrillRender> c4;
            std::vector<TorusRender> c5;
            placeMarks(t->octaveABRenderArr, bs, be, oct[static_cast<size_t>(p)], c0, carryOct[p], next[p][0],
                       lineWidth);
            placeMarks(t->crescendoRenderArr, bs, be, cre[static_cast<size_t>(p)], c1, carryCre[p], next[p][1],
                       lineWidth);
            placeMarks(t->letRingRenderArr, bs, be, let[static_cast<size_t>(p)], c2, carryLet[p], next[p][2],
                       lineWidth);
            placeMarks(t->vibratoRenderArr, bs, be, vib[static_cast<size_t>(p)], c3, carryVib[p], next[p][3],
                       lineWidth);
            placeMarks(t->trillRenderArr, bs, be, tri[static_cast<size_t>(p)], c4, carryTri[p], next[p][4], lineWidth);
            placeMarks(t->torusRenderArr, bs, be, tor[static_cast<size_t>(p)], c5, carryTor[p], next[p][5], lineWidth);
            carryOct[p] = c0, carryCre[p] = c1, carryLet[p] = c2, carryVib[p] = c3, carryTri[p] = c4, carryTor[p] = c5;
            // A line whose last beat is the track's last one leaves its cursor there.
            if (be + 1 >= t->beatRenderArr.count()) cursor[p] = be;
        }
        line.beatStartIndexArr = Array<int>(starts);
        line.beatEndIndexArr = Array<int>(ends);
        line.octaveABRenderListArr = Array<std::vector<OctaveABRender>>(oct);
        line.crescendoRenderListArr = Array<std::vector<CrescendoRender>>(cre);
        line.letRingRenderListArr = Array<std::vector<LetRingRender>>(let);
        line.vibratoRenderListArr = Array<std::vector<VibratoRender>>(vib);
        line.trillRenderListArr = Array<std::vector<TrillRender>>(tri);
        line.torusRenderListArr = Array<std::vector<TorusRender>>(tor);
        lines.push_back(std::move(line));
    }
    return lines;
}

// Entry i of a degree table belongs to entry i of the position table of the same sign, so the
// pairs must be changed together. The flat degrees are the sharp degrees reversed. The extern
// declarations in the header give these const arrays external linkage.
const int kSharpDegrees[7] = {4, 1, 5, 2, 6, 3, 7};
const int kFlatDegrees[7] = {7, 3, 6, 2, 5, 1, 4};
const int kSharpPositions[7] = {8, 5, 9, 6, 3, 7, 4};
const int kFlatPositions[7] = {4, 7, 3, 6, 2, 5, 1};

const MeasureRender* MeasureFields::measureAt(int index) const { return itemAt(measureRenderArr, index); }

// Added to each position of the tables: the first sharp, at 8, lands at 6 for clef 2 and at 7 for
// clef 3.
int clefShift(int clef) { return clef == 2 ? -2 : clef == 3 ? -1 : clef == 4 ? 1 : 0; }

// Returns the index found, so a match can be 0 and callers must compare with -1. The search is
// capped at 7, the size of the key tables.
int arrIndexBlock(int value, const int* arr, int length) {
    for (int i = 0; i < std::min(length, 7); ++i)
        if (arr[i] == value) return i;
    return -1;
}

// A positive key counts sharps, a negative one flats. From 4 sharps to 2 in clef 1, degrees 5 and
// 2 are cancelled, giving naturals at 9 and 6, then sharps at 8 and 5. A previous key of 0 needs
// no naturals, and a new key of 0 leaves just the naturals.
std::vector<KeyAccidental> keySignature(int key, int previousKey, int clef) {
    std::vector<KeyAccidental> out;
    const int shift = clefShift(clef);
    // A key of more than seven would read past the tables: seven is the most a key has.
    const int n = std::min(std::abs(key) % 10, 7), np = std::min(std::abs(previousKey) % 10, 7);
    // For a key of 0 this points at the flat table, but n is then 0 and no entry is read.
    const int* degrees = key > 0 ? kSharpDegrees : kFlatDegrees;
    if (previousKey != 0) {
        const int* prevDegrees = previousKey > 0 ? kSharpDegrees : kFlatDegrees;
        const int* prevPositions = previousKey > 0 ? kSharpPositions : kFlatPositions;
        for (int i = 0; i < np; ++i) {
            // A degree the new key also alters needs no natural (only when both keys alter the same way).
            if (key != 0 && (key > 0) == (previousKey > 0) && arrIndexBlock(prevDegrees[i], degrees, n) != -1) continue;
            out.push_back({0, prevPositions[i] + shift});
        }
    }
    const int* positions = key > 0 ? kSharpPositions : kFlatPositions;
    for (int i = 0; i < n; ++i) out.push_back({key > 0 ? 1 : -1, positions[i] + shift});
    return out;
}

// Sharps, flats and the last glyph get no gap. Two naturals before two sharps give 0.2, 0.6, 0 and
// 0 spaces.
float keyGapAfter(const std::vector<KeyAccidental>& key, std::size_t i) {
    if (i + 1 >= key.size() || key[i].kind != 0) return 0;
    return key[i + 1].kind == 0 ? kNaturalGap : kCancelGap;
}

// With naturals 6 wide, sharps 8 and a space of 10, a change from 4 sharps to 2 takes 6 + 2 + 6 +
// 6 + 8 + 8 = 36.
float keyChangeWidth(int key, int previousKey, int clef, const KeyGlyphWidths& widths) {
    float x = 0;
    const std::vector<KeyAccidental> glyphs = keySignature(key, previousKey, clef);
    for (std::size_t i = 0; i < glyphs.size(); ++i)
        x += (glyphs[i].kind == 0  ? widths.natural
              : glyphs[i].kind > 0 ? widths.sharp
                                   : widths.flat) +
             keyGapAfter(glyphs, i) * widths.space;
    return x;
}

float spanLineEnd(const SpanRender& span, const Array<BeatRender>& beats, const Array<MeasureRender>* measures,
                  float beatLead, float spaceHeight, const KeyGlyphWidths& widths) {
    float end = span.width - beatLead - 0.5f * spaceHeight;
    const int next = span.beatRenderEndIndex + 1;
    // Requiring next to be at least 1 also makes the read of beat next - 1 below valid.
    if (!measures || next <= 0 || next >= beats.count()) return end;
    const int m = beats[static_cast<size_t>(next)].measureRenderIndex;
    if (m <= 0 || m >= measures->count() || beats[static_cast<size_t>(next - 1)].measureRenderIndex == m) return end;
    const MeasureRender &now = (*measures)[static_cast<size_t>(m)], &before = (*measures)[static_cast<size_t>(m - 1)];
    // With a width of 200, a lead of 5 and a space of 10 the line ends at 190; a key change 36
    // wide brings it to 190 - 36 - 8 = 146.
    if (now.key != before.key) end -= keyChangeWidth(now.key, before.key, now.clef, widths) + kChangeGap * spaceHeight;
    return end;
}

// Durations are note denominators, so a larger number is a shorter note. The caller must keep i
// within i0 to i1 and both inside the beats; neighbours are read without further checks.
BeamPiece beamPiece(const Array<BeatRender>& beats, int i0, int i1, int i, int level, bool restsAsEighths) {
    auto dur = [&](int j) {
        const BeatRender& b = beats[static_cast<size_t>(j)];
        return restsAsEighths && b.isEmpty == 1 ? 8 : b.duration;
    };
    if (dur(i) < level) return BeamPiece::None;
    const bool starts = i == i0 || dur(i - 1) < level;
    if (i < i1 && dur(i + 1) >= level) return BeamPiece::Full;
    // A beat that does not start a stretch at this level is already reached by the full segment of
    // the beat before it.
    if (!starts) return BeamPiece::None;
    // The stub points right from the group's first beat and left from its last; between equal
    // neighbours it points right. For 8, 16, 8 at level 16 the middle beat gets a right stub.
    return i < i1 && (i == i0 || dur(i - 1) <= dur(i + 1)) ? BeamPiece::Right : BeamPiece::Left;
}

// From 11 on, the units digit picks D.C., D.S. or D.S.S. and the tens digit the target: Coda,
// Double Coda or Fine.
std::string jumpString(int code) {
    switch (code) {
    case 1: return "Da Capo";
    case 2: return "Da Segno";
    case 3: return "Da Segno Segno";
    case 4: return "Da Coda";
    case 5: return "Da Double Coda";
    case 11: return "D.C. al Coda";
    case 12: return "D.S. al Coda";
    case 13: return "D.S.S. al Coda";
    case 21: return "D.C. al Double Coda";
    case 22: return "D.S. al Double Coda";
    case 23: return "D.S.S. al Double Coda";
    case 31: return "D.C. al Fine";
    case 32: return "D.S. al Fine";
    case 33: return "D.S.S. al Fine";
    default: return "";
    }
}

float shortenedStemEnd(const BeatRender1& b, float spaceHeight, float scale) {
    if (scale >= 1) return b.endY;
    const float toEnd = b.direction < 1 ? -1.f : 1.f;
    const float end = b.endY - toEnd * (1 - scale) * 3.5f * spaceHeight;
    return std::abs(b.startY - end) < 2.5f * spaceHeight ? b.startY + toEnd * 2.5f * spaceHeight : end;
}

int clefForInstrument(int instrument, int stringNum) {
    // Returns for every program from 32 to 39, so a bass with another string count takes clef 1.
    if (instrument >= 32 && instrument <= 39) return stringNum >= 4 && stringNum <= 7 ? 2 : 1;
    if (stringNum == 4 && instrument == 41) return 3;
    if (stringNum == 4 && (instrument == 42 || instrument == 43)) return 2;
    return 1;
}

} // namespace pellomar::notationrules

#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/span_record.h"
#include "platform/render/texture.h"

namespace pellomar {

std::string effectKindName(const EffectRender& r) {
    // Indexed by the variant's alternative number, so the names must keep the order of
    // EffectRender's alternatives; the empty state yields an empty name.
    static const char* const names[] = {
        "", "OctaveABRender", "CrescendoRender", "LetRingRender", "VibratoRender", "TrillRender", "TorusRender"};
    return names[r.index()];
}

// The pointer refers into r itself, so it is valid while r lives and keeps the same alternative.
// Each kind of mark must convert to SpanRender.
const SpanRender* spanOf(const EffectRender& r) {
    return std::visit(
        [](const auto& v) -> const SpanRender* {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) return nullptr;
            else return &v;
        },
        r);
}

// Copies the held mark into the field of its type and leaves the other fields as they were; an
// empty record changes nothing.
void SpanMarkFields::unboxRecord() {
    std::visit(
        [this](const auto& v) {
            using R = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<R, OctaveABRender>) _octaveAbRender = v;
            else if constexpr (std::is_same_v<R, CrescendoRender>) _crescendoRender = v;
            else if constexpr (std::is_same_v<R, LetRingRender>) _letRingRender = v;
            else if constexpr (std::is_same_v<R, VibratoRender>) _vibratoRender = v;
            else if constexpr (std::is_same_v<R, TrillRender>) _trillRender = v;
            else if constexpr (std::is_same_v<R, TorusRender>) _torusRender = v;
        },
        effectRender);
}

float SpanMarkFields::lineEndOf(const SpanRender& span, const MNSpriteSet& set, float gs, float spaceHeight) const {
    // Without beats neither the following head nor a key change can be found, so the line gets the
    // full width, with no lead taken off.
    if (!beatRenderArr) return span.width;
    auto width = [gs](const std::shared_ptr<Sprite>& s) { return s ? gs * s->rect().width : 0.f; };
    // The order follows KeyGlyphWidths: natural, sharp, flat, space. A sprite that is not set
    // counts as 0 wide.
    const notationrules::KeyGlyphWidths keys{width(set.inflexionReset), width(set.inflexionAsc),
                                             width(set.inflexionDesc), spaceHeight};
    return notationrules::spanLineEnd(span, *beatRenderArr, measureRenderArr, beatLead, spaceHeight, keys);
}

std::string trimmedSyllable(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r\n"), b = s.find_last_not_of(" \t\r\n");
    // A string of nothing but whitespace must be caught before substr, which would throw for a
    // start of npos. Spaces inside the syllable are kept.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// Each syllable goes on the upper row if a shift of at most nudge clears the one before it, else
// on the lower row if that shift fits or is smaller, else on the upper with its full shift. With
// gap 4 and nudge 3, after a syllable from 0 to 20, one at 22 moves by 2, while one at 18 would
// need 6 and drops to the empty lower row.
std::vector<LyricPlace> lyricPlaces(const std::vector<LyricSlot>& slots, float gap, float nudge) {
    std::vector<LyricPlace> places;
    places.reserve(slots.size());
    // The right edge of the last syllable in each row. Minus infinity makes the shift on an empty
    // row 0 wherever the syllable starts.
    float ends[2] = {-std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (const LyricSlot& s : slots) {
        const float top = std::max(0.f, ends[0] + gap - s.start), low = std::max(0.f, ends[1] + gap - s.start);
        LyricPlace p;
        if (top <= nudge) p.dx = top;
        else if (low <= nudge || low < top) p = {low, true};
        else p.dx = top;
        // Records the edge after the shift, so a moved syllable pushes the next one in its row.
        // The slots must come ordered by start.
        ends[p.lower ? 1 : 0] = s.start + p.dx + s.width;
        places.push_back(p);
    }
    return places;
}

// No results, a beat without an entry and a value other than 0 or 1 all give mncolor::clear.
Color lyricResultColor(const std::optional<std::map<int, int>>& results, int beatIndex, Color right) {
    if (results)
        if (auto it = results->find(beatIndex); it != results->end()) {
            if (it->second == 1) return right;
            if (it->second == 0) return mncolor::red;
        }
    return mncolor::clear;
}

} // namespace pellomar
