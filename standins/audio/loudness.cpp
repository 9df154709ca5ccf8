#include "loudness.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pellomar::audio {
namespace {

// Bands half a critical band wide, on the Bark scale.
constexpr double kBandBark = 0.5;
// A band's excitation spreads to lower bands at 27 dB a Bark and to higher ones at 12 (the ear's masking slopes).
constexpr double kLowerSlopeDB = 27;
constexpr double kUpperSlopeDB = 12;
// Loudness grows as the 0.3 power of intensity: twice as loud for every 10 dB.
constexpr double kLoudnessPower = 0.3;
constexpr double kLowestHz = 40, kHighestHz = 15000;
constexpr float kSilenceDB = -120;

double bark(double hz) { return 13 * std::atan(0.00076 * hz) + 3.5 * std::atan(std::pow(hz / 7500, 2)); }

} // namespace

LoudnessMeter::LoudnessMeter(int rate) {
    const int bins = kSize / 2 + 1;
    const double binHz = double(rate) / kSize;
    const double top = std::min(kHighestHz, rate / 2.0);
    bands = int(bark(top) / kBandBark) + 1;
    bandOfBin.assign(size_t(bins), -1);
    for (int k = 1; k < bins; ++k) {
        const double hz = k * binHz;
        if (hz >= kLowestHz && hz <= top) bandOfBin[size_t(k)] = int(bark(hz) / kBandBark);
    }
    spreading.resize(size_t(2 * bands - 1));
    for (int d = -(bands - 1); d < bands; ++d) {
        const double bark = d * kBandBark;
        const double attenuation = bark < 0 ? -bark * kLowerSlopeDB : bark * kUpperSlopeDB;
        spreading[size_t(d + bands - 1)] = float(std::pow(10.0, -attenuation / 10));
    }
    // A tone in a band away from the ends: its excitation pattern is the spreading itself.
    const int middle = bands / 2;
    double sum = 0;
    for (int j = 0; j < bands; ++j) sum += std::pow(double(spreading[size_t(j - middle + bands - 1)]), kLoudnessPower);
    toneLoudness = float(sum);
}

float LoudnessMeter::levelDB(const float* samples) {
    const double heard = intensity(samples);
    return heard > 0 ? float(std::max(10 * std::log10(heard), double(kSilenceDB))) : kSilenceDB;
}

double LoudnessMeter::intensity(const float* samples) {
    double meanSquare = 0;
    for (int i = 0; i < kSize; ++i) meanSquare += double(samples[i]) * samples[i];
    meanSquare /= kSize;
    if (meanSquare <= 1e-12) return 0;
    spectrum.compute(samples, magnitudes);
    energy.assign(size_t(bands), 0);
    for (size_t k = 0; k < magnitudes.size(); ++k)
        if (bandOfBin[k] >= 0) energy[size_t(bandOfBin[k])] += magnitudes[k] * magnitudes[k];
    const double total = std::accumulate(energy.begin(), energy.end(), 0.0);
    if (total <= 0) return meanSquare;
    // Loudness of the spectrum's shape at unit energy, against a pure tone's; the intensity of a tone as loud.
    double loudness = 0;
    for (int j = 0; j < bands; ++j) {
        double excited = 0;
        for (int i = 0; i < bands; ++i)
            if (energy[size_t(i)] > 0) excited += energy[size_t(i)] * spreading[size_t(j - i + bands - 1)];
        loudness += std::pow(excited / total, kLoudnessPower);
    }
    return meanSquare * std::pow(loudness / toneLoudness, 1 / kLoudnessPower);
}

} // namespace pellomar::audio
