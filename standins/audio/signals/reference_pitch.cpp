#include "reference_pitch.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::testsignals {
namespace {

// How far from the nominal pitch the reference is looked for, in cents.
constexpr double kSearchCents = 60;
// The Gaussian window's deviations across the stretch: its log-magnitude peak is then a parabola.
constexpr double kWindowWidths = 6;
// The partials that place a heard pitch.
constexpr int kHeardPartials = 8;
constexpr double kHeardBelowHz = 3000;
// Candidate pitches a heard pitch is looked for at, to the width of the highest partial's peak.
constexpr double kGridPerPeak = 4;

/// The stretch under a Gaussian window, zero-padded so that its bins lie a few hundredths of a hertz apart, and
/// transformed: the magnitude of each bin.
struct Magnitudes {
    std::vector<double> values;
    double binHz = 0;
    double at(double hz) const {
        // Between the padded bins the magnitude is smooth enough to interpolate linearly.
        const double position = hz / binHz;
        const size_t i = size_t(position);
        if (i + 1 >= values.size()) return 0;
        const double f = position - double(i);
        return values[i] * (1 - f) + values[i + 1] * f;
    }
};

Magnitudes magnitudes(const std::vector<float>& sound, size_t from, size_t to, int rate) {
    const size_t length = to - from;
    size_t n = 1;
    while (n < length * 8) n *= 2;
    std::vector<float> buffer(n, 0.0f);
    for (size_t i = 0; i < length; ++i) {
        const double x = (double(i) - length / 2.0) / (length / kWindowWidths);
        buffer[i] = float(sound[from + i] * std::exp(-0.5 * x * x));
    }
    std::vector<kiss_fft_cpx> bins(n / 2 + 1);
    kiss_fftr_cfg config = kiss_fftr_alloc(int(n), 0, nullptr, nullptr);
    kiss_fftr(config, buffer.data(), bins.data());
    kiss_fftr_free(config);
    Magnitudes out;
    out.binHz = double(rate) / double(n);
    out.values.resize(bins.size());
    for (size_t i = 0; i < bins.size(); ++i) out.values[i] = std::hypot(bins[i].r, bins[i].i);
    return out;
}

/// The vertex of the parabola through three values a step apart, as a shift from the middle one, in steps.
double vertex(double before, double at, double after) {
    const double curve = before - 2 * at + after;
    return curve < 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0;
}

} // namespace

double referencePitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz) {
    to = std::min(to, sound.size());
    if (to <= from) return 0;
    const Magnitudes spectrum = magnitudes(sound, from, to, rate);
    auto magnitude = [&](size_t i) { return std::log(spectrum.values[i] + 1e-20); };
    const double binHz = spectrum.binHz;
    size_t low = size_t(nominalHz * std::exp2(-kSearchCents / 1200) / binHz),
           high = size_t(nominalHz * std::exp2(kSearchCents / 1200) / binHz);
    size_t best = low;
    for (size_t i = low; i <= high && i + 1 < spectrum.values.size(); ++i)
        if (magnitude(i) > magnitude(best)) best = i;
    return (double(best) + vertex(magnitude(best - 1), magnitude(best), magnitude(best + 1))) * binHz;
}

double heardPitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz) {
    to = std::min(to, sound.size());
    if (to <= from) return 0;
    const Magnitudes spectrum = magnitudes(sound, from, to, rate);
    int partials = 1;
    while (partials < kHeardPartials && (partials + 1) * nominalHz < kHeardBelowHz) ++partials;
    // A partial's peak is as wide as the window's deviation in hertz; at n times the pitch it moves n times as fast.
    const double spread = rate * kWindowWidths / (2 * std::numbers::pi * double(to - from));
    const double step = spread / (kGridPerPeak * partials);
    const double lowest = nominalHz * std::exp2(-kSearchCents / 1200),
                 highest = nominalHz * std::exp2(kSearchCents / 1200);
    auto held = [&](double hz) {
        double sum = 0;
        for (int n = 1; n <= partials; ++n) sum += spectrum.at(n * hz);
        return sum;
    };
    std::vector<double> sums;
    for (double hz = lowest; hz <= highest; hz += step) sums.push_back(held(hz));
    if (sums.size() < 3) return 0;
    const size_t best = size_t(std::max_element(sums.begin() + 1, sums.end() - 1) - sums.begin());
    return lowest + (double(best) + vertex(sums[best - 1], sums[best], sums[best + 1])) * step;
}

Reference referenceFor(int program) { return program >= 52 && program <= 54 ? &heardPitch : &referencePitch; }

} // namespace pellomar::testsignals
