// MD5 sums (archive and download checks) and gzip (log uploads, compressed replies).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// Lower-case hex of the MD5 sum.
std::string md5Hex(std::span<const std::byte> bytes);
std::string md5Hex(std::string_view text);
/// Of a file's contents; nothing when it cannot be read.
std::optional<std::string> md5OfFile(const std::string& path);

std::vector<std::byte> gzip(std::span<const std::byte> bytes);
std::vector<std::byte> gzip(std::string_view text);
/// Nothing when the data is not gzip (or plain zlib), is cut short, or would unpack to more than `limit` bytes.
std::optional<std::vector<std::byte>> gunzip(std::span<const std::byte> bytes, std::size_t limit = 256u << 20);

inline std::span<const std::byte> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}
inline std::string textOf(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace pellomar
