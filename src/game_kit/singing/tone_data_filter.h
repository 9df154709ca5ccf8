// The singing games' steady-pitch filter: the engine's one filter (`SteadyPitchFilter`) with a short window, set in
// the games' own terms. Each game keeps its own filter with its own window.
#pragma once

#include "engines/audio/steady_pitch_filter.h"

#include <vector>

namespace pellomar {

class ToneDataFilter : public SteadyPitchFilter {
public:
    struct Settings {
        /// Window length in frames.
        int CHECK_MAX_COUNT = 2;
        /// Least number of usable frames, and least number of frames near the median.
        int CHECK_MIN_COUNT = 1;
        /// Amplitude written into a result.
        int SOUND_MAX = -24;
        /// Usable frames lie above the lowest frequency and at or below the highest.
        float instrumentMaxFre = 2000;
        float instrumentMinFre = 27;
    };

    ToneDataFilter() : ToneDataFilter(Settings{}) {}
    explicit ToneDataFilter(Settings settings);

    /// Appends a frame and evaluates the window: a result record, or the zero record (no result).
    ToneData filterToneData(const ToneData& toneData) { return filter(toneData); }
    /// Evaluates a full window.
    ToneData getEffectData(const std::vector<ToneData>& toneDatas) const { return evaluate(settings(), toneDatas); }
    static bool checkToneData(const ToneData& toneData) { return holdsTone(toneData); }
    /// A tuner frame as a record.
    static ToneData frame(float fre, float amp) { return reading(fre, amp); }
};

} // namespace pellomar
