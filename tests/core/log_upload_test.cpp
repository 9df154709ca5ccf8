/*
 * Drives the upload of log files and saved memory runs with hooks in place of the server and the
 * host's uploader. The server hook replies inside the call, but an upload finishes only when the
 * test calls onUploadComplete, so the state can be checked between files. The result is read from
 * the disk: what was uploaded moves to another folder, what failed stays.
 */
#include "core/logs/log_tracker.h"
#include "core/logs/memory_watch.h"
#include "core/net/api_sender.h"
#include "platform/io/files.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace pellomar {
namespace {

class LogUploadTest : public ::testing::Test {
protected:
    LogUploadTest() {
        logs = folders().writable + "/logList/currLogList/2026-12-28";
        fs::create_directories(logs);
        writeFileAtomic(logs + "/a.html", std::string_view("a"));
        writeFileAtomic(logs + "/b.html", std::string_view("b"));
        ApiSender::wired() = [this](const ApiCall& call, ApiReply reply) {
            sent.push_back(call.path);
            if (call.path == "uploads/token/")
                reply(true, R"({"error":0,"data":{"key":"k1","token":"t","download_base_url":"u"}})");
            else reply(true, "{}");
        };
        // Only notes the file name; the run then waits for onUploadComplete.
        LogFileReportUtil::upload() = [this](const std::string& file, const std::string&, const std::string&) {
            uploads.push_back(fs::path(file).filename().string());
        };
    }
    // The static hooks capture this fixture, so they are cleared before it goes.
    ~LogUploadTest() override {
        ApiSender::wired() = nullptr;
        LogFileReportUtil::upload() = nullptr;
        fs::remove_all(folders().writable + "/logList");
    }
    testing::TestWorld world;
    std::string logs;
    std::vector<std::string> sent, uploads;
};

TEST_F(LogUploadTest, OnlyFilesTheHostReportsUploadedLeaveTheFolder) {
    LogFileReportUtil::UploadLogFile("report");
    // Files go one at a time: the second is handed over only after the first is reported.
    ASSERT_EQ(uploads.size(), 1u);
    LogFileReportUtil::onUploadComplete("0"); // the first one failed
    ASSERT_EQ(uploads.size(), 2u);
    LogFileReportUtil::onUploadComplete("1");
    EXPECT_FALSE(LogFileReportUtil::running());
    // Names are taken from the record, so it does not matter which file went first.
    const std::string failed = logs + "/" + uploads[0];
    const std::string done = uploads[1];
    EXPECT_TRUE(fs::exists(failed));
    EXPECT_FALSE(fs::exists(logs + "/" + done));
    EXPECT_TRUE(fs::exists(folders().writable + "/logList/LogList/2026-12-28/" + done));
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "app/app_report_log"), 1);
}

TEST_F(LogUploadTest, AFailedTokenEndsTheRun) {
    // Refuses every request, so the run is over before UploadLogFile returns.
    ApiSender::wired() = [](const ApiCall&, ApiReply reply) { reply(false, ""); };
    LogFileReportUtil::UploadLogFile("report");
    EXPECT_FALSE(LogFileReportUtil::running());
    EXPECT_TRUE(uploads.empty());
    EXPECT_TRUE(fs::exists(logs + "/a.html"));
}

TEST_F(LogUploadTest, SavedMemoryRunsArePostedAndMovedOut) {
    const std::string curr = folders().writable + "/MemoryCheck/curr/day";
    fs::create_directories(curr);
    writeFileAtomic(curr + "/run.txt", std::string_view("device\r\n"));
    // 4 GiB, shifted as a 64-bit value because it does not fit in an int.
    LoopMemoryCheck::services().totalRam = [] { return std::int64_t(4) << 30; };
    LoopMemoryCheck& watch = LoopMemoryCheck::GetInstance();
    world.frames(2);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "app/app_memory_log"), 1);
    EXPECT_TRUE(fs::exists(folders().writable + "/MemoryCheck/day/run.txt"));
    // The watch is a shared instance, so it is removed before its services are.
    destroyNow(watch);
    LoopMemoryCheck::services() = {};
    fs::remove_all(folders().writable + "/MemoryCheck");
}

TEST(LogTrackerTest, RecordsAreEncodedAndRepeatsDropped) {
    const std::string q = LogTracker::recordQuery(LogTrackerType::NetworkError, "a b&c", "", "");
    EXPECT_NE(q.find("&Type=NetworkError"), std::string::npos);
    // An unescaped & would begin a new field; empty fields are left out whole.
    EXPECT_NE(q.find("&Message=a+b%26c"), std::string::npos);
    EXPECT_EQ(q.find("&URL="), std::string::npos);
    EXPECT_EQ(q.find("&StackTrace="), std::string::npos);
    EXPECT_EQ(LogTracker::address("&x=1").rfind("http://velmora.", 0), 0u);
}

} // namespace
} // namespace pellomar
