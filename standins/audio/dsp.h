// Small signal-processing helpers shared by the analyses: rate conversion, a windowed magnitude spectrum, pitch maths.
#pragma once

#include <cmath>
#include <memory>
#include <vector>

namespace pellomar::audio {

inline double midiToHz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69.0) / 12.0); }
inline double hzToMidi(double hz) { return 69.0 + 12.0 * std::log2(hz / 440.0); }
inline double cents(double hz, double reference) { return 1200.0 * std::log2(hz / reference); }

/// Converts a mono stream from one rate to another; keeps its state across blocks.
class Resampler {
public:
    Resampler();
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    /// Appends the converted samples to `out`.
    void process(const float* in, int count, int inRate, int outRate, std::vector<float>& out);

private:
    struct State;
    std::unique_ptr<State> state;
};

/// Magnitude spectrum of the last `size` samples under a Hann window.
class Spectrum {
public:
    explicit Spectrum(int size);
    ~Spectrum();
    Spectrum(const Spectrum&) = delete;
    Spectrum& operator=(const Spectrum&) = delete;

    int size() const { return size_; }
    /// `samples` holds exactly `size` samples; `magnitudes` gets size / 2 + 1 values.
    void compute(const float* samples, std::vector<float>& magnitudes);
    /// The same `size` samples under the window.
    void windowed(const float* samples, std::vector<float>& out) const;

private:
    int size_;
    std::vector<float> window;
    std::vector<float> buffer;
    struct Plan;
    std::unique_ptr<Plan> plan;
};

/// Peak magnitude in the band [lowHz, highHz] of a spectrum of `fftSize` at `rate`, with the nearest bin as a floor
/// when the band is narrower than one bin.
float bandPeak(const std::vector<float>& magnitudes, int fftSize, int rate, double lowHz, double highHz);

/// Harmonic salience of a pitch: the weighted sum of the peaks at its first harmonics, each searched within
/// `toleranceCents`.
float salience(const std::vector<float>& magnitudes, int fftSize, int rate, double hz, double toleranceCents = 30,
               int harmonics = 6);

/// The same, leaving out the harmonics that coincide with a harmonic of one of `others` (their energy is theirs).
float salienceApart(const std::vector<float>& magnitudes, int fftSize, int rate, double hz,
                    const std::vector<double>& others, double toleranceCents = 30, int harmonics = 6);

} // namespace pellomar::audio
