/*
 * Holds the arithmetic and small state behind the bounce games, apart from nodes and audio. The
 * functions keep nothing between calls; ChordStreak alone carries state from one recognizer result
 * to the next. Unusable input such as zero strings, zero beats or a zero first offset gives 0 or
 * an empty optional instead of a division by zero.
 */
#include "games/bounce/bounce_rules.h"

#include "platform/data/json.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pellomar::bounce {

BounceInstrument GetInstrumentType(std::string_view instrument) {
    return instrument == "ukulele" ? BounceInstrument::ukulele : BounceInstrument::guitar;
}

int lineNumOf(bool ukulele) { return ukulele ? 4 : 6; }

float lineSpaceOf(float contentHeight, float lineHeight, int lineNum) {
    if (lineNum <= 0) return 0;
    // 600 high with six lines of 76 leaves 144, so each gap is 24.
    return (contentHeight - lineHeight * static_cast<float>(lineNum)) / static_cast<float>(lineNum);
}

std::optional<float> masterSpeedOf(float firstOffsetWidth, float firstOffsetTime) {
    // NaN compares false with everything, so the sign tests alone would let it through.
    if (!std::isfinite(firstOffsetWidth) || !std::isfinite(firstOffsetTime) || firstOffsetWidth <= 0 ||
        firstOffsetTime <= 0)
        return std::nullopt;
    return firstOffsetWidth / firstOffsetTime;
}

float frequencyOf(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

bool pitchAnswers(float target, float heard, float tolerance) { return std::fabs(target - heard) < tolerance; }

void ChordStreak::result(int status, int validStatus) {
    if (status == 1 && validStatus == 0) {
        // A refused result clears the count but not an answer already earned; that lasts until
        // spend().
        if (++chordRightCount > 1) chordAudioIsRight = true;
    } else {
        chordRightCount = 0;
    }
}

std::vector<int> ChordSoundArrToFretArr(const std::vector<int>& soundArr) {
    std::vector<int> out(soundArr);
    // Even places hold strings, odd ones frets: {1, 3, 2, 0} becomes {0, 3, 1, 0}.
    for (std::size_t i = 0; i < out.size(); i += 2) out[i] -= 1;
    return out;
}

bool mastersWin(float moveDis, float groupOffsetWidth, float firstOffsetWidth, float screenWidth, float guardWidth) {
    // Screen 1000, guard 200, first offset 100, group at 400: lost once moveDis passes 1100.
    return moveDis - (groupOffsetWidth - firstOffsetWidth) > screenWidth - guardWidth;
}

bool playerWins(float gameTime, float totalTime, bool groupsLeft) { return gameTime > totalTime && !groupsLeft; }

float answeredShare(int answered, int beats) {
    if (beats <= 0) return 0;
    return static_cast<float>(std::clamp(answered, 0, beats)) / static_cast<float>(beats);
}

namespace {
/// A float as its seven digits show it, so that 0.6 is written 0.6.
double sevenDigits(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(v));
    return std::strtod(buffer, nullptr);
}
} // namespace

std::string bounceRecord(int replayNum, float percentage, float timeConsumed) {
    JsonNode out = JsonNode::object();
    out.set("ReplayNum", JsonNode(replayNum));
    out.set("percentage", JsonNode(sevenDigits(percentage)));
    out.set("time_consumed", JsonNode(sevenDigits(timeConsumed)));
    return out.dump();
}

} // namespace pellomar::bounce
