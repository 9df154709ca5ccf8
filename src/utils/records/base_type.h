// Value-type codes of the record forms, the descriptors of the types record fields hold, and the type tables.
#pragma once

#include <any>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace pellomar {

class CInt4;
class WeData;
class WeCustomType;

/// The base type codes written into both record forms and into generated sources.
enum class E_BaseType : int32_t {
    e001_bool = 1,
    e002_sbyte = 2,
    e003_byte = 3,
    e004_short = 4,
    e005_ushort = 5,
    e006_int = 6,
    e007_uint = 7,
    e008_float = 8,
    e009_double = 9,
    e010_long = 10,
    e011_ulong = 11,
    e012_string = 12,
    e014_Int4 = 14,
    e017_Enum = 17,
    e018_array = 18,
    e019_arrayArray = 19,
    e020_obj = 20,
    e021_weData = 21,
    e022_weCustomType = 22,
    e026_list = 26,
    e037_dic = 37,
};

/// The enumerator name of a code ("e006_int"), as the record logs print codes.
std::string_view enumName(E_BaseType code);

/// How an editor shows a field.
enum class EFieldType : int32_t { e01_不显示 = 1, e02_不能修改 = 2, e03_可修改 = 3 };

/// A code module: the types that can be found by their full name.
struct WeModule {
    std::string name;
    std::map<std::string, const struct WeType*, std::less<>> types;
};

/// The core library's module (value types, texts, containers) and the utility package's (records, ids, vectors).
WeModule& coreModule();
WeModule& utilsModule();

/// What kind of type a descriptor stands for; the classification of a type needs no more.
enum class WeTypeKind { Value, Enum, Record, Array, List, Dictionary, Object, Custom };

/// A type that record fields can hold. Full names follow one convention: namespace-qualified with ".", nested types
/// joined by "+", arrays written "T[]", generic containers "List`1[[T, module]]" and "Dictionary`2[[K, m],[V, m]]".
struct WeType {
    std::string fullName;
    std::string name;
    WeTypeKind kind = WeTypeKind::Object;
    const WeType* element = nullptr;  // arrays and lists: the element; maps: the key
    const WeType* element2 = nullptr; // maps: the value
    const WeModule* module = nullptr;
};

/// Registers a type in its module (once per full name) and returns the registered descriptor.
const WeType* registerWeType(WeType type, WeModule& module);

/// The descriptor of a C++ type that a record field holds. Specialised below for the supported kinds; a record
/// class R supplies `R::kFullName`, a custom value type T a `WeCustomName<T>` specialisation.
template <class T>
struct WeTypeOf;

template <class T>
const WeType* weTypeOf() {
    return WeTypeOf<T>::get();
}

template <class T>
struct WeCustomName; // { static constexpr std::string_view value = "..."; }

const WeType* weValueType(std::string_view fullName);
const WeType* weArrayType(const WeType* element);
const WeType* weListType(const WeType* element);
const WeType* weDictionaryType(const WeType* key, const WeType* value);
/// An enumeration, from its mangled C++ name.
const WeType* weEnumType(const char* mangledName);
const WeType* weRecordType(std::string_view fullName);
const WeType* weCustomType(std::string_view fullName);
const WeType* weObjectType(std::string_view fullName);

#define PELLOMAR_WE_VALUE(T, NAME)                                                                                     \
    template <>                                                                                                        \
    struct WeTypeOf<T> {                                                                                               \
        static const WeType* get() {                                                                                   \
            static const WeType* type = weValueType(NAME);                                                             \
            return type;                                                                                               \
        }                                                                                                              \
    };
PELLOMAR_WE_VALUE(bool, "System.Boolean")
PELLOMAR_WE_VALUE(int8_t, "System.SByte")
PELLOMAR_WE_VALUE(uint8_t, "System.Byte")
PELLOMAR_WE_VALUE(int16_t, "System.Int16")
PELLOMAR_WE_VALUE(uint16_t, "System.UInt16")
PELLOMAR_WE_VALUE(int32_t, "System.Int32")
PELLOMAR_WE_VALUE(uint32_t, "System.UInt32")
PELLOMAR_WE_VALUE(float, "System.Single")
PELLOMAR_WE_VALUE(double, "System.Double")
PELLOMAR_WE_VALUE(int64_t, "System.Int64")
PELLOMAR_WE_VALUE(uint64_t, "System.UInt64")
PELLOMAR_WE_VALUE(std::string, "System.String")
#undef PELLOMAR_WE_VALUE

