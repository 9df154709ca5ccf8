/*
 * Keeps judged beats in a map where a missing key means plain, so no plain entry is ever stored.
 * Judging a tap holds no state: tempoTapTolerance gives the reach that judgeTempoTap takes as its
 * tolerance. beatStatusColor turns a stored status into what is shown.
 */
#include "notation/judge/beat_judgement.h"

#include "game_kit/rhythm/rhythm_cursor.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

Color beatStatusColor(int status, Color right, Color wrong) {
    if (status >= 1) return right;
    if (status == beatstatus::wrong) return wrong;
    return Color{0, 0, 0, 1};
}

void BeatStatusBook::set(int track, int beat, int status) {
    if (status == beatstatus::plain) statuses_.erase({track, beat});
    else statuses_[{track, beat}] = status;
}

int BeatStatusBook::get(int track, int beat) const {
    auto it = statuses_.find({track, beat});
    return it == statuses_.end() ? beatstatus::plain : it->second;
}

std::vector<std::pair<int, int>> BeatStatusBook::judged() const {
    std::vector<std::pair<int, int>> out;
    out.reserve(statuses_.size());
    for (const auto& [key, status] : statuses_) out.push_back(key);
    return out;
}

float tempoTapTolerance(float speed, float span) {
    const float fifth = 0.2f * speed;
    return span > 0 ? std::min(fifth, rhythm::kTapWindowShare * span) : fifth;
}

TempoTapVerdict judgeTempoTap(const std::vector<float>& marks, int current, float position, float tolerance) {
    const int count = static_cast<int>(marks.size());
    if (count == 0) return {};
    // On the last mark n equals k, so a miss there names that mark.
    const int k = std::clamp(current, 0, count - 1), n = std::min(k + 1, count - 1);
    const float after = position - marks[static_cast<size_t>(k)];
    const float before = std::abs(marks[static_cast<size_t>(n)] - position);
    if (after < tolerance) return {1, k};
    // With marks 0, 100, 200, 300 and tolerance 20, a tap at 290 with current 2 hits mark 3, while
    // one at 190 with current 1 misses mark 2.
    if (before < tolerance && current >= 2) return {1, n};
    return {0, after < before ? k : n};
}

} // namespace pellomar
