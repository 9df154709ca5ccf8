/*
 * Runs the archive update end to end: folders are published on a local server, the updater or the
 * first-run copy works while the test world runs frames, and the stored files and the server's
 * request counts are then compared with what was published. A first `update()` fills the store
 * from the packaged folder, which starts with the same files and version as the server, so a later
 * `publish` under another version decides what the next update has to do. The folders, the
 * settings and the last storage fault belong to the whole process, so they are put back after use.
 */
#include "content/update/asset_bundle_manager.h"
#include "content/update/assets_update_part.h"
#include "content/update/streaming_ab_file_copy.h"
#include "core/net/api_sender.h"
#include "core/state/application_data.h"
#include "folder_server.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/io/storage.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace pellomar::AssetsUplate {
namespace {

namespace fs = std::filesystem;

class HotUpdateTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("hot_update_" + std::to_string(::getpid()));
        fs::remove_all(root);
        // Read before `setFolders` replaces them, because `TearDown` needs the old values to put
        // back.
        saved = folders();
        setFolders({saved.packaged, (root / "data").string(), (root / "cache").string()});
        // Both sides get equal files and version 100, so a test's first `update()` finds what it
        // needs in the package and has no archive to fetch.
        publish("server", {{"a.ab", "alpha v1"}, {"b.ab", "bravo"}, {"c.ab", "charlie"}}, "100");
        publish("packaged", {{"a.ab", "alpha v1"}, {"b.ab", "bravo"}, {"c.ab", "charlie"}}, "100");
        StreamingABFileCopy::packagedFolderOverride() = (root / "packaged").string();
        server = std::make_unique<testing::FolderServer>(root / "server");
    }
    void TearDown() override {
        // The server goes before the folder it serves is removed.
        server.reset();
        StreamingABFileCopy::packagedFolderOverride().clear();
        setFolders(saved);
        // The shared settings move back too, so that nothing is written below the removed folder afterwards.
        Settings::reopenShared();
        fs::remove_all(root);
    }
    // Replaces a whole folder: a file left out of `files` is also gone from the new list, which is
    // how a test withdraws one. A failed ASSERT in here leaves this method only; the calling test
    // goes on.
    void publish(const std::string& folder, std::vector<std::pair<std::string, std::string>> files,
                 const std::string& version) {
        fs::remove_all(root / folder);
        fs::create_directories(root / folder);
        for (auto& [name, text] : files) {
            // A name may hold a subfolder: `g/24.ab` needs `g` to exist before the write.
            fs::create_directories((root / folder / name).parent_path());
            ASSERT_TRUE(writeFileAtomic((root / folder / name).string(), text));
        }
        // The list is made from what the folder holds at this moment, so this comes after the last
        // file. A test that wants a false list overwrites it afterwards.
        FileTool::CreatAssetsConfigExe((root / folder).string(), version);
    }
    /// Runs one update to its end; its success and message.
    std::pair<bool, std::string> update(bool force = false) {
        // Empty until the end callback runs, so an update that never ends can be told from one
        // that ended in failure.
        std::optional<std::pair<bool, std::string>> result;
        auto proxy = std::make_shared<AssetsUpdateToolProxy>();
        proxy->Start(server->url(), force, {}, [&](bool ok, const std::string& text) { result.emplace(ok, text); });
        // 600 rounds bound the wait, so a stuck update fails the test instead of hanging it.
        for (int i = 0; i < 600 && !result; ++i) world.frames();
        EXPECT_TRUE(result) << "the update never ended";
        return result.value_or(std::pair{false, std::string("none")});
    }
    // `<missing>` stands for a file that could not be read, so an absent file and an empty one
    // compare differently.
    std::string local(const std::string& name) {
        return readTextFile(AssetsUpdateToolProxy::m_persistencePath() + "/" + name).value_or("<missing>");
    }
    // Sums requests, not names: an archive asked for twice counts twice. The list and the version
    // end in `.xen` and are left out.
    int fetched() {
        int count = 0;
        for (auto& [path, n] : server->hits())
            if (path.ends_with(".ab")) count += n;
        return count;
    }

    testing::TestWorld world;
    fs::path root;
    Folders saved;
    std::unique_ptr<testing::FolderServer> server;
};

