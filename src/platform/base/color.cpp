/*
 * Turns hex colour text into floats, writing `out` only once the whole string has parsed.
 */
#include "platform/base/color.h"

#include <charconv>

namespace pellomar {

bool Color::parse(std::string_view text, Color& out) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return false;
    std::uint32_t v = 0;
    auto [end, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    // Parsing stops at the first character that is no hex digit, so "#12345G" fails on the end
    // check.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (text.size() == 7) out = rgb(v);
    else
        out = {((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f, ((v >> 8) & 0xFF) / 255.0f,
               (v & 0xFF) / 255.0f};
    return true;
}

} // namespace pellomar
