// Java sources: one whole class per record below a fixed source root, and one registration class per module.
#include "codegen/record_model.h"
#include "codegen/type_tables.h"

namespace pellomar::codegen {

namespace {
using B = E_BaseType;
namespace fs = std::filesystem;
constexpr std::string_view kTag = We_GenerateCodeEditor13_java::tag;
// The trailing dot is part of the value, so a namespace can be appended directly: "shop" becomes
// "weData.dto.shop". The same prefixed strings later give both the package line and the output
// folder, so the two stay in step.
constexpr std::string_view kPackageRoot = "weData.dto.";
} // namespace

struct Java_Assembly;
struct Java_Class;

// One field with its Java type text worked out once, at construction. The writer methods below
// only read these strings, so a field is declared, cast and read back under one and the same type
// name.
struct Java_Field {
    Java_Field(Java_Class& parent, const Xml_Field& xml, const TypeSystem& types)
        : parent(&parent), xml(xml), Name(ClearChinese0(xml.o_name, 40)), CField(xml.CField),
          e_fieldType(xml.e_fieldType), o_arraySubType(xml.o_arraySubType) {
        // The element type comes first because its text is an input to the full type built next. A
        // field without element information keeps an empty element name.
        if (xml.o_arraySubTypeInfo)
            o_arraySubTypeName = S_getTypeName(o_arraySubType, *xml.o_arraySubTypeInfo, "", types);
        o_typeFullName = S_getTypeName(e_fieldType, *xml.o_type, o_arraySubTypeName, types);
    }

    static std::string S_getTypeName(E_BaseType code, const TypeInfo& type, std::string_view element,
                                     const TypeSystem& types) {
        return javaTypeText(code, type, element, types);
    }

    // Non-owning link to the enclosing class. It stays valid because each Java_Class is held
    // through a unique_ptr and does not change its address; storing classes by value in a growing
    // vector would leave it dangling.
    Java_Class* parent;
    Xml_Field xml;
    std::string Name;
    // The namespace qualifier is needed because the member has the same name as its type. Inside
    // this struct the bare name means the member.
    std::shared_ptr<codegen::CField> CField;
    E_BaseType e_fieldType;
    E_BaseType o_arraySubType;
    std::string o_arraySubTypeName;
    std::string o_typeFullName;
};

struct Java_Class {
    Java_Class(Java_Assembly& parent, const Xml_Class& xml, const TypeSystem& types)
        : xml(xml), parent(&parent), Name(ClearChinese0(xml.o_name, 40)),
          FullName(std::string(kPackageRoot) + ClearChinese0(xml.o_fullName, 60)),
          o_namespace(std::string(kPackageRoot) + xml.o_namespace.value_or("")), a_title4_objId(xml.a_title4_objId),
          a_title4_linkTypeFullName(xml.a_title4_linkTypeFullName), a_title4_genType(xml.a_title4_genType),
          a_title4_tag(xml.a_title4_tag), a_title4_onlyId(xml.a_title4_onlyId), BaseTypeName(xml.BaseTypeName),
          BaseTypeFullName(xml.BaseTypeFullName) {
        // The fields receive the address of this object while it is still being constructed. They
        // only store the pointer, so nothing unfinished is read through it.
        for (const Xml_Field& field : xml.o_fields) o_fields.emplace_back(*this, field, types);
    }

    Xml_Class xml;
    Java_Assembly* parent;
    std::string Name;
    std::string FullName;
    std::string o_namespace;
    uint64_t a_title4_objId;
    std::string a_title4_linkTypeFullName;
    int32_t a_title4_genType;
    std::string a_title4_tag;
    CInt4 a_title4_onlyId;
    std::string BaseTypeName;
    std::string BaseTypeFullName;
    std::vector<Java_Field> o_fields;
};

struct Java_Assembly {
    /// A class with an array of an unknown element type cannot be declared; it is reported and left out.
    Java_Assembly(CodegenContext& context, const Xml_Assembly& xml)
        : xml(xml), o_savePath(xml.o_savePath), o_namespace(std::string(kPackageRoot) + xml.o_namespace) {
        for (const Xml_Class& recordClass : xml.o_classList) {
            // The test runs before Java_Class is built, since building it resolves the type names.
            // One such field drops the whole record, and because the registration is generated
            // from o_classList too, it never names a class that has no source file.
            if (const Xml_Field* field = fieldWithoutElement(recordClass)) {
                reportMissingElement(context.log, kTag, recordClass.o_fullName, field->o_name, field->o_typeFullName);
                continue;
            }
            o_classList.push_back(std::make_unique<Java_Class>(*this, recordClass, context.types));
        }
    }

