// How loud the input sounds to a listener, for the input-volume messages: the level, in dB of full scale, of a steady
// pure tone that sounds as loud. A pure tone reads its own RMS level, so the games' level thresholds mean what they
// meant for one; a voice or an instrument, which spreads its energy over partials in many critical bands, sounds
// louder than a tone of the same RMS level and reads so.
#pragma once

#include "dsp.h"

#include <vector>

namespace pellomar::audio {

class LoudnessMeter {
public:
    static constexpr int kSize = 1024; // the samples of one reading

    explicit LoudnessMeter(int rate);

    /// The loudness of `samples` (exactly kSize of them), or -120 for silence.
    float levelDB(const float* samples);

private:
    /// The mean square of a steady pure tone as loud as `samples`.
    double intensity(const float* samples);

    int bands = 0;
    std::vector<int> bandOfBin;   // the critical band each spectrum bin falls in, -1 when out of the heard range
    std::vector<float> spreading; // how much band i excites band j, by j - i + bands - 1
    float toneLoudness = 1;       // the summed loudness of a pure tone of unit energy
    Spectrum spectrum{kSize};
    std::vector<float> magnitudes, energy;
};

} // namespace pellomar::audio
