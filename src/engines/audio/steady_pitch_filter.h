// The one steady-pitch filter. Single readings of the engine's tuner jump (noise, the first frame of a tone, a frame
// outside the instrument), so what a tuner or a voice game judges is what this filter lets through: a short sliding
// window of readings, the median of the usable ones, and the mean of those close to it. Its settings are the only
// difference between the tuners, the kalimba and the singing games; the presets name the three in use.
#pragma once

#include "engines/audio/audio_types.h"

#include <cstddef>
#include <deque>
#include <mutex>
#include <span>

namespace pellomar {

/// How steady a stream of readings must be before it gives a frequency.
struct SteadyPitchSettings {
    int window = 4;         // readings kept; the oldest goes first
    int needed = 4;         // readings held before any result
    int usable = 3;         // readings in the instrument's range that an evaluation needs
    int agree = 3;          // usable readings within `nearHz` of their median that make a result
    int agreeWhenClose = 0; // fewer that suffice while no usable reading strays `closeSpreadHz` (0: never)
    float closeSpreadHz = 0;
    float nearHz = 1;
    float minHz = 27;             // usable readings lie above this
    float maxHz = 2000;           // and at or below this
    int amplitude = -24;          // the amplitude a result carries
    bool logsEvaluations = false; // every evaluation writes its readings to the error log

    /// The guitar and ukulele tuners: three of the last four within a hertz.
    static SteadyPitchSettings standard();
    /// The kalimba: the last three, two of them enough when none strays 20 Hz.
    static SteadyPitchSettings lenient();
    /// The singing games: a window of `window` readings, `agree` of them near their median.
    static SteadyPitchSettings singing(int window = 2, int agree = 1);
};

/// A window of recent readings with its own lock, as readings may arrive from the engine's thread.
class SteadyPitchFilter {
public:
    explicit SteadyPitchFilter(SteadyPitchSettings settings = SteadyPitchSettings::standard()) : settings_(settings) {}

    /// Adds a reading and returns the steady frequency it completes, or the zero record. The newest reading must
    /// hold a tone (NaN fails too); it stays in the window either way.
    ToneData filter(const ToneData& reading);
    /// Evaluates a window as it stands: a result record or the zero record.
    static ToneData evaluate(const SteadyPitchSettings& settings, std::span<const ToneData> window);

    void clear();
    std::size_t size() const;
    const SteadyPitchSettings& settings() const { return settings_; }

    static bool holdsTone(const ToneData& reading) { return reading.fre > 0; }
    /// A tuner reading as a record.
    static ToneData reading(float fre, float amp);

private:
    SteadyPitchSettings settings_;
    mutable std::mutex lock_;
    std::deque<ToneData> window_;
};

} // namespace pellomar
