// Compact date texts, the null date, differences in seconds, and stamps and ids taken from the current time.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace pellomar {

/// A civil date and time without a zone, to the millisecond.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

DateTime makeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

class CExtend_DateTime {
public:
    /// Dates before 1995-02-02 02:02:02 count as null.
    static bool IsNull(DateTime dt);
    /// "0" for a null date, else "yyyy.M.d.H.m.s" without leading zeros.
    static std::string S_ToString(DateTime dateTime);
    /// Reads the text of `S_ToString`; a text of 6 characters or fewer gives 1990-02-02 02:02:02. Throws
    /// std::invalid_argument for a longer text without six numeric parts.
    static DateTime S_DateTime(std::string_view ss);
    /// The absolute difference in whole seconds; a null date is first replaced by 1990-02-02 02:02:02.
    static int64_t S_时间差值(DateTime startTime, DateTime endTime);
    /// Seconds from 1970-01-01 to now (UTC).
    static int32_t S_Get时间搓(DateTime time = {});
    /// Whole days from 2007-01-01 to now (UTC).
    static int32_t S_Get天数(DateTime time = {});
    /// Milliseconds from 2007-01-01 to now (UTC) plus 44, in base 62.
    static std::string S_Get毫秒ID(DateTime time = {});
};

} // namespace pellomar
