/*
 * Builds small zip archives in a temporary folder and loads them through CLoadAssetBundles,
 * covering dependencies, caching, unloading and the script binding. The archive named Android
 * carries archives.json, which lists what each archive depends on, and the fixture initialises its
 * loader from it before a test asks for anything. The last test lays out its own Android folder
 * and uses a second loader.
 */
#include "content/archives/c_load_asset_bundles.h"
#include "content/register_types.h"
#include "platform/archive/asset_archive.h"
#include "platform/archive/zip.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/script/lua.h"
#include "platform/script/type.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

// The archives form a chain, games.ab to kit.ab to base.ab. Each holds a words.txt with its own
// text, so the text read tells which archive it came from.
class ManifestLoaderTest : public ::testing::Test {
protected:
    ManifestLoaderTest() {
        content::registerTypes(Registry::global());
        root = fs::temp_directory_path() / ("manifest_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        zip("Android", {{"archives.json", R"({"archives":{"games.ab":["kit.ab"],"kit.ab":["base.ab"]}})"}});
        zip("games.ab", {{"games/words.txt", "game words"}});
        zip("kit.ab", {{"kit/words.txt", "kit words"}});
        zip("base.ab", {{"base/words.txt", "base words"}});
        loader.InitWithRootPath(root.string(), "Android");
    }
    ~ManifestLoaderTest() override {
        // The loader lets go of its archives before their files are deleted.
        loader.UnloadAllAssetBundle();
        fs::remove_all(root);
    }
    // Returns void because a failing ASSERT_TRUE leaves by a bare return. That ends only this
    // helper; the caller carries on with the test marked as failed.
    void zip(const std::string& name, std::vector<std::pair<std::string, std::string>> files) {
        auto writer = ZipWriter::create((root / name).string());
        for (auto& [entry, text] : files) {
            std::vector<std::byte> bytes(text.size());
            std::memcpy(bytes.data(), text.data(), text.size());
            ASSERT_TRUE(writer->add(entry, bytes, 0));
        }
        ASSERT_TRUE(writer->close());
    }
    static std::string text(Asset* asset) {
        auto* t = dynamic_cast<TextAsset*>(asset);
        return t ? t->text() : "<none>";
    }
    fs::path root;
    CLoadAssetBundles loader;
};

TEST_F(ManifestLoaderTest, ArchivesOpenWithTheirDependenciesAndCacheByName) {
    // The manifest names only kit.ab for games.ab; base.ab is found by following kit.ab's own
    // entry.
    EXPECT_EQ(loader.GetAssetBundleDependencies("games.ab"), (std::vector<std::string>{"kit.ab", "base.ab"}));
    auto games = loader.S_LoadAssetBundleFromFile("games.ab");
    EXPECT_EQ(loader.dependsAssetbundleList.size(), 2u);
    Asset* words = games->LoadAssetWithCache("words", AssetKind::TextAsset);
    EXPECT_EQ(text(words), "game words");
    EXPECT_EQ(games->LoadAssetWithCache("words"), words);
    EXPECT_EQ(games->LoadAssetWithCache("words", AssetKind::Sprite), nullptr) << "cached as another kind";
    // Other letters find the stored package instead of opening the file again.
    EXPECT_EQ(loader.S_LoadAssetBundleFromFile("Games.AB"), games);
    // A dependency becomes a package from the archive already open.
    EXPECT_EQ(text(loader.S_LoadAssetBundleFromFile("kit.ab")->LoadAssetWithCache("words")), "kit words");
    // A name that climbs out of the root still yields a package that can be dereferenced, but with
    // no archive in it.
    EXPECT_EQ(loader.S_LoadAssetBundleFromFile("../outside.ab")->assetBundle, nullptr);
}

TEST_F(ManifestLoaderTest, UnloadingByListReportsItsProgressAndForgetsThePackages) {
    loader.LoadAssetsBundlesFromFile({"games.ab", "kit.ab", "base.ab", "missing.ab"});
    std::vector<float> steps;
    loader.UnloadAssetBundles({"games.ab", "kit.ab", "base.ab", "missing.ab"}, [&](float p) { steps.push_back(p); });
    // Each step reports its index over the count: 0/4, 1/4, 2/4, 3/4. The missing archive counts
    // as a step too, and 1 is not reported.
    EXPECT_EQ(steps, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    EXPECT_EQ(loader.GetAssetBundleWithName("games.ab"), nullptr);
}

TEST_F(ManifestLoaderTest, ScriptsReachTheSharedLoader) {
    LuaEnv lua;
    // The shared loader reads the packaged "Android" folder; here it has none, so every getter gives nil.
    EXPECT_TRUE(lua.run("return CLoadAssetBundles.GetSprite('kit.ab', 'mascot')")[0].isNil());
    lua.run("CLoadAssetBundles.UnloadAllAssetBundle()");
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

TEST_F(ManifestLoaderTest, TheCubeTimingCheckLoadsAndMakesItsTemplateAndLeavesNothing) {
    testing::TestWorld world;
    // Written under another name because the fixture's file Android is still in root. A folder can
    // take that name only after the file is removed, and then the manifest moves inside it.
    zip("Android.tmp", {{"archives.json", R"({"archives":{"cube.data":["dep.ab"]}})"}});
    const Folders saved = folders();
    setFolders({root.string(), saved.writable, saved.cache});
    fs::remove(root / "Android");
    fs::create_directories(root / "Android");
    fs::rename(root / "Android.tmp", root / "Android/Android");
    zip("Android/dep.ab", {{"dep/x.txt", "x"}});
    zip("Android/cube.data", {{"cube.prefab", "return group \"cube\" {}"}});
    // This loader gets no InitWithRootPath call; the packaged folder set above is what leads it to
    // the archives.
    CLoadAssetBundles timing;
    EXPECT_TRUE(timing.setdataCube());
    // Looks only after two frames, so an object whose removal waits for the end of a frame isn't
    // taken for a leftover.
    world.frames(2);
    EXPECT_EQ(world.engine().scenes().active()->find("cube"), nullptr);
    setFolders(saved);
}

} // namespace
} // namespace pellomar
