/*
 * Runs recorded sound and the location query against scripted inputs. The sound tests go from
 * samples to packed bytes, trimmed clips and a WAV file, and from a fed tone through the recorder
 * to a clip. The location test installs a scripted backend for one case at a time and steps world
 * time, so it checks when the answer arrives as well as what it is.
 */
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "platform/input/location.h"
#include "platform/scene/behaviour.h"
#include "support/test_world.h"
#include "utils/engine/microphone_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

namespace pellomar {
namespace {

using Sound = CMicroPhone::C_声音处理;

TEST(MicrophoneTest, PackedClipsRoundTrip) {
    auto clip = AudioClip::fromSamples("c", {0.5f, -0.25f, 1.0f}, 1, CMicroPhone::kRate);
    auto bytes = Sound::S_音频到数据(clip.get());
    // Three floats take 12 bytes; the other four come first and hold the count, high byte first,
    // so the 3 sits in byte 3.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[3], 3);
    auto back = Sound::S_数据到音频(bytes);
    ASSERT_TRUE(back);
    std::vector<float> values(3);
    back->getData(values, 0);
    EXPECT_EQ(values, (std::vector<float>{0.5f, -0.25f, 1.0f}));
}

TEST(MicrophoneTest, TrimmingCutsQuietEndsAndNeverWraps) {
    // With a threshold of 0.12 the kept range starts at 0.2 and ends before 0.3, the last sample
    // above the threshold, which leaves three samples.
    auto clip = AudioClip::fromSamples("c", {0, 0.05f, 0.2f, 0.5f, -0.9f, 0.3f, 0.01f, 0}, 1, CMicroPhone::kRate);
    auto trimmed = Sound::S_修剪开头与结尾的静音(*clip, 0.12f);
    ASSERT_TRUE(trimmed);
    std::vector<float> values(trimmed->samples());
    trimmed->getData(values, 0);
    EXPECT_EQ(values, (std::vector<float>{0.6f * 1.0f, 1.0f, -1.0f})); // 0.2×3, 0.5×3 and −0.9×3 clamped
    auto quiet = AudioClip::fromSamples("q", {0, 0.01f}, 1, CMicroPhone::kRate);
    EXPECT_EQ(Sound::S_修剪开头与结尾的静音(*quiet, 0.12f), nullptr);

    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    auto folder = std::filesystem::temp_directory_path() / ("pellomar-wav-" + std::to_string(::getpid()));
    ASSERT_TRUE(Sound::S_SaveLoacl("take", *trimmed, folder.string()));
    std::ifstream file(folder / "take.wav", std::ios::binary);
    std::vector<uint8_t> wav{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // A 44-byte header is followed by three 16-bit samples, so the samples start at bytes 44, 46
    // and 48, low byte first.
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    int16_t loudest = static_cast<int16_t>(wav[46] | (wav[47] << 8));
    int16_t lowest = static_cast<int16_t>(wav[48] | (wav[49] << 8));
    EXPECT_EQ(loudest, 32767);
    // Full scale is symmetric: −1.0 becomes −32767, not −32768.
    EXPECT_EQ(lowest, -32767);
    std::filesystem::remove_all(folder);
}

TEST(MicrophoneTest, RecordsWhatTheMicrophoneHears) {
    testing::TestWorld world;
    microphone().feedTone(440, 1.0f, 0.5f);
    Node& button = world.scene().addRoot("Talk");
    CMicroPhone* recorder = CMicroPhone::Get(&button);
    world.frames(1);
    recorder->S_StartRecord开始录音();
    world.seconds(0.5f);
    recorder->S_StopRecord停止录音();
    ASSERT_NE(recorder->clip(), nullptr);
    // A loose lower bound, because the exact count depends on how the frames divide the half
    // second.
    EXPECT_GT(recorder->clip()->samples(), 1000u);
    EXPECT_FALSE(recorder->S_Get数据().empty());
}

/// A location service that starts after `startPolls` questions about its state, or fails or never starts.
struct ScriptedLocation : location::Backend {
    bool enabled = true;
    // Counts down only while the state is Initializing. With 3, three questions still get
    // Initializing and the fourth gets the outcome; with 0 the first question settles it.
    int startPolls = 0;
    bool fails = false;
    int started = 0, stopped = 0;
    location::Status state = location::Status::Stopped;
    bool isEnabledByUser() override { return enabled; }
    // Starting only reaches Initializing, so a caller has to ask for the status to see the service
    // run.
    void start() override {
        ++started;
        state = location::Status::Initializing;
    }
    void stop() override {
        ++stopped;
        state = location::Status::Stopped;
    }
    location::Status status() override {
        if (state == location::Status::Initializing && startPolls-- == 0)
            state = fails ? location::Status::Failed : location::Status::Running;
        return state;
    }
    location::Fix lastData() override { return {.latitude = 31.25f, .longitude = 121.5f}; }
};

// The service is stopped only after it delivered a fix. When it fails or never starts, zeroes are
// reported and no stop is expected; when it is switched off, it isn't even started.
TEST(LocationQueryTest, ReportsTheFixOrZeroesWhenTheServiceIsOffSlowOrFailing) {
    struct Case {
        const char* what;
        bool enabled;
        int startPolls;
        bool fails;
        float seconds;
        std::pair<float, float> reported;
        int stopped;
    } cases[] = {
        {"off", false, 0, false, 0, {0, 0}, 0},
        {"at once", true, 0, false, 0, {31.25f, 121.5f}, 1},
        {"after three seconds", true, 3, false, 3.5f, {31.25f, 121.5f}, 1},
        {"failing", true, 2, true, 2.5f, {0, 0}, 0},
        {"never starting", true, 1000, false, CGPS::kStartWaits + 1.0f, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        testing::TestWorld world;
        ScriptedLocation service;
        service.enabled = c.enabled, service.startPolls = c.startPolls, service.fails = c.fails;
        location::setBackend(&service);
        Node& host = world.scene().addRoot("GPS");
        Behaviour& behaviour = host.add<Behaviour>();
        // Stays empty until the callback runs, which tells "not answered yet" apart from a
        // reported {0, 0}.
        std::optional<std::pair<float, float>> reported;
        CGPS::GetUserPosi(behaviour, detached([&reported](float lat, float lng) { reported = {lat, lng}; }));
        // Cases with 0 seconds must be answered inside the call, with no frame run. The others are
        // checked on both sides of the last second: with three polls, nothing at 2.5 s and an
        // answer by 3.5 s.
        if (c.seconds > 0) {
            world.seconds(c.seconds - 1);
            EXPECT_FALSE(reported) << c.what << ": not before the service has answered";
            world.seconds(1);
        }
        ASSERT_TRUE(reported) << c.what;
        EXPECT_EQ(*reported, c.reported) << c.what;
        EXPECT_EQ(service.started, c.enabled ? 1 : 0) << c.what;
        EXPECT_EQ(service.stopped, c.stopped) << c.what;
        // The backend pointer refers to this pass's local service, so it is cleared before that
        // object goes away.
        location::setBackend(nullptr);
    }
}

} // namespace
} // namespace pellomar
