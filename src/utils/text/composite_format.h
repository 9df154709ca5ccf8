// Texts of values for logs and record forms, and composite formatting ("{0}", "{1:D2}") of any loggable value,
// on the engine's locale-independent formatter.
#pragma once

#include "platform/base/fault.h"
#include "platform/data/format.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace pellomar {

/// A format text whose placeholders do not fit its arguments.
using FormatError = ScriptError;

inline std::string toText(std::string_view value) { return std::string(value); }
inline std::string toText(const std::string& value) { return value; }
inline std::string toText(const char* value) { return value ? std::string(value) : std::string("null"); }
inline std::string toText(bool value) { return boolText(value); }
inline std::string toText(char value) { return std::string(1, value); }
inline std::string toText(float value) { return floatText(value); }
inline std::string toText(double value) { return doubleText(value); }
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) std::string toText(T value) {
    return std::to_string(value);
}
template <class T>
requires std::is_enum_v<T> std::string toText(T value) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}
/// Anything with a `ToString()` member (records, ids) logs as that text; an absent pointer as "null".
template <class T>
requires requires(const T& t) { t.ToString(); }
std::string toText(const T& value) { return std::string(value.ToString()); }
template <class T>
requires requires(const T& t) { t.ToString(); }
std::string toText(const T* value) { return value ? std::string(value->ToString()) : std::string("null"); }

namespace detail {
/// Numbers, flags and texts go to the formatter as they are (so "D2" or "0.00" apply); other values as their text.
template <class T>
decltype(auto) formatArgOf(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_floating_point_v<T> ||
                  std::is_convertible_v<const T&, std::string_view>)
        return (value);
    else if constexpr (std::is_integral_v<T> && sizeof(T) <= sizeof(long long) && !std::is_same_v<T, char>)
        return static_cast<long long>(value);
    else return toText(value);
}
} // namespace detail

/// Replaces the placeholders of `format` by the arguments. Throws FormatError when they do not fit.
template <class... Args>
std::string formatWith(std::string_view format, const Args&... args) {
    return formatText(format, {FormatArg(detail::formatArgOf(args))...});
}

} // namespace pellomar
