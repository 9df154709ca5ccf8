/*
 * Exercises the lesson path helpers, the size limit and the zip manager on real files in a
 * temporary tree. The fixture points the global folders at that tree and clears the in-use record
 * around each test, so one test's lessons don't protect folders in the next. UnZip reports through
 * a callback while frames are run, whereas MakeZipFile and UnZipData have their result ready on
 * return.
 */
#include "content/lessons/lesson_util.h"
#include "content/lessons/zip_manager.h"
#include "platform/archive/zip.h"
#include "platform/io/files.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// Only data is created under root; packaged and cache are just names until a test makes them.
// Tests in one process share the same path, since it is built from the process id, hence the
// removal at both ends.
class LessonFolders : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("lessons_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "data");
        // Has to be read before setFolders replaces the values, because TearDown restores them
        // from this copy.
        saved = folders();
        setFolders({(root / "packaged").string(), (root / "data").string(), (root / "cache").string()});
        LessonUtil::clearInUse();
    }
    void TearDown() override {
        setFolders(saved);
        LessonUtil::clearInUse();
        fs::remove_all(root);
    }
    std::string d() const { return (root / "data").string(); }
    fs::path root;
    Folders saved;
};

TEST_F(LessonFolders, PathsFromAddresses) {
    struct Case {
        std::string url, id;
        bool mp4;
        std::string expected;
    };
    // The file name is what follows the last slash, without the query. With mp4 set, .mp4 is added
    // unless the whole address already ends in it: clip.mp4 stays, but clip.mp4?t=2 ends in t=2
    // and becomes clip.mp4.mp4. A name of .. or an id with ../ in it turns into _, while an empty
    // id is kept and leaves a double slash.
    const std::vector<Case> cases = {
        {"http://x/a/song.mp3?sig=1", "12", false, "/lessons/12/song.mp3"},
        {"http://x/video", "12", true, "/lessons/12/video.mp4"},
        {"http://x/clip.mp4", "12", true, "/lessons/12/clip.mp4"},
        {"http://x/clip.mp4?t=2", "12", true, "/lessons/12/clip.mp4.mp4"},
        {"http://x/dir/", "12", false, "/lessons/12/"},
        {"http://x/..", "12", false, "/lessons/12/_"},
        {"http://x/a.png", "../../etc", false, "/lessons/_/a.png"},
        {"http://x/a.png", "", false, "/lessons//a.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(LessonUtil::URLtoLessonPath(c.url, c.id, c.mp4), d() + c.expected) << c.url;
    // A path already under the data folder comes back unchanged; one that leaves it through ..
    // ends up in the _ lesson folder.
    EXPECT_EQ(LessonUtil::lessonPath(d() + "/games/7/"), d() + "/games/7/");
    EXPECT_EQ(LessonUtil::lessonPath(d() + "/../outside/"), d() + "/lessons/_/");
    // Unlike URLtoLessonPath, the demo path gets .mp4 added even when the name already ends in it.
    EXPECT_EQ(LessonUtil::URLtoDemoPath("http://x/a.mp4", "3", true), d() + "/demos/3/a.mp4.mp4");
    EXPECT_EQ(LessonUtil::getLastPath(""), "");
    EXPECT_EQ(LessonUtil::lessonLastFilePath("5", "http://x/a", ".jpg"), "/lessons/5/a.jpg");
    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12. Adding a half and
    // truncating would give 11 for the first.
    EXPECT_EQ(LessonUtil::GetTimeStamp(10.5), 10);
    EXPECT_EQ(LessonUtil::GetTimeStamp(11.5), 12);
}

TEST_F(LessonFolders, ScoresAreFoundInTheirFolders) {
    fs::create_directories(root / "data/qvt");
    writeFileAtomic((root / "data/qvt/song.qvt").string(), "x");
    EXPECT_EQ(LessonUtil::findQvtPath("song.qvt"), d() + "/qvt/song.qvt");
    // An unknown score falls back to the packaged demo's path, and that file need not exist:
    // nothing has created the packaged folder here.
    EXPECT_EQ(LessonUtil::findQvtPath("nothing.qvt"), (root / "packaged").string() + "/qvt/demo.qvt");
}

TEST_F(LessonFolders, TheLimitKeepsSixNewestAndWhatThisRunUses) {
    const std::string lessons = d() + "/lessons";
    auto make = [&](const std::string& id, int64_t bytes) {
        fs::create_directories(lessons + "/" + id);
        std::ofstream(lessons + "/" + id + "/big.bin").close();
        // Sets the length without writing data, so where the file system supports sparse files the
        // eight 400 MB lessons take almost no disk space.
        fs::resize_file(lessons + "/" + id + "/big.bin", std::uintmax_t(bytes));
    };
    // Oldest first, a minute apart, so that their tags order them.
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 8; ++i) {
        make(std::to_string(i), 400000000);
        const std::string tag = lessons + "/" + std::to_string(i) + ".txt";
        writeFileAtomic(tag, "0");
        // Tag i is 10 - i minutes old: lesson 0 is ten minutes old, lesson 7 three.
        fs::last_write_time(tag, now - std::chrono::minutes(10 - i));
    }
    LessonUtil::RefreshLessonTag("0"); // the oldest is about to be played again: newest now
    // Empties the in-use record, so lesson 0 must survive by its fresh tag alone and lesson 1 is
    // the one kept for being in use.
    LessonUtil::clearInUse();
    LessonUtil::CreateLessonPath("1"); // in use by this run
    // Newest first, the order is now 0, 7, 6, 5, 4, 3, 2, 1. The first six stay, leaving 2 and 1
    // over the limit; 1 is spared and 2 goes together with its tag.
    LessonUtil::LimitLessonLocalFileSize();
    EXPECT_TRUE(fs::exists(lessons + "/0"));
    EXPECT_TRUE(fs::exists(lessons + "/1"));  // over the limit, but in use
    EXPECT_FALSE(fs::exists(lessons + "/2")); // seventh newest once 0 moved up, and over the limit
    EXPECT_FALSE(fs::exists(lessons + "/2.txt"));
    for (int i = 3; i < 8; ++i) EXPECT_TRUE(fs::exists(lessons + "/" + std::to_string(i))) << i;
}

std::vector<std::byte> bytesOf(std::string_view text) {
    std::vector<std::byte> out(text.size());
    std::memcpy(out.data(), text.data(), text.size());
    return out;
}

TEST_F(LessonFolders, UnzipsWithoutFolderEntriesAndNeverOutside) {
    const std::string zipPath = (root / "lesson.zip").string();
    auto zip = ZipWriter::create(zipPath);
    // No entries for images/ or images/deep/ are written, so unpacking has to create the parent
    // folders itself.
    zip->add("images/deep/a.png", bytesOf("image"), 0);
    // Resolved against lessons/9 this would land at lessons/escape.txt, where the check below
    // looks. The entry is left out, yet the job still ends in Finish.
    zip->add("../escape.txt", bytesOf("bad"), 0);
    zip->add("video.mp4", bytesOf(std::string(5000, 'v')), 0);
    ASSERT_TRUE(zip->close());
    testing::TestWorld world;
    std::vector<ZipStatusType> states;
    float last = 0;
    // The callback writes to states and last by reference, so both must live until the job has
    // ended.
    ZipManager::Instance().UnZip(
        zipPath, d() + "/lessons/9", "",
        [&](const std::string&, const std::string&, ZipStatusType s, float p, const std::string&) {
            states.push_back(s);
            last = p;
        });
    // Stops once the last reported state is something other than Running; the cap of 200 rounds
    // turns a stuck job into a failed check instead of a hang.
    for (int i = 0; i < 200 && (states.empty() || states.back() == ZipStatusType::Running); ++i) world.frames();
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back(), ZipStatusType::Finish);
    EXPECT_FLOAT_EQ(last, 1.0f);
    EXPECT_EQ(readTextFile(d() + "/lessons/9/images/deep/a.png").value_or(""), "image");
    EXPECT_EQ(fs::file_size(d() + "/lessons/9/video.mp4"), 5000u);
    EXPECT_FALSE(fs::exists(d() + "/lessons/escape.txt"));
    EXPECT_EQ(ZipManager::Instance().running(), 0u);

    states.clear();
    ZipManager::Instance().UnZip((root / "missing.zip").string(), d() + "/x", "",
                                 [&](const std::string&, const std::string&, ZipStatusType s, float,
                                     const std::string&) { states.push_back(s); });
    // Runs all 60 rounds rather than stopping at the first report, so anything sent after Error
    // would show up. A missing archive gives one Error, with no Ready or Running before it.
    for (int i = 0; i < 60; ++i) world.frames();
    EXPECT_EQ(states, std::vector<ZipStatusType>{ZipStatusType::Error});
}

