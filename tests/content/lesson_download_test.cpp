/*
 * Drives the lesson download manager against a local folder server: a JSON description goes in,
 * written by hand or made by the lesson file check from an API reply, and files, the lesson list
 * and progress reports come out. A run is over when a report says complete or carries a negative
 * progress, which is what `ended` waits for. The server's counts show what was asked for and how
 * often, size requests included. The manager, the folders, the stored values and the HTTP client
 * are shared by the process, so the constructor resets them and the destructor takes them down in
 * a fixed order.
 */
#include "bridge/api/api_request.h"
#include "content/lessons/check_lesson_files.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_download_manager.h"
#include "content/lessons/lesson_util.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/handle_download_ab_data.h"
#include "core/lua/panel_manager.h"
#include "folder_server.h"
#include "platform/archive/zip.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "support/test_world.h"
#include "platform/io/settings.h"
#include "utils/io/player_prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

class LessonDownloadTest : public ::testing::Test {
protected:
    LessonDownloadTest() {
        // Process id and test name together give each test a folder of its own, also when several
        // processes run.
        root = fs::temp_directory_path() / ("lesson_download_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        // Kept before `setFolders` replaces them, for the destructor to put back.
        saved = folders();
        setFolders({saved.packaged, (root / "data").string(), (root / "cache").string()});
        CPlayerPrefs::S_Reset();
        HttpClient::setReachability(Reachability::ViaLocalArea);
        server = std::make_unique<testing::FolderServer>(root / "server");
        LittleGameAssetsTools::HandleData::resetForTests();
        // Having `DL_ECHO` in the environment is enough to echo the log, whatever its value.
        setLogEcho(getenv("DL_ECHO") != nullptr);
        manager().clearList();
        // Holds `this`, so the manager, which outlives the fixture, must lose it again in the
        // destructor.
        manager().onDownloadProgress = [this](bool complete, float progress) {
            reports.emplace_back(complete, progress);
        };
    }
    ~LessonDownloadTest() override {
        // Taken away first, so that nothing in the steps below can report into a fixture that is
        // going.
        manager().onDownloadProgress = {};
        manager().Cancel();
        // The client is shut down while the server still stands, and the server goes before its
        // folder is removed.
        HttpClient::shutdownGlobal();
        server.reset();
        setFolders(saved);
        // The shared settings and the stored values move back too, so that nothing is written below the removed
        // folder afterwards.
        Settings::reopenShared();
        CPlayerPrefs::S_Reset();
        fs::remove_all(root);
    }
    static LessonDownloadManager& manager() { return LessonDownloadManager::Instance(); }

    // Writes below the served folder while the server runs. A failed ASSERT leaves this method,
    // not the test.
    void serve(const std::string& path, const std::string& body) {
        fs::create_directories((root / "server" / path).parent_path());
        ASSERT_TRUE(writeFileAtomic((root / "server" / path).string(), body));
    }
    // The server's address ends in a slash, so `path` has none in front; the keys of `hits()` do
    // have one, as in `/a.png`.
    std::string url(const std::string& path) const { return server->url() + path; }
    std::string local(const std::string& name) const { return LessonUtil::lessonPath("L1") + name; }
    /// A description of lesson L1 with these files (name, type) on the server.
    std::string description(const std::vector<std::pair<std::string, int>>& files, const std::string& zip = "") {
        NeedDownloadData d;
        d.id = "L1";
        d.course_id = "C1";
        d.name = "小星星";
        // Each file keeps its server name on disk; tests that need two different names build the
        // data by hand.
        for (auto& [name, type] : files) d.add(url(name), type, local(name));
        d.total = static_cast<int>(files.size());
        if (!zip.empty()) {
            // The archive comes on top of the list and is not counted in `total`.
            d.zip_url = url(zip);
            d.zip_savaPath = local(zip);
        }
        return d.toJson().dump();
    }
    bool until(const std::function<bool()>& condition, double seconds = 8) { return world.until(condition, seconds); }
    // True for success and failure alike, so a test still has to look at the last report. It reads
    // old reports too: clear `reports` before a second run.
    bool ended() {
        return until([&] { return !reports.empty() && (reports.back().first || reports.back().second < 0); });
    }

    testing::TestWorld world;
    fs::path root;
    Folders saved;
    std::unique_ptr<testing::FolderServer> server;
    std::vector<std::pair<bool, float>> reports;
};

TEST_F(LessonDownloadTest, FetchesEveryFileThroughATemporaryNameAndListsTheLesson) {
    serve("a.png", "picture");
    serve("b.mp3", "sound bytes");
    manager().DownloadLessonDataSimple(description({{"a.png", 2}, {"b.mp3", 1}}));
    // Set within the call itself, before any frame has run.
    EXPECT_TRUE(manager().isDownloading);
    ASSERT_TRUE(ended());
    EXPECT_EQ(reports.back(), std::make_pair(true, 1.0f));
    EXPECT_FALSE(manager().isDownloading);
    // The result is optional, so a missing file fails the comparison instead of passing for an
    // empty text.
    EXPECT_EQ(readTextFile(local("a.png")), "picture");
    EXPECT_EQ(readTextFile(local("b.mp3")), "sound bytes");
    EXPECT_FALSE(fileExists(local("a.png.tmp")));
    EXPECT_TRUE(manager().CheckIsDownLoad("L1", "C1"));
    // The list survives a restart of the manager.
    manager().loadList();
    EXPECT_TRUE(manager().CheckIsDownLoad("L1", "C1"));
    EXPECT_EQ(manager().getDownloadList().front().coursenameStr, "小星星");
}

TEST_F(LessonDownloadTest, ADownloadCutOffByAKilledAppIsFinishedByTheNextStart) {
    serve("a.png", "picture");
    serve("b.mp3", "sound bytes");
    // What a killed app leaves: one file complete, the next half-written under its temporary name.
    LessonUtil::CreateLessonPath("L1");
    ASSERT_TRUE(writeFileAtomic(local("a.png"), "picture"));
    // The check stores the video of address `b.mp3` as `b.mp3.mp4`, so this is its temporary file,
    // with 5 of 11 bytes written.
    ASSERT_TRUE(writeFileAtomic(local("b.mp3.mp4.tmp"), "sound"));
    const std::string reply = R"({"error":0,"data":{"video_url":")" + url("b.mp3") + R"(","name":"n","materials":[
        {"type":"image","url":")" +
                              url("a.png") + R"("}]}})";
    // Compares the reply with what is on disk: `a.png` is complete and left out, while a temporary
    // file does not count as present.
    const std::string description = CheckLessonFiles::Instance().DealLessonData(reply, "L1");
    EXPECT_EQ(NeedDownloadData::fromJson(JsonNode::parse(description)).total, 1) << "only the unfinished file";
    manager().DownloadLessonDataSimple(description);
    ASSERT_TRUE(ended());
    EXPECT_EQ(readTextFile(local("b.mp3.mp4")), "sound bytes");
    EXPECT_FALSE(fileExists(local("b.mp3.mp4.tmp")));
    // Not even a size request was made. `hits()` returns a copy, so `[]` gives 0 for a path never
    // asked for and leaves the server's counts alone.
    EXPECT_EQ(server->hits()["/a.png"], 0);
}