TEST_F(HotUpdateTest, FirstStartCopiesAndAnUnchangedStartFetchesOnlyTheVersion) {
    auto [ok, text] = update();
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(local("a.ab"), "alpha v1");
    EXPECT_EQ(local("ab-version.xen"), "100");
    // No archive was asked for, so the stored files came from the package.
    EXPECT_EQ(fetched(), 0);
    server->reset();
    EXPECT_TRUE(update().first);
    // The whole map is compared, so a request for the list would fail this just as one for an
    // archive would.
    EXPECT_EQ(server->hits(), (std::map<std::string, int>{{"/ab-version.xen", 1}}));
}

// Package and server are both at version 100 here, so equal versions alone must not let the
// incomplete store pass as whole.
TEST_F(HotUpdateTest, ACopyThatLostAFileIsNotTakenForWholeAndTheUpdateFetchesIt) {
    // The packaged list names a file that cannot be copied, as on a disk that filled up halfway.
    fs::remove(root / "packaged/b.ab");
    auto [ok, text] = update();
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(local("a.ab"), "alpha v1");
    EXPECT_EQ(local("b.ab"), "bravo");
    // The copy is built under the `.part` name, and none may be left once the update is over.
    EXPECT_FALSE(fs::exists(AssetsUpdateToolProxy::m_persistencePath() + ".part"));
}

TEST_F(HotUpdateTest, OneChangedOneNewOneRemovedFetchesExactlyTwo) {
    update();
    // Against the stored files this changes `a`, keeps `b`, withdraws `c` and adds `d`: two
    // fetches and one removal. `alpha v1` and `alpha v2` are both 8 bytes long, so the size does
    // not give the change away; the sum has to.
    publish("server", {{"a.ab", "alpha v2"}, {"b.ab", "bravo"}, {"d.ab", "delta"}}, "101");
    // Drops the counts of the first update, so that the numbers below belong to the second one
    // alone.
    server->reset();
    auto [ok, text] = update();
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(fetched(), 2);
    EXPECT_EQ(server->hits()["/a.ab"], 1);
    EXPECT_EQ(server->hits()["/d.ab"], 1);
    EXPECT_EQ(local("a.ab"), "alpha v2");
    EXPECT_EQ(local("d.ab"), "delta");
    EXPECT_EQ(local("c.ab"), "<missing>");
    EXPECT_EQ(local("ab-version.xen"), "101");
}

TEST_F(HotUpdateTest, AnUpdateTheDiskCannotTakeFetchesNothingKeepsWhatIsStoredAndSaysWhy) {
    update();
    publish("server", {{"a.ab", "alpha v2"}, {"b.ab", "bravo"}, {"d.ab", "delta"}}, "101");
    // The new archive is listed larger than any disk here has room for.
    Md5List list = FileTool::GetMd5Dic((root / "server").string());
    ASSERT_TRUE(list.find("d.ab"));
    // 2^55 bytes is 32 PiB. The cast comes before the shift because a plain `int` of 32 bits
    // cannot be shifted that far.
    list.find("d.ab")->m_fileSize = int64_t(1) << 55;
    // Saved under the same version 101 that `publish` wrote, so list and version still belong
    // together and the size is the one thing out of the ordinary.
    ASSERT_TRUE(FileTool::FileMd5DicSaveToTxt(list, "101", (root / "server").string()));
    server->reset();
    auto [ok, text] = update();
    EXPECT_FALSE(ok);
    EXPECT_TRUE(text.ends_with(storageFaultWords(StorageFault::Full))) << text;
    // The message must not contain the word for "network", since the disk is what failed.
    EXPECT_EQ(text.find("网络"), std::string::npos) << "nor blamed on the network";
    EXPECT_EQ(lastStorageFault(), StorageFault::Full);
    EXPECT_EQ(fetched(), 0) << "nothing is fetched that could not be kept";
    EXPECT_EQ(local("a.ab"), "alpha v1") << "nor is anything removed";
    // The new list no longer names `c.ab`, yet it stays: the refusal comes before any removal.
    EXPECT_EQ(local("c.ab"), "charlie");
    // The last fault is kept outside the fixture, so it is cleared here rather than left for a
    // later test to read.
    noteStorageFault(StorageFault::None);
}

