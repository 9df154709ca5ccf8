/*
 * Holds the arithmetic and the verdicts of the scrolling-picture game as functions without state,
 * so each result depends on the arguments alone. keyTiming and judgePress decide on a beat,
 * starsFor on a whole run, and partSpeed on the music. The two width functions turn beat or
 * measure counts into segment widths, which segmentStarts then sums into positions.
 */
#include "games/pictures/move_picture_rules.h"

#include "game_kit/pictures/key_groups.h"

#include <algorithm>
#include <cmath>

namespace pellomar::pictures {

namespace {
constexpr float kOnTime = 30, kEarly = 100, kLate = 60;
constexpr int kPointsPerBeat = 10;
// The last segment of a beat list reaches past its last beat's start by this much, to the beat's end.
constexpr float kLastBeatTail = 71;
// A measure list that runs past the last measure stops short of its edge.
constexpr float kLastMeasureInset = 10;

// The second step is for negative pitches, as % keeps the sign in C++: -1 gives -1, then 11, while
// 60 gives 0.
int pitchClass(int pitch) { return ((pitch % 12) + 12) % 12; }
} // namespace

// A part's numbers are not the enum's values, so a cast would not do: part mode 1 is playVideo,
// whose value is 7.
PlayMode playModeOfPart(int partMode, PlayMode current) {
    switch (partMode) {
    case 1: return PlayMode::playVideo;
    case 2: return PlayMode::playDemonstration;
    case 3: return PlayMode::playFollow;
    case 4: return PlayMode::playSlow;
    case 5: return PlayMode::playSegment;
    case 6: return PlayMode::playWhole;
    default: return current;
    }
}

bool playsItself(PlayMode mode) {
    return mode == PlayMode::playDemonstration || mode == PlayMode::playWholeDemonstration ||
           mode == PlayMode::playVideo;
}

KeyTiming keyTiming(float d) {
    // The comparisons are strict throughout, so a distance of exactly 30, -30, 60 or -100 matches
    // no test and falls through to Ahead. Among the rest, 45 and -45 are Near and 75 is Missed.
    if (d > -kOnTime && d < kOnTime) return KeyTiming::OnTime;
    if ((d > -kEarly && d < -kOnTime) || (d > kOnTime && d < kLate)) return KeyTiming::Near;
    if (d > kLate) return KeyTiming::Missed;
    return KeyTiming::Ahead;
}

PressVerdict judgePress(std::span<const int> held, std::span<const int> expected) {
    if (held.empty() || expected.empty()) return PressVerdict::None;
    const int want = GetKeyType(expected);
    // A key of another kind is wrong as soon as it is pressed; a chord's keys are judged once all are down.
    if (expected.size() == 1) {
        // With one key expected, just the first held key is looked at; further keys held do not
        // change the answer.
        if (GetKeyType(held.first(1)) != want) return PressVerdict::Wrong;
        return pitchClass(held[0]) == pitchClass(expected[0]) ? PressVerdict::Right : PressVerdict::Wrong;
    }
    if (held.size() < expected.size()) {
        const int kind = GetKeyType(held);
        return kind == want ? PressVerdict::None : PressVerdict::Wrong;
    }
    if (held.size() > expected.size() || GetKeyType(held) != want) return PressVerdict::Wrong;
    // Octaves are ignored, and the chord's other keys are checked by the group kind alone.
    const int last = pitchClass(expected.back());
    const bool found = std::any_of(held.begin(), held.end(), [last](int p) { return pitchClass(p) == last; });
    return found ? PressVerdict::Right : PressVerdict::Wrong;
}

int starsFor(int score, int beats) {
    const int all = beats * kPointsPerBeat;
    if (all <= 0) return 1;
    // Integer division makes this all or nothing: with 8 beats, 79 points give 79 / 80 = 0 and one
    // star, 80 points give 1 and five stars.
    return score / all >= 1 ? 5 : 1;
}

PartSpeed partSpeed(float speed, float firstTempo, bool hasSlowMusic) {
    // A first tempo of 0 or less counts as ratio 1, which avoids the division. A speed of 60
    // against 80 gives 0.75, played on the slow track if there is one.
    const float ratio = firstTempo > 0 ? speed / firstTempo : 1;
    if (speed == 0 || ratio >= 1) return {PartSpeed::Track::Normal, 1};
    if (hasSlowMusic) return {PartSpeed::Track::Slow, ratio};
    return {PartSpeed::Track::Unchanged, 1};
}

std::vector<float> beatSegmentWidths(std::span<const float> off, std::span<const int> nums, int startBeat) {
    std::vector<float> widths;
    if (nums.size() < 2) return widths;
    // A missing beat reads as NAN, which survives the subtraction and is turned into the width 0
    // by sane.
    auto at = [&off](int i) -> float {
        return i >= 0 && static_cast<std::size_t>(i) < off.size() ? off[static_cast<std::size_t>(i)] : NAN;
    };
    auto sane = [](float w) { return std::isfinite(w) ? std::max(w, 0.0f) : 0.0f; };
    const std::size_t count = nums.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
        float w;
        // With offsets 0, 100, 200, 300, nums {0, 2, 4} and start 0, the first width is 200 - 0 =
        // 200. The last reads beat 4 - 1 = 3, because 4 is past the end, and gives 300 - 200 + 71
        // = 171.
        if (i == 0) w = at(nums[1]) - at(startBeat);
        else if (i + 1 < count) w = at(nums[i + 1]) - at(nums[i]);
        else w = at(nums[i + 1] - 1) - at(nums[i]) + kLastBeatTail;
        widths.push_back(sane(w));
    }
    return widths;
}

std::vector<float> measureSegmentWidths(const MeasureGeometry& g, std::span<const int> nums) {
    std::vector<float> widths;
    const int count = static_cast<int>(g.widths.size());
    if (count == 0) return widths;
    auto split = [&g](int m) {
        const float s = m >= 0 && static_cast<std::size_t>(m) < g.splits.size() ? g.splits[static_cast<std::size_t>(m)] : 0;
        // Splits come as negative distances, so the size is taken, with a limit of 10000.
        return std::fabs(std::max(s, -10000.0f));
    };
    int m = 0;
    for (int n : nums) {
        const int e = m + std::max(n, 0);
        float sum = 0;
        for (int k = m; k < e && k < count; ++k) sum += g.widths[static_cast<std::size_t>(k)];
        // With widths of 100 for three measures, splits of -5 and nums {2, 1}, the first segment
        // is 5 + 200 - 5 = 200 and the second, which reaches the end, is 5 + 100 - 10 = 95. The
        // min keeps the index valid once the counts have run past the last measure.
        const float c = split(std::min(m, count - 1));
        if (e < count) widths.push_back(c + sum - split(e));
        else widths.push_back(c + sum - kLastMeasureInset);
        m = e;
    }
    return widths;
}

std::vector<float> segmentStarts(std::span<const float> widths) {
    std::vector<float> starts{0};
    float sum = 0;
    // Widths {200, 171} give the starts {0, 200, 371}, so the final entry is the end of the strip.
    for (float w : widths) starts.push_back(sum += w);
    return starts;
}

int boundedSegment(int partIndex, int segmentCount) {
    if (partIndex < 0 || partIndex >= segmentCount) return -1;
    return partIndex;
}

} // namespace pellomar::pictures
