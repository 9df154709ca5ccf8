#include "utils/records/we_data_tools.h"

#include "utils/log/log.h"
#include "utils/records/value_codec.h"

namespace pellomar {

namespace {

/// Calls `f(T{})` with the holder type of a scalar code; false for codes without one.
template <class F>
bool withScalar(E_BaseType code, F&& f) {
    switch (code) {
    case E_BaseType::e001_bool: f(bool{}); return true;
    case E_BaseType::e003_byte: f(uint8_t{}); return true;
    case E_BaseType::e004_short: f(int16_t{}); return true;
    case E_BaseType::e005_ushort: f(uint16_t{}); return true;
    case E_BaseType::e006_int: f(int32_t{}); return true;
    case E_BaseType::e007_uint: f(uint32_t{}); return true;
    case E_BaseType::e008_float: f(float{}); return true;
    case E_BaseType::e009_double: f(double{}); return true;
    case E_BaseType::e010_long: f(int64_t{}); return true;
    case E_BaseType::e011_ulong: f(uint64_t{}); return true;
    case E_BaseType::e012_string: f(std::string{}); return true;
    case E_BaseType::e014_Int4: f(static_cast<const CInt4*>(nullptr)); return true;
    default: return false;
    }
}

bool isContainer(E_BaseType code) {
    return code == E_BaseType::e018_array || code == E_BaseType::e019_arrayArray || code == E_BaseType::e020_obj ||
           code == E_BaseType::e026_list || code == E_BaseType::e037_dic;
}

WeDataPtr lookup(int32_t id, WeIdMap* map) {
    if (!map) return nullptr;
    auto found = map->find(id);
    return found == map->end() ? nullptr : found->second;
}

} // namespace

void WeDataTools::S_WriteStringObj(std::string& sb, const std::any& value, E_BaseType code, std::string_view type) {
    if (isContainer(code)) {
        Log::Ex(tag, "---数组不能直接调用这个方法10");
        return;
    }
    if (!value.has_value()) return;
    if (withScalar(code, [&](auto holder) {
            using T = decltype(holder);
            WeCodec<T>::writeText(sb, std::any_cast<T>(value), type);
        }))
        return;
    if (code == E_BaseType::e017_Enum) sb += std::to_string(static_cast<int16_t>(std::any_cast<int32_t>(value)));
    else if (code == E_BaseType::e021_weData) {
        const WeDataPtr* record = std::any_cast<WeDataPtr>(&value);
        sb += std::to_string(record && *record ? (*record)->m_SerializableId : 0);
    } else if (code == E_BaseType::e022_weCustomType) {
        if (auto* custom = CBaseType::S_GetWeCustomType(type)) custom->S_WriteStringObj(sb, value);
    }
}

void WeDataTools::S_WriteStringObjArray(std::string& sb, const std::any& array, E_BaseType, E_BaseType code,
                                        std::string_view type) {
    const auto* items = std::any_cast<std::vector<std::any>>(&array);
    if (!items) return;
    for (const std::any& item : *items) {
        S_WriteStringObj(sb, item, code, type);
        sb += ',';
    }
}

void WeDataTools::S_WriteStringObjArrayArray(std::string& sb, const std::any& array, E_BaseType containerCode,
                                             E_BaseType code, std::string_view type) {
    const auto* items = std::any_cast<std::vector<std::vector<std::any>>>(&array);
    if (!items) return;
    for (const auto& inner : *items) {
        S_WriteStringObjArray(sb, std::any(inner), containerCode, code, type);
        sb += '+';
    }
}

std::any WeDataTools::S_ReadStringObj(std::string_view ss, E_BaseType baseType, WeIdMap* uintObjDic,
                                      std::string_view type) {
    std::any out;
    if (withScalar(baseType, [&](auto holder) {
            using T = decltype(holder);
            T value{};
            WeCodec<T>::readText(ss, value, uintObjDic, type);
            out = value;
        }))
        return out;
    switch (baseType) {
    case E_BaseType::e017_Enum: return static_cast<int32_t>(parseNumber<uint8_t>(ss));
    case E_BaseType::e020_obj:
    case E_BaseType::e021_weData:
    case E_BaseType::e026_list:
    case E_BaseType::e037_dic: return lookup(parseNumber<int32_t>(ss), uintObjDic);
    case E_BaseType::e022_weCustomType:
        if (auto* custom = CBaseType::S_GetWeCustomType(type)) return custom->S_ReadStringObj(ss);
        return {};
    default: return {};
    }
}

std::vector<std::any> WeDataTools::S_ReadStringList(std::string_view ss, E_BaseType subType, WeIdMap* uintObjDic,
                                                    std::string_view type) {
    auto pieces = splitCommas(ss);
    std::vector<std::any> out;
    for (size_t n = 0; n + 1 < pieces.size(); ++n) out.push_back(S_ReadStringObj(pieces[n], subType, uintObjDic, type));
    return out;
}

std::vector<std::vector<std::any>> WeDataTools::S_ReadStringArrayArray(std::string_view ss, E_BaseType subType,
                                                                       WeIdMap* uintObjDic, std::string_view type) {
    auto pieces = splitArrays(ss);
    std::vector<std::vector<std::any>> out;
    for (size_t n = 0; n + 1 < pieces.size(); ++n)
        out.push_back(S_ReadStringArray(pieces[n], subType, uintObjDic, type));
    return out;
}

void WeByteValues::S_WriteByteObj(BinaryWriter& writer, const std::any& value, E_BaseType code, std::string_view type) {
    if (isContainer(code)) {
        Log::Ex(BinaryWriter::tag, "---数组不能直接调用这个方法4");
        return;
    }
    if (code == E_BaseType::e012_string && !value.has_value()) {
        writer.Write(uint16_t(0));
        return;
    }
    if (code == E_BaseType::e014_Int4 && !value.has_value()) {
        writer.Write(uint8_t(0));
        return;
    }
    if (withScalar(code, [&](auto holder) {
            using T = decltype(holder);
            WeCodec<T>::writeBin(writer, std::any_cast<T>(value), type);
        }))
        return;
    if (code == E_BaseType::e017_Enum) writer.Write(static_cast<int16_t>(std::any_cast<int32_t>(value)));
    else if (code == E_BaseType::e021_weData) {
        const WeDataPtr* record = std::any_cast<WeDataPtr>(&value);
        writer.Write(record && *record ? (*record)->m_SerializableId : 0);
    } else if (code == E_BaseType::e022_weCustomType) {
        if (auto* custom = CBaseType::S_GetWeCustomType(type)) custom->S_WriteByteObj(writer, value);
    }
}

void WeByteValues::S_WriteByteArray(BinaryWriter& writer, const std::vector<std::any>& array, int32_t count,
                                    E_BaseType code, std::string_view type) {
    if (array.empty()) {
        writer.Write(int32_t(0));
        return;
    }
    writeArrayHead(writer, count, code);
    uint32_t head = writer.offect() - 4;
    for (const std::any& item : array) S_WriteByteObj(writer, item, code, type);
    if (static_cast<size_t>(count) != array.size()) arrayCountMismatch(count, static_cast<int32_t>(array.size()));
    writer.S_WriterByteEnd(head);
}

void WeByteValues::S_WriteByteArrayArray(BinaryWriter& writer, const std::vector<std::vector<std::any>>& array,
                                         int32_t count, const std::vector<int32_t>& counts, E_BaseType code,
                                         std::string_view type) {
    if (array.empty()) {
        writer.Write(int32_t(0));
        return;
    }
    writeArrayHead(writer, count, code);
    uint32_t head = writer.offect() - 4;
    for (size_t n = 0; n < array.size(); ++n)
        S_WriteByteArray(writer, array[n], n < counts.size() ? counts[n] : static_cast<int32_t>(array[n].size()), code,
                         type);
    if (static_cast<size_t>(count) != array.size()) arrayCountMismatch(count, static_cast<int32_t>(array.size()));
    writer.S_WriterByteEnd(head);
}

std::any WeByteValues::S_ReadByteObj(BinaryReader& reader, E_BaseType baseType, WeIdMap* uintObjDic,
                                     std::string_view type) {
    std::any out;
    if (withScalar(baseType, [&](auto holder) {
            using T = decltype(holder);
            T value{};
            WeCodec<T>::readBin(reader, value, uintObjDic, type);
            out = value;
        }))
        return out;
    switch (baseType) {
    case E_BaseType::e017_Enum: return static_cast<int32_t>(reader.ReadInt16());
    case E_BaseType::e021_weData: return lookup(reader.ReadInt32(), uintObjDic);
    case E_BaseType::e022_weCustomType:
        if (auto* custom = CBaseType::S_GetWeCustomType(type)) return custom->S_ReadByteObj(reader);
        return {};
    case E_BaseType::e018_array:
    case E_BaseType::e020_obj:
    case E_BaseType::e026_list:
    case E_BaseType::e037_dic: Log::Ex(BinaryReader::tag, "---数组不能直接调用这个方法10"); return {};
    default: return {};
    }
}

std::vector<std::any> WeByteValues::S_ReadByteArray(BinaryReader& reader, E_BaseType subType, WeIdMap* uintObjDic,
                                                    std::string_view type) {
    ArrayHead head = readArrayHead(reader, subType);
    std::vector<std::any> out(static_cast<size_t>(head.count));
    for (size_t n = 0; n < out.size() && reader.offect < head.bodyEnd; ++n)
        out[n] = S_ReadByteObj(reader, subType, uintObjDic, type);
    return out;
}

std::vector<std::vector<std::any>> WeByteValues::S_ReadByteArrayArray(BinaryReader& reader, E_BaseType subType,
                                                                      WeIdMap* uintObjDic, std::string_view type) {
    ArrayHead head = readArrayHead(reader, subType);
    std::vector<std::vector<std::any>> out(static_cast<size_t>(head.count));
    for (size_t n = 0; n < out.size() && reader.offect < head.bodyEnd; ++n)
        out[n] = S_ReadByteArray(reader, subType, uintObjDic, type);
    return out;
}

} // namespace pellomar
