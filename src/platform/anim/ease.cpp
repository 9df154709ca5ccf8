/*
 * Maps progress to eased progress with fixed formulas, and evaluates keyed curves over time. A
 * curve does its costly work once: the constructor cleans and sorts the keys and stores a slope
 * for each, and evaluate then finds the segment and blends its two keys with their slopes. keys_
 * and slopes_ therefore run in parallel and must keep the same length and order.
 */
#include "platform/anim/ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pellomar {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
// Four arcs of one parabola, each shifted so that it meets its neighbours at 1. The first ends at
// t = 1 / 2.75, where 7.5625 * t * t is 1; the second dips to 0.75 at 1.5 / 2.75. The comma
// expressions shift t before it is squared.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) return t -= 1.5f / 2.75f, 7.5625f * t * t + 0.75f;
    if (t < 2.5f / 2.75f) return t -= 2.25f / 2.75f, 7.5625f * t * t + 0.9375f;
    return t -= 2.625f / 2.75f, 7.5625f * t * t + 0.984375f;
}
} // namespace

float ease(Ease e, float t) {
    // Written as a negation so that NaN also gives 0.
    if (!(t > 0)) return 0;
    // The ends are fixed here because some formulas only come close: OutExpo at 1 would give 1 -
    // 1/1024.
    if (t >= 1) return 1;
    // s sets how far the Back eases overshoot, about a tenth of the range; s2 is the larger value
    // for InOutBack, whose halves each have half the range.
    constexpr float s = 1.70158f, s2 = s * 1.525f;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
        const float c = 2 * kPi / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                        : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
    }
    case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
    case Ease::OutBack: return 1 + (s + 1) * std::pow(t - 1, 3.0f) + s * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
    // The in form is the out form turned round in both time and value; InOutBounce joins the two
    // at half scale.
    case Ease::InBounce: return 1 - bounceOut(1 - t);
    case Ease::OutBounce: return bounceOut(t);
    case Ease::InOutBounce: return t < 0.5f ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the cases above, which is treated as linear.
    return t;
}

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // Non-finite keys go before the sort, because a NaN time would break the ordering that
    // std::sort requires.
    std::erase_if(keys_, [](const Key& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    std::sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    slopes_.resize(keys_.size(), 0);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        // A single key has no neighbour to take a slope from and keeps 0.
        if (keys_.size() < 2) break;
        // An inner key takes the slope between its two neighbours, an end key that of its only
        // segment. Keys (0, 0), (1, 10) and (2, 0) get the slopes 10, 0 and -10, so the curve is
        // level at its peak.
        const Key& a = keys_[i == 0 ? 0 : i - 1];
        const Key& b = keys_[i + 1 < keys_.size() ? i + 1 : i];
        slopes_[i] = b.time > a.time ? (b.value - a.value) / (b.time - a.time) : 0;
    }
}

AnimationCurve AnimationCurve::linear(float t0, float v0, float t1, float v1) {
    // Both keys get the slope of the line between them, which makes the cubic in evaluate a
    // straight line.
    return AnimationCurve({{t0, v0}, {t1, v1}});
}

AnimationCurve AnimationCurve::easeInOut(float t0, float v0, float t1, float v1) {
    AnimationCurve c({{t0, v0}, {t1, v1}});
    // Flat ends replace the computed slopes, so the curve starts and stops gently: a quarter of
    // the way along it has covered 0.15625 of the change.
    c.slopes_ = {0, 0};
    return c;
}

float AnimationCurve::evaluate(float t) const {
    if (keys_.empty()) return 0;
    // Outside the keys the nearest end value is held; a NaN time gives the first.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
    // The search finds the first key later than t, so i is the one at or before it. The two end
    // checks above guarantee that both i and i + 1 exist.
    const std::size_t i = static_cast<std::size_t>(it - keys_.begin()) - 1;
    const Key &a = keys_[i], &b = keys_[i + 1];
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    const float u = (t - a.time) / dt, u2 = u * u, u3 = u2 * u;
    // A cubic Hermite blend that passes through both values with the stored slopes. The slopes are
    // per unit of time while u runs from 0 to 1, so they are scaled by dt.
    return (2 * u3 - 3 * u2 + 1) * a.value + (u3 - 2 * u2 + u) * dt * slopes_[i] + (-2 * u3 + 3 * u2) * b.value +
           (u3 - u2) * dt * slopes_[i + 1];
}

} // namespace pellomar
