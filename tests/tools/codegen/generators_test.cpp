// What the generators do at the edges: classes they cannot write, odd names and tags, and repeated runs.
#include "demo_model.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace pellomar::codegen::testing {
namespace {

namespace fs = std::filesystem;
using B = E_BaseType;

// Opened in binary so that line ends and the byte order mark reach the comparisons exactly as
// written. A file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Every test gets its own model, log and context over one temporary folder. The model and the log
// must be declared before the context, whose initialiser takes both.
struct Run : ::testing::Test {
    DemoModel model;
    GenLog log;
    CodegenContext context{model.types, log};
    fs::path out = fs::temp_directory_path() / "pellomar_codegen_generators_test";

    void SetUp() override {
        fs::remove_all(out);
        // Only the folder of the JavaScript file is made here, because that generator writes into
        // an existing folder. The roots for C, C++ and Java are left for the generators to create.
        fs::create_directories(out / "js");
        context.settings = {out / "c", out / "cpp", out / "java", out / "js" / "weData_test.js"};
        // C# has no root among the settings: its folder is registered per module and kept in the
        // context. The name is given in mixed case, while the lookup goes by the lower-case module
        // name.
        C_Assembly::S_SetAssemblySavaPath(context, "Shop-Demo", out / "cs");
    }
    void TearDown() override { fs::remove_all(out); }

