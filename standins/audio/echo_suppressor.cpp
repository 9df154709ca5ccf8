#include "echo_suppressor.h"

#include <kissfft/kiss_fftr.h>
#include <speex/speex_echo.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::audio {
namespace {
constexpr int kFrame = EchoSuppressor::kLagSamples; // the limiter hands a frame on once the next one is in
constexpr int kFilterMs = 200;
constexpr size_t kKeepSeconds = 3;
constexpr int kSpan = 2 * kFrame; // the limiter's window: two frames, half overlapping
// Over how long, in seconds, the limiter compares the powers of the input and the output in each band. Where the
// microphone never heard the playing, the canceller's guess of the echo is unrelated to the input, and subtracting
// it makes a band louder on the whole though it can make it softer for a moment; turning bands down frame by frame
// would also beat them at the frame rate, lighting bands a partial's neighbours own.
constexpr double kCompareSeconds = 0.1;
} // namespace

/// Compares the canceller's output with its input band by band, on windows of two frames that overlap by half, and
/// rebuilds the input with each band turned down to the output's level where that is lower: what comes out is the
/// input with the echo's bands softened, never anything the input did not hold.
struct EchoSuppressor::Limiter {
    kiss_fftr_cfg forward = kiss_fftr_alloc(kSpan, 0, nullptr, nullptr);
    kiss_fftr_cfg inverse = kiss_fftr_alloc(kSpan, 1, nullptr, nullptr);
    std::vector<float> window = std::vector<float>(kSpan); // square-root Hann: analysis and synthesis together sum to 1
    std::vector<float> input = std::vector<float>(kSpan);  // the last two frames heard
    std::vector<float> output = std::vector<float>(kSpan); // the canceller's output for them
    std::vector<float> overlap = std::vector<float>(kFrame); // the second half of the last window rebuilt
    std::vector<float> buffer = std::vector<float>(kSpan);
    std::vector<kiss_fft_cpx> inBins = std::vector<kiss_fft_cpx>(kSpan / 2 + 1);
    std::vector<kiss_fft_cpx> outBins = std::vector<kiss_fft_cpx>(kSpan / 2 + 1);
    std::vector<float> inPower = std::vector<float>(kSpan / 2 + 1); // each band's power over the comparing time
    std::vector<float> outPower = std::vector<float>(kSpan / 2 + 1);
    float keep; // how much of a band's power is kept from one frame to the next

    explicit Limiter(int rate) : keep(float(std::exp(-kFrame / (rate * kCompareSeconds)))) {
        for (int i = 0; i < kSpan; ++i) window[size_t(i)] = float(std::sin(std::numbers::pi * (i + 0.5) / kSpan));
    }
    ~Limiter() {
        kiss_fftr_free(forward);
        kiss_fftr_free(inverse);
    }
    Limiter(const Limiter&) = delete;
    Limiter& operator=(const Limiter&) = delete;
};

struct EchoSuppressor::Speex {
    SpeexEchoState* echo = nullptr;
    ~Speex() {
        if (echo) speex_echo_state_destroy(echo);
    }
};

EchoSuppressor::EchoSuppressor(int rate) : rate(rate) { reset(); }
EchoSuppressor::~EchoSuppressor() = default;

void EchoSuppressor::reset() {
    speex = std::make_unique<Speex>();
    speex->echo = speex_echo_state_init(kFrame, rate * kFilterMs / 1000);
    int sampleRate = rate;
    speex_echo_ctl(speex->echo, SPEEX_ECHO_SET_SAMPLING_RATE, &sampleRate);
    limiter = std::make_unique<Limiter>(rate);
    reference.clear();
    pending.clear();
}

void EchoSuppressor::played(const float* samples, size_t count, int64_t startIndex) {
    if (reference.empty()) referenceStart = startIndex;
    int64_t end = referenceStart + int64_t(reference.size());
    // Overlapping blocks add up (several players); a gap is silence.
    for (; end < startIndex; ++end) reference.push_back(0);
    for (size_t i = 0; i < count; ++i) {
        int64_t at = startIndex + int64_t(i);
        if (at < referenceStart) continue;
        size_t slot = size_t(at - referenceStart);
        if (slot < reference.size()) reference[slot] += samples[i];
        else reference.push_back(samples[i]);
    }
    size_t keep = kKeepSeconds * size_t(rate);
    while (reference.size() > keep) {
        reference.pop_front();
        ++referenceStart;
    }
}

