// JavaScript: one file with a namespace chain per module and a prototype per record, holding defaults and the text
// form.
#include "codegen/record_model.h"
#include "codegen/type_tables.h"

namespace pellomar::codegen {

namespace {

using B = E_BaseType;
constexpr std::string_view kTag = We_GenerateCodeEditor43_js::tag;

std::string literal(std::string_view text) { return escapeLiteral(text, LiteralStyle::JavaScript); }
std::string codeName(B code) { return "E_BaseType." + baseTypeName(code); }

bool isPlainText(B code) {
    return code == B::e001_bool || (static_cast<int32_t>(code) >= 3 && static_cast<int32_t>(code) <= 12) ||
           code == B::e014_Int4 || code == B::e017_Enum || code == B::e020_obj || code == B::e021_weData ||
           code == B::e037_dic;
}

/// The element code of arrays (T of T[] and T[][]) and lists (the list itself).
B elementCode(const CodegenContext& context, const C_Field& field) {
    const TypeInfo* element = field.elementType(context);
    return element ? context.types.S_GetType(*element) : field.e_fieldType;
}

void S_gen_assembly(const C_Assembly& assembly, CodeWriter& ssb) {
    std::string name;
    size_t start = 0;
    bool first = true;
    while (start <= assembly.o_namespace.size()) {
        size_t dot = assembly.o_namespace.find('.', start);
        if (dot == std::string::npos) dot = assembly.o_namespace.size();
        name = assembly.o_namespace.substr(0, dot);
        if (first) {
            ssb.put(0, "var {0} = {{}}", name);
            first = false;
        } else {
            ssb.put(0, "{0} = function(){{}}", name);
            ssb.put(0, "{0}.prototype = {{}}", name);
        }
        start = dot + 1;
    }
}

void S_GenFields(const CodegenContext& context, const C_Class& class0, CodeWriter& ssb) {
    ssb.put(1, "m_className : \"{0}\",", class0.o_type->name);
    ssb.put(1, "m_typeId : \"{0}\",", class0.CTitle4.o_onlyId.ToString());
    ssb.put(1, "m_typeTag : \"{0}\",", literal(class0.CTitle4.o_tag));
    ssb.put(1, "_instanceId : 0,").endLines();
    for (const C_Field& field : class0.o_fields) {
        if (field.e_fieldType == B::e001_bool) {
            ssb.put(1, "{0}: false,", field.name());
            continue;
        }
        const auto value = jsDefaultValue(field.e_fieldType);
        if (!value) continue;
        ssb.put(1, "{0}: {1},//{2}----{3}----{4}", field.name(), *value, field.o_fieldType->name,
                field.CField->o_chineseName, field.CField->o_chineseExplain);
    }
}

void S_SerializableString(const CodegenContext& context, const C_Class& classData, CodeWriter& ssb) {
    ssb.put(1, "//-----"
               "Write"
               "---------------------");
    ssb.put(1, "S_SerializableString: function (ssb) {{");
    for (const C_Field& field : classData.o_fields) {
        const B code = field.e_fieldType;
        const auto index = field.CField->o_index;
        if (code == B::e018_array || code == B::e026_list || code == B::e019_arrayArray) {
            ssb.put(2,
                    code == B::e019_arrayArray
                        ? "ssb = ssb + \"  &{0}=\" + "
                          "Tovrin.WeDataCore.WeDataTools.S_WriteStringObjArrayArray(this.{1}, {2}, {3});"
                        : "ssb = ssb + \"  &{0}=\" + Tovrin.WeDataCore.WeDataTools.S_WriteStringObjArray(this.{1}, "
                          "{2}, {3});",
                    index, field.name(), codeName(code), codeName(elementCode(context, field)));
        } else if (isPlainText(code)) {
            ssb.put(2, "ssb = ssb + \"  &{0}=\" + this.{1};//--{2}", index, field.name(), field.CField->o_chineseName);
        }
    }
    ssb.put(2, "ssb = ssb + \"\\r\\n\"");
    ssb.put(2, "return ssb;");
    ssb.put(1, "}},");
}

void S_DeSerializationString(const CodegenContext& context, const C_Class& classData, CodeWriter& ssb) {
    ssb.put(1, "//-----"
               "Parse"
               "---------------------");
    ssb.raw(1, "S_DeSerializationString: function (sss, uintObjDic) {");
    ssb.raw(2, "for(let i=0; i< sss.length; i++) {");
    ssb.raw(3, "let sss0 = sss[i].split(/[=;,\t ]/) ;");
    ssb.raw(3, "if (sss0.length < 2) { continue;}");
    ssb.raw(3, "try {");
    ssb.raw(4, "let index = Number(sss0[0]);");
    ssb.raw(4, "switch (index) {");
    for (const C_Field& field : classData.o_fields) {
        const B code = field.e_fieldType;
        ssb.put(5, "case {0}:", field.CField->o_index);
        const char* reader = nullptr;
        B argument = code;
        if (code == B::e018_array) reader = "S_ReadStringArray";
        else if (code == B::e019_arrayArray) reader = "S_ReadStringArrayArray";
        else if (code == B::e026_list) reader = "S_ReadStringList";
        else if (isPlainText(code)) reader = "S_ReadStringObj";
        if (reader && reader != std::string_view("S_ReadStringObj")) argument = elementCode(context, field);
        if (reader) {
            ssb.put(6, "this.{0} = Tovrin.WeDataCore.WeDataTools.{1}(sss0[1], {2}, uintObjDic);", field.name(), reader,
                    codeName(argument));
        } else {
            context.log.EF(kTag, "错误....文本读取不支持的类型....{0}....{1}....{2}", classData.o_type->fullName,
                           field.name(), field.o_fieldType->fullName);
        }
        ssb.put(6, "break;");
    }
    ssb.raw(4, "}");
    ssb.raw(3, "} catch { }");
    ssb.raw(2, "}");
    ssb.raw(1, "},");
}

void S_Gen_class(const CodegenContext& context, const C_Class& class0, const C_Assembly& assembly, CodeWriter& ssb) {
    ssb.endLines();
    ssb.put(0, "//--------{0}----", class0.CTitle4.o_onlyId.ToString());
    ssb.put(0, "//----{0}--", class0.CTitle4.o_tag);
    ssb.put(0, "{0}.{1} = function(){{}}", assembly.o_namespace, class0.o_type->name);
    ssb.put(0, "{0}.{1}.prototype = {{", assembly.o_namespace, class0.o_type->name);
    S_GenFields(context, class0, ssb);
    S_SerializableString(context, class0, ssb);
    S_DeSerializationString(context, class0, ssb);
    ssb.put(0, "}}");
    ssb.endLines();
}

} // namespace

void We_GenerateCodeEditor43_js::S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                                                const std::vector<std::shared_ptr<C_Assembly>>& assemblies) {
    const std::filesystem::path& file = context.settings.jsFile;
    if (file.empty()) throw WriteError("the JavaScript output file is not set");
    CodeWriter ssb;
    for (const auto& assembly : assemblies) {
        ssb.put(0,
                "//"
                "Space"
                "------------------{0}---------",
                assembly->o_namespace);
        ssb.endLines(3);
        S_gen_assembly(*assembly, ssb);
        for (const auto& recordClass : assembly->o_classList) {
            if (const C_Field* field = fieldWithoutElement(context, *recordClass)) {
                reportMissingElement(context.log, kTag, recordClass->o_type->fullName, field->name(),
                                     field->o_fieldType->fullName);
                continue;
            }
            S_Gen_class(context, *recordClass, *assembly, ssb);
        }
    }
    writeTextFile(file, ssb.text(), ByteOrderMark::Without);
}

} // namespace pellomar::codegen
