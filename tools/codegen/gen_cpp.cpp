// C++ sources: a skeleton class per record over the record base, with type id, tag, construction and field reset.
#include "codegen/record_model.h"
#include "codegen/type_tables.h"

namespace pellomar::codegen {

struct Cpp_Assembly;
struct Cpp_Class;

struct Cpp_Field {
    Cpp_Field(Cpp_Class& parent, const Xml_Field& xml)
        : parent(&parent), xml(xml), o_name(ClearChinese0(xml.o_name)), o_typeName(cppTypeText(xml.e_fieldType)),
          CField(xml.CField), e_fieldType(xml.e_fieldType) {}

    Cpp_Class* parent;
    Xml_Field xml;
    std::string o_name;
    std::string o_typeName;
    std::shared_ptr<codegen::CField> CField;
    E_BaseType e_fieldType;
};

struct Cpp_Class {
    Cpp_Class(Cpp_Assembly& parent, const Xml_Class& xml);

    Xml_Class xml;
    Cpp_Assembly* parent;
    std::string Name;
    std::string FullName;
    uint64_t a_title4_objId;
    std::string a_title4_linkTypeFullName;
    int32_t a_title4_genType;
    std::string a_title4_tag;
    CInt4 a_title4_onlyId;
    std::string BaseTypeName;
    std::string BaseTypeFullName;
    std::vector<Cpp_Field> o_fields;
};

struct Cpp_Assembly {
    explicit Cpp_Assembly(const Xml_Assembly& xml)
        : xml(xml), o_savePath(xml.o_savePath), Namespace(replaceAll(xml.o_namespace, ".", "::")) {
        for (const Xml_Class& recordClass : xml.o_classList)
            o_classList.push_back(std::make_unique<Cpp_Class>(*this, recordClass));
    }

