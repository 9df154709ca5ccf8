// Where the score is at a time: score seconds to x in the score's width units and back, over the onsets of a
// rendered track, so a cursor or a scrolling view follows the music between beats too.
#pragma once

#include <vector>

namespace pellomar {

struct TrackRender;

class ScoreTransport {
public:
    /// Takes the onsets (time, x) of a track's micro-beats, or of its beats when it has none, and its end.
    void setTrack(const TrackRender& track, float totalTime);
    /// From bare onsets, ascending in time; `endTime` and `endX` close the last segment.
    void setOnsets(std::vector<float> times, std::vector<float> xs, float endTime, float endX);

    /// x at a time: linear within the segment between two onsets; clamped to the score.
    float positionAt(float time) const;
    /// The time at an x, the inverse of `positionAt`.
    float timeAt(float x) const;
    /// The onset at or before a time (-1 before the first).
    int onsetAt(float time) const;

    float totalTime() const { return endTime_; }
    float totalWidth() const { return endX_; }
    bool empty() const { return times_.empty(); }

private:
    std::vector<float> times_, xs_;
    float endTime_ = 0, endX_ = 0;
};

} // namespace pellomar
