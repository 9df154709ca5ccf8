// The demo module written in every language, compared byte for byte with the expected files under expected/.
// Each expected file carries the suffix ".expected", which keeps the build from taking them for test sources.
// PELLOMAR_UPDATE_EXPECTED=1 rewrites them instead; review the difference before committing it.
#include "demo_model.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include "pellomar_dirs.h"

namespace pellomar::codegen::testing {
namespace {

namespace fs = std::filesystem;

// The name is also the output folder, the expected folder, the stem of the expected log and the
// test's suffix, so it has to match the paths set up in the test.
struct Language {
    const char* name;
    E_CodeType code;
};

constexpr Language kLanguages[] = {{"c", E_CodeType::e05_c},
                                   {"cpp", E_CodeType::e06_cpp},
                                   {"cs", E_CodeType::e12_cs},
                                   {"java", E_CodeType::e13_java},
                                   {"js", E_CodeType::e43_js}};

// Binary mode keeps line endings and any byte order mark as they are on disk. A file that cannot
// be opened reads as empty text.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr std::string_view kSuffix = ".expected";

/// Every file below a folder by its relative path (less `suffix`), the generators' manifest left out.
std::map<std::string, std::string> readTree(const fs::path& root, std::string_view suffix = {}) {
    std::map<std::string, std::string> files;
    // The directory iterator would throw on a missing folder; an empty map lets the test report it
    // instead.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || entry.path().filename() == OwnedOutputRoot::kManifest) continue;
        std::string name = fs::relative(entry.path(), root).generic_string();
        // With the nine characters of ".expected" cut, "Order.cs.expected" becomes "Order.cs", the
        // key its generated twin has. A name without the suffix stays whole.
        if (!suffix.empty() && name.ends_with(suffix)) name.resize(name.size() - suffix.size());
        files[name] = readFile(entry.path());
    }
    return files;
}

std::string logText(const GenLog& log, const fs::path& out) {
    std::string text;
    for (const LogEntry& entry : log.entries()) {
        text += entry.level == LogLevel::Error ? "E " : "I ";
        // The output folder depends on the machine's temporary folder, so a fixed mark replaces it
        // before the log is compared or stored.
        text += entry.tag + " " + replaceAll(entry.text, out.string(), "<out>") + "\n";
    }
    return text;
}

class ExpectedSources : public ::testing::TestWithParam<Language> {};

TEST_P(ExpectedSources, MatchTheHandCheckedFiles) {
    const Language language = GetParam();
    const fs::path out = fs::temp_directory_path() / ("pellomar_codegen_expected_" + std::string(language.name));
    // A failed ASSERT returns before the removal at the end, so files of an earlier run may still
    // lie here.
    fs::remove_all(out);
    fs::create_directories(out / "js");

    DemoModel model;
    GenLog log;
    CodegenContext context(model.types, log);
    context.settings = {out / "c", out / "cpp", out / "java", out / "js" / "weData_test.js"};
    C_Assembly::S_SetAssemblySavaPath(context, "Shop-Demo", out / "cs");
    We_GenerateCode_Editor::S_GenerateCode(context, language.code, {model.shop});

    const fs::path written = out / language.name;
    const fs::path expected = fs::path(PELLOMAR_TEST_DIR) / "expected" / language.name;
    const std::string expectedLog = fs::path(PELLOMAR_TEST_DIR) / "expected" / (std::string(language.name) + ".log");
    // Only the variable's presence counts, so even an empty value rewrites the files.
    if (std::getenv("PELLOMAR_UPDATE_EXPECTED")) {
        // Emptied first, so that files the generators no longer write do not linger among the
        // expected ones.
        fs::remove_all(expected);
        for (const auto& [name, text] : readTree(written)) {
            // The text was read as raw bytes and already holds whatever mark the generator wrote;
            // adding one here would change the comparison.
            writeTextFile(expected / (name + std::string(kSuffix)), text, ByteOrderMark::Without, true);
        }
        writeTextFile(expectedLog, logText(log, out), ByteOrderMark::Without);
        // The comparison below then checks that the rewritten files read back as written.
    }

    const auto want = readTree(expected, kSuffix);
    const auto got = readTree(written);
    // Without this, a missing expected folder and a generator that wrote nothing would agree.
    ASSERT_FALSE(want.empty()) << "no expected files in " << expected;
    std::vector<std::string> wantNames, gotNames;
    for (const auto& entry : want) wantNames.push_back(entry.first);
    for (const auto& entry : got) gotNames.push_back(entry.first);
    // Both maps are sorted by name, so equal lists mean equal sets of files. It has to be an
    // ASSERT: got.at() below throws on a name that was not written.
    ASSERT_EQ(gotNames, wantNames);
    for (const auto& [name, text] : want) EXPECT_EQ(got.at(name), text) << name;
    EXPECT_EQ(logText(log, out), readFile(expectedLog));
    fs::remove_all(out);
}

// Names each case by its language, so that it ends in "/cs" rather than "/2".
INSTANTIATE_TEST_SUITE_P(EveryLanguage, ExpectedSources, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pellomar::codegen::testing
