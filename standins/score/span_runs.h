#pragma once
// The effect spans of a track: octave shifts and wedges opened and closed by directions, and let ring, vibrato,
// trill and tremolo spans over runs of beats whose notes carry the mark.

#include "arena.h"
#include "engines/native/ruvarozizi.h"

#include <vector>

namespace pellomar::score {

// The six effect spans of a track in their record order.
enum SpanKind { kOctaveSpan, kWedgeSpan, kLetRingSpan, kVibratoSpan, kTrillSpan, kTremoloSpan, kSpanKinds };

// The effect spans of a track, gathered beat by beat. A mark may close a span on the beat it falls in, before that
// beat is written, so widths are taken from the track's beat arrays only once every beat is in them.
class SpanRuns {
public:
    void open(SpanKind kind, int value, int beat) { running[kind] = Run{value, beat, beat}; }
    void close(SpanKind kind, int endBeat);
    // Closes a span with the last beat it reached.
    void closeAtLastBeat(SpanKind kind) { close(kind, running[kind].end); }
    // An open span reaches on to this beat.
    void extend(SpanKind kind, int beat) {
        if (running[kind].start >= 0) running[kind].end = beat;
    }
    int start(SpanKind kind) const { return running[kind].start; }
    // Runs of beats that carry a note mark become spans of their own.
    void mark(SpanKind kind, bool on, int beat);
    // Closes what is still open; a span with no end yet ends at `lastBeat`.
    void closeAll(int lastBeat);
    // Writes the spans with their widths into a track whose beats are all written.
    void writeTo(Arena& arena, QVTParse_Internal::TrackRender& out) const;

private:
    struct Run {
        int value = 0, start = -1, end = -1;
    };
    Run running[kSpanKinds];
    std::vector<QVTParse_Internal::SpanRender> spans[kSpanKinds];
};

} // namespace pellomar::score
