/*
 * Turns a stream of jumpy tuner readings into a steady frequency, or into the zero record while
 * there is none. A reading enters through `filter`, which updates the sliding window under the
 * lock and hands a copy to `evaluate`. That step keeps no state: it takes the median of the
 * in-range readings and averages those near it. The presets differ in window length and in how
 * many readings must agree.
 */
#include "engines/audio/steady_pitch_filter.h"

#include "platform/base/log.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pellomar {

SteadyPitchSettings SteadyPitchSettings::standard() { return {}; }

SteadyPitchSettings SteadyPitchSettings::lenient() {
    SteadyPitchSettings s;
    s.window = 3;
    s.needed = 3;
    s.agreeWhenClose = 2;
    s.closeSpreadHz = 20;
    s.logsEvaluations = true;
    return s;
}

SteadyPitchSettings SteadyPitchSettings::singing(int window, int agree) {
    SteadyPitchSettings s;
    // A negative length would turn huge in the `size_t` cast in `filter`, and the window would
    // never shrink.
    s.window = std::max(window, 0);
    s.needed = s.window;
    s.usable = std::max(agree, 1);
    s.agree = std::max(agree, 1);
    return s;
}

ToneData SteadyPitchFilter::reading(float fre, float amp) {
    ToneData data;
    data.fre = fre;
    data.freAmp = amp;
    return data;
}

ToneData SteadyPitchFilter::evaluate(const SteadyPitchSettings& settings, std::span<const ToneData> window) {
    std::vector<float> usable;
    usable.reserve(window.size());
    for (const ToneData& r : window)
        if (r.fre > settings.minHz && r.fre <= settings.maxHz) usable.push_back(r.fre);
    const int n = static_cast<int>(usable.size());
    if (n == 0 || n < settings.usable) return {};
    std::stable_sort(usable.begin(), usable.end());
    // With an even count this is the lower of the two middle values, averaged with the upper one
    // below. For 439.8, 440, 440.4 and 880 the median is 440.2; 880 strays too far, and the other
    // three average about 440.07.
    float median = usable[static_cast<std::size_t>((n - 1) / 2)];
    if (n % 2 == 0) median = (median + usable[static_cast<std::size_t>(n / 2)]) * 0.5f;
    int count = 0;
    float sum = 0;
    float widest = 0;
    for (float f : usable) {
        const float away = std::fabs(f - median);
        widest = std::max(widest, away);
        if (away < settings.nearHz) {
            ++count;
            sum += f;
        }
    }
    if (settings.logsEvaluations) {
        std::string line = "FreData__________" + std::to_string(sum) + "/" + std::to_string(count) + "________";
        for (float f : usable) line += "  " + std::to_string(f);
        logError("{}", line);
    }
    // The lenient way through: 440, 441.5 and 442 have only two readings within 1 Hz of the median
    // 441.5, but none strays 20 Hz, so under `lenient` the two give 441.75.
    const bool close =
        settings.agreeWhenClose > 0 && widest < settings.closeSpreadHz && count >= settings.agreeWhenClose;
    // Two readings far apart, such as 220 and 330, are both 55 Hz from their median 275, so the
    // count can be 0 and must not reach the division.
    if (count == 0 || (count < settings.agree && !close)) return {};
    ToneData result;
    result.fre = sum / static_cast<float>(count);
    result.freAmp = static_cast<float>(settings.amplitude);
    return result;
}

ToneData SteadyPitchFilter::filter(const ToneData& reading) {
    std::vector<ToneData> copy;
    {
        std::lock_guard guard(lock_);
        window_.push_back(reading);
        while (window_.size() > static_cast<std::size_t>(settings_.window)) window_.pop_front();
        // The reading is already stored here, so silence yields no result yet still pushes older
        // tones out of the window.
        if (!holdsTone(reading) || window_.size() < static_cast<std::size_t>(settings_.needed)) return {};
        copy.assign(window_.begin(), window_.end());
    }
    return evaluate(settings_, copy);
}

void SteadyPitchFilter::clear() {
    std::lock_guard guard(lock_);
    window_.clear();
}

std::size_t SteadyPitchFilter::size() const {
    std::lock_guard guard(lock_);
    return window_.size();
}

} // namespace pellomar
