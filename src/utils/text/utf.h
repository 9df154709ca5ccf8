// Conversions between UTF-8 (how texts are stored) and UTF-16 units (how users' lengths and indexes count).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// Invalid bytes become U+FFFD.
std::u16string toUtf16(std::string_view text);
/// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
/// Code points, for walking a text character by character.
std::u32string toUtf32(std::string_view text);
std::string fromUtf32(std::u32string_view text);

/// The longest prefix of `text` of at most `limit` bytes that ends on a UTF-8 character boundary.
std::string_view cutUtf8(std::string_view text, size_t limit);

} // namespace pellomar
