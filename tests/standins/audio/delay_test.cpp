/*
 * Runs the audio delay test against a fake host that feeds playback back late by a set round trip,
 * and checks the one message it reports. The measuring tests go through a shared helper that turns
 * that "percent-delay" text into milliseconds; the failure case reads the raw text.
 */
#include "fake_host.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace pellomar {
namespace {

using testing::FakeHost;

double measure(FakeHost& host, const char* soundPath) {
    void* test = audioProcess_createAudioDelayTest(soundPath);
    audioProcess_startAudioDelayTest(test);
    // Outlasts the 0.8 s probe plus the longest round trip, 420 ms: 1.22 s in all.
    host.silence(3.0);
    audioProcess_destroyAudioDelayTest(test);
    auto messages = host.take("audioDelayCallFromJava");
    EXPECT_EQ(messages.size(), 1u);
    // EXPECT_EQ does not stop the function, so this guards the index below.
    if (messages.empty()) return -1;
    float percent = 0, delay = 0;
    EXPECT_EQ(std::sscanf(messages[0].text.c_str(), "%f-%f", &percent, &delay), 2);
    // The delay arrives in seconds: "100-0.187" gives 187. Any other percentage gives -1, outside
    // every caller's tolerance.
    return percent == 100 ? delay * 1000.0 : -1;
}

TEST(DelayTest, MeasuresTheRoundTripWithinFiveMilliseconds) {
    auto probe = testsignals::render({{0.0, 0.3, 72, 110, 0}, {0.3, 0.3, 79, 110, 0}}, 0.8);
    std::string path = ::testing::TempDir() + "pellomar-delay.wav";
    testsignals::writeWav(path, probe, FakeHost::kMicRate);
    for (double roundTrip : {40.0, 187.0, 420.0}) {
        // A fresh host per round trip keeps messages from carrying over.
        FakeHost host;
        host.loopbackMs = roundTrip;
        host.loopbackGain = 0.3f;
        EXPECT_NEAR(measure(host, path.c_str()), roundTrip, 5.0);
    }
    std::remove(path.c_str());
}

TEST(DelayTest, WithoutItsSoundFileItStillMeasuresWithASweep) {
    FakeHost host;
    host.loopbackMs = 120;
    host.loopbackGain = 0.2f;
    EXPECT_NEAR(measure(host, "/nonexistent/audio3.mp3"), 120, 5.0);
}

TEST(DelayTest, ReportsAFailureWhenNothingComesBack) {
    FakeHost host;
    void* test = audioProcess_createAudioDelayTest("");
    audioProcess_startAudioDelayTest(test);
    host.silence(3.0);
    audioProcess_destroyAudioDelayTest(test);
    auto messages = host.take("audioDelayCallFromJava");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "0-0");
}

TEST(DelayTest, ForeignHandlesDoNothing) {
    int notAnEngine = 0;
    audioProcess_startAudioDelayTest(&notAnEngine);
    audioProcess_destroyAudioDelayTest(&notAnEngine);
    audioProcess_start(&notAnEngine);
    audioProcess_free(&notAnEngine);
    void* test = audioProcess_createAudioDelayTest("x");
    audioProcess_free(test); // a delay test is not an engine
    // The handle must still be valid here, after audioProcess_free ignored it.
    audioProcess_destroyAudioDelayTest(test);
}

} // namespace
} // namespace pellomar
