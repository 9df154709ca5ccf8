// The record classes found in the scanned modules, the neutral snapshot the per-language models are built from, and
// the driver that hands them to the generator of a language.
#pragma once

#include "codegen/code_writer.h"
#include "codegen/gen_log.h"
#include "codegen/type_model.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar::codegen {

struct C_Assembly;
struct C_Class;
struct CodegenContext;

struct Xml_Field {
    std::string o_name;
    std::string o_typeFullName;
    std::shared_ptr<codegen::CField> CField;
    E_BaseType e_fieldType = E_BaseType::e020_obj;
    /// The element type's full name, or "null" when it cannot be resolved.
    std::string o_arraySubTypeName;
    E_BaseType o_arraySubType = E_BaseType::e020_obj;
    /// The declared type and the element type themselves (none when unresolved), for the language tables.
    const TypeInfo* o_type = nullptr;
    const TypeInfo* o_arraySubTypeInfo = nullptr;
};

struct Xml_Class {
    std::string o_name;
    std::string o_fullName;
    std::optional<std::string> o_namespace;
    uint64_t a_title4_objId = 0;
    std::string a_title4_linkTypeFullName;
    int32_t a_title4_genType = 1;
    std::string a_title4_tag;
    CInt4 a_title4_onlyId;
    std::string BaseTypeName;
    std::string BaseTypeFullName;
    std::vector<Xml_Field> o_fields;
};

struct Xml_Assembly {
    std::string o_savePath;
    std::string o_namespace;
    std::vector<Xml_Class> o_classList;
};

/// One record field of a record class.
struct C_Field {
    const MemberInfo* o_fieldInfo = nullptr;
    const TypeInfo* o_fieldType = nullptr;
    std::shared_ptr<codegen::CField> CField;
    E_BaseType e_fieldType = E_BaseType::e020_obj;
    bool IsPublic = true;

    void S_Init(CodegenContext& context, const MemberInfo& member, const TypeInfo& declaringType,
                std::shared_ptr<codegen::CField> cField);
    Xml_Field S_ToXml(const CodegenContext& context) const;
    /// The member name.
    const std::string& name() const { return o_fieldInfo->name; }
    /// The element type (T of T[] and T[][], the field type itself otherwise), or none when no module has it.
    const TypeInfo* elementType(const CodegenContext& context) const;
    /// The attribute's field name.
    std::string ToString() const { return CField->o_fieldName; }

    /// The text before the last "."; the name must contain one.
    static std::string S_genNamespace(std::string_view FullName);
};

/// One registered record class.
struct C_Class : std::enable_shared_from_this<C_Class> {
    static constexpr std::string_view tag = "C_Class";

    C_Assembly* o_assembly = nullptr;
    const TypeInfo* o_type = nullptr;
    codegen::CTitle4 CTitle4;
    std::vector<C_Field> o_fields;

    void S_Init(CodegenContext& context, const TypeInfo& type, const codegen::CTitle4& title, C_Assembly& assembly);
    Xml_Class S_ToXml(const CodegenContext& context) const;
    /// Replaces each field's descriptor by the one of the same index in a record's field table.
    void S_FixFields(const std::map<int16_t, std::shared_ptr<codegen::CField>>& fieldTable);

    /// The model of a record type, reading its module first when it is not known yet; none when it is no record.
    static C_Class* S_Find(CodegenContext& context, const TypeInfo& type);
};

/// One scanned module.
struct C_Assembly {
    static constexpr std::string_view tag = "C_Assembly";

    std::string o_name;
    std::string o_namespace;
    std::string o_savePath;
    std::vector<std::shared_ptr<C_Class>> o_classList;
    std::vector<const TypeInfo*> weCustomTypes;
    const AssemblyInfo* assembly = nullptr;

    void S_Init(CodegenContext& context, const AssemblyInfo& assembly);
    Xml_Assembly S_ToXml(const CodegenContext& context) const;

    /// Registers the output folder of a module for later runs.
    static void S_SetAssemblySavaPath(CodegenContext& context, std::string_view assemblyName,
                                      const std::filesystem::path& savePath);
};

struct C_Tools {
    /// Creates the folder part of a file path when it is missing.
    static void S_FixDir(const std::filesystem::path& fileFullpath);
};

/// Where the generators put their output. The C# files go to the save folders registered per module instead.
struct GeneratorSettings {
    std::filesystem::path cRoot;
    std::filesystem::path cppRoot;
    std::filesystem::path javaRoot;
    /// The one JavaScript file; its folder must exist.
    std::filesystem::path jsFile;
};

