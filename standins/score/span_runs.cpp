/*
 * Collects marks that stretch over several beats and turns them into the span arrays of a rendered
 * track. Each kind has at most one open run; closing it moves it to that kind's list of finished
 * spans. closeAll must come before writeTo, which reads only finished spans. The track's beat
 * offsets and widths must also be filled in by then, since writeTo uses them to split spans at
 * line breaks and to measure each piece.
 */
#include "span_runs.h"

#include <algorithm>

namespace pellomar::score {

using namespace QVTParse_Internal;

void SpanRuns::close(SpanKind kind, int endBeat) {
    Run& s = running[kind];
    // A negative start means that no run of this kind is open, so closing twice adds nothing.
    if (s.start < 0) return;
    SpanRender r{};
    r.value = static_cast<uint8_t>(s.value);
    r.index = static_cast<int32_t>(spans[kind].size());
    r.beatRenderStartIndex = s.start;
    // A run never ends before it starts: one opened at beat 5 and closed at 4 covers beat 5 alone.
    r.beatRenderEndIndex = std::max(s.start, endBeat);
    spans[kind].push_back(r);
    s = Run{};
}

// Meant to be called beat by beat. The first beat that is on opens a run, further ones only move
// its end, and the first that is off closes it; off with no open run does nothing.
void SpanRuns::mark(SpanKind kind, bool on, int beat) {
    if (on && running[kind].start < 0) running[kind] = Run{1, beat, beat};
    else if (on) running[kind].end = beat;
    else if (running[kind].start >= 0) closeAtLastBeat(kind);
}

void SpanRuns::closeAll(int lastBeat) {
    for (int k = 0; k < kSpanKinds; ++k) {
        const SpanKind kind = static_cast<SpanKind>(k);
        // A run that recorded its own end closes there; one with no end yet is taken to last until
        // the final beat.
        close(kind, running[kind].end >= 0 ? running[kind].end : lastBeat);
    }
}

namespace {

/// A run that goes on over a line break is drawn as one piece on each line: a line's first beat lies left of the beat
/// before it.
std::vector<SpanRender> splitAtLines(const TrackRender& track, const std::vector<SpanRender>& spans) {
    std::vector<SpanRender> pieces;
    for (const SpanRender& span : spans) {
        SpanRender piece = span;
        for (int b = span.beatRenderStartIndex + 1; b <= span.beatRenderEndIndex; ++b) {
            // Equal offsets do not count as a break. With offsets 0, 50, 100, 0, 50, a span over
            // beats 1 to 4 breaks at beat 3 and gives the pieces 1 to 2 and 3 to 4.
            if (track.beatWidthOffsetArr[b] >= track.beatWidthOffsetArr[b - 1]) continue;
            piece.beatRenderEndIndex = b - 1;
            pieces.push_back(piece);
            // Copying the span again restores its true end, which the last piece needs.
            piece = span;
            piece.beatRenderStartIndex = b;
        }
        pieces.push_back(piece);
    }
    // Splitting can add pieces, so the numbers given in close no longer match the positions and
    // are set anew.
    for (size_t k = 0; k < pieces.size(); ++k) pieces[k].index = static_cast<int>(k);
    return pieces;
}

void writeList(Arena& arena, const TrackRender& track, const std::vector<SpanRender>& spans, SpanRender*& arr,
               int32_t& length, float*& widths, float*& offsets, int32_t& has) {
    const std::vector<SpanRender> list = splitAtLines(track, spans);
    length = static_cast<int32_t>(list.size());
    arr = arena.copy(list);
    widths = arena.make<float>(list.size());
    offsets = arena.make<float>(list.size());
    for (size_t k = 0; k < list.size(); ++k) {
        SpanRender& r = arr[k];
        r.offsetWidth = track.beatWidthOffsetArr[r.beatRenderStartIndex];
        // From the left edge of the first beat to the right edge of the last: offsets 50 and 100
        // with a last beat 50 wide give 100. This works only because both beats now lie on one
        // line.
        r.width =
            track.beatWidthOffsetArr[r.beatRenderEndIndex] + track.beatWidthArr[r.beatRenderEndIndex] - r.offsetWidth;
        // The same figures go into separate arrays, which must keep the order of the pieces.
        widths[k] = r.width;
        offsets[k] = r.offsetWidth;
    }
    has = !list.empty();
}

} // namespace

void SpanRuns::writeTo(Arena& arena, TrackRender& out) const {
    writeList(arena, out, spans[kOctaveSpan], out.octaveABRenderArr, out.octaveABRenderLength, out.octaveABWidthArr,
              out.octaveABWidthOffsetArr, out.hasOctaveAB);
    writeList(arena, out, spans[kWedgeSpan], out.crescendoRenderArr, out.crescendoRenderLength, out.crescendoWidthArr,
              out.crescendoWidthOffsetArr, out.hasCrescendo);
    writeList(arena, out, spans[kLetRingSpan], out.letRingRenderArr, out.letRingRenderLength, out.letRingWidthArr,
              out.letRingWidthOffsetArr, out.hasLetRing);
    writeList(arena, out, spans[kVibratoSpan], out.vibratoRenderArr, out.vibratoRenderLength, out.vibratoWidthArr,
              out.vibratoWidthOffsetArr, out.hasLetVibrato);
    writeList(arena, out, spans[kTrillSpan], out.trillRenderArr, out.trillRenderLength, out.trillWidthArr,
              out.trillWidthOffsetArr, out.hasTrill);
    writeList(arena, out, spans[kTremoloSpan], out.torusRenderArr, out.torusRenderLength, out.torusWidthArr,
              out.torusWidthOffsetArr, out.hasTorus);
}

} // namespace pellomar::score
