#include "utils/text/bytes_extend.h"

#include "utils/text/utf.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pellomar {

namespace {

void need(size_t size, uint32_t pos, size_t count) {
    if (pos > size || size - pos < count) throw std::out_of_range("past the end of the buffer");
}

void putBig(BytesUtils::Buffer& buf, uint32_t& pos, uint64_t value, int width) {
    need(buf.size(), pos, static_cast<size_t>(width));
    for (int n = width - 1; n >= 0; --n) buf[pos++] = static_cast<uint8_t>(value >> (8 * n));
}

uint64_t getBig(const BytesUtils::Buffer& buf, uint32_t& pos, int width) {
    need(buf.size(), pos, static_cast<size_t>(width));
    uint64_t value = 0;
    for (int n = 0; n < width; ++n) value = (value << 8) | buf[pos++];
    return value;
}

void writeField(BytesUtils::Buffer& buf, uint32_t& pos, uint32_t width, const uint8_t* data, size_t size) {
    if (width < 2) throw std::invalid_argument("a field needs at least two bytes");
    need(buf.size(), pos, width);
    uint32_t start = pos;
    size_t count = std::min<size_t>(size, width - 2);
    putBig(buf, pos, count, 2);
    if (count) std::memcpy(buf.data() + pos, data, count);
    pos = start + width;
}

std::vector<uint8_t> readField(const BytesUtils::Buffer& buf, uint32_t& pos, uint16_t width) {
    if (width < 2) throw std::invalid_argument("a field needs at least two bytes");
    need(buf.size(), pos, width);
    uint32_t start = pos;
    size_t count = std::min<size_t>(getBig(buf, pos, 2), width - 2u);
    std::vector<uint8_t> out(buf.begin() + pos, buf.begin() + pos + count);
    pos = start + width;
    return out;
}

} // namespace

