// The play clock that games show: whole minutes and seconds, two digits each ("00:59", "01:00"). Minutes are not
// capped at an hour, so a long run reads "60:00"; time below a second, negative time and time that is not a number
// read "00:00".
#pragma once

#include <string>

namespace pellomar {

/// What stands between the minutes and the seconds.
enum class ClockStyle {
    Tight,  // "01:05"
    Spaced, // "01 : 05"
};

/// The clock for a number of seconds; the fraction of a second is dropped.
std::string clockText(double seconds, ClockStyle style = ClockStyle::Tight);
/// The whole seconds of a time summed from frame times, cut toward zero. The many small parts of such a sum round
/// it short of the time it stands for (240 frames of 1/60 s come to 3.999997 s in single precision), so a sum within
/// a millisecond of the next second, far less than a frame, counts as that second. Negative time and time that is
/// not a number count as 0.
int wholeSecondsPlayed(double seconds);
/// A whole number as at least two digits: "07", "12", "123".
std::string twoDigits(long long value);

} // namespace pellomar
