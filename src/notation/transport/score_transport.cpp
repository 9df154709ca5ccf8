/*
 * Converts between play time and x by keeping two parallel arrays of onsets, one of times and one
 * of x values, cut to one length and closed by an end point. setTrack picks the arrays from a
 * rendered track and hands them to setOnsets; both lookups then find a segment by binary search
 * and interpolate within it. Both arrays must ascend, since nothing here sorts them.
 */
#include "notation/transport/score_transport.h"

#include "engines/score/render_tree.h"

#include <algorithm>

namespace pellomar {

void ScoreTransport::setTrack(const TrackRender& track, float totalTime) {
    std::vector<float> t, x;
    if (track.microBeatTimeOffsetArr.count() > 0 &&
        track.microBeatTimeOffsetArr.count() == track.microBeatWidthOffsetArr.count()) {
        t = track.microBeatTimeOffsetArr.vector();
        x = track.microBeatWidthOffsetArr.vector();
    } else {
        // Cut to the shorter array, so that each time keeps its own x.
        const int n = std::min(track.beatTimeOffsetArr.count(), track.beatWidthOffsetArr.count());
        t.assign(track.beatTimeOffsetArr.begin(), track.beatTimeOffsetArr.begin() + n);
        x.assign(track.beatWidthOffsetArr.begin(), track.beatWidthOffsetArr.begin() + n);
    }
    setOnsets(std::move(t), std::move(x), totalTime, track.totalWidth);
}

void ScoreTransport::setOnsets(std::vector<float> times, std::vector<float> xs, float endTime, float endX) {
    times_ = std::move(times);
    xs_ = std::move(xs);
    const std::size_t n = std::min(times_.size(), xs_.size());
    times_.resize(n);
    xs_.resize(n);
    // The end never lies before the last onset, so the closing segment cannot run backwards: a
    // last onset at 12 with an endTime of 10 ends at 12.
    endTime_ = n ? std::max(endTime, times_.back()) : std::max(endTime, 0.f);
    endX_ = n ? std::max(endX, xs_.back()) : std::max(endX, 0.f);
}

int ScoreTransport::onsetAt(float time) const {
    // Of several onsets at one time this finds the last: with times 0, 1, 1, 2, time 1 gives index
    // 2.
    auto it = std::upper_bound(times_.begin(), times_.end(), time);
    return static_cast<int>(it - times_.begin()) - 1;
}

float ScoreTransport::positionAt(float time) const {
    if (times_.empty()) return 0;
    if (time <= times_.front()) return xs_.front();
    // The time is past the first onset here, so i is at least 0. With onsets (0, 0) and (1, 100)
    // and the end at (2, 160), time 1.5 gives x 130.
    const int i = onsetAt(time);
    const float t0 = times_[static_cast<std::size_t>(i)], x0 = xs_[static_cast<std::size_t>(i)];
    const bool last = static_cast<std::size_t>(i) + 1 >= times_.size();
    const float t1 = last ? endTime_ : times_[static_cast<std::size_t>(i) + 1];
    const float x1 = last ? endX_ : xs_[static_cast<std::size_t>(i) + 1];
    // Onsets at one time, or a score with no length after its last onset, leave no span to divide.
    if (t1 - t0 <= 0) return time >= t1 ? x1 : x0;
    const float f = std::clamp((time - t0) / (t1 - t0), 0.f, 1.f);
    return x0 + (x1 - x0) * f;
}

float ScoreTransport::timeAt(float x) const {
    if (xs_.empty()) return 0;
    if (x <= xs_.front()) return times_.front();
    auto it = std::upper_bound(xs_.begin(), xs_.end(), x);
    const std::size_t i = static_cast<std::size_t>(it - xs_.begin()) - 1;
    const bool last = i + 1 >= xs_.size();
    const float x0 = xs_[i], t0 = times_[i];
    const float x1 = last ? endX_ : xs_[i + 1], t1 = last ? endTime_ : times_[i + 1];
    if (x1 - x0 <= 0) return x >= x1 ? t1 : t0;
    return t0 + (t1 - t0) * std::clamp((x - x0) / (x1 - x0), 0.f, 1.f);
}

} // namespace pellomar
