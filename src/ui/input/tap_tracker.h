// Tells a lone tap from a double tap: a tap that no second tap follows within the window is confirmed as single
// once the window has passed; a second tap inside it is a double tap at once. The pending decision is a timer of its
// own, named for this tracker alone, so two nodes of one name never cancel each other's decisions.
#pragma once

#include "platform/base/callback.h"

#include <string>

namespace pellomar {

class Component;

class TapTracker {
public:
    /// `owner` is the component the decisions run for: they are skipped once it is gone.
    explicit TapTracker(Component& owner);
    ~TapTracker();
    TapTracker(const TapTracker&) = delete;

    float clickedInterval = 0.5f;
    Callback<void()> onSingle;
    Callback<void()> onDouble;

    /// Counts one tap at the current real time.
    void tap();
    /// Drops a pending decision.
    void cancel();
    int count() const { return count_; }

private:
    void decide();

    Component& owner_;
    std::string timerName_;
    double lastTapTime_ = 0;
    int count_ = 0;
    bool tapped_ = false;
};

/// A unique suffix for timer names of one component, so that name twins do not share timers.
std::string timerKey(const Component& owner);

} // namespace pellomar
