/*
 * Pins down the record formats byte by byte and character by character, together with the ids,
 * type codes and field tables they rest on. A record is written as a root marker, a type id, a
 * record number and its numbered fields; reading looks the type id up in a static registry to
 * create the object, then links references by record number. The fixture rebuilds that registry
 * before each of its tests, and the captured log shows which bad input was reported.
 */
#include "log_capture.h"
#include "utils/records/package_records.h"
#include "utils/records/we_data_tools.h"
#include "utils/text/string_extend.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using testing::CapturedLog;
using Bytes = std::vector<uint8_t>;

/// A record that can point at others of its kind, for graphs with sharing and cycles.
class Node : public WeRecord<Node> {
public:
    static constexpr std::string_view kFullName = "tests.Node";
    // The id 300_4_99_1 has to match the one this type is registered under in the fixture, because
    // a reader finds the type through it. The leading number of each field is what appears in the
    // data.
    static const WeFieldTable& weTable() {
        static const WeFieldTable table = WeFieldTable::make<Node>(
            CTitle4(300, 4, 99, 1, "节点", nullptr, 1), weField(1, &Node::name, "name", "名字"),
            weField(2, &Node::next, "next", "下一个"), weField(3, &Node::friends, "friends", "朋友"),
            weField(4, &Node::weights, "weights", "权重"), weField(5, &Node::grid, "grid", "表格"),
            weField(6, &Node::where, "where", "位置"));
        return table;
    }
    std::string name;
    std::shared_ptr<Node> next;
    std::vector<std::shared_ptr<Node>> friends;
    std::vector<float> weights;
    std::vector<std::vector<int16_t>> grid;
    glm::vec2 where{0};
};

class RecordsTest : public ::testing::Test {
protected:
    // The registry is static and outlives a test. It is cleared first because registering a type
    // again is logged as an error, which would disturb the tests that count log lines.
    void SetUp() override {
        WeData::S_RegisterWeDataTypeClear();
        C_Register_Tovrin::S_RegisterWeDataType();
        C_Register_OpxUtils::S_RegisterWeDataType();
        C_Register_OplexCommon::S_RegisterWeDataType();
        WeData::S_RegisterWeDataType(300, 4, 99, 1, std::make_shared<Node>(), "节点");
    }
    CapturedLog log;
};

// Steps three characters at a time, so bytes must be separated by exactly one character. A literal
// continued on the next line therefore ends with a space.
Bytes hex(std::string_view text) {
    Bytes out;
    for (size_t n = 0; n + 1 < text.size(); n += 3)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(text.substr(n, 2)), nullptr, 16)));
    return out;
}

Bytes idBytes(const CInt4* id) {
    BinaryWriter w;
    w.Write(id);
    return w.S_ToBytes();
}

// Equal ids share one instance, which is why pointers are compared throughout.
TEST(CInt4Test, NamesParseToOneInternedInstance) {
    const CInt4* id = CInt4::Get("1_2_3_4");
    EXPECT_EQ(id, CInt4::Get("1.2.3.4"));
    EXPECT_EQ(id, CInt4::Get("1,2，3 4"));
    EXPECT_EQ(id, CInt4::Get(1, 2, 3, 4));
    EXPECT_EQ(id->o_lengthType(), ELengthType::e04_byte4);
    // Each part fits a byte, so the packed id is 0x01020304 = 16909060.
    EXPECT_EQ(id->o_id(), 16909060);
    // Too few parts, or a part that isn't a number, give the zero id. Surplus parts are ignored,
    // which is why a file name with its extension still parses.
    for (const char* bad : {"1_2_3", "x_1_2_3", ""}) EXPECT_EQ(CInt4::Get(bad), CInt4::zero) << bad;
    EXPECT_EQ(CInt4::Get("1_2_3_4_5"), id);
    EXPECT_EQ(CInt4::Get("10_2_3_4.png"), CInt4::Get(10, 2, 3, 4));
}

