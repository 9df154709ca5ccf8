/*
 * Wraps the Speex resampler and the kissfft real transform, and reads pitch evidence from the
 * spectra. A Resampler carries filter state from block to block, so each continuous stream needs
 * its own. Magnitudes from Spectrum::compute go to the salience functions, which sum bandPeak over
 * a pitch's harmonics.
 */
#include "dsp.h"

#include <kissfft/kiss_fftr.h>
#include <speex/speex_resampler.h>

#include <algorithm>
#include <numbers>

namespace pellomar::audio {

struct Resampler::State {
    SpeexResamplerState* resampler = nullptr;
    int inRate = 0;
    int outRate = 0;
    ~State() {
        if (resampler) speex_resampler_destroy(resampler);
    }
};

Resampler::Resampler() : state(std::make_unique<State>()) {}
// Defined here because unique_ptr can destroy State only where the type is complete.
Resampler::~Resampler() = default;

void Resampler::process(const float* in, int count, int inRate, int outRate, std::vector<float>& out) {
    if (count <= 0) return;
    if (inRate == outRate) {
        out.insert(out.end(), in, in + count);
        return;
    }
    // A change of either rate starts a new filter, and the history of the old one is dropped.
    if (!state->resampler || state->inRate != inRate || state->outRate != outRate) {
        if (state->resampler) speex_resampler_destroy(state->resampler);
        int error = 0;
        state->resampler = speex_resampler_init(1, spx_uint32_t(inRate), spx_uint32_t(outRate), 5, &error);
        state->inRate = inRate;
        state->outRate = outRate;
        // After a failed init nothing is appended, and the null pointer makes the next call try
        // again.
        if (!state->resampler) return;
        // Drops the filter's leading zeros, so that the output starts in line with the input.
        speex_resampler_skip_zeros(state->resampler);
    }
    size_t start = out.size();
    // The expected length plus a margin: 480 samples from 44100 to 48000 Hz give 522 + 64 = 586.
    // The surplus is cut off once the real count is known.
    size_t room = size_t(double(count) * outRate / inRate) + 64;
    out.resize(start + room);
    spx_uint32_t inLength = spx_uint32_t(count);
    spx_uint32_t outLength = spx_uint32_t(room);
    speex_resampler_process_float(state->resampler, 0, in, &inLength, out.data() + start, &outLength);
    out.resize(start + outLength);
}

struct Spectrum::Plan {
    kiss_fftr_cfg config = nullptr;
    std::vector<kiss_fft_cpx> bins;
    ~Plan() {
        if (config) kiss_fftr_free(config);
    }
};

Spectrum::Spectrum(int size) : size_(size), window(size), buffer(size), plan(std::make_unique<Plan>()) {
    for (int i = 0; i < size; ++i) window[i] = float(0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / size));
    plan->config = kiss_fftr_alloc(size, 0, nullptr, nullptr);
    plan->bins.resize(size / 2 + 1);
}

Spectrum::~Spectrum() = default;

// A full-scale sine sums to size / 2 in its bin, and the window's mean of one half makes that size
// / 4, hence the factor 4 / size.
void Spectrum::compute(const float* samples, std::vector<float>& magnitudes) {
    for (int i = 0; i < size_; ++i) buffer[i] = samples[i] * window[i];
    kiss_fftr(plan->config, buffer.data(), plan->bins.data());
    magnitudes.resize(size_ / 2 + 1);
    // Scaled so that a full-scale sine gives a peak of about 1.
    float scale = 4.0f / float(size_);
    for (int i = 0; i <= size_ / 2; ++i)
        magnitudes[i] = scale * std::sqrt(plan->bins[i].r * plan->bins[i].r + plan->bins[i].i * plan->bins[i].i);
}

void Spectrum::windowed(const float* samples, std::vector<float>& out) const {
    out.resize(size_t(size_));
    for (int i = 0; i < size_; ++i) out[size_t(i)] = samples[i] * window[size_t(i)];
}

float bandPeak(const std::vector<float>& magnitudes, int fftSize, int rate, double lowHz, double highHz) {
    double binHz = double(rate) / fftSize;
    int last = int(magnitudes.size()) - 1;
    int low = std::clamp(int(std::ceil(lowHz / binHz)), 0, last);
    int high = std::clamp(int(std::floor(highHz / binHz)), 0, last);
    float peak = 0;
    for (int i = low; i <= high; ++i) peak = std::max(peak, magnitudes[i]);
    // No bin lies inside a narrow band. At 48000 Hz and size 4096 a bin is 11.72 Hz wide, so 435
    // to 445 Hz gives low 38 and high 37, and the bin nearest to 440 Hz, 38, is read.
    if (high < low) {
        int nearest = std::clamp(int(std::lround((lowHz + highHz) / 2 / binHz)), 0, last);
        peak = magnitudes[nearest];
    }
    return peak;
}

float salienceApart(const std::vector<float>& magnitudes, int fftSize, int rate, double hz,
                    const std::vector<double>& others, double toleranceCents, int harmonics) {
    double ratio = std::pow(2.0, toleranceCents / 1200.0);
    double nyquist = rate / 2.0;
    float sum = 0;
    float weight = 1;
    for (int h = 1; h <= harmonics; ++h) {
        double centre = hz * h;
        if (centre * ratio >= nyquist) break;
        bool theirs = false;
        for (double other : others)
            for (int k = 1; k <= 8 && !theirs; ++k)
                theirs = std::fabs(1200 * std::log2(centre / (other * k))) < 2 * toleranceCents;
        // Two search bands touch when their centres are within twice the tolerance, hence the
        // doubled limit above. For 220 Hz beside 110 Hz, harmonics 1 to 4 match the other's 2nd to
        // 8th and are left out; 5 and 6 still count.
        if (!theirs) sum += weight * bandPeak(magnitudes, fftSize, rate, centre / ratio, centre * ratio);
        // The weight falls for skipped harmonics too, so a harmonic counts the same whatever the
        // others take away.
        weight *= 0.8f;
    }
    return sum;
}

float salience(const std::vector<float>& magnitudes, int fftSize, int rate, double hz, double toleranceCents,
               int harmonics) {
    return salienceApart(magnitudes, fftSize, rate, hz, {}, toleranceCents, harmonics);
}

} // namespace pellomar::audio
