/*
 * Text becomes a number only if the parse consumes all of it; both typed readers share one
 * template, and the last function turns a refusal into 0.
 */
#include "utils/text/typed_number.h"

#include "utils/log/log.h"

#include <charconv>
#include <cmath>

namespace pellomar {

namespace {
template <class T>
std::optional<T> readWhole(std::string_view typed) {
    if (typed.empty()) return std::nullopt;
    T value{};
    const char* end = typed.data() + typed.size();
    auto [ptr, ec] = std::from_chars(typed.data(), end, value);
    // "12abc" stops the parse at 'a', short of `end`; a number too large for T sets `ec`.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // from_chars reads "inf" and "nan" as floats without an error.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

std::optional<int> wholeNumber(std::string_view typed) { return readWhole<int>(typed); }
std::optional<float> decimalNumber(std::string_view typed) { return readWhole<float>(typed); }

int wholeNumberOrZero(std::string_view text, std::string_view tag, std::string_view what) {
    if (const std::optional<int> value = wholeNumber(text)) return *value;
    if (!text.empty()) Log::E(tag, std::string(what) + "不是数字......" + std::string(text) + "，按0处理", false);
    return 0;
}

} // namespace pellomar
