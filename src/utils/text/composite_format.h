// Composite formatting ("{0}", "{1:D2}", "{0,5}") and the default texts of values, independent of the locale.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace pellomar {

/// A format text whose placeholders do not fit its arguments.
class FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The default text of a float: at most 7 significant digits, a point as separator, "E+10" style exponents.
std::string floatText(float value);
/// The default text of a double: at most 15 significant digits.
std::string doubleText(double value);

inline std::string toText(std::string_view value) { return std::string(value); }
inline std::string toText(const std::string& value) { return value; }
inline std::string toText(const char* value) { return value ? std::string(value) : std::string("null"); }
inline std::string toText(bool value) { return value ? "True" : "False"; }
inline std::string toText(char value) { return std::string(1, value); }
inline std::string toText(float value) { return floatText(value); }
inline std::string toText(double value) { return doubleText(value); }
template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
std::string toText(T value) {
    return std::to_string(value);
}
template <class T>
    requires std::is_enum_v<T>
std::string toText(T value) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}
/// Anything with a `ToString()` member (records, ids) logs as that text; an absent pointer as "null".
template <class T>
    requires requires(const T& t) { t.ToString(); }
std::string toText(const T& value) {
    return std::string(value.ToString());
}
template <class T>
    requires requires(const T& t) { t.ToString(); }
std::string toText(const T* value) {
    return value ? std::string(value->ToString()) : std::string("null");
}

/// Replaces the placeholders of `format` by the texts in `args`. "{{" and "}}" stand for braces. A placeholder may
/// carry an alignment ("{0,5}", "{0,-5}") and a format: "D2" pads integers, "F2"/"0.00" fix decimals, "X" writes hex.
/// Throws FormatError for an index without an argument or a brace out of place.
std::string formatComposite(std::string_view format, std::span<const std::string> args);

template <class... Args>
std::string formatWith(std::string_view format, const Args&... args) {
    const std::string texts[sizeof...(Args) + 1] = {toText(args)..., std::string()};
    return formatComposite(format, std::span<const std::string>(texts, sizeof...(Args)));
}

} // namespace pellomar
