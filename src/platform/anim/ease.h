// Easing functions and curves.
#pragma once

#include <vector>

namespace pellomar {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce
};

/// Eased progress for t in 0..1; 0 and 1 map exactly to 0 and 1.
float ease(Ease e, float t);

/// A curve through keys (time, value) with smooth (Hermite) segments; slopes are taken from the neighbours.
class AnimationCurve {
public:
    struct Key {
        float time, value;
    };
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    static AnimationCurve linear(float t0, float v0, float t1, float v1);
    static AnimationCurve easeInOut(float t0, float v0, float t1, float v1);
    float evaluate(float t) const;
    bool empty() const { return keys_.empty(); }
    const std::vector<Key>& keys() const { return keys_; }
    float length() const { return keys_.empty() ? 0 : keys_.back().time; }

private:
    std::vector<Key> keys_;
    std::vector<float> slopes_;
};

} // namespace pellomar
