// Checks that a fetched file can be read, by what its name ends with. A file that arrives whole and still cannot be
// read (a score of random bytes) must not be kept as good, or nothing would ever fetch it again. The folders that
// read such files add their checks; a file that no check covers is taken as it is.
#pragma once

#include <functional>
#include <string>

namespace pellomar {

using ReadableCheck = std::function<bool(const std::string& path)>;

/// Checks files whose name ends with `ending` (".qvt"); a second check for the same ending replaces the first.
void addReadableCheck(std::string ending, ReadableCheck check);
/// Whether the file at `path`, to be kept under `name`, passes the check for its name's ending (true without one).
bool readableAs(const std::string& name, const std::string& path);

} // namespace pellomar
