// What a run that was closed in the middle of writing leaves behind: a download still under its ".tmp" name (the
// lesson and game files are moved to their own names only once whole) and a file being replaced ("x.tmp-PID-N").
// Neither is ever read as the file it was becoming, but they take room for good, so each start removes them before
// anything is fetched. Archive parts (".temp" with their ".temp.resume") are not among them: the update goes on from
// those.
#pragma once

#include <string>
#include <string_view>

namespace pellomar {

/// Whether a file name is one of a write that never ended.
bool isPartialFileName(std::string_view name);

/// Removes every partial file below `folder` (symbolic links are not followed) and says how many went.
int removePartialFiles(const std::string& folder);

} // namespace pellomar
