#include "game_kit/rules/held_tone.h"

namespace pellomar {

namespace {
// A quarter tone either side of the tone first heard.
constexpr float kQuarterTone = 1.0293022f;
// Silence this long between two readings ends the tone: the listener reports only what it hears.
constexpr float kGap = 0.2f;

bool near(float frequency, float tone) { return frequency <= tone * kQuarterTone && frequency >= tone / kQuarterTone; }
} // namespace

bool HeldTone::hear(float frequency, float now) {
    if (!track(frequency, now) || told_ || now - since_ < seconds_) return false;
    told_ = true;
    return true;
}

void HeldTone::follow(float frequency, float now) { track(frequency, now); }

void HeldTone::waver(float frequency, float now) {
    if (since_ < 0 || !(frequency > 0) || now - last_ > kGap || !near(frequency, tone_)) return;
    last_ = now;
}

bool HeldTone::track(float frequency, float now) {
    if (!(frequency > 0)) {
        since_ = -1;
        return false;
    }
    const bool gap = now - last_ > kGap;
    last_ = now;
    if (since_ < 0 || gap || !near(frequency, tone_)) {
        tone_ = frequency;
        since_ = now;
        told_ = false;
        return false;
    }
    return true;
}

} // namespace pellomar
