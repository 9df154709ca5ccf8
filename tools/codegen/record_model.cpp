#include "codegen/record_model.h"

#include <algorithm>
#include <system_error>

namespace pellomar::codegen {

namespace fs = std::filesystem;

namespace {

std::string lowerAscii(std::string text) {
    for (char& ch : text) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return text;
}

/// The record-class descriptors of a type, its bases' when it has none of its own.
const CTitle4* firstTitle(const TypeInfo& type) {
    for (const TypeInfo* walk = &type; walk; walk = walk->baseType) {
        if (!walk->titles.empty()) return &walk->titles.front();
    }
    return nullptr;
}

} // namespace

const std::string_view kGeneratedBanner = "//------------------------------------------------------------------\n"
                                          "//-----------当前代码为自动生成.-----请勿修改-----------------------\n"
                                          "//------------------------------------------------------------------\n";

std::string tagList(const std::vector<std::string_view>& tags) {
    std::string text;
    for (std::string_view tag : tags) {
        if (!tag.empty()) text += format("{0},", tag);
    }
    return text;
}

std::vector<Xml_Assembly> snapshotsWithClasses(CodegenContext& context, std::string_view tag,
                                               const std::vector<std::shared_ptr<C_Assembly>>& assemblys) {
    std::vector<Xml_Assembly> snapshots;
    for (size_t i = 0; i < assemblys.size(); ++i) {
        const C_Assembly& assembly = *assemblys[i];
        context.log.iF(tag, "程序集__{0}_____{1}_____{2}", i, assembly.o_namespace, assembly.o_savePath);
        if (!assembly.o_classList.empty()) snapshots.push_back(assembly.S_ToXml(context));
    }
    return snapshots;
}

static bool needsElement(E_BaseType code) {
    return code == E_BaseType::e018_array || code == E_BaseType::e019_arrayArray;
}

const C_Field* fieldWithoutElement(const CodegenContext& context, const C_Class& recordClass) {
    for (const C_Field& field : recordClass.o_fields) {
        if (needsElement(field.e_fieldType) && !field.elementType(context)) return &field;
    }
    return nullptr;
}

const Xml_Field* fieldWithoutElement(const Xml_Class& recordClass) {
    for (const Xml_Field& field : recordClass.o_fields) {
        if (needsElement(field.e_fieldType) && field.o_arraySubTypeName == "null") return &field;
    }
    return nullptr;
}

void reportMissingElement(GenLog& log, std::string_view tag, std::string_view classFullName, std::string_view member,
                          std::string_view typeFullName) {
    log.EF(tag, "错误....数组元素类型不存在,跳过该类型....{0}....{1}....{2}", classFullName, member, typeFullName);
}

// ---- fields

void C_Field::S_Init(CodegenContext& context, const MemberInfo& member, const TypeInfo& declaringType,
                     std::shared_ptr<codegen::CField> cField) {
    o_fieldInfo = &member;
    CField = std::move(cField);
    o_fieldType = member.type;
    IsPublic = member.isProperty || member.isPublic;
    e_fieldType = context.types.S_GetType(*o_fieldType);
    CField->o_fieldType = o_fieldType;
    CField->e_fieldType = e_fieldType;
    CField->o_DeclaringType = &declaringType;
}

const TypeInfo* C_Field::elementType(const CodegenContext& context) const {
    const TypeInfo* found = context.types.S_GetArraySubType(*o_fieldType, {});
    if (!found) {
        context.log.EF("C_BaseType_Extend", "致命错误._________type0==null....-->{0}",
                       replaceAll(o_fieldType->fullName, "[]", ""));
    }
    return found;
}

Xml_Field C_Field::S_ToXml(const CodegenContext& context) const {
    Xml_Field xml;
    xml.o_name = o_fieldInfo->name;
    xml.o_typeFullName = o_fieldType->fullName;
    xml.CField = CField;
    xml.e_fieldType = e_fieldType;
    xml.o_type = o_fieldType;
    if (const TypeInfo* element = elementType(context)) {
        xml.o_arraySubTypeInfo = element;
        xml.o_arraySubTypeName = element->fullName;
        xml.o_arraySubType = context.types.S_GetType(*element);
    } else {
        xml.o_arraySubTypeName = "null";
        xml.o_arraySubType = e_fieldType;
    }
    return xml;
}

std::string C_Field::S_genNamespace(std::string_view FullName) {
    const size_t dot = FullName.rfind('.');
    if (dot == std::string_view::npos) throw std::invalid_argument("no namespace in " + std::string(FullName));
    return std::string(FullName.substr(0, dot));
}

// ---- classes

void C_Class::S_Init(CodegenContext& context, const TypeInfo& type, const codegen::CTitle4& title,
                     C_Assembly& assembly) {
    context.o_registerDic[&type] = shared_from_this();
    o_assembly = &assembly;
    o_type = &type;
    CTitle4 = title;

    // Own members first, then those of the bases; private members of a base are not seen.
    for (const TypeInfo* walk = &type; walk; walk = walk->baseType) {
        for (const MemberInfo& member : walk->members) {
            if (member.isStatic || !member.field) continue;
            if (walk != &type && !member.isPublic && !member.isProperty) continue;
            C_Field& field = o_fields.emplace_back();
            field.S_Init(context, member, *walk, member.field);
        }
    }
    std::stable_sort(o_fields.begin(), o_fields.end(),
                     [](const C_Field& x, const C_Field& y) { return x.CField->o_index < y.CField->o_index; });
}

Xml_Class C_Class::S_ToXml(const CodegenContext& context) const {
    Xml_Class xml;
    xml.o_name = o_type->name;
    xml.o_fullName = o_type->fullName;
    xml.o_namespace = o_type->ns;
    xml.a_title4_objId = CTitle4.o_objId;
    xml.a_title4_linkTypeFullName = CTitle4.o_linkType ? CTitle4.o_linkType->fullName : "";
    xml.a_title4_genType = CTitle4.o_genType;
    xml.a_title4_tag = CTitle4.o_tag;
    xml.a_title4_onlyId = CTitle4.o_onlyId;
    if (o_type->baseType) {
        xml.BaseTypeName = o_type->baseType->name;
        xml.BaseTypeFullName = TypeSystem::S_GetFFClassName(*o_type->baseType);
    }
    for (const C_Field& field : o_fields) xml.o_fields.push_back(field.S_ToXml(context));
    return xml;
}

void C_Class::S_FixFields(const std::map<int16_t, std::shared_ptr<codegen::CField>>& fieldTable) {
    for (C_Field& field : o_fields) {
        auto found = fieldTable.find(static_cast<int16_t>(field.CField->o_index));
        if (found != fieldTable.end()) field.CField = found->second;
    }
}

C_Class* C_Class::S_Find(CodegenContext& context, const TypeInfo& type) {
    if (!context.o_registerDic.contains(&type) && type.assembly) {
        C_Assembly scan;
        scan.S_Init(context, *type.assembly);
    }
    auto found = context.o_registerDic.find(&type);
    if (found == context.o_registerDic.end()) {
        context.log.EF(tag, "错误.无法获取注册类型.......{0}.....C_Class...", type.fullName);
        return nullptr;
    }
    return found->second.get();
}

// ---- modules

void C_Assembly::S_Init(CodegenContext& context, const AssemblyInfo& info) {
    assembly = &info;
    o_name = lowerAscii(replaceAll(info.moduleName, ".dll", ""));
    if (auto found = context._assemblySavaPathDic.find(o_name); found != context._assemblySavaPathDic.end()) {
        o_savePath = found->second.string();
    } else {
        context.log.EF(tag, "程序集....{0}....保存路径不存在........", o_name);
    }
    o_namespace = replaceAll(info.fullName.substr(0, info.fullName.find(',')), "-", "_");

    const TypeSystem& types = context.types;
    for (const TypeInfo& type : info.types) {
        if (!type.isPublic) continue;
        if (&type != &types.weData() && types.derivesFrom(type, types.weData())) {
            const codegen::CTitle4* title = firstTitle(type);
            if (!title || title->o_genType < 0) continue;
            if (auto claimed = context.o_byte4_register.find(title->o_onlyId);
                claimed != context.o_byte4_register.end()) {
                context.log.EF(tag, "WeData.注册出错,C_Byte4重复___.{0}.___.{1}..........{2}",
                               title->o_onlyId.ToString(), type.fullName, claimed->second->fullName);
                continue;
            }
            if (auto claimed = context.o_tag_register.find(title->o_tag); claimed != context.o_tag_register.end()) {
                context.log.EF(tag, "WeData.注册出错,tag重复___.{0}.___.{1}........重复程序集=={2}", title->o_tag,
                               type.fullName, claimed->second->assembly ? claimed->second->assembly->fullName : "");
                continue;
            }
            context.o_byte4_register[title->o_onlyId] = &type;
            context.o_tag_register[title->o_tag] = &type;
            auto recordClass = std::make_shared<C_Class>();
            recordClass->S_Init(context, type, *title, *this);
            o_classList.push_back(std::move(recordClass));
        } else if (types.derivesFrom(type, types.weCustomType())) {
            weCustomTypes.push_back(&type);
        }
    }
}

Xml_Assembly C_Assembly::S_ToXml(const CodegenContext& context) const {
    Xml_Assembly xml;
    xml.o_savePath = o_savePath;
    xml.o_namespace = o_namespace;
    for (const auto& recordClass : o_classList) xml.o_classList.push_back(recordClass->S_ToXml(context));
    return xml;
}

void C_Assembly::S_SetAssemblySavaPath(CodegenContext& context, std::string_view assemblyName,
                                       const fs::path& savePath) {
    const std::string name = lowerAscii(std::string(assemblyName));
    std::error_code error;
    fs::path full = fs::absolute(savePath, error);
    if (error) full = savePath;
    full = full.lexically_normal();
    context.log.iF(tag, "设置程序集路径......{0}....{1}", name, full.string());
    context._assemblySavaPathDic[name] = full;
}

void C_Tools::S_FixDir(const fs::path& fileFullpath) {
    const fs::path folder = fileFullpath.parent_path();
    if (folder.empty() || fs::exists(folder)) return;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw WriteError("cannot create folder " + folder.string() + ": " + error.message());
}

// ---- driver

void We_GenerateCode_Editor::S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                                            const std::vector<const AssemblyInfo*>& assemblys) {
    context.o_byte4_register.clear();
    context.o_tag_register.clear();

    std::vector<const AssemblyInfo*> kept;
    for (const AssemblyInfo* assembly : assemblys) {
        if (assembly) kept.push_back(assembly);
    }
    std::vector<std::shared_ptr<C_Assembly>> scanned;
    for (size_t i = 0; i < kept.size(); ++i) {
        context.log.iF(tag, "解析程序.......{0}.....{1}.", i, kept[i]->fullName);
        auto assembly = std::make_shared<C_Assembly>();
        scanned.push_back(assembly);
        assembly->S_Init(context, *kept[i]);
        context.types.S_AddAssembly(kept);
    }

    switch (codeType) {
    case E_CodeType::e05_c: We_GenerateCodeEditor05_c::S_GenerateCode(context, codeType, scanned); break;
    case E_CodeType::e06_cpp: We_GenerateCodeEditor06_cpp::S_GenerateCode(context, codeType, scanned); break;
    case E_CodeType::e12_cs: We_GenerateCodeEditor12_cs::S_GenerateCode(context, codeType, scanned); break;
    case E_CodeType::e13_java: We_GenerateCodeEditor13_java::S_GenerateCode(context, codeType, scanned); break;
    case E_CodeType::e43_js: We_GenerateCodeEditor43_js::S_GenerateCode(context, codeType, scanned); break;
    default: break;
    }
}

} // namespace pellomar::codegen
