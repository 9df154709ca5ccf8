// Where a downloaded file came from. Content that changes is published under a new address while its file keeps
// its name on the device, so a file that is there already stands for an address only when it came from it.
#pragma once

#include <string>

namespace pellomar {

/// The side file beside `path` that names the address it came from: `path` + ".source".
std::string sourceRecordOf(const std::string& path);
/// Records that the file at `path` came from `url` (as the caller gave it). False when it cannot be written.
bool noteSource(const std::string& path, const std::string& url);
/// Whether the file at `path` is there and stands for `url`: it came from that address, or where it came from is
/// not known (unpacked from an archive, or kept from before sources were recorded). A file recorded from another
/// address is out of date.
bool holdsSource(const std::string& path, const std::string& url);
/// Hands the record of `from` to `to` (an archive's to the marker left when it was unpacked and deleted); `to` has
/// none afterwards when `from` had none.
void passSource(const std::string& from, const std::string& to);
/// Whether `fresh` (a file an archive unpacked under its bare name) should take the place of `stored`: it is there,
/// and `stored` is not or is older.
bool replacesStored(const std::string& fresh, const std::string& stored);
/// Drops the record of a file that is deleted or replaced by something else.
void forgetSource(const std::string& path);

} // namespace pellomar
