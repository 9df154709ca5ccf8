// C sources: a struct and its functions per record class, and one registration function for all of them.
#include "codegen/record_model.h"
#include "codegen/type_tables.h"

namespace pellomar::codegen {

namespace {

using B = E_BaseType;
constexpr std::string_view kTag = We_GenerateCodeEditor05_c::tag;

// The order matters. ABC.Item becomes ABC_Item, but if the dots were replaced first, the new C_
// inside it would be removed too and leave ABItem. Every C_ in the name goes, not just one at the
// start.
std::string cleanTypeName(std::string_view fullName) { return replaceAll(replaceAll(fullName, "C_", ""), ".", "_"); }

} // namespace

struct CC_Assembly;
struct CC_Class;

// One record field as the C generator sees it: the names are turned into C identifiers once, here,
// and the emitting functions below use them as they are. The untouched source field is kept in
// xml.
struct CC_Field {
    CC_Field(CC_Class& parent, const Xml_Field& xml)
        : parent(&parent), xml(xml), o_name(ClearChinese0(xml.o_name)), o_原始类型(cleanTypeName(xml.o_typeFullName)),
          CField(xml.CField), e_fieldType(xml.e_fieldType), o_arraySubTypeName(cleanTypeName(xml.o_arraySubTypeName)),
          o_arraySubType(xml.o_arraySubType) {
        // Set in the body and not in the initialiser list because members are initialised in the
        // order of their declaration: o_typeName comes before e_fieldType, which would still be
        // unset at that point.
        o_typeName = cTypeText(e_fieldType, o_原始类型);
    }

    // Points back to the owning class, so a CC_Class must keep its address once its fields exist.
    // CC_Assembly sees to that by holding its classes through unique_ptr.
    CC_Class* parent;
    Xml_Field xml;
    std::string o_name;
    std::string o_原始类型;
    std::string o_typeName;
    // The type has to be qualified because the member bears the same name. The emitting functions
    // take the field's index and its descriptive texts from here.
    std::shared_ptr<codegen::CField> CField;
    E_BaseType e_fieldType;
    std::string o_arraySubTypeName;
    E_BaseType o_arraySubType;
};

// One record class with its C names worked out. Building one also enters it in the context's
// dictionary, so the constructor has an effect beyond the object itself.
struct CC_Class {
    CC_Class(CodegenContext& context, CC_Assembly& parent, const Xml_Class& xml)
        : xml(xml), parent(&parent), o_namespace(replaceAll(xml.o_namespace.value_or(""), ".", "_")),
          a_title4_objId(xml.a_title4_objId),
          a_title4_linkTypeFullName(replaceAll(xml.a_title4_linkTypeFullName, ".", "_")),
          a_title4_genType(xml.a_title4_genType), a_title4_tag(xml.a_title4_tag), a_title4_onlyId(xml.a_title4_onlyId),
          BaseTypeName(xml.BaseTypeName), BaseTypeFullName(replaceAll(xml.BaseTypeFullName, ".", "_")) {
        // Namespace a.b and name C_Item give a_b_Item, as long as ClearChinese0 leaves Item
        // unchanged. The result serves as struct name, function prefix and file name, and it has
        // to agree with what cleanTypeName makes of a field's full type name, or the include
        // lookup in S_GenHead finds nothing.
        o_FullName = o_namespace + "_" + ClearChinese0(replaceAll(xml.o_name, "C_", ""));
        for (const Xml_Field& field : xml.o_fields) o_fields.emplace_back(*this, field);
        // S_GenHead looks up the classes of other fields here, so all classes of all assemblies
        // must be built before the first header is generated. A second class with the same full
        // name replaces the earlier entry.
        context.o_dic[o_FullName] = CC_ClassRef{o_namespace, o_FullName};
    }

