/*
 * Packs payloads into frames and cuts a received TCP stream back into payloads. A frame is a start
 * byte, a byte that is 210 plus the number of length bytes, the length bytes, the payload and two
 * end bytes. The `S_MessageSerialize` overloads all end in the one that takes a list of parts.
 * `S_RecvCuttingBytes` reverses this and carries an incomplete frame to the next call in
 * `oldData`, so each stream needs its own `oldData`.
 */
#include "utils/net/c_bytes.h"

#include "utils/log/log.h"
#include "utils/text/bytes_extend.h"

#include <cstring>

namespace pellomar {

std::vector<uint8_t> CBytes::S_MessageSerialize(std::span<const std::span<const uint8_t>> bytess) {
    size_t length = 0;
    for (auto part : bytess) length += part.size();
    std::vector<uint8_t> lengthBytes = C_Extend_Bytes::S_10进制到256进制(static_cast<int32_t>(length));
    std::vector<uint8_t> frame;
    frame.reserve(length + lengthBytes.size() + 4);
    frame.push_back(cc_210);
    // Tells the receiver how many length bytes follow: two of them give 212, and with a 300-byte
    // payload the frame is 2 + 2 + 300 + 2 = 306 bytes.
    frame.push_back(static_cast<uint8_t>(cc_210 + lengthBytes.size()));
    frame.insert(frame.end(), lengthBytes.begin(), lengthBytes.end());
    for (auto part : bytess) frame.insert(frame.end(), part.begin(), part.end());
    frame.push_back(cc_201);
    frame.push_back(cc_200);
    return frame;
}

std::vector<uint8_t> CBytes::S_MessageSerialize(uint8_t moduleType, uint8_t msgType, std::span<const uint8_t> bytes) {
    // These two bytes count as payload, so a 10-byte body is sent with length 12.
    const uint8_t head[2] = {moduleType, msgType};
    const std::span<const uint8_t> parts[2] = {head, bytes};
    return S_MessageSerialize(std::span<const std::span<const uint8_t>>(parts));
}

std::vector<uint8_t> CBytes::S_MessageSerialize(uint8_t moduleType, uint8_t msgType, std::string_view msg) {
    return S_MessageSerialize(moduleType, msgType,
                              std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(msg.data()), msg.size()));
}

std::vector<uint8_t> CBytes::S_MessageSerialize(std::string_view msg) {
    const std::span<const uint8_t> parts[1] = {
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(msg.data()), msg.size())};
    return S_MessageSerialize(std::span<const std::span<const uint8_t>>(parts));
}

bool CBytes::S_L3BytesIsSerialize(std::span<const uint8_t> bytes) {
    // Six bytes is the smallest frame with a payload: two at the start, one length byte, one
    // payload byte and two at the end. Only the size and the marks are tested; the length bytes
    // are not read.
    return bytes.size() >= 6 && bytes[0] == cc_210 && bytes[bytes.size() - 2] == cc_201 &&
           bytes[bytes.size() - 1] == cc_200 && bytes[1] > 210 && bytes[1] < 220;
}

void CBytes::S_msgError(std::span<const uint8_t> newBytes, int loopCount) {
    std::string text(reinterpret_cast<const char*>(newBytes.data()), newBytes.size());
    Log::iF(tag, " TCP接收到错误的消息____ {0}____ {1}....{2}", loopCount, newBytes.size(), text);
    std::string first;
    for (size_t n = 0; n < newBytes.size() && n < 21; ++n) first += std::to_string(newBytes[n]) + "_";
    Log::iF(tag, "提示---(消息不满足T2L4协议)    {0}   {1}  {2}....{3}", loopCount, newBytes.size(), first, "");
}

void CBytes::S_RecvCuttingBytes(std::span<const uint8_t> newBytes, size_t usefulLength, std::vector<uint8_t>& oldData,
                                const std::function<void(std::vector<uint8_t>)>& d_msgHande) {
    if (newBytes.data() == nullptr && usefulLength > 0) {
        Log::iF(tag, "错误...newBytes == null.");
        return;
    }
    usefulLength = std::min(usefulLength, newBytes.size());
    std::vector<uint8_t> joined;
    std::span<const uint8_t> buffer;
    if (!oldData.empty()) {
        // Taking the bytes out of `oldData` lets `keepTail` refill it while `buffer` still views
        // `joined`. With nothing left over, `buffer` views the new bytes directly and saves a
        // copy.
        joined = std::move(oldData);
        joined.insert(joined.end(), newBytes.begin(), newBytes.begin() + static_cast<std::ptrdiff_t>(usefulLength));
        buffer = joined;
    } else {
        buffer = newBytes.first(usefulLength);
    }
    // Emptied up front, so each error return below drops the rest of the buffer and the next call
    // starts fresh.
    oldData.clear();
    size_t count = buffer.size();
    if (count == 0) return;
    auto keepTail = [&](size_t from) {
        oldData.assign(buffer.begin() + static_cast<std::ptrdiff_t>(from), buffer.end());
    };
    // A buffer of one byte cannot be judged yet; from two bytes on the start must be right.
    if (buffer[0] != cc_210 || (count > 1 && (buffer[1] < 0xD3 || buffer[1] > 0xDC))) {
        Log::iF(tag, "超级错误...协议开头对不上.....{0}...{1}...{2}", buffer[0], count > 1 ? buffer[1] : 0,
                count > 2 ? buffer[2] : 0);
        return;
    }
    // Only reports; the loop below still keeps these few bytes for the next call.
    if (count <= 5) S_msgError(buffer, 0);
    size_t p = 0;
    while (p < count) {
        size_t remaining = count - p;
        if (remaining < 6) {
            keepTail(p);
            return;
        }
        uint8_t c = buffer[p + 1];
        if (c < 0xD3 || c > 0xD6) {
            Log::iF(tag, "超级错误..长度不对........{0}.", c);
            return;
        }
        // 211 to 214 stand for one to four length bytes, so 212 gives n = 2.
        size_t n = c - 210u;
        uint32_t length = static_cast<uint32_t>(C_Extend_Bytes::S_256进制到10进制(buffer, p + 2, n));
        // Refused before waiting for the payload, or a corrupt length would have `oldData`
        // collecting bytes for a frame that never completes.
        if (length > c_maxPayload) {
            Log::iF(tag, "超级错误..长度不对........{0}.", length);
            return;
        }
        // With p = 0, n = 2 and length 300, the payload fills 4 to 303, the end bytes sit at 304
        // and 305, and end is 306.
        size_t end = p + n + length + 4;
        if (end > count) {
            // Kept from the start of this frame, so the next call can judge it whole; frames
            // before it were already delivered and are not repeated.
            keepTail(p);
            return;
        }
        if (buffer[end - 2] != cc_201 || buffer[end - 1] != cc_200) {
            Log::iF(tag, "超级错误..协议结束对不上.....{0}...{1}.", buffer[end - 2], buffer[end - 1]);
            return;
        }
        std::vector<uint8_t> payload(buffer.begin() + static_cast<std::ptrdiff_t>(p + 2 + n),
                                     buffer.begin() + static_cast<std::ptrdiff_t>(p + 2 + n + length));
        if (d_msgHande) {
            // A throwing handler costs only its own message: without the catch, the later frames
            // in this buffer would be lost, as `oldData` is already empty.
            try {
                d_msgHande(std::move(payload));
            } catch (const std::exception& failure) {
                Log::Ex(std::string("消息处理出错586___") + failure.what(),
                        std::string("消息处理出错586___") + failure.what());
            }
        }
        p = end;
    }
}

} // namespace pellomar
