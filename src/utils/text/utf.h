// Conversions between UTF-8 (how texts are stored) and UTF-16 units (how users' lengths and indexes count).
#pragma once

#include <string>
#include <string_view>

namespace pellomar {

/// Invalid bytes become U+FFFD.
std::u16string toUtf16(std::string_view text);
/// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);

} // namespace pellomar
