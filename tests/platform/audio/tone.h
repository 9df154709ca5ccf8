// Small signal helpers for the sound tests.
#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>
#include <span>
#include <vector>

namespace pellomar::testing {

/// A mono sine tone.
inline std::vector<float> sine(float hz, int rate, std::size_t frames, float amplitude = 0.5f) {
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i)
        out[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return out;
}

/// Energy of one frequency in a signal (every `stride`-th value from `offset`), normalised to the amplitude of a
/// sine of that frequency: about 0.5 for sine(hz, ..., 0.5), near 0 for other tones.
inline double toneLevel(std::span<const float> s, float hz, int rate, std::size_t stride = 1, std::size_t offset = 0) {
    double re = 0, im = 0;
    std::size_t n = 0;
    for (std::size_t i = offset; i < s.size(); i += stride, ++n) {
        double phase = 2 * std::numbers::pi * hz * double(n) / rate;
        re += s[i] * std::cos(phase);
        im += s[i] * std::sin(phase);
    }
    return n ? 2 * std::sqrt(re * re + im * im) / double(n) : 0;
}

inline double rms(std::span<const float> s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

} // namespace pellomar::testing
