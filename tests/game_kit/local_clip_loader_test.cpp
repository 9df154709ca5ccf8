/*
 * Checks a loader that decodes an audio file by its path, puts the clip on an AudioSource and
 * answers through a callback. The tests make a temporary folder with a WAV file, bind the callback
 * to the loader and run the world until the number of answers moves. Two tests use the loader's
 * own `source`, first with the default decode and then on a worker; the third names a source with
 * each call. requests() shows the caching: it stays at 1 when a loaded path is asked for again.
 */
#include "game_kit/media/local_clip_loader.h"
#include "platform/audio/audio_decode.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace pellomar {
namespace {

/// A folder of this test's own with a short WAV file in it.
struct ClipFolder {
    // 800 samples at 8000 Hz last 0.1 s, the length the last test expects back. The stream is a
    // temporary, so the file is flushed and closed before a test can open it.
    ClipFolder() {
        std::filesystem::create_directories(dir);
        PcmData pcm;
        pcm.sampleRate = 8000;
        pcm.samples.assign(800, 0.1f); // 0.1 s
        const auto bytes = encodeWav(pcm);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    ~ClipFolder() { std::filesystem::remove_all(dir); }
    // The process id keeps test processes that run side by side out of each other's folder. `dir`
    // must stay above `file`, whose initializer reads it.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("pellomar-clip-loader-" + std::to_string(::getpid()));
    const std::string file = (dir / "music.wav").string();
};

TEST(LocalClipLoader, LoadsAPathOnceAndPlaysOnlyWhenAsked) {
    testing::TestWorld world;
    ClipFolder folder;
    const auto& dir = folder.dir;
    const std::string& file = folder.file;
    Node& game = world.scene().addRoot("game");
    LocalClipLoader loader;
    loader.source = &game.add<AudioSource>();
    int answers = 0;
    bool last = false;
    auto done = bind(&loader, [&](bool ok) { ++answers, last = ok; });
    loader.PlayLocalAudio(file, false, done);
    ASSERT_TRUE(world.until([&] { return answers == 1; }));
    EXPECT_TRUE(last);
    EXPECT_NE(loader.source->clip(), nullptr);
    EXPECT_FALSE(loader.source->isPlaying());
    // No frame runs between this call and the checks, so a cached path has to answer inside the
    // call. Whether the clip plays depends on this call's flag, not on the one it was loaded with.
    loader.PlayLocalAudio(file, true, done);
    EXPECT_EQ(answers, 2);
    EXPECT_EQ(loader.requests(), 1);
    EXPECT_TRUE(loader.source->isPlaying());

    AudioClip* before = loader.source->clip();
    loader.PlayLocalAudio((dir / "missing.mp3").string(), true, done);
    ASSERT_TRUE(world.until([&] { return answers == 3; }));
    EXPECT_FALSE(last);
    EXPECT_EQ(loader.source->clip(), before);
    EXPECT_FALSE(loader.cached((dir / "missing.mp3").string()));
}

TEST(LocalClipLoader, OnAWorkerItAnswersLaterOnceAndNeverAGoneLoader) {
    testing::TestWorld world;
    ClipFolder folder;
    Node& game = world.scene().addRoot("game");
    std::vector<bool> answers;
    {
        // The inner scope destroys the loader while its last request is open. `answers` lives
        // outside it, so a late answer could still be counted.
        LocalClipLoader loader;
        loader.decodeOnWorker = true;
        loader.source = &game.add<AudioSource>();
        auto done = bind(&loader, [&](bool ok) { answers.push_back(ok); });
        loader.PlayLocalAudio(folder.file, false, done);
        EXPECT_TRUE(answers.empty()) << "the opening game does not wait for the decode";
        ASSERT_TRUE(world.until([&] { return answers.size() == 1; }));
        EXPECT_TRUE(answers[0]);
        EXPECT_NE(loader.source->clip(), nullptr);
        EXPECT_FALSE(loader.source->isPlaying());
        loader.PlayLocalAudio(folder.file, true, done);
        EXPECT_EQ(answers.size(), 2u) << "a cached clip answers at once";
        EXPECT_EQ(loader.requests(), 1);
        loader.PlayLocalAudio((folder.dir / "missing.mp3").string(), true, done);
        ASSERT_TRUE(world.until([&] { return answers.size() == 3; }));
        EXPECT_FALSE(answers[2]);
        // Gone before its worker finishes: the answer reaches nobody.
        loader.PlayLocalAudio((folder.dir / "other.wav").string(), true, done);
    }
    // Gives a late answer five frames to turn up; it would make the count 4.
    world.frames(5);
    EXPECT_EQ(answers.size(), 3u);
}

TEST(LocalClipLoader, OneDecodeFeedsEverySourceThatAsksForIt) {
    testing::TestWorld world;
    ClipFolder folder;
    Node& band = world.scene().addRoot("band");
    LocalClipLoader loops;
    AudioSource& drums = band.addChild("drums").add<AudioSource>();
    AudioSource& bass = band.addChild("bass").add<AudioSource>();
    std::vector<float> lengths;
    // A failure is stored as -1, which no clip length can be, so one list holds both outcomes.
    auto done = bind(&loops, [&](bool ok, float seconds) { lengths.push_back(ok ? seconds : -1); });
    loops.PlayLocalAudio(folder.file, &drums, true, done);
    ASSERT_TRUE(world.until([&] { return lengths.size() == 1; }));
    loops.PlayLocalAudio(folder.file, &bass, false, done);
    ASSERT_EQ(lengths.size(), 2u) << "a cached clip answers at once";
    EXPECT_NEAR(lengths[0], 0.1f, 0.01f);
    EXPECT_EQ(lengths[1], lengths[0]);
    EXPECT_EQ(loops.requests(), 1);
    EXPECT_EQ(drums.clip(), bass.clip());
    EXPECT_TRUE(drums.isPlaying());
    EXPECT_FALSE(bass.isPlaying());

    // A player gone before its loop is asked for is told so, and nothing is cached under the path.
    AudioSource& gone = band.addChild("flute").add<AudioSource>();
    // The reference is taken while the source still lives, so that it can notice the destruction;
    // a plain pointer would dangle.
    Ref<AudioSource> flute(&gone);
    destroyNow(gone);
    const std::string other = (folder.dir / "other.wav").string();
    // The file does exist, so the -1 below comes from the missing player and not from a failed
    // decode.
    std::filesystem::copy_file(folder.file, other);
    loops.PlayLocalAudio(other, flute, true, done);
    ASSERT_EQ(lengths.size(), 3u);
    EXPECT_EQ(lengths[2], -1);
    EXPECT_FALSE(loops.cached(other));
}

} // namespace
} // namespace pellomar
