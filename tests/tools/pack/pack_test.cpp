/*
 * Packs small source trees into archives in a temporary folder and compares the written lists,
 * dependencies, versions and digests with exact texts. Packed output is also read back through the
 * app's own loaders, which ties the packer's format to its readers. Repeated runs over the same
 * output check that unchanged archives are left alone and that equal input gives equal bytes. The
 * main archives and the mini-game archives have separate outputs and list formats, and the latter
 * come from a setting of their own.
 */
#include "pack/pack.h"

#include "content/archives/asset_bundle_data.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/register_types.h"
#include "content/update/file_tool.h"
#include "platform/data/digest.h"
#include "platform/io/files.h"
#include "platform/script/type.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar::pack {
namespace {

namespace fs = std::filesystem;

class PackTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; what an earlier run
        // left under the same name is removed before the tree is laid out.
        root = fs::temp_directory_path() / ("pack_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The capital is deliberate input: the packed list must show this path in lower case.
        put("src/kit/buttons/Round.png", "png bytes");
        put("src/kit/kit.lua", "return {}");
        put("src/games/birds/screen.lua", "sprite \"kit/buttons/round\"");
        put("src/games/birds/notes.mp3.recipe", "recipe");
        put("gen/games/birds/notes.mp3", "mp3 bytes");
        // Neither this hidden folder nor the top-level file below may reach an archive, and the
        // exact file list in the first test would show them if they did.
        put("src/.hidden/x.txt", "x");
        put("src/AppConfig.txt", "top level");
        // Names .recipe as an ending to leave out, so notes.mp3.recipe stays behind while the
        // notes.mp3 made from it, in the second source tree, is packed.
        put("cfg.txt", "█abBuildIgnoreDirArr〓\n.recipe\n〓");
        settings.sources = {(root / "src").string(), (root / "gen").string()};
        settings.output = (root / "out").string();
        settings.buildConfig = (root / "cfg.txt").string();
    }
    void TearDown() override { fs::remove_all(root); }
    void put(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        // A failed assertion here returns from put alone; the calling test goes on.
        ASSERT_TRUE(writeFileAtomic((root / relative).string(), text));
    }
    // A missing file reads as an empty text, so comparing it with the expected text fails instead
    // of stopping the run.
    std::string read(const std::string& relative) { return readTextFile((root / relative).string()).value_or(""); }
    fs::path root;
    PackSettings settings;
};

TEST_F(PackTest, PacksFoldersWithIndexDependenciesAndLists) {
    auto report = packAll(settings);
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(report.failures.empty()) << report.failures.front();
    EXPECT_EQ(report.archives, (std::vector<std::string>{"games.ab", "kit.ab"}));
    EXPECT_EQ(read("out/ab-fileList.txt"), "█games.ab█assets/\n\tgames/birds/notes.mp3\n\tgames/birds/screen.lua\n"
                                           "█kit.ab█assets/\n\tkit/buttons/round.png\n\tkit/kit.lua\n");
    // games.ab needs kit.ab because screen.lua quotes "kit/buttons/round", which matches the
    // packed file without its extension.
    EXPECT_EQ(read("out/ab-rely.txt"), "➜games.ab\n\tkit.ab\n");
    auto list = AssetsUplate::FileTool::FileMd5DicReadTxt_File(settings.output);
    EXPECT_NE(list.find("games.ab"), nullptr);
    EXPECT_NE(list.find("ab-fileList.txt"), nullptr);
    // The digest list covers the file list but leaves out the version file, which is read on its
    // own below.
    EXPECT_EQ(list.find("ab-version.xen"), nullptr);
    EXPECT_EQ(AssetsUplate::FileTool::readVersion(settings.output).value_or(0), std::stoll(report.version));

    // The app finds the packed assets by their short paths.
    content::registerTypes(Registry::global());
    AssetBundleUtils::AssetBundleData data;
    data.resourcesFolder.clear();
    data.Init(settings.output, true);
    // The short path drops both the "games/" folder and the ".lua" ending.
    auto* screen = dynamic_cast<TextAsset*>(data.Load("birds/screen", AssetKind::Template));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->text(), "sprite \"kit/buttons/round\"");
    EXPECT_TRUE(AssetBundleUtils::ABPackage::Get("kit.ab", data)->assetBundleObj); // opened as its dependency
}

