// C# sources: per module a registration file and an assistant file that completes each partial record class.
#include "codegen/record_model.h"
#include "codegen/type_tables.h"

#include <algorithm>

namespace pellomar::codegen {

namespace {

using B = E_BaseType;
namespace fs = std::filesystem;
constexpr std::string_view kTag = We_GenerateCodeEditor12_cs::tag;

std::string literal(std::string_view text) { return escapeLiteral(text, LiteralStyle::CSharp); }
/// A literal that is also a composite format: braces doubled.
std::string formatLiteral(std::string_view text) { return replaceAll(replaceAll(literal(text), "{", "{{"), "}", "}}"); }

/// What the templates of one field need.
struct FieldFacts {
    const C_Field* field;
    std::string name;
    B code;
    std::string typeName;    // the field type's full name
    const TypeInfo* element; // T of T[] and T[][], the type itself otherwise
    std::string elementName; // the element's full name
    B elementCode;
    std::string defNull; // the custom handler's empty value

    std::string codeText() const { return "E_BaseType." + baseTypeName(code); }
    std::string elementCodeText() const { return "E_BaseType." + baseTypeName(elementCode); }
    bool isArray() const { return code == B::e018_array || code == B::e019_arrayArray; }
    bool isListLike() const { return code == B::e018_array || code == B::e019_arrayArray || code == B::e026_list; }
};

FieldFacts factsOf(const CodegenContext& context, const C_Field& field) {
    FieldFacts facts{&field,  field.name(), field.e_fieldType, csTypeName(*field.o_fieldType),
                     nullptr, "",           field.e_fieldType, ""};
    facts.element = field.elementType(context);
    if (facts.element) {
        facts.elementName = csTypeName(*facts.element);
        facts.elementCode = context.types.S_GetType(*facts.element);
    }
    if (const TypeInfo* handler = context.types.S_GetWeCustomType(field.o_fieldType->fullName))
        facts.defNull = handler->defNull;
    return facts;
}

class ClassWriter {
public:
    ClassWriter(CodegenContext& context, const C_Class& recordClass, CodeWriter& w)
        : context_(context), class_(recordClass), w_(w) {
        for (const C_Field& field : recordClass.o_fields) fields_.push_back(factsOf(context, field));
    }

    void write(E_CodeType codeType);

private:
    void report(const FieldFacts& field) {
        context_.log.EF(kTag, "错误....不支持的类型....{0}....{1}....{2}", class_.o_type->fullName, field.name,
                        field.field->o_fieldType->fullName);
    }
    const std::string& simpleName() const { return class_.o_type->name; }
    const std::string& fullName() const { return class_.o_type->fullName; }

    void S_GetNewObj();
    void S_Clear();
    void S_GetClassObjs();
    void S_GetTitle4();
    void S_GetWeFieldDic();
    void S_GetSetValue();
    void S_SerializableByes();
    void S_DeSerializationByte();
    void S_SerializableString();
    void S_DeSerializationString();
    void S_Copy();
    void ToString();
    void copyElement(const FieldFacts& field, std::string_view at);

