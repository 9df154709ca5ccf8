#include "game_kit/rules/held_tone.h"

#include <cmath>

namespace pellomar {

namespace {
// Silence this long between two readings ends the tone: the listener reports only what it hears.
constexpr float kGap = 0.2f;
} // namespace

HeldTone::HeldTone(float seconds, float cents) : seconds_(seconds), band_(std::exp2(cents / 1200)) {}

bool HeldTone::near(float frequency) const { return frequency <= tone_ * band_ && frequency >= tone_ / band_; }

bool HeldTone::hear(float frequency, float now) {
    if (!track(frequency, now) || told_ || now - since_ < seconds_) return false;
    told_ = true;
    return true;
}

void HeldTone::follow(float frequency, float now) { track(frequency, now); }

bool HeldTone::holds(float frequency, float now) { return track(frequency, now) && now - since_ >= seconds_; }

void HeldTone::waver(float frequency, float now) {
    if (since_ < 0 || !(frequency > 0) || now - last_ > kGap || !near(frequency)) return;
    last_ = now;
}

bool HeldTone::track(float frequency, float now) {
    if (!(frequency > 0)) {
        since_ = -1;
        return false;
    }
    const bool gap = now - last_ > kGap;
    last_ = now;
    if (since_ < 0 || gap || !near(frequency)) {
        tone_ = frequency;
        since_ = now;
        told_ = false;
        return false;
    }
    return true;
}

} // namespace pellomar
