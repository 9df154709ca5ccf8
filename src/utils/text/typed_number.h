// Numbers typed into a field, read strictly: the whole text must be the number, with no blanks, signs of another
// kind or trailing words. An empty text is no number.
#pragma once

#include <optional>
#include <string_view>

namespace pellomar {

std::optional<int> wholeNumber(std::string_view typed);
std::optional<float> decimalNumber(std::string_view typed);

} // namespace pellomar
