/*
 * Drives the audio library from a clock that moves only when a test feeds sound or skips time.
 * `hear` does the work: for each whole block it pulls output, mixes the delayed echo into the
 * microphone block, advances the clock and pushes the input. Messages the library sends come back
 * through `onMessage`, stamped with that clock, and wait until `take` collects them.
 */
#include "fake_host.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pellomar::testing {

// The library is given `this` as a raw pointer, so the object must stay at its address until the
// destructor clears the sinks.
FakeHost::FakeHost() {
    audioHost_setMessageSink(&FakeHost::onMessage, this);
    audioHost_setClock(&FakeHost::onClock, this);
    audioHost_setLogSink(&FakeHost::onLog, this);
}

FakeHost::~FakeHost() {
    audioHost_setMessageSink(nullptr, nullptr);
    audioHost_setClock(nullptr, nullptr);
    audioHost_setLogSink(nullptr, nullptr);
}

void FakeHost::onMessage(void* user, const char* object, const char* method, const char* text) {
    auto* host = static_cast<FakeHost*>(user);
    host->messages.push_back({method, text, double(host->clock)});
}

uint64_t FakeHost::onClock(void* user) { return static_cast<FakeHost*>(user)->clock; }

void FakeHost::onLog(void*, int32_t, const char*) {}

void FakeHost::hear(const std::vector<float>& samples) {
    // Whole blocks only, as a sound card delivers them: the rest waits for the next call.
    pending.insert(pending.end(), samples.begin(), samples.end());
    // In samples: 20 ms at 48000 Hz is 960. `loop` is trimmed to 960 + 512 and gives up 512 per
    // block, so its front is output pulled 960 samples earlier. The first blocks, before that much
    // has gathered, get no echo.
    size_t delay = size_t(loopbackMs * micRate / 1000);
    std::vector<float> block(kBlock), stereo(kBlock * 2);
    size_t at = 0;
    for (; at + kBlock <= pending.size(); at += kBlock) {
        // Output first: what is pulled now is heard `loopbackMs` later.
        audioHost_pullOutput(stereo.data(), kBlock, micRate);
        for (int i = 0; i < kBlock; ++i) {
            float mono = 0.5f * (stereo[2 * i] + stereo[2 * i + 1]);
            played.push_back(mono);
            loop.push_back(mono);
        }
        std::copy(pending.begin() + long(at), pending.begin() + long(at + kBlock), block.begin());
        while (loop.size() > delay + kBlock) loop.pop_front();
        if (loop.size() >= delay + kBlock)
            for (int i = 0; i < kBlock; ++i) {
                block[size_t(i)] += loopbackGain * loop.front();
                loop.pop_front();
            }
        // The clock reaches the end of the block as it is handed over.
        clockFraction += kBlock * 1000.0 / micRate;
        // The clock counts whole milliseconds and the remainder is carried. At 48000 Hz a block
        // lasts 10.67 ms, so the clock moves by 10, then 11, without drifting.
        clock += uint64_t(clockFraction);
        clockFraction -= double(uint64_t(clockFraction));
        audioHost_pushInput(block.data(), kBlock, micRate);
    }
    pending.erase(pending.begin(), pending.begin() + long(at));
}

// The 1 ms added makes up for the clock's rounding down. With a 16 ms step, a reading 47 ms after
// the origin counts as 48, while one at 40 ms gives 32.
double FakeHost::tunerHeardUntilMs(double atMs, double originMs) {
    constexpr double kStepMs = kHop * 500.0 / kMicRate;
    // The host stamps a block to the millisecond.
    return originMs + std::floor((atMs - originMs + 1) / kStepMs) * kStepMs;
}

void FakeHost::silence(double seconds) { hear(std::vector<float>(size_t(seconds * micRate), 0.0f)); }

// Removes what it returns, and both lists keep their order, so a second call yields only newer
// messages.
std::vector<Message> FakeHost::take(const std::string& method) {
    std::vector<Message> found, rest;
    for (auto& message : messages) (message.method == method ? found : rest).push_back(message);
    messages.swap(rest);
    return found;
}

} // namespace pellomar::testing
