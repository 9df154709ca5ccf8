// The plain type model the record generators read: code modules (assemblies), their types, the members of a type and
// the descriptors attached to record classes and record fields.
#pragma once

#include "utils/records/base_type.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar::codegen {

using pellomar::E_BaseType;
using pellomar::EFieldType;

/// "e012_string"; a value outside the enumeration gives its number.
std::string baseTypeName(E_BaseType code);

/// Target languages of the generators.
enum class E_CodeType : int32_t {
    e05_c = 5,
    e06_cpp = 6,
    e07_mm = 7,
    e12_cs = 12,
    e13_java = 13,
    e40_python = 40,
    e41_php = 41,
    e43_js = 43,
    e45_lua = 45,
};

/// A four-part type id a.b.c.d, compared by value.
struct CInt4 {
    int32_t a = 0, b = 0, c = 0, d = 0;

    /// The parts joined by "_".
    std::string ToString() const { return ToString("_"); }
    std::string ToString(std::string_view separator) const;
    bool operator==(const CInt4&) const = default;
    auto operator<=>(const CInt4&) const = default;
};

struct TypeInfo;

/// The descriptor of a record class.
struct CTitle4 {
    CInt4 o_onlyId;
    uint64_t o_objId = 0;
    const TypeInfo* o_linkType = nullptr;
    int32_t o_genType = 1;
    std::string o_tag;
};

/// The descriptor of a record field. The scan writes the last three facts back into it.
struct CField {
    /// The field index, 0 to 255.
    uint8_t o_index = 0;
    std::string o_fieldName;
    std::string o_chineseName;
    std::string o_chineseExplain;
    EFieldType o_showType = EFieldType::e03_可修改;
    std::string o_valueMin = "0";
    std::string o_valueMax = "100";
    const TypeInfo* o_rfStruct = nullptr;
    uint8_t o_sortLayer = 0;

    const TypeInfo* o_fieldType = nullptr;
    E_BaseType e_fieldType = E_BaseType::e020_obj;
    const TypeInfo* o_DeclaringType = nullptr;
};

/// An instance or static field or property of a type.
struct MemberInfo {
    std::string name;
    const TypeInfo* type = nullptr;
    bool isProperty = false;
    bool isPublic = true;
    bool isStatic = false;
    /// The record-field descriptor, shared with whoever reads the model afterwards.
    std::shared_ptr<CField> field;
};

struct AssemblyInfo;

/// One type. Full names follow the runtime convention of the outside record systems: namespace-qualified with ".",
/// nested types joined by "+", arrays "T[]", generic types "List`1[[T, module]]".
struct TypeInfo {
    std::string name;
    std::string fullName;
    /// How the type prints itself (generic arguments in single brackets).
    std::string displayName;
    std::optional<std::string> ns;
    bool isEnum = false;
    bool isPublic = true;
    const TypeInfo* baseType = nullptr;
    AssemblyInfo* assembly = nullptr;
    /// Generic instances: the type arguments.
    std::vector<const TypeInfo*> typeArguments;
    /// Declared members in declaration order.
    std::vector<MemberInfo> members;
    /// Record-class descriptors attached to the type itself.
    std::vector<CTitle4> titles;
    /// Custom type handlers: the full name of the handled type and the source text of its empty value.
    std::string handledTypeName;
    std::string defNull;
};

/// One code module with its types in declaration order.
struct AssemblyInfo {
    /// "OplexCommon, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null".
    std::string fullName;
    /// The file name of the main module, "OplexCommon.dll".
    std::string moduleName;
    std::deque<TypeInfo> types;
    /// Looks a type up by its full name.
    const TypeInfo* find(std::string_view typeFullName) const;
};

/// All modules the generators can see: the core library, the record package and the scanned modules, with the few
/// type facts the record system adds (registered base types and custom type handlers).
class TypeSystem {
public:
    TypeSystem();
    TypeSystem(const TypeSystem&) = delete;
    TypeSystem& operator=(const TypeSystem&) = delete;

    AssemblyInfo& coreLibrary() { return *core_; }
    AssemblyInfo& recordPackage() { return *package_; }
    const TypeInfo& weData() const { return *weData_; }
    const TypeInfo& weCustomType() const { return *weCustomType_; }
    const TypeInfo& cint4() const { return *cint4_; }
    /// The core type of a value code (1 to 12); the signed byte too, which is no registered base type.
    const TypeInfo& valueType(E_BaseType code) const;

