/*
 * Describes types at run time and translates between descriptors, numeric codes and text names.
 * Each descriptor is registered under its full name in a module and is never moved or removed, so
 * pointers stay valid and serve as identity. Fixed tables cover the basic types, while arrays,
 * lists and dictionaries are recognised by the shape of their full names. The name builders in the
 * first half and the bracket parsers in the second must therefore agree on one format.
 */
#include "utils/records/base_type.h"

#include "platform/data/text.h"
#include "utils/log/log.h"
#include "utils/records/c_int4.h"
#include "utils/records/we_data.h"

#include <cxxabi.h>

#include <algorithm>
#include <deque>
#include <mutex>

namespace pellomar {

// The switch has no default, so a compiler can warn when a new code lacks a name. A value outside
// the listed codes gives "unknown".
std::string_view enumName(E_BaseType code) {
    switch (code) {
    case E_BaseType::e001_bool: return "e001_bool";
    case E_BaseType::e002_sbyte: return "e002_sbyte";
    case E_BaseType::e003_byte: return "e003_byte";
    case E_BaseType::e004_short: return "e004_short";
    case E_BaseType::e005_ushort: return "e005_ushort";
    case E_BaseType::e006_int: return "e006_int";
    case E_BaseType::e007_uint: return "e007_uint";
    case E_BaseType::e008_float: return "e008_float";
    case E_BaseType::e009_double: return "e009_double";
    case E_BaseType::e010_long: return "e010_long";
    case E_BaseType::e011_ulong: return "e011_ulong";
    case E_BaseType::e012_string: return "e012_string";
    case E_BaseType::e014_Int4: return "e014_Int4";
    case E_BaseType::e017_Enum: return "e017_Enum";
    case E_BaseType::e018_array: return "e018_array";
    case E_BaseType::e019_arrayArray: return "e019_arrayArray";
    case E_BaseType::e020_obj: return "e020_obj";
    case E_BaseType::e021_weData: return "e021_weData";
    case E_BaseType::e022_weCustomType: return "e022_weCustomType";
    case E_BaseType::e026_list: return "e026_list";
    case E_BaseType::e037_dic: return "e037_dic";
    }
    return "unknown";
}

// A function-local static, so that static initialisers in other files can register types before
// this file's own statics would be ready.
WeModule& coreModule() {
    static WeModule module{"core", {}};
    return module;
}
WeModule& utilsModule() {
    static WeModule module{"utils", {}};
    return module;
}

namespace {

std::mutex& typeLock() {
    static std::mutex lock;
    return lock;
}

// A deque, because appending leaves the existing elements where they are. In a vector, growth
// would invalidate the pointers held by modules and tables.
std::deque<WeType>& typeStore() {
    static std::deque<WeType> store;
    return store;
}

} // namespace

// The first registration of a full name in a module wins: a second one returns the stored
// descriptor and discards its own argument, even if the other fields differ. This is what allows
// types to be compared by pointer.
const WeType* registerWeType(WeType type, WeModule& module) {
    std::lock_guard guard(typeLock());
    if (auto found = module.types.find(type.fullName); found != module.types.end()) return found->second;
    // Set before the descriptor is stored, since it is handed out as const from then on and the
    // list and dictionary builders read its module name.
    type.module = &module;
    const WeType* stored = &typeStore().emplace_back(std::move(type));
    module.types.emplace(stored->fullName, stored);
    return stored;
}

const WeType* weValueType(std::string_view fullName) {
    return registerWeType({std::string(fullName), std::string(fullName), WeTypeKind::Value}, coreModule());
}
// An array belongs to the module of its element, and `element` must not be null. The const_cast is
// needed because a descriptor refers to its module as const while registering writes to it.
// Applied twice, "A.B" becomes "A.B[]" and then "A.B[][]".
const WeType* weArrayType(const WeType* element) {
    return registerWeType({element->fullName + "[]", element->name + "[]", WeTypeKind::Array, element},
                          *const_cast<WeModule*>(element->module));
}
// The full name carries the element's module and the short name does not: for "A.B" in utils the
// full name ends in "List`1[[A.B, utils]]" and the short one in "List`1[A.B]".
// `S_GetListSubTypeString` takes the full form apart again.
const WeType* weListType(const WeType* element) {
    std::string full = "System.Collections.Generic.List`1[[" + element->fullName + ", " + element->module->name + "]]";
    std::string name = "System.Collections.Generic.List`1[" + element->name + "]";
    return registerWeType({full, name, WeTypeKind::List, element}, coreModule());
}
// Each argument has its own bracket pair, so the full name ends in "Dictionary`2[[K, core],[V,
// utils]]". `S_GetDictionarySubTypeString` relies on those inner brackets to tell the key from the
// value.
const WeType* weDictionaryType(const WeType* key, const WeType* value) {
    std::string full = "System.Collections.Generic.Dictionary`2[[" + key->fullName + ", " + key->module->name + "],[" +
                       value->fullName + ", " + value->module->name + "]]";
    std::string name = "System.Collections.Generic.Dictionary`2[" + key->name + "," + value->name + "]";
    return registerWeType({full, name, WeTypeKind::Dictionary, key, value}, coreModule());
}
const WeType* weEnumType(const char* mangledName) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is copied into `name` and then freed.
    // If it fails, the mangled name is used as it stands, and freeing null does nothing.
    char* text = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : mangledName;
    std::free(text);
    // Turns "a::b::C" into "a.b.C". The loop ends because the replacement contains no "::".
    for (size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
    return registerWeType({name, name, WeTypeKind::Enum}, utilsModule());
}
const WeType* weRecordType(std::string_view fullName) {
    return registerWeType({std::string(fullName), std::string(fullName), WeTypeKind::Record}, utilsModule());
}
// The kind alone does not make `S_GetType` answer `e022_weCustomType`; it looks for the full name
// among the types given to `S_RegisterWeCustomType`. Without that entry a plain name comes out as
// `e020_obj`.
const WeType* weCustomType(std::string_view fullName) {
    return registerWeType({std::string(fullName), std::string(fullName), WeTypeKind::Custom}, utilsModule());
}
const WeType* weObjectType(std::string_view fullName) {
    return registerWeType({std::string(fullName), std::string(fullName), WeTypeKind::Object}, utilsModule());
}

const WeType* WeTypeOf<const CInt4*>::get() {
    static const WeType* type = weValueType("Tovrin.CInt4");
    return type;
}

namespace {

/// The tables of CBaseType, filled once on first use.
struct BaseTables {
    // Maps full names to codes; `dddDic` is the way back. The `std::less<>` comparator lets a
    // string_view be looked up without building a string.
    std::map<std::string, E_BaseType, std::less<>> ddd0Dic;
    std::map<E_BaseType, const WeType*> dddDic;
    std::map<std::string, std::shared_ptr<WeCustomType>, std::less<>> weCustomDic;
    std::map<const WeType*, std::string> o_type_txtdic;
    // Keys must be lower case, because `S_GetTxtType` lowers its argument before it searches.
    std::map<std::string, const WeType*, std::less<>> o_txt_typedic;
    std::map<E_BaseType, std::string> o_baseType_txtdic;

