/*
 * Turns numbers, dates and whole messages into text by pattern, and measures and cuts UTF-8 text
 * in UTF-16 units. `formatText` splits a message at its braces and lets each argument format
 * itself, which leads to `formatNumber` or `formatInteger`. These choose between a standard form
 * (a letter with up to two digits) and a custom pattern, and several standard forms are themselves
 * built as custom patterns. Malformed messages and integer-only forms asked of fractional types
 * throw ScriptError. No state is kept between calls.
 */
#include "platform/data/format.h"

#include "platform/base/fault.h"

#include <fmt/core.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace pellomar {

namespace {

/// Writes a number with `digits` significant digits in the general form, trimming zeros, with exponents as "E+07".
std::string general(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // The exponent is read from text that is already rounded, so a carry is counted: 9.9999999 at
    // 7 digits becomes "1.000000e+01", exponent 1, and ends as "10".
    std::string s = fmt::format("{:.{}e}", value, digits - 1);
    const auto e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    // With 7 digits, 1234567 (exponent 6) stays plain while 12345678 gives "1.234568E+07"; at the
    // small end 0.0001 stays plain and 0.00001 gives "1E-05".
    if (exponent > -5 && exponent < digits) {
        s = fmt::format("{:.{}f}", value, std::max(0, digits - 1 - exponent));
        // Zeros are trimmed only behind a point; otherwise "100" would shrink to "1".
        if (s.find('.') != std::string::npos) {
            while (s.back() == '0') s.pop_back();
            if (s.back() == '.') s.pop_back();
        }
        return s;
    }
    std::string mantissa = s.substr(0, e);
    if (mantissa.find('.') != std::string::npos) {
        while (mantissa.back() == '0') mantissa.pop_back();
        if (mantissa.back() == '.') mantissa.pop_back();
    }
    return fmt::format("{}E{}{:02}", mantissa, exponent < 0 ? '-' : '+', std::abs(exponent));
}

// Expects bare digits without sign or point. A comma goes in wherever a multiple of three digits
// is left: "1234567" gets one with 6 left and one with 3 left, giving "1,234,567".
std::string groupThousands(std::string digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

/// "0.00", "#,##0.##", "000", "0%": digits before and after the point, grouping, percent.
std::string customPattern(double value, std::string_view pattern) {
    // A pattern may have sections for positive;negative;zero.
    std::string_view section = pattern;
    bool explicitNegative = false;
    if (auto semi = pattern.find(';'); semi != std::string_view::npos) {
        if (value < 0) {
            auto rest = pattern.substr(semi + 1);
            section = rest.substr(0, rest.find(';'));
            // The negative section brings its own sign, so the value is made positive and no minus
            // is added: -5 with "0;(0)" gives "(5)".
            explicitNegative = true;
            value = -value;
        } else {
            section = pattern.substr(0, semi);
        }
    }
    std::string prefix, suffix;
    int minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false, percent = false, inNumber = false, afterPoint = false, done = false;
    for (char c : section) {
        if (c == '0' || c == '#' || c == '.' || c == ',') {
            // Once literal text has followed the number, later digit marks are plain text too: 5
            // with "0 x 0" gives "5 x 0".
            if (done) {
                suffix += c;
                continue;
            }
            inNumber = true;
            if (c == '.') afterPoint = true;
            else if (c == ',') grouping = !afterPoint;
            else if (afterPoint) {
                ++maxFrac;
                // A '0' makes every place up to its own compulsory, so "0.#0" needs two places
                // while "0.0#" needs one and allows two.
                if (c == '0') minFrac = maxFrac;
            } else if (c == '0') ++minInt;
        } else {
            // The sign also falls through into the prefix or suffix, so 0.25 with "0%" gives
            // "25%".
            if (c == '%') percent = true;
            (inNumber ? (done = true, suffix) : prefix) += c;
        }
    }
    if (percent) value *= 100;
    const bool negative = value < 0;
    std::string s = fmt::format("{:.{}f}", std::abs(value), maxFrac);
    std::string intPart = s.substr(0, s.find('.'));
    // The number was rounded to the most places allowed; zeros beyond the compulsory ones now go:
    // 1.5 with "0.0##" is "1.500", then "1.5".
    std::string frac = s.find('.') == std::string::npos ? "" : s.substr(s.find('.') + 1);
    while (static_cast<int>(frac.size()) > minFrac && !frac.empty() && frac.back() == '0') frac.pop_back();
    // Without a compulsory digit before the point a lone zero is left out: 0.5 with "#.##" gives
    // ".5".
    if (intPart == "0" && minInt == 0) intPart.clear();
    while (static_cast<int>(intPart.size()) < minInt) intPart.insert(intPart.begin(), '0');
    // Grouping comes after the padding so that the added zeros are grouped too: 7 with "0,000"
    // gives "0,007".
    if (grouping) intPart = groupThousands(intPart);
    std::string number = intPart + (frac.empty() ? "" : "." + frac);
    if (number.empty()) number = "0";
    // A negative value that rounds to nothing loses its minus: -0.001 with "0.00" gives "0.00".
    const bool allZero = number.find_first_not_of("0.,") == std::string::npos;
    return (negative && !allZero && !explicitNegative ? "-" : "") + prefix + number + suffix;
}

// Reads the digits after the letter: "F3" gives 3, a bare "F" the fallback. `isStandard` has
// already made sure that only digits follow.
int precisionOf(std::string_view spec, int fallback) {
    if (spec.size() <= 1) return fallback;
    return std::atoi(std::string(spec.substr(1)).c_str());
}

// One known letter in either case and at most two digits; whatever else is given, such as "0.00"
// or "D100", is read as a custom pattern.
bool isStandard(std::string_view spec) {
    if (spec.empty()) return false;
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    if (std::string_view("DFNPXGEC").find(c) == std::string_view::npos) return false;
    for (std::size_t i = 1; i < spec.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(spec[i]))) return false;
    return spec.size() <= 3;
}

// Requires a `spec` that `isStandard` accepted, as it reads the first character unchecked.
// `integral` tells whether the caller held an integer, not whether the value happens to be whole.
std::string standardNumber(double value, std::string_view spec, bool integral) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    const bool lower = std::islower(static_cast<unsigned char>(spec[0]));
    switch (c) {
    case 'D': {
        if (!integral) throw ScriptError("the D format is for integers only");
        const auto v = static_cast<std::int64_t>(value);
        std::string digits = std::to_string(v < 0 ? -v : v);
        // The width counts digits without the sign: -5 with "D3" gives "-005".
        const int width = precisionOf(spec, 0);
        while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
        return (v < 0 ? "-" : "") + digits;
    }
    // With "F0" the pattern is "0.", and since no places follow, the point is not printed.
    case 'F': return customPattern(value, "0." + std::string(static_cast<std::size_t>(precisionOf(spec, 2)), '0'));
    case 'N': return customPattern(value, "#,##0." + std::string(static_cast<std::size_t>(precisionOf(spec, 2)), '0'));
    case 'P':
        // Multiplied here because the pattern holds no percent sign of its own; 0.256 gives "25.60
        // %".
        return customPattern(value * 100, "0." + std::string(static_cast<std::size_t>(precisionOf(spec, 2)), '0')) +
               " %";
    case 'X': {
        if (!integral) throw ScriptError("the X format is for integers only");
        // Negative numbers show as 64-bit two's complement, so -1 gives sixteen F's. The case of
        // the letter sets the case of the digits: 255 with "x4" gives "00ff".
        const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        std::string s = lower ? fmt::format("{:x}", bits) : fmt::format("{:X}", bits);
        const int width = precisionOf(spec, 0);
        while (static_cast<int>(s.size()) < width) s.insert(s.begin(), '0');
        return s;
    }
    case 'E':
        return lower ? fmt::format("{:.{}e}", value, precisionOf(spec, 6))
                     : fmt::format("{:.{}E}", value, precisionOf(spec, 6));
    // The currency sign lands in the prefix and the minus goes before it: -5 gives "-¤5.00".
    case 'C': return customPattern(value, "¤#,##0." + std::string(static_cast<std::size_t>(precisionOf(spec, 2)), '0'));
    // Only G is left. Nineteen digits are enough to keep a 64-bit integer out of the exponent
    // form.
    default: return general(value, precisionOf(spec, integral ? 19 : 15));
    }
}

} // namespace

