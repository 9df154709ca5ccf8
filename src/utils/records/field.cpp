#include "utils/records/field.h"

#include "platform/data/text.h"

#include <charconv>

namespace pellomar {

namespace {
std::string flattenLines(std::string text) {
    for (const char* mark : {"\r\n", "\n"})
        for (size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, std::string_view(mark).size(), "//");
    return text;
}
} // namespace

float CField::Parse(std::string_view value, float def) {
    value = trim(value);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    float out = 0;
    auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), out);
    if (value.empty() || ec != std::errc() || p != value.data() + value.size()) return def;
    return out;
}

CField::CField(uint8_t index, const WeType* fieldType, std::string chineseName, std::string explain,
               std::string fieldName, EFieldType showType, std::string valueMin, std::string valueMax,
               const WeType* linkStruct, uint8_t sortLayer, const WeType* declaringType)
    : CIndex(index), o_fieldName(std::move(fieldName)), o_chineseName(std::move(chineseName)),
      o_chineseExplain(std::move(explain)), o_fieldType(fieldType), o_showType(showType), o_sortLayer(sortLayer),
      o_rfStruct(linkStruct), o_DeclaringType(declaringType) {
    o_valueMin = valueMin;
    o_valueMax = valueMax;
    if (fieldType) {
        e_fieldType = CBaseType::S_GetType(fieldType);
        e_fieldTypeIsSimpleType = CBaseType::S_IsSimpleType(e_fieldType);
        if (e_fieldType == E_BaseType::e018_array || e_fieldType == E_BaseType::e019_arrayArray) {
            e_fieldSubType = CBaseType::S_GetType(C_BaseType_Extend::S_GetArraySubType(fieldType));
            e_fieldSubTypeIsSimpleType = CBaseType::S_IsSimpleType(e_fieldSubType);
        }
    }
    switch (e_fieldType) {
    case E_BaseType::e002_sbyte:
    case E_BaseType::e003_byte:
    case E_BaseType::e004_short:
    case E_BaseType::e005_ushort:
    case E_BaseType::e006_int:
    case E_BaseType::e007_uint:
    case E_BaseType::e010_long:
    case E_BaseType::e011_ulong:
        o_valueMin = static_cast<int32_t>(Parse(valueMin, 0));
        o_valueMax = static_cast<int32_t>(Parse(valueMax, 105));
        break;
    case E_BaseType::e008_float:
    case E_BaseType::e009_double:
        o_valueMin = Parse(valueMin, 0);
        o_valueMax = Parse(valueMax, 102);
        break;
    default: break;
    }
}

CField::CField(uint8_t index, std::string chineseName, std::string chineseExplain, int32_t width)
    : CIndex(index), o_chineseName(std::move(chineseName)), o_chineseExplain(flattenLines(std::move(chineseExplain))),
      o_tableColumeMinWidth(width) {}

CField::CField(uint8_t index, EFieldType showType, std::string chineseName)
    : CIndex(index), o_chineseName(std::move(chineseName)), o_showType(showType) {}

CField::CField(uint8_t index, std::string chineseName, const WeType* rfStruct, std::string chineseExplain,
               int32_t width)
    : CIndex(index), o_chineseName(std::move(chineseName)), o_chineseExplain(flattenLines(std::move(chineseExplain))),
      o_tableColumeMinWidth(width), o_rfStruct(rfStruct) {}

} // namespace pellomar
