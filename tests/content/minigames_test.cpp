/*
 * Runs the mini-game archive code against a local folder server and a temporary folder tree, from
 * reading the index to serving an asset out of a stored archive. The fixture writes two archives
 * and the text lists that describe them, and start() then hands the server's address to
 * HandleData::Init and runs frames until the index is in. From there a test asks
 * HandleDownloadABData what to fetch, or puts archives in place with store() and reads them
 * through LoadAssetBundle and Load. Other tests feed lines straight to the HandleData readers. The
 * index lives in static state shared by the whole process, so the fixture resets it before and
 * after each test. Files that the clean-up or the packaged copy must see have to be on disk before
 * start().
 */
#include "bridge/api/api_client_sender.h"
#include "content/minigames/handle_data.h"
#include "content/minigames/handle_download_ab_data.h"
#include "content/minigames/little_game_assets_tools.h"
#include "content/register_types.h"
#include "folder_server.h"
#include "platform/archive/zip.h"
#include "platform/data/digest.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/net/http.h"
#include "platform/script/type.h"
#include "standins/host/standin_host.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <thread>

namespace pellomar::LittleGameAssetsTools {
namespace {

namespace fs = std::filesystem;

// Copies the characters as raw bytes, with no terminator added. An empty text gives an empty
// vector, which becomes a zip entry of zero length.
std::vector<std::byte> bytesOf(std::string_view text) {
    std::vector<std::byte> out(text.size());
    std::memcpy(out.data(), text.data(), text.size());
    return out;
}

/// A mini-game archive folder: two game archives (balance depends on common) with their index and version files.
class MiniGameTest : public ::testing::Test {
protected:
    // The order matters. The folders are redirected before anything asks for a path, the archives
    // are written before index() because the version list holds their MD5 and size, and the server
    // runs before the host is built because the host's settings carry its address. The process id
    // and the test name in the root keep test processes running side by side out of each other's
    // files.
    MiniGameTest() {
        content::registerTypes(Registry::global());
        root = fs::temp_directory_path() / ("minigames_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by a run that was cut short could otherwise be
        // taken for stored archives.
        fs::remove_all(root);
        saved = folders();
        setFolders({(root / "packaged").string(), (root / "data").string(), (root / "cache").string()});
        // The static tables outlive a fixture object, so entries of an earlier test in the same
        // process would still be there.
        HandleData::resetForTests();
        HandleData::packagedFolderOverride() = (root / "packaged/AssetBundle_LittleGames").string();
        setSwitches(true, true);
        archive("server", "ganswer_balancegame",
                {{"assets/games/balance/balance.lua", "return 'balance'"},
                 {"assets/games/balance/art/ball.svg", "<svg/>"}});
        archive("server", "common", {{"assets/games/common/shared.txt", "shared words"}});
        // In the file list a header holds a game type, an archive name and an asset folder, and
        // the tabbed lines below are files in that folder: the first header gives game type 4 the
        // file assets/games/balance/balance.lua. In the second list the arrow line names an
        // archive and the tabbed lines name what it depends on, which ends up in the package's
        // relyArr.
        index("server",
              "█4█ganswer_balancegame█assets/games/balance/\n\tbalance.lua\n\tart/ball.svg\n"
              "█0█common█assets/games/common/\n\tshared.txt\n",
              "➜ganswer_balancegame.ab\n\tcommon.ab\n");
        HttpClient::setReachability(Reachability::ViaLocalArea);
        server = std::make_unique<testing::FolderServer>(root / "server");
        // The index files come through the API client, which asks the host for the request headers.
        host = std::make_unique<standin::StandinHost>(
            standin::HostSettings{server->url(), (root / "album").string(), (root / "host").string(), "", "pellomar"});
        // The host is registered as a raw pointer and the fixture keeps ownership, so the
        // destructor takes the pointer back before it frees the host.
        setHostApp(host.get());
        ApiSender::wired() = sendThroughApiClient;
    }
    // Takes things down in the reverse sense of the set-up: no new requests, then no HTTP client,
    // then no host and no server for it to talk to. The earlier folders are restored before the
    // tree is deleted, so nothing later in the process is pointed at a folder that is gone.
    ~MiniGameTest() override {
        ApiSender::wired() = nullptr;
        HandleData::resetForTests();
        HandleData::packagedFolderOverride().clear();
        HttpClient::shutdownGlobal();
        setHostApp(nullptr);
        host.reset();
        server.reset();
        setFolders(saved);
        fs::remove_all(root);
    }

    // Builds <root>/<folder>/<name>.ab as a plain zip whose entries carry the full asset path, the
    // same path that the file list yields by joining a header's folder with a file line. The
    // archive must be closed before record() hashes it, since a zip's directory is written last.
    void archive(const std::string& folder, const std::string& name,
                 std::vector<std::pair<std::string, std::string>> files) {
        fs::create_directories(root / folder);
        const std::string path = (root / folder / (name + ".ab")).string();
        auto zip = ZipWriter::create(path);
        ASSERT_TRUE(zip);
        for (auto& [entry, text] : files) ASSERT_TRUE(zip->add(entry, bytesOf(text), 0));
        ASSERT_TRUE(zip->close());
    }
    // Gives the MD5, the separator and the size in bytes, so a 13-byte file ends in "█13". The
    // version list and the side file beside a stored archive use this same form, which lets tests
    // compare them directly. The file must exist, because the MD5 result is dereferenced without a
    // check.
    std::string record(const std::string& folder, const std::string& name) {
        const std::string path = (root / folder / (name + ".ab")).string();
        return *md5OfFile(path) + "█" + std::to_string(fs::file_size(path));
    }
    // Writes the five text files of an index. Both archives must already lie in the folder, as
    // their records are computed here. Changing an archive afterwards makes the version list
    // disagree with it until index() is called again.
    void index(const std::string& folder, const std::string& fileList, const std::string& rely) {
        write(folder + "/ab-fileList.txt", fileList);
        write(folder + "/ab-rely.txt", rely);
        // Maps a former load path to the present asset file, so a request for games/old/balance
        // ends at balance.lua.
        write(folder + "/LittleGame_routingTable.txt", "games/old/balance█assets/games/balance/balance.lua\n");
        write(folder + "/LittleGame_routingABRely.txt", "");
        // A header line comes first, then one tabbed line per archive: MD5, size and file name.
        write(folder + "/ab-md5List.xen", "█\n\t" + record(folder, "ganswer_balancegame") +
                                              "█ganswer_balancegame.ab\n\t" + record(folder, "common") +
                                              "█common.ab\n");
    }
    // The path is relative to the test's root, so "server/..." is what the server hands out and
    // "data/AssetBundle_LittleGames/..." is the folder that mini() points into. Missing parent
    // folders are created and an existing file is replaced.
    void write(const std::string& relative, const std::string& text) {
        fs::create_directories((root / relative).parent_path());
        ASSERT_TRUE(writeFileAtomic((root / relative).string(), text));
    }
    // Removes trailing slashes so that tests can append "/name.ab" and compare whole addresses
    // without a double slash.
    std::string base() const {
        std::string url = server->url();
        while (url.ends_with('/')) url.pop_back();
        return url;
    }
    std::string mini(const std::string& name) { return persistentLoadPath() + "/" + name; }
    /// Starts the index from the server and runs frames until it is in.
    void start() {
        // Init returns before the index has arrived. The answer is taken in while frames run, so
        // waiting without running frames would not get there.
        HandleData::Init(server->url());
        bool ready = false;
        HandleData::whenReady([&] { ready = true; });
        // Gives up after 2000 rounds, which is at least two seconds because each round sleeps a
        // millisecond. The sleep leaves the server's and the client's threads time to work between
        // frames.
        for (int i = 0; i < 2000 && !ready; ++i) {
            world.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(ready) << "the index never came in";
    }
    /// Puts the server's archive and its side file into the mini-game folder, as a finished download would.
    void store(const std::string& name) {
        fs::create_directories(persistentLoadPath());
        fs::copy_file(root / "server" / (name + ".ab"), mini(name + ".ab"), fs::copy_options::overwrite_existing);
        // The side file gets the record of the server's copy. It agrees with the version list as
        // long as a test has not replaced that list or this file.
        ASSERT_TRUE(writeFileAtomic(mini(name + ".ab.txt"), record("server", name)));
    }
    std::string text(std::string_view path) {
        auto file = bytes(path);
        return file ? std::string(reinterpret_cast<const char*>(file->second.data()), file->second.size()) : "<none>";
    }

    // Declared first and so destroyed last, after the folders, server and host that its frames
    // work with.
    testing::TestWorld world;
    fs::path root;
    Folders saved;
    std::unique_ptr<testing::FolderServer> server;
    std::unique_ptr<standin::StandinHost> host;
};

// Follows the index from the lists to the download addresses. Game type 4 has the balance archive,
// and the arrow list adds common behind it, so one question about type 4 gives two archives in
// that order.
TEST_F(MiniGameTest, TheIndexFillsTheCatalogueAndListsWhatIsMissingOnce) {
    start();
    Catalogue& c = catalogue();
    ASSERT_NE(c.packagesOf(4), nullptr);
    EXPECT_EQ(c.packagesOf(4)->front()->gameDirName, "ganswer_balancegame");
    EXPECT_EQ(c.find("ganswer_balancegame")->package->relyArr, std::vector<std::string>{"common"});

    // Asking for names does not count as handing the archives out: the same question for
    // addresses, in the same frame, still gets both.
    auto names = HandleDownloadABData::GetABDownloadInfoArr(4, true);
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, (std::vector<std::string>{"ganswer_balancegame", "common"}));
    auto addresses = HandleDownloadABData::GetABDownloadInfoArr(4, false);
    ASSERT_TRUE(addresses);
    EXPECT_EQ(*addresses, (std::vector<std::string>{base() + "/ganswer_balancegame.ab", base() + "/common.ab"}));
    // Within one frame an archive is handed out once, also to another game type that shares it.
    EXPECT_EQ(HandleDownloadABData::GetABDownloadInfoArr(0, false)->size(), 0u);
    world.frames(1);
    // In the new frame type 0 gets its one archive, common, which the call for type 4 had taken in
    // the frame before.
    EXPECT_EQ(HandleDownloadABData::GetABDownloadInfoArr(0, false)->size(), 1u);
}

// Plays the part of the downloader: bytes arrive under a ".tmp" name, acceptDownload judges them
// against the version list, the caller renames the file, and DownloadCompleteSaveMd5 writes the
// side file.
TEST_F(MiniGameTest, AFetchedArchiveMustMatchItsRecordBeforeItIsStored) {
    start();
    // The result is not needed. The call puts common.ab on the list of archives handed out, and
    // without that DownloadCompleteSaveMd5 would have nothing to write for it.
    HandleDownloadABData::GetABDownloadInfoArr(4, false);
    const std::string save = mini("common.ab");
    fs::create_directories(persistentLoadPath());
    // Same size, other bytes: refused.
    std::string good = *readTextFile((root / "server/common.ab").string());
    std::string bad = good;
    // XOR with a value other than zero is certain to change the byte while the length stays the
    // same, so the MD5 alone can give this file away.
    bad[bad.size() / 2] ^= 0x5a;
    ASSERT_TRUE(writeFileAtomic(save + ".tmp", bad));
    EXPECT_FALSE(HandleDownloadABData::acceptDownload(save, save + ".tmp"));
    // One byte short, as after a transfer that broke off at the end.
    ASSERT_TRUE(writeFileAtomic(save + ".tmp", good.substr(0, good.size() - 1)));
    EXPECT_FALSE(HandleDownloadABData::acceptDownload(save, save + ".tmp"));
    ASSERT_TRUE(writeFileAtomic(save + ".tmp", good));
    EXPECT_TRUE(HandleDownloadABData::acceptDownload(save, save + ".tmp"));
    // acceptDownload leaves the file under its temporary name, so the move to the final name is
    // the caller's step and comes before the side file is written.
    fs::rename(save + ".tmp", save);
    HandleDownloadABData::DownloadCompleteSaveMd5(save);
    EXPECT_EQ(readTextFile(save + ".txt"), record("server", "common"));
    // Written once; a path never listed writes nothing.
    fs::remove(save + ".txt");
    // The first call used up the entry for this path, so the side file that was just removed does
    // not come back.
    HandleDownloadABData::DownloadCompleteSaveMd5(save);
    HandleDownloadABData::DownloadCompleteSaveMd5(mini("other.ab"));
    EXPECT_FALSE(fileExists(save + ".txt"));
    EXPECT_FALSE(fileExists(mini("other.ab.txt")));
}

// Both archives are in place before LoadAssetBundle, so each lookup below is answered from disk.
// The same text is reached by its full asset path, by a load path without root and extension, and
// by a routed old path.
TEST_F(MiniGameTest, StoredArchivesLoadByPathAcrossGameFoldersAndAgainAfterRelease) {
    start();
    store("ganswer_balancegame");
    store("common");
    LoadAssetBundle(4);
    EXPECT_EQ(text("assets/games/balance/balance.lua"), "return 'balance'");
    // By load path, in other letters, and through the routing table.
    EXPECT_EQ(text("Games/Balance/balance"), "return 'balance'");
    EXPECT_EQ(text("games/old/balance"), "return 'balance'");
    // Another game's folder.
    EXPECT_EQ(text("games/common/shared"), "shared words");
    Asset* first = Load("games/common/shared");
    ASSERT_NE(first, nullptr);
    // A second load gives the same object and not another copy, so callers can compare assets by
    // pointer.
    EXPECT_EQ(Load("games/common/shared"), first);
    EXPECT_EQ(Load("games/balance/balance", AssetKind::Sprite), nullptr) << "the type filter keeps a text out";
    UnLoadAssetBundle();
    // Release does not close the way back: the asset can be loaded again without another
    // LoadAssetBundle. The pointer is not compared with the earlier one, which belonged to the
    // released set.
    EXPECT_NE(Load("games/common/shared"), nullptr);
    // Nothing of it is on the download list any more.
    EXPECT_TRUE(HandleDownloadABData::GetABDownloadInfoArr(4, false)->empty());
}

// A miss must not be remembered. The first lookup finds no archive, and after store() the same
// lookup succeeds with no second LoadAssetBundle and no new index.
TEST_F(MiniGameTest, AnArchiveMissingAtFirstOpensOnceItArrives) {
    start();
    store("common");
    LoadAssetBundle(4);
    EXPECT_EQ(text("games/balance/balance"), "<none>");
    store("ganswer_balancegame");
    EXPECT_EQ(text("games/balance/balance"), "return 'balance'");
}

// The clean-up runs as part of start(), so the stored files are laid out first. One archive has a
// matching record, one has a side file that disagrees with the list, and one is not on the list at
// all. An archive and its side file go together.
TEST_F(MiniGameTest, TheCleanUpKeepsOnlyArchivesTheListVouchesFor) {
    store("ganswer_balancegame");
    store("common");
    write("data/AssetBundle_LittleGames/stale.ab", "old");
    write("data/AssetBundle_LittleGames/stale.ab.txt", "x█3");
    // A side file with the right MD5 and another size.
    const std::string side = record("server", "common");
    // Keeps the part before the separator, which is the MD5, and puts size 1 behind it. The
    // archive's own bytes are still right, so it is the record beside it that condemns it.
    ASSERT_TRUE(writeFileAtomic(mini("common.ab.txt"), side.substr(0, side.find("█")) + "█1"));
    start();
    EXPECT_TRUE(fileExists(mini("ganswer_balancegame.ab")));
    EXPECT_FALSE(fileExists(mini("common.ab")));
    EXPECT_FALSE(fileExists(mini("common.ab.txt")));
    EXPECT_FALSE(fileExists(mini("stale.ab")));
    EXPECT_FALSE(fileExists(mini("stale.ab.txt")));
}

// Six archives are stored and the list names two of them, which looks more like a cut-off list
// than like four withdrawn games. In the clean-up test above two of three stored archives are
// listed, and there the unlisted one is deleted.
TEST_F(MiniGameTest, AListCutShortIsDoubtedAndTheStoredGamesStay) {
    store("ganswer_balancegame");
    store("common");
    // Four more games stored whole, which a list of twice the length would name: this one has only the first two.
    for (const std::string name : {"g1", "g2", "g3", "g4"}) {
        // The text "game g1" is 7 bytes long, which is the size in the side file below. The MD5
        // there is a fixed string and not computed from the text.
        write("data/AssetBundle_LittleGames/" + name + ".ab", "game " + name);
        write("data/AssetBundle_LittleGames/" + name + ".ab.txt", "0123456789abcdef0123456789abcdef█7");
    }
    start();
    for (const std::string name : {"ganswer_balancegame", "common", "g1", "g2", "g3", "g4"}) {
        EXPECT_TRUE(fileExists(mini(name + ".ab"))) << name;
        EXPECT_TRUE(fileExists(mini(name + ".ab.txt"))) << name;
    }
}

// A list without one readable record says nothing about the stored games, so it must not be read
// as "none of these belong here". The four lists are an empty file, a header alone, a line without
// separators, and a record whose size "12x" is not a number.
TEST_F(MiniGameTest, AnEmptyOrJunkVersionListDeletesNothing) {
    for (const std::string list : {"", "█\n", "\tnot a record\n", "\tabc█12x█a.ab\n"}) {
        // Without the reset the index of the previous round would still count as ready, and
        // start() could return before this round's list was read.
        HandleData::resetForTests();
        store("ganswer_balancegame");
        write("server/ab-md5List.xen", list);
        start();
        EXPECT_TRUE(fileExists(mini("ganswer_balancegame.ab"))) << "list: " << list;
    }
}

// Calls the readers directly without start(), so the tables hold just what these lines put there.
TEST_F(MiniGameTest, VersionListsOverlayByVersionAndKeepNamesInsideTheFolder) {
    using Lines = HandleData::Lines;
    // The line with a folder name after the mark prefixes the records below it, which turns b.ab
    // into sub/b.ab. Of the four records two remain, because a name with ".." and an absolute one
    // are dropped.
    EXPECT_TRUE(HandleData::ReadABMd5(
        Lines{"◆◆", "\tm1█10█a.ab", "◆sub", "\tm2█20█b.ab", "█", "\tm0█5█../x.ab", "\tm0█5█/etc/x.ab"}, "base", 0));
    EXPECT_EQ(HandleData::fileMd5Dic.count("a.ab"), 1u);
    EXPECT_EQ(HandleData::fileMd5Dic.count("sub/b.ab"), 1u);
    EXPECT_EQ(HandleData::fileMd5Dic.size(), 2u) << "names that leave the folder are dropped";
    // The last argument is the list's version. For a.ab, m1 came with version 0, m3 with version 3
    // replaces it, and m4 with version 3 again does not: a higher version wins and among equals
    // the first stays. The download address moves together with the MD5.
    HandleData::ReadABMd5(Lines{"█", "\tm3█11█a.ab"}, "base.3", 3);
    HandleData::ReadABMd5(Lines{"█", "\tm4█12█a.ab"}, "base.3", 3);
    EXPECT_EQ(HandleData::fileMd5Dic["a.ab"].md5, "m3");
    EXPECT_EQ(HandleData::fileMd5Dic["a.ab"].downloadUrl, "base.3");
    // A hostile file list names no archive outside the folder.
    HandleData::ReadABFileList(Lines{"█4█../evil█assets/games/x/", "\tfile.txt", "█4█a/b█assets/games/x/"});
    EXPECT_EQ(catalogue().find("../evil"), nullptr);
    EXPECT_EQ(catalogue().find("a/b"), nullptr);
    EXPECT_EQ(catalogue().Find("assets/games/x/file.txt", std::nullopt, ""), nullptr);
}

TEST_F(MiniGameTest, NoIndexReaderAcceptsWhatItCannotRead) {
    // Fuzzed lines: whatever they hold, the readers neither throw nor name a path outside the folder.
    std::mt19937 random(7);
    // The pieces mix the separators of the formats with path parts, an empty piece and a byte that
    // is not valid UTF-8, so many lines are almost well formed.
    const std::vector<std::string> pieces{"█", "◆", "➜", "\t", "..", "/", "a.ab", "12", "x", "", "\xff", "assets/"};
    for (int round = 0; round < 300; ++round) {
        HandleData::Lines lines;
        for (int l = 0; l < 6; ++l) {
            std::string line;
            for (int p = 0; p < 5; ++p) line += pieces[random() % pieces.size()];
            lines.push_back(line);
        }
        HandleData::ReadABFileList(lines);
        HandleData::ReadABRelyList(lines);
        HandleData::ReadRoutingList(lines);
        HandleData::ReadRoutingABRelyList(lines);
        // The versions cycle through 0, 1 and 2 and nothing is reset between rounds, so records
        // from different rounds also meet and replace each other.
        HandleData::ReadABMd5(lines, "base", round % 3);
    }
    // The loops above prove that nothing throws. These checks look at what 300 rounds left behind:
    // each key must still join to a path below the mini-game folder.
    for (const auto& [key, info] : HandleData::fileMd5Dic) EXPECT_TRUE(safeJoin(persistentLoadPath(), key)) << key;
    for (const auto& package : catalogue().packages()) {
        EXPECT_EQ(package->abFileName.find('/'), std::string::npos) << package->abFileName;
        EXPECT_NE(package->abFileName, "..");
    }
}

// The mini-game folder does not exist yet, which is what makes this a first start. The packaged
// file list then decides what is copied, one path per line with a leading slash.
TEST_F(MiniGameTest, FirstStartCopiesThePackagedArchivesOnce) {
    fs::create_directories(root / "packaged/AssetBundle_LittleGames");
    fs::copy_file(root / "server/common.ab", root / "packaged/AssetBundle_LittleGames/common.ab");
    write("packaged/AssetBundle_LittleGames/common.ab.txt", record("server", "common"));
    // Joined to the mini-game folder, the last entry would land one level up at data/outside.ab,
    // so that is where the test looks for it.
    write("packaged/AssetBundle_LittleGames/fileList.txt", "/common.ab\n/common.ab.txt\n/../outside.ab\n");
    start();
    EXPECT_TRUE(fileExists(mini("common.ab")));
    EXPECT_TRUE(fileExists(mini("common.ab.txt")));
    EXPECT_FALSE(fileExists((root / "data/outside.ab").string()));
    // Listed as stored: only the balance archive is fetched.
    auto addresses = HandleDownloadABData::GetABDownloadInfoArr(4, false);
    EXPECT_EQ(*addresses, std::vector<std::string>{base() + "/ganswer_balancegame.ab"});
}

// A callback given before the start is kept until the index is in. One given afterwards runs
// inside the whenReady call itself, as no frame runs between that call and the last check.
TEST_F(MiniGameTest, WaitersRunOnceTheIndexIsInAndNeverBefore) {
    bool ran = false;
    HandleData::whenReady([&] { ran = true; });
    world.frames(3);
    EXPECT_FALSE(ran) << "nothing runs before the index is started";
    start();
    EXPECT_TRUE(ran);
    bool late = false;
    HandleData::whenReady([&] { late = true; });
    EXPECT_TRUE(late);
}

} // namespace
} // namespace pellomar::LittleGameAssetsTools

namespace pellomar::LittleGameAssetsTools {
namespace {

// Once the folder exists, the packaged file list alone no longer decides. The side file of each
// packaged archive is compared with the server's version list as well.
TEST_F(MiniGameTest, ALaterStartCopiesOnlyPackagedArchivesThatAreStillCurrent) {
    fs::create_directories(persistentLoadPath()); // not the first start
    fs::create_directories(root / "packaged/AssetBundle_LittleGames");
    fs::copy_file(root / "server/common.ab", root / "packaged/AssetBundle_LittleGames/common.ab");
    write("packaged/AssetBundle_LittleGames/common.ab.txt", record("server", "common"));
    fs::copy_file(root / "server/ganswer_balancegame.ab",
                  root / "packaged/AssetBundle_LittleGames/ganswer_balancegame.ab");
    // The packaged archive is byte for byte the server's, so this record is the one thing that
    // keeps it from being copied.
    write("packaged/AssetBundle_LittleGames/ganswer_balancegame.ab.txt", "outdated█1");
    write("packaged/AssetBundle_LittleGames/fileList.txt",
          "/common.ab\n/common.ab.txt\n/ganswer_balancegame.ab\n/ganswer_balancegame.ab.txt\n");
    start();
    EXPECT_TRUE(fileExists(mini("common.ab")));
    EXPECT_EQ(readTextFile(mini("common.ab.txt")), record("server", "common"));
    EXPECT_FALSE(fileExists(mini("ganswer_balancegame.ab")));
}

} // namespace
} // namespace pellomar::LittleGameAssetsTools

namespace pellomar::LittleGameAssetsTools {
namespace {

// Both folders list art/star.svg, so the bare name "star" fits two entries. With no current game
// the entry read first is found, and with a game's folder name as third argument that game's entry
// comes first.
TEST_F(MiniGameTest, AmongEqualLoadPathsTheCurrentGamesFolderWins) {
    using Lines = HandleData::Lines;
    HandleData::ReadABFileList(Lines{"█null█common█assets/games/common/", "\tart/star.svg",
                                     "█4█ganswer_balancegame█assets/games/balance/", "\tart/star.svg"});
    Catalogue& c = catalogue();
    // Entries are found by the path below the asset root, and by file name.
    EXPECT_EQ(c.Find("games/common/art/star", std::nullopt, "")->assetsPath, "assets/games/common/art/star.svg");
    ABObj* first = c.Find("star", std::nullopt, "");
    EXPECT_EQ(first->assetsPath, "assets/games/common/art/star.svg") << "the entry made first";
    EXPECT_EQ(c.Find("star", std::nullopt, "ganswer_balancegame")->assetsPath, "assets/games/balance/art/star.svg");
    // The kind is checked too: an svg is no audio clip, so the name and the folder match and the
    // result is still null.
    EXPECT_EQ(c.Find("star", AssetKind::AudioClip, "ganswer_balancegame"), nullptr);
}

} // namespace
} // namespace pellomar::LittleGameAssetsTools