// Seven digits hide the noise of widening: 0.1f is about 0.10000000149 as a double, yet prints
// "0.1".
std::string floatText(float value) { return general(static_cast<double>(value), 7); }
std::string doubleText(double value) { return general(value, 15); }

std::string formatNumber(double value, std::string_view pattern) {
    if (pattern.empty()) return doubleText(value);
    if (isStandard(pattern)) return standardNumber(value, pattern, false);
    return customPattern(value, pattern);
}

std::string formatInteger(std::int64_t value, std::string_view pattern) {
    if (pattern.empty()) return std::to_string(value);
    if (isStandard(pattern)) return standardNumber(static_cast<double>(value), pattern, true);
    return customPattern(static_cast<double>(value), pattern);
}

// Booleans and text ignore `spec`. A float without one takes the shorter float form; with one it
// is widened to double.
std::string FormatArg::format(std::string_view spec) const {
    return std::visit(
        [&](auto&& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, bool>) return boolText(v);
            else if constexpr (std::is_same_v<T, std::int64_t>) return formatInteger(v, spec);
            else if constexpr (std::is_same_v<T, float>) return spec.empty() ? floatText(v) : formatNumber(v, spec);
            else if constexpr (std::is_same_v<T, double>) return formatNumber(v, spec);
            else return std::string(v);
        },
        value_);
}

