/*
 * Turns a short run of pitch readings into one steady frequency, or a default ToneData when they
 * disagree. filter queues each reading under lock_ and passes a copy of the window to the
 * evaluator for its kind. Both evaluators sort the in-range readings, take the median and average
 * what lies within 1 Hz of it, so a single stray value does not pull the result.
 */
#include "practice/tuner/tone_filter.h"

#include "utils/log/log.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {

struct Spread {
    std::vector<float> sorted;
    float median = 0;
};

// The in-range readings sorted, and their median; empty when too few lie in range.
Spread spreadOf(const std::vector<ToneData>& window) {
    Spread s;
    for (const auto& r : window)
        if (r.fre > ToneFilter::instrumentMinFre && r.fre <= ToneFilter::instrumentMaxFre) s.sorted.push_back(r.fre);
    if (static_cast<int>(s.sorted.size()) < ToneFilter::CHECK_MIN_COUNT) {
        s.sorted.clear();
        return s;
    }
    std::stable_sort(s.sorted.begin(), s.sorted.end());
    const std::size_t n = s.sorted.size();
    // With an even count the two middle values are averaged, so the median may be a value nobody
    // read.
    s.median = n % 2 == 1 ? s.sorted[(n - 1) / 2] : (s.sorted[(n - 1) / 2] + s.sorted[n / 2]) / 2.0f;
    return s;
}

// The amplitude is a fixed constant and not the loudness of the readings averaged.
ToneData accepted(float fre) {
    ToneData d;
    d.fre = fre;
    d.freAmp = static_cast<float>(ToneFilter::SOUND_MAX);
    return d;
}

} // namespace

ToneData ToneFilter::getEffectData(const std::vector<ToneData>& window) {
    const Spread s = spreadOf(window);
    if (s.sorted.empty()) return {};
    int count = 0;
    float sum = 0;
    for (float f : s.sorted)
        if (std::fabs(f - s.median) < 1.0f) {
            ++count;
            sum += f;
        }
    // Readings of 440, 440.4, 440.8 and 452 have the median 440.6; three lie within 1 Hz and
    // average 440.4, while 452 is ignored.
    return count >= CHECK_MIN_COUNT ? accepted(sum / static_cast<float>(count)) : ToneData{};
}

ToneData ToneFilter::getEffectDataNew(const std::vector<ToneData>& window) {
    const Spread s = spreadOf(window);
    if (s.sorted.empty()) return {};
    int count = 0;
    float sum = 0;
    float widest = 0;
    for (float f : s.sorted) {
        const float d = std::fabs(f - s.median);
        widest = std::max(widest, d);
        if (d < 1.0f) {
            ++count;
            sum += f;
        }
    }
    // Readings of 440, 440.5 and 455 pass with two close ones, since the widest stray is 14.5 Hz,
    // and give 440.25. With 465 as the third they fail. Either way ok needs a count of at least 2,
    // so the division below never meets zero.
    const bool ok = count >= CHECK_MIN_COUNT || (widest < 20.0f && count >= 2);
    std::string line = "FreData__________" + std::to_string(sum) + "/" + std::to_string(count) + "________";
    for (float f : s.sorted) line += "  " + std::to_string(f);
    Log::E("Tuner", line, false);
    return ok ? accepted(sum / static_cast<float>(count)) : ToneData{};
}

ToneData ToneFilter::filter(const ToneData& reading) {
    std::vector<ToneData> window;
    {
        std::lock_guard guard(lock_);
        toneDataQueue_.push_back(reading);
        const std::size_t keep = kind_ == FilterKind::Standard ? CHECK_MAX_COUNT : CHECK_MAX_COUNT - 1;
        while (toneDataQueue_.size() > keep) toneDataQueue_.pop_front();
        const std::size_t needed = kind_ == FilterKind::Standard ? CHECK_MAX_COUNT : CHECK_MIN_COUNT;
        // A reading of zero or less gives no result but keeps its place in the queue. A standard
        // window can still succeed with one such entry, as three good ones remain; a lenient
        // window of three cannot.
        if (reading.fre <= 0 || toneDataQueue_.size() < needed) return {};
        // The copy lets the evaluation and its logging run after the lock is released.
        window.assign(toneDataQueue_.begin(), toneDataQueue_.end());
    }
    return kind_ == FilterKind::Standard ? getEffectData(window) : getEffectDataNew(window);
}

void ToneFilter::clear() {
    std::lock_guard guard(lock_);
    toneDataQueue_.clear();
}

std::size_t ToneFilter::size() const {
    std::lock_guard guard(lock_);
    return toneDataQueue_.size();
}

} // namespace pellomar
