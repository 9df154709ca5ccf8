// Classification of field types, the scan of modules for record classes, and the identifier rule.
#include "demo_model.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pellomar::codegen::testing {
namespace {

using B = E_BaseType;

// Several rules can fit one type, so their order decides. An array of arrays is also an array, yet
// must come out as e019 and not e018; a record class is also an object, yet must give e021. What
// no rule claims ends as e020_obj.
TEST(BaseTypeCodes, FollowTheRulesInOrder) {
    DemoModel model;
    TypeSystem& types = model.types;
    const TypeInfo& whole = types.valueType(B::e006_int);
    const TypeInfo& text = types.valueType(B::e012_string);
    TypeInfo& unregisteredValue = types.addType(*model.shop, "Shop", "Vec3", nullptr);
    // Adding a handler to the module does not yet register it. Until then its value type is
    // classified as a plain object, unlike Vec2.
    types.addCustomHandler(*model.shop, "Shop", "Vec3Handler", unregisteredValue, "new Shop.Vec3()");

    struct Case {
        const TypeInfo* type;
        B code;
    };
    const Case cases[] = {
        {&whole, B::e006_int},
        {&types.valueType(B::e001_bool), B::e001_bool},
        {&types.valueType(B::e011_ulong), B::e011_ulong},
        {&text, B::e012_string},
        {&types.cint4(), B::e014_Int4},
        {&types.valueType(B::e002_sbyte), B::e020_obj}, // the signed byte is no registered base type
        {&types.weData(), B::e021_weData},
        {model.item, B::e021_weData},
        {model.shop->find("Shop.Color"), B::e017_Enum},
        {model.shop->find("Shop.Vec2"), B::e022_weCustomType},
        {&unregisteredValue, B::e020_obj}, // its handler is not registered yet
        {model.shop->find("Shop.Note"), B::e020_obj},
        {&types.arrayOf(whole), B::e018_array},
        {&types.arrayOf(*model.item), B::e018_array},
        {&types.arrayOf(types.arrayOf(whole)), B::e019_arrayArray},
        {&types.listOf(whole), B::e026_list},
        {&types.dictionaryOf(text, whole), B::e037_dic},
    };
    // The full type name is printed on failure, because the table rows carry no names of their
    // own.
    for (const Case& c : cases) EXPECT_EQ(types.S_GetType(*c.type), c.code) << c.type->fullName;
}

TEST(BaseTypeCodes, ElementTypesAndSourceNames) {
    DemoModel model;
    TypeSystem& types = model.types;
    const TypeInfo& whole = types.valueType(B::e006_int);
    types.S_AddAssembly({model.shop});
    // All array levels are taken off at once: Item[][] gives Item, not Item[]. A type that is no
    // array comes back as itself, and so does a list, which is not opened to reach its element.
    EXPECT_EQ(types.S_GetArraySubType(types.arrayOf(types.arrayOf(*model.item)), {}), model.item);
    EXPECT_EQ(types.S_GetArraySubType(whole, {}), &whole);
    const TypeInfo& list = types.listOf(whole);
    EXPECT_EQ(types.S_GetArraySubType(list, {}), &list);

    TypeSystem other;
    AssemblyInfo& elsewhere = other.addAssembly("Elsewhere");
    const TypeInfo& lost = other.addType(elsewhere, "Far", "Thing", nullptr);
    // The element is looked up by module, not simply read from the array type. In a type system
    // that was told of no module the result is null; naming the module in the call is enough to
    // find it.
    EXPECT_EQ(other.S_GetArraySubType(other.arrayOf(lost), {}), nullptr);
    EXPECT_EQ(other.S_GetArraySubType(other.arrayOf(lost), {&elsewhere}), &lost);

    TypeInfo& outer = types.addType(*model.shop, "Shop", "Outer", nullptr);
    // Source names join nested types with dots. Generic types list their arguments in angle
    // brackets, separated by a comma without a space, and base types appear under their full
    // System names.
    EXPECT_EQ(TypeSystem::S_GetFFClassName(types.addNestedType(outer, "Inner", nullptr)), "Shop.Outer.Inner");
    EXPECT_EQ(TypeSystem::S_GetFFClassName(list), "System.Collections.Generic.List<System.Int32>");
    EXPECT_EQ(TypeSystem::S_GetFFClassName(types.dictionaryOf(whole, whole)),
              "System.Collections.Generic.Dictionary<System.Int32,System.Int32>");
}

// Each wide character is replaced by the decimal value of its UTF-16 units: 名 is 21517 and 字 is
// 23383. The result 2151723383 would start with a digit, which no identifier may, so it gets a_ in
// front. In o_名 a letter already leads and no prefix is added.
TEST(Identifiers, CodesReplaceWideCharactersAndADigitFirstGetsAPrefix) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"o_count", "o_count"},
        {"名字", "a_2151723383"},
        {"o_名", "o_21517"},
        {"x😀", "x5535756832"}, // counted in UTF-16 units
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ClearChinese0(c.in), c.out) << c.in;
    EXPECT_EQ(C_Field::S_genNamespace("Shop.Deep.Item"), "Shop.Deep");
    // The namespace is all that stands before the last dot. A name without a dot has none and
    // throws, so callers must sort such classes out first.
    EXPECT_THROW(C_Field::S_genNamespace("Item"), std::invalid_argument);
}