    void generate(E_CodeType code) { We_GenerateCode_Editor::S_GenerateCode(context, code, {model.shop}); }
    bool logged(std::string_view part) const {
        for (const LogEntry& entry : log.entries()) {
            if (contains(entry.text, part)) return true;
        }
        return false;
    }
    // Makes a type count as a record class: it derives from the weData base and carries one title
    // with id, tag and a generation type of 1. Ids and tags must differ from those of the model's
    // own records, or the scan drops the new class as a duplicate. Passing nullopt as the
    // namespace puts the class outside any namespace.
    TypeInfo& record(std::optional<std::string> ns, std::string_view name, CInt4 id, std::string tag) {
        TypeInfo& type = model.types.addType(*model.shop, std::move(ns), name, &model.types.weData());
        type.titles.push_back(CTitle4{id, 0, nullptr, 1, std::move(tag)});
        return type;
    }
    std::string cs() const { return readFile(out / "cs/AutoWeData/Shop_Demo.WeData.Assistant.cs"); }
    std::string csRegister() const { return readFile(out / "cs/AutoWeData/Shop_Demo.WeData.Register.cs"); }
};

// The tag ends in a backslash on purpose: copied unescaped, it would swallow the closing quote of
// the generated literal. Each language is run because each writes the tag at places of its own, in
// class sources as well as in registration calls.
TEST_F(Run, TagsAndLabelsAreEscapedInEveryStringLiteral) {
    record("Shop", "Quote", {10, 9, 9, 1}, "say \"hi\"\\");
    for (E_CodeType code :
         {E_CodeType::e05_c, E_CodeType::e06_cpp, E_CodeType::e12_cs, E_CodeType::e13_java, E_CodeType::e43_js}) {
        generate(code);
    }
    const std::string escaped = "say \\\"hi\\\"\\\\";
    EXPECT_TRUE(contains(readFile(out / "c/WeData_Register.c"), "Shop_Quote_new(), \"" + escaped + "\", NULL"));
    EXPECT_TRUE(contains(readFile(out / "c/Shop/Shop_Quote.c"), "this->m_typeTag = \"" + escaped + "\";"));
    EXPECT_TRUE(contains(readFile(out / "cpp/Shop_Demo/Quote.cpp"), "m_TypeTag = \"" + escaped + "\";"));
    EXPECT_TRUE(contains(readFile(out / "cpp/WeData_Register.cpp"), "new Shop_Demo::Quote(),\"" + escaped + "\""));
    EXPECT_TRUE(contains(cs(), "m_TypeTag = \"" + escaped + "\";"));
    EXPECT_TRUE(contains(cs(), "ssb.Append(\"" + escaped + "==>{ \");"));
    EXPECT_TRUE(contains(csRegister(), "new Shop.Quote(), \"" + escaped + "\", null);"));
    EXPECT_TRUE(contains(readFile(out / "java/weData/dto/Shop/Quote.java"), "m_TypeTag = \"" + escaped + "\";"));
    EXPECT_TRUE(contains(readFile(out / "js/weData_test.js"), "m_typeTag : \"" + escaped + "\","));
}

// The class keeps its C_ prefix in the file name, so the include must carry it too. The comparison
// also fixes that the byte order mark comes first and the include directly after it.
TEST_F(Run, TheCppSourceIncludesTheHeaderByTheClassName) {
    record("Shop", "C_Thing", {10, 9, 9, 2}, "东西");
    generate(E_CodeType::e06_cpp);
    EXPECT_TRUE(fs::exists(out / "cpp/Shop_Demo/C_Thing.h"));
    EXPECT_TRUE(readFile(out / "cpp/Shop_Demo/C_Thing.cpp").starts_with("\xEF\xBB\xBF#include \"C_Thing.h\"\n"));
}

// Covers two reasons for leaving a class out. A missing namespace stops only the C generator here,
// while C# and Java still write the class. An element type that cannot be found drops the whole
// class, not just the field, from the C, C# and Java sources and from the JavaScript file.
TEST_F(Run, ClassesWithoutNamespaceOrWithAnUnknownElementTypeAreReportedAndLeftOut) {
    record(std::nullopt, "Loose", {10, 9, 9, 3}, "散");
    // The element type belongs to a second type system, so the lookup through model.types cannot
    // find it although the field refers to it.
    TypeSystem elsewhere;
    AssemblyInfo& far = elsewhere.addAssembly("Far");
    const TypeInfo& lost = elsewhere.arrayOf(elsewhere.addType(far, "Far", "Lost", nullptr));
    TypeInfo& broken = record("Shop", "Broken", {10, 9, 9, 4}, "坏");
    model.types.addMember(broken, "o_lost", lost, DemoModel::field(1, "o_lost", "丢"));

    generate(E_CodeType::e05_c);
    EXPECT_TRUE(logged("错误....类型没有命名空间,跳过该类型....Loose"));
    EXPECT_TRUE(logged("错误....数组元素类型不存在,跳过该类型....Shop.Broken....o_lost....Far.Lost[]"));
    EXPECT_FALSE(fs::exists(out / "c/Shop/Shop_Broken.h"));
    // A skipped class must be gone from the registration source as well, since a call there would
    // refer to a function that no generated file defines.
    EXPECT_FALSE(contains(readFile(out / "c/WeData_Register.c"), "Broken"));
    EXPECT_FALSE(contains(readFile(out / "c/WeData_Register.c"), "Loose"));

    generate(E_CodeType::e12_cs);
    EXPECT_FALSE(contains(cs(), "class Broken"));
    EXPECT_FALSE(contains(csRegister(), "Broken"));
    EXPECT_TRUE(contains(cs(), "public partial class Loose : Tovrin.WeDataCore.WeData {"));

    generate(E_CodeType::e13_java);
    EXPECT_FALSE(fs::exists(out / "java/weData/dto/Shop/Broken.java"));
    EXPECT_TRUE(fs::exists(out / "java/weData/dto/Loose.java"));

    generate(E_CodeType::e43_js);
    EXPECT_FALSE(contains(readFile(out / "js/weData_test.js"), "Broken"));
}

TEST_F(Run, AModuleWithoutSaveFolderGetsNoCSharpFiles) {
    // Save folders belong to the context, so a new one over the same types knows none, whatever
    // SetUp registered. It shares the log, which lets logged() see its messages.
    CodegenContext fresh(model.types, log);
    We_GenerateCode_Editor::S_GenerateCode(fresh, E_CodeType::e12_cs, {model.shop});
    EXPECT_TRUE(logged("错误....程序集没有保存路径,跳过该程序集....shop-demo"));
    EXPECT_FALSE(fs::exists(out / "cs"));
}

TEST_F(Run, AnEmptyTagIsRegisteredInCAndJavaButNotInCSharp) {
    record("Shop", "Plain", {10, 9, 9, 5}, "");
    generate(E_CodeType::e05_c);
    generate(E_CodeType::e12_cs);
    generate(E_CodeType::e13_java);
    // The comment line of tags ends right after the second comma, so the empty tag adds nothing to
    // that list, although the class itself is registered.
    EXPECT_TRUE(contains(readFile(out / "c/WeData_Register.c"), "\t//物品,订单,\n"));
    EXPECT_TRUE(contains(readFile(out / "c/WeData_Register.c"), "(10,9,9,5, Shop_Plain_new(), \"\", NULL);"));
    EXPECT_TRUE(contains(readFile(out / "java/weData/dto/Shop_Demo/weData_RegisterWeData.java"),
                         "(10,9,9,5,new weData.dto.Shop.Plain(),\"\",null);"));
    // In C# only the registration is missing. The class is still written, with an empty m_TypeTag.
    EXPECT_FALSE(contains(csRegister(), "Shop.Plain"));
    EXPECT_TRUE(contains(cs(), "public static new readonly string m_TypeTag = \"\";"));
}

TEST_F(Run, TheCOutputRootIsEmptiedOnEveryRunButForeignFilesStopIt) {
    generate(E_CodeType::e05_c);
    const fs::path stale = out / "c/Shop/Shop_Item.h";
    ASSERT_TRUE(fs::exists(stale));
    // A generation type of -1 takes Item out of the scan, so the second run does not write its
    // header again. That the file is gone then proves the root was emptied.
    model.item->titles.front().o_genType = -1;
    generate(E_CodeType::e05_c);
    EXPECT_FALSE(fs::exists(stale));

    std::ofstream(out / "c/mine.txt") << "keep";
    EXPECT_THROW(generate(E_CodeType::e05_c), WriteError);
    EXPECT_TRUE(fs::exists(out / "c/mine.txt"));
    // The header from the previous run is still there, so the search for foreign files ends before
    // the first deletion. A refused run leaves the folder as it was.
    EXPECT_TRUE(fs::exists(out / "c/Shop/Shop_Order.h"));

    // An empty root is refused and not taken as the current folder, whose content would otherwise
    // be up for deletion.
    context.settings.cppRoot.clear();
    EXPECT_THROW(generate(E_CodeType::e06_cpp), WriteError);
}

// The hook runs once the class line is written and before its first constant, so its output lands
// at the top of the class body. Level 2 gives the two tabs, and {0} becomes 12, the number of
// e12_cs.
TEST_F(Run, TheHookWritesIntoEachCSharpClass) {
    context.d_generateCode = [](E_CodeType code, const C_Class& recordClass, CodeWriter& w) {
        w.put(2, "// hook {0} {1}", static_cast<int>(code), recordClass.o_type->name);
    };
    generate(E_CodeType::e12_cs);
    EXPECT_TRUE(contains(cs(),
                         "public partial class Order : Tovrin.WeDataCore.WeData {\n\t\t// hook 12 Order\n\t\tconst "
                         "string _tag = \"Order\";"));
}

// The context has folders for the languages that do have a generator, so nothing is held back for
// want of settings. The js folder exists from SetUp, hence the check that it is empty instead of
// absent.
TEST_F(Run, LanguagesWithoutGeneratorWriteNothing) {
    for (int code : {7, 40, 41, 45, 99}) generate(static_cast<E_CodeType>(code));
    EXPECT_FALSE(fs::exists(out / "c"));
    EXPECT_FALSE(fs::exists(out / "cs"));
    EXPECT_TRUE(fs::is_empty(out / "js"));
}

// The name is split at its dots: the first part becomes a plain object, and each longer prefix a
// function with an empty prototype. A.B.C thus gives A, then A.B, then A.B.C, parents first,
// because a property can only be set on an object that exists.
TEST_F(Run, AModuleWithoutRecordsStillGetsItsJavaScriptBannerAndNamespaceChain) {
    AssemblyInfo& empty = model.types.addAssembly("A.B.C");
    We_GenerateCode_Editor::S_GenerateCode(context, E_CodeType::e43_js, {&empty});
    EXPECT_EQ(readFile(out / "js/weData_test.js"),
              "//Space------------------A.B.C---------\n\n\n\nvar A = {}\nA.B = function(){}\nA.B.prototype = {}\n"
              "A.B.C = function(){}\nA.B.C.prototype = {}\n");
    // With no modules the file is still written, as an empty one, so the banner of the run before
    // does not stay behind.
    We_GenerateCode_Editor::S_GenerateCode(context, E_CodeType::e43_js, {});
    EXPECT_EQ(readFile(out / "js/weData_test.js"), "");

    // The JavaScript generator does not create the parent folder of its file. A missing folder
    // ends in WriteError.
    context.settings.jsFile = out / "missing/weData_test.js";
    EXPECT_THROW(We_GenerateCode_Editor::S_GenerateCode(context, E_CodeType::e43_js, {}), WriteError);
}

} // namespace
} // namespace pellomar::codegen::testing