TEST_F(HotUpdateTest, ACorruptedArchiveIsFoundByTheRepair) {
    update();
    ASSERT_TRUE(writeFileAtomic(AssetsUpdateToolProxy::m_persistencePath() + "/b.ab", "BRAVO")); // same size
    server->reset();
    EXPECT_TRUE(update().first);
    EXPECT_EQ(local("b.ab"), "BRAVO"); // equal versions look at nothing
    // `true` forces the check of the stored files although the versions are equal.
    auto [ok, text] = update(true);
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(local("b.ab"), "bravo");
    // Counts both updates since the reset: none for the unforced one, one for the repair.
    EXPECT_EQ(fetched(), 1);
}

TEST_F(HotUpdateTest, ACutOffDownloadNeverTakesTheNameAndTheNextStartFinishes) {
    update();
    publish("server", {{"a.ab", "alpha version two"}, {"b.ab", "bravo"}, {"c.ab", "charlie"}, {"d.ab", "delta"}},
            "102");
    // The server sends the first half of this file's body; `d.ab`, new in the same list, still
    // comes whole.
    server->cutOff("/a.ab");
    auto [ok, text] = update();
    EXPECT_FALSE(ok);
    EXPECT_EQ(local("a.ab"), "alpha v1") << "the stored file serves until its new one has come whole";
    // A file that came whole takes its name even though the update as a whole failed.
    EXPECT_EQ(local("d.ab"), "delta");
    // With no version stored, the next start cannot take equal versions for a finished update and
    // has to compare the files.
    EXPECT_EQ(local("ab-version.xen"), "<missing>");
    server->cutOff("");
    server->reset();
    auto again = update();
    EXPECT_TRUE(again.first) << again.second;
    EXPECT_EQ(local("a.ab"), "alpha version two");
    // `d.ab` was kept from the failed run, so `a.ab` is the one archive still to fetch.
    EXPECT_EQ(fetched(), 1);
}

TEST_F(HotUpdateTest, BadServerFilesChangeNothing) {
    update();
    // The number of stored rows, compared after each bad list to show that no row was added or
    // lost.
    const auto before = FileTool::GetMd5Dic(AssetsUpdateToolProxy::m_persistencePath()).size();
    // In turn: an empty list, text without separators, a row whose number does not parse, and a
    // row placed under `..`, which would put `evil.ab` outside the archive folder.
    for (const std::string list : {"", "junk without marks", "█\n\tx█notanumber█a.ab\n", "█..\n\tx█1█evil.ab\n"}) {
        ASSERT_TRUE(writeFileAtomic((root / "server/ab-md5List.xen").string(), list));
        // Any version other than the stored 100 will do: with an equal one the update would stop
        // before it read the list.
        ASSERT_TRUE(writeFileAtomic((root / "server/ab-version.xen").string(), "200"));
        EXPECT_FALSE(update().first) << list;
        EXPECT_EQ(FileTool::GetMd5Dic(AssetsUpdateToolProxy::m_persistencePath()).size(), before) << list;
        EXPECT_FALSE(fs::exists(root / "data/evil.ab"));
    }
    // From here on the version is at fault, not the list, and the message has to say that the
    // remote version could not be parsed.
    ASSERT_TRUE(writeFileAtomic((root / "server/ab-version.xen").string(), "not a number"));
    EXPECT_EQ(update().second, "网络错误，或资源不存在......远程版本解析失败。无法更新");
    fs::remove(root / "server/ab-version.xen");
    EXPECT_FALSE(update().first); // a 404 page is no version
}

