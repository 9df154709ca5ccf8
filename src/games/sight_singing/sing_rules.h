// The rules of the sight-singing game as plain functions over plain data: the grade of an attempt and its report,
// the count-in, the beaming of a measure, the geometry and accuracy of segments, the microphone meter and the
// positions a lesson timeline asks for.
#pragma once

#include <string>
#include <vector>

namespace pellomar {
struct TrackRender;
}

namespace pellomar::singrules {

// ---- Grading.

struct Grade {
    std::string letter;
    /// 0 "C" .. 4 "A+", the index of the grade picture.
    int level = 0;
};

/// The grade of a total score (0 .. 100): up to 19 "C", 39 "B", 59 "B+", 90 "A", above that "A+".
Grade gradeFor(float total);
/// The result panel's total: 35 × pitch + 35 × rhythm + 20 × syllables + 10 × pitch (completeness).
float panelTotal(float pitch, float rhythm, float syllables);

/// The counts an attempt is graded from: the scorer's judged beats and those in its three status classes, and the
/// timing offset of every judged beat.
struct AttemptCounts {
    int involved = 0;
    int inClasses = 0;
    std::vector<int> offsets;
};

/// What an attempt earns. Shares of nothing judged are 0.
struct AttemptGrade {
    float pitch = 0;  // beats in a status class over beats judged
    float rhythm = 0; // beats with |offset| < 5 over beats judged
    int totalCount = 0;
    int rightCount = 0; // beats with an offset (not -9)
    float total = 0;
    Grade grade;
};

/// An offset of this value means the engine measured no timing.
inline constexpr int kNoOffset = -9;
AttemptGrade gradeAttempt(const AttemptCounts& counts);

/// The counters and lists the report carries besides the grade.
struct ReportExtras {
    bool isPlayAll = false;
    int twoSegmentStandsrd = 0, touchSegment = 0, touchTeacher = 0;
    int gameType = 14;
    std::vector<float> teachePlayTimeList;
    std::vector<std::vector<float>> segMentPercentage;
    /// 1 when a whole-piece attempt passed, else 0.
    int resultArr = 0;
};

/// The report of an attempt as JSON, keys in their order. "percentage" is total count over right count (0 when no
/// beat was right).
std::string reportJson(const AttemptGrade& grade, const ReportExtras& extras);
/// The live-class summary: grade, score and judged count, each followed by a space.
std::string liveSummary(const AttemptGrade& grade);

// ---- Count-in.

/// Beats of the count-in for a first measure of `numerator` beats: 6 counts as 3.
int countInBeats(int numerator);

struct CountInStep {
    int shown = 0;
    /// Packaged sound to play with the number; empty for none.
    std::string sound;
    float seconds = 0;
};

/// The numbers of a count-in. Without segments: 4, 3, 2, 1, a second each, with no spoken number. With segments: measures of 1 ..
/// beats at `beatSeconds` each (one measure for 3 beats or more, two for 2 beats after three or more empty measures,
/// else as many as there are empty measures), sounding "/mp3/number/N.mp3" when `sounds`, the very last "4.mp3".
std::vector<CountInStep> countInPlan(bool withSegments, int beats, int emptyMeasures, float beatSeconds, bool sounds);

// ---- Beaming.

/// Group sizes (in beats) for a run of notes of durations num[i]/den[i] in a measure of num/den: 4/4 beams four
/// eighths at the start or the end as a half, 2/4 four notes as one; other metres give nothing (the engine's own).
std::vector<int> standardGroups(const std::vector<int>& numArr, const std::vector<int>& denArr, int num, int den);

// ---- Segments.

/// A segment bound list as the data gives it, held to the score: beat mode keeps increasing bounds within
/// (startBeat, beatCount]; measure mode keeps counts of at least one measure that fit the measures left.
std::vector<int> heldBounds(const std::vector<int>& bounds, bool beatMode, int startBeat, int beatCount,
                            int measureCount, int firstSungMeasure);

struct SegmentGeometry {
    /// Bounds after `heldBounds`, and in measure mode with the first count reduced by the empty measures.
    std::vector<int> bounds;
    std::vector<float> widths;
    /// One more than the segments: where each starts, then where the last ends (track x).
    std::vector<float> starts;
};

/// Segment widths and starts on a track. `splits[k]` is where the bar line before measure k stands, left of the
/// measure's start (0 or negative).
SegmentGeometry segmentGeometry(const TrackRender& track, std::vector<int> bounds, bool beatMode, int startBeat,
                                int firstSungMeasure, const std::vector<float>& splits);

/// The first measure with a beat that is not a rest (0 when none).
int firstSungMeasure(const TrackRender& track);

/// The share of a segment's sung beats (not rests) judged right (any status but 0): measure mode over measures of
/// both parts, beat mode over beats of the first part only. 0 when the segment has no sung beat.
float segmentAccuracy(const TrackRender& first, const TrackRender* second, const std::vector<int>& bounds,
                      int segment, bool beatMode, int startBeat, int firstSung,
                      const std::vector<std::pair<int, int>>& firstStatuses,
                      const std::vector<std::pair<int, int>>& secondStatuses);

/// The first beat of the first part after a segment: where a run of the segment stops, and what lies past it. -1
/// when nothing follows it (the last segment, or one out of range).
int beatAfterSegment(const TrackRender& first, const std::vector<int>& bounds, int segment, bool beatMode,
                     int startBeat, int firstSung);

/// "第一段" .. "第九段" for 1 to 9; empty otherwise.
std::string segmentOrdinal(int number);

// ---- Meter and timeline.

struct TimelineStart {
    /// Share of the score to start from.
    float position = 0;
    /// Whole seconds of count-in still to run; 0 for none.
    int countIn = 0;
};
/// A timeline play event at x with a countdown of `countdown` seconds, `elapsed` seconds after it.
TimelineStart timelineStart(float x, float countdown, float elapsed, float totalTime);

} // namespace pellomar::singrules
