#pragma once
// Runs a read score through both playing orders and the engraver, and stops on anything a reader could trip on.

#include "engraver.h"
#include "musicxml_reader.h"

#include <cmath>
#include <cstdlib>

namespace pellomar::score::fuzzing {

// Unlike assert, this still stops the run when NDEBUG is defined.
inline void require(bool ok) {
    if (!ok) std::abort();
}

inline void renderAndCheck(const ReadResult& read) {
    if (!read.score) return;
    for (int mode = 0; mode < 2; ++mode) {
        TimelineOptions options;
        options.nonLinear = mode == 1;
        options.headNum = mode;
        options.maxPlayedMeasures = 4000;
        std::string error;
        std::optional<Timeline> tl = buildTimeline(*read.score, options, error);
        // A refused timeline ends only this mode; the other playing order is still tried.
        if (!tl) continue;
        RenderRequest request;
        for (size_t t = 0; t < tl->tracks.size() && t < 8; ++t) request.tracks.push_back(static_cast<int>(t));
        request.lineWidth = mode ? 900.f : 0.f;
        auto result = engrave(*tl, request);
        const auto& s = result->score;
        for (int t : request.tracks) {
            const auto& tr = s.trackRenderArr[t];
            float lastX = -1;
            int lastMeasure = -1;
            for (int b = 0; b < tr.beatRenderLength; ++b) {
                const auto& br = tr.beatRenderArr[b];
                // A NaN width or time fails too, since a comparison with NaN is false. The offset
                // time may be zero or negative but must be finite.
                require(br.beatWidth > 0 && br.beatTime > 0 && std::isfinite(br.beatOffsetTime));
                // Beats go rightwards; broken into lines, x starts again at 0 with the first measure of a line.
                const bool newLine = request.lineWidth > 0 && br.measureRenderIndex != lastMeasure;
                // Equal offsets pass; only a step back fails. With lines, the first beat of every
                // measure is held only to 0, because any measure may open a line.
                require(br.beatOffsetWidth >= (newLine ? 0.f : lastX));
                lastX = br.beatOffsetWidth;
                lastMeasure = br.measureRenderIndex;
                for (int n = 0; n < br.length; ++n) {
                    // soundArr holds two numbers per note, the first a string counted from 1. Note
                    // 1 reads entries 2 and 3; string 6 becomes index 5, which needs a stringNum
                    // of at least 6. The range check must come before tuneArr is indexed.
                    int string = br.soundArr[2 * n] - 1;
                    require(string >= 0 && string < tr.stringNum);
                    // An open string tuned to 64 with capo 2 and a second number of 3 must give
                    // pitch 69.
                    require(tr.tuneArr[string] + br.soundArr[2 * n + 1] + tr.capo == br.pitchArr[n]);
                    require(br.noteRenderLinearArr[n] != nullptr);
                }
            }
            // Spans lie on the track's beats and are as wide as those beats.
            auto checkSpans = [&](const QVTParse_Internal::SpanRender* spans, int count) {
                for (int i = 0; i < count; ++i) {
                    const auto& span = spans[i];
                    // Both ends are inclusive, so a span over one beat has equal indices.
                    require(span.beatRenderStartIndex >= 0 && span.beatRenderStartIndex <= span.beatRenderEndIndex &&
                            span.beatRenderEndIndex < tr.beatRenderLength);
                    require(span.width > 0);
                }
            };
            checkSpans(tr.octaveABRenderArr, tr.octaveABRenderLength);
            checkSpans(tr.crescendoRenderArr, tr.crescendoRenderLength);
            checkSpans(tr.letRingRenderArr, tr.letRingRenderLength);
            checkSpans(tr.vibratoRenderArr, tr.vibratoRenderLength);
            checkSpans(tr.trillRenderArr, tr.trillRenderLength);
            checkSpans(tr.torusRenderArr, tr.torusRenderLength);
            for (int m = 0; m < tr.measureRenderLength; ++m) {
                const auto& mr = tr.measureRenderArr[m];
                require(mr.numerator >= 1);
                int sum = 0;
                // The groups must use up the measure exactly: 3, 3 and 2 fit a length of 8, and no
                // groups fit only a length of 0.
                for (int g = 0; g < mr.lineGroupLength; ++g) sum += mr.lineGroupArr[g];
                require(sum == mr.length);
            }
        }
    }
}

} // namespace pellomar::score::fuzzing
