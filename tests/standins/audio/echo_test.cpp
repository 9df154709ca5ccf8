#include "audio_file.h"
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

// How late the canceller hands its sound on, in samples of what the microphone hears.
constexpr int kLagHeard = audio::EchoSuppressor::kLagSamples * FakeHost::kMicRate / FakeHost::kEngineRate;

// The mean input level over the last second, as the engine reports it, while its own track comes back through the
// room.
double echoLevel(bool suppress, const std::string& track) {
    FakeHost host;
    host.loopbackMs = 60;
    host.loopbackGain = 0.5f;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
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
    testsignals::writeWav(track, music, FakeHost::kMicRate);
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
    void* engine = audioProcess_new(FakeHost::kEngineRate);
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
        ASSERT_TRUE(testsignals::writeWav(track, model, FakeHost::kMicRate));

        auto withCanceller = creditedInHeadphones(sung, expected, track, double(model.size()) / FakeHost::kMicRate);
        std::remove(track.c_str());
        // Heard without the canceller and as late as it hands its sound on, every note is due as much later: each
        // analysis sees what it saw with the canceller.
        sung.insert(sung.begin(), size_t(kLagHeard), 0.0f);
        for (auto& note : expected) note.atSeconds += double(kLagHeard) / FakeHost::kMicRate;
        auto plain = creditedInHeadphones(sung, expected, "", 0);
        for (int index : withCanceller)
            EXPECT_TRUE(std::find(plain.begin(), plain.end(), index) != plain.end())
                << "wrong note " << index << " taken as right only with the canceller";
    }
}

} // namespace
} // namespace pellomar

namespace pellomar {
namespace {

// The canceller hands its cleaned sound on a frame late. Played nothing, it passes the input as it is: the notes it
// hands on are placed where they were heard, as with it off, and judged the same.
TEST(EchoSuppression, TheNotesItHandsOnKeepTheirTimes) {
    std::vector<testsignals::Note> notes;
    std::vector<testing::Expected> expected;
    for (int i = 0; i < 16; ++i) {
        const double due = 0.6 + 0.5 * i;
        expected.push_back({due, {60 + i % 8}});
        notes.push_back({due + 0.004 * (i % 8), 0.4, 60 + i % 8, 100, 0}); // 0 to 28 ms late
    }
    auto sound = testsignals::render(notes, 9.0);
    testsignals::addNoise(sound, 30, 5);
    auto heard = [&](bool echo) {
        FakeHost host;
        void* engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioProcess_enableES(engine, echo ? 1 : 0);
        auto answers = testing::perform(host, engine, sound, expected);
        audioProcess_free(engine);
        return answers;
    };
    const auto plain = heard(false), cleaned = heard(true);
    ASSERT_EQ(plain.size(), expected.size());
    ASSERT_EQ(cleaned.size(), expected.size());
    double later = 0;
    for (int i = 0; i < int(expected.size()); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cleaned.at(i).status, 1);
        EXPECT_EQ(cleaned.at(i).offset, plain.at(i).offset);
        later += cleaned.at(i).afterMs - plain.at(i).afterMs;
    }
    EXPECT_LE(later / double(expected.size()), 4) << "answered later on the whole, ms a note";
}

} // namespace
} // namespace pellomar
namespace pellomar {
namespace {

// Played nothing, the canceller hands on what the microphone heard as it was, a frame late: a sudden sound keeps its
// whole attack, as the onsets that the recognisers time notes by need.
TEST(EchoSuppression, HandsOnTheInputUnchangedWhenNothingWasPlayed) {
    FakeHost host;
    void* engine = audioProcess_new(FakeHost::kEngineRate);
    audioProcess_start(engine);
    audioProcess_enableES(engine, 1);
    audioProcess_enableWriteRecordFile(engine, 1);
    std::vector<float> sound(2 * FakeHost::kMicRate, 0.0f);
    std::mt19937 random(3);
    std::normal_distribution<double> room(0, 0.001);
    for (float& sample : sound) sample = float(room(random));
    const int clicks[] = {16000, 28000, 40000};
    constexpr int kClick = 200;
    for (int at : clicks)
        for (int i = 0; i < kClick; ++i) sound[size_t(at + i)] += 0.5f * float(std::sin(0.3 * i));
    host.hear(sound);
    audioProcess_enableWriteRecordFile(engine, 0);
    audioProcess_free(engine);
    const char* folder = std::getenv("TMPDIR");
    auto recorded = audio::decodeSoundFile(std::string(folder && *folder ? folder : "/tmp") + "/pellomar-record.wav",
                                           FakeHost::kMicRate, 1);
    ASSERT_TRUE(recorded);
    for (int at : clicks) {
        const size_t start = size_t(at + kLagHeard);
        ASSERT_LT(start + kClick, recorded->samples.size());
        double heard = 0, handedOn = 0;
        for (int i = 0; i < kClick; ++i) {
            heard += double(sound[size_t(at + i)]) * sound[size_t(at + i)];
            handedOn += double(recorded->samples[start + size_t(i)]) * recorded->samples[start + size_t(i)];
        }
        EXPECT_NEAR(10 * std::log10(handedOn / heard), 0, 0.5) << "the click at " << at;
    }
}

} // namespace
} // namespace pellomar
