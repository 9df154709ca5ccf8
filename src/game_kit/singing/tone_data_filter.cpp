/*
 * Translates the games' settings into the engine filter's settings before the base class is
 * constructed.
 */
#include "game_kit/singing/tone_data_filter.h"

namespace pellomar {

namespace {
SteadyPitchSettings steadyFrom(const ToneDataFilter::Settings& s) {
    // The window counts go in here; the assignments below then set the amplitude and frequency
    // limits.
    SteadyPitchSettings steady = SteadyPitchSettings::singing(s.CHECK_MAX_COUNT, s.CHECK_MIN_COUNT);
    steady.amplitude = s.SOUND_MAX;
    steady.minHz = s.instrumentMinFre;
    steady.maxHz = s.instrumentMaxFre;
    return steady;
}
} // namespace

ToneDataFilter::ToneDataFilter(Settings settings) : SteadyPitchFilter(steadyFrom(settings)) {}

} // namespace pellomar