    CodegenContext& context_;
    const C_Class& class_;
    CodeWriter& w_;
    std::vector<FieldFacts> fields_;
};

void ClassWriter::write(E_CodeType codeType) {
    const bool hasNamespace = class_.o_type->ns.has_value();
    if (hasNamespace) {
        w_.put(0, "namespace {0} {{", *class_.o_type->ns);
        w_.put(1, "[Serializable]");
    }
    w_.put(1, "public partial class {0} : {1} {{", simpleName(),
           TypeSystem::S_GetFFClassName(*class_.o_type->baseType));
    if (context_.d_generateCode) context_.d_generateCode(codeType, class_, w_);
    w_.put(2, "const string _tag = \"{0}\";", simpleName());
    w_.put(2, "public override CInt4 m_typeId {{ get {{ return m_TypeId; }} }}");
    w_.put(2, "public static new readonly CInt4 m_TypeId = CInt4.Get({0});", class_.CTitle4.o_onlyId.ToString(","));
    w_.put(2, "public override string m_typeTag {{ get {{ return m_TypeTag; }} }}");
    w_.put(2, "public static new readonly string m_TypeTag = \"{0}\";", literal(class_.CTitle4.o_tag));
    S_GetNewObj();
    S_Clear();
    S_GetClassObjs();
    S_GetTitle4();
    S_GetWeFieldDic();
    S_GetSetValue();
    S_SerializableByes();
    S_DeSerializationByte();
    S_SerializableString();
    S_DeSerializationString();
    S_Copy();
    ToString();
    w_.put(1, "}}");
    if (hasNamespace) w_.put(0, "}}");
    w_.endLines();
}

void ClassWriter::S_GetNewObj() {
    w_.put(2, "public override WeData S_GetNewObj() {{");
    w_.put(3, "return new {0}();", simpleName());
    w_.put(2, "}}");
}

void ClassWriter::S_Clear() {
    w_.put(2, "protected override void ClearData0() {{");
    for (const FieldFacts& f : fields_) {
        switch (f.code) {
        case B::e001_bool: w_.put(3, "{0} = false;", f.name); break;
        case B::e012_string: w_.put(3, "{0} = \"\";", f.name); break;
        case B::e014_Int4: w_.put(3, "{0} = CInt4.zero;", f.name); break;
        case B::e017_Enum: w_.put(3, "{0} = 0;", f.name); break;
        case B::e018_array: w_.put(3, "{0} = new {1}[0];", f.name, f.elementName); break;
        case B::e019_arrayArray: w_.put(3, "{0} = new {1}[0][];", f.name, f.elementName); break;
        case B::e020_obj:
        case B::e021_weData: w_.put(3, "{0} = null;", f.name); break;
        case B::e022_weCustomType: w_.put(3, "{0} = {1};", f.name, f.defNull); break;
        case B::e026_list: w_.put(3, "{0}.Clear();", f.name); break;
        case B::e037_dic:
            report(f);
            w_.put(3, "{0}.Clear();", f.name);
            break;
        default:
            if (isValueCode(f.code)) w_.put(3, "{0} = 0;", f.name);
            break;
        }
    }
    w_.put(2, "}}");
}

void ClassWriter::S_GetClassObjs() {
    w_.put(2, "public override WeData[] S_GetClassObjs() {{");
    w_.put(3, "List<WeData> list = new List<WeData>();");
    for (const FieldFacts& f : fields_) {
        if (f.code == B::e021_weData) w_.put(3, "if({0}!=null){{list.Add({0});}}//WeData对象", f.name);
        else if (f.code == B::e018_array && f.elementCode == B::e021_weData)
            w_.put(3, "if({0}!=null){{list.AddRange({0}.Where(n=>n!=null).ToArray());}}//数组", f.name);
        else if (f.code == B::e022_weCustomType) w_.put(3, "//S_GetWeCustomType---");
    }
    w_.put(3, "return list.ToArray();");
    w_.put(2, "}}");
}

void ClassWriter::S_GetTitle4() {
    const CTitle4& title = class_.CTitle4;
    const std::string link = title.o_linkType ? "typeof(" + title.o_linkType->fullName + ")" : "null";
    w_.put(2, "static CTitle4 _title4;");
    w_.put(2, "public override CTitle4 S_GetTitle4() {{");
    w_.put(3, "if (_title4 != null) {{ return _title4; }}");
    w_.put(3, "_title4 = new CTitle4({0}, {1}, {2}, {3}, \"{4}\", {5});", title.o_onlyId.a, title.o_onlyId.b,
           title.o_onlyId.c, title.o_onlyId.d, literal(title.o_tag), link);
    w_.put(3, "return _title4;");
    w_.put(2, "}}");
}

void ClassWriter::S_GetWeFieldDic() {
    w_.put(2, "static CField[] _fieldArray;");
    w_.put(2, "public override CField[] S_GetWeFields() {{");
    w_.put(3, "if (_fieldArray != null) {{ return _fieldArray; }}");
    w_.put(3, "_fieldArray = S_GetWeFieldDic().Values.ToArray();");
    w_.put(3, "return _fieldArray;");
    w_.put(2, "}}");
    w_.put(2, "static Dictionary<short, CField> _fieldDic = new Dictionary<short, CField>();");
    w_.put(2, "public override Dictionary<short, CField> S_GetWeFieldDic() {{");
    w_.put(3, "if (_fieldDic.Count > 0) {{ return _fieldDic; }}");
    std::vector<const FieldFacts*> sorted;
    for (const FieldFacts& f : fields_) sorted.push_back(&f);
    std::stable_sort(sorted.begin(), sorted.end(), [](const FieldFacts* x, const FieldFacts* y) {
        auto key = [](const FieldFacts* f) { return f->field->CField->o_sortLayer * 256 + f->field->CField->o_index; };
        return key(x) < key(y);
    });
    for (const FieldFacts* f : sorted) {
        const CField& attribute = *f->field->CField;
        const std::string rf =
            attribute.o_rfStruct ? "typeof(" + replaceAll(csTypeName(*attribute.o_rfStruct), "+", ".") + ")" : "null";
        const std::string declaring = attribute.o_DeclaringType
                                          ? "typeof(" + TypeSystem::S_GetFFClassName(*attribute.o_DeclaringType) + ")"
                                          : "null";
        w_.put(3,
               "_fieldDic[{0}] = new CField({0}, typeof({1}), @\"{2}\", @\"{3}\", \"{4}\", (EFieldType){5}, \"{6}\", "
               "\"{7}\", {8}, {9}, {10});",
               attribute.o_index, replaceAll(f->typeName, "+", "."), escapeVerbatim(attribute.o_chineseName),
               escapeVerbatim(attribute.o_chineseExplain), f->name, static_cast<int32_t>(attribute.o_showType),
               literal(attribute.o_valueMin), literal(attribute.o_valueMax), rf, attribute.o_sortLayer, declaring);
    }
    w_.put(3, "return _fieldDic;");
    w_.put(2, "}}");
}

void ClassWriter::S_GetSetValue() {
    w_.put(2, "public override object S_GetValue(int fieldIndex) {{");
    w_.put(3, "switch (fieldIndex) {{");
    for (const FieldFacts& f : fields_) {
        w_.put(4, "case {0}:", f.field->CField->o_index);
        w_.put(5, "return {0};", f.name);
    }
    w_.put(3, "}}");
    w_.put(3, "return 0;");
    w_.put(2, "}}");
    w_.put(2, "public override void S_SetValue(int fieldIndex, object obj) {{");
    w_.put(3, "switch (fieldIndex) {{");
    for (const FieldFacts& f : fields_) {
        w_.put(4, "case {0}:", f.field->CField->o_index);
        const std::string bare = replaceAll(f.typeName, "[]", "");
        if (f.code == B::e018_array || f.code == B::e019_arrayArray) {
            w_.put(5, "Array {0}_array = (Array)obj;", f.name);
            w_.put(5,
                   f.code == B::e018_array ? "{0} = new {1}[{0}_array.Length];" : "{0} = new {1}[{0}_array.Length][];",
                   f.name, bare);
            w_.put(5, "{0}_array.CopyTo({0}, 0);", f.name);
        } else {
            w_.put(5, "{0} = ({1})obj;", f.name, f.typeName);
        }
        w_.put(5, "break;");
    }
    w_.put(3, "}}");
    w_.put(2, "}}");
}

void ClassWriter::S_SerializableByes() {
    w_.put(2, "protected override void S_SerializableByte(BinaryWriter binaryWriter) {{");
    w_.put(3, "binaryWriter.Write(m_typeId);//类型CInt4");
    w_.put(3, "binaryWriter.Write(m_SerializableId);//序列化id");
    w_.put(3, "uint startPosition = binaryWriter.S_WriterByteHead();");
    w_.endLines();
    for (const FieldFacts& f : fields_) {
        const std::string& n = f.name;
        switch (f.code) {
        case B::e001_bool: w_.put(3, "if ({0} != false) {{", n); break;
        case B::e012_string: w_.put(3, "if (string.IsNullOrEmpty({0})==false) {{", n); break;
        case B::e014_Int4: w_.put(3, "if ({0} != null && {0}!=CInt4.zero) {{", n); break;
        case B::e018_array:
        case B::e019_arrayArray: w_.put(3, "if ({0} != null && {0}.Length>0) {{", n); break;
        case B::e020_obj:
        case B::e021_weData:
        case B::e022_weCustomType: w_.put(3, "if ({0} != null) {{", n); break;
        case B::e026_list:
        case B::e037_dic: w_.put(3, "if ({0} != null && {0}.Count>0) {{", n); break;
        default: w_.put(3, "if ({0} != 0) {{", n); break;
        }
        w_.put(4, "binaryWriter.Write((byte){0});//字段索引", f.field->CField->o_index);
        switch (f.code) {
        case B::e012_string:
        case B::e014_Int4: w_.put(4, "binaryWriter.S_WriteByteObj({0}, {1});", n, f.codeText()); break;
        case B::e017_Enum: w_.put(4, "binaryWriter.Write((short){0});//值", n); break;
        case B::e018_array:
            w_.put(4, "binaryWriter.S_WriteByteArray({0}, {0}.Length, {1});//数组", n, f.elementCodeText());
            break;
        case B::e019_arrayArray:
            w_.put(4, "int[] lengths = new int[{0}.Length];", n);
            w_.put(4, "for (int i = 0; i < {0}.Length; i++) {{ lengths[i] = {0}[i].Length; }}", n);
            w_.put(4, "binaryWriter.S_WriteByteArrayArray({0}, {0}.Length, lengths, {1});//数组", n,
                   f.elementCodeText());
            break;
        case B::e020_obj:
            report(f);
            w_.put(4, "binaryWriter.Write((uint)0);//未知obj..不支持的类型");
            break;
        case B::e021_weData: w_.put(4, "binaryWriter.S_WriteByteObj({0}, {1});//WeData对象", n, f.codeText()); break;
        case B::e022_weCustomType:
            w_.put(4, "binaryWriter.S_WriteByteObj({0}, {1}, \"{2}\");//WeData对象", n, f.codeText(), f.typeName);
            break;
        case B::e026_list:
            report(f);
            w_.put(4, "binaryWriter.Write((uint)0);//list..不支持的类型");
            break;
        case B::e037_dic:
            report(f);
            w_.put(4, "binaryWriter.Write((uint)0);//dic..不支持的类型");
            break;
        default: w_.put(4, "binaryWriter.Write({0});//值", n); break;
        }
        w_.put(3, "}}");
    }
    w_.put(3, "binaryWriter.S_WriterByteEnd(startPosition);");
    w_.put(2, "}}");
}

void ClassWriter::S_DeSerializationByte() {
    w_.put(2, "protected override void S_DeSerializationByte(BinaryReader binaryReader, Dictionary<int, WeData> "
              "uintObjDic,long endPosition) {{");
    w_.put(3,
           "//"
           "Log.EF(_tag,\".反序列化...开始.___________________________.{0}.____{{0}}.___.{{1}}\",binaryReader."
           "BaseStream.Position, endPosition);",
           fullName());
    w_.put(3, "ClearData0();");
    w_.put(3, "while(binaryReader.offect < endPosition) {{");
    w_.put(4, "byte index = binaryReader.ReadByte();");
    w_.put(4, "//C_Log0.LogErrorFormat(\"____.{{0}}.__.{{1}}_\", index, binaryReader.BaseStream.Position );");
    w_.put(4, "switch (index) {{");
    for (const FieldFacts& f : fields_) {
        const std::string& n = f.name;
        w_.put(5, "case {0}:", f.field->CField->o_index);
        switch (f.code) {
        case B::e012_string:
        case B::e014_Int4:
        case B::e021_weData:
            w_.put(6, "{0} = binaryReader.S_ReadByteObj<{1}>({2} ,uintObjDic);", n, f.typeName, f.codeText());
            break;
        case B::e017_Enum: w_.put(6, "{0} = ({1}) binaryReader.ReadInt16();", n, f.typeName); break;
        case B::e018_array:
            w_.put(6, "{0} = binaryReader.S_ReadByteArray<{1}>({2},uintObjDic);", n, f.elementName,
                   f.elementCodeText());
            break;
        case B::e019_arrayArray:
            w_.put(6, "{0} = binaryReader.S_ReadByteArrayArray<{1}>({2},uintObjDic);", n, f.elementName,
                   f.elementCodeText());
            break;
        case B::e022_weCustomType:
            w_.put(6, "{0} = binaryReader.S_ReadByteObj<{1}>({2} ,uintObjDic, \"{1}\");", n, f.typeName, f.codeText());
            break;
        case B::e020_obj:
        case B::e026_list:
        case B::e037_dic:
            report(f);
            w_.put(6, "{0} = binaryReader.ReadUInt32();//..不支持的类型", n);
            break;
        default:
            if (auto method = csReadMethod(f.code)) w_.put(6, "{0} = binaryReader.{1}();", n, *method);
            break;
        }
        w_.put(6, "break;");
    }
    w_.put(5, "default:");
    w_.put(6, "Log.EF(_tag,\"反序列化错误.____.{0}.__.{{0}}.__.{{1}}\", index, binaryReader.offect);", fullName());
    w_.put(6, "break;");
    w_.put(4, "}}");
    w_.put(3, "}}");
    w_.put(2, "}}");
}

void ClassWriter::S_SerializableString() {
    {
        LineEndScope crlf(w_, CRLF);
        w_.put(2, "protected override void S_SerializableString(StringBuilder ssb, bool isAddExplain = false) {{");
        w_.raw(3, "ssb.AppendFormat(\"{0}{2}{1}\", m_typeId, m_SerializableId, CString.c_split06);");
        w_.put(3, "if (isAddExplain) {{ ssb.Append(\" //___.{0}______.{1}\\r\\n \"); }}", literal(class_.CTitle4.o_tag),
               fullName());
        for (const FieldFacts& f : fields_) {
            const CField& attribute = *f.field->CField;
            w_.put(3, "ssb.AppendFormat(\" {{0}}{0}= \", CString.c_split06);", attribute.o_index);
            switch (f.code) {
            case B::e018_array:
            case B::e026_list:
                w_.put(3, "ssb.S_WriteStringObjArray({0}, {1}, {2});", f.name, f.codeText(), f.elementCodeText());
                break;
            case B::e019_arrayArray:
                w_.put(3, "ssb.S_WriteStringObjArrayArray({0}, {1}, {2});", f.name, f.codeText(), f.elementCodeText());
                break;
            case B::e022_weCustomType:
                w_.put(3, "ssb.S_WriteStringObj({0}, {1}, \"{2}\");", f.name, f.codeText(), f.typeName);
                break;
            default: w_.put(3, "ssb.S_WriteStringObj({0}, {1});", f.name, f.codeText()); break;
            }
            w_.put(3, "if (isAddExplain) {{ ssb.Append(\" //______.{0}______.{1} \\r\\n \"); }}",
                   literal(attribute.o_chineseName), literal(attribute.o_chineseExplain));
        }
    }
    w_.put(2, "}}");
}

void ClassWriter::S_DeSerializationString() {
    w_.raw(2, "protected override void S_DeSerializationString(string[] sss, Dictionary<int, WeData> uintObjDic) {");
    w_.raw(3, "ClearData0();");
    w_.raw(3, "for(int i=0; i< sss.Length; i++) {");
    w_.raw(4, "string[] sss0 = sss[i].Split(new string[] { \"=\", \";\", \"\\t\",\"\\n\", \"\\r\\n\",\"/\",\" \" }, "
              "StringSplitOptions.RemoveEmptyEntries);");
    w_.raw(4, "if (sss0.Length < 2) { continue;}");
    w_.raw(4, "try {");
    w_.raw(5, "byte index = byte.Parse(sss0[0]);");
    w_.raw(5, "S_DeSerializationString(index, sss0[1], uintObjDic);");
    w_.raw(4, "} catch { }");
    w_.raw(3, "}");
    w_.raw(2, "}");
    w_.raw(
        2,
        "public override void S_DeSerializationString(byte index, string data, Dictionary<int, WeData> uintObjDic) {");
    w_.raw(3, "switch (index) {");
    for (const FieldFacts& f : fields_) {
        w_.put(4, "case {0}:", f.field->CField->o_index);
        const std::string& n = f.name;
        switch (f.code) {
        case B::e017_Enum:
            w_.put(5, "{0} = ({1}) WeDataTools.S_ReadStringObj<{1}>(data, {2}, uintObjDic);", n, f.typeName,
                   f.codeText());
            break;
        case B::e018_array:
            w_.put(5, "{0} = WeDataTools.S_ReadStringArray<{1}>(data, {2}, uintObjDic);", n, f.elementName,
                   f.elementCodeText());
            break;
        case B::e019_arrayArray:
            w_.put(5, "{0} = WeDataTools.S_ReadStringArrayArray<{1}>(data, {2}, uintObjDic);", n, f.elementName,
                   f.elementCodeText());
            break;
        case B::e026_list:
            w_.put(5, "{0} = WeDataTools.S_ReadStringList<{1}>(data, {2}, uintObjDic);", n, f.elementName,
                   f.elementCodeText());
            break;
        case B::e022_weCustomType:
            w_.put(5, "{0} = WeDataTools.S_ReadStringObj<{1}>(data, {2}, uintObjDic, \"{1}\");", n, f.typeName,
                   f.codeText());
            break;
        default:
            if (isValueCode(f.code) || f.code == B::e012_string || f.code == B::e014_Int4 || f.code == B::e020_obj ||
                f.code == B::e021_weData || f.code == B::e037_dic) {
                w_.put(5, "{0} = WeDataTools.S_ReadStringObj<{1}>(data, {2}, uintObjDic);", n, f.typeName,
                       f.codeText());
            } else {
                context_.log.EF(kTag, "错误.....;//未知..不支持的类型....{0}....{1}....{2}", fullName(), n,
                                f.field->o_fieldType->fullName);
            }
            break;
        }
        w_.put(5, "break;");
    }
    w_.put(4, "default:");
    w_.put(5, "//Log.EF(_tag,\"反序列化错误.____.{0}.__.{{0}}.__.{{1}}\", index, sss[i]);", fullName());
    w_.put(5, "break;");
    w_.raw(3, "}");
    w_.raw(2, "}");
}

void ClassWriter::copyElement(const FieldFacts& f, std::string_view at) {
    const int depth = at == "[i]" ? 5 : 6;
    const std::string slot = f.name + std::string(at);
    if (f.elementCode == B::e021_weData) {
        w_.put(depth, "if(obj.{0} != null){{", slot);
        w_.put(depth + 1, "{0} = ({1})obj.{0}.S_GetNewObj();", slot, f.elementName);
        w_.put(depth + 1, "{0}.S_Copy(obj.{0});", slot);
        w_.put(depth, "}} else if(isCopyNull){{");
        w_.put(depth + 1, "{0} = null;", slot);
        w_.put(depth, "}}");
    } else {
        w_.put(depth, "{0} = obj.{0};", slot);
    }
}

void ClassWriter::S_Copy() {
    w_.put(2, "public override void S_Copy(WeData sourceData, bool isCopyNull = false) {{");
    w_.put(3, "if (sourceData == null) {{ return; }}");
    w_.put(3, "{0} obj = sourceData as {0};", simpleName());
    w_.put(3, "if (obj == null) {{ return; }}");
    for (const FieldFacts& f : fields_) {
        const std::string& n = f.name;
        bool guarded = true;
        switch (f.code) {
        case B::e022_weCustomType:
            w_.put(3, "{0} = obj.{0};//{0}....自定义We类型....;", n);
            guarded = false;
            break;
        case B::e021_weData:
            w_.put(3, "if(obj.{0} != null){{", n);
            w_.put(4, "{0} = ({1})obj.{0}.S_GetNewObj();", n, f.typeName);
            w_.put(4, "{0}.S_Copy(obj.{0});", n);
            break;
        case B::e018_array:
            w_.put(3, "if(obj.{0} != null){{", n);
            w_.put(4, "{0} = new {1}[obj.{0}.Length];", n, f.elementName);
            w_.put(4, "for (int i = 0; i < {0}.Length; i++){{", n);
            copyElement(f, "[i]");
            w_.put(4, "}}");
            break;
        case B::e019_arrayArray:
            w_.put(3, "if(obj.{0} != null){{", n);
            w_.put(4, "{0} = new {1}[obj.{0}.Length][];", n, f.elementName);
            w_.put(4, "for (int a = 0; a < {0}.Length; a++){{", n);
            w_.put(5, "if(obj.{0}[a] == null){{ continue; }}", n);
            w_.put(5, "{0}[a] = new {1}[obj.{0}[a].Length];", n, f.elementName);
            w_.put(5, "for (int b = 0; b < {0}[a].Length; b++){{", n);
            copyElement(f, "[a][b]");
            w_.put(5, "}}");
            w_.put(4, "}}");
            break;
        case B::e020_obj:
        case B::e026_list:
        case B::e037_dic:
            context_.log.EF(kTag, "错误....不支持的类型....{0}..", baseTypeName(f.code));
            guarded = false;
            break;
        default:
            w_.put(3, "{0} = obj.{0};", n);
            guarded = false;
            break;
        }
        if (guarded) {
            w_.put(3, "}} else if(isCopyNull){{");
            w_.put(4, "{0} = null;", n);
            w_.put(3, "}}");
        }
    }
    w_.put(3, "S_DeSerialization();");
    w_.put(2, "}}");
}

void ClassWriter::ToString() {
    w_.raw(2, "public override string ToString() {");
    w_.raw(3, "StringBuilder ssb = new StringBuilder();");
    w_.raw(3, "ToString(ssb);");
    w_.raw(3, "return ssb.ToString();");
    w_.raw(2, "}");
    w_.raw(2, "public override void ToString(StringBuilder ssb) {");
    w_.put(3, "ssb.Append(\"{0}==>{{ \");", literal(class_.CTitle4.o_tag));
    for (const FieldFacts& f : fields_) {
        const CField& attribute = *f.field->CField;
        const std::string label = formatLiteral(attribute.o_chineseName.empty() ? std::to_string(attribute.o_index)
                                                                                : attribute.o_chineseName);
        const std::string& n = f.name;
        switch (f.code) {
        case B::e012_string: w_.put(3, "ssb.AppendFormat(\"{0}={{0}}, \",{1}==null?\"null\":{1});", label, n); break;
        case B::e014_Int4:
        case B::e021_weData:
            w_.put(3, "ssb.AppendFormat(\"{0}={{0}}, \",{1}==null?\"null\":{1}.ToString());", label, n);
            break;
        case B::e020_obj:
            report(f);
            w_.put(3, "ssb.AppendFormat(\"{0}={{0}}, \",{1}==null?\"null\":{1}.ToString());", label, n);
            break;
        case B::e018_array:
            w_.put(3,
                   "ssb.AppendFormat(\"{0}=[{{0}}], \",{1}==null?\"[0]\":{1}.Length>4?{1}.Length.ToString(\"[0]\"): "
                   "{1}.ToStringLog());",
                   label, n);
            break;
        case B::e019_arrayArray:
            w_.put(3, "ssb.AppendFormat(\"{0}=[{{0}}], \",{1}==null?0:{1}.Length);", label, n);
            break;
        case B::e022_weCustomType: w_.put(3, "//{0} = {1};", n, f.defNull); break;
        case B::e026_list:
            w_.put(3,
                   "ssb.AppendFormat(\"{0}=[{{0}}], \",{1}==null?\"[0]\":{1}.Count>4?{1}.Count.ToString(\"[0]\"): "
                   "{1}.ToStringLog());",
                   label, n);
            break;
        case B::e037_dic:
            report(f);
            w_.put(3, "ssb.AppendFormat(\"{0}=[{{0}}], \",{1}==null?0:{1}.Count);", label, n);
            break;
        default: w_.put(3, "ssb.AppendFormat(\"{0}={{0}}, \",{1});", label, n); break;
        }
    }
    w_.raw(3, "ssb.Append(\"}\");");
    w_.raw(2, "}");
}

const std::string ss_using = std::string("\n\n\n\n\n") + std::string(kGeneratedBanner) + R"(


using System;
using System.Linq;
using System.Collections;
using System.Collections.Generic;
//using System.IO;
using System.Text;
//using Tovrin.CS;
using Tovrin;
using Tovrin.WeDataCore;
using Tovrin.coo_util;

)";

void S_GenRegister(const C_Assembly& assembly, const std::vector<const C_Class*>& classes, CodeWriter& w) {
    w.put(0, "namespace CC_AutoCodeWeData {{");
    w.put(1, "public class C_Register_{0} {{", replaceAll(assembly.o_namespace, ".", "_"));
    w.raw(2, "public static void S_RegisterWeDataType() {");
    w.endLines(2);
    w.endLines(2);
    std::vector<std::string_view> tagsOf;
    for (const C_Class* recordClass : classes) tagsOf.push_back(recordClass->CTitle4.o_tag);
    const std::string tags = tagList(tagsOf);
    w.put(3, "//{0}", tags).endLines();
    for (const C_Class* recordClass : classes) {
        const CTitle4& title = recordClass->CTitle4;
        if (title.o_tag.empty()) continue;
        const std::string link = title.o_linkType ? "new " + title.o_linkType->fullName + "()" : "null";
        w.put(3, "WeData.S_RegisterWeDataType({3}, new {0}(), \"{1}\", {2});", recordClass->o_type->fullName,
              literal(title.o_tag), link, title.o_onlyId.ToString(","));
    }
    w.endLines(3);
    for (const TypeInfo* handler : assembly.weCustomTypes) {
        w.put(3, "CBaseType.S_RegisterWeCustomType(new {0}());", handler->fullName);
    }
    w.endLines(2);
    w.raw(2, "}");
    w.raw(1, "}");
    w.raw(0, "}");
    w.endLines(6);
}

void S_gen_assembly(CodegenContext& context, E_CodeType codeType, const C_Assembly& assembly) {
    if (assembly.o_savePath.empty()) {
        context.log.EF(kTag, "错误....程序集没有保存路径,跳过该程序集....{0}", assembly.o_name);
        return;
    }
    const fs::path folder = fs::absolute(fs::path(format("{0}/AutoWeData", assembly.o_savePath))).lexically_normal();
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) throw WriteError("cannot create folder " + folder.string() + ": " + error.message());

