// What a run that was closed in the middle of writing leaves behind: a download still under its ".tmp" name (the
// lesson and game files are moved to their own names only once whole), a file being written or replaced
// ("x.tmp-PID-N": settings, takes), an entry being unpacked ("x.part"), and an archive part (".temp") without the
// ".temp.resume" record it could go on from, or the record without its part. None is ever read as the file it was
// becoming, but they take room for good, so each start removes them before anything is fetched. An archive part with
// its record stays: the update goes on from it.
#pragma once

#include <string>
#include <string_view>

namespace pellomar {

/// Whether a file name is one of a write that never ended.
bool isPartialFileName(std::string_view name);

/// Removes every partial file below `folder` (symbolic links are not followed) and says how many went.
int removePartialFiles(const std::string& folder);

} // namespace pellomar
