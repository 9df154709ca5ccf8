// The T2L4 frame: D2, D2 + n, an n-byte big-endian payload length, the payload, C9, C8. Builds frames, recognises
// them and cuts received bytes back into payloads, keeping an incomplete tail for the next read.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace pellomar {

class CBytes {
public:
    static constexpr std::string_view tag = "CBytes";
    static constexpr uint8_t cc_210 = 0xD2;
    static constexpr uint8_t cc_201 = 0xC9;
    static constexpr uint8_t cc_200 = 0xC8;
    /// The largest payload a receiver accepts; a longer announced length drops the buffer, so a hostile or corrupt
    /// peer cannot make a connection hoard memory.
    static constexpr uint32_t c_maxPayload = 16 * 1024 * 1024;

    static std::vector<uint8_t> S_MessageSerialize(uint8_t moduleType, uint8_t msgType, std::string_view msg);
    static std::vector<uint8_t> S_MessageSerialize(uint8_t moduleType, uint8_t msgType, std::span<const uint8_t> bytes);
    static std::vector<uint8_t> S_MessageSerialize(std::string_view msg);
    static std::vector<uint8_t> S_MessageSerialize(std::span<const std::span<const uint8_t>> bytess);
    /// Whether the bytes look like one whole frame.
    static bool S_L3BytesIsSerialize(std::span<const uint8_t> bytes);
    /// Passes every whole payload in the first `usefulLength` bytes (after `oldData`) to `d_msgHande`, in order, and
    /// keeps an incomplete tail in `oldData`. Malformed input drops everything received so far.
    static void S_RecvCuttingBytes(std::span<const uint8_t> newBytes, size_t usefulLength,
                                   std::vector<uint8_t>& oldData,
                                   const std::function<void(std::vector<uint8_t>)>& d_msgHande);
    static void S_msgError(std::span<const uint8_t> newBytes, int loopCount);
};

} // namespace pellomar
