/*
 * Gathers score beats into block groups by position and measures, times and scores them for a run
 * at the keys. addPoint builds the groups in the caller's map, and keysForWidestRun later reads
 * their horizontal extents. A press goes through pressStatus to a status and from there through
 * scorerValue to points. No function here keeps state between calls.
 */
#include <array>
#include "games/piano/waterfall/waterfall_rules.h"

#include "engines/audio/audio_process.h"
#include "notation/window/score_items.h"

#include <algorithm>
#include <cmath>

namespace pellomar::waterfall {

namespace {
constexpr int kPianoFamily = 8;
constexpr std::int64_t kOnTimeMs = 100, kWindowMs = 300;
constexpr float kBlockWidth = 41;
constexpr std::size_t kRun = 3;
constexpr double kPassShare = 0.6;
} // namespace

std::vector<int> pianoTracks(std::span<const int> instruments) {
    std::vector<int> hands;
    for (std::size_t i = 0; i < instruments.size() && hands.size() < 2; ++i)
        if (instruments[i] < kPianoFamily) hands.push_back(static_cast<int>(i));
    // A score of one track gives track 0 whatever its instrument: {40} and {3} both yield {0}.
    if (instruments.size() < 2 || hands.empty()) return {0};
    return hands;
}

void addPoint(std::map<int, PointBean>& groups, const BeatRender& beat, const BeatRender& previous) {
    // The cut puts beats at 120.2 and 120.9 into group 120, whose startPiont stays that of the
    // first beat added.
    const int key = static_cast<int>(beat.beatOffsetWidth);
    const float end = beat.beatOffsetWidth + beat.beatWidth;
    auto found = groups.find(key);
    if (found != groups.end()) {
        PointBean& group = found->second;
        group.beatRenderArr.push_back(beat);
        group.preBeatRenderArr.push_back(previous);
        group.pitchArrLength += beat.pitchArr.count();
        group.endPiont = std::max(group.endPiont, end);
        return;
    }
    PointBean group;
    group.startPiont = beat.beatOffsetWidth;
    group.endPiont = end;
    // Speed and start time are taken only when the group is made; a right-hand beat that joins
    // later does not fill them in.
    if (beat.beatRenderIndex == 0 && beat.beatTime > 0) {
        group.speed = beatSpeed(beat);
        group.startTime = beat.beatOffsetTime;
    }
    group.pitchArrLength = beat.pitchArr.count();
    group.beatRenderArr = {beat};
    group.preBeatRenderArr = {previous};
    groups.emplace(key, std::move(group));
}

bool handShown(HandMode mode, int hand) {
    if (mode == HandMode::Right) return hand != 1;
    if (mode == HandMode::Left) return hand != 0;
    return true;
}

std::vector<float> referenceFrequencies(const std::vector<int>& pitches) {
    std::vector<float> frequencies;
    for (int p : pitches) frequencies.push_back(AudioProcess::getFreNew(p));
    return AudioProcess::withoutDoublings(std::move(frequencies));
}

int pressStatus(std::int64_t pressMs, std::int64_t dueMs) {
    // Positive means before the due time: pressed at 850 for 1000 gives 150, early, while exactly
    // 100 still counts as on time.
    const std::int64_t early = dueMs - pressMs;
    if (early > kOnTimeMs && early <= kWindowMs) return kEarly;
    if (early >= -kOnTimeMs && early <= kOnTimeMs) return kOnTime;
    if (early < -kOnTimeMs && early >= -kWindowMs) return kLate;
    return kMissed;
}

float scorerValue(int status) {
    switch (status) {
    case kEarly: return 40;
    case kLate: return 50;
    case 2:
    case 3:
    case kOnTime: return 60;
    default: return 0;
    }
}

int keysForWidestRun(std::span<const PointBean> groups, float keyWidth) {
    if (keyWidth <= 0) return 0;
    bool measured = false;
    float bestMin = 0, bestMax = 0;
    // Runs do not overlap: seven groups give 0 to 2 and 3 to 5.
    for (std::size_t start = 0; start + kRun <= groups.size(); start += kRun) {
        float lo = std::numeric_limits<float>::max(), hi = 0;
        for (std::size_t i = start; i < start + kRun; ++i) {
            lo = std::min(lo, groups[i].minPositionX);
            hi = std::max(hi, groups[i].maxPositionX);
        }
        if (!measured || hi - lo > bestMax - bestMin) {
            bestMin = lo;
            bestMax = hi;
            measured = true;
        }
    }
    if (!measured) return 0;
    // A span of 400 with keys 50 wide gives 441 / 50 = 8.82, so 9 keys.
    return static_cast<int>(std::ceil((static_cast<double>(bestMax - bestMin) + kBlockWidth) / keyWidth));
}

bool passes(float rightShare) { return static_cast<double>(rightShare) >= kPassShare; }

namespace {
constexpr std::array<const char*, 7> kNames = {"do", "re", "mi", "fa", "sol", "la", "ti"};
constexpr int kMostDots = 2;
} // namespace

const char* shownKeyName(int shownIndex) {
    const int n = static_cast<int>(kNames.size());
    // The second remainder brings negative indices into range: -1 gives 6, "ti".
    return kNames[static_cast<std::size_t>(((shownIndex % n) + n) % n)];
}

int octaveDots(int shownIndex) {
    const int n = static_cast<int>(kNames.size());
    // Index 7 gets one dot, 14 two, and 21 also two.
    if (shownIndex <= 0 || shownIndex % n != 0) return 0;
    return std::min(shownIndex / n, kMostDots);
}

} // namespace pellomar::waterfall
