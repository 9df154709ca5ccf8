#include "game_kit/singing/tone_data_filter.h"

#include <cmath>

namespace pellomar {

namespace {
/// Neighbours of the median closer than this count towards the result.
constexpr float kNearMedianHz = 1.0f;
} // namespace

ToneData ToneDataFilter::frame(float fre, float amp) {
    ToneData data;
    data.fre = fre;
    data.fre1 = 0;
    data.freAmp = amp;
    return data;
}

ToneData ToneDataFilter::filterToneData(const ToneData& toneData) {
    std::lock_guard guard(lock_);
    toneDataQueue.push_back(toneData);
    const auto longest = static_cast<std::size_t>(std::max(settings_.CHECK_MAX_COUNT, 0));
    while (toneDataQueue.size() > longest) toneDataQueue.erase(toneDataQueue.begin());
    // The newest frame must hold a tone (NaN fails this too); it stays in the window either way.
    if (!checkToneData(toneData)) return {};
    if (toneDataQueue.size() < longest) return {};
    return getEffectData(toneDataQueue);
}

ToneData ToneDataFilter::getEffectData(const std::vector<ToneData>& toneDatas) const {
    std::vector<ToneData> usable;
    usable.reserve(toneDatas.size());
    for (const ToneData& d : toneDatas)
        if (d.fre > settings_.instrumentMinFre && d.fre <= settings_.instrumentMaxFre) usable.push_back(d);
    const int n = static_cast<int>(usable.size());
    if (n < settings_.CHECK_MIN_COUNT || n == 0) return {};
    // A stable sort: equal frequencies keep their window order.
    for (int i = 0; i < n - 1; ++i)
        for (int k = 0; k < n - 1 - i; ++k)
            if (usable[k].fre > usable[k + 1].fre) std::swap(usable[k], usable[k + 1]);
    float median = usable[(n - 1) / 2].fre;
    if (n % 2 == 0) median = (median + usable[n / 2].fre) * 0.5f;
    float sum = 0;
    float count = 0;
    for (const ToneData& d : usable)
        if (std::fabs(d.fre - median) < kNearMedianHz) {
            sum += d.fre;
            count += 1;
        }
    ToneData result;
    if (count >= static_cast<float>(settings_.CHECK_MIN_COUNT) && count > 0) {
        result.fre = sum / count;
        result.freAmp = static_cast<float>(settings_.SOUND_MAX);
    }
    return result;
}

void ToneDataFilter::clear() {
    std::lock_guard guard(lock_);
    toneDataQueue.clear();
}

std::size_t ToneDataFilter::size() const {
    std::lock_guard guard(lock_);
    return toneDataQueue.size();
}

} // namespace pellomar
