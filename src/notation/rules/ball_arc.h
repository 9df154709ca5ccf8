// The path of the ball that hops from note to note over a scrolling score: per beat, how far it climbs or drops to
// the next note, how high it arcs, and where in the beat it peaks. The tablature band, the vertical stave and the
// multi-track score share it.
#pragma once

#include <vector>

namespace pellomar {

/// What the ball needs of one beat.
struct BallBeat {
    /// The row of the beat's first note (string index, or a staff step); 0 for an empty beat.
    int row = 0;
    bool empty = false;
    /// The note value as a divisor of a whole note.
    int duration = 4;
    float width = 0, time = 0;
    float offsetWidth = 0;
};

/// One beat's hop, in layout units and seconds.
struct BallHop {
    /// Rise (positive) or fall to the next note.
    float parallax = 0;
    /// How high the arc climbs above the higher of the two notes.
    float arc = 0;
    /// The rising part and the falling part of the beat.
    float time1 = 0, time2 = 0, width1 = 0, width2 = 0;
    /// The ball's fall acceleration over the hop; 0 for a beat of no length.
    float gravity = 0;
};

class BallArc {
public:
    /// Builds the hops; `rowHeight` is the distance between two rows.
    void build(const std::vector<BallBeat>& beats, float rowHeight);

    /// The lift above the beat's note at a distance `a` into the beat.
    float liftAt(int beat, float a) const;
    /// The beat under a score point, searched from `startBeat` on, and the distance into it; beat 0 at distance 0
    /// when none holds the point.
    int beatAt(float point, int startBeat, float& distance) const;

    const std::vector<BallHop>& hops() const { return hops_; }
    bool empty() const { return hops_.empty(); }

    /// The arc height of a note value, in rows.
    static float arcRows(int duration);

private:
    std::vector<BallHop> hops_;
    std::vector<float> starts_, widths_;
    /// The furthest end of the beats up to each one; with `sorted_` (starts never fall) the search halves.
    std::vector<float> reach_;
    bool sorted_ = true;
};

} // namespace pellomar
