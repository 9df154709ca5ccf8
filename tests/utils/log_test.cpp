/*
 * Follows a log call from the static facade through filtering and formatting to the installed
 * sink, then into HTML files and an in-memory ring of frames. The sink, the tips object and the
 * log instance are process-wide, so tests that replace them put them back or clear them before
 * their locals go out of scope. File tests work in a scratch folder of their own. Batching, file
 * changes and pruning are checked at their exact limits.
 */
#include "platform/base/log.h"

#include "log_capture.h"
#include "utils/io/c_path.h"
#include "utils/log/log_cat.h"
#include "utils/log/log_txt_save.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

namespace pellomar {
namespace {

using testing::CapturedLog;
namespace fs = std::filesystem;

// Binary mode keeps the byte order mark and line ends as written. A file that cannot be opened
// reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Declare it before the objects that write into it: locals are destroyed in reverse order, so the
// folder goes last.
class ScratchFolder {
public:
    // The process id separates parallel runs, the counter separates folders within one run.
    ScratchFolder()
        : path(fs::temp_directory_path() /
               ("pellomar-log-" + std::to_string(::getpid()) + "-" + std::to_string(counter++))) {
        // A process id can come round again, so leftovers under the same name are cleared first.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() { fs::remove_all(path); }
    fs::path path;
    static inline int counter = 0;
};

TEST(LogFacadeTest, NothingHappensWithoutASink) {
    ILog* previous = Log::logObj.exchange(nullptr);
    // Without a sink even an error counts as filtered, which is why the call below does nothing.
    EXPECT_TRUE(Log::IsFilterLog(LogType0::Error));
    EXPECT_NO_THROW(Log::E("T", "lost"));
    Log::logObj.store(previous);
}

TEST(LogFacadeTest, LevelsPathsAndFilter) {
    // Installs itself as the sink when constructed and restores the earlier one when destroyed.
    CapturedLog log;
    Log::i("T", 5);
    ASSERT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(log.entries[0].log, "5");
    EXPECT_EQ(log.entries[0].type, LogType0::Log);
    // Milliseconds follow a colon, not a dot, and keep three digits.
    EXPECT_TRUE(std::regex_match(log.entries[0].time, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{3})")));
    EXPECT_FALSE(log.entries[0].stackTrace.empty());
    Log::w("T", "w");
    // Plain entries carry a stack trace, warnings do not.
    EXPECT_TRUE(log.entries[1].stackTrace.empty());

    // Without arguments EF passes the braces through as text, whereas iF below still tries to
    // format them.
    Log::EF("T", "a{0}b");
    EXPECT_EQ(log.entries.back().log, "a{0}b");
    Log::iF("T", "a{0}b");
    // A failed format is reported as an error, whatever level was asked for, with the format text
    // kept in the message.
    EXPECT_EQ(log.entries.back().type, LogType0::Error);
    EXPECT_NE(log.entries.back().log.find("string.Format()解析错误_a{0}b____null____"), std::string::npos);
    Log::iF("T", "{0}-{1}", 1, 2);
    EXPECT_EQ(log.entries.back().log, "1-2");
    Log::wF("T", "a{0}", 7);
    EXPECT_EQ(log.entries.back().log, "a7");

    Log::I("T", "m", "S", false);
    // With false as the last argument the time is this fixed text, not a clock reading.
    EXPECT_EQ(log.entries.back().time, "4222555");
    EXPECT_EQ(log.entries.back().stackTrace, "S");
    std::runtime_error failure("broken");
    Log::Ex(failure);
    EXPECT_EQ(log.entries.back().tag, "");
    EXPECT_EQ(log.entries.back().log, "broken");
    Log::E2("T", "load", failure);
    EXPECT_EQ(log.entries.back().log, "load__broken");
    EXPECT_EQ(log.entries.back().type, LogType0::Error);

    // From here plain entries, warnings and asserts are dropped, while errors and exceptions pass.
    log.filter = true;
    size_t before = log.entries.size();
    Log::i("T", "x");
    Log::w("T", "x");
    Log::I("T", "x", "");
    Log::wF("T", "x");
    Log::log(LogType0::Assert, "T", "x");
    EXPECT_EQ(log.entries.size(), before);
    Log::E("T", "x");
    Log::Ex("T", "x");
    Log::log(LogType0::Exception, "T", "x");
    // The entry itself would be filtered, but its format fails and the resulting error gets
    // through. It is the fourth one counted below.
    Log::iF("T", "{5}");
    EXPECT_EQ(log.entries.size(), before + 4);
}

TEST(LogFacadeTest, TipsGoToTheLatestImplementation) {
    struct Tips : I_Tips {
        std::string last;
        void S_TipsView(std::string_view, std::string_view c, std::function<void()>) override { last = c; }
        void S_TipsView2(std::string_view, std::string_view c, std::function<void(bool)>) override { last = c; }
        void S_Toast(std::string_view c) override { last = c; }
        void S_TipsWaitOpen(std::string_view c) override { last = c; }
        void S_TipsWaitClose() override { last = "closed"; }
    } a, b;
    CapturedLog log;
    // A null pointer selects a fallback that logs an error, so instance can still be called.
    CTips::S_Init(nullptr);
    CTips::instance->S_Toast("x");
    EXPECT_EQ(log.count("错误.C_Tips未初始化"), 1);
    CTips::S_Init(&a);
    CTips::S_Init(&b);
    CTips::instance->S_Toast("hi");
    EXPECT_EQ(b.last, "hi");
    EXPECT_EQ(a.last, "");
    // a and b are locals, so the shared pointer must let go of b before the test returns.
    CTips::S_Init(nullptr);
}

TEST(HtmlLogTest, LinesAreColouredAndEscaped) {
    // A colour between # signs at the end of the text becomes the font colour and is cut from what
    // is shown.
    std::string line = htmlLogLines({LogType0::Log, 7, "ok#00ff88#", "", "t"});
    EXPECT_NE(line.find("color = '#00ff88' > 7>--ok</font>"), std::string::npos);
    line = htmlLogLines({LogType0::Error, 1, "ok#00ff88#", "", ""});
    EXPECT_NE(line.find("color = '#00ff88' style='background-color:#220000'"), std::string::npos);
    line = htmlLogLines({LogType0::Warning, 1, "a\nb\nc", "s1\ns2\ns3", "t"});
    // Further lines of the message are indented by four spaces; those of the stack trace are not.
    EXPECT_NE(line.find("a<br>&ensp;&ensp;&ensp;&ensp;b<br>&ensp;&ensp;&ensp;&ensp;c"), std::string::npos);
    EXPECT_NE(line.find("t===>s1<br>s2<br>s3</font>"), std::string::npos);
    line = htmlLogLines({LogType0::Log, 1, "<script>alert(1)</script>", "<b>", ""});
    // Message and stack are both escaped, so the only markup in a line is what the formatter adds.
    EXPECT_EQ(line.find("<script>"), std::string::npos);
    EXPECT_NE(line.find("&lt;script&gt;"), std::string::npos);
    EXPECT_EQ(line.find("<b>"), std::string::npos);
    // A value outside the enum must not crash; its message is simply not shown.
    line = htmlLogLines({static_cast<LogType0>(9), 1, "x", "", ""});
    EXPECT_EQ(line.find(">--x"), std::string::npos);
}

TEST(HtmlLogTest, BatchesFilesAndTags) {
    ScratchFolder folder;
    CLogTxtSave save("logList/currLogList", folder.path.string(), false);
    fs::path first = save.o_saveFullPath();
    EXPECT_TRUE(first.string().ends_with("-0.html"));
    EXPECT_TRUE(readFile(first).starts_with("\xEF\xBB\xBF<html>"));
    // Entries 0 to 299 stay in the queue. The next one, number 300, makes the batch go out and is
    // written along with it.
    for (int n = 0; n < 300; ++n) save.S_AddLog(LogType0::Log, n == 0 ? "T" : "", "", "x", "");
    EXPECT_EQ(readFile(first).find(">--"), std::string::npos); // still queued
    save.S_AddLog(LogType0::Log, "", "", "x", "");
    std::string written = readFile(first);
    // Dots join a tag to its message; without a tag, as in entry 300, they are left out.
    EXPECT_NE(written.find("0>--T...........x"), std::string::npos);
    EXPECT_NE(written.find("300>--x"), std::string::npos);
    for (int n = 301; n < 3000; ++n) save.S_AddLog(LogType0::Log, "", "", "x", "");
    // Entries 0 to 2999 make 3000, by which time the path has moved on to the next file. The last
    // entry belongs to that one.
    EXPECT_TRUE(save.o_saveFullPath().ends_with("-1.html"));
    // The last entries are still queued, so they must be saved before the file is read.
    save.SaveData();
    EXPECT_NE(readFile(save.o_saveFullPath()).find("2999>--x"), std::string::npos);
    EXPECT_EQ(readFile(first).find("2999>--"), std::string::npos);
    save.S_Clear();
}

TEST(HtmlLogTest, AFolderThatCannotBeWrittenLosesLinesButNothingElse) {
    ScratchFolder folder;
    // A plain file in the place of a folder fails for every user, whereas missing write permission
    // would not stop an administrator.
    std::ofstream(folder.path / "plain") << "a file where a folder should be";
    // The file cannot be made: nothing is left listed (saving every log afterwards touches no freed one).
    EXPECT_ANY_THROW(CLogTxtSave("logList/currLogList", (folder.path / "plain").string(), false));
    CLogTxtSave::S_SaveDataAll();

    CLogTxtSave save("logList/currLogList", folder.path.string(), true);
    // Construction succeeded with a good path; from here on each write fails, and the failure must
    // stay inside the logger.
    save.setSaveFullPath((folder.path / "plain" / "gone.html").string());
    EXPECT_NO_THROW(save.S_AddLog(LogType0::Log, "", "", "x", ""));
    EXPECT_NO_THROW(save.SaveData());
    EXPECT_NO_THROW(CLogTxtSave::S_SaveDataAll());
    save.S_Clear();
}

TEST(LogCatTest, RecordsEchoesAndRing) {
    ScratchFolder folder;
    // Set before the instance is made, so that its files land in the scratch folder.
    C_Path::setDataPath(folder.path.string());
    std::vector<std::string> engineLines;
    int sink = addLogSink([&](LogLevel, std::string_view text) { engineLines.emplace_back(text); });
    CLogCat::bundleId = std::string(100, 'b');
    CLogCat* cat = CLogCat::GetInstance();
    EXPECT_EQ(Log::logObj.load(), cat);
    cat->Init(false, false, true);
    // The 100 characters of the bundle id alone exceed the limit, so the text is cut to 80.
    EXPECT_EQ(cat->deviceInfo().size(), 80u);

    Log::E("T", "a{b}", false);
    ASSERT_FALSE(engineLines.empty());
    // The echo to the engine log turns braces into parentheses and ends in an arrow.
    EXPECT_EQ(engineLines.back(), "a(b) →");
    auto ring = cat->ringSnapshot();
    ASSERT_EQ(ring.size(), 1u);
    // Five bytes stand before the text (start, size mark, one length byte, two numbers) and two
    // after it. These offsets hold only for payloads of up to 255 bytes.
    std::string body(ring[0].begin() + 5, ring[0].end() - 2);
    EXPECT_EQ(ring[0][3], 6);
    EXPECT_EQ(ring[0][4], 0);
    EXPECT_EQ(body, "T▅▅a(b)▅");

    logInfo("first\nsecond");
    ring = cat->ringSnapshot();
    ASSERT_EQ(ring.size(), 2u);
    std::string engineBody(ring[1].begin() + 5, ring[1].end() - 2);
    // The first line of an engine message becomes the message field, the remaining lines the stack
    // field.
    EXPECT_EQ(engineBody, "▅▅first▅\nsecond\n");
    logInfo("an echo →");
    // A line ending in the arrow is taken for the logger's own echo and skipped; otherwise each
    // entry would be recorded twice.
    EXPECT_EQ(cat->ringSnapshot().size(), 2u);

    Log::i("T", "dropped in release");
    EXPECT_EQ(cat->ringSnapshot().size(), 2u);
    for (int n = 0; n < 400; ++n) logInfo("line {}", n);
    ring = cat->ringSnapshot();
    // The ring holds 400 frames: with 2 present and 400 added, the oldest 2 make room.
    EXPECT_EQ(ring.size(), 400u);
    std::string oldest(ring[0].begin() + 5, ring[0].end() - 2);
    EXPECT_EQ(oldest, "▅▅line 0▅"); // the two earlier frames were dropped

    std::string html = readFile(cat->logSaveFullPath());
    EXPECT_NE(html.find("T...........a(b)"), std::string::npos);
    cat->S_Clear();
    // The lambda refers to engineLines, so it has to be unregistered before that local is
    // destroyed.
    removeLogSink(sink);
    EXPECT_EQ(CLogCat::instance, nullptr);
    EXPECT_EQ(Log::logObj.load(), nullptr);
}

TEST(LogCatTest, OldFilesArePrunedByAgeAndCount) {
    ScratchFolder folder;
    fs::path root = folder.path / "logList" / "old";
    fs::create_directories(root);
    auto now = fs::file_time_type::clock::now();
    for (int n = 0; n < 3; ++n) {
        fs::path file = root / ("f" + std::to_string(n) + ".html");
        std::ofstream(file) << "x";
        // 345600 seconds are four days. f0 is 100 seconds younger than that and stays; f1 and f2
        // are 100 seconds older and go.
        fs::last_write_time(file, now - std::chrono::seconds(345600 + (n == 0 ? -100 : 100)));
    }
    C_Path::setDataPath(folder.path.string());
    CLogCat* cat = CLogCat::GetInstance();
    cat->setLocalSavePath(folder.path.string());
    cat->Init(false, false, true);
    EXPECT_TRUE(fs::exists(root / "f0.html"));
    EXPECT_FALSE(fs::exists(root / "f1.html"));
    for (int n = 0; n < 24; ++n) {
        fs::path file = root / ("g" + std::to_string(n) + ".html");
        std::ofstream(file) << "x";
        // A higher number means a newer file: g0 is 1000 seconds old, g23 only 977. All are far
        // below the age limit, so only the count can remove them.
        fs::last_write_time(file, now - std::chrono::seconds(1000 - n));
    }
    CLogCat::S_BackDelectLogFile();
    CLogCat::S_BackDelectLogFile(); // waits for the first pass
    int left = 0;
    // Counts regular files in the whole tree, so f0 and the g files share the limit of 20.
    for (auto& entry : fs::recursive_directory_iterator(folder.path / "logList")) left += entry.is_regular_file();
    EXPECT_EQ(left, 20);
    EXPECT_TRUE(fs::exists(root / "g23.html"));
    cat->S_Clear();
}

} // namespace
} // namespace pellomar