    /// A new module; its main module file name defaults to the simple name with ".dll".
    AssemblyInfo& addAssembly(std::string_view simpleName, std::string_view moduleName = {});
    /// A new type of the module, with the given namespace (none outside any) and base.
    TypeInfo& addType(AssemblyInfo& assembly, std::optional<std::string> ns, std::string_view name,
                      const TypeInfo* baseType);
    /// A new type named by its full name ("A.B.Outer+Inner"), with its namespace and simple name taken from it.
    TypeInfo& addTypeByFullName(AssemblyInfo& assembly, std::string_view fullName, const TypeInfo* baseType);
    /// A type nested in another one: full name "Outer+Inner".
    TypeInfo& addNestedType(TypeInfo& outer, std::string_view name, const TypeInfo* baseType);
    TypeInfo& addEnum(AssemblyInfo& assembly, std::optional<std::string> ns, std::string_view name);
    /// A custom type handler class for the values of `handled`.
    TypeInfo& addCustomHandler(AssemblyInfo& assembly, std::optional<std::string> ns, std::string_view name,
                               const TypeInfo& handled, std::string_view defNull);

    /// T[]; lives beside its element type.
    const TypeInfo& arrayOf(const TypeInfo& element);
    /// The core library's generic list and dictionary over the given arguments.
    const TypeInfo& listOf(const TypeInfo& element);
    const TypeInfo& dictionaryOf(const TypeInfo& key, const TypeInfo& value);

    /// Adds a record field or a plain member to a type.
    MemberInfo& addMember(TypeInfo& owner, std::string_view name, const TypeInfo& type, std::shared_ptr<CField> field,
                          bool isProperty = false, bool isPublic = true, bool isStatic = false);

    bool derivesFrom(const TypeInfo& type, const TypeInfo& base) const;

    /// Registers a custom type handler with the record system: fields of the handled type then classify as custom.
    void S_RegisterWeCustomType(const TypeInfo& handler);
    const TypeInfo* S_GetWeCustomType(std::string_view typeName) const;

    /// The base-type code of a type.
    E_BaseType S_GetType(const TypeInfo& type) const;
    /// The code of a full name, from the name alone.
    E_BaseType S_GetType(std::string_view fullName) const;
    /// Source-like display name: "+" made ".", one- or two-argument generics in angle brackets.
    static std::string S_GetFFClassName(const TypeInfo& type);

    /// Remembers modules for element-type lookups.
    void S_AddAssembly(const std::vector<const AssemblyInfo*>& assemblies);
    /// The element type of an array type: every "[]" removed from the full name and the rest looked up in the given
    /// modules, the remembered ones, the record package and the core library. None when nothing has that name; the
    /// caller reports it.
    const TypeInfo* S_GetArraySubType(const TypeInfo& type, const std::vector<const AssemblyInfo*>& assemblies) const;

    const std::deque<std::unique_ptr<AssemblyInfo>>& assemblies() const { return assemblies_; }

private:
    AssemblyInfo& newAssembly(std::string_view simpleName, std::string_view moduleName);
    TypeInfo& newType(AssemblyInfo& assembly, std::optional<std::string> ns, std::string name, std::string fullName,
                      const TypeInfo* baseType);
    const TypeInfo* constructedFind(std::string_view fullName) const;

    std::deque<std::unique_ptr<AssemblyInfo>> assemblies_;
    /// Arrays and generic instances, which no module lists among its types.
    std::deque<TypeInfo> constructed_;
    AssemblyInfo* core_ = nullptr;
    AssemblyInfo* package_ = nullptr;
    const TypeInfo* weData_ = nullptr;
    const TypeInfo* weCustomType_ = nullptr;
    const TypeInfo* cint4_ = nullptr;
    const TypeInfo* object_ = nullptr;
    std::map<E_BaseType, const TypeInfo*> values_;
    std::map<std::string, E_BaseType, std::less<>> registeredBaseTypes_;
    std::map<std::string, const TypeInfo*, std::less<>> customHandlers_;
    std::vector<const AssemblyInfo*> lookupAssemblies_;
};

/// A member or type name made an identifier: every UTF-16 unit above 127 becomes its decimal code, and a name that
/// then starts with a digit gets "a_" in front. The limit is not applied.
std::string ClearChinese0(std::string_view text, int limitLength = 60);

/// Every occurrence of `from` replaced by `to`.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

} // namespace pellomar::codegen
