#include "core/audio/audio_manager.h"

#include "platform/audio/audio_decode.h"
#include "platform/io/files.h"
#include "support/endless_server.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace pellomar {
namespace {

/// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string wav(float seconds) {
    const int rate = 8000;
    const int frames = static_cast<int>(seconds * rate);
    std::string out;
    auto u32 = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    out += "RIFF";
    u32(36 + frames * 2);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out += "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>((i % 20) * 100));
    return out;
}

/// Counts the calls of an end or error action.
struct Ends : Trackable {
    int count = 0;
    void end() { ++count; }
};

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        path = folders().writable + "/beep.wav";
        writeFileAtomic(path, wav(0.3f));
    }
    AudioManager& player() { return *AudioManager::Instance(); }
    testing::TestWorld world;
    std::string path;
    Ends ends;
};

TEST_F(AudioManagerTest, PlaysAFileAndEndsOnce) {
    player().PlayMp3(path, {}, bind(&ends, &Ends::end));
    world.frames(2);
    EXPECT_TRUE(player().isPlaying());
    world.seconds(1);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(ends.count, 1);
}

TEST_F(AudioManagerTest, AUrlTheLessonFolderHoldsPlaysAsItsFile) {
    // A material's sound already downloaded reaches the player as its local path: nothing to fetch, it just plays.
    player().PlayUrl(path, {}, bind(&ends, &Ends::end));
    world.frames(2);
    EXPECT_TRUE(player().isPlaying());
    world.seconds(1);
    EXPECT_EQ(ends.count, 1);
}

TEST_F(AudioManagerTest, StopHandsBackTheEndActionWithoutCallingIt) {
    player().PlayMp3(path, {}, bind(&ends, &Ends::end));
    world.frames(2);
    auto end = player().StopMp3();
    EXPECT_TRUE(static_cast<bool>(end));
    world.seconds(1);
    EXPECT_EQ(ends.count, 0);
}

TEST_F(AudioManagerTest, AStoppedOrReplacedLoadNeverStarts) {
    player().PlayMp3(path, {}, bind(&ends, &Ends::end));
    player().StopMp3();
    world.frames(3);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_EQ(ends.count, 0);

    Ends second;
    player().PlayMp3(path, {}, bind(&ends, &Ends::end));
    player().PlayMp3(path, {}, bind(&second, &Ends::end));
    world.seconds(1);
    EXPECT_EQ(ends.count, 0);
    EXPECT_EQ(second.count, 1);
}

TEST_F(AudioManagerTest, AMissingFileCallsTheErrorSetAfterThePlay) {
    Ends errors;
    player().PlayMp3(folders().writable + "/none.mp3");
    player().onMp3PlayErr = bind(&errors, &Ends::end);
    world.frames(2);
    EXPECT_EQ(errors.count, 1);
}

TEST_F(AudioManagerTest, ASoundWithoutEndIsStoppedAtTheSoundBoundAndKeptNowhere) {
    testing::EndlessServer server("audio/mpeg");
    Ends errors;
    const std::string url = server.url("/lesson/endless.mp3");
    player().PlayUrl(url, {}, bind(&ends, &Ends::end));
    player().onMp3PlayErr = bind(&errors, &Ends::end);
    ASSERT_TRUE(world.until([&] { return errors.count > 0; }, 30));
    EXPECT_EQ(errors.count, 1);
    EXPECT_FALSE(player().isPlaying());
    EXPECT_FALSE(fileExists(player().cachePath(url)));
    // What the line's buffers held when it was stopped may come on top.
    EXPECT_LT(server.sent(), kMaxSoundFileBytes + kMaxSoundFileBytes / 2);
    player().onMp3PlayErr = {};
}

TEST_F(AudioManagerTest, APlayTellsWhetherItsSoundStillPlays) {
    // From the play through the load to its end; one-shots over it leave it playing.
    const auto ended = player().PlayMp3(path, {}, bind(&ends, &Ends::end));
    EXPECT_TRUE(player().isPlaying(ended));
    world.frames(2);
    player().PlayOneShot(path);
    world.frames(2);
    EXPECT_TRUE(player().isPlaying(ended));
    world.seconds(1);
    EXPECT_FALSE(player().isPlaying(ended));
    EXPECT_EQ(ends.count, 1);

    // Cut off by a later play, by a stop or by a sound effect, while loading or sounding: its end never comes.
    struct Case {
        const char* what;
        bool loaded;
        std::function<void()> cut;
    };
    const std::vector<Case> cuts = {
        {"a later play while loading", false, [&] { player().PlayMp3(path); }},
        {"a later play while sounding", true, [&] { player().PlayUrl(path); }},
        {"a stop while loading", false, [&] { player().StopMp3(); }},
        {"a stop while sounding", true, [&] { player().StopMp3(); }},
        {"a sound effect", true, [&] { player().PlaySoundEffect(SoundEffect::Wrong); }},
    };
    for (const Case& c : cuts) {
        Ends cutEnds;
        const auto cut = player().PlayMp3(path, {}, bind(&cutEnds, &Ends::end));
        if (c.loaded) world.frames(2);
        c.cut();
        EXPECT_FALSE(player().isPlaying(cut)) << c.what;
        world.seconds(1);
        EXPECT_FALSE(player().isPlaying(cut)) << c.what;
        EXPECT_EQ(cutEnds.count, 0) << c.what;
    }

    // A file that cannot be read plays nothing.
    const auto missing = player().PlayMp3(folders().writable + "/none.mp3");
    world.frames(2);
    EXPECT_FALSE(player().isPlaying(missing));
}

} // namespace
} // namespace pellomar