void EchoSuppressor::clean(float* samples, size_t count, int64_t startIndex, int64_t delaySamples) {
    if (pending.empty()) pendingStart = startIndex;
    pending.insert(pending.end(), samples, samples + count);
    // The cleaned output lags the input by less than one frame; the caller gets back the frames done so far.
    std::vector<float> done;
    size_t frames = pending.size() / kFrame;
    spx_int16_t in[kFrame], ref[kFrame], out[kFrame];
    for (size_t f = 0; f < frames; ++f) {
        int64_t first = pendingStart + int64_t(f * kFrame) - delaySamples;
        for (int i = 0; i < kFrame; ++i) {
            in[i] = spx_int16_t(std::lround(std::clamp(pending[f * kFrame + size_t(i)], -1.0f, 1.0f) * 32767));
            int64_t at = first + i;
            float r = (at >= referenceStart && at < referenceStart + int64_t(reference.size()))
                          ? reference[size_t(at - referenceStart)]
                          : 0.0f;
            ref[i] = spx_int16_t(std::lround(std::clamp(r, -1.0f, 1.0f) * 32767));
        }
        // The canceller's output belongs to the frame just heard, and the limiter compares it with that frame: a
        // residual echo stage would hand its frames on a frame late, and the limiter, comparing each with the frame
        // after it, would turn every attack down for a frame.
        speex_echo_cancellation(speex->echo, in, ref, out);
        limit(in, out, done);
    }
    pending.erase(pending.begin(), pending.begin() + long(frames * kFrame));
    pendingStart += int64_t(frames * kFrame);
    // Hand back as many cleaned samples as came in, the unfinished tail raw.
    size_t n = std::min(count, done.size());
    std::copy(done.end() - long(n), done.end(), samples + (count - n));
}

void EchoSuppressor::limit(const int16_t* in, const int16_t* out, std::vector<float>& done) {
    Limiter& l = *limiter;
    std::move(l.input.begin() + kFrame, l.input.end(), l.input.begin());
    std::move(l.output.begin() + kFrame, l.output.end(), l.output.begin());
    for (int i = 0; i < kFrame; ++i) {
        l.input[size_t(kFrame + i)] = in[i] / 32768.0f;
        l.output[size_t(kFrame + i)] = out[i] / 32768.0f;
    }
    for (int i = 0; i < kSpan; ++i) l.buffer[size_t(i)] = l.input[size_t(i)] * l.window[size_t(i)];
    kiss_fftr(l.forward, l.buffer.data(), l.inBins.data());
    for (int i = 0; i < kSpan; ++i) l.buffer[size_t(i)] = l.output[size_t(i)] * l.window[size_t(i)];
    kiss_fftr(l.forward, l.buffer.data(), l.outBins.data());
    for (size_t k = 0; k < l.inBins.size(); ++k) {
        const kiss_fft_cpx a = l.inBins[k], b = l.outBins[k];
        l.inPower[k] = l.keep * l.inPower[k] + (1 - l.keep) * (a.r * a.r + a.i * a.i);
        l.outPower[k] = l.keep * l.outPower[k] + (1 - l.keep) * (b.r * b.r + b.i * b.i);
        const float heard = l.inPower[k], left = l.outPower[k];
        const float gain = left < heard ? std::sqrt(left / heard) : 1.0f;
        l.inBins[k].r = a.r * gain;
        l.inBins[k].i = a.i * gain;
    }
    kiss_fftri(l.inverse, l.inBins.data(), l.buffer.data());
    const float scale = 1.0f / kSpan; // the inverse transform is not normalised
    for (int i = 0; i < kFrame; ++i)
        done.push_back(l.overlap[size_t(i)] + l.buffer[size_t(i)] * l.window[size_t(i)] * scale);
    for (int i = 0; i < kFrame; ++i)
        l.overlap[size_t(i)] = l.buffer[size_t(kFrame + i)] * l.window[size_t(kFrame + i)] * scale;
}

} // namespace pellomar::audio
