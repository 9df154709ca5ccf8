/*
 * Answers a request for one file with the status, headers and bytes that HTTP caching and range
 * rules call for. `fileReply` drives the rest: it derives the validators from size and
 * modification time, settles whether the client's copy is still current, and only then looks at
 * the range. The header readers turn malformed input into "no value" or "whole file" instead of an
 * error. Nothing is kept between requests, so a changed file gets new validators at the next one.
 */
#include "standins/server/static_files.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace pellomar::server {

namespace {

// The result is a view into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

/// A run of decimal digits that fits 63 bits; none otherwise.
std::optional<std::int64_t> digits(std::string_view s) {
    // Digits only: a sign is no part of a byte position ("bytes=--6" asks for nothing).
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // At most 18 digits get here, and 999,999,999,999,999,999 is below 2^63, so the value cannot
    // overflow.
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// Indexed by `tm_wday` and `tm_mon`, which count from Sunday and January as 0, so the order
// matters. Fixed English names keep the dates independent of the locale.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

/// Whether the tags listed in an If-None-Match header hold `etag`, compared weakly ("*" holds every tag).
bool listHolds(std::string_view list, const std::string& etag) {
    const std::string_view ours = std::string_view(etag);
    while (!list.empty()) {
        // Splitting at commas suits our own tags, which hold only hex digits, a dash and the
        // quotes.
        const auto comma = list.find(',');
        std::string_view tag = trimmed(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        if (tag == "*") return true;
        // Weak comparison drops the "W/" from the client's tag; ours is built without one.
        if (tag.starts_with("W/")) tag.remove_prefix(2);
        if (tag == ours) return true;
    }
    return false;
}

std::string slice(const std::filesystem::path& file, std::int64_t first, std::int64_t count) {
    std::string body(static_cast<std::size_t>(count), '\0');
    std::ifstream in(file, std::ios::binary);
    in.seekg(first);
    in.read(body.data(), count);
    // Cut to what was really read: a file that can no longer be opened gives an empty body, not a
    // run of zero bytes.
    body.resize(static_cast<std::size_t>(std::max<std::streamsize>(0, in.gcount())));
    return body;
}

} // namespace

// For a size of 1000, "bytes=900-2000" gives 900 to 999, "bytes=-500" gives 500 to 999, and
// "bytes=1000-" is unsatisfiable. Both ends are inclusive.
RangeAsk readRange(std::string_view header, std::int64_t size) {
    RangeAsk whole;
    std::string_view s = trimmed(header);
    if (!s.starts_with("bytes")) return whole;
    s = trimmed(s.substr(5));
    if (!s.starts_with("=")) return whole;
    s = trimmed(s.substr(1));
    if (s.find(',') != std::string_view::npos) return whole;
    const auto dash = s.find('-');
    if (dash == std::string_view::npos) return whole;
    const std::string_view from = trimmed(s.substr(0, dash)), to = trimmed(s.substr(dash + 1));
    RangeAsk ask;
    ask.kind = RangeAsk::Kind::Part;
    if (from.empty()) {
        // The last n bytes.
        const auto n = digits(to);
        if (!n) return whole;
        // A suffix of no bytes, or any suffix of an empty file, has no first and last byte to
        // name.
        if (*n == 0 || size == 0) return {RangeAsk::Kind::Unsatisfiable, {}};
        // A suffix longer than the file means all of it: "-2000" of 1000 bytes starts at 0, not at
        // -1000.
        ask.range = {std::max<std::int64_t>(0, size - *n), size - 1};
        return ask;
    }
    const auto first = digits(from);
    if (!first) return whole;
    std::int64_t last = size - 1;
    if (!to.empty()) {
        const auto l = digits(to);
        // Checked before the size, so a reversed range such as "2000-5" is ignored as malformed
        // even where its start lies past the end.
        if (!l || *l < *first) return whole;
        last = std::min(*l, size - 1);
    }
    if (*first >= size) return {RangeAsk::Kind::Unsatisfiable, {}};
    ask.range = {*first, last};
    return ask;
}

Validators validatorsOf(std::int64_t size, std::int64_t modifiedNanos) {
    Validators v;
    char tag[64];
    // The tag is nanoseconds and size in hex: 500 bytes written one second after the epoch give
    // "3b9aca00-1f4" in quotes. Two writes within one second share a Last-Modified but can still
    // differ here. Two 16-digit numbers, the dash, the quotes and the terminator take 36 of the 64
    // characters.
    std::snprintf(tag, sizeof tag, "\"%llx-%llx\"", static_cast<unsigned long long>(modifiedNanos),
                  static_cast<unsigned long long>(size));
    v.etag = tag;
    v.modifiedSeconds = modifiedNanos / 1'000'000'000;
    v.lastModified = httpDate(v.modifiedSeconds);
    return v;
}

std::string httpDate(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // The reentrant form fills our own `tm`, so threads answering at once do not share a buffer.
    gmtime_r(&t, &tm);
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[static_cast<std::size_t>(tm.tm_wday)],
                  tm.tm_mday, kMonths[static_cast<std::size_t>(tm.tm_mon)], tm.tm_year + 1900, tm.tm_hour, tm.tm_min,
                  tm.tm_sec);
    return text;
}

std::optional<std::int64_t> readHttpDate(std::string_view text) {
    // Only the preferred form: "Sun, 06 Nov 1994 08:49:37 GMT".
    text = trimmed(text);
    // The exact length is checked first, which keeps the fixed offsets below inside the text. The
    // weekday's name is not compared with the date.
    if (text.size() != 29 || text.substr(3, 2) != ", " || text.substr(25) != " GMT") return std::nullopt;
    const auto day = digits(text.substr(5, 2)), year = digits(text.substr(12, 4)), hour = digits(text.substr(17, 2)),
               minute = digits(text.substr(20, 2)), second = digits(text.substr(23, 2));
    int month = -1;
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (text.substr(8, 3) == kMonths[m]) month = static_cast<int>(m);
    // Second 60 is let through for a leap second; `timegm` carries it into the next minute.
    if (!day || !year || !hour || !minute || !second || month < 0 || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 ||
        *second > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = static_cast<int>(*year) - 1900;
    tm.tm_mon = month;
    tm.tm_mday = static_cast<int>(*day);
    tm.tm_hour = static_cast<int>(*hour);
    tm.tm_min = static_cast<int>(*minute);
    tm.tm_sec = static_cast<int>(*second);
    // `timegm` reads the fields as UTC; `mktime` would shift them by the machine's time zone.
    return static_cast<std::int64_t>(timegm(&tm));
}

// The order decides the answer: a missing file is 404, a current copy is 304 whatever range was
// asked for, and only then do If-Range and Range choose between 200, 206 and 416.
Reply fileReply(const Request& request, const std::filesystem::path& file, const std::string& contentType) {
    std::error_code ec;
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(file, ec));
    if (ec) return {404, "not found", "text/plain"};
    const auto written = std::filesystem::last_write_time(file, ec);
    // The file clock may count from another epoch than the system clock, hence the conversion. A
    // time that cannot be read becomes 0, the start of 1970.
    const auto nanos = ec ? 0
                          : std::chrono::duration_cast<std::chrono::nanoseconds>(
                                std::chrono::file_clock::to_sys(written).time_since_epoch())
                                .count();
    const Validators v = validatorsOf(size, nanos);

    Reply reply{200, {}, contentType};
    // Set before any branch, so that 304, 206 and 416 carry the validators too.
    reply.headers = {{"ETag", v.etag}, {"Last-Modified", v.lastModified}, {"Accept-Ranges", "bytes"}};

    // A copy the client holds that is still this file.
    const std::string noneMatch = request.header("if-none-match");
    bool fresh = false;
    // If-None-Match takes precedence: when it is present but holds no matching tag, the date is
    // not consulted. An unreadable date leaves the copy stale, and the file is sent.
    if (!noneMatch.empty()) fresh = listHolds(noneMatch, v.etag);
    else if (auto since = readHttpDate(request.header("if-modified-since"))) fresh = v.modifiedSeconds <= *since;
    if (fresh) {
        reply.status = 304;
        return reply;
    }

    RangeAsk ask = readRange(request.header("range"), size);
    // A range of a file that changed since the client's part of it was taken would splice two files: the whole file
    // comes instead. Only a strong tag or the exact date validates.
    if (const std::string ifRange = std::string(trimmed(request.header("if-range")));
        !ifRange.empty() && ask.kind != RangeAsk::Kind::Whole) {
        // A weak tag starts with "W/", so it is compared with the date, cannot equal it, and
        // brings the whole file. The date is compared as text, not as a time.
        const bool same = ifRange.starts_with("\"") ? ifRange == v.etag : ifRange == v.lastModified;
        if (!same) ask.kind = RangeAsk::Kind::Whole;
    }
    switch (ask.kind) {
    case RangeAsk::Kind::Whole: reply.body = slice(file, 0, size); break;
    case RangeAsk::Kind::Unsatisfiable:
        reply.status = 416;
        reply.contentType = "text/plain";
        reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(size));
        break;
    case RangeAsk::Kind::Part:
        reply.status = 206;
        reply.headers.emplace_back("Content-Range", "bytes " + std::to_string(ask.range.first) + "-" +
                                                        std::to_string(ask.range.last) + "/" + std::to_string(size));
        // Both ends are inclusive, hence the + 1: 900 to 999 is 100 bytes.
        reply.body = slice(file, ask.range.first, ask.range.last - ask.range.first + 1);
        break;
    }
    return reply;
}

std::string contentTypeOf(const std::filesystem::path& path) {
    // Just the last suffix counts, with its dot and in lower case as listed; anything else is sent
    // as plain bytes.
    const std::string ext = path.extension().string();
    if (ext == ".json") return "application/json; charset=utf-8";
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    if (ext == ".svg") return "image/svg+xml";
    if (ext == ".mp3") return "audio/mpeg";
    if (ext == ".wav") return "audio/wav";
    if (ext == ".mp4") return "video/mp4";
    if (ext == ".zip") return "application/zip";
    if (ext == ".txt" || ext == ".srt" || ext == ".lrc" || ext == ".xen") return "text/plain; charset=utf-8";
    if (ext == ".html") return "text/html; charset=utf-8";
    return "application/octet-stream";
}

} // namespace pellomar::server
