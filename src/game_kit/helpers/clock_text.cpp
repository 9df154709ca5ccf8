#include "game_kit/helpers/clock_text.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

std::string twoDigits(long long value) { return (value >= 0 && value < 10 ? "0" : "") + std::to_string(value); }

int wholeSecondsPlayed(double seconds) {
    constexpr double kSumSlack = 1e-3;
    constexpr double kLongest = 366.0 * 24 * 3600;
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    return static_cast<int>(std::floor(std::min(seconds, kLongest) + kSumSlack));
}

std::string clockText(double seconds, ClockStyle style) {
    // Beyond a year of play the clock is not a clock any more; it stops there rather than overflow.
    constexpr double kLongest = 366.0 * 24 * 3600;
    const long long whole =
        std::isfinite(seconds) && seconds >= 1 ? static_cast<long long>(std::min(seconds, kLongest)) : 0;
    return twoDigits(whole / 60) + (style == ClockStyle::Spaced ? " : " : ":") + twoDigits(whole % 60);
}

} // namespace pellomar