TEST(CInt4Test, LengthTypesAndPackedIds) {
    struct Case {
        std::array<int32_t, 4> parts;
        ELengthType type;
        int64_t id;
    };
    // Short parts sit 16 bits apart: 300·2^48 + 1·2^32 + 2·2^16 + 3 gives the first id. The low
    // two parts count as a signed 32-bit number that is added on: 40000·65536 + 5 wraps to
    // −1673527291, and a second part of 1 adds 4294967296, giving 2621440005.
    const Case cases[] = {
        {{300, 1, 2, 3}, ELengthType::e10_short4, 84442497308295171LL},
        {{200, 0, 0, 1}, ELengthType::e04_byte4, -939524095},
        {{-1, 0, 0, 0}, ELengthType::e10_short4, -281474976710656LL},
        {{70000, 0, 0, 0}, ELengthType::e12_int8, 0},
        {{0, 0, 40000, 5}, ELengthType::e10_short4, -1673527291},
        {{0, 1, 40000, 5}, ELengthType::e10_short4, 2621440005LL},
    };
    for (const Case& c : cases) {
        const CInt4* id = CInt4::Get(c.parts[0], c.parts[1], c.parts[2], c.parts[3]);
        EXPECT_EQ(id->o_lengthType(), c.type) << id->ToString();
        EXPECT_EQ(id->o_id(), c.id) << id->ToString();
    }
    EXPECT_EQ(CInt4::Get(0, 0, 0, 0), CInt4::zero);
    EXPECT_EQ(CInt4::zero->o_lengthType(), ELengthType::e00_null);
    EXPECT_EQ(CInt4::minValue->o_id(), INT64_MIN);
    // A number is split by its size: 258 is 1·256 + 2 in byte steps, while 4295098371 is split in
    // 16-bit steps. The resulting 0_1_2_3 packs as bytes again, to 0x010203 = 66051, so packing
    // need not return the number an id was made from.
    EXPECT_EQ(CInt4::Get(int64_t(258)), CInt4::Get(0, 0, 1, 2));
    EXPECT_EQ(CInt4::Get(int64_t(4295098371LL)), CInt4::Get(0, 1, 2, 3));
    EXPECT_EQ(CInt4::Get(0, 1, 2, 3)->o_id(), 66051);
}

TEST(CInt4Test, TextsAndByteForms) {
    EXPECT_EQ(CInt4::Get(-5, 0, 0, 1)->ToString(), "-5_0_0_1");
    EXPECT_EQ(CInt4::Get(4, 8, 11, 5)->ToString(","), "4,8,11,5");
    EXPECT_EQ(CInt4::Get(4, 8, 11, 5)->ToString0(), "4,8,11,5");
    EXPECT_EQ(CInt4::Get(4, 8, 11, 5)->o_name(), "null");
    // The first byte tells how the parts are stored. Leading zero parts are dropped and later ones
    // kept, so 0_2_0_0 takes three bytes. 300 doesn't fit a byte, and all four parts are then
    // written as 32-bit values after 0A.
    EXPECT_EQ(idBytes(CInt4::Get(0, 0, 0, 7)), hex("01 07"));
    EXPECT_EQ(idBytes(CInt4::Get(0, 0, 1, 2)), hex("02 01 02"));
    EXPECT_EQ(idBytes(CInt4::Get(1, 2, 3, 4)), hex("04 01 02 03 04"));
    EXPECT_EQ(idBytes(CInt4::Get(0, 2, 0, 0)), hex("03 02 00 00"));
    EXPECT_EQ(idBytes(CInt4::Get(300, 1, 2, 3)), hex("0A 00 00 01 2C 00 00 00 01 00 00 00 02 00 00 00 03"));
    EXPECT_EQ(idBytes(CInt4::zero), hex("00"));
    // Null and the zero id share one form, so a null reads back as zero.
    EXPECT_EQ(idBytes(nullptr), hex("00"));
    for (const CInt4* id : {CInt4::Get(0, 0, 0, 7), CInt4::Get(300, 1, 2, 3), CInt4::zero}) {
        Bytes bytes = idBytes(id);
        BinaryReader r(bytes);
        EXPECT_EQ(r.ReadCInt4(), id);
    }
}

TEST(BinaryFormTest, ValuesAreBigEndianAndFloatsKeepTheirBits) {
    BinaryWriter w;
    w.Write(1.5f);
    w.Write(uint64_t(0x0102030405060708ULL));
    EXPECT_EQ(w.S_ToBytes(), hex("3F C0 00 00 01 02 03 04 05 06 07 08"));
    Bytes bytes = w.S_ToBytes();
    BinaryReader r(bytes);
    EXPECT_EQ(r.ReadFloat(), 1.5f);
    EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ULL);
    EXPECT_THROW(r.ReadByte(), RecordReadError);
}

