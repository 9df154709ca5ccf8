#pragma once
// Score files as bytes: read from disk within a size limit, and unpacked when they are compressed, as a MusicXML
// archive (.mxl, a zip whose container names the score) or as gzip.

#include <optional>
#include <string>
#include <string_view>

namespace pellomar::score {

// False when the file is missing, unreadable or larger than `maxBytes`.
bool readScoreFile(const std::string& path, std::string& out, size_t maxBytes);

// The document of a compressed score, unpacked into `unpacked`; the input itself when it is plain. Null, with the
// reason in `error`, when it cannot be unpacked.
std::optional<std::string_view> unpackScore(std::string_view bytes, size_t maxBytes,
                                            std::optional<std::string>& unpacked, std::string& error);

} // namespace pellomar::score
