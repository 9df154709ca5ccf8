#include "echo_suppressor.h"
#include "fake_host.h"
#include "performance.h"
#include "rendered_notes.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>

namespace pellomar {
namespace {

using testing::FakeHost;

// The mean input level over the last second, as the engine reports it, while its own track comes back through the
// room.
double echoLevel(bool suppress, const std::string& track) {
    FakeHost host;
    host.loopbackMs = 60;
    host.loopbackGain = 0.5f;
    void* engine = audioProcess_new(32000);
    audioProcess_start(engine);
    audioProcess_setAudioDelay(engine, 0.06f);
    audioProcess_enableES(engine, suppress ? 1 : 0);
    audioProcess_enableRecordVolumeCal(engine, 1);
    audioProcess_addAudioTrackFileName(engine, 10, track.c_str(), nullptr);
    audioProcess_enableAPTrackPlay(engine, 1);
    audioProcess_playTrack(engine, 0);
    host.silence(4.0);
    auto messages = host.take("volumeCallFromJava");
    double sum = 0;
    int count = 0;
    for (size_t i = messages.size() - 31; i < messages.size(); ++i) {
        sum += std::stod(messages[i].text);
        ++count;
    }
    audioProcess_free(engine);
    return sum / count;
}

TEST(EchoSuppression, TakesTheEnginesOwnPlaybackOutOfTheInput) {
    auto music = testsignals::render({{0.0, 4.5, 60, 100, 0}, {0.5, 4.0, 64, 100, 0}, {1.0, 3.5, 67, 100, 48}}, 5.0);
    std::string track = ::testing::TempDir() + "pellomar-echo.wav";
    testsignals::writeWav(track, music, 32000);
    double plain = echoLevel(false, track);
    double suppressed = echoLevel(true, track);
    std::remove(track.c_str());
    EXPECT_LT(suppressed, plain - 15) << plain << " dB without, " << suppressed << " dB with";
}

// A take of another sound font peaking at half of full scale.
std::vector<float> peakingAtHalf(const std::string& material, const std::string& font) {
    auto sound = testsignals::renderedTake(PELLOMAR_TEST_NOTES_DIR, material, font).sound;
    float peak = 0;
    for (float sample : sound) peak = std::max(peak, std::fabs(sample));
    if (peak > 0)
        for (float& sample : sound) sample *= 0.5f / peak;
    return sound;
}

// The notes of `expected` that the engine took as right on hearing `sung`, while it played `modelTrack` (if any) with
// the echo canceller on, into headphones: nothing it plays comes back.
std::vector<int> creditedInHeadphones(const std::vector<float>& sung, const std::vector<testing::Expected>& expected,
                                      const std::string& modelTrack, double modelSeconds) {
    FakeHost host;
    void* engine = audioProcess_new(32000);
    audioProcess_start(engine);
    audioProcess_setAudioDelay(engine, 0.06f);
    if (!modelTrack.empty()) {
        audioProcess_enableES(engine, 1);
        audioProcess_addAudioTrackFileName(engine, int32_t(modelSeconds) + 1, modelTrack.c_str(), nullptr);
        audioProcess_enableAPTrackPlay(engine, 1);
        audioProcess_playTrack(engine, 0);
    }
    auto answers = testing::perform(host, engine, sung, expected, 3);
    audioProcess_free(engine);
    std::vector<int> credited;
    for (const auto& [index, answer] : answers)
        if (answer.status != 0) credited.push_back(index);
    EXPECT_EQ(answers.size(), expected.size());
    return credited;
}

TEST(EchoSuppression, AddsNothingOfWhatWasPlayedWhenTheMicrophoneNeverHeardIt) {
    // Sight-singing plays the tune in a model voice while a child in headphones sings it a fourth too high in a quiet
    // room: the microphone hears the child and the room, never the model. Whatever the canceller's filter makes of
    // the played voice, none of it may reach the hearing: the notes taken as right are those taken without the
    // canceller from the same sound, heard as late as the canceller hands it on.
    const double roomRms = 0.001; // white, 60 dB under full scale
    for (const std::string& font : testsignals::renderedTakeFonts()) {
        SCOPED_TRACE(font);
        auto model = peakingAtHalf("tigers", font);
        auto sung = peakingAtHalf("tigers-high", font);
        auto asked = testsignals::renderedTake(PELLOMAR_TEST_NOTES_DIR, "tigers", font).notes;
        ASSERT_EQ(asked.size(), 20u);
        ASSERT_FALSE(sung.empty());
        std::mt19937 random(59);
        std::normal_distribution<double> room(0.0, roomRms);
        for (float& sample : sung) sample = float(std::clamp(sample + room(random), -1.0, 1.0));
        std::vector<testing::Expected> expected;
        for (const auto& note : asked) expected.push_back({note.onset, {note.pitch}});
        std::string track = ::testing::TempDir() + "pellomar-echo-model-" + font + ".wav";
        ASSERT_TRUE(testsignals::writeWav(track, model, FakeHost::kRate));

        auto withCanceller = creditedInHeadphones(sung, expected, track, double(model.size()) / FakeHost::kRate);
        std::remove(track.c_str());
        sung.insert(sung.begin(), size_t(audio::EchoSuppressor::kLagSamples), 0.0f);
        auto plain = creditedInHeadphones(sung, expected, "", 0);
        for (int index : withCanceller)
            EXPECT_TRUE(std::find(plain.begin(), plain.end(), index) != plain.end())
                << "wrong note " << index << " taken as right only with the canceller";
    }
}

} // namespace
} // namespace pellomar