TEST_F(HotUpdateTest, AListThatLiesIsDoubtedAndWhatIsStoredServes) {
    publish("server",
            {{"a.ab", "alpha v1"},
             {"b.ab", "bravo"},
             {"c.ab", "charlie"},
             {"d.ab", "delta"},
             {"e.ab", "echo"},
             {"f.ab", "foxtrot"}},
            "100");
    publish("packaged",
            {{"a.ab", "alpha v1"},
             {"b.ab", "bravo"},
             {"c.ab", "charlie"},
             {"d.ab", "delta"},
             {"e.ab", "echo"},
             {"f.ab", "foxtrot"}},
            "100");
    // Puts all six files and version 100 in the store, the state both cases below must leave as it
    // is.
    ASSERT_TRUE(update().first);
    // Taken before the loop overwrites the server's list, so that the second case is built from
    // the honest list and not from the first case's half.
    const Md5List whole = FileTool::GetMd5Dic((root / "server").string());
    struct Case {
        const char* what;
        std::function<Md5List()> list;
    };
    const Case cases[] = {
        {"half the list, a new version",
         [&] {
             // `a`, `b` and `c` sort below "d", so three of six rows remain; believed, this list
             // would remove the other three files.
             Md5List half;
             for (auto& r : whole.records())
                 if (r.m_path < "d") half.put(r);
             return half;
         }},
        {"every sum wrong",
         [&] {
             Md5List lying = whole;
             // A well-formed sum that belongs to none of the published files, so whatever is
             // fetched fails its check.
             for (auto& r : lying.records()) r.m_md5 = "0123456789abcdef0123456789abcdef";
             return lying;
         }},
    };
    for (auto& c : cases) {
        // Only the list and the version change; the server's archives remain the honest ones.
        ASSERT_TRUE(FileTool::FileMd5DicSaveToTxt(c.list(), "101", (root / "server").string()));
        server->reset();
        auto [ok, text] = update();
        EXPECT_TRUE(ok) << c.what << ": the app plays on with what it has: " << text;
        for (auto& [name, bytes] : std::vector<std::pair<std::string, std::string>>{
                 {"a.ab", "alpha v1"}, {"d.ab", "delta"}, {"f.ab", "foxtrot"}})
            EXPECT_EQ(local(name), bytes) << c.what;
        // The stored version stays behind the server's 101, so the difference is still seen at the
        // next start.
        EXPECT_EQ(local("ab-version.xen"), "100") << c.what << ": the next start asks again";
    }
    // The server mends: the next start takes its list.
    publish("server",
            {{"a.ab", "alpha v2"},
             {"b.ab", "bravo"},
             {"c.ab", "charlie"},
             {"d.ab", "delta"},
             {"e.ab", "echo"},
             {"f.ab", "foxtrot"}},
            "102");
    server->reset();
    auto [ok, text] = update();
    EXPECT_TRUE(ok) << text;
    EXPECT_EQ(local("a.ab"), "alpha v2");
    EXPECT_EQ(local("ab-version.xen"), "102");
    // `b` to `f` are unchanged and were kept through both false lists, so `a.ab` alone is fetched.
    EXPECT_EQ(fetched(), 1);
}

TEST_F(HotUpdateTest, ReconciliationKeepsOnlyListedFiles) {
    const std::string folder = (root / "rec").string();
    // A folder inside a folder, with nothing in it: removing the one file in `sub` is not enough,
    // the empty child has to go too.
    fs::create_directories(root / "rec/sub/empty");
    writeFileAtomic(folder + "/kept.ab", "12345");
    writeFileAtomic(folder + "/resized.ab", "123");
    writeFileAtomic(folder + "/stray.ab.temp", "x");
    // What a broken download of a listed file left for the next start.
    writeFileAtomic(folder + "/missing.ab.temp", "1234");
    writeFileAtomic(folder + "/missing.ab.temp.resume", "\"tag\"\nhttp://cdn/missing.ab");
    writeFileAtomic(folder + "/sub/zero.ab", "");
    Md5List list;
    // The size decides here: `kept.ab` holds the 5 bytes it is listed with, `resized.ab` holds 3
    // where 5 are listed.
    list.put(Md5File("kept.ab", "", 5, 0));
    list.put(Md5File("resized.ab", "", 5, 1));
    list.put(Md5File("missing.ab", "", 7, 2));
    list.put(Md5File("missing-empty.ab", "", 0, 3));
    // Works on both sides: files that do not fit the list are deleted, and rows without a fitting
    // file are dropped from `list`. What remains in `list` is what counts as already in place.
    AssetsUpdatePart::DeleteUncontrolledFile(folder, list);
    EXPECT_TRUE(fs::exists(folder + "/kept.ab"));
    EXPECT_FALSE(fs::exists(folder + "/resized.ab"));
    EXPECT_FALSE(fs::exists(folder + "/stray.ab.temp"));
    // The temporary file and its resume note stay because `missing.ab` is listed; `stray.ab.temp`
    // has no listed file and goes.
    EXPECT_TRUE(fs::exists(folder + "/missing.ab.temp") && fs::exists(folder + "/missing.ab.temp.resume"));
    EXPECT_FALSE(fs::exists(folder + "/sub")); // its only file was unlisted
    EXPECT_EQ(list.size(), 2u);
    // A row of size 0 stays even without a file, while `missing.ab` with its 7 bytes is dropped.
    EXPECT_TRUE(list.find("kept.ab") && list.find("missing-empty.ab"));
}

