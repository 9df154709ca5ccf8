/*
 * Publishes a small tree of samples, built media and packed archives into a temporary folder and
 * follows index.json from the plain names to the published addresses. Single files are looked up
 * under "names" and whole archive folders under "folders". Addresses change with content, so
 * publishing again adds new files beside the old ones. The help pages are the exception here: they
 * are found at a fixed address.
 */
#include "publish/publish.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace pellomar::publish;

namespace {

std::string read(const fs::path& path) {
    // A file that cannot be opened gives an empty text, which no expected content here equals.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class PublishTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name joins the process id, so tests of this fixture do not share a folder
        // even within one process.
        root = fs::temp_directory_path() /
               ("pellomar-publish-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        write(root / "samples/lessons/a/cover.svg", "<svg/>");
        write(root / "samples/web/tuner.html", "<html/>");
        write(root / "made/lessons/a/main.mp4", "video");
        write(root / "packaged/AssetBundles/lua.ab", "lua");
        write(root / "packaged/AssetBundles/ab-version.xen", "2612291200");
        write(root / "packaged/AssetBundles/ab-md5List.xen", "list one");
        write(root / "packaged/AssetBundle_LittleGames/choice.ab", "game");
        // In order: the packaged archives, the source trees to publish, and the output.
        settings = {root / "packaged", {root / "samples", root / "made"}, root / "out"};
    }
    void TearDown() override { fs::remove_all(root); }

    // Read afresh on each call, because publishing again changes the index; parsing throws if the
    // file is missing.
    nlohmann::json index() const { return nlohmann::json::parse(read(root / "out/index.json")); }

    fs::path root;
    PublishSettings settings;
};

TEST(Publish, AVersionedNameKeepsTheFileNameInAFolderOfItsDigest) {
    // The folder is the first ten characters of the digest, placed right before the file name, so
    // the name and its extension survive.
    EXPECT_EQ(versionedName("lessons/a/v.mp4", "1f3a9c20b4ffffffffffffffffffffff"), "lessons/a/1f3a9c20b4/v.mp4");
    EXPECT_EQ(versionedName("top", "0123456789abcdef0123456789abcdef"), "0123456789/top");
}

TEST_F(PublishTest, OneTreeUnderTheAddressesOfItsFiles) {
    const PublishReport report = publishTree(settings);
    ASSERT_TRUE(report.failures.empty()) << report.failures.front();
    const auto names = index()["names"];
    const std::string cover = names["files/lessons/a/cover.svg"], video = names["files/lessons/a/main.mp4"];
    EXPECT_EQ(read(root / "out" / cover), "<svg/>");
    EXPECT_EQ(read(root / "out" / video), "video") << "the media the build made are published beside the samples";
    EXPECT_EQ(read(root / "out/web/static/web/tuner.html"), "<html/>") << "the help pages keep their addresses";
    const std::string archives = index()["folders"]["files/app/AssetBundles/"];
    // The set's folder begins with the text of ab-version.xen, followed by a dash and a further
    // part.
    EXPECT_TRUE(archives.starts_with("files/app/2612291200-")) << archives;
    EXPECT_EQ(read(root / "out" / archives / "lua.ab"), "lua");
    EXPECT_EQ(read(root / "out" / archives / "ab-md5List.xen"), "list one");
    const std::string games = index()["folders"]["files/app/AssetBundle_LittleGames/"];
    // When an address ends in a slash, the first parent_path drops just that slash and the second
    // drops the archive folder's name, leaving the folder that both sets share.
    EXPECT_EQ(fs::path(games).parent_path().parent_path(), fs::path(archives).parent_path().parent_path())
        << "the mini-game archives lie beside the main ones, where the app looks for them";
    EXPECT_EQ(read(root / "out" / games / "choice.ab"), "game");
}

TEST_F(PublishTest, ARepublishedFileGetsANewAddressAndTheOldOneStays) {
    ASSERT_TRUE(publishTree(settings).failures.empty());
    // The old addresses must be read before the later publish, since the index then points to the
    // new ones.
    const std::string oldCover = index()["names"]["files/lessons/a/cover.svg"];
    const std::string oldArchives = index()["folders"]["files/app/AssetBundles/"];
    const PublishReport again = publishTree(settings);
    EXPECT_EQ(again.copied, 0) << "nothing published is written again";

    write(root / "samples/lessons/a/cover.svg", "<svg>new</svg>");
    // ab-version.xen keeps its text while the archive and its list change. An address made from
    // the version alone would put the new lua.ab over the old one.
    write(root / "packaged/AssetBundles/lua.ab", "lua two");
    write(root / "packaged/AssetBundles/ab-md5List.xen", "list two");
    ASSERT_TRUE(publishTree(settings).failures.empty());
    const std::string newCover = index()["names"]["files/lessons/a/cover.svg"];
    const std::string newArchives = index()["folders"]["files/app/AssetBundles/"];
    EXPECT_NE(newCover, oldCover);
    EXPECT_NE(newArchives, oldArchives) << "a changed list makes a new set even under the same version";
    EXPECT_EQ(read(root / "out" / newCover), "<svg>new</svg>");
    EXPECT_EQ(read(root / "out" / oldCover), "<svg/>") << "a device or cache in the middle of the old set finds it whole";
    EXPECT_EQ(read(root / "out" / oldArchives / "lua.ab"), "lua");
    EXPECT_EQ(read(root / "out" / newArchives / "lua.ab"), "lua two");
}

// The samples are still there to publish, but missing archives must be reported as a failure.
TEST_F(PublishTest, NoArchivesIsAFailure) {
    fs::remove_all(root / "packaged");
    EXPECT_FALSE(publishTree(settings).failures.empty());
}

} // namespace