std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '}') {
            // A doubled closing brace prints one, and so does a single one outside an item.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const auto close = pattern.find('}', i);
        if (close == std::string_view::npos) throw ScriptError(fmt::format("unclosed brace in \"{}\"", pattern));
        std::string_view item = pattern.substr(i + 1, close - i - 1);
        std::string_view spec;
        // An item reads index,width:spec. The colon is split off first so that commas in the spec,
        // as in "{0:#,##0}", are not taken for a width.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int width = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            width = std::atoi(std::string(item.substr(comma + 1)).c_str());
            item = item.substr(0, comma);
        }
        char* end = nullptr;
        const std::string indexText(item);
        const long index = std::strtol(indexText.c_str(), &end, 10);
        // `*end` catches anything left behind the number, so "{}", "{x}" and "{1x}" throw just as
        // an index past the arguments does.
        if (indexText.empty() || *end || index < 0 || static_cast<std::size_t>(index) >= args.size())
            throw ScriptError(fmt::format("\"{}\" asks for argument {} of {}", pattern, indexText, args.size()));
        std::string text = (args.begin() + index)->format(spec);
        const auto pad = static_cast<std::size_t>(std::abs(width));
        if (text.size() < pad) {
            // A positive width aligns right and a negative one left: "{0,4}" with 7 puts three
            // spaces before it, "{0,-4}" three after. Longer text is never cut.
            if (width > 0) text.insert(0, pad - text.size(), ' ');
            else text.append(pad - text.size(), ' ');
        }
        out += text;
        i = close;
    }
    return out;
}

// Under the default rounding mode ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
double roundHalfEven(double value) { return std::nearbyint(value); }
float roundHalfEven(float value) { return std::nearbyint(value); }
int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