    std::vector<const C_Class*> classes;
    for (const auto& recordClass : assembly.o_classList) {
        if (const C_Field* field = fieldWithoutElement(context, *recordClass)) {
            reportMissingElement(context.log, kTag, recordClass->o_type->fullName, field->name(),
                                 field->o_fieldType->fullName);
            continue;
        }
        classes.push_back(recordClass.get());
    }

    CodeWriter registration;
    registration.append(ss_using);
    S_GenRegister(assembly, classes, registration);
    writeTextFile(folder / format("{0}.WeData.Register.cs", assembly.o_namespace), registration.text(),
                  ByteOrderMark::Without);

    CodeWriter assistant;
    assistant.append(ss_using);
    for (const C_Class* recordClass : classes) ClassWriter(context, *recordClass, assistant).write(codeType);
    writeTextFile(folder / format("{0}.WeData.Assistant.cs", assembly.o_namespace), assistant.text(),
                  ByteOrderMark::Without);
}

} // namespace

void We_GenerateCodeEditor12_cs::S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                                                const std::vector<std::shared_ptr<C_Assembly>>& assembly) {
    for (const auto& each : assembly) {
        if (!each->o_classList.empty()) S_gen_assembly(context, codeType, *each);
    }
}

} // namespace pellomar::codegen
