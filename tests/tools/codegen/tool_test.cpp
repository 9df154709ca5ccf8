// The command-line tool over the app's registered records: what it writes, and how it refuses bad input.
#include "codegen/record_model.h"
#include "codegen/record_modules.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include "pellomar_dirs.h"

namespace pellomar::codegen {
namespace {

namespace fs = std::filesystem;

// Gives an empty string for a file that is not there, so a wrong path shows up as missing text in
// the checks.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Tool : ::testing::Test {
    // Named for this process, so that parallel runs of the suite never share them.
    fs::path out = fs::temp_directory_path() / ("pellomar_codegen_tool_test_" + std::to_string(::getpid()));
    fs::path errors = fs::temp_directory_path() / ("pellomar_codegen_tool_test_" + std::to_string(::getpid()) + ".err");

    // The output folder is removed but not made again, so the tool has to create it and all
    // folders below it.
    void SetUp() override { fs::remove_all(out); }
    void TearDown() override {
        fs::remove_all(out);
        fs::remove(errors);
    }
    // Runs the built program through the shell, since exit codes and messages are what is tested.
    // Standard output is dropped. Standard error replaces the file of the run before, so
    // errorText() speaks of the latest run only and must be read before the next one.
    int run(const std::string& arguments) {
        const std::string command = std::string(PELLOMAR_BINARY_DIR) + "/bin/pellomar-codegen " + arguments +
                                    " >/dev/null 2>" + errors.string();
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the code has to be taken out of
        // it. A tool that a signal ended gives -1, which matches none of the expected codes.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errorText() const { return readFile(errors); }
};

// BuildAppParas has no namespace, and each language deals with that in its own way: C++ files it
// under its module's folder, Java puts it at the top of the dto package, and C leaves it out with
// a message. Such a message does not make the run fail, so the exit code is still 0.
TEST_F(Tool, WritesAllFiveLanguagesForTheRegisteredRecords) {
    ASSERT_EQ(run("--out " + out.string()), 0) << errorText();
    EXPECT_TRUE(fs::exists(out / "c/Tovrin/Tovrin_Z4Curve.h"));
    EXPECT_TRUE(fs::exists(out / "cpp/OplexCommon/BuildAppParas.cpp"));
    EXPECT_TRUE(fs::exists(out / "java/weData/dto/Tovrin/C_Z4Curve.java"));
    EXPECT_TRUE(fs::exists(out / "java/weData/dto/BuildAppParas.java"));
    const std::string assistant = readFile(out / "cs/OplexCommon/AutoWeData/OplexCommon.WeData.Assistant.cs");
    EXPECT_NE(assistant.find("binaryWriter.S_WriteByteArray(_originPosi, _originPosi.Length, E_BaseType.e004_short);"),
              std::string::npos);
    EXPECT_NE(assistant.find("public static new readonly CInt4 m_TypeId = CInt4.Get(300,4,9,1);"), std::string::npos);
    const std::string registration = readFile(out / "cs/OpxUtils/AutoWeData/OpxUtils.WeData.Register.cs");
    EXPECT_NE(registration.find("CBaseType.S_RegisterWeCustomType(new OpxUtils.We_Vector2());"), std::string::npos);
    EXPECT_NE(readFile(out / "js/weData_test.js").find("Tovrin.C_Z4Curve = function(){}"), std::string::npos);
    // Records outside any namespace cannot be named in C; they are reported.
    EXPECT_NE(errorText().find("类型没有命名空间,跳过该类型....BuildAppParas"), std::string::npos);

    // This run meets the folders the first one filled. It succeeds only because the C files in
    // them are recognised as the generator's own, and it shows that --lang takes a list separated
    // by commas.
    ASSERT_EQ(run("--lang c,js --out " + out.string()), 0) << errorText();
}

// The exit code tells the two kinds of failure apart: 2 for a command line that cannot be used, 1
// for output that cannot be written. Asking for help counts as success.
TEST_F(Tool, BadOptionsAndUnwritableFoldersFailWithAMessage) {
    EXPECT_EQ(run("--lang cobol --out " + out.string()), 2);
    EXPECT_NE(errorText().find("cobol"), std::string::npos);
    EXPECT_EQ(run("--frobnicate"), 2);
    EXPECT_EQ(run("--help"), 0);
    // The language is valid here, but nothing says where its files should go. That is still an
    // error of the command line, found before writing, so the code is 2.
    EXPECT_EQ(run("--lang c"), 2);
    EXPECT_NE(errorText().find("no output folder for c"), std::string::npos);
    EXPECT_EQ(run("--lang cs --save-path Tovrin"), 2);

    fs::create_directories(out);
    // The temporary stream closes at the end of this statement, so the plain file is in place
    // before the tool starts. The tool needs a folder of that name and must fail instead of
    // replacing the file.
    std::ofstream(out / "c") << "a file where the C folder should be";
    EXPECT_EQ(run("--lang c --out " + out.string()), 1);
    EXPECT_NE(errorText().find("C sources not written"), std::string::npos);
    // No folder can be created below /proc, not even by root. That makes the failure certain under
    // any account, which a folder with its permissions removed would not.
    EXPECT_EQ(run("--lang js --js-file /proc/pellomar/weData_test.js"), 1);
    EXPECT_EQ(run("--out /proc/pellomar"), 1);
    EXPECT_NE(errorText().find("cannot create folders below /proc/pellomar"), std::string::npos);
}

TEST(RecordModules, FieldTablesBecomeTheModelOfEachModule) {
    TypeSystem types;
    // The modules come back in the order of the registered list, and the test relies on that when
    // it takes the third one for BuildAppParas. The size is asserted first so that the index below
    // is valid.
    const auto modules = loadRecordModules(types, appRecordModules());
    ASSERT_EQ(modules.size(), 3u);
    const TypeInfo* build = modules[2]->find("BuildAppParas");
    ASSERT_NE(build, nullptr);
    ASSERT_EQ(build->titles.size(), 1u);
    EXPECT_EQ(build->titles.front().o_onlyId, (CInt4{300, 4, 8, 6}));
    EXPECT_EQ(build->titles.front().o_tag, "构建App参数");

    struct Field {
        const char* name;
        int index;
        E_BaseType code;
    };
    // Each row gives a member's name, its field index and the code its type must be classified as.
    // Both arrays give e018 whatever their elements are, and the indices have gaps, so they cannot
    // be taken for positions.
    const Field fields[] = {{"o_id", 4, E_BaseType::e014_Int4},
                            {"_originPosi", 22, E_BaseType::e018_array},
                            {"_modleScale", 24, E_BaseType::e018_array},
                            {"o_isShowAllLog", 30, E_BaseType::e001_bool},
                            {"o_littleGameABBuild", 40, E_BaseType::e006_int},
                            {"o_buildOutputPath", 45, E_BaseType::e012_string}};
    for (const Field& field : fields) {
        // Members are searched by name, so the test does not depend on their order. The assertion
        // that follows must stop the test when nothing is found, because the end iterator must not
        // be dereferenced.
        auto member = std::find_if(build->members.begin(), build->members.end(),
                                   [&](const MemberInfo& m) { return m.name == field.name; });
        ASSERT_NE(member, build->members.end()) << field.name;
        EXPECT_EQ(member->field->o_index, field.index);
        EXPECT_EQ(types.S_GetType(*member->type), field.code) << field.name;
    }
    // This record is found in the type system's own record package and looked up by its full name.
    // The name is split at the dot into namespace and class.
    const TypeInfo* curve = types.recordPackage().find("Tovrin.C_Z4Curve");
    ASSERT_NE(curve, nullptr);
    EXPECT_EQ(curve->ns, "Tovrin");
    EXPECT_EQ(curve->name, "C_Z4Curve");
}

} // namespace
} // namespace pellomar::codegen