TEST(BinaryFormTest, LongTextsAreCutOnACharacterBoundary) {
    BinaryWriter w;
    w.Write(std::string(70000, 'a'));
    Bytes bytes = w.S_ToBytes();
    // The length prefix has two bytes, which caps a text at 65535 bytes.
    ASSERT_EQ(bytes.size(), 2u + 65535u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFF);
    std::string wide;
    while (wide.size() < 65540) wide += "音";
    BinaryWriter w2;
    w2.Write(wide);
    Bytes cut = w2.S_ToBytes();
    BinaryReader r(cut);
    std::string back = r.ReadString();
    EXPECT_EQ(back.size() % 3, 0u);
    // Each character takes three bytes and 65535 is 21845 of them, so the cut falls exactly
    // between characters.
    EXPECT_EQ(back.size(), 65535u / 3 * 3);
}

TEST(BinaryFormTest, Varints) {
    // The low seven bits of 300 are 0x2C, stored with the continuation bit as AC; the remaining
    // 300 >> 7 = 2 follows. Reading stops at 02, which has no such bit, so the zeros after it
    // don't count.
    EXPECT_EQ(VarintUtil::WriteRawVarint32(300, VarintUtil::ComputeRawVarint32Size(300)), hex("AC 02"));
    EXPECT_EQ(VarintUtil::GetVarintValue(hex("AC 02 00 00 00")), 300);
}

TEST_F(RecordsTest, TheOneRecordExampleComesOutExactly) {
    auto info = std::make_shared<Wedata_AppInfo>("ab", "", "");
    // After the marker 15 and the 17-byte type id come record number 1 and the body length 5:
    // field 0E, a two-byte length of 2, and "ab". The two empty texts are left out of the bytes,
    // while the text form below writes them as empty fields.
    Bytes bytes = WeData::S_SerializableByte(info);
    EXPECT_EQ(bytes,
              hex("15 0A 00 00 01 2C 00 00 00 04 00 00 00 09 00 00 00 01 00 00 00 01 00 00 00 05 0E 00 02 61 62"));
    auto back = WeData::S_DeSerializationByte<Wedata_AppInfo>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bundleId, "ab");
    EXPECT_EQ(back->anme, "");
    EXPECT_EQ(back->m_typeId(), CInt4::Get(300, 4, 9, 1));
}

TEST_F(RecordsTest, TheTextExampleComesOutExactly) {
    auto info = std::make_shared<Wedata_AppInfo>("ab", "", "");
    std::string text = *WeData::S_SerializableString(info);
    EXPECT_EQ(text, "21\r\n◆300_4_9_1〓1 〓14= ab 〓16=  〓18= \r\n◆");
    auto back = WeData::S_DeSerializationString<Wedata_AppInfo>(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bundleId, "ab");
    EXPECT_EQ(back->version, "");
}

TEST_F(RecordsTest, ArrayRootsInBothForms) {
    auto a = std::make_shared<Wedata_AppInfo>("a", "", "");
    auto b = std::make_shared<Wedata_AppInfo>("b", "", "");
    std::vector<WeDataPtr> roots{a, b};
    std::string text = *WeData::S_SerializableString(std::span<const WeDataPtr>(roots));
    // 18 marks an array, where 21 marks a single root. It is followed by the count 2 and the
    // record numbers of the roots.
    EXPECT_EQ(text.substr(0, text.find("◆")), "18 〓2  〓1  〓2 \r\n");
    auto fromText = WeData::S_DeSerializationStrings<Wedata_AppInfo>(text);
    ASSERT_TRUE(fromText);
    ASSERT_EQ(fromText->size(), 2u);
    EXPECT_EQ((*fromText)[1]->bundleId, "b");

    // The null is dropped and the repeated record is stored once, so both entries read back as the
    // same object.
    std::vector<WeDataPtr> repeated{a, nullptr, a};
    Bytes bytes = WeData::S_SerializableByte(std::span<const WeDataPtr>(repeated));
    bool isArray = false;
    auto back = WeData::S_DeSerializationByte(bytes, isArray);
    EXPECT_TRUE(isArray);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], back[1]);

    EXPECT_FALSE(WeData::S_DeSerializationBytes<Wedata_AppInfo>(WeData::S_SerializableByte(a)));
    EXPECT_EQ(log.count("不是数组无法完成反序列化"), 1);
}

