// A host for the audio library under test: a virtual clock, a microphone fed from a buffer, the output pulled in step
// with it, and the messages collected.
#pragma once

#include "engines/native/native_lib.h"
#include "test_signals.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pellomar::testing {

struct Message {
    std::string method;
    std::string text;
    double atMs;
};

class FakeHost {
public:
    /// The rate the app starts the engine at, which it analyses at.
    static constexpr int kEngineRate = 32000;
    /// The rate the app's microphone hears at, which `hear` is handed unless a test sets `micRate`.
    static constexpr int kMicRate = testsignals::kMicRate;
    /// The engine's analysis hop (32 ms), in samples at the microphone's rate.
    static constexpr int kHop = 1024 * kMicRate / kEngineRate;
    static constexpr int kBlock = 512;

    FakeHost();
    ~FakeHost();

    /// Feeds `samples` to the microphone block by block, advancing the clock; the output is pulled after each block and
    /// comes back into the microphone `loopbackMs` later, scaled by `loopbackGain`, when `loopbackGain` is not 0.
    void hear(const std::vector<float>& samples);
    void silence(double seconds);
    /// Lets time pass with no input at all, as when the device stops delivering for a while.
    void skip(double seconds) { clock += uint64_t(seconds * 1000); }

    std::vector<Message> take(const std::string& method);
    uint64_t now() const { return clock; }
    /// When the next sample handed to `hear` reaches the microphone: after the part block still waiting.
    double nextSampleMs() const { return double(clock) + clockFraction + double(pending.size()) * 1000.0 / micRate; }
    /// Where the samples that a tuner reading sent at `atMs` heard end, on the host's clock: the tuner reads every half
    /// hop from the first sample it heard, at `originMs`, and its reading goes out with the block in which that half hop
    /// ended, up to a block later.
    static double tunerHeardUntilMs(double atMs, double originMs);

    /// The rate of what `hear` is handed, which the engine converts to its own as it does on the device. Only a test of
    /// that conversion hears at another.
    int micRate = kMicRate;

    double loopbackMs = 0;
    float loopbackGain = 0;
    std::vector<float> played; // mono mix of what was pulled

private:
    static void onMessage(void* user, const char* object, const char* method, const char* text);
    static uint64_t onClock(void* user);
    static void onLog(void* user, int32_t level, const char* text);

    uint64_t clock = 100000;
    double clockFraction = 0;
    std::vector<Message> messages;
    std::vector<float> pending;
    std::deque<float> loop; // output on its way back to the microphone
};

} // namespace pellomar::testing
