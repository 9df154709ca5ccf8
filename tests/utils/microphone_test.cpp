#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_system.h"
#include "support/test_world.h"
#include "utils/engine/microphone_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace pellomar {
namespace {

using Sound = CMicroPhone::C_声音处理;

TEST(MicrophoneTest, PackedClipsRoundTrip) {
    auto clip = AudioClip::fromSamples("c", {0.5f, -0.25f, 1.0f}, 1, CMicroPhone::kRate);
    auto bytes = Sound::S_音频到数据(clip.get());
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[3], 3);
    auto back = Sound::S_数据到音频(bytes);
    ASSERT_TRUE(back);
    std::vector<float> values(3);
    back->getData(values, 0);
    EXPECT_EQ(values, (std::vector<float>{0.5f, -0.25f, 1.0f}));
}

TEST(MicrophoneTest, TrimmingCutsQuietEndsAndNeverWraps) {
    auto clip = AudioClip::fromSamples("c", {0, 0.05f, 0.2f, 0.5f, -0.9f, 0.3f, 0.01f, 0}, 1, CMicroPhone::kRate);
    auto trimmed = Sound::S_修剪开头与结尾的静音(*clip, 0.12f);
    ASSERT_TRUE(trimmed);
    std::vector<float> values(trimmed->samples());
    trimmed->getData(values, 0);
    EXPECT_EQ(values, (std::vector<float>{0.6f * 1.0f, 1.0f, -1.0f})); // 0.2×3, 0.5×3 and −0.9×3 clamped
    auto quiet = AudioClip::fromSamples("q", {0, 0.01f}, 1, CMicroPhone::kRate);
    EXPECT_EQ(Sound::S_修剪开头与结尾的静音(*quiet, 0.12f), nullptr);

    auto folder = std::filesystem::temp_directory_path() / ("pellomar-wav-" + std::to_string(::getpid()));
    ASSERT_TRUE(Sound::S_SaveLoacl("take", *trimmed, folder.string()));
    std::ifstream file(folder / "take.wav", std::ios::binary);
    std::vector<uint8_t> wav{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    ASSERT_EQ(wav.size(), 44u + 6u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    int16_t loudest = static_cast<int16_t>(wav[46] | (wav[47] << 8));
    int16_t lowest = static_cast<int16_t>(wav[48] | (wav[49] << 8));
    EXPECT_EQ(loudest, 32767);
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
    EXPECT_GT(recorder->clip()->samples(), 1000u);
    EXPECT_FALSE(recorder->S_Get数据().empty());
}

} // namespace
} // namespace pellomar