    Xml_Assembly xml;
    // Starts as the path of the source assembly, but S_GenerateCode replaces it with the
    // configured Java root before writing. The original path remains readable in xml.
    std::string o_savePath;
    std::string o_namespace;
    // Held by pointer so that the parent links stored in the fields survive when this vector
    // grows.
    std::vector<std::unique_ptr<Java_Class>> o_classList;
};

namespace {

// Follows the package line in the record classes and in the registration class alike. Java accepts
// imports only after the package declaration, so it has to be appended second.
const std::string ss_using = std::string("\n\n\n") + std::string(kGeneratedBanner) + R"(
 
import java_util.coo_util.*;
import java_util.coo_util.A_Attribute.*;
import java_util.weData.*;

import java.util.*;

)";

/// The separator of the text form and the mark behind plain values.
constexpr std::string_view c_split06 = "〓";
constexpr std::string_view c_split08 = "◆";

std::string literal(std::string_view text) { return escapeLiteral(text, LiteralStyle::Java); }
// For text that ends up inside a Java String.format pattern. A percent sign there would start a
// format specifier, so it is doubled: "50%" becomes "50%%" in the source and prints as "50%"
// again. Text appended without String.format uses literal() alone, otherwise both signs would
// show.
std::string formatLiteral(std::string_view text) { return replaceAll(literal(text), "%", "%%"); }
std::string codeName(B code) { return "E_BaseType." + baseTypeName(code); }

// Value codes that the generated code can assign, compare with 0 and print directly. e002_sbyte is
// taken out, in line with javaReadMethod, which has no reader for it, so it falls into the
// branches for unsupported types.
bool isPlain(B code) { return isValueCode(code) && code != B::e002_sbyte; }

// Writes the source of one class into a CodeWriter. It keeps references only, so the context, the
// class model and the writer must outlive it; S_gen_assembly uses it as a temporary for a single
// write() call.
class ClassWriter {
public:
    ClassWriter(CodegenContext& context, const Java_Class& recordClass, CodeWriter& w)
        : context_(context), class_(recordClass), w_(w) {}

    void write();

private:
    // Logs the field and lets generation go on, so the file is still written. Several methods
    // report independently, and one unsupported field can therefore show up more than once in the
    // log for the same class.
    void report(const Java_Field& f) {
        context_.log.EF(kTag, "错误....不支持的类型....{0}....{1}....{2}", class_.FullName, f.Name, f.o_typeFullName);
    }
    // The head goes through put(), which treats braces as placeholders, so callers double them:
    // "{{" is written as "{". Text passed to raw() keeps single braces. The annotation makes the
    // Java compiler reject a head that no longer matches a method of the base type.
    void method(int tabs, std::string_view head) {
        w_.raw(tabs, "@Override");
        w_.put(tabs, head);
    }

    void S_GetNewObj();
    void S_Clear();
    void S_GetClassObjs();
    void S_GetWeFields();
    void S_GetWeFieldDic();
    void S_IndexField();
    void S_SerializableByes();
    void S_DeSerializationByte();
    void S_SerializableString();
    void S_DeSerializationString();
    void S_Copy();
    void ToString();

