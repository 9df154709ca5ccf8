#include "game_kit/rules/held_tone.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// Silence this long between two readings ends the tone: the listener reports only what it hears.
constexpr float kGap = 0.2f;
// A voice glides when, over the last stretch given, with no pause and no leap (two readings in a row a quarter tone
// apart are a leap to another note), its pitch moved one way at the speed given or faster (a third of a semitone a
// second), along a line that explains most of how it moved. A vibrato comes back within its period, a note sung after
// a leap or a scoop stands still from its start, and a child sliding up and down passes every note of a game for a
// moment.
constexpr float kSlideSeconds = 0.6f;
constexpr float kFrameSlack = 0.05f;
constexpr double kSlideCentsASecond = 30;
constexpr double kSlideExplained = 0.5;
constexpr float kLeapCents = 50;

float centsApart(float a, float b) { return 1200 * std::log2(a / b); }
} // namespace

HeldTone::HeldTone(float seconds, float cents) : seconds_(seconds), band_(std::exp2(cents / 1200)) {}

bool HeldTone::near(float frequency) const { return frequency <= tone_ * band_ && frequency >= tone_ / band_; }

bool HeldTone::hear(float frequency, float now) {
    if (!track(frequency, now) || told_ || now - since_ < seconds_ || sliding()) return false;
    told_ = true;
    return true;
}

void HeldTone::follow(float frequency, float now) { track(frequency, now); }

bool HeldTone::holds(float frequency, float now) {
    return track(frequency, now) && now - since_ >= seconds_ && !sliding();
}

bool HeldTone::sliding() const {
    // The readings come with the frames: the stretch they span falls short of its length by a frame at most.
    if (path_.empty() || path_.back().first - path_.front().first < kSlideSeconds - kFrameSlack) return false;
    // The straight line that best fits the readings' pitch over the stretch, and how much of their spread it explains.
    double n = 0, t = 0, c = 0, tt = 0, tc = 0, cc = 0;
    for (const auto& [at, frequency] : path_) {
        const double x = at - path_.back().first, y = centsApart(frequency, path_.back().second);
        n += 1, t += x, c += y, tt += x * x, tc += x * y, cc += y * y;
    }
    const double spreadT = tt - t * t / n, spreadC = cc - c * c / n, together = tc - t * c / n;
    if (spreadT <= 0 || spreadC <= 0) return false;
    const double centsASecond = together / spreadT;
    const double explained = together * together / (spreadT * spreadC);
    return std::fabs(centsASecond) >= kSlideCentsASecond && explained >= kSlideExplained;
}

void HeldTone::waver(float frequency, float now) {
    // The voice goes on along its path, though the filter let none of it by.
    if (frequency > 0) extendPath(frequency, now);
    if (since_ < 0 || !(frequency > 0) || now - last_ > kGap || !near(frequency)) return;
    last_ = now;
}

void HeldTone::extendPath(float frequency, float now) {
    if (now - pathLast_ > kGap || (!path_.empty() && std::fabs(centsApart(frequency, path_.back().second)) >= kLeapCents))
        path_.clear();
    path_.emplace_back(now, frequency);
    pathLast_ = now;
    while (path_.size() > 1 && path_[1].first <= now - kSlideSeconds) path_.pop_front();
}

bool HeldTone::track(float frequency, float now) {
    if (!(frequency > 0)) {
        since_ = -1;
        struck_ = false;
        path_.clear();
        return false;
    }
    const bool gap = now - last_ > kGap;
    extendPath(frequency, now);
    last_ = now;
    if (since_ < 0 || gap || !near(frequency)) {
        tone_ = frequency;
        since_ = now;
        told_ = false;
        // A path that begins with this reading came out of silence or with a leap: nothing glided into it.
        struck_ = path_.size() == 1;
        return false;
    }
    return true;
}

} // namespace pellomar