/// Called while the C# generator emits a class, with the text being built.
using GenerateCodeHook = std::function<void(E_CodeType, const C_Class&, CodeWriter&)>;

/// Minimal facts of a C-model record class, kept across runs so that headers can include each other.
struct CC_ClassRef {
    std::string o_namespace;
    std::string o_FullName;
};

/// Everything that outlives one run, and what a run reads from.
struct CodegenContext {
    CodegenContext(TypeSystem& types, GenLog& log) : types(types), log(log) {}

    TypeSystem& types;
    GenLog& log;
    GeneratorSettings settings;
    GenerateCodeHook d_generateCode;

    std::map<CInt4, const TypeInfo*> o_byte4_register;
    std::map<std::string, const TypeInfo*> o_tag_register;
    std::map<std::string, std::filesystem::path> _assemblySavaPathDic;
    std::map<const TypeInfo*, std::shared_ptr<C_Class>> o_registerDic;
    /// The C model's classes by `o_FullName`, from every run so far (CC_Class.o_dic).
    std::map<std::string, CC_ClassRef> o_dic;
};

struct We_GenerateCode_Editor {
    static constexpr std::string_view tag = "We_GenerateCode_Editor";

    /// Scans the modules (none entries dropped) and runs the generator of the language. A file that cannot be
    /// written ends the run with WriteError.
    static void S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                               const std::vector<const AssemblyInfo*>& assemblys);
};

/// The generators, one per language the driver runs.
struct We_GenerateCodeEditor05_c {
    static constexpr std::string_view tag = "We_GenerateCodeEditor05_c";
    static void S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                               const std::vector<std::shared_ptr<C_Assembly>>& assemblys);
};
struct We_GenerateCodeEditor06_cpp {
    static constexpr std::string_view tag = "We_GenerateCodeEditor06_cpp";
    static void S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                               const std::vector<std::shared_ptr<C_Assembly>>& assemblys);
};
struct We_GenerateCodeEditor12_cs {
    static constexpr std::string_view tag = "We_GenerateCodeEditor12_cs";
    static void S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                               const std::vector<std::shared_ptr<C_Assembly>>& assembly);
};
struct We_GenerateCodeEditor13_java {
    static constexpr std::string_view tag = "BinaryReader";
    static void S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                               const std::vector<std::shared_ptr<C_Assembly>>& assemblys);
};
struct We_GenerateCodeEditor43_js {
    static constexpr std::string_view tag = "We_GenerateCodeEditor43_js";
    static void S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                               const std::vector<std::shared_ptr<C_Assembly>>& assemblies);
};
/// Languages without a generator yet: they write nothing.
struct We_GenerateCodeEditor07_mm {
    static void S_GenerateCode(CodegenContext&, E_CodeType, const std::vector<std::shared_ptr<C_Assembly>>&) {}
};
struct We_GenerateCodeEditor40_python {
    static void S_GenerateCode(CodegenContext&, E_CodeType, const std::vector<std::shared_ptr<C_Assembly>>&) {}
};
struct We_GenerateCodeEditor41_php {
    static void S_GenerateCode(CodegenContext&, E_CodeType, const std::vector<std::shared_ptr<C_Assembly>>&) {}
};
struct We_GenerateCodeEditor45_lua {
    static void S_GenerateCode(CodegenContext&, E_CodeType, const std::vector<std::shared_ptr<C_Assembly>>&) {}
};

/// The first array field of a class whose element type no module has, or none. Such a class cannot be written
/// and is left out, with `reportMissingElement`.
const C_Field* fieldWithoutElement(const CodegenContext& context, const C_Class& recordClass);
const Xml_Field* fieldWithoutElement(const Xml_Class& recordClass);
void reportMissingElement(GenLog& log, std::string_view tag, std::string_view classFullName, std::string_view member,
                          std::string_view typeFullName);

/// The comment text of a registration: every non-empty tag followed by ",".
std::string tagList(const std::vector<std::string_view>& tags);

/// The three banner lines near the top of every generated source, each ending in a line feed.
extern const std::string_view kGeneratedBanner;

/// The snapshots of the modules that hold record classes, after the progress line of every module.
std::vector<Xml_Assembly> snapshotsWithClasses(CodegenContext& context, std::string_view tag,
                                               const std::vector<std::shared_ptr<C_Assembly>>& assemblys);

} // namespace pellomar::codegen
