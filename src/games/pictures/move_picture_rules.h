// The moving-picture game's rules as plain functions: which play mode a part plays, how far a beat may be from the
// cursor when the child presses its keys on the screen, what a press says of a beat, how many stars a run earns,
// and where the segments of a piece begin and how wide they are.
#pragma once

#include <span>
#include <vector>

namespace pellomar::pictures {

/// How the strip is played.
enum class PlayMode : int {
    none = 0,
    playDemonstration = 1,
    playWholeDemonstration = 2,
    playFollow = 3,
    playSlow = 4,
    playWhole = 5,
    playSegment = 6,
    playVideo = 7,
};

/// The play mode of a part's mode (1 video, 2 demonstration, 3 follow, 4 slow, 5 guide sound, 6 whole piece);
/// another value keeps `current`.
PlayMode playModeOfPart(int partMode, PlayMode current);
/// The modes that play the beats by themselves.
bool playsItself(PlayMode mode);

/// Where a beat stands against the cursor when the child plays on the screen keys, by d, its distance past the
/// cursor in units (negative: still to come).
enum class KeyTiming {
    /// Too far ahead to judge, or exactly on a border.
    Ahead,
    /// Within 30 units: a pending right press scores.
    OnTime,
    /// Early (30 to 100 ahead) or late (30 to 60 past): a pending press makes the beat wrong.
    Near,
    /// More than 60 past: the beat is wrong.
    Missed,
};
KeyTiming keyTiming(float d);

/// What the screen keys pressed for a beat say: right, wrong, or not yet (a chord with fewer keys pressed).
enum class PressVerdict { None, Right, Wrong };
/// Keys pressed one by one: a chord is answered once as many keys are held as it has, and is right when the
/// group kinds agree and the pitch class of its last key is among them; one key is right by its pitch class. A
/// key of another group kind is wrong at once.
PressVerdict judgePress(std::span<const int> held, std::span<const int> expected);

/// Five stars when every beat was right (the points reach 10 a beat), else one; a piece without beats gives one.
int starsFor(int score, int beats);

/// The backing music of a part and its speed: a slow part plays its slow track when its tempo is below the
/// piece's; a part without a tempo, or at the piece's tempo or above, plays the piece's own music at speed 1.
struct PartSpeed {
    enum class Track { Normal, Slow, Unchanged } track = Track::Normal;
    float speedValue = 1;
};
PartSpeed partSpeed(float speed, float firstTempo, bool hasSlowMusic);

/// Segments counted in beats: `nums[i]` is where segment i − 1 ends (nums[0] is not read; segment 0 starts at
/// `startBeat`). Widths from the beats' offsets; an index the beats do not have gives the width 0.
std::vector<float> beatSegmentWidths(std::span<const float> beatOffsets, std::span<const int> nums, int startBeat);
/// Segments counted in measures: `nums[i]` measures each. `split(m)` is the left split before measure m (0 or
/// negative).
struct MeasureGeometry {
    std::vector<float> widths;
    std::vector<float> splits;
};
std::vector<float> measureSegmentWidths(const MeasureGeometry& measures, std::span<const int> nums);
/// Where each segment starts in the strip: 0, then the running sum of the widths (one entry more than them).
std::vector<float> segmentStarts(std::span<const float> widths);

/// The segment a part plays, bounded: -1 the whole piece; an index outside the segments plays the whole piece.
int boundedSegment(int partIndex, int segmentCount);

} // namespace pellomar::pictures
