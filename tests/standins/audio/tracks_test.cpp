/*
 * Plays a generated tone through the engine's tracks and judges the captured output by how long it
 * sounds and at what frequency. Feeding the fake host silence is what moves time on: the engine
 * runs, its output gathers in `host.played`, and track ends arrive through a callback that stores
 * them in a shared list. Tests therefore add a track, play it, run the host for longer than the
 * track should last, and only then look at the output and the list.
 */
#include "fake_host.h"
#include "test_signals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <mutex>

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

// Guards the list while the callback appends to it, whichever thread calls.
std::mutex endMutex;
std::vector<std::pair<int, float>> ends;
void onEnd(int32_t index, float time) {
    std::lock_guard lock(endMutex);
    ends.emplace_back(index, time);
}

// Seconds of `played` that carry sound, and the tone's frequency from its zero crossings.
double soundingSeconds(const std::vector<float>& played) {
    // Counts whole blocks of 256 samples whose mean square exceeds 1e-4, an RMS of 0.01. The test
    // tone, 0.3 at its peak, has about 0.045, far above that. A shorter remainder at the end is
    // ignored.
    size_t loud = 0;
    for (size_t i = 0; i + 256 <= played.size(); i += 256) {
        double sum = 0;
        for (size_t j = i; j < i + 256; ++j) sum += double(played[j]) * played[j];
        if (sum / 256 > 1e-4) loud += 256;
    }
    return double(loud) / FakeHost::kMicRate;
}

// Counts rising crossings only, one per period, so n of them span n - 1 periods: 441 crossings
// over one second give 440 Hz. Silence between two sounding stretches would lower the result.
// Fewer than two crossings give 0.
double crossingsHz(const std::vector<float>& played) {
    size_t crossings = 0, first = 0, last = 0;
    for (size_t i = 1; i < played.size(); ++i)
        if (played[i - 1] < 0 && played[i] >= 0 && std::fabs(played[i]) < 0.5f) {
            if (!crossings) first = i;
            last = i;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * double(FakeHost::kMicRate) / double(last - first) : 0;
}

class Tracks : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pellomar-tracks-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // One second exactly at 44100 Hz; the durations and end times expected below rest on it.
        std::vector<float> tone(44100);
        for (size_t i = 0; i < tone.size(); ++i) tone[i] = float(0.3 * std::sin(2 * M_PI * 440 * double(i) / 44100));
        file = (folder / "tone.wav").string();
        testsignals::writeWav(file, tone, 44100);
        engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioProcess_enableAPTrackPlay(engine, 1);
        // The list outlives each test, so ends left by the one before must go.
        ends.clear();
    }
    void TearDown() override {
        audioProcess_free(engine);
        fs::remove_all(folder);
    }
    void playFor(double seconds) {
        // Drops earlier output so that measurements cover this stretch alone.
        host.played.clear();
        host.silence(seconds);
    }
    FakeHost host;
    void* engine = nullptr;
    fs::path folder;
    std::string file;
};

TEST_F(Tracks, PlaysToTheEndAndSaysSoOnce) {
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), &onEnd);
    host.silence(0.2); // decoding
    audioProcess_playTrack(engine, 0);
    // Longer than the one-second track, so its end falls inside the stretch.
    playFor(1.6);
    EXPECT_NEAR(soundingSeconds(host.played), 1.0, 0.05);
    EXPECT_NEAR(crossingsHz(host.played), 440, 2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].first, 0);
    EXPECT_NEAR(ends[0].second, 1.0, 0.05);
}

// A track is decoded while the screen goes on; one played the moment it is added is still heard from its start, and
// tracks let go of before they are decoded go quietly.
TEST_F(Tracks, APlayedAtOnceTrackIsHeardWholeAndAClearedOneGoesQuietly) {
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), &onEnd);
    audioProcess_addAudioTrackFileName(engine, 10, (folder / "missing.wav").c_str(), &onEnd);
    // Numbering starts over after a clear: the track added next is played as index 0, and the
    // single end expected below must be its own.
    audioProcess_clearAllTracks(engine);
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), &onEnd);
    audioProcess_playTrack(engine, 0);
    playFor(1.6);
    EXPECT_NEAR(soundingSeconds(host.played), 1.0, 0.05);
    EXPECT_NEAR(crossingsHz(host.played), 440, 2);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0].second, 1.0, 0.05);
}

TEST_F(Tracks, KeepsThePitchAtAnotherSpeedAndStartsWhereAsked) {
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), &onEnd);
    host.silence(0.2);
    audioProcess_setTrackSpeed(engine, 0, 2.0f);
    audioProcess_playTrack(engine, 0);
    playFor(1.0);
    // Double speed halves the second of sound, yet the pitch must stay at 440 Hz, where plain
    // faster playback would give 880.
    EXPECT_NEAR(soundingSeconds(host.played), 0.5, 0.05);
    EXPECT_NEAR(crossingsHz(host.played), 440, 4);
    // The speed stays with the track, so it is put back first; starting at 0.75 s then leaves 0.25
    // s to hear.
    audioProcess_setTrackSpeed(engine, 0, 1.0f);
    audioProcess_setTrackStartTime(engine, 0, 0.75f);
    audioProcess_playTrack(engine, 0);
    playFor(1.0);
    EXPECT_NEAR(soundingSeconds(host.played), 0.25, 0.05);
}

TEST_F(Tracks, AMutedTrackPlaysOnSilentlyAndAStoppedOneIsSilent) {
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), &onEnd);
    host.silence(0.2);
    audioProcess_silentTrack(engine, 0);
    audioProcess_playTrack(engine, 0);
    playFor(1.3);
    EXPECT_LT(soundingSeconds(host.played), 0.01);
    // Muting hides the sound but not the progress: the track still reaches its end and reports it.
    EXPECT_EQ(ends.size(), 1u);
    audioProcess_resumeSilentTrack(engine, 0);
    audioProcess_playTrack(engine, 0);
    playFor(0.3);
    // Stopped after 0.3 s, with more of the track left than the half second listened to next, so
    // silence there comes from the stop and not from the track's end.
    audioProcess_stopTrack(engine, 0);
    playFor(0.5);
    EXPECT_LT(soundingSeconds(host.played), 0.01);
}

TEST_F(Tracks, AMissingFileEndsAtOnceWhenPlayed) {
    audioProcess_addAudioTrackFileName(engine, 10, (folder / "none.mp3").string().c_str(), &onEnd);
    host.silence(0.1);
    audioProcess_playTrack(engine, 0);
    host.silence(0.1);
    ASSERT_EQ(ends.size(), 1u);
    // With nothing decoded, the end is still reported, at time zero, so a caller waiting for it is
    // not left hanging.
    EXPECT_EQ(ends[0].second, 0.0f);
}

TEST_F(Tracks, WithoutACallbackTheEndIsAHostMessage) {
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), &onEnd);
    audioProcess_addAudioTrackFileName(engine, 10, file.c_str(), nullptr);
    host.silence(0.2);
    // The second track is played so that the message's leading "1-" proves which index it carries;
    // the first track's callback must stay uncalled.
    audioProcess_playTrack(engine, 1);
    host.silence(1.3);
    auto messages = host.take("playCallFromJava");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text.substr(0, 2), "1-");
    EXPECT_TRUE(ends.empty());
}

} // namespace
} // namespace pellomar
