#include "fake_host.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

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

} // namespace
} // namespace pellomar