    Xml_Class xml;
    CC_Assembly* parent;
    std::string o_namespace;
    std::string o_FullName;
    uint64_t a_title4_objId;
    std::string a_title4_linkTypeFullName;
    int32_t a_title4_genType;
    std::string a_title4_tag;
    CInt4 a_title4_onlyId;
    std::string BaseTypeName;
    std::string BaseTypeFullName;
    std::vector<CC_Field> o_fields;
};

struct CC_Assembly {
    /// Classes outside any namespace, or with an array of an unknown element type, cannot be named or written in
    /// C; they are reported and left out.
    CC_Assembly(CodegenContext& context, const Xml_Assembly& xml)
        : xml(xml), o_savePath(xml.o_savePath), Namespace(replaceAll(xml.o_namespace, ".", "_")) {
        for (const Xml_Class& recordClass : xml.o_classList) {
            // Only an absent namespace leads here. The log gets the original name, because no C
            // name can be formed for the class.
            if (!recordClass.o_namespace) {
                context.log.EF(kTag, "错误....类型没有命名空间,跳过该类型....{0}", recordClass.o_fullName);
                continue;
            }
            if (const Xml_Field* field = fieldWithoutElement(recordClass)) {
                reportMissingElement(context.log, kTag, recordClass.o_fullName, field->o_name, field->o_typeFullName);
                continue;
            }
            // Each class lives in its own allocation, so the pointers its fields hold stay valid
            // when this vector grows.
            o_classList.push_back(std::make_unique<CC_Class>(context, *this, recordClass));
        }
    }