std::string formatDate(std::int64_t msSinceEpoch, std::string_view pattern, int utcOffsetMinutes) {
    static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
    // The offset is added by hand and the result split as UTC, so the machine's own time zone
    // plays no part.
    const std::int64_t local = msSinceEpoch + static_cast<std::int64_t>(utcOffsetMinutes) * 60000;
    std::int64_t seconds = local / 1000;
    int ms = static_cast<int>(local % 1000);
    // Division truncates toward zero, so times before 1970 are moved down a second: -1 ms becomes
    // second -1 with 999 ms.
    if (ms < 0) ms += 1000, --seconds;
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);

    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        // A run of the same letter is one field and its length picks the form: for March, "M"
        // gives 3, "MM" 03, "MMM" Mar and "MMMM" March.
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const auto num = [&](int v, std::size_t width) { out += fmt::format("{:0{}}", v, width); };
        switch (c) {
        case 'y':
            if (run == 2) num((tm.tm_year + 1900) % 100, 2);
            else num(tm.tm_year + 1900, std::max<std::size_t>(run, 1));
            break;
        case 'M':
            if (run >= 4) out += months[tm.tm_mon];
            else if (run == 3) out += std::string(months[tm.tm_mon], 3);
            else num(tm.tm_mon + 1, run);
            break;
        case 'd':
            if (run >= 4) out += days[tm.tm_wday];
            else if (run == 3) out += std::string(days[tm.tm_wday], 3);
            else num(tm.tm_mday, run);
            break;
        case 'H': num(tm.tm_hour, std::min<std::size_t>(run, 2)); break;
        // Midnight and noon both show as 12, and 13 as 1.
        case 'h': num(tm.tm_hour % 12 == 0 ? 12 : tm.tm_hour % 12, std::min<std::size_t>(run, 2)); break;
        case 'm': num(tm.tm_min, std::min<std::size_t>(run, 2)); break;
        case 's': num(tm.tm_sec, std::min<std::size_t>(run, 2)); break;
        case 'f':
        case 'F': {
            // Milliseconds are the finest part known, so zeros fill up to seven places: 450 ms
            // gives "450" for "fff" and "45" for "FFF".
            std::string frac = fmt::format("{:03}", ms) + "0000";
            frac = frac.substr(0, std::min<std::size_t>(run, 7));
            if (c == 'F')
                while (!frac.empty() && frac.back() == '0') frac.pop_back();
            out += frac;
            break;
        }
        case 't': out += run == 1 ? (tm.tm_hour < 12 ? "A" : "P") : (tm.tm_hour < 12 ? "AM" : "PM"); break;
        case '\'':
        case '"': {
            // Quoted text is copied as it stands; without a closing quote it runs to the end of
            // the pattern. `i` is set here, so the step by `run` is skipped.
            const auto close = pattern.find(c, i + 1);
            const auto end = close == std::string_view::npos ? pattern.size() : close;
            out += pattern.substr(i + 1, end - i - 1);
            i = end == pattern.size() ? end : end + 1;
            continue;
        }
        case '\\':
            // The next character is copied literally, even a field letter; a backslash at the very
            // end prints nothing.
            if (i + 1 < pattern.size()) out += pattern[i + 1];
            i += 2;
            continue;
        default: out.append(run, c);
        }
        i += run;
    }
    return out;
}

namespace {
/// Bytes of the UTF-8 sequence that starts with `lead`.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1; // a stray byte counts as one unit
}
} // namespace

std::size_t utf16Length(std::string_view s) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(s[i]));
        // Characters of four bytes lie beyond the 16-bit range and take a surrogate pair, so a
        // letter followed by one of them counts 3.
        units += n == 4 ? 2 : 1;
        i += n;
    }
    return units;
}

std::string utf16Substring(std::string_view s, std::size_t start, std::size_t length) {
    std::size_t unit = 0, from = s.size(), to = s.size();
    // The loop also visits the position just past the text, so that a start or end lying there is
    // found. A `from` equal to the size means not found yet, and a start beyond the text thus
    // gives an empty result.
    for (std::size_t i = 0; i <= s.size();) {
        if (unit >= start && from == s.size()) from = i;
        // The test for `npos` comes first because adding it to `start` would wrap around.
        // Characters are never split: a start inside a pair skips that character, an end inside
        // one keeps it whole.
        if (length != std::string::npos && unit >= start + length) {
            to = i;
            break;
        }
        if (i == s.size()) break;
        // A sequence cut short by the end of the text is clamped, so `i` stops exactly at the end.
        const std::size_t n = std::min(sequenceLength(static_cast<unsigned char>(s[i])), s.size() - i);
        unit += n == 4 ? 2 : 1;
        i += n;
    }
    if (from > to) return {};
    return std::string(s.substr(from, to - from));
}

} // namespace pellomar
