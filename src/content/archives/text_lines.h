// Small text helpers of the archive files: splitting into lines (splitting at marks, ASCII case and trimming are the
// platform's).
#pragma once

#include "platform/data/text.h"

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// Lines split at LF only.
std::vector<std::string> splitLinesLf(std::string_view text);
/// Lines split at LF, CR LF or CR; empty lines dropped.
std::vector<std::string> nonEmptyLines(std::string_view text);

} // namespace pellomar