TEST_F(PackTest, ASecondRunChangesNothingAndAnEditMovesOneArchive) {
    auto first = packAll(settings);
    // The write time, unlike the bytes, would also reveal an archive rewritten with the same
    // content.
    const auto kitTime = fs::last_write_time(root / "out/kit.ab");
    const std::string list = read("out/ab-md5List.xen");
    auto second = packAll(settings);
    EXPECT_EQ(second.written, 0);
    EXPECT_EQ(second.version, first.version);
    EXPECT_EQ(read("out/ab-md5List.xen"), list);

    put("src/games/birds/screen.lua", "changed");
    put("src/games/birds/new.json", "{}");
    auto third = packAll(settings);
    // Two files in games changed and the file list with them, yet the count is 1: it counts
    // archives, not lists, and kit.ab was left alone.
    EXPECT_EQ(third.written, 1);
    EXPECT_EQ(fs::last_write_time(root / "out/kit.ab"), kitTime);
    EXPECT_GT(std::stoll(third.version), std::stoll(first.version));
}

TEST_F(PackTest, ArchivesAreReproducible) {
    packAll(settings);
    const auto a = readFile((root / "out/games.ab").string());
    // Removing the output forces the second run to write the archive afresh. The fixed version "1"
    // differs from the first run's, so equal bytes show that the version does not enter the
    // archive.
    fs::remove_all(root / "out");
    settings.version = "1";
    packAll(settings);
    EXPECT_EQ(readFile((root / "out/games.ab").string()), a);
    EXPECT_EQ(read("out/ab-version.xen"), "1");
}

TEST(QuotedTexts, FindsPathLikeStrings) {
    // "plain" has no slash, the next text breaks over a line and the last has no closing quote, so
    // none of the three is taken.
    EXPECT_EQ(quotedTexts("a \"kit/x\" 'Audios/chime' \"plain\" \"un\nended/x\" \"y/z"),
              (std::vector<std::string>{"kit/x", "Audios/chime"}));
}

} // namespace
} // namespace pellomar::pack

namespace pellomar::pack {
namespace {

TEST(PackGamesTest, EachGameFolderBecomesAMiniGameArchiveThatTheMiniGameIndexReads) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("pack_games_" + std::to_string(::getpid()));
    fs::remove_all(root);
    auto put = [&](const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        ASSERT_TRUE(writeFileAtomic((root / relative).string(), text));
    };
    put("src/kit/kit.lua", "return {}");
    put("src/games/ganswer_balancegame/main.lua", "sprite \"games/common/art/star\"");
    put("src/games/common/art/star.svg", "<svg/>");
    PackSettings settings;
    settings.sources = {(root / "src").string()};
    settings.output = (root / "out").string();
    // Setting this output is what splits the games off, one archive for each folder; without it,
    // as in the tests above, they are packed together as games.ab.
    settings.gamesOutput = (root / "games").string();
    auto report = packAll(settings);
    ASSERT_TRUE(report.failures.empty()) << report.failures.front();
    auto read = [&](const std::string& relative) { return readTextFile((root / relative).string()).value_or(""); };
    EXPECT_EQ(read("out/ab-fileList.txt"), "█kit.ab█assets/\n\tkit/kit.lua\n") << "games stay out of the main archives";
    // Each heading carries a number before the name, 0 for common and 4 for the game; the same 4
    // finds the game's packages in the catalogue below.
    EXPECT_EQ(read("games/ab-fileList.txt"), "█0█common█assets/games/common/\n\tart/star.svg\n"
                                             "█4█ganswer_balancegame█assets/games/ganswer_balancegame/\n\tmain.lua\n");
    EXPECT_EQ(read("games/ab-rely.txt"), "➜ganswer_balancegame\n\tcommon\n");
    EXPECT_EQ(read("games/fileList.txt"),
              "/common.ab\n/common.ab.txt\n/ganswer_balancegame.ab\n/ganswer_balancegame.ab.txt\n");
    const std::string side = read("games/common.ab.txt");
    // The side file holds the archive's digest and its size in bytes, joined by the block sign.
    // The line for the archive in ab-md5List.xen repeats that text, so the two have to agree.
    EXPECT_EQ(side, *md5OfFile((root / "games/common.ab").string()) + "█" +
                        std::to_string(fs::file_size(root / "games/common.ab")));
    EXPECT_NE(read("games/ab-md5List.xen").find("\t" + side + "█common.ab\n"), std::string::npos);

    // The same bytes again: nothing is rewritten.
    const auto stamp = fs::last_write_time(root / "games/common.ab");
    auto again = packAll(settings);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(fs::last_write_time(root / "games/common.ab"), stamp);

    using namespace LittleGameAssetsTools;
    // The index is kept in static state, so it is emptied before loading and again at the end;
    // otherwise entries from this folder would stay for later tests in the process.
    HandleData::resetForTests();
    HandleData::InitCoreDataFileLoad((root / "games").string());
    ASSERT_NE(catalogue().packagesOf(4), nullptr);
    EXPECT_EQ(catalogue().find("ganswer_balancegame")->package->relyArr, std::vector<std::string>{"common"});
    EXPECT_EQ(HandleData::fileMd5Dic.count("common.ab"), 1u);
    HandleData::resetForTests();
    fs::remove_all(root);
}

} // namespace
} // namespace pellomar::pack