TEST_F(RecordsTest, ACyclicGraphSurvivesBothForms) {
    auto a = std::make_shared<Node>();
    auto b = std::make_shared<Node>();
    a->name = "a";
    b->name = "b";
    a->next = b;
    b->next = a;
    // Refers to both the other record and itself, so sharing and a self-reference are covered
    // along with the two-record cycle.
    a->friends = {b, a};
    a->weights = {0.1f, -2.5f};
    a->grid = {{1, 2}, {}, {3}};
    a->where = {1.5f, -2};

    auto check = [](const std::shared_ptr<Node>& root) {
        ASSERT_TRUE(root);
        ASSERT_TRUE(root->next);
        EXPECT_EQ(root->name, "a");
        EXPECT_EQ(root->next->name, "b");
        EXPECT_EQ(root->next->next, root);
        ASSERT_EQ(root->friends.size(), 2u);
        EXPECT_EQ(root->friends[0], root->next);
        EXPECT_EQ(root->friends[1], root);
        EXPECT_EQ(root->weights, (std::vector<float>{0.1f, -2.5f}));
        EXPECT_EQ(root->where, glm::vec2(1.5f, -2));
        // A weak pointer, so that the check itself doesn't keep the partner alive. It expires only
        // if the release cleared the friends list as well as the next link.
        std::weak_ptr<Node> partner = root->next;
        const WeDataPtr roots[] = {root};
        WeData::S_ReleaseGraph(roots);
        EXPECT_FALSE(root->next);
        EXPECT_TRUE(partner.expired()); // nothing keeps the other record alive any more
    };
    auto fromBytes = WeData::S_DeSerializationByte<Node>(WeData::S_SerializableByte(a));
    ASSERT_TRUE(fromBytes);
    // Looked at before the check, which takes the graph apart at its end.
    EXPECT_EQ(fromBytes->grid.size(), 3u);
    EXPECT_TRUE(fromBytes->grid[1].empty());
    check(fromBytes);
    auto fromText = WeData::S_DeSerializationString<Node>(*WeData::S_SerializableString(a, true));
    check(fromText);

    auto copy = std::dynamic_pointer_cast<Node>(a->S_Clone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, a);
    EXPECT_EQ(copy->next->next, copy);
    EXPECT_EQ(copy->friends[1], copy);
    check(copy);
    // The originals hold each other through shared pointers and would never be freed without this
    // release.
    const WeDataPtr originals[] = {a};
    WeData::S_ReleaseGraph(originals);
}

TEST_F(RecordsTest, SixteenBitArrayFieldAndTextForms) {
    auto p = std::make_shared<BuildAppParas>();
    p->ClearData0();
    p->_originPosi = {1, -1};
    BinaryWriter w;
    p->S_SerializableByte(w);
    Bytes body = w.S_ToBytes();
    // Field 0x16, the count 2, a byte 04, the data length of 4 bytes, then 1 and −1 as big-endian
    // shorts.
    Bytes expected = hex("16 00 00 00 02 04 00 00 00 04 00 01 FF FF");
    EXPECT_EQ(Bytes(body.end() - expected.size(), body.end()), expected);

    std::string sb;
    WeCodec<std::vector<int16_t>>::writeText(sb, p->_originPosi, {});
    EXPECT_EQ(sb, "1,-1,");
    std::vector<int16_t> back;
    // Each element is closed by a comma when written, and only closed elements are read. The −1
    // has no comma after it and is not taken.
    WeCodec<std::vector<int16_t>>::readText("1,-1", back, nullptr, {});
    EXPECT_EQ(back, std::vector<int16_t>{1});
}

TEST_F(RecordsTest, BuildAppParasBodiesAndScaledVectors) {
    BuildAppParas fresh;
    BinaryWriter w;
    fresh.S_SerializableByte(w);
    Bytes bytes = w.S_ToBytes();
    // The body length of 4 covers two fields of one byte each, 0x1E and 0x23, both set to 1 in a
    // fresh object.
    EXPECT_EQ(Bytes(bytes.end() - 8, bytes.end()), hex("00 00 00 04 1E 01 23 01"));

    auto p = std::make_shared<BuildAppParas>();
    p->originPosi = {1.5f, -2, 0.004f};
    p->modleScale = {1, 0.5f, 13};
    auto back = WeData::S_DeSerializationByte<BuildAppParas>(WeData::S_SerializableByte(p));
    ASSERT_TRUE(back);
    // Positions are stored as hundredths in 16 bits, so 0.004 becomes 0. Scales are stored as
    // twentieths in one byte: 13·20 = 260 keeps only 4, which reads back as 0.2.
    EXPECT_EQ(back->_originPosi, (std::vector<int16_t>{150, -200, 0}));
    EXPECT_EQ(back->_modleScale, (std::vector<uint8_t>{20, 10, 4}));
    EXPECT_EQ(back->originPosi, glm::vec3(1.5f, -2, 0));
    EXPECT_FLOAT_EQ(back->modleScale.z, 0.2f);
    EXPECT_EQ(std::any_cast<int32_t>(back->S_GetValue(99)), 0);
}