    Xml_Assembly xml;
    std::string o_savePath;
    std::string Namespace;
    std::vector<std::unique_ptr<Cpp_Class>> o_classList;
};

Cpp_Class::Cpp_Class(Cpp_Assembly& parent, const Xml_Class& xml)
    : xml(xml), parent(&parent), Name(ClearChinese0(xml.o_name)), a_title4_objId(xml.a_title4_objId),
      a_title4_linkTypeFullName(replaceAll(xml.a_title4_linkTypeFullName, ".", "::")),
      a_title4_genType(xml.a_title4_genType), a_title4_tag(xml.a_title4_tag), a_title4_onlyId(xml.a_title4_onlyId),
      BaseTypeName(xml.BaseTypeName), BaseTypeFullName(replaceAll(xml.BaseTypeFullName, ".", "::")) {
    FullName = parent.Namespace + "::" + Name;
    for (const Xml_Field& field : xml.o_fields) o_fields.emplace_back(*this, field);
}

namespace {

using B = E_BaseType;

constexpr std::string_view e_BataBase = "weData::WeData";

/// The common opening: "?" stands for a double quote and "@" for the include prefix of the file's folder.
const std::string ss_using0 = std::string("\n\n\n\n\n") + std::string(kGeneratedBanner) + R"(#include <stdio.h>
#include <iostream>

#include ?../@WeData.h?
#include ?../@WeDataTools.h?
#include ?../../@coo_util/C_Byte4.h?
#include ?../../@coo_util/C_Int4.h?
#include ?../../@coo_util/A_Attribute.h?

using namespace std;
)";

std::string opening(std::string_view prefix) { return replaceAll(replaceAll(ss_using0, "?", "\""), "@", prefix); }

std::string literal(std::string_view text) { return escapeLiteral(text, LiteralStyle::C); }

void S_GenHead(E_CodeType, const Cpp_Class& recordClass, CodeWriter& w) {
    const std::string id = recordClass.a_title4_onlyId.ToString(",");
    w.append("#pragma once").append(opening("../"));
    w.put(0, "namespace {0} {{", recordClass.parent->Namespace);
    w.put(1, "class {0}:public {1} {{", recordClass.Name, e_BataBase);
    w.put(1, "public:");
    w.put(2, "cpp_util::C_Int4* m_typeId();");
    w.put(2, "static cpp_util::C_Int4* m_TypeId;// = cpp_util::C_Int4::Get({0});", id);
    w.put(2, "const char* m_typeTag();");
    w.put(2, "static const char* m_TypeTag;//\"{0}\"", recordClass.a_title4_tag);
    for (const Cpp_Field& field : recordClass.o_fields) w.put(0, "\t\t{0} {1};", field.o_typeName, field.o_name);
    w.put(2, "{0}*S_GetNewObj();", e_BataBase);
    w.put(2, "{0}*S_GetClassObjs(int &len);", e_BataBase);
    w.put(2, "A_Field *S_GetWeFields(int &len);");
    w.put(1, "protected:");
    w.put(2, "void ClearData();");
    w.put(2, "void ClearData0();");
    w.put(2, "void S_Serializable();");
    w.put(2, "void S_DeSerialization();");
    w.put(1, "private:");
    w.put(1, "}};");
    w.put(0, "}}");
}

void S_GetNewObj(const Cpp_Class& recordClass, CodeWriter& w) {
    w.put(1, "{0}* {1}::S_GetNewObj() {{", e_BataBase, recordClass.Name);
    w.put(2, "return new {1}();", e_BataBase, recordClass.Name);
    w.put(1, "}}");
}

void S_Clear(const Cpp_Class& recordClass, CodeWriter& w) {
    w.put(1, "void {0}::ClearData0() {{", recordClass.Name);
    for (const Cpp_Field& field : recordClass.o_fields) {
        switch (field.e_fieldType) {
        case B::e001_bool: w.put(2, "{0} = false;", field.o_name); break;
        case B::e003_byte:
        case B::e004_short:
        case B::e005_ushort:
        case B::e006_int:
        case B::e007_uint:
        case B::e008_float:
        case B::e009_double:
        case B::e010_long:
        case B::e011_ulong: w.put(2, "{0} = 0;", field.o_name); break;
        case B::e012_string: w.put(2, "{0} = NULL;//\"\"", field.o_name); break;
        case B::e014_Int4: w.put(2, "{0} = cpp_util::C_Int4::zero;", field.o_name); break;
        default: break;
        }
    }
    w.put(1, "}}");
}

void S_GenClass(E_CodeType, const Cpp_Class& recordClass, CodeWriter& w) {
    const std::string& n = recordClass.Name;
    w.put(0, "#include \"{0}.h\"", n);
    w.put(0, "namespace {0} {{", recordClass.parent->Namespace);
    w.put(1, "cpp_util::C_Int4* {0}::m_TypeId = cpp_util::C_Int4::Get({1});", n,
          recordClass.a_title4_onlyId.ToString(","));
    w.put(1, "cpp_util::C_Int4* {0}::m_typeId() {{ return m_TypeId; }}", n);
    w.put(1, "const char* {0}::m_TypeTag = \"{1}\";", n, literal(recordClass.a_title4_tag));
    w.put(1, "const char* {0}::m_typeTag() {{ return m_TypeTag; }}", n);
    S_GetNewObj(recordClass, w);
    S_Clear(recordClass, w);
    w.put(1, "void {0}::ClearData() {{", n).put(1, "}}");
    w.put(1, "{0}* {1}::S_GetClassObjs(int &len) {{", e_BataBase, n).put(2, "return NULL;").put(1, "}}");
    w.put(1, "A_Field* {0}::S_GetWeFields(int &len) {{", n).put(2, "return NULL;").put(1, "}}");
    w.put(1, "void {0}::S_Serializable() {{", n).put(1, "}}");
    w.put(1, "void {0}::S_DeSerialization() {{", n).put(1, "}}");
    w.put(0, "}}");
}

void S_GenRegister(const std::vector<std::unique_ptr<Cpp_Assembly>>& assemblys, OwnedOutputRoot& root) {
    CodeWriter head;
    head.append("#pragma once").append(opening(""));
    head.put(0, "namespace {0} {{", "weData");
    head.put(1, "class WeData_Register {{");
    head.put(1, "public:");
    head.put(2, "static void S_RegisterWeDataType();");
    head.put(1, "}};");
    head.put(0, "}}");
    root.write("WeData_Register.h", head.text(), ByteOrderMark::With);

    CodeWriter source;
    source.endLines(3);
    source.put(0, "#include \"WeData_Register.h\"").endLines();
    for (const auto& assembly : assemblys) {
        source.endLines();
        for (const auto& recordClass : assembly->o_classList) {
            source.put(0, "#include \"{0}/{1}.h\"", assembly->xml.o_namespace, recordClass->Name);
        }
    }
    source.put(0, "namespace {0} {{", "weData");
    source.raw(1, "void WeData_Register::S_RegisterWeDataType(){");
    for (const auto& assembly : assemblys) {
        source.endLines(2);
        std::vector<std::string_view> tagsOf;
        for (const auto& recordClass : assembly->o_classList) tagsOf.push_back(recordClass->a_title4_tag);
        const std::string tags = tagList(tagsOf);
        source.put(2, "//{0}", tags).endLines();
        for (const auto& recordClass : assembly->o_classList) {
            source.put(0, "\t\tweData::WeData::S_RegisterWeDataType({3},new {0}(),\"{1}\",{2});", recordClass->FullName,
                       literal(recordClass->a_title4_tag), "NULL", recordClass->a_title4_onlyId.ToString(","));
        }
    }
    source.put(1, "}}");
    source.put(0, "}}");
    root.write("WeData_Register.cpp", source.text(), ByteOrderMark::With);
}

} // namespace

void We_GenerateCodeEditor06_cpp::S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                                                 const std::vector<std::shared_ptr<C_Assembly>>& assemblys) {
    OwnedOutputRoot root(context.settings.cppRoot);
    std::vector<std::unique_ptr<Cpp_Assembly>> models;
    for (const Xml_Assembly& snapshot : snapshotsWithClasses(context, tag, assemblys)) {
        models.push_back(std::make_unique<Cpp_Assembly>(snapshot));
    }
    S_GenRegister(models, root);
    for (const auto& assembly : models) {
        for (const auto& recordClass : assembly->o_classList) {
            const std::string base = assembly->xml.o_namespace + "/" + recordClass->Name;
            CodeWriter head;
            S_GenHead(codeType, *recordClass, head);
            root.write(base + ".h", head.text(), ByteOrderMark::With);
            CodeWriter source;
            S_GenClass(codeType, *recordClass, source);
            root.write(base + ".cpp", source.text(), ByteOrderMark::With);
        }
    }
}

} // namespace pellomar::codegen
