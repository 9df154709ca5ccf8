// The tuners' steady-pitch filter: the engine's one filter with the guitar's or the kalimba's settings.
#pragma once

#include "engines/audio/steady_pitch_filter.h"

#include <vector>

namespace pellomar {

enum class FilterKind {
    Standard, // four readings, three of them within 1 Hz of their median
    Lenient,  // three readings, two suffice when none strays 20 Hz or more
};

class ToneFilter : public SteadyPitchFilter {
public:
    static constexpr int CHECK_MAX_COUNT = 4;
    static constexpr int CHECK_MIN_COUNT = 3;
    static constexpr int SOUND_MAX = -24;
    static constexpr float instrumentMinFre = 27;
    static constexpr float instrumentMaxFre = 2000;

    explicit ToneFilter(FilterKind kind)
        : SteadyPitchFilter(kind == FilterKind::Standard ? SteadyPitchSettings::standard()
                                                         : SteadyPitchSettings::lenient()) {}

    static ToneData getEffectData(const std::vector<ToneData>& window) {
        return evaluate(SteadyPitchSettings::standard(), window);
    }
    static ToneData getEffectDataNew(const std::vector<ToneData>& window) {
        return evaluate(SteadyPitchSettings::lenient(), window);
    }
};

} // namespace pellomar
