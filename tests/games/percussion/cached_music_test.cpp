// The background-music players' download cache: a played address is kept, played again from disk, and a cache file
// that does not play is thrown away and fetched again.
#include "games/percussion/cached_music_player.h"
#include "pellomar_dirs.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace pellomar {
namespace {

class CachedMusicTest : public ::testing::Test, public Trackable {
protected:
    CachedMusicTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        node = &world.scene().addRoot("Music");
        music.source.reset(&node->add<AudioSource>());
        music.OnMp3PlayCall = {};
        const auto bytes = readFile(packagedFile("games/percussion/sounds/stomp.mp3"));
        EXPECT_TRUE(bytes) << "the stomp was made";
        if (bytes) song = *bytes;
        folder = folders().writable + "/downloads";
        makeFolders(folder);
        url = "file://" + folder + "/tune.mp3";
    }
    void putSong() { ASSERT_TRUE(writeFileAtomic(folder + "/tune.mp3", song)); }
    bool played() {
        // The clip arrives some frames after PlayUrl, so the world has to run until it is there,
        // for 8 s at the longest.
        return world.until([&] { return music.source->clip() != nullptr; }, 8);
    }

    // Declared before `music` and so destroyed after it: the music refers to an audio source on a
    // node of this world's scene.
    pellomar::testing::TestWorld world;
    Node* node = nullptr;
    CachedMusic music;
    std::vector<std::byte> song;
    std::string folder, url;
};

TEST_F(CachedMusicTest, APlayedAddressIsKeptAndPlaysAgainFromTheCache) {
    putSong();
    music.PlayUrl(url, {}, {});
    ASSERT_TRUE(played());
    const std::string cached = CachedMusic::cachePath(url);
    EXPECT_EQ(cached, folders().cache + "/audios/tune.mp3");
    EXPECT_EQ(CachedMusic::cachePath("http://a/b/tune.mp3?v=2"), cached) << "the last part, without its query";
    ASSERT_TRUE(fileExists(cached));
    // The address is gone; the cache still plays it.
    std::filesystem::remove(folder + "/tune.mp3");
    music.PlayUrl(url, {}, {});
    EXPECT_TRUE(played());
}

TEST_F(CachedMusicTest, ACacheFileThatDoesNotPlayIsFetchedAgain) {
    putSong();
    const std::string cached = CachedMusic::cachePath(url);
    // PlayUrl has not run yet, so the cache folder may not exist and is made here.
    makeFolders(folders().cache + "/audios");
    ASSERT_TRUE(writeFileAtomic(cached, std::string_view("not a sound")));
    int errors = 0;
    music.onMp3PlayErr = bind(this, [&errors] { ++errors; });
    music.PlayUrl(url, {}, {});
    ASSERT_TRUE(played());
    // The bad cache file is not reported as an error, since the download that follows succeeds.
    EXPECT_EQ(errors, 0);
    const auto kept = readFile(cached);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), song.size()) << "the good download replaced the bad file";
}

TEST_F(CachedMusicTest, TheEndIsReportedOnceAndProgressOnlyWithAnEnd) {
    putSong();
    int progress = 0, ends = 0;
    music.PlayUrl(url, bind(this, [&progress](float, float) { ++progress; }), bind(this, [&ends] { ++ends; }));
    // The players step their music once a frame.
    auto frames = [&](float seconds) {
        world.until(
            [&] {
                music.frame();
                // Returning false keeps the wait going for the whole of `seconds`.
                return false;
            },
            seconds);
    };
    ASSERT_TRUE(world.until(
        [&] {
            music.frame();
            return ends > 0;
        },
        8));
    // Steps on past the end, where a second report of it would show.
    frames(0.5f);
    EXPECT_EQ(ends, 1);
    EXPECT_GT(progress, 0);
    int lonely = 0;
    music.PlayUrl(url, bind(this, [&lonely](float, float) { ++lonely; }), {});
    ASSERT_TRUE(played());
    frames(0.3f);
    EXPECT_EQ(lonely, 0) << "nothing is reported without an end callback";
}

TEST_F(CachedMusicTest, AnAddressThatCannotBeHadIsAnError) {
    int errors = 0;
    music.onMp3PlayErr = bind(this, [&errors] { ++errors; });
    // The end callback fails the test if it is called; the three frames at the bottom give a late
    // call the chance to come.
    music.PlayUrl("file:///no/such/song.mp3", {}, bind(this, [] { ADD_FAILURE() << "no end without a song"; }));
    ASSERT_TRUE(world.until([&] { return errors > 0; }, 8));
    // A failed download leaves no file that a later play could take for the song.
    EXPECT_FALSE(fileExists(CachedMusic::cachePath("file:///no/such/song.mp3")));
    world.frames(3);
}

} // namespace
} // namespace pellomar
