// Plain ASCII text helpers that do not depend on the locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// The text with A to Z made lower case; other bytes (UTF-8 included) stay as they are.
std::string lowerAscii(std::string_view text);

/// Every piece between occurrences of `mark`, empty ones included: "a,,b" is "a", "", "b"; "" is one empty piece.
std::vector<std::string_view> splitAll(std::string_view text, std::string_view mark);

/// The text without the ASCII white space (space, tab, line breaks, form feed, vertical tab) at either end.
std::string_view trim(std::string_view text);

} // namespace pellomar
