#include "utils/text/typed_number.h"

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
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}
} // namespace

std::optional<int> wholeNumber(std::string_view typed) { return readWhole<int>(typed); }
std::optional<float> decimalNumber(std::string_view typed) { return readWhole<float>(typed); }

} // namespace pellomar
