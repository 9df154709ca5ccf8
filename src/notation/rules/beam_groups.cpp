/*
 * Decides which beats of a measure hang together and which extra beams or flags their note values
 * call for. The three functions keep no state and do not call each other; beamGroups yields runs
 * counted from the measure's start, while secondaryBeams counts beats from the start of the one
 * group it is given.
 */
#include "notation/rules/beam_groups.h"

#include <algorithm>

namespace pellomar {

std::vector<BeamGroup> beamGroups(const std::vector<int>& lengths, const std::vector<bool>& isNote) {
    std::vector<BeamGroup> out;
    const int total = static_cast<int>(isNote.size());
    int at = 0;
    auto single = [&](int i) { out.push_back({i, 1}); };
    for (int length : lengths) {
        if (at >= total) break;
        const int n = std::clamp(length, 0, total - at);
        if (n == 0) continue;
        const int last = at + n - 1;
        if (n == 1 || (isNote[static_cast<std::size_t>(at)] && isNote[static_cast<std::size_t>(last)])) {
            out.push_back({at, n});
        } else {
            // Flags rest, note, rest, note, rest in one group of five give {0, 1}, {1, 3}, {4, 1}:
            // the inner rest stays in the group. In a group of rests alone, a runs past last, so
            // neither the middle group nor the trailing loop adds anything twice.
            int a = at, b = last;
            while (a <= last && !isNote[static_cast<std::size_t>(a)]) single(a++);
            while (b >= a && !isNote[static_cast<std::size_t>(b)]) --b;
            if (a <= b) out.push_back({a, b - a + 1});
            for (int i = b + 1; i <= last && a <= last; ++i) single(i);
        }
        at += n;
    }
    for (; at < total; ++at) single(at);
    return out;
}

std::vector<BeamSegment> secondaryBeams(const std::vector<int>& durations) {
    std::vector<BeamSegment> out;
    const int k = static_cast<int>(durations.size());
    if (k < 2) return out;
    for (int level : {16, 32, 64}) {
        // The bounds test lets callers ask about b - 1 at the first beat and get false.
        auto reaches = [&](int i) { return i >= 0 && i < k && durations[static_cast<std::size_t>(i)] >= level; };
        for (int b = 0; b < k; ++b) {
            if (!reaches(b)) continue;
            const bool hasPrev = b > 0, hasNext = b + 1 < k;
            if (hasNext && reaches(b + 1)) {
                out.push_back({level, b, BeamSegment::Kind::ToNext});
            } else if (hasNext) {
                // The beam from the previous beat already covers this one: 16, 16, 8 gives a
                // single ToNext.
                if (reaches(b - 1)) continue;
                // On a tie the half beam points right, so 8, 16, 8 gives HalfRight.
                const bool right = !hasPrev || durations[static_cast<std::size_t>(b + 1)] >=
                                                   durations[static_cast<std::size_t>(b - 1)];
                out.push_back({level, b, right ? BeamSegment::Kind::HalfRight : BeamSegment::Kind::HalfLeft});
            } else if (!reaches(b - 1)) {
                out.push_back({level, b, BeamSegment::Kind::HalfLeft});
            }
        }
    }
    return out;
}

int flagCount(int duration) {
    int n = 0;
    // The cap holds a 128 at four, though halving it down to 4 would take five steps.
    for (int d = duration; d > 4 && n < 4; d /= 2) ++n;
    return n;
}

} // namespace pellomar