    Xml_Assembly xml;
    std::string o_savePath;
    std::string Namespace;
    std::vector<std::unique_ptr<CC_Class>> o_classList;
};

namespace {

/// The common opening: "?" stands for a double quote and "@" for the include prefix of the file's folder.
const std::string ss_using0 = std::string("\n\n\n\n\n") + std::string(kGeneratedBanner) + R"(#include <stdio.h>
//#include <iostream>
#include ?../@WeData.h?
#include ?../@WeDataTools.h?
//#include ?../../@cLibrary/log/C_Log.h?
#include ?../../@cLibrary/C_Int4.h?
#include ?../../@cLibrary/A_Attribute.h?
#include ?../../@cLibrary/Binary/BinaryWriter.h?
#include ?../../@cLibrary/Binary/BinaryReader.h?
#include ?../../@cLibrary/c_baseType.h?
#include ?../../@cLibrary/cpPlatform.h?
#include ?../../@cLibrary/Array.h?
#include ?../../@cLibrary/C_Log.h?
//using namespace std;
#ifdef __cplusplus
extern ?C? {
#endif
)";

// Closes the extern block that the opening text starts, so a header must contain both or neither.
constexpr std::string_view ss_end = "\n\n\n#ifdef __cplusplus\n}\n#endif\n\n\n";

// The prefix is the way up from the file's folder to the output root. With ../ the line for
// WeData.h includes ../../WeData.h, as a class file in its namespace folder needs; with an empty
// prefix it includes ../WeData.h, for the register header in the root itself. The replacement
// covers the banner too, so a question mark or at sign there would also change.
std::string opening(std::string_view prefix) { return replaceAll(replaceAll(ss_using0, "?", "\""), "@", prefix); }

std::string literal(std::string_view text) { return escapeLiteral(text, LiteralStyle::C); }

// The C lines for one base type. They are templates for CodeWriter::put, so {0} is the field name
// and a doubled brace comes out as one. The value and read lines of a row form a pair: a change to
// what one writes needs the same change in what the other consumes.
struct Rw {
    B code;
    std::string_view guard;
    std::string_view value; // {1}: a code name
    std::string_view read;  // {1}: a code name or the type text
};

// The writer's guard and value line and the reader's line per base type. Codes 20, 26 and 37 are unsupported:
// they write a zero word and read one back.
constexpr std::array<Rw, 19> kRows{{
    {B::e001_bool, "if (this->{0} != cp_false) {{", "Binary_WriteChar(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadBoolean(bytes);"},
    {B::e003_byte, "if (this->{0} != 0) {{", "Binary_WriteByte(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadByte(bytes);"},
    {B::e004_short, "if (this->{0} != 0) {{", "Binary_WriteInt16(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadInt16(bytes);"},
    {B::e005_ushort, "if (this->{0} != 0) {{", "Binary_WriteUInt16(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadUInt16(bytes);"},
    {B::e006_int, "if (this->{0} != 0) {{", "Binary_WriteInt32(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadInt32(bytes);"},
    {B::e007_uint, "if (this->{0} != 0) {{", "Binary_WriteUInt32(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadUInt32(bytes);"},
    {B::e008_float, "if (this->{0} != 0) {{", "Binary_WriteFloat(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadFloat(bytes);"},
    {B::e009_double, "if (this->{0} != 0) {{", "Binary_WriteDouble(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadDouble(bytes);"},
    {B::e010_long, "if (this->{0} != 0) {{", "Binary_WriteInt64(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadInt64(bytes);"},
    {B::e011_ulong, "if (this->{0} != 0) {{", "Binary_WriteUInt64(binaryWriter,this->{0});//值",
     "this->{0} = Binary_ReadUInt64(bytes);"},
    {B::e012_string, "if (string_IsNullOrEmpty(this->{0})==cp_false) {{",
     "Binary_WriteByteObj(binaryWriter,this->{0}, {1});", "this->{0} = Binary_ReadByteObj(bytes,{1},uintObjDic);"},
    {B::e014_Int4, "if (this->{0} != NULL && this->{0}!=C_Int4_Zero()) {{",
     "Binary_WriteByteObj(binaryWriter,this->{0}, {1});", "this->{0} = Binary_ReadByteObj(bytes,{1},uintObjDic);"},
    {B::e017_Enum, "if (this->{0} != 0) {{", "Binary_Writeint16(binaryWriter,(short)this->{0});//值",
     "this->{0} = ({1}) Binary_ReadInt16(bytes);"},
    {B::e018_array, "if (this->{0} != NULL) {{", "Binary_WriteByteArray(binaryWriter,this->{0}, {1});//数组",
     "this->{0} = Binary_ReadByteArray(bytes, {1},uintObjDic);"},
    {B::e019_arrayArray, "if (this->{0} != NULL) {{", "Binary_WriteByteArrayArray(binaryWriter,this->{0}, {1});//数组",
     "this->{0} = Binary_ReadByteArrayArray(bytes,{1}, uintObjDic);"},
    {B::e021_weData, "if (this->{0} != NULL) {{", "Binary_WriteByteObj(binaryWriter, this->{0},{1});//WeData对象",
     "this->{0} = Binary_ReadByteObj(bytes,{1},uintObjDic);"},
    {B::e020_obj, "if (this->{0} != NULL) {{", "Binary_WriteObj(binaryWriter,(uint)0);//未知obj..不支持的类型",
     "this->{0} = Binary_ReadUInt32(bytes);//..不支持的类型"},
    {B::e026_list, "if (this->{0} != NULL && this->{0}.Count>0) {{",
     "Binary_WriteList(binaryWriter,(uint)0);//list..不支持的类型",
     "this->{0} = Binary_ReadUInt32(bytes);//..不支持的类型"},
    {B::e037_dic, "if (this->{0} != NULL && this->{0}.Count>0) {{",
     "Binary_WriteDic(binaryWriter,(uint)0);//dic..不支持的类型",
     "this->{0} = Binary_ReadUInt32(bytes);//..不支持的类型"},
}};

// Gives null for a base type without a row. Both callers test for that, report the field and leave
// out its value or read line.
const Rw* rowOf(B code) {
    for (const Rw& row : kRows) {
        if (row.code == code) return &row;
    }
    return nullptr;
}

// These types do have rows, so their lines are still generated; the callers ask here in order to
// report them as well.
bool unsupported(B code) { return code == B::e020_obj || code == B::e026_list || code == B::e037_dic; }

/// The code a value line names: the element's for arrays, the field's own otherwise.
std::string codeArgument(const CC_Field& field) {
    // For an array the element type is what the runtime call needs, since the row already says
    // that it is an array.
    if (field.e_fieldType == B::e018_array || field.e_fieldType == B::e019_arrayArray)
        return baseTypeName(field.o_arraySubType);
    // An enum is read as a 16-bit number and cast back, so its read line needs the C type name
    // here and not a code name. Rows without {1} ignore this argument, which formatTemplate
    // allows.
    if (field.e_fieldType == B::e017_Enum) return field.o_typeName;
    return baseTypeName(field.e_fieldType);
}

// Writes a class's header: includes of the record types it uses, the common opening, the struct
// with its function slots and data, and the prototypes of the functions that S_GenClass defines.
// The names and signatures here and there must be changed together.
void S_GenHead(E_CodeType, const CC_Class& recordClass, CodeWriter& w, const CodegenContext& context) {
    const std::string& n = recordClass.o_FullName;
    w.put(0, "#pragma once").endLines(2);
    for (const CC_Field& field : recordClass.o_fields) {
        const std::string* key = nullptr;
        if (field.e_fieldType == B::e021_weData) key = &field.o_原始类型;
        else if (field.o_arraySubType == B::e021_weData) key = &field.o_arraySubTypeName;
        if (!key) continue;
        // The key is the cleaned type name: a.b.C_Item is looked up as a_b_Item, the form in which
        // CC_Class registered itself. A type that is not found, such as one belonging to a class
        // that was left out, gets no include line.
        if (auto found = context.o_dic.find(*key); found != context.o_dic.end()) {
            w.put(0, "#include \"../{0}/{1}.h\"", found->second.o_namespace, found->second.o_FullName);
        }
    }
    w.append(opening("../")).endLines(2);
    w.put(0, "#define {0}_TypeTag  \"{0}\";", n);
    w.endLines(3);
    w.put(0, "//----{0}---", recordClass.a_title4_tag);
    w.put(0, "typedef struct {0}{{", n);
    w.put(1, "int m_SerializableId;//序列化时使用的实例id");
    w.put(1, "C_Int4* m_typeId;");
    w.put(1, "char* m_typeTag;");
    w.put(1, "uint M_Value<C_Obj>MemrySize;");
    w.put(1, "//-----------------对象方法");
    // Inside the struct's own body C knows the type only as struct N, because the typedef name
    // exists only after the closing brace. Each slot from here to S_DeSerializationByte is filled
    // by the list of names in S_GetNewObj, so a new slot needs an entry there.
    w.put(1, "struct {0}* (*S_new)();", n);
    w.put(1, "void (*S_GetClassObjs)(struct {0}* this2, Array* weDataArray);", n);
    w.put(1, "A_Field* (*S_GetWeFields)(struct {0}* this2, int* len);", n);
    w.put(1, "void (*S_ClearData)(struct {0}* this2);", n);
    w.put(1, "void (*S_SerializableByte)(struct {0}* this2, BinaryWriter* binaryWriter);", n);
    w.put(1,
          "void (*S_DeSerializationByte)(struct {0}* this2, BinaryReader* bytes, ulong endPosition, HashTable* "
          "uintObjDic);",
          n);
    w.put(1, "//-----------------对象数据");
    for (const CC_Field& field : recordClass.o_fields) {
        // Names and explanations are passed as arguments and not put into the template, so braces
        // in them are copied and not read as placeholders.
        w.put(0, "\t//-{0}----{1}----{2}", field.o_原始类型, field.CField->o_index, field.CField->o_chineseName);
        w.put(0, "\t{0} {1};//--{2}", field.o_typeName, field.o_name, field.CField->o_chineseExplain);
    }
    w.put(0, "}} {0};", n);
    w.endLines();
    w.put(0, "{0} *{0}_new();", n);
    w.put(0, "C_Int4 *{0}_TypeId();", n);
    w.put(0, "void {0}_GetClassObjs({0} *this2, Array* weDataArray);", n);
    w.put(0, "A_Field *{0}_GetWeFields({0} *this2, int *len);", n);
    w.put(0, "void {0}_ClearData({0} *this2);", n);
    w.put(0, "void {0}_SerializableByte({0} *this2, BinaryWriter* binaryWriter);", n);
    w.put(0, "void {0}_DeSerializationByte({0} *this2, BinaryReader* bytes, ulong endPosition, HashTable* uintObjDic);",
          n);
    w.append(ss_end);
}

// Emits the function that creates an object. malloc leaves the memory unset, so the generated code
// sets the bookkeeping members, calls N_ClearData for the data fields and then fills the function
// slots, without which calls through the object would jump to an undefined address.
void S_GetNewObj(const CC_Class& recordClass, CodeWriter& w) {
    const std::string& n = recordClass.o_FullName;
    w.put(0, "{0}* {0}_new() {{", n);
    w.put(1, "{0}* this = ({0}*)malloc(sizeof({0}));", n);
    w.put(1, "this->m_SerializableId = -1;");
    w.put(1, "this->m_typeId = {0}_TypeId();", n);
    // The tag goes into a C string literal, so quotes, backslashes and control characters in it
    // have to be escaped first.
    w.put(1, "this->m_typeTag = \"{0}\";", literal(recordClass.a_title4_tag));
    w.put(1, "this->M_Value<C_Obj>MemrySize = sizeof({0});", n);
    w.put(1, "{0}_ClearData(this);", n);
    for (std::string_view function :
         {"S_new", "S_GetClassObjs", "S_GetWeFields", "S_ClearData", "S_SerializableByte", "S_DeSerializationByte"}) {
        // The pointer S_new holds N_new; the others hold N_ and their name without "S_".
        const std::string target = function == "S_new" ? "new" : std::string(function.substr(2));
        w.put(1, "this->{0} = {1}_{2};", function, n, target);
    }
    w.put(1, "return this;");
    w.put(0, "}}").endLines();
}

// Emits a type id that is created on first use and then kept. The global pointer starts as NULL by
// the rules of C, the first call fills it, and later calls return the same pointer.
void C_Int4_Get(const CC_Class& recordClass, CodeWriter& w) {
    const std::string& n = recordClass.o_FullName;
    w.put(0, "C_Int4* {0}_TypeId_;", n);
    w.put(0, "C_Int4* {0}_TypeId() {{", n);
    w.put(1, "if ({0}_TypeId_ == NULL) {{", n);
    // ToString with a comma yields the id's parts as a ready argument list for the call.
    w.put(2, "{0}_TypeId_ = C_Int4_Get({1});", n, recordClass.a_title4_onlyId.ToString(","));
    w.put(1, "}}");
    w.put(1, "return {0}_TypeId_;", n);
    w.put(0, "}}").endLines();
}

// Emits the function that puts fields back to their empty values: false, 0, NULL or a zero id. Two
// generated functions depend on it: N_new, because malloc sets nothing, and N_DeSerializationByte,
// because empty fields are not in the stream.
void S_Clear(const CC_Class& recordClass, CodeWriter& w) {
    w.put(0, "void {0}_ClearData( {0} *this ) {{", recordClass.o_FullName);
    for (const CC_Field& field : recordClass.o_fields) {
        w.put(1, "//{0}----{1}", field.CField->o_chineseName, field.CField->o_chineseExplain);
        switch (field.e_fieldType) {
        case B::e001_bool: w.put(1, "this->{0} = cp_false;", field.o_name); break;
        case B::e003_byte:
        case B::e004_short:
        case B::e005_ushort:
        case B::e006_int:
        case B::e007_uint:
        case B::e008_float:
        case B::e009_double:
        case B::e010_long:
        case B::e011_ulong:
        case B::e017_Enum: w.put(1, "this->{0} = 0;", field.o_name); break;
        case B::e012_string:
        case B::e018_array:
        case B::e019_arrayArray:
        case B::e021_weData: w.put(1, "this->{0} = NULL;//\"\"", field.o_name); break;
        // An id is reset to an object made of zeros and not to NULL, unlike the other pointer
        // fields.
        case B::e014_Int4: w.put(1, "this->{0} = C_Int4_GetInt5(0,0, 0, 0, 0);", field.o_name); break;
        default: break;
        }
    }
    w.put(0, "}}").endLines();
}

// Emits the function that adds an object's directly referenced records to weDataArray, in field
// order. Single records, arrays and nested arrays each need a different runtime call; fields of
// other types add nothing.
void S_GetClassObjs(const CC_Class& recordClass, CodeWriter& w) {
    w.put(0, "void {0}_GetClassObjs( {0} *this, Array* weDataArray) {{", recordClass.o_FullName);
    for (const CC_Field& field : recordClass.o_fields) {
        if (field.e_fieldType == B::e021_weData) {
            w.put(1, "Array_add(weDataArray, this->{0});", field.o_name);
        } else if (field.e_fieldType == B::e019_arrayArray && field.o_arraySubType == B::e021_weData) {
            w.put(1, "Array_addArrayArray(weDataArray, this->{0}, cp_false);", field.o_name);
        } else if (field.e_fieldType == B::e018_array && field.o_arraySubType == B::e021_weData) {
            w.put(1, "Array_addArray(weDataArray, this->{0}, cp_false);", field.o_name);
        }
    }
    w.put(0, "}}").endLines();
}

void reportUnsupported(const CodegenContext& context, const CC_Class& recordClass, const CC_Field& field,
                       bool escapedEnd) {
    context.log.EF(
        kTag, escapedEnd ? "错误....不支持的类型....{0}....{1}....{2}\\n" : "错误....不支持的类型....{0}....{1}....{2}",
        recordClass.o_FullName, field.o_name, field.o_typeName);
}

// Emits the writer. An object is its type id, its instance id and a head, followed by one index
// byte and a value for each field that passes its guard, and then the end call, which gets the
// start position back. A field at its empty value is left out altogether.
void S_SerializableByes(const CC_Class& recordClass, CodeWriter& w, const CodegenContext& context) {
    w.put(0, "void {0}_SerializableByte({0} *this, BinaryWriter* binaryWriter) {{", recordClass.o_FullName);
    w.put(1, "Binary_WriteInt32(binaryWriter,this->m_typeId->o_id);");
    w.put(1, "Binary_WriteInt32(binaryWriter,this->m_SerializableId);");
    w.put(1, "uint startPosition = Binary_WriterByteHead(binaryWriter);");
    for (const CC_Field& field : recordClass.o_fields) {
        const Rw* row = rowOf(field.e_fieldType);
        if (!row || unsupported(field.e_fieldType)) reportUnsupported(context, recordClass, field, false);
        w.put(1, row ? row->guard : "if (this->{0} != null) {{", field.o_name);
        // The index is written as a single byte and read back as one, so o_index must lie between
        // 0 and 255.
        w.put(2, "Binary_WriteChar(binaryWriter,(byte){0});", field.CField->o_index);
        if (row) w.put(2, row->value, field.o_name, codeArgument(field));
        w.put(1, "}}");
    }
    w.put(1, "Binary_WriterByteEnd(binaryWriter,startPosition);");
    w.put(0, "}}").endLines();
}

// Emits the reader, the counterpart of the function above: it starts after the ids and the head,
// and takes index and value pairs until the end position. Fields may come in any order, since each
// is chosen by its index.
void S_DeSerializationByte(const CC_Class& recordClass, CodeWriter& w, const CodegenContext& context) {
    const std::string& n = recordClass.o_FullName;
    w.put(0, "void {0}_DeSerializationByte({0} *this, BinaryReader* bytes,ulong endPosition, HashTable* uintObjDic) {{",
          n);
    w.put(1, "//LogErrorFormat(\"反序列化...开始.____.{0}\\n\");", n);
    // Has to run before the loop. The writer omits empty fields, so a reused object would
    // otherwise keep old values for them.
    w.put(1, "{0}_ClearData(this);", n);
    w.put(1, "while(bytes->offect < endPosition) {{");
    w.put(2, "byte index = Binary_ReadByte(bytes);");
    w.put(2, "//LogErrorFormat(\"____.%d.__.%zu_\\n\", index, bytes->offect);");
    w.put(2, "switch (index) {{");
    for (const CC_Field& field : recordClass.o_fields) {
        const Rw* row = rowOf(field.e_fieldType);
        if (!row) reportUnsupported(context, recordClass, field, true);
        else if (unsupported(field.e_fieldType)) reportUnsupported(context, recordClass, field, false);
        // The index becomes a case label, so two fields of one class must not share it; C rejects
        // duplicate labels.
        w.put(3, "case {0}:", field.CField->o_index);
        // No length is stored per field. The read line must consume exactly the bytes that the
        // value line wrote, or the next index would be taken from the middle of a value.
        if (row) w.put(4, row->read, field.o_name, codeArgument(field));
        w.put(4, "break;");
    }
    w.put(3, "default:");
    // The percent signs belong to the generated call and pass through untouched, as the template
    // engine looks only at braces. Just the class name is filled in now.
    w.put(4, "LogErrorFormat(\"反序列化错误.____.{0}.____.%d__.%zu\\n\", index, bytes->offect);", n);
    w.put(4, "break;");
    w.put(2, "}}");
    w.put(1, "}}");
    w.put(0, "}}").endLines();
}

// Writes a class's source file. The header included first declares the functions, so N_new can
// refer to functions that are defined further down, and the order of these calls is free.
// N_GetWeFields is a stub that returns NULL and leaves len alone.
void S_GenClass(E_CodeType, const CC_Class& recordClass, CodeWriter& w, const CodegenContext& context) {
    w.put(0, "#include \"{0}.h\"", recordClass.o_FullName).endLines();
    S_GetNewObj(recordClass, w);
    C_Int4_Get(recordClass, w);
    S_Clear(recordClass, w);
    S_GetClassObjs(recordClass, w);
    w.put(0, "A_Field * {0}_GetWeFields( {0} *this ,int *len) {{ return NULL; }}", recordClass.o_FullName).endLines();
    S_SerializableByes(recordClass, w, context);
    S_DeSerializationByte(recordClass, w, context);
}

// Writes the register header and source in the output root. The generated function creates one
// object of each class with N_new and hands it to the runtime together with its id and tag.
void S_GenRegister(const std::vector<std::unique_ptr<CC_Assembly>>& assemblys, OwnedOutputRoot& root) {
    CodeWriter head;
    head.append("#pragma once").append(opening(""));
    head.put(0, "void S_RegisterAllWeDataType();");
    head.append(ss_end);
    root.write("WeData_Register.h", head.text(), ByteOrderMark::With);

    CodeWriter source;
    source.endLines(3);
    source.put(0, "#include \"WeData_Register.h\"").endLines();
    for (const auto& assembly : assemblys) {
        source.endLines();
        for (const auto& recordClass : assembly->o_classList) {
            // The path is relative to the root and must match the folder and file name that
            // S_GenerateCode uses for the class header.
            source.put(0, "#include \"{0}/{1}.h\"", recordClass->o_namespace, recordClass->o_FullName);
        }
    }
    source.put(0, "void S_RegisterAllWeDataType() {{");
    for (const auto& assembly : assemblys) {
        source.endLines(2);
        // The views point into the tags of the classes, which stay alive in the assembly while the
        // list is built.
        std::vector<std::string_view> tagsOf;
        for (const auto& recordClass : assembly->o_classList) tagsOf.push_back(recordClass->a_title4_tag);
        const std::string tags = tagList(tagsOf);
        source.put(1, "//{0}", tags).endLines();
        for (const auto& recordClass : assembly->o_classList) {
            // The placeholders are not in argument order: {3}, the parts of the id, is written
            // first, and {2} puts NULL last.
            source.put(0, "\tWeData_RegisterWeDataType({3}, {0}_new(), \"{1}\", {2});", recordClass->o_FullName,
                       literal(recordClass->a_title4_tag), "NULL", recordClass->a_title4_onlyId.ToString(","));
        }
    }
    source.endLines();
    source.put(0, "}}");
    root.write("WeData_Register.c", source.text(), ByteOrderMark::With);
}

} // namespace

// Runs the whole C generation in three steps: empty the output folder, build the models, write the
// files. The register files and the class files come from the same models, so a class that
// CC_Assembly left out is missing from both.
void We_GenerateCodeEditor05_c::S_GenerateCode(CodegenContext& context, E_CodeType codeType,
                                               const std::vector<std::shared_ptr<C_Assembly>>& assemblys) {
    // Empties the folder or throws WriteError before any model is built, so a refused folder ends
    // the run with nothing generated.
    OwnedOutputRoot root(context.settings.cRoot);
    std::vector<std::unique_ptr<CC_Assembly>> models;
    for (const Xml_Assembly& snapshot : snapshotsWithClasses(context, tag, assemblys)) {
        // This loop must finish before the class loop below: a header may include a class of a
        // later assembly, and that class enters the dictionary only when its model is built. The
        // unique_ptr keeps each assembly in place, since its classes hold a pointer to it.
        models.push_back(std::make_unique<CC_Assembly>(context, snapshot));
    }
    S_GenRegister(models, root);
    for (const auto& assembly : models) {
        for (const auto& recordClass : assembly->o_classList) {
            CodeWriter head;
            S_GenHead(codeType, *recordClass, head, context);
            const std::string folder = recordClass->o_namespace;
            root.write(folder + "/" + recordClass->o_FullName + ".h", head.text(), ByteOrderMark::With);
            // A fresh writer for each file, so no text of the header is carried into the source.
            CodeWriter source;
            S_GenClass(codeType, *recordClass, source, context);
            context.log.iF(tag, "保存路径.........{0}....{1}", recordClass->o_namespace, recordClass->o_FullName);
            root.write(folder + "/" + recordClass->o_FullName + ".c", source.text(), ByteOrderMark::With);
        }
    }
}

} // namespace pellomar::codegen