    void S_Register(E_BaseType code, const WeType* type) {
        ddd0Dic[type->fullName] = code;
        dddDic[code] = type;
    }
    void S_RegisterTxtType(const std::string& text, const WeType* type, E_BaseType code = E_BaseType::e020_obj) {
        o_type_txtdic[type] = text;
        o_txt_typedic[text] = type;
        o_baseType_txtdic[code] = text;
    }

    // Three steps: the codes of the basic types, their text names, then the text names of their
    // arrays.
    BaseTables() {
        struct Row {
            const char* text;
            const WeType* type;
            E_BaseType code;
        };
        const Row rows[] = {
            {"bool", weTypeOf<bool>(), E_BaseType::e001_bool},
            {"sbyte", weTypeOf<int8_t>(), E_BaseType::e002_sbyte},
            {"byte", weTypeOf<uint8_t>(), E_BaseType::e003_byte},
            {"short", weTypeOf<int16_t>(), E_BaseType::e004_short},
            {"ushort", weTypeOf<uint16_t>(), E_BaseType::e005_ushort},
            {"int", weTypeOf<int32_t>(), E_BaseType::e006_int},
            {"uint", weTypeOf<uint32_t>(), E_BaseType::e007_uint},
            {"float", weTypeOf<float>(), E_BaseType::e008_float},
            {"double", weTypeOf<double>(), E_BaseType::e009_double},
            {"long", weTypeOf<int64_t>(), E_BaseType::e010_long},
            {"ulong", weTypeOf<uint64_t>(), E_BaseType::e011_ulong},
            {"string", weTypeOf<std::string>(), E_BaseType::e012_string},
            {"c_int4", weTypeOf<const CInt4*>(), E_BaseType::e014_Int4},
        };
        // sbyte gets a text name but no entry in the code tables, so `S_GetTypeList(e002_sbyte)`
        // falls back to the object type.
        for (const Row& row : rows)
            if (row.code != E_BaseType::e002_sbyte) S_Register(row.code, row.type);
        for (const Row& row : rows) S_RegisterTxtType(row.text, row.type, row.code);
        // Depth 1 registers names such as "int[]" and depth 2 such as "int[][]". With sbyte left
        // out, 12 rows give 24 array names.
        for (int depth = 1; depth <= 2; ++depth)
            for (const Row& row : rows) {
                if (row.code == E_BaseType::e002_sbyte) continue;
                const WeType* type = weArrayType(row.type);
                std::string text = std::string(row.text) + "[]";
                if (depth == 2) {
                    type = weArrayType(type);
                    text += "[]";
                }
                S_RegisterTxtType(text, type);
            }
    }
};

// Built on first use. The constructor must not call anything that leads back to `tables()`,
// because re-entering the initialisation of a static is undefined.
BaseTables& tables() {
    static BaseTables shared;
    return shared;
}

} // namespace

// Records and enums are decided by their kind, since their full names look like those of plain
// objects and the name overload would answer `e020_obj`. Null also counts as an object.
E_BaseType CBaseType::S_GetType(const WeType* type) {
    if (!type) return E_BaseType::e020_obj;
    if (type->kind == WeTypeKind::Record) return E_BaseType::e021_weData;
    if (type->kind == WeTypeKind::Enum) return E_BaseType::e017_Enum;
    return S_GetType(type->fullName);
}

// Exact names are tried before shapes. The rest is cut at every '[' with empty pieces skipped:
// "A.B" gives one piece and is an object, "A.B[]" gives "A.B" and "]" and is an array.
E_BaseType CBaseType::S_GetType(std::string_view fullName) {
    auto& t = tables();
    if (auto found = t.ddd0Dic.find(fullName); found != t.ddd0Dic.end()) return found->second;
    if (t.weCustomDic.contains(fullName)) return E_BaseType::e022_weCustomType;
    // Tested before the split, which would also give two or more pieces for "A.B[][]" and so
    // report a plain array.
    if (fullName.find("[][]") != std::string_view::npos) return E_BaseType::e019_arrayArray;
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (size_t at = 0; at <= fullName.size(); ++at) {
        if (at == fullName.size() || fullName[at] == '[') {
            if (at > start) pieces.push_back(fullName.substr(start, at - start));
            start = at + 1;
        }
    }
    if (pieces.size() < 2) return E_BaseType::e020_obj;
    // Looks at the first piece only, so the outer container decides: a dictionary whose values are
    // lists is still a dictionary.
    if (pieces[0].find("List`1") != std::string_view::npos) return E_BaseType::e026_list;
    if (pieces[0].find("Dictionary`2") != std::string_view::npos) return E_BaseType::e037_dic;
    return E_BaseType::e018_array;
}

// Codes without a single fixed type, such as `e018_array`, give the object type, so the result is
// never null.
const WeType* CBaseType::S_GetTypeList(E_BaseType code) {
    auto& t = tables();
    if (auto found = t.dddDic.find(code); found != t.dddDic.end()) return found->second;
    return objectType0();
}

// A range test on the numeric values, so renumbering the enumerators would change the answer.
// Strings and `e014_Int4` do not count as simple.
bool CBaseType::S_IsSimpleType(E_BaseType code) {
    int value = static_cast<int>(code);
    return (value >= 1 && value <= 11) || code == E_BaseType::e017_Enum;
}

// Null is ignored, and a second registration under the same name replaces the first.
void CBaseType::S_RegisterWeCustomType(std::shared_ptr<WeCustomType> custom) {
    if (!custom) return;
    // The name is read before the pointer is moved into the table; afterwards `custom` is empty.
    std::string name = custom->o_typeName();
    tables().weCustomDic[name] = std::move(custom);
}

// Returns null for an unknown name. The table keeps ownership, so the pointer is good only until
// the name is registered again, unless someone else also owns the object.
WeCustomType* CBaseType::S_GetWeCustomType(std::string_view typeName) {
    auto& t = tables();
    auto found = t.weCustomDic.find(typeName);
    return found == t.weCustomDic.end() ? nullptr : found->second.get();
}

namespace {
void unknownText(std::string_view what) {
    Log::EF(CBaseType::tag, "致命错误._________.未知的文本类型.....-->{0}", what);
}
} // namespace

// Ignores ASCII case: "Int[]" finds "int[]". A miss logs the text as it was given and returns
// null, so callers must check.
const WeType* CBaseType::S_GetTxtType(std::string_view textName) {
    const std::string lower = lowerAscii(textName);
    auto& t = tables();
    if (auto found = t.o_txt_typedic.find(lower); found != t.o_txt_typedic.end()) return found->second;
    unknownText(textName);
    return nullptr;
}

// Looks up by pointer, which works because registration yields one descriptor per full name in a
// module. Enums are not in the table and are written as "short"; any other miss is logged and
// gives an empty string.
std::string CBaseType::S_GetTxtType(const WeType* type) {
    auto& t = tables();
    if (auto found = t.o_type_txtdic.find(type); found != t.o_type_txtdic.end()) return found->second;
    if (type && type->kind == WeTypeKind::Enum) return "short";
    unknownText(type ? type->fullName : "null");
    return {};
}

std::string CBaseType::S_GetTxtType(E_BaseType code) {
    auto& t = tables();
    if (auto found = t.o_baseType_txtdic.find(code); found != t.o_baseType_txtdic.end()) return found->second;
    unknownText(enumName(code));
    return {};
}

namespace {
// A negative length counts as 0. Elements start out as zero, false, null or empty; in the nested
// form the outer vector has `length` rows, each of them empty.
template <class T>
std::any arrayOf(E_BaseType code, int32_t length, bool nested) {
    size_t n = length > 0 ? static_cast<size_t>(length) : 0;
    if (nested) return std::vector<std::vector<T>>(n);
    return std::vector<T>(n);
}
// The `std::any` holds exactly the vector type named here, and a reader must cast to that same
// type: `e006_int` with length 3 is a `std::vector<int32_t>` of three zeros. A code without a case
// gives an empty `std::any`, so test `has_value()` first.
std::any arrayFactory(E_BaseType code, int32_t length, bool nested) {
    switch (code) {
    case E_BaseType::e001_bool: return arrayOf<bool>(code, length, nested);
    case E_BaseType::e002_sbyte: return arrayOf<int8_t>(code, length, nested);
    case E_BaseType::e003_byte: return arrayOf<uint8_t>(code, length, nested);
    case E_BaseType::e004_short: return arrayOf<int16_t>(code, length, nested);
    case E_BaseType::e005_ushort: return arrayOf<uint16_t>(code, length, nested);
    case E_BaseType::e006_int: return arrayOf<int32_t>(code, length, nested);
    case E_BaseType::e007_uint: return arrayOf<uint32_t>(code, length, nested);
    case E_BaseType::e008_float: return arrayOf<float>(code, length, nested);
    case E_BaseType::e009_double: return arrayOf<double>(code, length, nested);
    case E_BaseType::e010_long: return arrayOf<int64_t>(code, length, nested);
    case E_BaseType::e011_ulong: return arrayOf<uint64_t>(code, length, nested);
    case E_BaseType::e012_string: return arrayOf<std::string>(code, length, nested);
    case E_BaseType::e014_Int4: return arrayOf<const CInt4*>(code, length, nested);
    // Enum elements are held as int32_t, so this array cannot be told from an `e006_int` one by
    // its C++ type.
    case E_BaseType::e017_Enum: return arrayOf<int32_t>(code, length, nested);
    case E_BaseType::e021_weData: return arrayOf<std::shared_ptr<WeData>>(code, length, nested);
    default: return {};
    }
}
} // namespace

std::any CBaseType::S_GetArrayObj(E_BaseType code, int32_t length) { return arrayFactory(code, length, false); }
std::any CBaseType::S_GetArrayArrayObj(E_BaseType code, int32_t length) { return arrayFactory(code, length, true); }

// Works on the short name: "List`1[A.B]" becomes "List<A.B>", and the '+' in a name becomes '.'.
std::string CBaseType::S_GetFFClassName(const WeType* type) {
    if (!type) return {};
    std::string name = type->name;
    std::replace(name.begin(), name.end(), '+', '.');
    for (const char* mark : {"`1[", "`2["}) {
        // Names without a generic mark skip the replacement below, so "A.B[]" keeps its closing
        // bracket.
        if (name.find(mark) == std::string::npos) continue;
        for (size_t at; (at = name.find(mark)) != std::string::npos;) name.replace(at, 3, "<");
        std::replace(name.begin(), name.end(), ']', '>');
        break;
    }
    return name;
}

// Works on the full name, which also carries module names. "List`1[[A.B, utils]]" first loses
// "utils", then "`1[[" becomes "<" and the remaining ", ]]" becomes ">", giving "List<A.B>".
std::string CBaseType::S_GetFFClassName0(const WeType* type) {
    if (!type) return {};
    std::string name = type->fullName;
    if (name.find("]]") == std::string::npos) return name;
    std::string result = name;
    std::vector<std::string> modules = {coreModule().name, utilsModule().name};
    // Has to run first, because the ", ]]" searched for below appears only once the module name is
    // gone.
    for (const std::string& module : modules)
        for (size_t at; (at = result.find(module)) != std::string::npos;) result.erase(at, module.size());
    for (size_t at; (at = result.find("`1[[")) != std::string::npos;) result.replace(at, 4, "<");
    for (size_t at; (at = result.find(", ]]")) != std::string::npos;) result.replace(at, 4, ">");
    Log::i(tag, (type->module ? type->module->name : std::string()) + "\n" + name + "\n" + result);
    return result;
}

// Registered in core, unlike the types from `weObjectType`, which go to utils. This is the
// fallback that `S_GetTypeList` returns.
const WeType* CBaseType::objectType0() {
    static const WeType* type = registerWeType({"System.Object", "System.Object", WeTypeKind::Object}, coreModule());
    return type;
}
const WeType* CBaseType::dataBaseType0() {
    static const WeType* type = weRecordType("Tovrin.WeDataCore.WeData");
    return type;
}
const WeType* CBaseType::customTypeType0() {
    static const WeType* type = weObjectType("Tovrin.WeCustomType");
    return type;
}

// ---- C_BaseType_Extend ----

namespace {
// Holds bare pointers, so an added module must live as long as lookups can happen.
std::vector<const WeModule*>& moduleList() {
    static std::vector<const WeModule*> list;
    return list;
}
const WeType* findIn(const WeModule* module, std::string_view fullName) {
    if (!module) return nullptr;
    auto found = module->types.find(fullName);
    return found == module->types.end() ? nullptr : found->second;
}

// Splits "A[B]C" at its first bracket pair: the part before, the inside (nested brackets kept), the rest.
struct BracketSplit {
    std::string before, middle, after;
    bool ok = false;
};
// Counts depth to find the bracket that closes the first one. "List`1[[A.B, core]]" gives
// "List`1", "[A.B, core]" and an empty rest. With no bracket, or an unclosed one, `ok` stays false
// and the parts are empty.
BracketSplit splitModule(std::string_view text) {
    BracketSplit out;
    auto open = text.find('[');
    if (open == std::string_view::npos) return out;
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '[') ++depth;
        else if (text[at] == ']' && --depth == 0) {
            out.before = text.substr(0, open);
            out.middle = text.substr(open + 1, at - open - 1);
            out.after = text.substr(at + 1);
            out.ok = true;
            return out;
        }
    }
    return out;
}
// "A.B, core" gives "A.B", and text without a comma is returned whole. Bracketed text is not cut,
// since its first comma may belong to a nested argument.
std::string argumentName(const std::string& argument) {
    if (argument.find('[') != std::string::npos) return argument;
    return argument.substr(0, argument.find(','));
}
} // namespace

