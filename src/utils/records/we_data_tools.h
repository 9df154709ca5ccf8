// Value readers and writers of both record forms for values held as `std::any`, switched on base type codes.
// Record classes use the typed codecs of their field tables; these serve code that only knows a field's code.
#pragma once

#include "utils/records/we_data.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

/// The C++ type that holds one value of a code: bool, the integer and float types, std::string, const CInt4*,
/// int32_t for enumeration values, WeDataPtr for records, std::any for custom values; arrays are std::vector of those.
class WeDataTools {
public:
    static constexpr std::string_view tag = "WeDataTools";

    static void S_WriteStringObj(std::string& sb, const std::any& value, E_BaseType code, std::string_view type = {});
    static void S_WriteStringObjArray(std::string& sb, const std::any& array, E_BaseType containerCode, E_BaseType code,
                                      std::string_view type = {});
    static void S_WriteStringObjArrayArray(std::string& sb, const std::any& array, E_BaseType containerCode,
                                           E_BaseType code, std::string_view type = {});
    /// One value from its text; throws ValueParseError when it does not parse. Codes without a text give none.
    static std::any S_ReadStringObj(std::string_view ss, E_BaseType baseType, WeIdMap* uintObjDic,
                                    std::string_view type = {});
    /// The elements of "1,2,3," (the piece after the last comma is dropped).
    static std::vector<std::any> S_ReadStringList(std::string_view ss, E_BaseType subType, WeIdMap* uintObjDic,
                                                  std::string_view type = {});
    static std::vector<std::any> S_ReadStringArray(std::string_view ss, E_BaseType subType, WeIdMap* uintObjDic,
                                                   std::string_view type = {}) {
        return S_ReadStringList(ss, subType, uintObjDic, type);
    }
    static std::vector<std::vector<std::any>> S_ReadStringArrayArray(std::string_view ss, E_BaseType subType,
                                                                     WeIdMap* uintObjDic, std::string_view type = {});
};

/// The byte form of one value and of arrays of values, for values held as `std::any`.
class WeByteValues {
public:
    static void S_WriteByteObj(BinaryWriter& writer, const std::any& value, E_BaseType code,
                               std::string_view type = {});
    static void S_WriteByteArray(BinaryWriter& writer, const std::vector<std::any>& array, int32_t count,
                                 E_BaseType code, std::string_view type = {});
    static void S_WriteByteArrayArray(BinaryWriter& writer, const std::vector<std::vector<std::any>>& array,
                                      int32_t count, const std::vector<int32_t>& counts, E_BaseType code,
                                      std::string_view type = {});
    static std::any S_ReadByteObj(BinaryReader& reader, E_BaseType baseType, WeIdMap* uintObjDic,
                                  std::string_view type = {});
    /// None (an empty vector) for a count of 0.
    static std::vector<std::any> S_ReadByteArray(BinaryReader& reader, E_BaseType subType, WeIdMap* uintObjDic,
                                                 std::string_view type = {});
    static std::vector<std::vector<std::any>> S_ReadByteArrayArray(BinaryReader& reader, E_BaseType subType,
                                                                   WeIdMap* uintObjDic, std::string_view type = {});
};

} // namespace pellomar
