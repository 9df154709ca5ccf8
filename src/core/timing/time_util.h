// Clock readings and time texts: Unix stamps, "mm:ss" and "hh:mm:ss" displays, and remaining-time texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace pellomar::TimeUtil {

constexpr int DAY = 86400, Hour = 3600, Minute = 60;
/// 100-nanosecond ticks between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kEpochTicks = 621355968000000000;

/// 100-nanosecond ticks since 1970 (the unit is ticks, not nanoseconds).
std::int64_t currentNanoSecond();
/// Like `currentNanoSecond`, but never the same value twice: a stamp at or before the last one becomes the last + 1.
std::int64_t getTimeStampNS();
std::int64_t currentMillisecond();
std::int64_t getTimeStampMS();
std::int32_t getTimeStamp();

std::string unitFormat(std::int64_t i);
std::string unitFormatMs(std::int64_t i);
/// "mm:ss" below an hour, "hh:mm:ss" below 100 hours, then "99:59:59"; mode 1 appends the milliseconds.
std::string millisSecToStr(std::int64_t time, int mode, bool space = false);
std::string secToMmSs(std::int64_t time);
/// "m:s:ms" to milliseconds; -1 for text that is not three integers.
std::int64_t timerStrToMilliSecond(const std::string& timerStr);
std::string GetRestTime(std::int64_t t);
/// Seconds since 1970 as a UTC "yyyy-MM-dd HH:mm:ss"; nothing for text that is not an integer.
std::optional<std::string> ToLocalDateTime(const std::string& timeStamp);

} // namespace pellomar::TimeUtil
