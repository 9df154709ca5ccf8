/*
 * Drives the recorder through its C interface with sound from a fake microphone, then decodes the
 * files it wrote and judges them by length and pitch. Encoding may finish on another thread, so
 * callbacks only raise atomic counters, which the tests poll with a time limit. Those counters and
 * the work sink are shared by the whole process, so the fixture sets them afresh around each test,
 * along with a new engine.
 */
#include "audio_file.h"
#include "fake_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

namespace pellomar {
namespace {

namespace fs = std::filesystem;
using testing::FakeHost;

std::atomic<int> encoded{0};
void onEncoded() { ++encoded; }
// The work the library told the host to wait for, begun and ended.
std::atomic<int> begun{0}, ended{0};
// A nonzero `begins` marks a start and zero an end; the conditional picks the counter itself, so
// one increment serves both.
void onWork(void*, int32_t begins) { ++(begins ? begun : ended); }
bool workEnded(int count) {
    // At most 500 sleeps of 10 ms, about five seconds, and none if the count is already reached.
    // The last load below catches an end that came during the final sleep.
    for (int i = 0; i < 500 && ended.load() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return ended.load() >= count;
}

std::vector<float> tone(double hz, double seconds) {
    std::vector<float> out(size_t(seconds * FakeHost::kMicRate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = float(0.4 * std::sin(2 * M_PI * hz * double(i) / FakeHost::kMicRate));
    return out;
}

// Energy of one frequency in a signal, relative to the signal's own energy.
double share(const std::vector<float>& signal, double hz) {
    double re = 0, im = 0, total = 0;
    for (size_t i = 0; i < signal.size(); ++i) {
        double phase = 2 * M_PI * hz * double(i) / FakeHost::kMicRate;
        re += signal[i] * std::cos(phase);
        im += signal[i] * std::sin(phase);
        total += double(signal[i]) * signal[i];
    }
    // Correlating with both cosine and sine makes the phase irrelevant. A tone filling the signal
    // gives 1; one filling half of it, beside an equally loud other tone, gives a quarter, since
    // the correlation is squared. Silent or empty input gives 0 instead of dividing by zero.
    return total > 0 ? 2 * (re * re + im * im) / double(signal.size()) / total : 0;
}

bool waitFor(int count) {
    for (int i = 0; i < 500 && encoded.load() < count; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return encoded.load() >= count;
}

class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("pellomar-recorder-" + std::to_string(::getpid()));
        // Removed but not created: the take tests name files in a folder that does not exist yet,
        // and the record file's test creates it itself.
        fs::remove_all(folder);
        engine = audioProcess_new(FakeHost::kEngineRate);
        audioProcess_start(engine);
        audioRecord_setSuccessHandler(engine, &onEncoded);
        encoded = 0;
        begun = ended = 0;
        audioHost_setWorkSink(&onWork, nullptr);
    }
    void TearDown() override {
        audioProcess_free(engine);
        audioHost_setWorkSink(nullptr, nullptr);
        fs::remove_all(folder);
    }
    // Built before SetUp and destroyed after TearDown, so the host outlives the engine.
    FakeHost host;
    void* engine = nullptr;
    fs::path folder;
};

TEST_F(Recording, ATakeWithAPauseDecodesWithoutThePausedSpan) {
    std::string wav = (folder / "take.wav").string(), mp3 = (folder / "take.mp3").string();
    audioRecord_startRecord(engine, wav.c_str());
    host.hear(tone(440, 1.0));
    audioRecord_pauseRecord(engine);
    host.hear(tone(880, 1.0));
    audioRecord_resumeRecord(engine);
    host.hear(tone(660, 1.0));
    audioRecord_stopRecord(engine);
    // Called straight after the stop, with no wait between: the encoder must find the take
    // complete.
    audioRecord_encodeToMp3(engine, wav.c_str(), mp3.c_str());
    ASSERT_TRUE(waitFor(1));
    // Polled apart from the success callback, because the end of the work may be reported after
    // it.
    EXPECT_TRUE(workEnded(1));
    EXPECT_EQ(begun.load(), 1);
    EXPECT_FALSE(fs::exists(mp3 + ".part"));

    auto decoded = audio::decodeSoundFile(mp3, FakeHost::kMicRate, 1);
    ASSERT_TRUE(decoded);
    // Wider than the WAV's tolerance below, since MP3 coding adds delay and pads to whole frames.
    EXPECT_NEAR(decoded->seconds(), 2.0, 0.1);
    // Two equally long tones share the take, so each should come near 0.25; the paused 880 Hz
    // should all but vanish.
    EXPECT_GT(share(decoded->samples, 440), 0.15);
    EXPECT_GT(share(decoded->samples, 660), 0.15);
    EXPECT_LT(share(decoded->samples, 880), 0.01);
    // The WAV holds the same two seconds: a pause and a stop keep all that was heard before them, wherever they fall
    // in the engine's hop, short only of the part of a block that the device still held.
    auto original = audio::decodeSoundFile(wav, FakeHost::kMicRate, 1);
    ASSERT_TRUE(original);
    EXPECT_NEAR(original->seconds(), 2.0, 0.015);
}

TEST_F(Recording, CallsTakeEffectInTheOrderMadeFromAnyThread) {
    // A start from a worker thread followed at once by a pause from this one still records nothing after the pause.
    std::string wav = (folder / "order.wav").string();
    std::thread starter([&] { audioRecord_startRecord(engine, wav.c_str()); });
    // Joining first guarantees that the start call has returned before the pause is made, which
    // fixes the order under test.
    starter.join();
    audioRecord_pauseRecord(engine);
    host.hear(tone(440, 0.5));
    audioRecord_stopRecord(engine);
    audioRecord_encodeToMp3(engine, wav.c_str(), (folder / "order.mp3").string().c_str());
    ASSERT_TRUE(waitFor(1));
    auto original = audio::decodeSoundFile(wav, FakeHost::kMicRate, 1);
    // Either no WAV or a practically empty one will do; half a second would mean that the pause
    // was overtaken.
    EXPECT_TRUE(!original || original->seconds() < 0.01);
}

TEST_F(Recording, AFailedEncodingLeavesNoMp3AndCallsNothing) {
    audioRecord_encodeToMp3(engine, (folder / "missing.wav").string().c_str(), (folder / "x.mp3").string().c_str());
    EXPECT_EQ(begun.load(), 1) << "the host is told to wait for the encoding";
    EXPECT_TRUE(workEnded(1)) << "and told when it ends, though it failed";
    // Linux lets no folder be made under /proc, so this take cannot open its file.
    std::string unwritable = "/proc/pellomar-cannot/take.wav";
    audioRecord_startRecord(engine, unwritable.c_str());
    host.hear(tone(440, 0.2));
    audioRecord_stopRecord(engine);
    // Nothing signals that a callback will not come, so a mistaken one gets time to arrive before
    // the count is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(encoded.load(), 0);
    EXPECT_FALSE(fs::exists(folder / "x.mp3"));
    EXPECT_NEAR(audioRecord_getRecordTime(engine), 0.0, 1e-9);
}

TEST_F(Recording, TheRecordFileFollowsItsSwitchAndStartsAfreshOnReset) {
    fs::create_directories(folder);
    std::string path = (folder / "video.wav").string();
    audioHost_setRecordFile(path.c_str());
    audioProcess_enableWriteRecordFile(engine, 1);
    host.hear(tone(440, 0.5));
    audioProcess_enableWriteRecordFile(engine, 0);
    // Heard with the switch off: were it written too, the file would last 1.0 s instead of 0.5.
    host.hear(tone(440, 0.5));
    auto first = audio::decodeSoundFile(path, FakeHost::kMicRate, 1);
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->seconds(), 0.5, 0.04);
    // Without a fresh start the next quarter second would follow the first half, giving 0.75 s.
    audioProcess_resetWriteRecordFile(engine);
    audioProcess_enableWriteRecordFile(engine, 1);
    host.hear(tone(440, 0.25));
    audioProcess_enableWriteRecordFile(engine, 0);
    auto second = audio::decodeSoundFile(path, FakeHost::kMicRate, 1);
    ASSERT_TRUE(second);
    EXPECT_NEAR(second->seconds(), 0.25, 0.04);
    // The path is set without naming an engine, so freeing this one is not relied on to clear it.
    audioHost_setRecordFile(nullptr);
}

} // namespace
} // namespace pellomar
