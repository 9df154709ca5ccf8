/*
 * Turns raw decibels and network quality codes into the shares, texts and averages the check
 * judges by; only the quality meter keeps state between calls.
 */
#include "recording/multivideo/exam_check_rules.h"

#include <algorithm>
#include <array>

namespace pellomar {

namespace {

/// The loudest level the meter shows, above the platform's floor, in decibels.
constexpr float kMeterRange = 33;

float levelOffset(LevelScale scale) {
    switch (scale) {
    case LevelScale::Ios: return 125;
    case LevelScale::Android: return 44;
    case LevelScale::Other: return 0;
    }
    return 0;
}

constexpr std::array<std::string_view, 8> kQualityTexts = {
    "网络质量未知",
    "网络质量极好",
    "网络质量良好",
    "网络质量不太稳定",
    "网络质量勉强能沟通但不顺畅",
    "⽹络质量⾮常差，基本不能沟通",
    "⽹网络连接已断开，完全⽆无法沟通",
    "网络质量探测功能不可使⽤ (目前没有使⽤)",
};

} // namespace

// On Android -20 dB becomes -20 + 44 = 24, and 24 / 33 is about 0.73.
float examRecordVolume(float decibels, LevelScale scale) {
    const float level = std::clamp(decibels + levelOffset(scale), 0.f, kMeterRange);
    return level / kMeterRange;
}

std::string_view networkQualityText(int average) {
    if (average < 0 || average >= static_cast<int>(kQualityTexts.size())) return {};
    return kQualityTexts[static_cast<std::size_t>(average)];
}

// Whole-number division rounds down: 4 and then 5 give 9 / 2 = 4, which still counts as usable.
std::optional<int> NetworkQualityMeter::add(int quality) {
    if (quality != 0 && quality != 8) {
        ++times;
        total += quality;
    }
    if (times < 2) return std::nullopt;
    return total / times;
}

} // namespace pellomar
