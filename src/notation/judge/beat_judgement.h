// What a view needs to show judged beats: the statuses, the colour each stands for, kept per beat so that a beat drawn
// later shows its judgement too; and the judgement of a tap in time against the beats of the meter.
#pragma once

#include "platform/base/color.h"

#include <map>
#include <utility>
#include <vector>

namespace pellomar {

/// Judgement status of a played beat: 0 wrong or not heard, 1 early, 4 late, 5 on time; -1 the plain colour again.
namespace beatstatus {
inline constexpr int plain = -1, wrong = 0, early = 1, late = 4, onTime = 5;
}

/// The colour a status shows: right for any status of 1 or more, wrong for 0, black otherwise.
Color beatStatusColor(int status, Color right, Color wrong);

/// The statuses of judged beats by (track, beat). A plain status is no entry.
class BeatStatusBook {
public:
    /// Records a status; `plain` forgets the beat.
    void set(int track, int beat, int status);
    /// The status of a beat; `plain` for one not judged.
    int get(int track, int beat) const;
    /// The judged beats, in (track, beat) order.
    std::vector<std::pair<int, int>> judged() const;
    void clear() { statuses_.clear(); }
    bool empty() const { return statuses_.empty(); }

private:
    std::map<std::pair<int, int>, int> statuses_;
};

/// A tap in time judged against the marks of the meter.
struct TempoTapVerdict {
    /// 1 a hit, 0 a miss.
    int result = 0;
    /// The mark the tap was judged against.
    int index = 0;
};

/// How far from a mark a tap still hits it, in layout units, with marks `span` apart crossed at `speed` a second: a
/// fifth of a second, but at a quick tempo no more than the tap engine's share of the span, so that the middle of
/// every span belongs to no mark and taps at random are not on the beat.
float tempoTapTolerance(float speed, float span);

/// Judges a tap at `position` (the x of the play time) against the marks at x `marks`, `current` the mark last
/// passed: a tap within `tolerance` after the current mark hits it; one within `tolerance` before the next mark hits
/// that one, from the third mark on; any other is a miss of the nearer one. No marks: a miss of mark 0.
TempoTapVerdict judgeTempoTap(const std::vector<float>& marks, int current, float position, float tolerance);

} // namespace pellomar
