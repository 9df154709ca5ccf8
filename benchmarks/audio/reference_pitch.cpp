#include "reference_pitch.h"

#include <kiss_fftr.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar::bench {

double referencePitch(const std::vector<float>& sound, size_t from, size_t to, int rate, double nominalHz) {
    to = std::min(to, sound.size());
    if (to <= from) return 0;
    size_t length = to - from;
    size_t n = 1;
    while (n < length * 8) n *= 2; // zero padding: bins of a few hundredths of a hertz before interpolation
    std::vector<float> buffer(n, 0.0f);
    for (size_t i = 0; i < length; ++i) {
        // A Gaussian window makes the log-magnitude peak a parabola, so three bins place it exactly.
        double x = (double(i) - length / 2.0) / (length / 6.0);
        buffer[i] = float(sound[from + i] * std::exp(-0.5 * x * x));
    }
    std::vector<kiss_fft_cpx> bins(n / 2 + 1);
    kiss_fftr_cfg config = kiss_fftr_alloc(int(n), 0, nullptr, nullptr);
    kiss_fftr(config, buffer.data(), bins.data());
    kiss_fftr_free(config);
    auto magnitude = [&](size_t i) { return std::log(std::hypot(bins[i].r, bins[i].i) + 1e-20); };
    double binHz = double(rate) / double(n);
    size_t low = size_t(nominalHz * std::pow(2.0, -0.05) / binHz),
           high = size_t(nominalHz * std::pow(2.0, 0.05) / binHz);
    size_t best = low;
    for (size_t i = low; i <= high && i + 1 < bins.size(); ++i)
        if (magnitude(i) > magnitude(best)) best = i;
    double a = magnitude(best - 1), b = magnitude(best), c = magnitude(best + 1);
    double shift = (a - c) / (2 * (a - 2 * b + c));
    return (double(best) + shift) * binHz;
}

} // namespace pellomar::bench
