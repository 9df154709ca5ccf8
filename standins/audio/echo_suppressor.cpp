#include "echo_suppressor.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include <algorithm>
#include <cmath>

namespace pellomar::audio {
namespace {
constexpr int kFrame = 256;
constexpr int kFilterMs = 200;
constexpr size_t kKeepSeconds = 3;
} // namespace

struct EchoSuppressor::Speex {
    SpeexEchoState* echo = nullptr;
    SpeexPreprocessState* preprocess = nullptr;
    ~Speex() {
        if (preprocess) speex_preprocess_state_destroy(preprocess);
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
    speex->preprocess = speex_preprocess_state_init(kFrame, rate);
    speex_preprocess_ctl(speex->preprocess, SPEEX_PREPROCESS_SET_ECHO_STATE, speex->echo);
    int off = 0;
    speex_preprocess_ctl(speex->preprocess, SPEEX_PREPROCESS_SET_AGC, &off);
    speex_preprocess_ctl(speex->preprocess, SPEEX_PREPROCESS_SET_DENOISE, &off);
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
        speex_echo_cancellation(speex->echo, in, ref, out);
        speex_preprocess_run(speex->preprocess, out);
        for (int i = 0; i < kFrame; ++i) done.push_back(out[i] / 32768.0f);
    }
    pending.erase(pending.begin(), pending.begin() + long(frames * kFrame));
    pendingStart += int64_t(frames * kFrame);
    // Hand back as many cleaned samples as came in, the unfinished tail raw.
    size_t n = std::min(count, done.size());
    std::copy(done.end() - long(n), done.end(), samples + (count - n));
}

} // namespace pellomar::audio
