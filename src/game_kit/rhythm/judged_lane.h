// A judged lane: notes scroll at a steady speed towards a judge point, and a press is judged by how far in time it
// lies from the note under judgement. The rules are plain functions and one small tally, so that every game that
// drops notes towards a line judges, counts and grades alike.
//
//   LaneWindows w = LaneWindows::forSpeed(laneWidth / totalSeconds);
//   LaneTally tally(noteCount);
//   if (auto j = judgePress(noteTime, now, w)) tally.judge(target, *j);
//   int level = gradeLevel(tally.score, tally.maxScore(), level);
//   std::string json = laneResultJson(tally, replayTimes);
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::lane {

enum class Judgement { Perfect = 0, Great = 1, Good = 2, Miss = 3 };

std::string_view judgementName(Judgement j);

/// The half-widths of the three windows in seconds: the time a note takes to scroll 20, 50 and 80 units.
struct LaneWindows {
    float perfect = 0, great = 0, good = 0;
    static LaneWindows forSpeed(float unitsPerSecond);
};

/// A press at game time `now` against a note due at `noteTime`: Perfect, Great or Good inside their windows (open
/// at both ends), Miss once the Good window has closed, nothing for an early press or one exactly on the Good edge.
std::optional<Judgement> judgePress(float noteTime, float now, const LaneWindows& windows);

/// The note under judgement after a frame at `now`: it moves on only once its own Good window has closed and the
/// next note's has opened, one note a frame.
int advanceTarget(const std::vector<float>& noteTimes, int target, float now, const LaneWindows& windows);

/// Grades D, C, B, A, S, SS, SSS are levels 0 to 6.
inline constexpr int kGradeCount = 7;
/// The name of a level; anything outside 0..6 is "S".
std::string_view gradeName(int level);
/// The level of a grade name; nothing for any other text.
std::optional<int> gradeLevelOf(std::string_view name);
/// The level that `score` of `maxScore` reaches: tenths 3 to 9 open D to SSS. The share is taken in single precision
/// and held against the tenths in double precision, so 21 of 30 is A and 27 of 30 is SS; below 3 tenths, or above
/// the maximum, the previous level stays.
int gradeLevel(int score, int maxScore, int previous);

/// count of total as a whole percent, halves to the even number; 0 of nothing is 0.
int percentOf(int count, int total);

/// What a play of the lane has gathered: the counts by judgement, the combos and the score (Perfect 3, Great 2,
/// Good 1). Each note is hit at most once and missed at most once; a note neither hit nor missed when the play ends
/// is missed then.
struct LaneTally {
    explicit LaneTally(int notes = 0);

    int notes() const { return static_cast<int>(state.size()); }
    int maxScore() const { return 3 * notes(); }

    /// A judged hit of a note; false when the note was already hit or counted missed.
    bool hit(int note, Judgement j);
    /// A press later than the Good window: shows Miss and breaks the combo, once a note; counts nothing.
    bool lateMiss(int note);
    /// A note that left without a hit counts as missed, once.
    bool passMiss(int note);
    /// Counts every note neither hit nor missed yet; returns how many.
    int missRest();
    bool wasHit(int note) const;

    int score = 0;
    int perfect = 0, great = 0, good = 0, miss = 0;
    int combo = 0, maxCombo = 0;
    int perfectCombo = 0;
    /// Perfects in a row towards five; set back when it reaches five.
    int perfectEffect = 0;

private:
    enum class State : unsigned char { Pending, Hit, Missed };
    std::vector<State> state;
    int lateMissNote = -1;
    bool valid(int note) const { return note >= 0 && note < notes(); }
    void breakCombo();
};

/// The report of one play: the counts, the longest combo, the replays and the four shares of the notes, keys in the
/// lane's order ("goodCount", "missCount", "comboCount", "greatCount", "replayTimes", "perfectCount", "percentage",
/// "goodPercentage", "missPercentage", "greatPercentage", "perfectPercentage"); the shares read "NN%", "percentage"
/// is 100 less the miss share.
std::string laneResultJson(const LaneTally& tally, int replayTimes);

} // namespace pellomar::lane
