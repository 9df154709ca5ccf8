/*
 * Works out tempo choices, press answers, run figures and timing counts from plain arguments, with
 * no state kept between calls. The functions can be called in any order; figures alone leans on
 * the star helpers above it.
 */
#include "games/piano/playalong/play_along_rules.h"

#include "game_kit/pictures/key_groups.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace pellomar::PlayAlongRules {

namespace {
TempoChoice slow(float speed, float share = 1) { return {BackingTrack::Slow, speed, share}; }
TempoChoice normal(float speed) { return {BackingTrack::Normal, speed, 1}; }

} // namespace

// The speed is P over T: T 50 with P 40 gives the slow track at 0.8, and T 50 with P 70 the normal
// track at 1.4. A pair that no branch takes falls through to the default choice, no track at speed
// 1.
TempoChoice tempoRule(Generation generation, int T, int P) {
    const float t = static_cast<float>(T), p = static_cast<float>(P);
    if (T >= 1 && T <= 59) {
        if (P == 60) return slow(60 / t);
        if (P == 0) return normal(1);
        if (P == 70) return normal(70 / t);
        if (P > 0 && P < 60 && P < T) return slow(p / t);
        if (P > 0 && P < 60 && P > T) return normal(p / t);
    } else if (T == 60) {
        if (P == 60) return slow(1);
        if (P == 0) return normal(1);
        if (P == 70) return normal(70 / t);
    } else if (T == 70) {
        if (P == 0 || P == 70) return normal(1);
        if (P == 60) return slow(60 / t);
    } else if (T > 70) {
        if (P == 0) return normal(1);
        // T 120 with P 60 plays at 0.5 and may last 2 score lengths.
        if (generation == Generation::Newer) return slow(p / t, P > 0 ? t / p : 1);
        if (P == 60 || P >= 70) return slow(p / t);
    }
    return {};
}

int keyGroupType(std::span<const int> keys) { return GetKeyType(keys); }

PressAnswer pressAnswer(const PressCandidate& current, const PressCandidate& next, float unitsPerSecond,
                        float currentWindow, float nextWindow) {
    if (unitsPerSecond <= 0) return PressAnswer::None;
    // The nearer beat is picked before its match is looked at, so a near beat that does not match
    // gives None even if the other would. A distance of 30 at 100 units per second is 0.3 s and
    // needs a window above that.
    if (current.distance <= next.distance)
        return current.matches && current.distance / unitsPerSecond < currentWindow ? PressAnswer::Current
                                                                                     : PressAnswer::None;
    return next.matches && next.distance / unitsPerSecond < nextWindow ? PressAnswer::Next : PressAnswer::None;
}

namespace {
// Two stars are the least a figure earns, but only once the child played something: nothing earns none.
int rowStars(float v) { return v <= 0 ? 0 : v <= 15 ? 2 : v <= 30 ? 3 : v <= 38 ? 4 : 5; }
int completionStars(float v) { return v <= 0 ? 0 : v <= 5 ? 3 : 5; }
int totalStars(float v) { return v <= 0 ? 0 : v <= 45 ? 2 : v <= 70 ? 3 : v <= 85 ? 4 : 5; }
} // namespace

// With 8 right and 6 perfect of 10, pitch is 36, completeness 8 and rhythm 27: a total of 71, four
// stars, and a panel score of 231.
Figures figures(int right, int judged, int perfect) {
    Figures f;
    const float share = judged > 0 ? static_cast<float>(right) / judged : 0;
    const float timed = judged > 0 ? static_cast<float>(perfect) / judged : 0;
    f.pitch = share * 45;
    f.completeness = share * 10;
    f.rhythm = std::min(45.0f, timed * 45);
    const float sum = f.pitch + f.completeness + f.rhythm;
    f.panelScore = f.completeness + f.pitch + f.rhythm + 20.0f * right;
    f.rhythmStar = rowStars(f.rhythm);
    f.pitchStar = rowStars(f.pitch);
    f.completionStar = completionStars(f.completeness);
    f.totalStar = totalStars(sum);
    f.total = sum;
    return f;
}

std::string uploadProgressText(float progress) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const int percent = static_cast<int>(std::lround(p * 100));
    return "正在合成..." + std::to_string(percent) + "%";
}

TimingCounts timingCounts(std::span<const TrackResult> results) {
    std::map<std::pair<int, int>, int> last;
    // A later result overwrites an earlier one, so offset 2 followed by -9 leaves the note
    // uncounted.
    for (const TrackResult& r : results) last[{r.beatIndex, r.track}] = r.offset;
    TimingCounts c;
    for (const auto& [note, offset] : last) {
        if (offset == kNoTiming) continue;
        ++c.timed;
        if (std::abs(offset) < 6) ++c.perfect;
    }
    return c;
}

} // namespace pellomar::PlayAlongRules