TEST_F(LessonDownloadTest, AnArchiveIsUnpackedAndWhatItLacksIsFetchedOneByOne) {
    const std::string zip = (root / "server/pack.zip").string();
    fs::create_directories(root / "server");
    {
        auto writer = ZipWriter::create(zip);
        std::string body = "clip";
        std::vector<std::byte> bytes(body.size());
        std::memcpy(bytes.data(), body.data(), body.size());
        ASSERT_TRUE(writer->add("intro", bytes, 0)); // a video without its ending
        // Ends the archive; the inner scope then destroys the writer before the file is served.
        ASSERT_TRUE(writer->close());
    }
    serve("cover.png", "cover");
    // Built by hand because the video is called `intro` on the server and in the archive but
    // `intro.mp4` on disk.
    NeedDownloadData d;
    d.id = "L1";
    d.name = "n";
    d.add(url("intro"), int(DownloadFileType::Video), local("intro.mp4"));
    // Listed but not in the archive, so it has to come by its own address.
    d.add(url("cover.png"), int(DownloadFileType::Image), local("cover.png"));
    d.total = 2;
    d.zip_url = url("pack.zip");
    d.zip_savaPath = local("pack.zip");
    manager().DownloadLessonDataSimple(d.toJson().dump());
    ASSERT_TRUE(ended());
    EXPECT_EQ(reports.back(), std::make_pair(true, 1.0f));
    EXPECT_EQ(readTextFile(local("intro.mp4")), "clip");
    EXPECT_EQ(readTextFile(local("cover.png")), "cover");
    // The `.dat` file marks the archive as unpacked, while the archive itself is removed.
    EXPECT_TRUE(fileExists(local("pack.zip.dat")));
    EXPECT_FALSE(fileExists(local("pack.zip")));
    EXPECT_EQ(server->hits()["/intro"], 0) << "the archive held it";
}