TEST_F(RecordsTest, CurveRecord) {
    C_Z4Curve curve(0, 100, 10, 0);
    BinaryWriter w;
    curve.S_SerializableByte(w);
    Bytes bytes = w.S_ToBytes();
    // Field 0x16 holds the float 100 and field 0x18 the integer 10.
    EXPECT_EQ(Bytes(bytes.end() - 10, bytes.end()), hex("16 42 C8 00 00 18 00 00 00 0A"));

    std::string text;
    curve.S_SerializableString(text, true);
    EXPECT_NE(text.find(" 〓20= 0 //______.0=开始值______. \r\n "), std::string::npos);

    C_Z4Curve loaded;
    std::vector<float> values{1, 10, 2.9f, 1.5f};
    loaded.S_floatData_Read(&values);
    // The level is a whole number, so 2.9 is cut to 2. A list that doesn't have four values is
    // logged and changes nothing, and writing resizes the list to four.
    EXPECT_EQ(loaded.o_endLevel, 2);
    std::vector<float> three{1, 2, 3};
    loaded.S_floatData_Read(&three);
    EXPECT_EQ(loaded.o_endLevel, 2);
    EXPECT_EQ(log.count("z4曲线.....数据读取错误..."), 1);
    std::vector<float> five(5);
    loaded.S_floatData_Write(five);
    EXPECT_EQ(five.size(), 4u);

    Bytes odd = hex("15 00 00 00 00");
    BinaryReader r(odd);
    C_Z4Curve target;
    target.S_DeSerializationByte(r, nullptr, 1);
    EXPECT_EQ(log.count("反序列化错误.____.Tovrin.C_Z4Curve.__.21"), 1);

    Wedata_AppInfo other;
    target.o_pow = 3;
    // Copying from a record of another type leaves the target as it was.
    target.S_Copy(&other);
    EXPECT_EQ(target.o_pow, 3);
}

TEST_F(RecordsTest, RegistryRules) {
    WeData::S_RegisterWeDataType(0, 0, 0, 0, std::make_shared<Wedata_AppInfo>(), "again");
    EXPECT_EQ(log.count("WeData.注册出错,类型重复"), 1);
    // Searches by the second part of the id; the fixture's own record, 300_4_99_1, is one of the
    // three.
    EXPECT_EQ(WeData::S_FindRegisterTypeB(4).size(), 3u);
    EXPECT_TRUE(WeData::S_FindRegisterTypeB(5).empty());

    WeData::S_RegisterWeDataTypeClear();
    EXPECT_EQ(WeData::S_GetNewObj(CInt4::Get(10, 10, 11, 27)), nullptr);
    EXPECT_EQ(log.count("10_10_12_27"), 1);
}