TEST_F(HotUpdateTest, TwentyFiveFilesNeverMoreThanTwentyAtOnce) {
    update();
    std::vector<std::pair<std::string, std::string>> many;
    // 25 files are more than the limit, so some have to wait for a place.
    for (int i = 0; i < 25; ++i) many.emplace_back("g/" + std::to_string(i) + ".ab", "file " + std::to_string(i));
    publish("server", many, "300");
    auto part = std::make_shared<AssetsUpdatePart>();
    part->parameter.m_networkPath = server->url() + "";
    // Takes off the closing slash of the server's address.
    part->parameter.m_networkPath.pop_back();
    part->parameter.m_persistenceAssetPath = AssetsUpdateToolProxy::m_persistencePath();
    int most = 0;
    std::optional<bool> result;
    // Captures `part` by reference. A copy of the shared pointer inside its own callback would
    // keep the object alive for good.
    part->parameter.onDownLoadProgressEvent = [&](int, int, const std::string&) {
        most = std::max(most, part->inFlight());
    };
    part->parameter.onDownLoadEndEvent = [&](AssetsUpdatePart::E_State, bool ok, const std::string&) { result = ok; };
    // Starts the work, so the addresses and both callbacks are set before it.
    part->CheckVersion();
    for (int i = 0; i < 600 && !result; ++i) {
        world.frames();
        // Measured after each round as well as in the progress event, so a peak between two
        // reports is less likely to be missed.
        most = std::max(most, part->inFlight());
    }
    ASSERT_TRUE(result);
    EXPECT_TRUE(*result);
    EXPECT_LE(most, AssetsUpdatePart::allowloadMaxNumber);
    EXPECT_EQ(local("g/24.ab"), "file 24");
    // The new list does not name `a.ab`, so the update removed it.
    EXPECT_EQ(local("a.ab"), "<missing>");
}

