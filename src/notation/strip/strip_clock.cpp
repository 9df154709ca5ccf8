/*
 * Turns the distance a strip has scrolled into beats and score time, and back and forth into a
 * slider value. The constructor works out one speed a beat, which timeAt uses to interpolate
 * inside the beat, while speed() gives the strip's even overall pace. Divisors are tested with
 * positive() first.
 */
#include "notation/strip/strip_clock.h"

#include "engines/score/render_tree.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// NaN and infinity fail too, so a broken length yields speed 0 instead of spreading.
bool positive(float x) { return x > 0 && std::isfinite(x); }
} // namespace

StripClock::StripClock(std::vector<StripBeat> beats, float totalWidth, float totalTime)
    : beats_(std::move(beats)), totalWidth_(totalWidth), totalTime_(totalTime) {
    speeds_.reserve(beats_.size());
    // One entry for each beat, zeros included, so an index into beats_ also fits speeds_.
    for (const StripBeat& b : beats_) speeds_.push_back(positive(b.time) && positive(b.width) ? b.width / b.time : 0);
}

std::vector<StripBeat> StripClock::beatsOf(const Array<BeatRender>& beats) {
    std::vector<StripBeat> spans;
    spans.reserve(beats.size());
    for (const BeatRender& b : beats) spans.push_back({b.beatOffsetWidth, b.beatWidth, b.beatOffsetTime, b.beatTime});
    return spans;
}

float StripClock::speed() const { return positive(totalTime_) ? totalWidth_ / totalTime_ : 0; }

bool StripClock::reached(float displacement, int index, float judgeOffset) const {
    if (index < 0 || index >= size()) return false;
    return displacement + judgeOffset >= beats_[static_cast<std::size_t>(index)].offsetWidth;
}

float StripClock::timeAt(float displacement, int next, float previous) const {
    if (next < 0 || next >= size()) return previous;
    const float speed = speeds_[static_cast<std::size_t>(next)];
    if (speed <= 0) return previous;
    const StripBeat& b = beats_[static_cast<std::size_t>(next)];
    // A beat at width 200 and time 2 with speed 100 gives, at displacement 150, 2 + (150 - 200) /
    // 100 = 1.5.
    return b.offsetTime + (displacement - b.offsetWidth) / speed;
}

int StripClock::beatAt(float position) const {
    // Needs offsets in ascending order. With starts 0, 100 and 200, position 100 finds the third
    // beat as the first one after it and returns index 1.
    const auto after = std::upper_bound(beats_.begin(), beats_.end(), position,
                                        [](float x, const StripBeat& b) { return x < b.offsetWidth; });
    return after == beats_.begin() ? 0 : static_cast<int>(after - beats_.begin()) - 1;
}

bool StripClock::atEnd(float displacement, bool inclusive) const {
    return inclusive ? displacement - totalWidth_ >= 0 : displacement - totalWidth_ > 0;
}

float SliderMapping::value(float displacement) const { return positive(playSpan) ? displacement / playSpan : 0; }

float SliderMapping::displacement(float value) const { return positive(dragSpan) ? value * dragSpan : 0; }

} // namespace pellomar
