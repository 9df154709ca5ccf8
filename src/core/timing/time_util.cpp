/*
 * Derives stamps from the wall clock and turns durations into text and back. Milliseconds and
 * seconds come from the tick reading by division. The one piece of shared state is the last stamp
 * handed out by getTimeStampNS(); it has no lock, so calls to that function must not overlap
 * between threads.
 */
#include "core/timing/time_util.h"

#include "platform/scene/time.h"

#include <charconv>
#include <ctime>
#include <vector>

namespace pellomar::TimeUtil {

namespace {
std::int64_t lastNanoTs = 0;

// The whole text has to be the number: "-5" passes, while "12a", " 5", "+5", an empty text and a
// value beyond 64 bits give nothing.
std::optional<std::int64_t> parseInt(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}
} // namespace

std::int64_t currentNanoSecond() { return Time::wallClockMs() * 10000; }

std::int64_t getTimeStampNS() {
    std::int64_t now = currentNanoSecond();
    // Two calls within one millisecond read the same clock value, say 50000, and return 50000 and
    // 50001. If the clock is set back, stamps go on rising by one until it catches up.
    if (now <= lastNanoTs) now = lastNanoTs + 1;
    lastNanoTs = now;
    return now;
}

std::int64_t currentMillisecond() { return currentNanoSecond() / 10000; }
std::int64_t getTimeStampMS() { return currentMillisecond(); }
std::int32_t getTimeStamp() { return static_cast<std::int32_t>(currentMillisecond() / 1000); }

std::string unitFormat(std::int64_t i) {
    if (i >= 0 && i <= 9) return "0" + std::to_string(i);
    return std::to_string(i);
}

std::string unitFormatMs(std::int64_t i) {
    if (i >= 0 && i <= 9) return "00" + std::to_string(i);
    if (i > 99) return std::to_string(i);
    return "0" + std::to_string(i);
}

// For 3725042 and mode 1 the parts are 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 42
// milliseconds: "01:02:05:042". The cap at 100 hours returns early, so it never carries
// milliseconds.
std::string millisSecToStr(std::int64_t time, int mode, bool space) {
    const std::string s = space ? " : " : ":";
    std::string text;
    if (time < 1000) text = "00:00";
    else if (time < 3600000) text = unitFormat(time / 60000) + s + unitFormat((time / 1000) % 60);
    else if (time < 360000000)
        text = unitFormat(time / 3600000) + s + unitFormat((time / 60000) % 60) + s + unitFormat((time / 1000) % 60);
    else return space ? "99 : 59 : 59" : "99:59:59";
    if (mode == 1) text += s + unitFormatMs(time % 1000);
    return text;
}

std::string secToMmSs(std::int64_t time) {
    if (time < 1) return "00:00";
    if (time < 3600) return unitFormat(time / 60) + ":" + unitFormat(time % 60);
    // 359999 is itself 99:59:59, so the cap continues the display without a jump.
    if (time > 359999) return "99:59:59";
    return unitFormat(time / 3600) + ":" + unitFormat((time / 60) % 60) + ":" + unitFormat(time % 60);
}

std::int64_t timerStrToMilliSecond(const std::string& timerStr) {
    if (timerStr.empty()) return -1;
    std::vector<std::string_view> parts;
    std::string_view rest(timerStr);
    for (std::size_t at; (at = rest.find(':')) != std::string_view::npos; rest.remove_prefix(at + 1))
        parts.push_back(rest.substr(0, at));
    // The piece after the last colon. "1:2:3" gives 60000 + 2000 + 3 = 62003; "1:2:" ends in an
    // empty piece, which parseInt() refuses.
    parts.push_back(rest);
    if (parts.size() < 3) return -1;
    auto m = parseInt(parts[0]), sec = parseInt(parts[1]), ms = parseInt(parts[2]);
    if (!m || !sec || !ms) return -1;
    return *m * 60000 + *sec * 1000 + *ms;
}

// The limits belong to the smaller unit: 60 is still shown as 60 seconds and 3600 as 60 minutes 0
// seconds. Only two units are shown, so 90061 becomes 1 day 1 hour and the rest is dropped.
std::string GetRestTime(std::int64_t t) {
    if (t < 0) return "0秒";
    if (t <= 60) return std::to_string(t) + "秒";
    if (t <= Hour) return std::to_string(t / Minute) + "分钟" + std::to_string(t % Minute) + "秒";
    if (t <= DAY) return std::to_string(t / Hour) + "小时" + std::to_string((t % Hour) / Minute) + "分钟";
    return std::to_string(t / DAY) + "天" + std::to_string((t % DAY) / Hour) + "小时";
}

std::optional<std::string> ToLocalDateTime(const std::string& timeStamp) {
    auto seconds = parseInt(timeStamp);
    if (!seconds) return std::nullopt;
    const std::time_t t = static_cast<std::time_t>(*seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return std::string(buf);
}

} // namespace pellomar::TimeUtil
