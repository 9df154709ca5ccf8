#include "codegen/type_tables.h"

#include <array>

namespace pellomar::codegen {

namespace {

struct Row {
    E_BaseType code;
    std::string_view text;
};

template <size_t N>
std::optional<std::string_view> lookup(const std::array<Row, N>& table, E_BaseType code) {
    for (const Row& row : table) {
        if (row.code == code) return row.text;
    }
    return std::nullopt;
}

using B = E_BaseType;

// Records are "struct " + the cleaned type name + "*", and custom types have no C type.
constexpr std::array kCTypes{
    Row{B::e001_bool, "cp_bool"},  Row{B::e003_byte, "byte"},      Row{B::e004_short, "short"},
    Row{B::e005_ushort, "ushort"}, Row{B::e006_int, "int"},        Row{B::e017_Enum, "int"},
    Row{B::e007_uint, "cp_uint"},  Row{B::e008_float, "float"},    Row{B::e009_double, "double"},
    Row{B::e010_long, "long"},     Row{B::e011_ulong, "cp_ulong"}, Row{B::e012_string, "char*"},
    Row{B::e014_Int4, "C_Int4*"},  Row{B::e018_array, "Array*"},   Row{B::e019_arrayArray, "ArrayArray*"},
    Row{B::e020_obj, "//obj"},     Row{B::e026_list, "void*"},     Row{B::e037_dic, "//dic"},
};

constexpr std::array kCppTypes{
    Row{B::e001_bool, "bool"},     Row{B::e003_byte, "byte"},     Row{B::e004_short, "short"},
    Row{B::e005_ushort, "ushort"}, Row{B::e006_int, "int"},       Row{B::e007_uint, "uint"},
    Row{B::e008_float, "float"},   Row{B::e009_double, "double"}, Row{B::e010_long, "long"},
    Row{B::e011_ulong, "ulong"},   Row{B::e012_string, "char*"},  Row{B::e014_Int4, "cpp_util::C_Int4*"},
    Row{B::e017_Enum, "//int"},    Row{B::e018_array, "//bool"},  Row{B::e019_arrayArray, "//bool"},
    Row{B::e020_obj, "//bool"},    Row{B::e021_weData, "//bool"}, Row{B::e026_list, "//bool"},
    Row{B::e037_dic, "//bool"},
};

// Arrays, arrays of arrays, records and lists are built from their element; see javaTypeText.
constexpr std::array kJavaTypes{
    Row{B::e001_bool, "Boolean"},      Row{B::e002_sbyte, "Byte"},     Row{B::e003_byte, "Byte"},
    Row{B::e004_short, "Short"},       Row{B::e005_ushort, "Integer"}, Row{B::e006_int, "Integer"},
    Row{B::e017_Enum, "Integer"},      Row{B::e007_uint, "Long"},      Row{B::e010_long, "Long"},
    Row{B::e011_ulong, "Long"},        Row{B::e008_float, "Float"},    Row{B::e009_double, "Double"},
    Row{B::e012_string, "String"},     Row{B::e014_Int4, "C_Int4"},    Row{B::e020_obj, "错误的obj类型"},
    Row{B::e037_dic, "错误的类型Map"},
};

constexpr std::array kJsDefaults{
    Row{B::e001_bool, "false"},
    Row{B::e002_sbyte, "0"},
    Row{B::e003_byte, "0"},
    Row{B::e004_short, "0"},
    Row{B::e005_ushort, "0"},
    Row{B::e006_int, "0"},
    Row{B::e007_uint, "0"},
    Row{B::e008_float, "0"},
    Row{B::e009_double, "0"},
    Row{B::e010_long, "0"},
    Row{B::e011_ulong, "0"},
    Row{B::e012_string, "\"\""},
    Row{B::e014_Int4, "{a:0,b:0,c:0,d:0}"},
    Row{B::e017_Enum, "0"},
    Row{B::e018_array, "{}"},
    Row{B::e019_arrayArray, "{}"},
    Row{B::e026_list, "{}"},
    Row{B::e037_dic, "{}"},
    Row{B::e020_obj, "null"},
    Row{B::e021_weData, "null"},
};

constexpr std::array kCsReads{
    Row{B::e001_bool, "ReadBoolean"},  Row{B::e003_byte, "ReadByte"},     Row{B::e004_short, "ReadInt16"},
    Row{B::e005_ushort, "ReadUInt16"}, Row{B::e006_int, "ReadInt32"},     Row{B::e007_uint, "ReadUInt32"},
    Row{B::e008_float, "ReadFloat"},   Row{B::e009_double, "ReadDouble"}, Row{B::e010_long, "ReadInt64"},
    Row{B::e011_ulong, "ReadUInt64"},
};

} // namespace

std::string cTypeText(E_BaseType code, std::string_view rawType) {
    if (code == B::e021_weData) return "struct " + std::string(rawType) + "*";
    return std::string(lookup(kCTypes, code).value_or(""));
}

std::string cppTypeText(E_BaseType code) { return std::string(lookup(kCppTypes, code).value_or("")); }

std::string javaTypeText(E_BaseType code, const TypeInfo& type, std::string_view element, const TypeSystem& types) {
    switch (code) {
    case B::e018_array: return std::string(element) + "[]";
    case B::e019_arrayArray: return "List<" + std::string(element) + "[]>";
    case B::e021_weData: return "weData.dto." + type.fullName;
    case B::e026_list: {
        // Spelled as a Java list of the item's boxed type, which the support library can hold.
        if (type.typeArguments.empty()) return "List<" + type.fullName + ">";
        const TypeInfo& item = *type.typeArguments.front();
        return "List<" + javaTypeText(types.S_GetType(item), item, "", types) + ">";
    }
    default: return std::string(lookup(kJavaTypes, code).value_or(""));
    }
}

std::optional<std::string_view> jsDefaultValue(E_BaseType code) { return lookup(kJsDefaults, code); }

std::optional<std::string_view> csReadMethod(E_BaseType code) { return lookup(kCsReads, code); }

std::string csTypeName(const TypeInfo& type) {
    if (!type.typeArguments.empty()) return TypeSystem::S_GetFFClassName(type);
    return type.fullName;
}

bool isValueCode(E_BaseType code) {
    const auto value = static_cast<int32_t>(code);
    return value >= 1 && value <= 11;
}

} // namespace pellomar::codegen