TEST_F(RecordsTest, TextValuesByCode) {
    EXPECT_TRUE(std::any_cast<bool>(WeDataTools::S_ReadStringObj("1", E_BaseType::e001_bool, nullptr)));
    // Only the exact text "1" is true; a word or a leading space gives false without an error.
    EXPECT_FALSE(std::any_cast<bool>(WeDataTools::S_ReadStringObj("true", E_BaseType::e001_bool, nullptr)));
    EXPECT_FALSE(std::any_cast<bool>(WeDataTools::S_ReadStringObj(" 1", E_BaseType::e001_bool, nullptr)));
    EXPECT_EQ(std::any_cast<int32_t>(WeDataTools::S_ReadStringObj("200", E_BaseType::e017_Enum, nullptr)), 200);
    // An enum value has to fit a byte, so 300 and −1 throw while 200 passes.
    EXPECT_THROW(WeDataTools::S_ReadStringObj("300", E_BaseType::e017_Enum, nullptr), ValueParseError);
    EXPECT_THROW(WeDataTools::S_ReadStringObj("-1", E_BaseType::e017_Enum, nullptr), ValueParseError);
    EXPECT_TRUE(WeDataTools::S_ReadStringList("", E_BaseType::e006_int, nullptr).empty());
    EXPECT_EQ(WeDataTools::S_ReadStringList("7,", E_BaseType::e006_int, nullptr).size(), 1u);
    EXPECT_TRUE(WeDataTools::S_ReadStringList("7", E_BaseType::e006_int, nullptr).empty());
    EXPECT_EQ(std::any_cast<const CInt4*>(WeDataTools::S_ReadStringObj("0", E_BaseType::e014_Int4, nullptr)),
              CInt4::zero);

    std::string vec;
    We_Vector2().S_WriteStringObj(vec, glm::vec2(1.5f, -2));
    EXPECT_EQ(vec, "1.5_-2");
    EXPECT_EQ(std::any_cast<glm::vec2>(We_Vector2().S_ReadStringObj(vec)), glm::vec2(1.5f, -2));
}

TEST_F(RecordsTest, TextFieldsStopAtTheirFirstSeparator) {
    // The space that ends a field also ends its text, so what follows the first space inside a
    // value is lost.
    std::string text = "21\r\n◆4_8_11_5〓1 〓72= a b\r\n◆";
    auto wee = WeData::S_DeSerializationString<CC_M3::WWee>(text);
    ASSERT_TRUE(wee);
    EXPECT_EQ(wee->o_name, "a");
}

TEST_F(RecordsTest, UnregisteredRecordsAreSkipped) {
    // The first record has the unregistered id 9_9_9_9. Its body length of 2 lets the reader step
    // over it to record 2, which becomes the result.
    Bytes bytes = hex("15 04 09 09 09 09 00 00 00 01 00 00 00 02 01 02 "
                      "0A 00 00 01 2C 00 00 00 04 00 00 00 09 00 00 00 01 00 00 00 02 00 00 00 05 0E 00 02 61 62");
    auto back = WeData::S_DeSerializationByte<Wedata_AppInfo>(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->bundleId, "ab");
    bool isArray = true;
    EXPECT_TRUE(WeData::S_DeSerializationByte(hex("15"), isArray).empty());
    EXPECT_FALSE(isArray);
}

TEST_F(RecordsTest, MalformedDataIsRefusedInBoundedMemory) {
    const char* cases[] = {
        "12 FF FF FF FF", // a root count far beyond the data
        "15 0A 00 00 01 2C 00 00 00 04 00 00 00 09 00 00 00 01 00 00 00 01 7F FF FF FF", // body beyond the data
        "15 04 01 02 03 04",                                                             // header cut short
    };
    for (const char* c : cases) {
        bool isArray = false;
        EXPECT_TRUE(WeData::S_DeSerializationByte(hex(c), isArray).empty()) << c;
    }
    // An array field whose count dwarfs the bytes behind it fails only that record's body.
    Bytes hostile = hex("15 0A 00 00 01 2C 00 00 00 04 00 00 00 63 00 00 00 01 00 00 00 01 00 00 00 0A "
                        "03 7F FF FF FF 15 00 00 00 00");
    EXPECT_NO_THROW({
        auto node = WeData::S_DeSerializationByte<Node>(hostile);
        ASSERT_TRUE(node);
        EXPECT_TRUE(node->friends.empty());
    });
    EXPECT_GE(log.count("错误.0_1"), 1);

    bool isArray = false;
    EXPECT_TRUE(WeData::S_DeSerializationString("18 〓5 〓1 \r\n◆", isArray).empty());
    EXPECT_TRUE(WeData::S_DeSerializationString("x\r\n◆", isArray).empty());
}