    CodegenContext& context_;
    const Java_Class& class_;
    CodeWriter& w_;
};

// Java does not care about the order of members, so the order of the calls below only fixes the
// layout of the output. Methods that need helper fields, such as _weDataArr or _fieldDic, emit
// them next to themselves.
void ClassWriter::write() {
    w_.put(0, "package {0};", class_.o_namespace);
    w_.append(ss_using);
    w_.put(0, "public class {0} extends WeData {{", class_.Name);
    {
        // The inner block limits CRLF line ends to the field declarations. Lines added after its
        // closing brace are outside that scope.
        LineEndScope crlf(w_, CRLF);
        for (const Java_Field& f : class_.o_fields) {
            w_.put(1, "//-{0}----{1}____{2}____{3}", f.CField->o_index, f.CField->o_chineseName,
                   baseTypeName(f.e_fieldType), baseTypeName(f.o_arraySubType));
            w_.put(1, "{0} {1};//--{2}", f.o_typeFullName, f.Name, f.CField->o_chineseExplain);
        }
    }
    w_.endLines(2);
    method(1, "public C_Int4 m_typeId() {{ return m_TypeId; }}");
    // ToString(",") joins the parts of the id with commas, so the text becomes the argument list
    // of the Java call C_Int4.Get.
    w_.put(1, "public static C_Int4 m_TypeId = C_Int4.Get({0});", class_.a_title4_onlyId.ToString(","));
    method(1, "public String m_typeTag() {{ return m_TypeTag; }}");
    w_.put(1, "public static String m_TypeTag = \"{0}\";", literal(class_.a_title4_tag));
    S_GetNewObj();
    S_Clear();
    S_GetClassObjs();
    S_GetWeFields();
    S_GetWeFieldDic();
    S_IndexField();
    S_SerializableByes();
    S_DeSerializationByte();
    S_SerializableString();
    S_DeSerializationString();
    S_Copy();
    ToString();
    w_.endLines();
    w_.put(0, "}}");
    w_.endLines();
}

// Emits the factory that the generated S_Copy calls on nested records. No constructor is emitted
// for the class, so this relies on the default one that Java supplies.
void ClassWriter::S_GetNewObj() {
    method(1, "public WeData S_GetNewObj() {{");
    w_.put(2, "return new {0}();", class_.Name);
    w_.put(1, "}}");
}

// Emits the reset to default values. Both generated readers call it first, and the byte form
// depends on it: a field holding its default is not written there, so its value after reading
// comes from here. A null string is skipped like an empty one and therefore comes back as "", and
// a null array comes back with length 0.
void ClassWriter::S_Clear() {
    method(1, "protected void ClearData() {{");
    for (const Java_Field& f : class_.o_fields) {
        const std::string& n = f.Name;
        switch (f.e_fieldType) {
        case B::e001_bool: w_.put(2, "{0} = false;", n); break;
        case B::e003_byte:
        case B::e004_short:
        case B::e005_ushort:
        case B::e006_int:
        case B::e007_uint:
        // An enum field is a plain number in the generated Java, so it is cleared with 0 like the
        // integers.
        case B::e017_Enum: w_.put(2, "{0} = 0;", n); break;
        case B::e008_float: w_.put(2, "{0} = 0f;", n); break;
        case B::e009_double: w_.put(2, "{0} = (double)0;", n); break;
        case B::e010_long:
        case B::e011_ulong: w_.put(2, "{0} = 0L;", n); break;
        case B::e012_string: w_.put(2, "{0} = \"\";", n); break;
        case B::e014_Int4: w_.put(2, "{0} = C_Int4.zero;", n); break;
        case B::e018_array: w_.put(2, "{0} = new {1}[0];", n, f.o_arraySubTypeName); break;
        case B::e019_arrayArray: w_.put(2, "{0} = new ArrayList<{1}[]>();", n, f.o_arraySubTypeName); break;
        case B::e020_obj:
        case B::e021_weData: w_.put(2, "{0} = null;", n); break;
        case B::e026_list: w_.put(2, "{0}.clear();", n); break;
        case B::e037_dic:
            report(f);
            w_.put(2, "{0}.Clear();", n);
            break;
        default:
            report(f);
            w_.put(2, "{0} = null;", n);
            break;
        }
    }
    w_.put(1, "}}");
}

// Emits the method that gathers directly nested records. Two shapes count: a single record and a
// one-dimensional array of records, each skipped when null.
void ClassWriter::S_GetClassObjs() {
    w_.put(1, "WeData[] _weDataArr;");
    method(1, "public WeData[] S_GetClassObjs() {{");
    w_.put(2, "List<WeData> list = new ArrayList<>();");
    for (const Java_Field& f : class_.o_fields) {
        if (f.e_fieldType == B::e021_weData) w_.put(2, "if({0}!=null){{list.add({0});}}//WeData对象", f.Name);
        else if (f.e_fieldType == B::e018_array && f.o_arraySubType == B::e021_weData)
            w_.put(2, "if({0}!=null){{list.addAll(C_Linq.arrayClear({0}));}}//数组", f.Name);
    }
    // The array gets exactly the size of the list, so toArray fills this very array instead of
    // allocating another one. That is why its return value can be ignored.
    w_.put(2, "_weDataArr = new WeData[list.size()];");
    w_.put(2, "list.toArray(_weDataArr);");
    w_.put(2, "return _weDataArr;");
    w_.put(1, "}}");
}

// Emits a cached getter. The array is filled as a side effect of S_GetWeFieldDic, so that method
// has to run before the second return.
void ClassWriter::S_GetWeFields() {
    method(1, "public A_Field[] S_GetWeFields() {{");
    w_.put(2, "if (_fieldArr != null) {{ return _fieldArr; }}");
    w_.put(2, "S_GetWeFieldDic();");
    w_.put(2, "return _fieldArr;");
    w_.put(1, "}}");
}

// Emits the field table, built on the first call and kept per instance. With no fields the map
// stays empty, the early return is never taken, and a new array of length 0 is made on each call.
void ClassWriter::S_GetWeFieldDic() {
    w_.put(1, "Map<Byte,A_Field> _fieldDic = new HashMap<>();");
    w_.put(1, "A_Field[] _fieldArr;");
    method(1, "public Map<Byte,A_Field> S_GetWeFieldDic() {{");
    w_.put(2, "if (_fieldDic.size() > 0) {{ return _fieldDic; }}");
    for (const Java_Field& f : class_.o_fields) {
        w_.put(2, "_fieldDic.put((byte){0}, new A_Field((byte){0}, \"{1}\", C_Type.typeof({2}), \"{3}\"));",
               f.CField->o_index, literal(f.CField->o_chineseName), f.Name, literal(f.CField->o_chineseExplain));
    }
    w_.put(2, "_fieldArr = new A_Field[_fieldDic.size()];");
    // The array follows the iteration order of a HashMap, which is not guaranteed to be the
    // declaration order. Callers should identify a field by its index, not by its position.
    w_.put(2, "_fieldDic.values().toArray(_fieldArr);");
    w_.put(2, "return _fieldDic;");
    w_.put(1, "}}");
}

// Emits access by field number: isGet selects reading or writing. An unknown index matches no case
// and ends at the final return, so it yields 0, the same result that every write gives.
void ClassWriter::S_IndexField() {
    method(1, "public Object S_IndexField(int fieldIndex, boolean isGet, Object obj) {{");
    w_.put(2, "if (isGet) {{");
    w_.put(3, "switch (fieldIndex) {{");
    for (const Java_Field& f : class_.o_fields) {
        w_.put(4, "case {0}:", f.CField->o_index);
        w_.put(5, "return {0};", f.Name);
    }
    w_.put(3, "}}");
    w_.put(2, "}}else{{");
    w_.put(3, "switch (fieldIndex) {{");
    for (const Java_Field& f : class_.o_fields) {
        w_.put(4, "case {0}:", f.CField->o_index);
        // The cast takes obj as the declared type of the field, so an object of another type
        // raises ClassCastException in Java, and null does not fit a primitive field.
        w_.put(5, "{0} = ({1})obj;", f.Name, f.o_typeFullName);
        w_.put(5, "break;");
    }
    w_.put(3, "}}");
    w_.put(2, "}}");
    w_.put(2, "return 0;");
    w_.put(1, "}}");
}

// Emits the byte form: type id, instance id, then index and value for each field that differs from
// its default. An int field with index 3 and value 0 adds nothing; with value 5 it adds the byte 3
// and then the int. No length is stored per field here, so this switch and the one in
// S_DeSerializationByte must be changed together.
void ClassWriter::S_SerializableByes() {
    method(1, "protected void S_SerializableByte(BinaryWriter binaryWriter) {{");
    w_.put(2, "binaryWriter.Write(m_typeId().o_id());//类型id");
    w_.put(2, "binaryWriter.Write(m_SerializableId);//实例id");
    // The returned position goes back to S_WriterByteEnd after the last field. The two calls must
    // enclose all field output, while both ids stand before them.
    w_.put(2, "long startPosition = binaryWriter.S_WriterByteHead();");
    w_.endLines();
    for (const Java_Field& f : class_.o_fields) {
        const std::string& n = f.Name;
        switch (f.e_fieldType) {
        // Booleans need their own guard because Java cannot compare a boolean with 0.
        case B::e001_bool: w_.put(2, "if ({0}) {{", n); break;
        case B::e012_string: w_.put(2, "if ({0} != null && !Objects.equals({0}, \"\")) {{", n); break;
        case B::e014_Int4: w_.put(2, "if ({0} != null && {0} != C_Int4.zero) {{", n); break;
        case B::e018_array: w_.put(2, "if ({0} != null && {0}.length>0) {{", n); break;
        case B::e019_arrayArray:
        case B::e026_list:
        case B::e037_dic: w_.put(2, "if ({0} != null && {0}.size()>0) {{", n); break;
        default:
            if (isPlain(f.e_fieldType) || f.e_fieldType == B::e017_Enum) w_.put(2, "if ({0} != 0) {{", n);
            else w_.put(2, "if ({0} != null) {{", n);
            break;
        }
        w_.put(3, "binaryWriter.Write((byte){0});//字段索引", f.CField->o_index);
        switch (f.e_fieldType) {
        case B::e012_string:
        case B::e014_Int4: w_.put(3, "binaryWriter.S_WriteByteObj({0}, {1});", n, codeName(f.e_fieldType)); break;
        // Enums travel as 16 bits and are read with ReadInt16, so their values have to lie between
        // -32768 and 32767.
        case B::e017_Enum: w_.put(3, "binaryWriter.Write((short){0});//值", n); break;
        case B::e018_array:
            w_.put(3, "binaryWriter.S_WriteByteArray({0}, {1});//数组", n, codeName(f.o_arraySubType));
            break;
        case B::e019_arrayArray:
            w_.put(3, "binaryWriter.S_WriteByteArrayArray(({1}){0}, {2});//数组", n, f.o_typeFullName,
                   codeName(f.o_arraySubType));
            break;
        case B::e020_obj:
            report(f);
            w_.put(3, "binaryWriter.Write((uint)0);//未知obj..不支持的类型");
            break;
        case B::e021_weData:
            w_.put(3, "binaryWriter.S_WriteByteObj({0}, {1});//WeData对象", n, codeName(f.e_fieldType));
            break;
        case B::e026_list:
            report(f);
            w_.put(3, "binaryWriter.Write((uint)0);//list..不支持的类型");
            break;
        case B::e037_dic:
            report(f);
            w_.put(3, "binaryWriter.Write((uint)0);//dic..不支持的类型");
            break;
        default:
            // Java picks the Write overload from the declared type of the field. That type and the
            // reader from javaReadMethod must therefore have the same width, or the next index
            // byte is read from the wrong place.
            if (isPlain(f.e_fieldType)) w_.put(3, "binaryWriter.Write({0});//值", n);
            else report(f);
            break;
        }
        w_.put(2, "}}");
    }
    w_.put(2, "binaryWriter.S_WriterByteEnd(startPosition);");
    w_.put(1, "}}");
}

// Maps a plain code to the name of its reader method. Java has no unsigned short, int or long as
// primitive types of their own, so signed and unsigned codes of one width share a reader. An empty
// result makes the caller report the field.
std::optional<std::string_view> javaReadMethod(B code) {
    switch (code) {
    case B::e001_bool: return "ReadBoolean";
    case B::e003_byte: return "ReadByte";
    case B::e004_short:
    case B::e005_ushort: return "ReadInt16";
    case B::e006_int:
    case B::e007_uint: return "ReadInt32";
    case B::e008_float: return "ReadFloat";
    case B::e009_double: return "ReadDouble";
    case B::e010_long:
    case B::e011_ulong: return "ReadInt64";
    default: return std::nullopt;
    }
}

// Emits the counterpart of S_SerializableByes. It starts directly at the field indexes, so the two
// ids must already have been consumed, and it stops once readerIndex reaches endPosition.
void ClassWriter::S_DeSerializationByte() {
    method(1, "protected void S_DeSerializationByte(BinaryReader binaryReader, Map<Integer, WeData> uintObjDic,long "
              "endPosition) {{");
    w_.put(2,
           "//"
           "C_Log.LogErrorFormat(\".反序列化...开始.___________________________.{0}.____{{0}}.___.{{1}}\",binaryReader."
           "BaseStream.Position, endPosition);",
           class_.FullName);
    w_.put(2, "ClearData();");
    w_.put(2, "while(binaryReader.readerIndex < endPosition) {{");
    w_.put(3, "byte index = binaryReader.ReadByte();");
    w_.put(3, "//C_Log0.LogErrorFormat(\"____.{{0}}.__.{{1}}_\", index, binaryReader.Position );");
    w_.put(3, "switch (index) {{");
    for (const Java_Field& f : class_.o_fields) {
        const std::string& n = f.Name;
        // The Java switch runs on a byte, so each label must fit one: an index of 127 compiles,
        // 128 does not. Two fields with the same index would give a duplicate label, which Java
        // rejects as well.
        w_.put(4, "case {0}:", f.CField->o_index);
        switch (f.e_fieldType) {
        case B::e012_string:
        case B::e014_Int4:
            w_.put(5, "{0} = ({1})binaryReader.S_ReadByteObj( {2} ,uintObjDic);", n, f.o_typeFullName,
                   codeName(f.e_fieldType));
            break;
        case B::e017_Enum: w_.put(5, "{0} = ({1}) binaryReader.ReadInt16();", n, f.o_typeFullName); break;
        case B::e018_array:
            w_.put(5, "{0} = ({1})binaryReader.S_ReadByteArray({2},uintObjDic);", n, f.o_typeFullName,
                   codeName(f.o_arraySubType));
            break;
        case B::e019_arrayArray:
            w_.put(5, "{0} =  binaryReader.S_ReadByteArrayArray({2},uintObjDic);", n, f.o_typeFullName,
                   codeName(f.o_arraySubType));
            break;
        case B::e021_weData:
            w_.put(5, "{0} = ({1})binaryReader.S_ReadByteObj({2} ,uintObjDic);", n, f.o_typeFullName,
                   codeName(f.e_fieldType));
            break;
        case B::e020_obj:
        case B::e026_list:
        case B::e037_dic:
            report(f);
            w_.put(5, "{0} = binaryReader.ReadUInt32();//..不支持的类型", n);
            break;
        default:
            if (auto read = javaReadMethod(f.e_fieldType)) w_.put(5, "{0} = binaryReader.{1}();", n, *read);
            else report(f);
            break;
        }
        w_.put(5, "break;");
    }
    // This branch acts when the generated program runs: an index without a case is logged there.
    // Unsupported types, in contrast, are reported while generating.
    w_.put(4, "default:");
    w_.put(5, "C_Log.LogErrorFormat(\"反序列化错误.____.{0}.__.{{0}}.__.{{1}}\", index, binaryReader.readerIndex);",
           class_.FullName);
    w_.put(5, "break;");
    w_.put(3, "}}");
    w_.put(2, "}}");
    w_.put(1, "}}");
}

// Emits the text form. Unlike the byte form it has no guards, so fields with default values get an
// entry too. A plain field with index 3 and value 5 becomes " 〓3= 5◆", followed by an explanation
// if isAddExplain is set.
void ClassWriter::S_SerializableString() {
    w_.raw(1, "@Override");
    {
        LineEndScope crlf(w_, CRLF);
        w_.put(1, "protected void S_SerializableString(StringBuilder ssb, boolean isAddExplain) {{");
        // Two formatting stages meet here: put() fills {0} with the separator while generating,
        // and Java fills %s and %d at run time.
        w_.put(2, "ssb.append(String.format(\"%s{0}%d\", m_typeId().toString(), m_SerializableId));", c_split06);
        w_.put(2, "if (isAddExplain) {{ ssb.append(\" //___.{0}______.{1}\\r\\n \"); }}", literal(class_.a_title4_tag),
               class_.FullName);
        for (const Java_Field& f : class_.o_fields) {
            const std::string& n = f.Name;
            w_.put(2, "ssb.append(\" {0}{1}= \");", c_split06, f.CField->o_index);
            switch (f.e_fieldType) {
            case B::e012_string:
            case B::e014_Int4:
            case B::e017_Enum: w_.put(2, "ssb.append({0}).append(\"{1}\");", n, c_split08); break;
            case B::e018_array:
            case B::e026_list:
                w_.put(2, "WeDataTools.WriteStringObjArray(ssb, {0}, {1});", n, codeName(f.o_arraySubType));
                break;
            case B::e019_arrayArray:
                w_.put(2, "WeDataTools.WriteStringObjArrayArray(ssb, {0}, {1});", n, codeName(f.o_arraySubType));
                break;
            case B::e020_obj:
            case B::e021_weData:
            case B::e037_dic:
                w_.put(2, "WeDataTools.WriteStringObj(ssb, {0}, {1});", n, codeName(f.e_fieldType));
                break;
            default:
                if (isPlain(f.e_fieldType)) w_.put(2, "ssb.append({0}).append(\"{1}\");", n, c_split08);
                break;
            }
            w_.put(2, "if (isAddExplain) {{ ssb.append(\" //______.{0}______.{1} \\r\\n \"); }}",
                   literal(f.CField->o_chineseName), literal(f.CField->o_chineseExplain));
        }
    }
    w_.put(1, "}}");
}

// Emits the reader of the text form. It receives the text already divided into pieces and takes
// the field index from the front of each one.
void ClassWriter::S_DeSerializationString() {
    w_.raw(1, "@Override");
    w_.raw(1, "protected void S_DeSerializationString(String[] sss, Map<Integer, WeData> uintObjDic) {");
    w_.raw(2, "ClearData();");
    w_.raw(2, "for(int i=0; i< sss.length; i++) {");
    // Only the first two parts, index and value, are used. Explanations written behind a value do
    // not matter, because they land in later parts.
    w_.raw(3,
           "String[] sss0 = C_String.string_split( sss[i] ,\"=\", \";\", \"\\t\",\"\\n\", \"\\r\\n\",\"/\",\" \" );");
    // A piece without both index and value is skipped before anything is parsed.
    w_.raw(3, "if (sss0.length < 2) { continue;}");
    w_.raw(3, "try {");
    w_.raw(4, "byte index = Byte.parseByte(sss0[0]);");
    w_.raw(4, "switch (index) {");
    for (const Java_Field& f : class_.o_fields) {
        const std::string& n = f.Name;
        w_.put(5, "case {0}:", f.CField->o_index);
        switch (f.e_fieldType) {
        case B::e017_Enum:
            w_.put(6, "{0} = ({1}) WeDataTools.ReadStringObj({0}, sss0[1],{2}, uintObjDic);", n, f.o_typeFullName,
                   codeName(f.e_fieldType));
            break;
        case B::e018_array:
            w_.put(6, "{0} = WeDataTools.ReadStringArray({0}, sss0[1], {1}, uintObjDic);", n,
                   codeName(f.o_arraySubType));
            break;
        case B::e019_arrayArray:
            w_.put(6, "{0} = WeDataTools.ReadStringArrayArray({0}, sss0[1], {1}, uintObjDic);", n,
                   codeName(f.o_arraySubType));
            break;
        case B::e026_list:
            w_.put(6, "{0} = WeDataTools.ReadStringList({0}, sss0[1], {1}, uintObjDic);", n,
                   codeName(f.o_arraySubType));
            break;
        case B::e012_string:
        case B::e014_Int4:
        case B::e020_obj:
        case B::e021_weData:
        case B::e037_dic:
            w_.put(6, "{0} = WeDataTools.ReadStringObj({0}, sss0[1], {1}, uintObjDic);", n, codeName(f.e_fieldType));
            break;
        default:
            if (isPlain(f.e_fieldType)) {
                w_.put(6, "{0} = WeDataTools.ReadStringObj({0}, sss0[1], {1}, uintObjDic);", n,
                       codeName(f.e_fieldType));
            } else {
                context_.log.EF(kTag, "错误.....;//未知..不支持的类型....{0}....{1}....{2}", class_.FullName, n,
                                f.o_typeFullName);
            }
            break;
        }
        w_.put(6, "break;");
    }
    w_.put(5, "default:");
    w_.put(6, "//C_Log.LogErrorFormat(\"反序列化错误.____.{0}.__.{{0}}.__.{{1}}\", index, sss[i]);", class_.FullName);
    w_.put(6, "break;");
    w_.raw(4, "}");
    // The try block sits inside the loop, so a piece that cannot be parsed costs only its own
    // field: it keeps the value set by ClearData(), and the next piece is read normally.
    // Byte.parseByte also throws for an index above 127.
    w_.raw(3, "} catch (Exception ignored){ }");
    w_.raw(2, "}");
    w_.raw(1, "}");
}

// Emits a deep copy. Nested records are cloned by calling S_Copy on them in turn, so the objects
// must not form a cycle. Two kinds of case exist in the switch: nullable fields open an if block
// and leave with break, so the shared else branch after the switch closes it, while directly
// assigned fields use continue to pass over that branch.
void ClassWriter::S_Copy() {
    method(1, "public void S_Copy(WeData obj0) {{");
    w_.put(2, "if (obj0 == null) {{ return; }}");
    // An object of an unrelated class fails here with ClassCastException, before any field has
    // been changed.
    w_.put(2, "{0} obj = ({0})obj0;", class_.Name);
    w_.put(2, "if (obj == null) {{ return; }}");
    for (const Java_Field& f : class_.o_fields) {
        const std::string& n = f.Name;
        const std::string& element = f.o_arraySubTypeName;
        switch (f.e_fieldType) {
        case B::e012_string:
        case B::e014_Int4:
        case B::e017_Enum: w_.put(2, "{0} = obj.{0};", n); continue;
        case B::e021_weData:
            w_.put(2, "if(obj.{0} != null){{", n);
            // The source object itself supplies the new instance, so the copy has the same runtime
            // class. The method returns WeData, hence the cast.
            w_.put(3, "{0} = ({1})obj.{0}.S_GetNewObj();", n, f.o_typeFullName);
            w_.put(3, "{0}.S_Copy(obj.{0});", n);
            break;
        case B::e018_array:
            w_.put(2, "if(obj.{0} != null){{", n);
            w_.put(3, "{0} = new {1}[obj.{0}.length];", n, element);
            // System.arraycopy copies references for object elements, which would leave both
            // arrays sharing the same records. Arrays of records are therefore cloned one element
            // at a time, with null elements kept.
            if (f.o_arraySubType == B::e021_weData) {
                w_.put(3, "for (int i = 0; i < {0}.length; i++){{", n);
                w_.put(4, "if(obj.{0}[i] != null){{", n);
                w_.put(5, "{0}[i] = ({1})obj.{0}[i].S_GetNewObj();", n, element);
                w_.put(5, "{0}[i].S_Copy(obj.{0}[i]);", n);
                w_.put(4, "}} else {{");
                w_.put(5, "{0}[i] = null;", n);
                w_.put(4, "}}");
                w_.put(3, "}}");
            } else {
                w_.put(3, "System.arraycopy(obj.{0}, 0, {0}, 0, {0}.length);", n);
            }
            break;
        case B::e019_arrayArray:
            w_.put(2, "if(obj.{0} != null){{", n);
            // The list is filled with nulls first because ArrayList.set works only on existing
            // positions. nCopies returns an immutable list, so it is wrapped in a new ArrayList.
            // For the rows {1,2} and null the copy starts as null, null; row 0 then gets a new
            // array of length 2, and row 1 is skipped and stays null.
            w_.put(3, "{0} = new ArrayList<>(Collections.nCopies(obj.{0}.size(), ({1}[])null));", n, element);
            w_.put(3, "for (int a = 0; a < obj.{0}.size(); a++){{", n);
            w_.put(4, "if(obj.{0}.get(a) == null){{ continue; }}", n);
            w_.put(4, "{0}.set(a,new {1}[obj.{0}.get(a).length]);", n, element);
            if (f.o_arraySubType == B::e021_weData) {
                w_.put(4, "for (int b = 0; b < obj.{0}.get(a).length; b++){{", n);
                w_.put(5, "if(obj.{0}.get(a)[b] != null){{", n);
                w_.put(6, "{0}.get(a)[b] = ({1})obj.{0}.get(a)[b].S_GetNewObj();", n, element);
                w_.put(6, "{0}.get(a)[b].S_Copy(obj.{0}.get(a)[b]);", n);
                w_.put(5, "}} else {{");
                w_.put(6, "{0}.get(a)[b] = null;", n);
                w_.put(5, "}}");
                w_.put(4, "}}");
            } else {
                w_.put(4, "System.arraycopy(obj.{0}.get(a), 0, {0}.get(a), 0, obj.{0}.get(a).length);", n);
            }
            w_.put(3, "}}");
            break;
        default:
            if (isPlain(f.e_fieldType)) {
                w_.put(2, "{0} = obj.{0};", n);
            } else {
                context_.log.EF(kTag, "错误....不支持的类型....{0}..", baseTypeName(f.e_fieldType));
            }
            continue;
        }
        // Closes the if block opened by the nullable cases. A null in the source clears the target
        // too, so no old value survives the copy.
        w_.put(2, "}} else {{");
        w_.put(3, "{0} = null;", n);
        w_.put(2, "}}");
    }
    w_.put(1, "}}");
}

// Emits both toString forms; the one without parameters delegates to the one that appends to a
// StringBuilder, so the format is defined once.
void ClassWriter::ToString() {
    w_.raw(1, "@Override");
    w_.raw(1, "public String toString() {");
    w_.raw(2, "StringBuilder ssb = new StringBuilder();");
    w_.raw(2, "toString(ssb);");
    w_.raw(2, "return ssb.toString();");
    w_.raw(1, "}");
    w_.raw(1, "@Override");
    w_.raw(1, "public void toString(StringBuilder ssb) {");
    // Appended directly, not through String.format, so the tag needs escaping as a literal but no
    // doubled percent signs.
    w_.put(2, "ssb.append(\"{0}==>{{ \");", literal(class_.a_title4_tag));
    for (const Java_Field& f : class_.o_fields) {
        const CField& attribute = *f.CField;
        // A field without a display name is labelled with its index, for example "3=%s, ".
        const std::string label = formatLiteral(attribute.o_chineseName.empty() ? std::to_string(attribute.o_index)
                                                                                : attribute.o_chineseName);
        const std::string& n = f.Name;
        switch (f.e_fieldType) {
        case B::e012_string:
            w_.put(2, "ssb.append(String.format(\"{0}=%s, \",{1}==null?\"null\":{1}));", label, n);
            break;
        case B::e014_Int4:
        case B::e021_weData:
            w_.put(2, "ssb.append(String.format(\"{0}=%s, \",{1}==null?\"null\":{1}.toString()));", label, n);
            break;
        case B::e018_array:
            // Short arrays print their contents, longer ones only their length: 4 elements are
            // listed, while 5 elements print as "[5]". Lists below follow the same limit.
            w_.put(2,
                   "ssb.append(String.format(\"{0}=[%s], \",{1}==null?\"[0]\":{1}.length>4?{1}.length: "
                   "C_String.ToStringLog({1})));",
                   label, n);
            break;
        case B::e026_list:
            w_.put(2,
                   "ssb.append(String.format(\"{0}=[%s], \",{1}==null?\"[0]\":{1}.size()>4?{1}.size(): "
                   "C_String.ToStringLog({1})));",
                   label, n);
            break;
        case B::e019_arrayArray:
            w_.put(2, "ssb.append(String.format(\"{0}=[%s], \",{1}==null?0:{1}.size()));", label, n);
            break;
        case B::e037_dic:
            report(f);
            w_.put(2, "ssb.append(String.format(\"{0}=[%s], \",{1}==null?0:{1}.size()));", label, n);
            break;
        case B::e017_Enum: w_.put(2, "ssb.append(String.format(\"{0}=%s, \",{1}));", label, n); break;
        default:
            if (isPlain(f.e_fieldType)) {
                w_.put(2, "ssb.append(String.format(\"{0}=%s, \",{1}));", label, n);
            } else {
                report(f);
                w_.put(2, "ssb.append(String.format(\"{0}=%s, \",{1}==null?\"null\":{1}.toString()));", label, n);
            }
            break;
        }
    }
    w_.raw(2, "ssb.append(\"}\");");
    w_.raw(1, "}");
}

// Emits the class that registers each record type with its id, a new instance and its tag. Full
// names are used, so no import of the record classes is needed.
void S_GenRegister(const Java_Assembly& assembly, CodeWriter& w) {
    w.raw(0, "public class weData_RegisterWeData {");
    w.raw(1, "public static void S_RegisterWeDataType() {");
    w.endLines(2);
    w.endLines(2);
    // The views point into the tags owned by the assembly, which outlives this call.
    std::vector<std::string_view> tagsOf;
    for (const auto& recordClass : assembly.o_classList) tagsOf.push_back(recordClass->a_title4_tag);
    const std::string tags = tagList(tagsOf);
    w.put(2, "//{0}", tags).endLines();
    for (const auto& recordClass : assembly.o_classList) {
        w.put(2, "WeData.S_RegisterWeDataType({2},new {0}(),\"{1}\",null);", recordClass->FullName,
              literal(recordClass->a_title4_tag), recordClass->a_title4_onlyId.ToString(","));
    }
    w.endLines();
    w.raw(1, "}");
    w.raw(0, "}");
    w.endLines(5);
}

// Writes the registration class first and then one file per record. The registration is written
// even if no class was kept, in which case the method body holds no registration calls.
void S_gen_assembly(CodegenContext& context, const Java_Assembly& assembly) {
    // lexically_normal resolves "." and ".." as text only, without following links on disk. A
    // relative path is taken from the current working directory.
    const fs::path root = fs::absolute(fs::path(assembly.o_savePath)).lexically_normal();
    CodeWriter registration;
    registration.put(0, "package {0};", assembly.o_namespace);
    registration.append(ss_using);
    S_GenRegister(assembly, registration);
    // The folder is derived from the same string as the package line. The file name is the same
    // for each module, so this folder is what keeps their registrations apart.
    const fs::path folder = root / replaceAll(assembly.o_namespace, ".", "/");
    C_Tools::S_FixDir(folder / "weData_RegisterWeData.java");
    context.log.i(kTag, "生成路径....." + folder.string());
    // The Java compiler rejects a byte order mark at the start of a source file, so none is
    // written, here or for the classes below.
    writeTextFile(folder / "weData_RegisterWeData.java", registration.text(), ByteOrderMark::Without);

    for (const auto& recordClass : assembly.o_classList) {
        CodeWriter source;
        ClassWriter(context, *recordClass, source).write();
        // The dots are replaced before the extension is added, so its own dot survives:
        // "weData.dto.shop.Item" becomes weData/dto/shop/Item.java. Java requires a public class
        // to match its file name, so the last part of FullName must equal Name.
        const fs::path file = root / (replaceAll(recordClass->FullName, ".", "/") + ".java");
        C_Tools::S_FixDir(file);
        writeTextFile(file, source.text(), ByteOrderMark::Without);
    }
}

} // namespace

