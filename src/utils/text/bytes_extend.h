// Byte helpers: big-endian numbers and fixed-width fields at a moving position, number-to-byte runs, cuts and joins,
// log texts of byte arrays, and whole files to and from memory.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// Reads and writes at a position that moves past what was handled. Floats are rounded to whole numbers (a half to
/// the even neighbour) and travel as 32-bit integers. A read or write past the end throws std::out_of_range.
class BytesUtils {
public:
    using Buffer = std::vector<uint8_t>;

    static void Write(Buffer& buf, uint32_t& pos, bool value);
    static void Write(Buffer& buf, uint32_t& pos, uint8_t value);
    static void Write(Buffer& buf, uint32_t& pos, char value);
    static void Write(Buffer& buf, uint32_t& pos, int16_t value);
    static void Write(Buffer& buf, uint32_t& pos, uint16_t value);
    static void Write(Buffer& buf, uint32_t& pos, int32_t value);
    static void Write(Buffer& buf, uint32_t& pos, uint32_t value);
    static void Write(Buffer& buf, uint32_t& pos, float value);
    static void Write(Buffer& buf, uint32_t& pos, int64_t value);
    static void Write(Buffer& buf, uint32_t& pos, uint64_t value);
    static void Write(Buffer& buf, uint32_t& pos, double value);
    /// A fixed-width field: 16-bit count, then the UTF-8 bytes cut to lengthLimit − 2; the position moves by the width.
    static void Write(Buffer& buf, uint32_t& pos, uint32_t lengthLimit, const std::string* value,
                      std::string_view tag = {});
    static void Write(Buffer& buf, uint32_t& pos, uint32_t lengthLimit, const std::vector<uint8_t>* bytes);

    static bool ReadBoolean(const Buffer& buf, uint32_t& pos);
    static uint8_t ReadByte(const Buffer& buf, uint32_t& pos);
    static char ReadChar(const Buffer& buf, uint32_t& pos);
    static int16_t ReadInt16(const Buffer& buf, uint32_t& pos);
    static uint16_t ReadUInt16(const Buffer& buf, uint32_t& pos);
    static int32_t ReadInt32(const Buffer& buf, uint32_t& pos);
    static uint32_t ReadUInt32(const Buffer& buf, uint32_t& pos);
    static float ReadFloat(const Buffer& buf, uint32_t& pos);
    static int64_t ReadInt64(const Buffer& buf, uint32_t& pos);
    static uint64_t ReadUInt64(const Buffer& buf, uint32_t& pos);
    static double ReadDouble(const Buffer& buf, uint32_t& pos);
    static std::vector<uint8_t> ReadBytes(const Buffer& buf, uint32_t& pos, uint16_t lengthLimit);
    static std::string ReadString(const Buffer& buf, uint32_t& pos, uint16_t lengthLimit, std::string_view tag = {});
    /// The float or double whose bits these are.
    static float ReadFloat(int32_t bits);
    static double ReadDouble(int64_t bits);
};

/// An in-memory stream: bytes and a position.
struct MemoryStream {
    std::vector<uint8_t> buffer;
    size_t position = 0;
};

class C_Extend_Bytes {
public:
    /// The big-endian bytes of the number without leading zero bytes (0 gives none; a negative number keeps four).
    static std::vector<uint8_t> S_10进制到256进制(int32_t number);
    /// `length` bytes: byte i is (number >> (8 × ((length − 1 − i) mod 4))) & 0xFF.
    static std::vector<uint8_t> S_10进制到256进制(int32_t number, int32_t length);
    static uint32_t S_256进制到10进制(std::span<const uint8_t> bytes);
    /// The big-endian number in bytes[startIndex .. startIndex + length − 1]. Throws std::out_of_range outside.
    static int32_t S_256进制到10进制(std::span<const uint8_t> bytes, size_t startIndex, size_t length);
    static std::vector<uint8_t> S_Cut(std::span<const uint8_t> bytes, size_t startIndex, size_t length);
    static std::vector<uint8_t> S_Intercept(std::span<const uint8_t> zData, size_t z开始位置, size_t z截取长度) {
        return S_Cut(zData, z开始位置, z截取长度);
    }
    static std::vector<uint8_t> S_Add(std::span<const uint8_t> bytes1, std::span<const uint8_t> bytes2);
    /// "1,2,3,,," style: the first `Length` bytes, the last one never written.
    static std::string S_ToString(std::span<const uint8_t> bytes, uint8_t Length = 6);
    static std::vector<uint8_t> S_StreamToBytes(const MemoryStream& stream) { return stream.buffer; }
    static MemoryStream BytesToStream(std::span<const uint8_t> bytes) { return {{bytes.begin(), bytes.end()}, 0}; }
    /// Writes the stream's bytes from its position on, padded to its full length, and rewinds it. Throws on failure.
    static void S_StreamToFile(MemoryStream& stream, const std::string& fileName);
    static MemoryStream S_FileToStream(const std::string& fileName);
};

} // namespace pellomar
