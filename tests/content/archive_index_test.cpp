/*
 * Checks the index of packed assets in three layers: reading the marked config text, building the
 * index from file and dependency lists, and loading real archives from a temporary folder. In a
 * file list, a line with two █ marks names an archive and a path prefix, and the lines after it
 * are files of that archive. Files can be found by full path, by the path with a configured prefix
 * cut off, or by bare file name, where the kind decides between equals. Loading goes through the
 * index, opens dependencies too and falls back to a resources folder.
 */
#include "content/archives/asset_bundle_cfg.h"
#include "content/archives/asset_bundle_data.h"
#include "content/archives/main_assets_manager.h"
#include "content/archives/resource_front_ends.h"
#include "content/register_types.h"
#include "platform/archive/zip.h"
#include "platform/io/files.h"
#include "platform/script/type.h"
#include "utils/records/c_int4.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pellomar {
namespace {

using namespace AssetBundleUtils;
namespace fs = std::filesystem;

TEST(AssetBundleCfg, ListsDropBlanksCaseAndRepeats) {
    AssetBundleLoadCfg cfg;
    // An entry is █name〓values〓. The name must match exactly, so the one with a capital L and the
    // one after a line break add nothing, and text behind the closing mark is skipped. Values are
    // trimmed and lower-cased, which makes the two spellings one.
    cfg.LoadText("█loadOmitPrefixArr〓\n  Assets/X/ \nassets/x/\n\n〓ignored〓█LoadOmitPrefixArr〓nope/\n〓"
                 "█\nloadOmitPrefixArr〓nope2/\n〓");
    ASSERT_TRUE(cfg.loadOmitPrefixArr);
    EXPECT_EQ(*cfg.loadOmitPrefixArr, std::vector<std::string>{"assets/x/"});
    // A second read adds to the first.
    cfg.LoadText("█loadOmitPrefixArr〓res/\nassets/x/\n〓");
    EXPECT_EQ(*cfg.loadOmitPrefixArr, (std::vector<std::string>{"assets/x/", "res/"}));
}

TEST(AssetBundleCfg, TablesMapKeysAndGoFromGreatest) {
    AssetBundleLoadCfg cfg;
    // A key without = or with an empty value maps to itself, and an empty key is dropped. A second
    // = ends the value, so "ab=x=y" gives x.
    cfg.LoadText("█assetRoutingDirDic〓a\nb=\n=skipped\nC=D\nab=x=y\n〓");
    ASSERT_TRUE(cfg.assetRoutingDirDic);
    std::vector<std::pair<std::string, std::string>> pairs(cfg.assetRoutingDirDic->begin(),
                                                           cfg.assetRoutingDirDic->end());
    // With the greatest key first, a longer key comes before the one it starts with: "ab" before
    // "a".
    EXPECT_EQ(pairs,
              (std::vector<std::pair<std::string, std::string>>{{"c", "d"}, {"b", "b"}, {"ab", "x"}, {"a", "a"}}));
}

class IndexTest : public ::testing::Test {
protected:
    // Config first, then files, then dependencies: a dependency block is kept only for an archive
    // that the file list has already named.
    void read(const std::string& fileList, const std::string& rely = "") {
        index.cfg.LoadText("█loadOmitPrefixArr〓assets/kit/\nassets/\nres/\n〓");
        ABData::ReadABFileList("", "", nonEmpty(fileList), index);
        ABData::ReadABRelyList("", "", nonEmpty(rely), index);
    }
    static std::vector<std::string> nonEmpty(const std::string& text) {
        std::vector<std::string> lines;
        std::string line;
        // The added line end makes sure the last line is stored even when the text does not end
        // with one.
        for (char c : text + "\n")
            if (c == '\n') {
                if (!line.empty()) lines.push_back(line);
                line.clear();
            } else {
                line += c;
            }
        return lines;
    }
    AssetIndex index;
};

TEST_F(IndexTest, FindsByFullPathRoutingPathAndFileName) {
    read("█kit.ab█assets/kit/\n\tPrefabs/Chords/ChordPractice.prefab\n\tbuttons/play.png\n"
         "█games.ab█assets/game/res/\n\tui/icon.png\n\tMainUIScene.oplex\n");
    // Stored and requested paths are both lower-cased, and the tab in front of a line is not part
    // of its path.
    EXPECT_EQ(ABObj::Find("Assets/Kit/Prefabs/Chords/ChordPractice.prefab", {}, index)->assetsPath,
              "assets/kit/prefabs/chords/chordpractice.prefab");
    EXPECT_EQ(ABObj::Find("Prefabs/Chords/ChordPractice", AssetKind::Template, index)->m_abPackage->abFileName,
              "kit.ab");
    // A prefix in the middle of a stem still cuts there.
    EXPECT_NE(ABObj::Find("ui/icon", AssetKind::Sprite, index), nullptr);
    EXPECT_EQ(ABObj::Find("mainuiscene", AssetKind::Scene, index)->isScene, true);
    EXPECT_EQ(ABObj::Find("nothing/here", {}, index), nullptr);
    EXPECT_EQ(index.m_abFileName_abPackageDic.size(), 2u);
}

TEST_F(IndexTest, SameFileNameChoosesByKind) {
    read("█a.ab█x/\na/x.png\nb/x.prefab\n");
    EXPECT_EQ(ABObj::Find("x", AssetKind::Template, index)->assetsPath, "x/b/x.prefab");
    EXPECT_EQ(ABObj::Find("x", AssetKind::Sprite, index)->assetsPath, "x/a/x.png");
    EXPECT_EQ(ABObj::Find("x", {}, index)->assetsPath, "x/a/x.png");
    // No sound has this name, so the first listed file is returned rather than nothing. The kind
    // is a preference here, and a caller can get another type.
    EXPECT_EQ(ABObj::Find("x", AssetKind::AudioClip, index)->assetsPath, "x/a/x.png");
}

TEST_F(IndexTest, SubObjectsGetEveryKeyButNoPlainRoutingPath) {
    // The names after ▌ are sub-objects of the sheet, stored under its path, a ? and their own
    // name.
    read("█kit.ab█assets/\n\tui/icons.png▌icon_A▌icon_b\n▌odd.png\n");
    ABObj* sheet = ABObj::Find("ui/icons", {}, index);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->multipleSubDic);
    EXPECT_EQ(sheet->localPathList, std::vector<std::string>{"ui/icons"});
    EXPECT_EQ(ABObj::Find("assets/ui/icons.png?icon_A", {}, index), nullptr); // the sub-object keeps its case
    // The key is in the table, but Find lower-cases the requested text and so cannot match the
    // capital A.
    EXPECT_EQ(index.m_assetsPath_abDic.count("assets/ui/icons.png?icon_A"), 1u);
    // A lookup by sub-object name returns the sheet itself.
    EXPECT_EQ(ABObj::Find("icons?icon_b", {}, index), sheet);
    EXPECT_EQ(ABObj::Find("ui/icons?icon_b", {}, index), sheet);
    // A line starting with the mark is one path.
    EXPECT_NE(ABObj::Find("assets/▌odd.png", {}, index), nullptr);
}