TEST_F(LessonFolders, PacksAFolderAndReadsTheFirstEntryFromMemory) {
    fs::create_directories(root / "src/sub");
    writeFileAtomic((root / "src/sub/a.txt").string(), "hello");
    std::vector<ZipStatusType> states;
    ASSERT_TRUE(ZipManager::Instance().MakeZipFile(
        (root / "src").string(), (root / "out.zip").string(),
        [&](ZipStatusType s, const std::string&, float) { states.push_back(s); }, 6, "", "", ""));
    EXPECT_EQ(states,
              (std::vector<ZipStatusType>{ZipStatusType::Ready, ZipStatusType::Running, ZipStatusType::Finish}));
    auto bytes = readFile((root / "out.zip").string());
    // Without a folder, UnZipData hands back the contents of the first entry.
    auto first = ZipManager::Instance().UnZipData(*bytes);
    ASSERT_TRUE(first);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(first->data()), first->size()), "hello");
    // With a folder it writes to disk instead. The path mem/sub/a.txt also shows that packing
    // stored names relative to src, without src itself.
    EXPECT_TRUE(ZipManager::Instance().UnZipData(*bytes, (root / "mem").string()));
    EXPECT_TRUE(fs::exists(root / "mem/sub/a.txt"));
    EXPECT_FALSE(ZipManager::Instance().UnZipData(bytesOf("not a zip")));
    EXPECT_FALSE(
        ZipManager::Instance().MakeZipFile((root / "none").string(), (root / "x.zip").string(), {}, 6, "", "", ""));
}

} // namespace
} // namespace pellomar
