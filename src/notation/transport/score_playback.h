// Playing a rendered score: play, pause and speed over its time, and what the play position reaches as it moves: the
// next beat of each shown part, the end of a measure and a beat of the meter of the first part. A view moves its nodes
// from the time it keeps; a judge and a game listen to what it reaches. It holds no scene objects.
#pragma once

#include "engines/score/render_tree.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace pellomar {

/// What a step of the play position reaches, called in this order within one step.
struct PlaybackReach {
    /// For each part whose next beat is reached, rests included: (part, track, beat).
    std::function<void(int part, int track, int beat)> beat;
    /// Once a step, with the beats reached that sound (key: the part), when there are any.
    std::function<void(const std::map<int, BeatRender>& sounding)> sounding;
    /// When the position passes a beat of the meter: the new mark's index.
    std::function<void(int tempoIndex)> tempo;
    /// When the position passes the end of a measure of the first part: the new measure index.
    std::function<void(int measureIndex)> measure;
};

class ScorePlayback {
public:
    /// At most this many parts are followed.
    static constexpr int kMaxParts = 2;

    /// Follows the given tracks of a render, top first; the render must outlive the playback's use of it. Stops and
    /// rewinds.
    void setScore(const MusicScoreRender* render, std::vector<int> tracks, float totalTime);

    void play();
    void pause() { playing_ = false; }
    /// Back to the start, stopped; the reached beats, measures and marks are forgotten.
    void reset();

    bool isPlaying() const { return playing_; }
    /// Play came to the end and has not been reset since.
    bool isEnded() const { return ended_; }

    /// Play speed: 1 as written; a speed of 0 or less means 1.
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 1; }
    float speed() const { return speed_; }

    float time() const { return time_; }
    float totalTime() const { return totalTime_; }
    /// Moves the play time, clamped to the score, without reaching anything.
    void seek(float time);
    /// The play position moved to `position` (the x of the play time in the first part): while stopped, the beat,
    /// measure and mark counters follow it, so that play goes on from there.
    void moved(float position);
    /// The play time a step of `seconds` of real time comes to.
    float stepTime(float seconds) const { return time_ + seconds * speed_; }

    /// Reports what the play position reached since the last call: one beat a part a call, as the beats come.
    /// `position` is the x of the play time in the first part.
    void follow(float position, const PlaybackReach& reach);
    /// Stops at the end of the score: true once, in the step that reached it.
    bool finishIfDone();

    /// The beat of a part last reached (0 for a part not followed).
    int beatOf(int part) const;
    int measure() const { return measure_; }
    int tempo() const { return tempo_; }
    void setTempo(int index) { tempo_ = index; }
    const std::vector<int>& tracks() const { return tracks_; }

private:
    const TrackRender* trackOf(int part) const;
    void syncCounters(float position);

    const MusicScoreRender* render_ = nullptr;
    std::vector<int> tracks_;
    std::array<int, kMaxParts> beats_{0, 0};
    int measure_ = 0, tempo_ = 0;
    float time_ = 0, totalTime_ = 0, speed_ = 1;
    bool playing_ = false, ended_ = false;
};

} // namespace pellomar