template <>
struct WeTypeOf<const CInt4*> {
    static const WeType* get();
};
template <class T>
struct WeTypeOf<std::vector<T>> {
    static const WeType* get() {
        static const WeType* type = weArrayType(weTypeOf<T>());
        return type;
    }
};
template <class T>
struct WeTypeOf<std::list<T>> {
    static const WeType* get() {
        static const WeType* type = weListType(weTypeOf<T>());
        return type;
    }
};
template <class K, class V>
struct WeTypeOf<std::map<K, V>> {
    static const WeType* get() {
        static const WeType* type = weDictionaryType(weTypeOf<K>(), weTypeOf<V>());
        return type;
    }
};
template <class R>
struct WeTypeOf<std::shared_ptr<R>> {
    static const WeType* get() {
        static const WeType* type =
            std::is_base_of_v<WeData, R> ? weRecordType(R::kFullName) : weObjectType(R::kFullName);
        return type;
    }
};
template <class T>
requires std::is_enum_v<T>
struct WeTypeOf<T> {
    static const WeType* get() {
        static const WeType* type = weEnumType(typeid(T).name());
        return type;
    }
};
template <class T>
requires requires { WeCustomName<T>::value; }
struct WeTypeOf<T> {
    static const WeType* get() {
        static const WeType* type = weCustomType(WeCustomName<T>::value);
        return type;
    }
};

/// The static type tables of the record system.
class CBaseType {
public:
    static constexpr std::string_view tag = "C_BaseType";

    static E_BaseType S_GetType(const WeType* type);
    static E_BaseType S_GetType(std::string_view fullName);
    /// The type registered for a code, or the root object type.
    static const WeType* S_GetTypeList(E_BaseType code);
    static bool S_IsSimpleType(E_BaseType code);
    static void S_RegisterWeCustomType(std::shared_ptr<WeCustomType> custom);
    static WeCustomType* S_GetWeCustomType(std::string_view typeName);
    /// Text name to type ("int" → System.Int32); lower-cased first.
    static const WeType* S_GetTxtType(std::string_view textName);
    /// Type to text name; an enumeration gives "short".
    static std::string S_GetTxtType(const WeType* type);
    static std::string S_GetTxtType(E_BaseType code);
    /// A new array of `length` empty values of the code's type, or an empty `any` outside the factory codes.
    static std::any S_GetArrayObj(E_BaseType code, int32_t length);
    static std::any S_GetArrayArrayObj(E_BaseType code, int32_t length);
    /// The type's name as written in sources ("List<System.Int32>").
    static std::string S_GetFFClassName(const WeType* type);
    static std::string S_GetFFClassName0(const WeType* type);