// Works in two passes: first all models are built, then the files are written. An exception while
// building a model therefore leaves the existing sources untouched.
void We_GenerateCodeEditor13_java::S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                                                  const std::vector<std::shared_ptr<C_Assembly>>& assemblys) {
    const fs::path& root = context.settings.javaRoot;
    if (root.empty()) throw WriteError("the Java output folder is not set");
    std::error_code error;
    fs::create_directories(root, error);
    // The error code is tested rather than the return value, because create_directories also
    // returns false when the folder already exists.
    if (error) throw WriteError("cannot create folder " + root.string() + ": " + error.message());

    std::vector<std::unique_ptr<Java_Assembly>> models;
    for (size_t i = 0; i < assemblys.size(); ++i) {
        const C_Assembly& assembly = *assemblys[i];
        context.log.iF(tag, "程序集__{0}_____{1}__ ", i, assembly.o_savePath);
        // An assembly without classes is logged but gets no model, so no registration file is
        // written for it.
        if (assembly.o_classList.empty()) continue;
        auto model = std::make_unique<Java_Assembly>(context, assembly.S_ToXml(context));
        model->o_savePath = root.string();
        models.push_back(std::move(model));
    }
    for (size_t j = 0; j < models.size(); ++j) {
        context.log.iF(tag, "程序集__{0}_____{1} ", j, models[j]->xml.o_savePath);
        S_gen_assembly(context, *models[j]);
    }
}

} // namespace pellomar::codegen
