#include "utils/text/date_extend.h"

#include "utils/io/c_path.h"
#include "utils/text/string_extend.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace pellomar {

namespace {
using namespace std::chrono;

const DateTime kNullBound = makeDateTime(1995, 2, 2, 2, 2, 2);
const DateTime kNullValue = makeDateTime(1990, 2, 2, 2, 2, 2);
const DateTime kEpoch2007 = makeDateTime(2007, 1, 1);

DateTime nowUtc() { return DateTime(milliseconds(wallClockNowMs())); }
} // namespace

DateTime makeDateTime(int year, int month, int day, int hour, int minute, int second) {
    auto date = sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                         std::chrono::day(static_cast<unsigned>(day)));
    return time_point_cast<milliseconds>(date + hours(hour) + minutes(minute) + seconds(second));
}

bool CExtend_DateTime::IsNull(DateTime dt) { return dt < kNullBound; }

std::string CExtend_DateTime::S_ToString(DateTime dateTime) {
    if (IsNull(dateTime)) return "0";
    auto day = floor<days>(dateTime);
    year_month_day ymd(day);
    hh_mm_ss time(floor<seconds>(dateTime - day));
    return std::to_string(static_cast<int>(ymd.year())) + "." + std::to_string(static_cast<unsigned>(ymd.month())) +
           "." + std::to_string(static_cast<unsigned>(ymd.day())) + "." + std::to_string(time.hours().count()) + "." +
           std::to_string(time.minutes().count()) + "." + std::to_string(time.seconds().count());
}

DateTime CExtend_DateTime::S_DateTime(std::string_view ss) {
    if (ss.size() <= 6) return kNullValue;
    std::vector<int> parts;
    size_t start = 0;
    for (size_t at = 0; at <= ss.size(); ++at) {
        if (at == ss.size() || ss[at] == '.') {
            int value = 0;
            std::string_view piece = ss.substr(start, at - start);
            auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (piece.empty() || ec != std::errc() || p != piece.data() + piece.size())
                throw std::invalid_argument("not a date text");
            parts.push_back(value);
            start = at + 1;
        }
    }
    if (parts.size() < 6) throw std::invalid_argument("not a date text");
    return makeDateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
}

int64_t CExtend_DateTime::S_时间差值(DateTime startTime, DateTime endTime) {
    if (IsNull(startTime)) startTime = kNullValue;
    if (IsNull(endTime)) endTime = kNullValue;
    auto difference = duration_cast<seconds>(endTime - startTime).count();
    return difference < 0 ? -difference : difference;
}

int32_t CExtend_DateTime::S_Get时间搓(DateTime) {
    return static_cast<int32_t>(std::llround(duration<double>(nowUtc().time_since_epoch()).count()));
}

int32_t CExtend_DateTime::S_Get天数(DateTime) {
    return static_cast<int32_t>(floor<days>(nowUtc() - kEpoch2007).count());
}

std::string CExtend_DateTime::S_Get毫秒ID(DateTime) {
    return CString_Extend::S_10进制到62进制((nowUtc() - kEpoch2007).count() + 44);
}

} // namespace pellomar