TEST_F(LessonDownloadTest, ARepublishedLessonReachesADeviceThatHadTheOldOne) {
    auto pack = [&](const std::string& path, const std::string& body) {
        fs::create_directories((root / "server" / path).parent_path());
        auto writer = ZipWriter::create((root / "server" / path).string());
        std::vector<std::byte> bytes(body.size());
        std::memcpy(bytes.data(), body.data(), body.size());
        ASSERT_TRUE(writer->add("intro", bytes, 0));
        ASSERT_TRUE(writer->close());
    };
    // Each publication puts a changed file under a new folder; the file keeps its name.
    auto lesson = [&](const std::string& picture, const std::string& archive) {
        const std::string reply = R"({"error":0,"data":{"video_url":")" + url("intro") +
                                  R"(","name":"n","is_use_zip":true,"zip_src":")" + url(archive) +
                                  R"(","materials":[{"type":"image","url":")" + url(picture) + R"("}]}})";
        return CheckLessonFiles::Instance().DealLessonData(reply, "L1");
    };
    serve("1/a.png", "old picture");
    pack("1/pack.zip", "old clip");
    // The first run leaves `a.png`, `intro.mp4` and the mark of the unpacked archive, the state of
    // a device that has the old lesson.
    manager().DownloadLessonDataSimple(lesson("1/a.png", "1/pack.zip"));
    ASSERT_TRUE(ended());
    EXPECT_EQ(readTextFile(local("intro.mp4")), "old clip");

    // The same reply again: the addresses are those the stored files came from, so neither the
    // list nor the archive has anything to fetch.
    const auto same = NeedDownloadData::fromJson(JsonNode::parse(lesson("1/a.png", "1/pack.zip")));
    EXPECT_EQ(same.total, 0) << "nothing changed, nothing to fetch";
    EXPECT_FALSE(same.zip_url) << "the archive is unpacked already";

    // A base for the last check: the first run already asked for this address, so its count is not
    // 0.
    const int oldHits = server->hits()["/1/a.png"];
    serve("2/a.png", "new picture");
    pack("2/pack.zip", "new clip");
    // The file names are those on disk and only the folder in the address differs, so a check by
    // name alone would find nothing to do.
    const std::string republished = lesson("2/a.png", "2/pack.zip");
    const auto changed = NeedDownloadData::fromJson(JsonNode::parse(republished));
    EXPECT_EQ(changed.zip_url.value_or(""), url("2/pack.zip"))
        << "the archive moved, so it is fetched and unpacked again";
    // The last report of the first run says complete, so without this `ended()` would return
    // before the second run had done anything.
    reports.clear();
    manager().DownloadLessonDataSimple(republished);
    ASSERT_TRUE(ended());
    EXPECT_EQ(readTextFile(local("a.png")), "new picture");
    EXPECT_EQ(readTextFile(local("intro.mp4")), "new clip");
    EXPECT_GE(server->hits()["/2/a.png"], 1);
    EXPECT_EQ(server->hits()["/1/a.png"], oldHits) << "the old address is not asked again";
}

