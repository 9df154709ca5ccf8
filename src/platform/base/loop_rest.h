// A window whose picture has stayed still lets the main loop rest: it runs a frame a tenth of a second instead of a
// sixtieth, and wakes at once for a touch, a key or work another thread hands to the main thread. The window decides
// after each frame whether the next ones rest; headless runs never do.
#pragma once

#include <functional>

namespace pellomar::loop_rest {

/// Frames a second while the loop rests.
inline constexpr float kFrameRate = 10;

/// Whether the coming frames rest (main thread).
void set(bool resting);
bool on();

/// How a resting loop waits: a window's waiter returns early when an event of its own comes. None: it sleeps.
void setWaiter(std::function<void(double seconds)> waiter);
void wait(double seconds);

/// How a resting loop is woken from any thread; `wake` is called from the main-thread queue's posts while resting.
void setWaker(std::function<void()> waker);
void wake();

} // namespace pellomar::loop_rest
