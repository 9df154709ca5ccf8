// Removes what the device itself played from the microphone input: an adaptive echo canceller, fed with the played
// sound aligned by the calibrated round trip, whose output sets how far each frequency band of the input is turned
// down. It only ever takes away: in every band the cleaned sound is the input turned down, never louder than it was. An adaptive filter subtracts
// its estimate of the echo, and where the microphone never heard the playing (headphones) or the child sings with it,
// that subtraction would otherwise put the played notes into what the analyses hear.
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
    /// round trip from playing to hearing. The cleaned sound lags the input by `kLagSamples`.
    void clean(float* samples, size_t count, int64_t startIndex, int64_t delaySamples);
    void reset();

    static constexpr int kLagSamples = 256; // one frame of the canceller: the limiter rebuilds a frame once the next is in

private:
    struct Speex;
    struct Limiter;
    void limit(const int16_t* in, const int16_t* out, std::vector<float>& done);

    std::unique_ptr<Speex> speex;
    std::unique_ptr<Limiter> limiter;
    int rate;
    std::deque<float> reference;
    int64_t referenceStart = 0;
    std::vector<float> pending; // input not yet a whole frame
    int64_t pendingStart = 0;
};

} // namespace pellomar::audio
