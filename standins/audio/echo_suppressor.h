// Removes what the device itself played from the microphone input: an adaptive echo canceller with residual echo
// suppression, fed with the played sound aligned by the calibrated round trip.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace pellomar::audio {

class EchoSuppressor {
public:
    explicit EchoSuppressor(int rate);
    ~EchoSuppressor();

    /// What was played, mono at the engine rate, starting at sample `startIndex` of the engine's clock.
    void played(const float* samples, size_t count, int64_t startIndex);
    /// Cleans `samples` in place; they start at sample `startIndex` of the engine's clock. `delaySamples` is the
    /// round trip from playing to hearing.
    void clean(float* samples, size_t count, int64_t startIndex, int64_t delaySamples);
    void reset();

private:
    struct Speex;
    std::unique_ptr<Speex> speex;
    int rate;
    std::deque<float> reference;
    int64_t referenceStart = 0;
    std::vector<float> pending; // input not yet a whole frame
    int64_t pendingStart = 0;
};

} // namespace pellomar::audio