struct ScanFixture : ::testing::Test {
    DemoModel model;
    GenLog log;
    CodegenContext context{model.types, log};

    // The tests pass -1 as the generation type to keep a titled class out of the scan. The
    // returned reference lets a test change the type further before scanning.
    TypeInfo& record(std::string_view name, CInt4 id, std::string tag, int genType = 1) {
        TypeInfo& type = model.types.addType(*model.shop, "Shop", name, &model.types.weData());
        type.titles.push_back(CTitle4{id, 0, nullptr, genType, std::move(tag)});
        return type;
    }
    // Uses a new C_Assembly each time, but the ids and tags it claims are recorded in the context.
    // A second call on the same context would therefore meet the claims of the first.
    std::vector<std::string> scannedNames(const AssemblyInfo& assembly) {
        C_Assembly scan;
        scan.S_Init(context, assembly);
        std::vector<std::string> names;
        for (const auto& recordClass : scan.o_classList) names.push_back(recordClass->o_type->name);
        return names;
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> texts;
        for (const LogEntry& entry : log.entries()) {
            if (entry.level == LogLevel::Error) texts.push_back(entry.text);
        }
        return texts;
    }
};

// The model already holds Item with id 10_1_2_3 and Order with 10_1_2_4. Both repeats the id and
// the tag of Order but is reported once, for the id, so the id is checked first. The hidden, the
// private and the untitled class are passed over without a message.
TEST_F(ScanFixture, KeepsTheFirstClaimOfAnIdOrTagAndSkipsWhatIsNoRecordClass) {
    // Without a save folder the scan logs an error of its own, which would upset the exact list of
    // errors compared below.
    C_Assembly::S_SetAssemblySavaPath(context, "Shop-Demo", std::filesystem::temp_directory_path().string());
    record("SameId", {10, 1, 2, 3}, "另一个");
    record("SameTag", {10, 1, 2, 9}, "物品");
    record("Both", {10, 1, 2, 4}, "订单");
    record("Hidden", {10, 1, 2, 10}, "隐藏", -1);
    record("Private", {10, 1, 2, 11}, "私有").isPublic = false;
    model.types.addType(*model.shop, "Shop", "Untitled", &model.types.weData());

    EXPECT_EQ(scannedNames(*model.shop), (std::vector<std::string>{"Item", "Order"}));
    EXPECT_EQ(errors(), (std::vector<std::string>{
                            "WeData.注册出错,C_Byte4重复___.10_1_2_3.___.Shop.SameId..........Shop.Item",
                            "WeData.注册出错,tag重复___.物品.___.Shop.SameTag........重复程序集==Shop-Demo, "
                            "Version=1.0.0.0, Culture=neutral, PublicKeyToken=null",
                            "WeData.注册出错,C_Byte4重复___.10_1_2_4.___.Shop.Both..........Shop.Order",
                        }));
}

// The claims last for the whole run, so the second pass over the module finds Item and Order taken
// and reports two errors. The classes from the first pass stay available to S_Find.
TEST_F(ScanFixture, ASecondScanOfTheSameModuleInOneRunFindsOnlyDuplicates) {
    C_Assembly::S_SetAssemblySavaPath(context, "Shop-Demo", std::filesystem::temp_directory_path().string());
    // Lua has no generator, so this call only scans and logs and leaves no files.
    We_GenerateCode_Editor::S_GenerateCode(context, E_CodeType::e45_lua, {model.shop, nullptr, model.shop});
    std::vector<std::string> progress;
    for (const LogEntry& entry : log.entries()) {
        if (entry.tag == We_GenerateCode_Editor::tag) progress.push_back(entry.text.substr(0, 22));
    }
    EXPECT_EQ(progress.size(), 2u); // the none entry is dropped and not counted
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_TRUE(C_Class::S_Find(context, *model.order) != nullptr);
    // A failed lookup returns null and also logs an error. It must therefore come after the count
    // of errors above.
    EXPECT_EQ(C_Class::S_Find(context, model.types.weData()), nullptr);
    EXPECT_EQ(errors().back(), "错误.无法获取注册类型.......Tovrin.WeDataCore.WeData.....C_Class...");
}

