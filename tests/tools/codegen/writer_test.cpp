// Templates, literal escapes and the output folder that only ever deletes what the generators wrote.
#include "codegen/code_writer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pellomar::codegen {
namespace {

namespace fs = std::filesystem;

// Doubled braces are read before placeholders, so {{0}} gives the literal text {0} while the {0}
// after it is filled with 3. A number without an argument, or anything but a number between the
// braces, throws instead of passing into the output.
TEST(Templates, FillPlaceholdersAndUndoubleBraces) {
    EXPECT_EQ(format("{0} = {1};", "a", 5), "a = 5;");
    EXPECT_EQ(format("if ({0}) {{ x(); }}", "ok"), "if (ok) { x(); }");
    EXPECT_EQ(format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(format("ssb.AppendFormat(\"{{0}}{0}= \")", 3), "ssb.AppendFormat(\"{0}3= \")");
    EXPECT_THROW(format("{2}", "a"), std::invalid_argument);
    EXPECT_THROW(format("{x}"), std::invalid_argument);
}

// put() fills placeholders, while raw() copies its text, so {c} keeps its braces. Both add the
// line end in force at that moment.
TEST(Templates, TheWriterKeepsTabsAndTheLineEndOfItsSection) {
    CodeWriter w;
    w.put(1, "a{{");
    {
        // The scope sets CRLF for this block and restores the former line end when it closes. The
        // two empty lines written after it therefore end in a plain newline.
        LineEndScope crlf(w, CRLF);
        w.put(2, "b {0}", 1).raw(0, "{c}");
    }
    w.endLines(2);
    EXPECT_EQ(w.text(), "\ta{\n\t\tb 1\r\n{c}\r\n\n\n");
}

TEST(Literals, EscapeWhatWouldEndOrChangeTheString) {
    struct Case {
        const char* in;
        LiteralStyle style;
        const char* out;
    };
    const Case cases[] = {
        {"订单", LiteralStyle::C, "订单"},
        {"a\"b\\c", LiteralStyle::CSharp, "a\\\"b\\\\c"},
        {"x\ny\r\tz", LiteralStyle::JavaScript, "x\\ny\\r\\tz"},
        {"\x01", LiteralStyle::C, "\\001"},
        {"\x01", LiteralStyle::Java, "\\001"},
        {"\x01", LiteralStyle::CSharp, "\\u0001"},
    };
    for (const Case& c : cases) EXPECT_EQ(escapeLiteral(c.in, c.style), c.out) << c.in;
    // In a verbatim C# string the backslash has no special meaning, so only the quotes are
    // doubled.
    EXPECT_EQ(escapeVerbatim("say \"hi\" \\"), "say \"\"hi\"\" \\");
}

struct OutputRoot : ::testing::Test {
    fs::path root = fs::temp_directory_path() / "pellomar_codegen_root_test";
    void SetUp() override { fs::remove_all(root); }
    void TearDown() override { fs::remove_all(root); }
    static void touch(const fs::path& file) {
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
};

// The first root goes out of scope before the second opens the same folder, as two separate runs
// would. Emptying happens in the constructor, before anything new is written, and covers
// subfolders too.
TEST_F(OutputRoot, EmptiesWhatAnEarlierRunWrote) {
    {
        OwnedOutputRoot first(root);
        first.write("A/old.h", "old", ByteOrderMark::With);
        first.write("top.h", "top", ByteOrderMark::Without);
    }
    std::ifstream bom(root / "A/old.h", std::ios::binary);
    std::string head(3, '\0');
    bom.read(head.data(), 3);
    EXPECT_EQ(head, "\xEF\xBB\xBF");

    OwnedOutputRoot second(root);
    EXPECT_FALSE(fs::exists(root / "A"));
    EXPECT_FALSE(fs::exists(root / "top.h"));
    second.write("B/new.h", "new", ByteOrderMark::Without);
    EXPECT_TRUE(fs::exists(root / "B/new.h"));
}

// One foreign file, even in a subfolder beside the generator's own, is enough to refuse the
// folder. Since ours.h survives, the whole tree is checked before anything is deleted.
TEST_F(OutputRoot, RefusesAnEmptyPathAndFoldersWithForeignFiles) {
    EXPECT_THROW(OwnedOutputRoot{fs::path{}}, WriteError);

    touch(root / "notes.txt");
    EXPECT_THROW(OwnedOutputRoot{root}, WriteError);
    EXPECT_TRUE(fs::exists(root / "notes.txt"));

    fs::remove_all(root);
    { OwnedOutputRoot{root}.write("ours.h", "", ByteOrderMark::With); }
    touch(root / "sub/theirs.c");
    EXPECT_THROW(OwnedOutputRoot{root}, WriteError);
    EXPECT_TRUE(fs::exists(root / "ours.h"));
    EXPECT_TRUE(fs::exists(root / "sub/theirs.c"));

    fs::remove_all(root);
    // Makes the root itself a plain file, which cannot serve as a folder and is refused as well.
    touch(root);
    EXPECT_THROW(OwnedOutputRoot{root}, WriteError);
}

// Names are taken relative to the root. A step upwards or an absolute path throws, since a file
// written outside would not be found when the next run empties the folder.
TEST_F(OutputRoot, NamesMayNotLeaveTheFolder) {
    OwnedOutputRoot owned(root);
    EXPECT_THROW(owned.write("../escape.h", "", ByteOrderMark::With), WriteError);
    EXPECT_THROW(owned.write("/abs.h", "", ByteOrderMark::With), WriteError);
}

} // namespace
} // namespace pellomar::codegen
