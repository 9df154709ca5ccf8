// Files of the content tree answered as a static web server or a CDN answers them: validators (ETag and
// Last-Modified), conditional requests (If-None-Match, If-Modified-Since) and byte ranges (Range, If-Range), so that
// what the app meets here is what it meets behind a real front server.
#pragma once

#include "standins/server/routes.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pellomar::server {

/// The first and last byte of a satisfiable single range of a body of `size` bytes.
struct ByteRange {
    std::int64_t first = 0, last = -1;
    bool operator==(const ByteRange&) const = default;
};

/// What a Range header asks of a body of `size` bytes.
struct RangeAsk {
    enum class Kind {
        Whole,         // no range, one that is not about bytes, several ranges, or a malformed one: the whole body
        Part,          // one satisfiable range
        Unsatisfiable, // byte ranges that all start past the end: 416
    };
    Kind kind = Kind::Whole;
    ByteRange range;
};

/// Reads "bytes=0-499", "bytes=500-", "bytes=-500" (blanks around "=" and "-" allowed). A header that cannot be read
/// is ignored, as HTTP asks, and so is a list of several ranges (the whole body is an allowed answer to it).
RangeAsk readRange(std::string_view header, std::int64_t size);

/// The validators of one file.
struct Validators {
    std::string etag;         // a strong tag in quotes
    std::string lastModified; // an HTTP date
    std::int64_t modifiedSeconds = 0;
};

/// The validators of a file of that size and modification time (nanoseconds since the epoch).
Validators validatorsOf(std::int64_t size, std::int64_t modifiedNanos);

/// "Sun, 06 Nov 1994 08:49:37 GMT", and back (none for a date in another form).
std::string httpDate(std::int64_t secondsSinceEpoch);
std::optional<std::int64_t> readHttpDate(std::string_view text);

/// The answer to a GET or HEAD of a file that exists: 200, 206, 304, 412 or 416 with the body it calls for.
Reply fileReply(const Request& request, const std::filesystem::path& file, const std::string& contentType);

/// The content type of a file by its suffix.
std::string contentTypeOf(const std::filesystem::path& path);

} // namespace pellomar::server
