// The judge of a score-following run: which beats expect a sound (and which pitches), how an answer's timing turns
// into a status, and the counts, points and grade of the run.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace pellomar {

struct TrackRender;

struct ExpectedBeat {
    int track = 0;
    int beatIndex = 0;
    float time = 0;
    std::vector<int> pitches;
};

class ScoreJudge {
public:
    /// Onset offsets (in the engine's units) within this distance of the beat count as on time.
    static constexpr int kOnTimeWindow = 3;

    /// The beats of a track that expect a sound: rests and notes that only continue a tie expect none, and the
    /// first beat expects none, so a score starts with a lead-in.
    static std::vector<ExpectedBeat> expectedBeats(const TrackRender& track, int trackIndex);
    /// A heard answer's status: 0 stays 0 (wrong or not heard); else 5 on time, 4 late, 1 early.
    static int statusFor(int status, int offsetTime);
    /// The points a status earns.
    static int pointsFor(int status);

    void reset();
    /// Books one judged beat.
    void judge(int status);

    int judged() const { return judged_; }
    int count(int status) const;
    int totalPoints() const { return points_; }
    /// Share of beats heard right (any status but 0) and on time, 0 to 1.
    float rightShare() const;
    float perfectShare() const;
    /// The grade text of the run so far.
    std::string grade() const;

private:
    std::array<int, 6> counts_{};
    int judged_ = 0;
    int points_ = 0;
};

} // namespace pellomar