TEST_F(LessonDownloadTest, AnArchiveThatFailsToUnpackIsNotMarkedAndItsFilesAreFetchedOneByOne) {
    fs::create_directories(root / "server");
    // The central directory is there, the entry's bytes are not what its checksum says.
    {
        auto writer = ZipWriter::create((root / "server/pack.zip").string());
        const std::string body = "a clip of the lesson";
        std::vector<std::byte> bytes(body.size());
        std::memcpy(bytes.data(), body.data(), body.size());
        ASSERT_TRUE(writer->add("intro.mp4", bytes, 0));
        ASSERT_TRUE(writer->close());
    }
    // Every byte of the entry's data flipped: the listing reads, the entry does not.
    std::string damaged = readTextFile((root / "server/pack.zip").string()).value();
    // The first match is the name in the entry's own header, which stands before the data; the
    // central directory repeats it later.
    const auto entry = damaged.find("intro.mp4");
    // The signature that opens a central directory entry in a ZIP file, and so the end of the part
    // to damage.
    const auto central = damaged.find("PK\x01\x02");
    ASSERT_NE(entry, std::string::npos);
    ASSERT_NE(central, std::string::npos);
    // Starts 9 characters after the name's first one, just behind `intro.mp4`, and stops before
    // the central directory, which stays readable.
    for (auto i = entry + 9; i < central; ++i) damaged[i] = static_cast<char>(~damaged[i]);
    serve("pack.zip", damaged);
    // The same clip on its own address, for the fetch that follows the failed unpack.
    serve("intro.mp4", "a clip of the lesson");
    NeedDownloadData d;
    d.id = "L1";
    d.name = "n";
    d.add(url("intro.mp4"), int(DownloadFileType::Video), local("intro.mp4"));
    d.total = 1;
    d.zip_url = url("pack.zip");
    d.zip_savaPath = local("pack.zip");
    manager().DownloadLessonDataSimple(d.toJson().dump());
    ASSERT_TRUE(ended());
    EXPECT_FALSE(fileExists(local("pack.zip.dat"))) << "a failed unpack is not marked as done";
    // The damaged archive is removed as well, not kept under its name.
    EXPECT_FALSE(fileExists(local("pack.zip")));
    EXPECT_EQ(readTextFile(local("intro.mp4")), "a clip of the lesson");
    EXPECT_GE(server->hits()["/intro.mp4"], 1) << "the lesson's own list brought what the archive could not";
}

TEST_F(LessonDownloadTest, AFileThatKeepsFailingItsCheckFailsAfterABoundedNumberOfTries) {
    serve("a.png", "a picture of some length");
    // Checked against a record it never matches.
    LittleGameAssetsTools::HandleDownloadABData::downloadFileMd5Dic[local("a.png")] = "00000000█24";
    manager().DownloadLessonDataSimple(description({{"a.png", 2}}));
    // Waits for the manager to stop rather than for a report, and for up to 20 seconds, since the
    // file is fetched several times.
    ASSERT_TRUE(until([&] { return !manager().isDownloading; }, 20));
    EXPECT_EQ(reports.back(), std::make_pair(false, -1.0f));
    EXPECT_FALSE(fileExists(local("a.png"))) << "a file that fails its check never takes its name";
    EXPECT_FALSE(fileExists(local("a.png.tmp")));
    // One size request and the first fetch, then the bounded re-fetches.
    EXPECT_EQ(server->hits()["/a.png"], 2 + LessonDownloadManager::kMaxRefetch);
}

TEST_F(LessonDownloadTest, AServerThatSendsMoreThanItsSizeIsStoppedAtOnceAndLeavesNothing) {
    serve("a.png", "picture");
    serve("b.mp4", "a video of some length");
    // The size request still answers the true 22 bytes, so the fetch can be stopped as soon as
    // more than that has come.
    server->endless("/b.mp4");
    manager().DownloadLessonDataSimple(description({{"a.png", 2}, {"b.mp4", 0}}));
    ASSERT_TRUE(until([&] { return !manager().isDownloading; }, 20));
    EXPECT_EQ(reports.back(), std::make_pair(false, -1.0f));
    EXPECT_EQ(readTextFile(local("a.png")), "picture") << "what came whole stays";
    EXPECT_FALSE(fileExists(local("b.mp4")));
    EXPECT_FALSE(fileExists(local("b.mp4.tmp")));
    EXPECT_EQ(server->hits()["/b.mp4"], 2) << "its size, and one fetch stopped where it ran past it";
    // One missing file keeps the lesson off the list, although `a.png` is stored.
    EXPECT_FALSE(manager().CheckIsDownLoad("L1", "C1"));
}

