// What the exam environment check judges, as plain functions: the microphone's level, the network's quality, and
// the verdict of each item.
#pragma once

#include <optional>
#include <string_view>

namespace pellomar {

/// An item of the check: not yet asked, passed, failed.
enum class CheckStatus { None = 0, OK = 1, NO = 2 };

/// How a platform's audio engine reports its record level in decibels.
enum class LevelScale { Ios, Android, Other };

/// The record level as a share of the meter, 0 … 1: the platform's offset added, clamped to 0 … 33, over 33.
float examRecordVolume(float decibels, LevelScale scale);

/// The microphone passes when its loudest share during the measurement is above a tenth.
inline constexpr float kMicrophonePassVolume = 0.1f;
inline CheckStatus microphoneVerdict(float loudest) {
    return loudest > kMicrophonePassVolume ? CheckStatus::OK : CheckStatus::NO;
}

/// The text of an average network quality 0 … 7; empty above 7.
std::string_view networkQualityText(int average);
/// Qualities 1 … 4 are usable.
inline bool networkQualityUsable(int average) { return average >= 1 && average <= 4; }

/// Averages the network qualities fed in. Undetermined (0) and still measuring (8) are not counted; an average is
/// given once two values have been counted, in whole numbers.
struct NetworkQualityMeter {
    int times = 0;
    int total = 0;

    void reset() { times = total = 0; }
    std::optional<int> add(int quality);
};

} // namespace pellomar
