#include "ui/input/tap_tracker.h"

#include "core/timing/timer.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"

#include <limits>

namespace pellomar {

std::string timerKey(const Component& owner) {
    static long serial = 0;
    return owner.node().name() + "#" + std::to_string(++serial);
}

TapTracker::TapTracker(Component& owner) : owner_(owner) {}

TapTracker::~TapTracker() { cancel(); }

void TapTracker::cancel() {
    if (!timerName_.empty() && Timer::HasTimer(timerName_)) Timer::DelTimer(timerName_);
}

void TapTracker::tap() {
    if (timerName_.empty()) timerName_ = timerKey(owner_);
    const double now = Time::unscaledNow();
    ++count_;
    if (now - lastTapTime_ > clickedInterval || !tapped_) {
        // A new sequence; its first tap waits for the window.
        count_ = 1;
        cancel();
        Timer::AddTimer(clickedInterval, timerName_)->OnCompleted(bind(&owner_, [this] { decide(); }));
    } else if (count_ >= 2) {
        cancel();
        count_ = 0;
        tapped_ = false; // the tap after a double tap opens a sequence of its own
        onDouble();
        return;
    }
    tapped_ = true;
    lastTapTime_ = now;
}

void TapTracker::decide() {
    const bool single = count_ == 1;
    count_ = 0;
    if (single) onSingle();
}

} // namespace pellomar
