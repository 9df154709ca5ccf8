// Checks that a fetched file can be read, by what its name ends with. A file that arrives whole and still cannot be
// read (a score of random bytes) must not be kept as good, or nothing would ever fetch it again. The folders that
// read such files add their checks; a file that no check covers is taken as it is.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace pellomar {

using ReadableCheck = std::function<bool(const std::string& path)>;

/// Checks files whose name ends with `ending` (".qvt"); a second check for the same ending replaces the first.
void addReadableCheck(std::string ending, ReadableCheck check);
/// Whether the file at `path`, to be kept under `name`, passes the check for its name's ending (true without one).
bool readableAs(const std::string& name, const std::string& path);

/// The endings `wholeAsItsKind` knows: videos, sounds, pictures and JSON.
std::span<const std::string_view> mediaEndings();
/// Whether the file at `path`, to be kept under `name`, is whole as a file of the kind its ending names, as far as
/// the file itself tells: a video's boxes end where the file ends, a sound or picture starts with its signature and
/// ends with its trailer where the format has one, JSON parses. An error page, a JSON reply, nothing at all or the
/// first half of a file in a media file's place is none. True for other endings.
bool wholeAsItsKind(const std::string& name, const std::string& path);

} // namespace pellomar