void BytesUtils::Write(Buffer& buf, uint32_t& pos, bool value) { putBig(buf, pos, value ? 1 : 0, 1); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, uint8_t value) { putBig(buf, pos, value, 1); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, char value) { putBig(buf, pos, static_cast<uint8_t>(value), 1); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, int16_t value) { putBig(buf, pos, static_cast<uint16_t>(value), 2); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, uint16_t value) { putBig(buf, pos, value, 2); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, int32_t value) { putBig(buf, pos, static_cast<uint32_t>(value), 4); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, uint32_t value) { putBig(buf, pos, value, 4); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, float value) {
    // Whole numbers only: nearbyint rounds a half to the even neighbour.
    Write(buf, pos, static_cast<int32_t>(std::nearbyint(value)));
}
void BytesUtils::Write(Buffer& buf, uint32_t& pos, int64_t value) { putBig(buf, pos, static_cast<uint64_t>(value), 8); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, uint64_t value) { putBig(buf, pos, value, 8); }
void BytesUtils::Write(Buffer& buf, uint32_t& pos, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    putBig(buf, pos, bits, 8);
}
void BytesUtils::Write(Buffer& buf, uint32_t& pos, uint32_t lengthLimit, const std::string* value, std::string_view) {
    // A text that does not fit is cut before the character that would not fit whole.
    std::string_view text = value ? cutUtf8(*value, lengthLimit >= 2 ? lengthLimit - 2 : 0) : std::string_view();
    writeField(buf, pos, lengthLimit, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
void BytesUtils::Write(Buffer& buf, uint32_t& pos, uint32_t lengthLimit, const std::vector<uint8_t>* bytes) {
    writeField(buf, pos, lengthLimit, bytes ? bytes->data() : nullptr, bytes ? bytes->size() : 0);
}

bool BytesUtils::ReadBoolean(const Buffer& buf, uint32_t& pos) { return getBig(buf, pos, 1) == 1; }
uint8_t BytesUtils::ReadByte(const Buffer& buf, uint32_t& pos) { return static_cast<uint8_t>(getBig(buf, pos, 1)); }
char BytesUtils::ReadChar(const Buffer& buf, uint32_t& pos) { return static_cast<char>(getBig(buf, pos, 1)); }
int16_t BytesUtils::ReadInt16(const Buffer& buf, uint32_t& pos) { return static_cast<int16_t>(getBig(buf, pos, 2)); }
uint16_t BytesUtils::ReadUInt16(const Buffer& buf, uint32_t& pos) { return static_cast<uint16_t>(getBig(buf, pos, 2)); }
int32_t BytesUtils::ReadInt32(const Buffer& buf, uint32_t& pos) { return static_cast<int32_t>(getBig(buf, pos, 4)); }
uint32_t BytesUtils::ReadUInt32(const Buffer& buf, uint32_t& pos) { return static_cast<uint32_t>(getBig(buf, pos, 4)); }
float BytesUtils::ReadFloat(const Buffer& buf, uint32_t& pos) { return static_cast<float>(ReadInt32(buf, pos)); }
int64_t BytesUtils::ReadInt64(const Buffer& buf, uint32_t& pos) { return static_cast<int64_t>(getBig(buf, pos, 8)); }
uint64_t BytesUtils::ReadUInt64(const Buffer& buf, uint32_t& pos) { return getBig(buf, pos, 8); }
double BytesUtils::ReadDouble(const Buffer& buf, uint32_t& pos) { return ReadDouble(ReadInt64(buf, pos)); }
std::vector<uint8_t> BytesUtils::ReadBytes(const Buffer& buf, uint32_t& pos, uint16_t lengthLimit) {
    return readField(buf, pos, lengthLimit);
}
std::string BytesUtils::ReadString(const Buffer& buf, uint32_t& pos, uint16_t lengthLimit, std::string_view) {
    auto bytes = readField(buf, pos, lengthLimit);
    return std::string(bytes.begin(), bytes.end());
}
float BytesUtils::ReadFloat(int32_t bits) {
    float out;
    std::memcpy(&out, &bits, 4);
    return out;
}
double BytesUtils::ReadDouble(int64_t bits) {
    double out;
    std::memcpy(&out, &bits, 8);
    return out;
}

std::vector<uint8_t> C_Extend_Bytes::S_10进制到256进制(int32_t number) {
    auto value = static_cast<uint32_t>(number);
    std::vector<uint8_t> out;
    bool started = false;
    for (int n = 3; n >= 0; --n) {
        auto byte = static_cast<uint8_t>(value >> (8 * n));
        if (byte != 0) started = true;
        if (started) out.push_back(byte);
    }
    return out;
}

std::vector<uint8_t> C_Extend_Bytes::S_10进制到256进制(int32_t number, int32_t length) {
    std::vector<uint8_t> out(static_cast<size_t>(std::max(length, 0)));
    for (int32_t i = 0; i < length; ++i)
        out[static_cast<size_t>(i)] = static_cast<uint8_t>((number >> (8 * ((length - 1 - i) % 4))) & 0xFF);
    return out;
}

uint32_t C_Extend_Bytes::S_256进制到10进制(std::span<const uint8_t> bytes) {
    uint32_t sum = 0;
    size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) sum += static_cast<uint32_t>(bytes[i]) << (8 * ((n - 1 - i) % 4));
    return sum;
}

int32_t C_Extend_Bytes::S_256进制到10进制(std::span<const uint8_t> bytes, size_t startIndex, size_t length) {
    if (startIndex > bytes.size() || bytes.size() - startIndex < length) throw std::out_of_range("bytes too short");
    uint32_t sum = 0;
    for (size_t i = 0; i < length; ++i)
        sum += static_cast<uint32_t>(bytes[startIndex + i]) << (8 * ((length - 1 - i) % 4));
    return static_cast<int32_t>(sum);
}

std::vector<uint8_t> C_Extend_Bytes::S_Cut(std::span<const uint8_t> bytes, size_t startIndex, size_t length) {
    if (startIndex > bytes.size() || bytes.size() - startIndex < length)
        throw std::out_of_range("cut outside the bytes");
    return {bytes.begin() + static_cast<std::ptrdiff_t>(startIndex),
            bytes.begin() + static_cast<std::ptrdiff_t>(startIndex + length)};
}

std::vector<uint8_t> C_Extend_Bytes::S_Add(std::span<const uint8_t> bytes1, std::span<const uint8_t> bytes2) {
    std::vector<uint8_t> out(bytes1.begin(), bytes1.end());
    out.insert(out.end(), bytes2.begin(), bytes2.end());
    return out;
}

std::string C_Extend_Bytes::S_ToString(std::span<const uint8_t> bytes, uint8_t Length) {
    std::string out;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i + 1 == bytes.size()) {
            out += ",,,";
            break;
        }
        if (i >= Length) {
            out += ",,";
            break;
        }
        out += std::to_string(bytes[i]) + ",";
    }
    return out;
}

void C_Extend_Bytes::S_StreamToFile(MemoryStream& stream, const std::string& fileName) {
    std::vector<uint8_t> data(stream.buffer.size(), 0);
    size_t from = std::min(stream.position, stream.buffer.size());
    std::copy(stream.buffer.begin() + static_cast<std::ptrdiff_t>(from), stream.buffer.end(), data.begin());
    stream.position = 0;
    std::ofstream file(fileName, std::ios::binary | std::ios::trunc);
    if (!file) throw std::runtime_error("cannot write " + fileName);
    file.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (!file) throw std::runtime_error("cannot write " + fileName);
}

MemoryStream C_Extend_Bytes::S_FileToStream(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + fileName);
    MemoryStream stream;
    stream.buffer.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return stream;
}

} // namespace pellomar