// Null and already listed modules are skipped. The order of adding is kept, and it is the order of
// searching.
void C_BaseType_Extend::S_AddAssembly(const std::vector<const WeModule*>& modules) {
    auto& list = moduleList();
    for (const WeModule* module : modules)
        if (module && std::find(list.begin(), list.end(), module) == list.end()) list.push_back(module);
}

const std::vector<const WeModule*>& C_BaseType_Extend::assemblys() { return moduleList(); }

// The first hit wins: the modules passed in, then the added ones, then utils, then core. A name
// present in two modules therefore depends on this order. A miss is logged and returns null.
const WeType* C_BaseType_Extend::S_GetType(std::string_view fullName, const std::vector<const WeModule*>* modules) {
    if (modules)
        for (const WeModule* module : *modules)
            if (auto* type = findIn(module, fullName)) return type;
    for (const WeModule* module : moduleList())
        if (auto* type = findIn(module, fullName)) return type;
    if (auto* type = findIn(&utilsModule(), fullName)) return type;
    if (auto* type = findIn(&coreModule(), fullName)) return type;
    Log::EF(tag, "致命错误._________type0==null....-->{0}", fullName);
    return nullptr;
}

const WeType* C_BaseType_Extend::S_GetArraySubType(std::string_view fullName,
                                                   const std::vector<const WeModule*>* modules) {
    std::string name(fullName);
    // Removes every "[]", so "A.B[][]" leads to "A.B", the innermost element, and not to "A.B[]".
    for (size_t at; (at = name.find("[]")) != std::string::npos;) name.erase(at, 2);
    return S_GetType(name, modules);
}

