/*
 * Exercises path joining, file lookup, whole-file replacement and saved settings on real files, in
 * a fresh temporary folder for each test of the fixture. Settings are checked by opening a second
 * object on the same path, which shows what reached the file and not just what memory holds. The
 * folder set and the write-failure callback are shared by the whole process, so the tests that
 * change them set them back. The device profile test uses no files.
 */
#include "platform/base/log.h"
#include "platform/device/profile.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

using namespace pellomar;

namespace {

class IoTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogEcho(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "pellomar-io-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a buffer it may change;
        // hence the non-const string.
        dir = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
};

TEST_F(IoTest, SafeJoinKeepsNamesFromOutsideInsideTheFolder) {
    EXPECT_EQ(safeJoin("/data", "lessons/12/video.mp4"), "/data/lessons/12/video.mp4");
    EXPECT_EQ(safeJoin("/data/", "a.txt"), "/data/a.txt");
    // "./a", "a//b" and "a/" would not leave the folder, yet they are refused too: each part
    // between slashes has to be a plain name.
    for (const char* bad : {"", "/etc/passwd", "../x", "a/../../x", "a//b", "./a", "a/.", "a\\..\\b", "a/"})
        EXPECT_FALSE(safeJoin("/data", bad)) << bad;
    // The length is given because a plain literal would stop at the zero byte, as a system call
    // would, and pass as "a".
    EXPECT_FALSE(safeJoin("/data", std::string_view("a\0b", 3)));
}

TEST_F(IoTest, ShippedFilesTheBuildMadeComeBeforeThePackagedOnes) {
    const Folders saved = folders();
    Folders f = saved;
    f.packaged = dir + "/packaged";
    f.built = dir + "/built";
    setFolders(f);
    ASSERT_TRUE(makeFolders(f.packaged + "/mp3") && makeFolders(f.built + "/mp3"));
    // The packaged folder holds only a recipe for Open.mp3, while the built one holds the file
    // itself.
    ASSERT_TRUE(writeFileAtomic(f.packaged + "/mp3/Open.mp3.recipe", "notes: C5"));
    ASSERT_TRUE(writeFileAtomic(f.packaged + "/AppConfig.txt", "a=1"));
    ASSERT_TRUE(writeFileAtomic(f.built + "/mp3/Open.mp3", "made"));
    EXPECT_EQ(packagedFile("mp3/Open.mp3"), f.built + "/mp3/Open.mp3");
    EXPECT_EQ(packagedFile("/mp3/Open.mp3"), f.built + "/mp3/Open.mp3");
    EXPECT_EQ(packagedFile("AppConfig.txt"), f.packaged + "/AppConfig.txt");
    EXPECT_EQ(packagedFile("mp3/Close.mp3"), f.packaged + "/mp3/Close.mp3") << "a path even when neither has it";
    // mp3 exists as a folder under both roots, so a lookup that accepted folders would return the
    // built one.
    EXPECT_EQ(packagedFile("mp3"), f.packaged + "/mp3") << "folders are not files";
    setFolders(saved);
}

TEST_F(IoTest, WriteThenRenameReplacesWholeFilesOnly) {
    const std::string path = dir + "/file.txt";
    ASSERT_TRUE(writeFileAtomic(path, "first"));
    ASSERT_TRUE(writeFileAtomic(path, "second"));
    EXPECT_EQ(readTextFile(path), "second");
    // Missing parent folders are not made by a write; it fails instead.
    EXPECT_FALSE(writeFileAtomic(dir + "/missing/folder/file.txt", "x"));
    int leftovers = 0;
    // Counts every entry other than file.txt.
    for (auto& e : std::filesystem::directory_iterator(dir)) leftovers += e.path().filename() != "file.txt";
    EXPECT_EQ(leftovers, 0) << "no temporary files stay behind";
    EXPECT_TRUE(makeFolders(dir + "/a/b/c"));
    // fileExists is true for folders as well.
    EXPECT_TRUE(fileExists(dir + "/a/b/c"));
}

TEST_F(IoTest, AReplacedFileAndItsFolderReachTheDisk) {
    const std::string path = dir + "/settings.json";
    // A running count: the test reads it before a write and expects it to have risen after. The
    // rename changes the folder, so flushing only the file could lose the new name in a power cut.
    auto before = foldersSynced();
    ASSERT_TRUE(writeFileAtomic(path, "one"));
    EXPECT_GT(foldersSynced(), before) << "the new name is flushed with its folder";

    ASSERT_TRUE(writeFileAtomic(dir + "/download.temp", "two"));
    before = foldersSynced();
    ASSERT_TRUE(replaceFile(dir + "/download.temp", path));
    EXPECT_GT(foldersSynced(), before);
    EXPECT_EQ(readTextFile(path), "two");
    EXPECT_FALSE(fileExists(dir + "/download.temp"));

    EXPECT_FALSE(replaceFile(dir + "/never-fetched.temp", path));
    EXPECT_EQ(readTextFile(path), "two") << "the old file stays when there is nothing to take its place";
    Settings settings(dir + "/kept.json");
    before = foldersSynced();
    settings.setInt("eye", 1);
    EXPECT_GT(foldersSynced(), before) << "a saved setting reaches the disk with its folder";
}

TEST_F(IoTest, SettingsSurviveAReopenAndSecretsAreOwnerOnly) {
    {
        // The inner scope ends this object before the file is opened again, so the values read
        // below come from the disk. Removing a key that was never set has no effect.
        Settings s(dir + "/settings.json");
        s.setInt("volume", 7);
        s.setFloat("tempo", 92.5f);
        s.setString("BUSEHTTPDNS", "1");
        s.remove("nothing");
    }
    Settings again(dir + "/settings.json");
    EXPECT_EQ(again.getInt("volume"), 7);
    EXPECT_FLOAT_EQ(again.getFloat("tempo"), 92.5f);
    EXPECT_EQ(again.getString("BUSEHTTPDNS"), "1");
    EXPECT_EQ(again.getInt("absent", -1), -1);
    EXPECT_EQ(again.getInt("BUSEHTTPDNS", -1), -1) << "a value of another kind reads as the fallback";
    EXPECT_EQ(again.keys(), (std::vector<std::string>{"volume", "tempo", "BUSEHTTPDNS"}));

    Settings secrets(dir + "/private/secrets.json", true);
    secrets.setString("token", "s3cret");
    struct stat st {};
    ASSERT_EQ(::stat((dir + "/private/secrets.json").c_str(), &st), 0);
    // The mask leaves out the file type bits and keeps the permissions: read and write for the
    // owner, nothing for others. The folder made for the file also gets the search bit.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dir + "/private").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(IoTest, ACorruptSettingsFileIsSetAsideNotOverwritten) {
    const std::string path = dir + "/settings.json";
    ASSERT_TRUE(writeFileAtomic(path, "{\"volume\": 7,,,"));
    Settings s(path);
    EXPECT_FALSE(s.has("volume"));
    ASSERT_TRUE(s.setAside());
    EXPECT_EQ(readTextFile(*s.setAside()), "{\"volume\": 7,,,") << "the old file is kept as it was";
    s.setInt("volume", 3);
    // A new object reads the value back, so the file at the old path is valid again.
    EXPECT_EQ(Settings(path).getInt("volume"), 3);
}

TEST_F(IoTest, ASettingThatCannotBeWrittenIsToldAndTheFileKeepsWhatItHad) {
    const std::string path = dir + "/settings.json";
    Settings(path).setInt("eye", 1);
    std::vector<std::string> told;
    // The callback holds a reference to told, so it has to be removed before told goes out of
    // scope.
    Settings::onWriteFailed([&](const std::string& p) { told.push_back(p); });
    {
        Settings s(path);
        // The folder is away and a plain file stands in its place, so nothing can be written there (a full or
        // read-only disk behaves alike).
        std::filesystem::rename(dir, dir + "-moved");
        // With a plain file at the folder's name, no path below it can be opened. The real folder,
        // moved away, still has the settings file with eye = 1.
        std::fclose(std::fopen(dir.c_str(), "w"));
        s.setInt("eye", 0);
        EXPECT_EQ(s.getInt("eye"), 0) << "the value holds for this run";
        // The folder is put back while s is still alive.
        std::filesystem::remove(dir);
        std::filesystem::rename(dir + "-moved", dir);
    }
    Settings::onWriteFailed(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], path);
    // The failed 0 lived only in memory, so a new object reads the earlier 1.
    EXPECT_EQ(Settings(path).getInt("eye"), 1);
}

TEST(DeviceProfile, DefaultsToAnAndroidTabletAndSwitchesByName) {
    EXPECT_TRUE(device().isAndroid());
    EXPECT_FALSE(device().editor);
    EXPECT_FALSE(device().debugBuild);
    EXPECT_FALSE(device().keyboard);
    EXPECT_TRUE(useDeviceProfile("iphone"));
    EXPECT_TRUE(device().isIos());
    // An unknown name returns false and leaves the current profile in force.
    EXPECT_FALSE(useDeviceProfile("toaster"));
    EXPECT_TRUE(device().isIos());
    allowKeyboard(true);
    EXPECT_TRUE(device().keyboard);
    // Returns to the profile the test started with, since device() is shared with later tests.
    EXPECT_TRUE(useDeviceProfile("android-tablet"));
}

} // namespace