TEST_F(LessonDownloadTest, SizesAServerMadeUpNeverCarryTheSumRoundToNothing) {
    serve("a.png", "picture");
    serve("b.png", "picture");
    // Two sizes of 2,000,000,000 add up to 4,000,000,000. In a signed 32-bit number that would
    // wrap to -294,967,296, so the sum has to stop at the largest value, 2,147,483,647.
    server->announce("/a.png", 2'000'000'000);
    server->announce("/b.png", 2'000'000'000);
    manager().DownloadLessonDataSimple(description({{"a.png", 2}, {"b.png", 2}}));
    // Waits for both sizes, since `allSize` is not the full sum before that.
    ASSERT_TRUE(until([&] { return manager().requestedSizeCount == 2; }));
    EXPECT_EQ(manager().allSize, 2'147'483'647);
    ASSERT_TRUE(until([&] { return !manager().isDownloading; }, 20));
    EXPECT_EQ(reports.back(), std::make_pair(false, -1.0f)) << "a file shorter than its size is not taken";
    // A sum that had wrapped would show here as a progress below 0 or above 1; -1 is the mark of
    // failure.
    for (auto [complete, progress] : reports) EXPECT_TRUE(progress == -1 || (progress >= 0 && progress <= 1));
}

TEST_F(LessonDownloadTest, ATotalFarPastItsListsFetchesWhatTheListsHold) {
    serve("a.png", "picture");
    NeedDownloadData d = NeedDownloadData::fromJson(JsonNode::parse(description({{"a.png", 2}})));
    d.total = 2'000'000'000;
    manager().DownloadLessonDataSimple(d.toJson().dump());
    // Counted from the lists, which hold one file, not from the stated total; a run that trusted
    // the total would wait for files that do not exist.
    EXPECT_EQ(manager().needDownloadCount, 1);
    ASSERT_TRUE(ended());
    EXPECT_EQ(reports.back(), std::make_pair(true, 1.0f));
}

TEST_F(LessonDownloadTest, ADescriptionThatIsEmptyJunkOrOutsideTheDataFolderFetchesNothing) {
    // Three ways to have nothing to do: no files, text that is not JSON, and files that may not be
    // written where they point.
    manager().DownloadLessonDataSimple(description({}));
    EXPECT_FALSE(manager().isDownloading);
    manager().DownloadLessonDataSimple("{not json");
    EXPECT_FALSE(manager().isDownloading);
    NeedDownloadData d;
    d.id = "L1";
    // Lies beside the data folder, not in it.
    d.add(url("a.png"), 2, (root / "elsewhere.png").string());
    // Begins with the lesson's folder and then climbs out of it, so comparing the start of the
    // path is not enough; the `..` parts have to be resolved or refused.
    d.add(url("a.png"), 2, LessonUtil::lessonPath("L1") + "../../../escape.png");
    d.total = 2;
    manager().DownloadLessonDataSimple(d.toJson().dump());
    EXPECT_FALSE(manager().isDownloading);
    // Gives a request that was started by mistake a few frames to show itself.
    world.frames(5);
    EXPECT_TRUE(server->hits().empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(LessonDownloadTest, CombinedPartsShareAFileOnceAndTheListKeepsItsFirstRow) {
    serve("same.png", "x");
    // Two parts name the same address, so one fetch serves both.
    manager().DownloadLessonArrData(R"({"course_id":"C","id":"L","name":"n","item":[
        {"id":"P1","files":[{"url":")" +
                                    url("same.png") + R"(","type":"2"}]},
        {"id":"P1","files":[{"url":")" +
                                    url("same.png") + R"(","type":"2"}]}]})");
    EXPECT_EQ(manager().needDownloadCount, 1);
    ASSERT_TRUE(ended());
    // The finished download already made a row for this lesson and course, so the new name is not
    // taken.
    manager().addLessonDownLoadData("L", "other name", 5'000'000, "C", {}, 1);
    // The key joins lesson and course as `L-C`; the row for `M`, added without a course, is found
    // under `M` alone.
    EXPECT_EQ(manager().getDownloadDic().at("L-C").coursenameStr, "n");
    manager().addLessonDownLoadData("M", "m", 5'000'000, "", {}, 0);
    // 5,000,000 / 1,048,576 is about 4.77, cut down to whole megabytes.
    EXPECT_EQ(manager().getDownloadDic().at("M").sizeStr, "4M");
    manager().deleteLesson("M", "");
    EXPECT_FALSE(manager().CheckIsDownLoad("M", ""));
}

TEST_F(LessonDownloadTest, LessonStatusAndProgressFromTheLockFiles) {
    // The status is read from the disk: no folder gives `None`, a folder without lock files gives
    // `Unknown`.
    EXPECT_EQ(LessonDownloadManager::LessonStatus("L1"), DownloadStatus::None);
    LessonUtil::CreateLessonPath("L1");
    EXPECT_EQ(LessonDownloadManager::LessonStatus("L1"), DownloadStatus::Unknown);
    // The progress is the second of the fields parted by `|`.
    ASSERT_TRUE(writeFileAtomic(local("progress.lock"), "x|0.25|y"));
    EXPECT_EQ(LessonDownloadManager::LessonStatus("L1"), DownloadStatus::Downloading);
    EXPECT_FLOAT_EQ(LessonDownloadManager::DownloadProgress("L1"), 0.25f);
    // `progress.lock` is still there, so the done file takes precedence over it.
    ASSERT_TRUE(writeFileAtomic(local("done.lock"), ""));
    EXPECT_EQ(LessonDownloadManager::LessonStatus("L1"), DownloadStatus::Done);
    ASSERT_TRUE(writeFileAtomic(local("progress.lock"), "x|junk"));
    // Text that is no number reads as 0 and does not fail.
    EXPECT_EQ(LessonDownloadManager::DownloadProgress("L1"), 0.0f);
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST_F(LessonDownloadTest, TheLessonFileCheckListsWhatIsMissingOnceAndTheManagerFetchesIt) {
    serve("v.mp4", "video");
    serve("t1", "t1");
    serve("t2", "t2");
    serve("pic.png", "pic");
    serve("old.png", "old");
    LessonUtil::CreateLessonPath("L1");
    // Already on disk, so the check has to leave it out of the list below.
    ASSERT_TRUE(writeFileAtomic(local("old.png"), "old"));
    const std::string reply = R"({"error":0,"data":{"video_url":")" + url("v.mp4") +
                              R"(","name":"小星星","course_id":"C1",
        "event_data":"{\"events\":[]}","course":{"id":"C1"},"materials":[
        {"type":"tuner","video_arr":[")" +
                              url("t1") + R"(",")" + url("t2") + R"("]},
        {"type":"image","url":")" +
                              url("pic.png") + R"("},
        {"type":"image","url":")" +
                              url("pic.png") + R"("},
        {"type":"image","url":")" +
                              url("old.png") + R"("},
        {"type":"Video","url":")" +
                              url("never") + R"("},
        {"type":"choice_group","question":[{"from_qvt":true,"question_type":2,"url":")" +
                              url("never") + R"("}]}]}})";
    // Besides returning the list, the check writes the lesson's events to disk and sets the shared
    // lesson name, both looked at below.
    const std::string description = CheckLessonFiles::Instance().DealLessonData(reply, "L1");
    const auto d = NeedDownloadData::fromJson(JsonNode::parse(description));
    // The lesson's video first, then the materials in their order. The repeated picture appears
    // once, the stored one not at all, and neither does either entry with the address `never`.
    EXPECT_EQ(d._downloadUrlArr, (std::vector<std::string>{url("v.mp4"), url("t1"), url("t2"), url("pic.png")}));
    EXPECT_EQ(d.types, (std::vector<int>{0, 0, 0, 4}));
    EXPECT_EQ(d.total, 4);
    // The events arrive as JSON inside a JSON string; the file holds them with the escapes taken
    // off.
    EXPECT_EQ(readTextFile(local("main.json")), R"({"events":[]})");
    EXPECT_EQ(LessonData::Instance().lessonName, "小星星");
    // A reply without a video gives a marker of its own, while a reply with an error gives an
    // empty text, so a caller can tell the two apart.
    EXPECT_EQ(CheckLessonFiles::Instance().DealLessonData(R"({"error":0,"data":{"name":"x"}})", "L2"),
              CheckLessonFiles::kNoVideo);
    EXPECT_EQ(CheckLessonFiles::Instance().DealLessonData(R"({"error":3})", "L2"), "");

    manager().DownloadLessonDataSimple(description);
    ASSERT_TRUE(ended());
    EXPECT_EQ(reports.back(), std::make_pair(true, 1.0f));
    // `t2` has no ending on the server and is stored with `.mp4` added.
    EXPECT_EQ(readTextFile(local("t2.mp4")), "t2");
    // Everything is there now: nothing more to fetch.
    EXPECT_EQ(
        NeedDownloadData::fromJson(JsonNode::parse(CheckLessonFiles::Instance().DealLessonData(reply, "L1"))).total, 0);
}

} // namespace
} // namespace pellomar