const WeType* C_BaseType_Extend::S_GetArraySubType(const WeType* type, const std::vector<const WeModule*>* modules) {
    return type ? S_GetArraySubType(type->fullName, modules) : nullptr;
}

// Peels two bracket levels: "List`1[[A.B, core]]" gives "[A.B, core]", then "A.B, core", then
// "A.B". For the short form "List`1[A.B]" the second split fails and the first result is used.
std::string C_BaseType_Extend::S_GetListSubTypeString(std::string_view fullName) {
    BracketSplit outer = splitModule(fullName);
    BracketSplit inner = splitModule(outer.middle);
    return argumentName(inner.ok ? inner.middle : outer.middle);
}

// From "Dictionary`2[[K, core],[V, utils]]" the outer split leaves "[K, core],[V, utils]". The key
// split takes "K, core" and leaves ",[V, utils]", from which the value split takes "V, utils". A
// part that cannot be found is logged and returned as an empty string.
std::pair<std::string, std::string> C_BaseType_Extend::S_GetDictionarySubTypeString(std::string_view fullName) {
    BracketSplit outer = splitModule(fullName);
    BracketSplit key = splitModule(outer.middle);
    BracketSplit value = splitModule(key.after);
    std::pair<std::string, std::string> names{key.ok ? argumentName(key.middle) : std::string(),
                                              value.ok ? argumentName(value.middle) : std::string()};
    if (names.first.empty()) Log::EF(tag, "致命错误._________type1==null");
    if (names.second.empty()) Log::EF(tag, "致命错误._________type2==null");
    return names;
}