TEST(BaseTypeTest, CodesOfTypes) {
    enum class Colour { Red };
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<int32_t>()), E_BaseType::e006_int);
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<std::shared_ptr<Wedata_AppInfo>>()), E_BaseType::e021_weData);
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<Colour>()), E_BaseType::e017_Enum);
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<std::vector<std::vector<int32_t>>>()), E_BaseType::e019_arrayArray);
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<std::vector<int32_t>>()), E_BaseType::e018_array);
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<std::list<int32_t>>()), E_BaseType::e026_list);
    EXPECT_EQ((CBaseType::S_GetType(weTypeOf<std::map<int32_t, std::string>>())), E_BaseType::e037_dic);
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<int8_t>()), E_BaseType::e020_obj);
    // A custom type gets its code only once registered, so this has to come before the query.
    CBaseType::S_RegisterWeCustomType(std::make_shared<We_Vector3>());
    EXPECT_EQ(CBaseType::S_GetType(weTypeOf<glm::vec3>()), E_BaseType::e022_weCustomType);

    EXPECT_EQ(CBaseType::S_GetType(CBaseType::e004_shorts()), E_BaseType::e018_array);
    EXPECT_EQ(CBaseType::S_GetType(CBaseType::e014_Int4ss()), E_BaseType::e019_arrayArray);
    EXPECT_EQ(CBaseType::S_GetTxtType(CBaseType::e004_shorts()), "short[]");
    EXPECT_EQ(CBaseType::S_GetTxtType("INT"), weTypeOf<int32_t>());
    EXPECT_EQ(CBaseType::S_GetTxtType(weTypeOf<Colour>()), "short");
    EXPECT_EQ(CBaseType::S_GetTxtType(E_BaseType::e020_obj), "c_int4[][]");
    EXPECT_FALSE(CBaseType::S_IsSimpleType(E_BaseType::e012_string));
    EXPECT_TRUE(CBaseType::S_IsSimpleType(E_BaseType::e017_Enum));
    EXPECT_EQ(std::any_cast<std::vector<uint64_t>>(CBaseType::S_GetArrayObj(E_BaseType::e011_ulong, 3)),
              std::vector<uint64_t>(3));
    // An array code names no element type, so the result is an empty any.
    EXPECT_FALSE(CBaseType::S_GetArrayObj(E_BaseType::e018_array, 3).has_value());
    EXPECT_EQ(CBaseType::S_GetFFClassName(weTypeOf<std::list<int32_t>>()),
              "System.Collections.Generic.List<System.Int32>");
}

TEST(FieldTest, BoundsFollowTheFieldCode) {
    CField whole(1, weTypeOf<int32_t>(), "", "", "n", EFieldType::e03_可修改, "x", "y", nullptr, 0, nullptr);
    // A bound that can't be read as a number falls back to a default: 0 and 105 for this integer,
    // 102 for the float's maximum. A readable 0.5 is kept, and a text field keeps its bounds as
    // text.
    EXPECT_EQ(std::get<int32_t>(whole.o_valueMin), 0);
    EXPECT_EQ(std::get<int32_t>(whole.o_valueMax), 105);
    CField real(1, weTypeOf<float>(), "", "", "f", EFieldType::e03_可修改, "0.5", "", nullptr, 0, nullptr);
    EXPECT_EQ(std::get<float>(real.o_valueMin), 0.5f);
    EXPECT_EQ(std::get<float>(real.o_valueMax), 102.f);
    CField text(1, weTypeOf<std::string>(), "", "", "s", EFieldType::e03_可修改, "0", "100", nullptr, 0, nullptr);
    EXPECT_EQ(std::get<std::string>(text.o_valueMax), "100");
    EXPECT_EQ(text.ToString(), "s");
    // The upper end is excluded, which leaves 0 as the only result.
    EXPECT_EQ(CSTools::Random(0, 1), 0);
}

} // namespace
} // namespace pellomar

#include "utils/records/serializer.h"

namespace pellomar {
namespace {

TEST(SerializerTest, RecordsThroughXmlAndBytes) {
    CapturedLog log;
    Wedata_AppInfo info("com.pellomar.school", "小音符", "1.2");
    std::string xml = CSerializer::S_XmlSerializer(info);
    EXPECT_NE(xml.find("<bundleId>com.pellomar.school</bundleId>"), std::string::npos);
    // The record type comes from the template argument, so this test registers nothing. Broken XML
    // gives an empty result and one log line instead of an exception.
    auto back = CSerializer::S_XmlDeserialize<Wedata_AppInfo>(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->anme, "小音符");
    EXPECT_EQ(back->version, "1.2");
    EXPECT_FALSE(CSerializer::S_XmlDeserialize<Wedata_AppInfo>("<broken"));
    EXPECT_EQ(log.count("S_XmlDeserialize出错__"), 1);
    EXPECT_FALSE(CSerializer::S_BytesSerialize(nullptr));
}

} // namespace
} // namespace pellomar