TEST_F(IndexTest, BadHeadersAndUnknownSuffixes) {
    // A header needs both marks. "█broken" and "█bad" lack the second and change nothing:
    // orphan.png has no archive yet and is dropped, while after.png still goes to kit.ab.
    read("orphan.png\n█broken\n█kit.ab█assets/\nnosuffix\nthing.weird\n█bad\nafter.png\n");
    EXPECT_EQ(ABObj::Find("orphan", {}, index), nullptr);
    EXPECT_EQ(ABObj::Find("after", {}, index)->m_abPackage->abFileName, "kit.ab");
    EXPECT_FALSE(ABObj::Find("nosuffix", {}, index)->assetType);
    // This table is not part of the index and can hold suffixes from other tests, so it is asked
    // by key and not by size.
    EXPECT_EQ(o_unknownTypeDic.count("weird"), 1u);
    EXPECT_EQ(o_unknownTypeDic.count(""), 1u);
}

TEST_F(IndexTest, DependencyBlocksMergeAndSkipUnknownArchives) {
    // Both ➜ and █ start a block. The c.ab ahead of the first block is dropped, z.ab goes with its
    // unknown archive, and the two blocks for a.ab are joined with b.ab kept once. A dependency
    // need not be in the file list itself, as c.ab shows.
    read("█a.ab█a/\nx.png\n█b.ab█b/\ny.png\n", "c.ab\n➜a.ab\n\tb.ab\n█nope.ab\n\tz.ab\n➜a.ab\nc.ab\nb.ab\n");
    EXPECT_EQ(ABPackage::Get("a.ab", index)->relyArr, (std::vector<std::string>{"b.ab", "c.ab"}));
    EXPECT_TRUE(ABPackage::Get("b.ab", index)->relyArr.empty());
    EXPECT_EQ(ABPackage::Get("nope.ab", index), nullptr);
}

TEST_F(IndexTest, FourPartIds) {
    // An id can come from a file name or a sub-object name, with underscores or dots between its
    // parts. The picture and the sound share one id, so Find by id gives a list, and adding a kind
    // picks one entry.
    read("█a.ab█a/\n1_2_3_4.png\n1_2_3_4.mp3\nsheet.png▌5.6.7.8\n");
    const CInt4* id = CInt4::Get("1_2_3_4");
    ASSERT_NE(ABObj::Find(id, index), nullptr);
    EXPECT_EQ(ABObj::Find(id, index)->size(), 2u);
    EXPECT_EQ(ABObj::Find(id, AssetKind::AudioClip, index)->assetsPath, "a/1_2_3_4.mp3");
    EXPECT_EQ(ABObj::Find(CInt4::Get("5_6_7_8"), AssetKind::Sprite, index)->fileName, "sheet");
    EXPECT_EQ(ABObj::Find(CInt4::zero, index), nullptr);
    EXPECT_EQ(ABObj::Find(nullptr, AssetKind::Sprite, index), nullptr);
}