// Searches utils and then core; modules added through `S_AddAssembly` play no part here, unlike in
// `S_GetType`.
const WeType* C_BaseType_Extend::S_GetListSubType(const WeType* type) {
    if (!type) return nullptr;
    if (auto* found = findIn(&utilsModule(), S_GetListSubTypeString(type->fullName))) return found;
    if (auto* found = findIn(&coreModule(), S_GetListSubTypeString(type->fullName))) return found;
    Log::EF(tag, "致命错误._________type0==null");
    return nullptr;
}

// The key is searched in core alone, the value in utils and then core. A miss on either side
// leaves a null in the pair without a log line, so callers must check both.
std::pair<const WeType*, const WeType*> C_BaseType_Extend::S_GetDictionarySubType(const WeType* type) {
    if (!type) return {};
    auto [key, value] = S_GetDictionarySubTypeString(type->fullName);
    const WeType* valueType = findIn(&utilsModule(), value);
    if (!valueType) valueType = findIn(&coreModule(), value);
    return {findIn(&coreModule(), key), valueType};
}

// Calls itself for the arguments, so nested containers are written out from the inside: a list of
// "A.B" gives "List<A.B>". Working from the name alone, records and enums count as `e020_obj` and
// keep their full name.
std::string C_BaseType_Extend::S_GetTypeString(std::string_view fullName) {
    E_BaseType code = CBaseType::S_GetType(fullName);
    int value = static_cast<int>(code);
    if (value == 1 || (value >= 3 && value <= 12) || code == E_BaseType::e018_array || code == E_BaseType::e020_obj)
        return std::string(fullName);
    if (code == E_BaseType::e026_list) return "List<" + S_GetTypeString(S_GetListSubTypeString(fullName)) + ">";
    if (code == E_BaseType::e037_dic) {
        auto [key, item] = S_GetDictionarySubTypeString(fullName);
        return "Dictionary<" + S_GetTypeString(key) + "," + S_GetTypeString(item) + ">";
    }
    // Other codes, such as `e019_arrayArray`, give the word "null", not an empty string.
    return "null";
}

} // namespace pellomar
