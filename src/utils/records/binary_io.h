// The byte writer and reader of the record binary form: big-endian numbers, IEEE floats, length-prefixed texts.
#pragma once

#include "utils/text/utf.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class CInt4;
class WeData;
enum class E_BaseType : int32_t;

/// The map from serialisation id to record that resolves references while a graph is read.
using WeIdMap = std::map<int32_t, std::shared_ptr<WeData>>;

/// A read that would go past the end of the data, or a stored size that the data cannot hold.
class RecordReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BinaryWriter {
public:
    static constexpr std::string_view tag = "BinaryWriter";

    void Write(bool value) { put8(value ? 1 : 0); }
    void Write(uint8_t value) { put8(value); }
    void Write(char value) { put8(static_cast<uint8_t>(value)); }
    void Write(int16_t value) { putBig(static_cast<uint16_t>(value), 2); }
    void Write(uint16_t value) { putBig(value, 2); }
    void Write(int32_t value) { putBig(static_cast<uint32_t>(value), 4); }
    void Write(uint32_t value) { putBig(value, 4); }
    void Write(int64_t value) { putBig(static_cast<uint64_t>(value), 8); }
    void Write(uint64_t value) { putBig(value, 8); }
    void Write(float value);
    void Write(double value);
    /// 16-bit length and UTF-8; a text longer than 65535 bytes is cut at the last character that fits.
    void Write(std::string_view value);
    void Write(const std::string& value) { Write(std::string_view(value)); }
    void Write(const char* value) { Write(std::string_view(value ? value : "")); }
    /// A 4-byte count, then the bytes unchanged.
    void Write(std::span<const uint8_t> bytes);
    /// The tagged id form; absent and zero ids are the single byte 0.
    void Write(const CInt4* id);

    /// A 4-byte placeholder for a length; returns its offset.
    uint32_t S_WriterByteHead();
    /// Fills the placeholder with the number of bytes written after it.
    void S_WriterByteEnd(uint32_t position);
    /// Makes room for `count` more bytes; true when the buffer grew.
    bool S_expand(uint32_t count);
    std::vector<uint8_t> S_ToBytes() const;

    uint32_t offect() const { return offect_; }
    std::vector<uint8_t> buf;

private:
    void put8(uint8_t value) {
        S_expand(1);
        buf[offect_++] = value;
    }
    void putBig(uint64_t value, int width) {
        S_expand(static_cast<uint32_t>(width));
        for (int n = width - 1; n >= 0; --n) buf[offect_++] = static_cast<uint8_t>(value >> (8 * n));
    }
    uint32_t offect_ = 0;
};

/// A cursor over bytes it does not own. Every read checks the bytes left and throws RecordReadError past the end.
class BinaryReader {
public:
    static constexpr std::string_view tag = "BinaryReader";

    explicit BinaryReader(std::span<const uint8_t> bytes) : buf(bytes) {}

    bool ReadBoolean() { return ReadByte() == 1; }
    uint8_t ReadByte() {
        need(1);
        return buf[offect++];
    }
    char ReadChar() { return static_cast<char>(ReadByte()); }
    int16_t ReadInt16() { return static_cast<int16_t>(getBig(2)); }
    uint16_t ReadUInt16() { return static_cast<uint16_t>(getBig(2)); }
    int32_t ReadInt32() { return static_cast<int32_t>(getBig(4)); }
    uint32_t ReadUInt32() { return static_cast<uint32_t>(getBig(4)); }
    int64_t ReadInt64() { return static_cast<int64_t>(getBig(8)); }
    uint64_t ReadUInt64() { return getBig(8); }
    float ReadFloat() { return ReadFloat(ReadInt32()); }
    double ReadDouble() { return ReadDouble(ReadInt64()); }
    std::vector<uint8_t> ReadBytes();
    std::string ReadString();
    const CInt4* ReadCInt4();

    static float ReadFloat(int32_t bits) {
        float out;
        std::memcpy(&out, &bits, 4);
        return out;
    }
    static double ReadDouble(int64_t bits) {
        double out;
        std::memcpy(&out, &bits, 8);
        return out;
    }

    /// Bytes between the cursor and the end (0 when the cursor was moved past it).
    size_t remaining() const { return offect < buf.size() ? buf.size() - offect : 0; }
    /// Throws unless `count` more bytes can be read.
    void need(size_t count) const {
        if (offect > buf.size() || buf.size() - offect < count) throw RecordReadError("read past the end of the data");
    }

    std::span<const uint8_t> buf;
    uint32_t offect = 0;

private:
    uint64_t getBig(int width) {
        need(static_cast<size_t>(width));
        uint64_t value = 0;
        for (int n = 0; n < width; ++n) value = (value << 8) | buf[offect++];
        return value;
    }
};

/// Base-128 varints of unsigned 32-bit values.
class VarintUtil {
public:
    static int ComputeRawVarint32Size(int32_t value);
    static std::vector<uint8_t> WriteRawVarint32(int32_t value, int length);
    static bool IsVarintEnd(uint8_t value) { return (value & 0x80) == 0; }
    static int32_t GetVarintValue(std::span<const uint8_t> bytes);
};

} // namespace pellomar