// The scan takes the type's own fields, public or not, and the public ones of its base. Left out
// are d_static although it has an index, d_plain because it has no field description, and
// b_private because it is private to the base.
TEST_F(ScanFixture, FieldsAreSortedByIndexWithInheritedOnesAndTheFactsWrittenBack) {
    TypeSystem& types = model.types;
    TypeInfo& base = record("Base", {10, 1, 3, 1}, "基");
    types.addMember(base, "b_public", types.valueType(B::e006_int), DemoModel::field(5, "b_public", "公开"));
    types.addMember(base, "b_private", types.valueType(B::e006_int), DemoModel::field(6, "b_private", "私有"), false,
                    false);
    TypeInfo& derived = record("Derived", {10, 1, 3, 2}, "派生");
    derived.baseType = &base;
    types.addMember(derived, "d_late", types.valueType(B::e012_string), DemoModel::field(9, "d_late", "晚"));
    types.addMember(derived, "d_first", types.valueType(B::e012_string), DemoModel::field(2, "d_first", "早"));
    types.addMember(derived, "d_same", types.valueType(B::e001_bool), DemoModel::field(5, "d_same", "同"));
    types.addMember(derived, "d_static", types.valueType(B::e001_bool), DemoModel::field(1, "d_static", "静"), false,
                    true, true);
    types.addMember(derived, "d_plain", types.valueType(B::e001_bool), nullptr);
    types.addMember(derived, "d_hidden", types.valueType(B::e001_bool), DemoModel::field(7, "d_hidden", "藏"), false,
                    false);

    C_Assembly scan;
    scan.S_Init(context, *model.shop);
    const C_Class* found = C_Class::S_Find(context, derived);
    ASSERT_NE(found, nullptr);
    std::vector<std::string> order;
    for (const C_Field& field : found->o_fields) order.push_back(field.name());
    // The indices run 2, 5, 5, 7, 9. At the tie on 5 the derived class's own d_same stands before
    // the inherited b_public.
    EXPECT_EQ(order, (std::vector<std::string>{"d_first", "d_same", "b_public", "d_hidden", "d_late"}));
    EXPECT_FALSE(found->o_fields[3].IsPublic);
    // The scan writes into the field description which type declares the field and which base type
    // code it has. For an inherited field the declaring type is the base, not the class that was
    // scanned.
    EXPECT_EQ(found->o_fields[2].CField->o_DeclaringType, &base);
    EXPECT_EQ(found->o_fields[2].CField->e_fieldType, B::e006_int);

    auto replacement = DemoModel::field(9, "d_late", "新名字");
    C_Class* editable = C_Class::S_Find(context, derived);
    // The map is keyed by field index, not by position. Index 9 belongs to d_late, the last after
    // sorting; its description is swapped for the very object passed in, and the field's name
    // stays the same.
    editable->S_FixFields({{9, replacement}});
    EXPECT_EQ(editable->o_fields.back().CField, replacement);
    EXPECT_EQ(editable->o_fields.back().ToString(), "d_late");
}

// Names are put in lower case both when a folder is set and when it is looked up, and a later
// setting replaces an earlier one. The key is the module name loud.dll, not the assembly name
// Loud, so /tmp/first is not used.
TEST_F(ScanFixture, ASaveFolderIsFoundByTheLowerCaseModuleName) {
    AssemblyInfo& upper = model.types.addAssembly("Loud", "LOUD.DLL");
    C_Assembly::S_SetAssemblySavaPath(context, "loud", "/tmp/first");
    C_Assembly::S_SetAssemblySavaPath(context, "LOUD.DLL", "/tmp/second");
    C_Assembly::S_SetAssemblySavaPath(context, "LOUD.DLL", "/tmp/third");
    C_Assembly scan;
    scan.S_Init(context, upper);
    EXPECT_EQ(scan.o_name, "loud.dll");
    EXPECT_EQ(scan.o_savePath, "/tmp/third");

    C_Assembly missing;
    // A module without a folder is not refused at this point: the scan logs an error and leaves
    // the path empty. Generators that need the path must test for that.
    missing.S_Init(context, *model.shop);
    EXPECT_EQ(missing.o_savePath, "");
    EXPECT_EQ(errors().back(), "程序集....shop-demo....保存路径不存在........");
}

} // namespace
} // namespace pellomar::codegen::testing
