/*
 * Turns a row of beats into ball hops that obey constant gravity within each beat, then answers
 * where the ball is. The build step stores one hop per beat together with the start, width and
 * furthest end of each beat, all in arrays of the same length. A drawer first asks beatAt which
 * beat holds a score point and passes the beat and the distance it gets to liftAt. Both read only
 * what the last build stored, so changed beats need a new build.
 */
#include "notation/rules/ball_arc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace pellomar {

// Values outside the list, such as 3 or 128, give a flat path of height 0.
float BallArc::arcRows(int duration) {
    switch (duration) {
    case 1:
    case 2: return 2;
    case 4: return 1;
    case 8: return 0.5f;
    case 16: return 0.25f;
    case 32: return 0.125f;
    case 64: return 0.0625f;
    default: return 0;
    }
}

void BallArc::build(const std::vector<BallBeat>& beats, float h) {
    const std::size_t n = beats.size();
    hops_.assign(n, {});
    starts_.resize(n);
    widths_.resize(n);
    reach_.resize(n);
    sorted_ = true;
    for (std::size_t i = 0; i < n; ++i) {
        const BallBeat& b = beats[i];
        BallHop& hop = hops_[i];
        starts_[i] = b.offsetWidth;
        widths_[i] = b.width;
        // A running maximum, so it never falls even when a long beat outlasts later ones: ends of
        // 30, 15 and 25 give 30, 30, 30. That makes it fit for a binary search.
        reach_[i] = std::max(i > 0 ? reach_[i - 1] : b.offsetWidth + b.width, b.offsetWidth + b.width);
        if (i > 0 && starts_[i] < starts_[i - 1]) sorted_ = false;
        const int row = b.empty ? 0 : b.row;
        const bool last = i + 1 == n;
        const int next = last ? row : (beats[i + 1].empty ? 0 : beats[i + 1].row);
        const int step = std::abs(row - next);
        hop.parallax = last ? 0 : h * static_cast<float>(row - next);
        hop.arc = arcRows(b.duration) * h;
        // A short beat with a leap loses its arc and goes straight to the next row: more than two
        // rows from an eighth on, one or two rows from a thirty-second on.
        if (!last && ((step > 2 && b.duration >= 8) || (step > 0 && step <= 2 && b.duration >= 32))) hop.arc = 0;

        const float P = hop.parallax, D = hop.arc, T = b.time, W = b.width;
        if (P != 0 && D != 0) {
            // From rest, fall time grows with the square root of height, so the beat is split by
            // the root of climb over drop. With P and D both 10 the ball climbs 20 and drops 10: e
            // is about 1.41 and the climb takes about 0.59 of the beat.
            const float r = P > 0 ? (std::abs(P) + D) / D : D / (std::abs(P) + D);
            const float e = std::sqrt(r);
            hop.time1 = T * e / (e + 1);
        } else if (P > 0) {
            hop.time1 = T;
        } else if (P < 0) {
            hop.time1 = 0;
        } else {
            hop.time1 = T / 2;
        }
        hop.time2 = T - hop.time1;
        // A beat of no length keeps its width in halves and lets the ball stand still.
        if (T > 0) {
            hop.width1 = W / T * hop.time1;
            hop.width2 = W / T * hop.time2;
        } else {
            hop.width1 = hop.width2 = W / 2;
        }
        const float tt = hop.time1 * hop.time1 + hop.time2 * hop.time2;
        // Follows from height = g * t * t / 2 added up over both parts, whose heights together are
        // |P| + 2 * D.
        hop.gravity = tt > 0 ? (std::abs(P) + 2 * D) * 2 / tt : 0;
    }
}

int BallArc::beatAt(float point, int startBeat, float& distance) const {
    std::size_t from = startBeat > 0 ? static_cast<std::size_t>(startBeat) : 0;
    std::size_t to = starts_.size();
    if (sorted_ && from < to) {
        // Only beats that start at or before the point and whose reach (the furthest end so far) passes it can hold
        // it: the first of them is found by halving, so a long score costs no more a frame than a short one.
        const auto reach = std::upper_bound(reach_.begin() + static_cast<std::ptrdiff_t>(from), reach_.end(), point);
        const auto past = std::upper_bound(starts_.begin(), starts_.end(), point);
        from = std::max(from, static_cast<std::size_t>(reach - reach_.begin()));
        to = static_cast<std::size_t>(past - starts_.begin());
    }
    // Half-open spans give a shared edge to the later beat. Starts 0, 10, 20 with widths of 10 and
    // point 12 leave just beat 1 to test, at distance 2.
    for (std::size_t i = from; i < to; ++i) {
        if (starts_[i] <= point && point < starts_[i] + widths_[i]) {
            distance = point - starts_[i];
            return static_cast<int>(i);
        }
    }
    distance = 0;
    return 0;
}

float BallArc::liftAt(int beat, float a) const {
    if (beat < 0 || static_cast<std::size_t>(beat) >= hops_.size()) return 0;
    const BallHop& hop = hops_[static_cast<std::size_t>(beat)];
    const float g = hop.gravity;
    // Past the peak the ball falls from rest at the top and reaches the parallax at the beat's
    // end. This test comes before the zero-width return, because a plain drop has no rising part
    // at all.
    if (a > hop.width1) {
        const float t = hop.width2 > 0 ? (a - hop.width1) * hop.time2 / hop.width2 : 0;
        return hop.parallax > 0 ? hop.arc + std::abs(hop.parallax) - g * t * t / 2 : hop.arc - g * t * t / 2;
    }
    if (hop.width1 <= 0) return 0;
    const float t = a * hop.time1 / hop.width1;
    // The launch speed is gravity times time1, which brings the ball to rest exactly at the peak.
    return t * hop.time1 * g - g * t * t / 2;
}

} // namespace pellomar
