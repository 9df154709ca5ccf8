// Numbers, dates and composite texts as the app shows and sends them, never depending on the locale:
// `{0}` and `{1:D2}` composites, `0.00` and `#,##0` number patterns, `yyyy-MM-dd HH:mm:ss:fff` dates,
// "True"/"False", and single-precision floats written with up to seven significant digits.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pellomar {

/// One argument of `formatText`.
class FormatArg {
public:
    FormatArg(bool b) : value_(b) {}
    FormatArg(int i) : value_(static_cast<std::int64_t>(i)) {}
    FormatArg(long i) : value_(static_cast<std::int64_t>(i)) {}
    FormatArg(long long i) : value_(static_cast<std::int64_t>(i)) {}
    FormatArg(unsigned i) : value_(static_cast<std::int64_t>(i)) {}
    FormatArg(float f) : value_(f) {}
    FormatArg(double d) : value_(d) {}
    FormatArg(const char* s) : value_(std::string_view(s)) {}
    FormatArg(std::string_view s) : value_(s) {}
    FormatArg(const std::string& s) : value_(std::string_view(s)) {}

    /// The argument under a format ("D2", "0.00", "F1", "N0", "X"...; empty for the default text).
    std::string format(std::string_view spec) const;

private:
    std::variant<bool, std::int64_t, float, double, std::string_view> value_;
};

/// Replaces `{index}` and `{index:format}` (and `{index,width}`) by the arguments; `{{` and `}}` are braces.
/// An index without an argument throws `ScriptError`.
std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args);

/// A float as the app writes it: up to seven significant digits, no trailing zeros ("0.1", "3.333333", "1E-05").
std::string floatText(float value);
/// A double with up to fifteen significant digits.
std::string doubleText(double value);
inline const char* boolText(bool value) { return value ? "True" : "False"; }

/// A number under a standard ("D3", "F2", "N0", "P1", "X4", "G") or a custom pattern ("0.00", "#,##0.#", "00").
std::string formatNumber(double value, std::string_view pattern);
std::string formatInteger(std::int64_t value, std::string_view pattern);

/// Rounds half to even, as the app's arithmetic does (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
float roundHalfEven(float value);
int roundToInt(float value);

/// A moment (milliseconds since 1970, UTC) under a date pattern such as "yyyy-MM-dd HH:mm:ss:fff", in local time
/// `utcOffsetMinutes` away from UTC. Text in quotes and after a backslash is copied.
std::string formatDate(std::int64_t msSinceEpoch, std::string_view pattern, int utcOffsetMinutes = 0);

/// The number of UTF-16 units of a UTF-8 text: the length users observe.
std::size_t utf16Length(std::string_view utf8);
/// A part of a UTF-8 text, counted in UTF-16 units; clamped to the text.
std::string utf16Substring(std::string_view utf8, std::size_t start, std::size_t length = std::string::npos);

} // namespace pellomar
