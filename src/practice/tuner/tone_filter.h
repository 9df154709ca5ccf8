#pragma once

#include "engines/audio/audio_types.h"

#include <deque>
#include <mutex>
#include <vector>

namespace pellomar {

enum class FilterKind {
    Standard, // four readings, three of them within 1 Hz of their median
    Lenient,  // three readings, two suffice when none strays 20 Hz or more
};

/// Turns the stream of raw readings into steady frequencies: a window of recent readings that must agree.
/// Readings may arrive from the engine's thread, so the window has its own lock.
class ToneFilter {
public:
    static constexpr int CHECK_MAX_COUNT = 4;
    static constexpr int CHECK_MIN_COUNT = 3;
    static constexpr int SOUND_MAX = -24;
    static constexpr float instrumentMinFre = 27;
    static constexpr float instrumentMaxFre = 2000;

    explicit ToneFilter(FilterKind kind) : kind_(kind) {}

    /// Adds a reading and returns the steady frequency it completes, or the zero record.
    ToneData filter(const ToneData& reading);
    void clear();
    std::size_t size() const;

    static ToneData getEffectData(const std::vector<ToneData>& window);
    static ToneData getEffectDataNew(const std::vector<ToneData>& window);

private:
    FilterKind kind_;
    mutable std::mutex lock_;
    std::deque<ToneData> toneDataQueue_;
};

} // namespace pellomar
