// The small utility demos' rules as plain functions: the varint round trip and the on-screen log's limit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::devscenes {

/// The values the varint demo writes and reads back, in order.
inline constexpr std::array<int32_t, 6> kVarintValues = {12, 128, 100028, 2361028, 659851028, 1023654528};

/// Bytes a value takes as a base-128 varint, the value read as unsigned: 1 below 128 ... 5 from 2^28 on.
int varintLength(int32_t value);

/// One value written as a varint and read back from a five-byte buffer holding the bytes up to the first whose high
/// bit is clear.
struct VarintTrip {
    int length = 0;
    std::vector<uint8_t> bytes;
    int32_t readBack = 0;
};
VarintTrip varintTrip(int32_t value);

/// The on-screen log's text after one more message: the message and a line break are appended, and a text that grows
/// past `limit` characters (UTF-16 units) is dropped whole, not trimmed.
inline constexpr std::size_t kLogLimit = 15000;
void collectLogText(std::string& logs, std::string_view message, std::size_t limit = kLogLimit);

} // namespace pellomar::devscenes
