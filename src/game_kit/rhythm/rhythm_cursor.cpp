/*
 * Turns a rendered track into flat arrays and moves a cursor through them by elapsed score time.
 * `CursorTrack::of` copies the layout once; `advance` derives the position from the time and moves
 * the next-indices on, and the judge functions compare a tap's position with the beats or
 * metronome positions those indices name. Distances are in layout units, so limits given in
 * seconds are multiplied by a beat's speed. The cursor must be rewound when the track changes,
 * because its indices refer to one track.
 */
#include "game_kit/rhythm/rhythm_cursor.h"

#include "game_kit/rules/tried_run.h"

#include <algorithm>
#include <cmath>

namespace pellomar::rhythm {

float beatSpeed(float width, float seconds) { return seconds > 0 && width > 0 ? width / seconds : 0; }

CursorTrack CursorTrack::of(const TrackRender& track) {
    CursorTrack out;
    const int count = track.beatRenderArr.count();
    out.beatOffsets.reserve(static_cast<std::size_t>(count));
    out.beatTimes.reserve(static_cast<std::size_t>(count));
    out.speeds.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BeatRender& beat = track.beatRenderArr[static_cast<std::size_t>(i)];
        out.beatOffsets.push_back(beat.beatOffsetWidth);
        out.beatTimes.push_back(beat.beatOffsetTime);
        out.speeds.push_back(beatSpeed(beat.beatWidth, beat.beatTime));
        // The latest end among the beats, not the sum of their lengths; a negative length counts
        // as zero.
        out.totalTime = std::max(out.totalTime, beat.beatOffsetTime + std::max(beat.beatTime, 0.0f));
    }
    for (int k = 0; k < track.tempoWidthOffsetArr.count(); ++k)
        out.tempoOffsets.push_back(track.tempoWidthOffsetArr[static_cast<std::size_t>(k)]);
    out.totalWidth = track.totalWidth;
    return out;
}

float CursorTrack::speedOf(int i) const {
    if (speeds.empty()) return 0;
    return speeds[static_cast<std::size_t>(std::clamp(i, 0, beatCount() - 1))];
}

float CursorTrack::widthOf(int i) const {
    if (i < 0 || i >= beatCount()) return 0;
    const auto k = static_cast<std::size_t>(i);
    const float end = k + 1 < beatOffsets.size() ? beatOffsets[k + 1] : totalWidth;
    return std::max(end - beatOffsets[k], 0.0f);
}

float tapWindow(float speed, float width) {
    // A beat 48 wide lasting 0.5 s has speed 96: its share is 14.4, between the limits 9.6 and
    // 28.8, so the window is 14.4 units, or 0.15 s.
    return std::clamp(kTapWindowShare * width, kShortestTapWindow * speed, kLongestTapWindow * speed);
}

bool beyondTapping(int right, int total) { return beyondChance(total, right, 2 * kTapWindowShare); }

// With beats at 0 and 48, a window of 14.4 and beat 1 next, a tap at 10 is late for beat 0, one at
// 40 is early for beat 1, and one at 24 misses and names beat 0.
TapVerdict judgeBeatTap(const CursorTrack& track, float x, int nextBeatIndex) {
    const int count = track.beatCount();
    if (count == 0) return {0, -1};
    const int last = std::clamp(nextBeatIndex - 1, 0, count - 1);
    const int next = std::clamp(nextBeatIndex, 0, count - 1);
    const float window = tapWindow(track.speedOf(last), track.widthOf(last));
    if (x - track.beatOffsets[static_cast<std::size_t>(last)] < window) return {1, last};
    // Once the last beat is passed both indices clamp to it, and `next > last` rules out an early
    // tap.
    if (next > last && std::fabs(track.beatOffsets[static_cast<std::size_t>(next)] - x) < window) return {1, next};
    return {0, last};
}

std::optional<TapVerdict> judgeTempoTap(const CursorTrack& track, float x, int lastTempo, int beat) {
    const int count = track.tempoCount();
    if (count == 0) return std::nullopt;
    const int last = std::clamp(lastTempo, 0, count - 1);
    const auto k = static_cast<std::size_t>(last);
    const float span =
        (k + 1 < track.tempoOffsets.size() ? track.tempoOffsets[k + 1] : track.totalWidth) - track.tempoOffsets[k];
    const float window = tapWindow(track.speedOf(beat), std::max(span, 0.0f));
    if (x - track.tempoOffsets[static_cast<std::size_t>(last)] < window) return TapVerdict{1, last};
    if (last + 1 < count && std::fabs(track.tempoOffsets[static_cast<std::size_t>(last + 1)] - x) < window)
        return TapVerdict{1, last + 1};
    return TapVerdict{0, -1};
}

void RhythmCursor::rewind() {
    x = 0;
    time = 0;
    curBeatIndex = nextBeatIndex = 0;
    curTempoIndex = 0;
    // Position 0 counts as passed from the start, whereas beat 0 has still to be reached.
    nextTempoIndex = 1;
    placeBeat_ = 0;
}

RhythmCursor::Step RhythmCursor::advance(const CursorTrack& track, float seconds, bool followTempo) {
    Step step;
    const int count = track.beatCount();
    if (count == 0) return step;
    time += std::max(seconds, 0.0f);
    // The beat that holds the time; beats tile the track, so this walks forward a beat now and then.
    while (placeBeat_ + 1 < count && track.beatTimes[static_cast<std::size_t>(placeBeat_ + 1)] <= time) ++placeBeat_;
    const auto k = static_cast<std::size_t>(placeBeat_);
    // Computed afresh from the beat's start, so rounding does not build up from frame to frame: a
    // beat at 48 and 0.5 s with speed 96 gives 72 at 0.75 s.
    x = track.beatOffsets[k] + static_cast<float>(time - track.beatTimes[k]) * track.speeds[k];
    if (x >= track.totalWidth) {
        x = track.totalWidth;
        step.ended = true;
    }
    const float p = x - kPassSlack;
    // At most one beat per call: after a long frame the others follow in order on later calls, so
    // none is skipped.
    if (nextBeatIndex < count && p > track.beatOffsets[static_cast<std::size_t>(nextBeatIndex)]) {
        step.reachedBeat = nextBeatIndex;
        curBeatIndex = nextBeatIndex++;
    }
    if (followTempo && nextTempoIndex < track.tempoCount() &&
        p > track.tempoOffsets[static_cast<std::size_t>(nextTempoIndex)]) {
        step.passedTempo = true;
        curTempoIndex = nextTempoIndex++;
    }
    return step;
}

int scorerValue(int status) {
    switch (status) {
    case 1: return 20;
    case 2:
    case 3:
    case 5: return 60;
    case 4: return 40;
    default: return 0;
    }
}

} // namespace pellomar::rhythm
