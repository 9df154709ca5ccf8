// The rules of the tap-rhythm engine, as plain data and functions: an invisible cursor that moves through the
// horizontal layout of a rendered track in real time, passes its beats and metronome positions, and judges a tap
// against them. `MusicPracticeManager` ties them to the frame.
#pragma once

#include "engines/score/render_tree.h"

#include <optional>
#include <vector>

namespace pellomar::rhythm {

/// A tap counts for the beat (or metronome position) it is nearest, early or late, when it lies within this share of
/// the span between that beat and its neighbour: the middle of every beat belongs to no beat, so that a child who taps
/// anywhere at all is not on the beat.
inline constexpr float kTapWindowShare = 0.3f;
/// However long the note, a tap this many seconds off its beat is no longer on it: a half note at 72 a minute would
/// otherwise take a tap half a beat late.
inline constexpr float kLongestTapWindow = 0.3f;
/// Nor is a window narrower than this many seconds, a small child's own unsteadiness, however short the notes.
inline constexpr float kShortestTapWindow = 0.1f;
/// A beat counts as reached once the cursor is this far past its start.
inline constexpr float kPassSlack = 0.01f;

/// Layout width per second of a beat; 0 for a beat that takes no time.
float beatSpeed(float width, float seconds);

/// What the cursor needs of a track: where each beat starts, in layout units and seconds, how fast the cursor crosses
/// it, and where the metronome positions are (one at every pulse of the metre, the first at the start).
struct CursorTrack {
    std::vector<float> beatOffsets;
    std::vector<float> beatTimes;
    std::vector<float> speeds;
    std::vector<float> tempoOffsets;
    float totalWidth = 0;
    float totalTime = 0;

    static CursorTrack of(const TrackRender& track);
    int beatCount() const { return static_cast<int>(beatOffsets.size()); }
    int tempoCount() const { return static_cast<int>(tempoOffsets.size()); }
    /// Speed of beat i, clamped into the track; 0 for a track without beats.
    float speedOf(int i) const;
    /// Layout width of beat i, up to the next beat or the end of the track.
    float widthOf(int i) const;
};

/// The result of a tap: 1 right or 0 wrong, and the beat or metronome position it counted for (−1 for none).
struct TapVerdict {
    int result = 0;
    int index = -1;
    bool operator==(const TapVerdict&) const = default;
};

/// The reach of a tap window, in layout units, in a span `width` wide that the cursor crosses at `speed`:
/// `kTapWindowShare` of the span, but no more than `kLongestTapWindow` and no less than `kShortestTapWindow` of travel.
float tapWindow(float speed, float width);

/// Whether `right` of `total` beats is more than a child tapping at random gets: with windows of `kTapWindowShare` of
/// a span on either side of each beat, a tap anywhere lands on some beat most of the time, so a few beats of which a
/// lucky child hits most cannot tell it from one who listened (`beyondChance` over that share).
bool beyondTapping(int right, int total);

/// A tap at `x` against the beats, with `nextBeatIndex` the beat to be passed next: late for the beat last passed, else
/// early for the next one; a miss names the beat last passed. The window is `tapWindow` in the span of the beat last
/// passed.
TapVerdict judgeBeatTap(const CursorTrack& track, float x, int nextBeatIndex);

/// A tap at `x` against the metronome positions, with `lastTempo` the position last passed and `beat` the beat under
/// the cursor (whose speed sets the window, in the span between the two positions); none for a track without
/// positions.
std::optional<TapVerdict> judgeTempoTap(const CursorTrack& track, float x, int lastTempo, int beat);

/// The cursor's place in a track. Its time is the truth and its position follows from it beat by beat, so it keeps
/// step with a backing track over any length; the beats and positions it passes are handed out one a frame.
class RhythmCursor {
public:
    /// What one frame's move brought.
    struct Step {
        int reachedBeat = -1; // index in the track of the beat reached in this frame, or −1
        bool passedTempo = false;
        bool ended = false; // the cursor reached the end of the track in this frame
    };

    void rewind();
    /// Moves by `seconds` of score time; `followTempo` also passes metronome positions.
    Step advance(const CursorTrack& track, float seconds, bool followTempo);

    float x = 0;
    /// Seconds into the score; kept in double so that five minutes of frames add up to the clock.
    double time = 0;
    int curBeatIndex = 0, nextBeatIndex = 0;
    int curTempoIndex = 0, nextTempoIndex = 1;

private:
    int placeBeat_ = 0; // the beat whose span holds `time`
};

/// What the scorer is fed for a recognition status: entries of its status list, 0 meaning no result.
int scorerValue(int status);

} // namespace pellomar::rhythm
