// Numbers typed into a field, read strictly: the whole text must be the number, with no blanks, signs of another
// kind or trailing words. An empty text is no number.
#pragma once

#include <optional>
#include <string_view>

namespace pellomar {

std::optional<int> wholeNumber(std::string_view typed);
std::optional<float> decimalNumber(std::string_view typed);

/// A whole number out of data that should hold one (a game type, a lesson id, a count), read as strictly, or 0 for
/// anything else. A text that is not one is logged as an error under `tag`, led by `what` (the field's name) when one
/// is given: "game_type不是数字......abc，按0处理". An empty text is no fault of the data and reads 0 unsaid.
int wholeNumberOrZero(std::string_view text, std::string_view tag, std::string_view what = {});

} // namespace pellomar
