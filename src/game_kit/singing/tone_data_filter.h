// Turns the tuner's frames into a steady frequency: a short sliding window of frames, the median of the usable ones
// and the mean of those close to it. Single frames jump (noise, the first frame of a tone, frames outside the voice),
// so singing games judge only what this filter lets through. Each game keeps its own filter with its own window.
#pragma once

#include "engines/audio/audio_types.h"

#include <mutex>
#include <vector>

namespace pellomar {

class ToneDataFilter {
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

    ToneDataFilter() = default;
    explicit ToneDataFilter(Settings settings) : settings_(settings) {}

    /// Appends a frame and evaluates the window: a result record, or the zero record (no result).
    ToneData filterToneData(const ToneData& toneData);
    /// Evaluates a full window.
    ToneData getEffectData(const std::vector<ToneData>& toneDatas) const;
    static bool checkToneData(const ToneData& toneData) { return toneData.fre > 0; }
    /// A tuner frame as a record.
    static ToneData frame(float fre, float amp);

    /// Empties the window.
    void clear();
    std::size_t size() const;
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    std::vector<ToneData> toneDataQueue;
    mutable std::mutex lock_;
};

} // namespace pellomar
