#include "utils/records/binary_io.h"

#include "utils/records/c_int4.h"

namespace pellomar {

void BinaryWriter::Write(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    putBig(bits, 4);
}

void BinaryWriter::Write(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    putBig(bits, 8);
}

void BinaryWriter::Write(std::string_view value) {
    std::string_view cut = cutUtf8(value, 65535);
    putBig(cut.size(), 2);
    S_expand(static_cast<uint32_t>(cut.size()));
    std::memcpy(buf.data() + offect_, cut.data(), cut.size());
    offect_ += static_cast<uint32_t>(cut.size());
}

void BinaryWriter::Write(std::span<const uint8_t> bytes) {
    putBig(bytes.size(), 4);
    S_expand(static_cast<uint32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(buf.data() + offect_, bytes.data(), bytes.size());
    offect_ += static_cast<uint32_t>(bytes.size());
}

void BinaryWriter::Write(const CInt4* id) {
    if (C_Int4_mm::isNull(id)) {
        put8(0);
        return;
    }
    if (id->o_lengthType() == ELengthType::e04_byte4) {
        int count = id->a() != 0 ? 4 : id->b() != 0 ? 3 : id->c() != 0 ? 2 : 1;
        put8(static_cast<uint8_t>(count));
        for (int n = 4 - count; n < 4; ++n) put8(static_cast<uint8_t>(id->array()[n]));
        return;
    }
    put8(static_cast<uint8_t>(id->o_lengthType()));
    for (int32_t part : id->array()) Write(part);
}

uint32_t BinaryWriter::S_WriterByteHead() {
    uint32_t at = offect_;
    putBig(0, 4);
    return at;
}

void BinaryWriter::S_WriterByteEnd(uint32_t position) {
    uint32_t length = offect_ - position - 4;
    for (int n = 0; n < 4; ++n) buf[position + n] = static_cast<uint8_t>(length >> (8 * (3 - n)));
}

bool BinaryWriter::S_expand(uint32_t count) {
    uint64_t wanted = static_cast<uint64_t>(offect_) + count;
    if (buf.size() >= wanted) return false;
    uint64_t size = (wanted * 3) & ~uint64_t(1);
    buf.resize(size);
    return true;
}

std::vector<uint8_t> BinaryWriter::S_ToBytes() const {
    return std::vector<uint8_t>(buf.begin(), buf.begin() + offect_);
}

std::vector<uint8_t> BinaryReader::ReadBytes() {
    uint32_t count = ReadUInt32();
    need(count);
    std::vector<uint8_t> out(buf.begin() + offect, buf.begin() + offect + count);
    offect += count;
    return out;
}

std::string BinaryReader::ReadString() {
    uint16_t length = ReadUInt16();
    need(length);
    std::string out(reinterpret_cast<const char*>(buf.data()) + offect, length);
    offect += length;
    return out;
}

const CInt4* BinaryReader::ReadCInt4() {
    uint8_t kind = ReadByte();
    if (kind == 0) return CInt4::zero;
    if (kind <= 4) {
        int32_t parts[4] = {0, 0, 0, 0};
        for (int n = 4 - kind; n < 4; ++n) parts[n] = ReadByte();
        return CInt4::Get(std::span<const int32_t>(parts), ELengthType::e04_byte4);
    }
    int32_t parts[4];
    for (int32_t& part : parts) part = ReadInt32();
    return CInt4::Get(std::span<const int32_t>(parts));
}

int VarintUtil::ComputeRawVarint32Size(int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    if (v < (1u << 7)) return 1;
    if (v < (1u << 14)) return 2;
    if (v < (1u << 21)) return 3;
    if (v < (1u << 28)) return 4;
    return 5;
}

std::vector<uint8_t> VarintUtil::WriteRawVarint32(int32_t value, int length) {
    std::vector<uint8_t> out(static_cast<size_t>(length > 0 ? length : 0), 0);
    uint32_t v = static_cast<uint32_t>(value);
    for (size_t n = 0; n < out.size(); ++n) {
        uint8_t group = v & 0x7F;
        v >>= 7;
        if (v != 0) {
            out[n] = group | 0x80;
        } else {
            out[n] = group;
            break;
        }
    }
    return out;
}

int32_t VarintUtil::GetVarintValue(std::span<const uint8_t> bytes) {
    uint32_t result = 0;
    for (size_t n = 0; n < bytes.size(); ++n) {
        if (bytes[n] == 0) break;
        result |= static_cast<uint32_t>(bytes[n] & 0x7F) << ((7 * n) % 32);
    }
    return static_cast<int32_t>(result);
}

} // namespace pellomar