    /// The value types, and their arrays and arrays of arrays, by code name.
    static const WeType* e001_bool() { return weTypeOf<bool>(); }
    static const WeType* e001_bools() { return weTypeOf<std::vector<bool>>(); }
    static const WeType* e001_boolss() { return weTypeOf<std::vector<std::vector<bool>>>(); }
    static const WeType* e002_sbyte() { return weTypeOf<int8_t>(); }
    static const WeType* e002_sbytes() { return weTypeOf<std::vector<int8_t>>(); }
    static const WeType* e002_sbytess() { return weTypeOf<std::vector<std::vector<int8_t>>>(); }
    static const WeType* e003_byte() { return weTypeOf<uint8_t>(); }
    static const WeType* e003_bytes() { return weTypeOf<std::vector<uint8_t>>(); }
    static const WeType* e003_bytess() { return weTypeOf<std::vector<std::vector<uint8_t>>>(); }
    static const WeType* e004_short() { return weTypeOf<int16_t>(); }
    static const WeType* e004_shorts() { return weTypeOf<std::vector<int16_t>>(); }
    static const WeType* e004_shortss() { return weTypeOf<std::vector<std::vector<int16_t>>>(); }
    static const WeType* e005_ushort() { return weTypeOf<uint16_t>(); }
    static const WeType* e005_ushorts() { return weTypeOf<std::vector<uint16_t>>(); }
    static const WeType* e005_ushortss() { return weTypeOf<std::vector<std::vector<uint16_t>>>(); }
    static const WeType* e006_int() { return weTypeOf<int32_t>(); }
    static const WeType* e006_ints() { return weTypeOf<std::vector<int32_t>>(); }
    static const WeType* e006_intss() { return weTypeOf<std::vector<std::vector<int32_t>>>(); }
    static const WeType* e007_uint() { return weTypeOf<uint32_t>(); }
    static const WeType* e007_uints() { return weTypeOf<std::vector<uint32_t>>(); }
    static const WeType* e007_uintss() { return weTypeOf<std::vector<std::vector<uint32_t>>>(); }
    static const WeType* e008_float() { return weTypeOf<float>(); }
    static const WeType* e008_floats() { return weTypeOf<std::vector<float>>(); }
    static const WeType* e008_floatss() { return weTypeOf<std::vector<std::vector<float>>>(); }
    static const WeType* e009_double() { return weTypeOf<double>(); }
    static const WeType* e009_doubles() { return weTypeOf<std::vector<double>>(); }
    static const WeType* e009_doubless() { return weTypeOf<std::vector<std::vector<double>>>(); }
    static const WeType* e010_long() { return weTypeOf<int64_t>(); }
    static const WeType* e010_longs() { return weTypeOf<std::vector<int64_t>>(); }
    static const WeType* e010_longss() { return weTypeOf<std::vector<std::vector<int64_t>>>(); }
    static const WeType* e011_ulong() { return weTypeOf<uint64_t>(); }
    static const WeType* e011_ulongs() { return weTypeOf<std::vector<uint64_t>>(); }
    static const WeType* e011_ulongss() { return weTypeOf<std::vector<std::vector<uint64_t>>>(); }
    static const WeType* e012_string() { return weTypeOf<std::string>(); }
    static const WeType* e012_strings() { return weTypeOf<std::vector<std::string>>(); }
    static const WeType* e012_stringss() { return weTypeOf<std::vector<std::vector<std::string>>>(); }
    static const WeType* e014_Int4() { return weTypeOf<const CInt4*>(); }
    static const WeType* e014_Int4s() { return weTypeOf<std::vector<const CInt4*>>(); }
    static const WeType* e014_Int4ss() { return weTypeOf<std::vector<std::vector<const CInt4*>>>(); }
    /// The root object type, the record base class and the custom serialiser base class.
    static const WeType* objectType0();
    static const WeType* dataBaseType0();
    static const WeType* customTypeType0();
};

/// Type lookups by full name across the registered code modules.
class C_BaseType_Extend {
public:
    static constexpr std::string_view tag = "C_BaseType_Extend";
    static void S_AddAssembly(const std::vector<const WeModule*>& modules);
    static const std::vector<const WeModule*>& assemblys();
    static const WeType* S_GetType(std::string_view fullName, const std::vector<const WeModule*>* modules = nullptr);
    /// The innermost element type: the name with every "[]" removed.
    static const WeType* S_GetArraySubType(std::string_view fullName,
                                           const std::vector<const WeModule*>* modules = nullptr);
    static const WeType* S_GetArraySubType(const WeType* type, const std::vector<const WeModule*>* modules = nullptr);
    static std::string S_GetListSubTypeString(std::string_view fullName);
    static std::pair<std::string, std::string> S_GetDictionarySubTypeString(std::string_view fullName);
    static const WeType* S_GetListSubType(const WeType* type);
    static std::pair<const WeType*, const WeType*> S_GetDictionarySubType(const WeType* type);
    /// A readable type text: "List<T>", "Dictionary<K,V>", the name itself, or "null".
    static std::string S_GetTypeString(std::string_view fullName);
};

} // namespace pellomar