// Builds a small set of archives on disk. gone.ab is listed but not written, and missing.ab is a
// dependency without an archive, so the tests can reach both gaps.
class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::registerTypes(Registry::global());
        // The process id keeps parallel runs apart. Tests within one process share the name, so
        // the folder is emptied first.
        folder = fs::temp_directory_path() / ("content_load_" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        writeArchive("base.ab", {{"assets/base/hello.txt", "hello"}});
        writeArchive("top.ab", {{"assets/top/data/song.json", "{\"a\":1}"}});
        writeText("ab-fileList.txt", "█base.ab█assets/base/\nhello.txt\n█top.ab█assets/top/\ndata/song.json\n"
                                     "█gone.ab█assets/gone/\nlate.txt\n");
        writeText("ab-rely.txt", "➜top.ab\nbase.ab\nmissing.ab\n");
        writeText("AssetBundleLoadCfg.txt", "█loadOmitPrefixArr〓assets/base/\nassets/top/\nassets/gone/\n〓");
        data.resourcesFolder = (folder / "resources").string();
        // Comes last because it needs the lists and archives written above.
        data.Init(folder.string(), true);
    }
    void TearDown() override { fs::remove_all(folder); }
    void writeArchive(const std::string& name, std::vector<std::pair<std::string, std::string>> files) {
        auto zip = ZipWriter::create((folder / name).string());
        for (auto& [path, text] : files) {
            std::vector<std::byte> bytes(text.size());
            std::memcpy(bytes.data(), text.data(), text.size());
            zip->add(path, bytes, 0);
        }
        // A zip's directory is written at its end, so the archive can be read only after a
        // successful close.
        ASSERT_TRUE(zip->close());
    }
    void writeText(const std::string& name, const std::string& text) {
        ASSERT_TRUE(writeFileAtomic((folder / name).string(), text));
    }
    fs::path folder;
    AssetBundleData data;
};

TEST_F(LoadingTest, LoadsThroughDependenciesAndCaches) {
    // The missing.ab that top.ab also depends on must not stop this load.
    auto* song = dynamic_cast<TextAsset*>(data.Load("Data/Song", AssetKind::TextAsset));
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->text(), "{\"a\":1}");
    EXPECT_TRUE(ABPackage::Get("base.ab", data)->assetBundleObj); // opened first, as a dependency
    EXPECT_EQ(data.Load("data/song", AssetKind::Sprite), song);   // the cache answers whatever the kind
    EXPECT_EQ(data.Load("unknown/thing", AssetKind::TextAsset), nullptr);
}

TEST_F(LoadingTest, UnloadedObjectsAreNotHandedOut) {
    Asset* before = data.Load("hello", AssetKind::TextAsset);
    ASSERT_NE(before, nullptr);
    // The reference notices that its object is gone. The plain pointer does not, so it must not be
    // followed after the unload.
    Ref<Asset> ref(before);
    data.UnLoadAssetBundle();
    EXPECT_FALSE(ref);
    auto* after = dynamic_cast<TextAsset*>(data.Load("hello", AssetKind::TextAsset));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->text(), "hello");
}

TEST_F(LoadingTest, AnArchiveThatArrivesLaterIsOpened) {
    // A failed load must not be remembered, or the second one would never look at the new archive.
    EXPECT_EQ(data.Load("late", AssetKind::TextAsset), nullptr);
    writeArchive("gone.ab", {{"assets/gone/late.txt", "here now"}});
    auto* late = dynamic_cast<TextAsset*>(data.Load("late", AssetKind::TextAsset));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->text(), "here now");
}

TEST_F(LoadingTest, FallsBackToTheResourcesFolder) {
    fs::create_directories(folder / "resources/UI");
    // This file is in no list, so the index cannot answer for it. It is found without its suffix
    // and also by the longer path that starts with Assets/Resources/.
    writeText("resources/UI/note.txt", "packaged");
    auto* direct = dynamic_cast<TextAsset*>(data.Load("UI/note", AssetKind::TextAsset));
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->text(), "packaged");
    EXPECT_NE(data.Load("Assets/Resources/UI/note.txt", AssetKind::TextAsset), nullptr);
    EXPECT_EQ(data.Load("../outside", AssetKind::TextAsset), nullptr);
}

TEST_F(LoadingTest, FrontEndsForwardToTheMainIndex) {
    // The front ends work on a shared index and not on the fixture's own data, so that one has to
    // be initialised as well.
    MainAssetsManager::data().Init(folder.string(), true);
    EXPECT_NE(AssetsManager::Instance().getGameObjectCache("data/song"), nullptr);
    EXPECT_EQ(Resources0::Load("hello", AssetKind::TextAsset), MainAssetsManager::Load("hello", AssetKind::TextAsset));
    EXPECT_EQ(UtilTools::GetTextFromResources("data/song"), "{\"a\":1}");
    // The text comes back unparsed, as "hello" is not valid JSON. An unknown name gives an empty
    // text instead of an error.
    EXPECT_EQ(UtilTools::GetJsonFromLocal("hello"), "hello");
    EXPECT_EQ(UtilTools::GetTextFromResources("unknown/thing"), "");
    EXPECT_EQ(UtilTools::GetJsonFromLocal("unknown/thing"), "");
}

} // namespace
} // namespace pellomar