TEST_F(HotUpdateTest, AStartUpReplyThatCannotBeUsedIsAskedAgainThenTheStoredArchivesServe) {
    update();
    // Start-up with `reply` to every ask: its outcome, and how often it asked.
    auto start = [&](bool ok, const std::string& text) {
        int asks = 0;
        // Answers every call at once with the same reply, but counts those for the archive
        // information alone.
        ApiSender::wired() = [&](const ApiCall& call, ApiReply reply) {
            if (call.path == "asset_boudle_info") ++asks;
            reply(ok, text);
        };
        std::optional<bool> done;
        AssetBundleManager::Init(
            false, [](float, const std::string&) {}, [&](bool updated) { done = updated; });
        for (int i = 0; i < 3000 && !done; ++i) world.frames();
        // The handler refers to locals of this call, so it is unhooked before they go out of
        // scope.
        ApiSender::wired() = nullptr;
        return std::pair{done, asks};
    };
    // What the stored archives give: the same as a reply that says not to update.
    const auto [stored, asked] = start(true, R"({"error":0,"data":{"is_open_update":false}})");
    ASSERT_TRUE(stored);
    // A usable reply is asked for once; the replies below are asked for three times.
    ASSERT_EQ(asked, 1);
    // A Wi-Fi login page, a proxy's error page, garbage, an answer without data, and no answer at all.
    const std::vector<std::pair<bool, std::string>> replies = {
        {true, "<html><body>Please sign in to the hotel Wi-Fi</body></html>"},
        {true, "\x89PNG garbage"},
        {true, ""},
        {true, R"({"data":null})"},
        {true, R"([{"data":{"assetbundle_url_prefix":"http://elsewhere/"}}])"},
        {false, "HTTP 500"},
    };
    for (const auto& [ok, text] : replies) {
        // A marker set anew for each reply: anything taken from a bad one would overwrite it, such
        // as the address inside the array.
        ApplicationData::Instance().assetbundle_url_prefix = "kept";
        const auto [done, asks] = start(ok, text);
        ASSERT_TRUE(done) << "start-up never ended after " << asks << " asks for " << text;
        // A start-up without a usable reply must end just as one that was told not to update.
        EXPECT_EQ(*done, *stored) << text;
        EXPECT_EQ(asks, 3) << text;
        EXPECT_EQ(ApplicationData::Instance().assetbundle_url_prefix, "kept") << text;
        EXPECT_EQ(local("a.ab"), "alpha v1");
    }
}

// Every file's progress is told in list order, and the list, the version and the end come a frame after the last
// progress report, so that the start-up screen shows the copy full before it goes on.
TEST_F(HotUpdateTest, TheFirstRunCopyEndsAFrameAfterItsLastProgress) {
    // With one file, the first report is also the last, so the end has to wait a frame even then.
    for (const int files : {1, 3, 45}) {
        std::vector<std::pair<std::string, std::string>> published;
        for (int i = 0; i < files; ++i) published.emplace_back(std::to_string(i) + ".ab", "file " + std::to_string(i));
        publish("packaged", published, "7");
        // Each count gets a folder of its own, so no copy finds the files of the one before.
        const std::string local = (root / ("copy-" + std::to_string(files))).string();
        // `endFrame` stays -1 until the end is told; frame 0 stands for anything reported inside
        // `CopyAssetsCheck` itself.
        int frame = 0, endFrame = -1;
        std::vector<int> progressFrames;
        std::vector<std::pair<int, int>> reports;
        std::string message;
        StreamingABFileCopy copy;
        copy.CopyAssetsCheck(
            local, true,
            [&](int index, int total) {
                reports.emplace_back(index, total);
                progressFrames.push_back(frame);
            },
            [&](const std::string& m) {
                message = m;
                endFrame = frame;
            });
        while (frame < 200 && endFrame < 0) {
            // Raised before the frame runs, so a callback records the number of the frame it runs
            // in.
            ++frame;
            world.frames();
        }
        ASSERT_EQ(message, "拷贝完成") << files;
        // Stops here on a wrong count, since the loop below indexes `reports` and `back()` needs
        // an entry.
        ASSERT_EQ(static_cast<int>(reports.size()), files);
        // The index starts at 0 and never reaches the total: three files give (0, 3), (1, 3), (2,
        // 3).
        for (int i = 0; i < files; ++i) EXPECT_EQ(reports[std::size_t(i)], std::pair(i, files)) << files << " files";
        EXPECT_GT(endFrame, progressFrames.back()) << files << " files: the end came with the last progress";
        EXPECT_EQ(readTextFile(local + "/ab-version.xen").value_or(""), "7");
        EXPECT_EQ(readTextFile(local + "/" + std::to_string(files - 1) + ".ab").value_or(""),
                  "file " + std::to_string(files - 1));
    }
}

// The copy is flushed to disk once, at its end, before the folder takes its name: a flush of every file as it was
// written held each frame of the copy for the disk.
TEST_F(HotUpdateTest, TheFirstRunCopyFlushesTheFolderOnceNotEveryFile) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < 45; ++i) files.emplace_back(std::to_string(i) + ".ab", "file " + std::to_string(i));
    publish("packaged", files, "7");
    const std::string local = (root / "copy").string();
    std::string message;
    // The counter runs on for the whole process, so the difference is what belongs to this copy.
    const auto before = foldersSynced();
    StreamingABFileCopy copy;
    copy.CopyAssetsCheck(local, true, {}, [&](const std::string& m) { message = m; });
    for (int frame = 0; frame < 200 && message.empty(); ++frame) world.frames();
    ASSERT_EQ(message, "拷贝完成");
    // A flush for every file would come to at least 45, far above the bound.
    EXPECT_LE(foldersSynced() - before, 6u) << "the copy, its list, its version and its new name";
    EXPECT_EQ(readTextFile(local + "/44.ab").value_or(""), "file 44");
    EXPECT_FALSE(fs::exists(local + ".part"));
}

} // namespace
} // namespace pellomar::AssetsUplate
