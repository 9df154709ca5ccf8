// A window whose picture has stayed still lets the main loop rest: it runs a frame a tenth of a second instead of a
// sixtieth, and wakes at once for a touch, a key or work another thread hands to the main thread. When nothing waits
// on frames at all (no frame hook, no routine waiting a frame, nothing playing), it sleeps until the soonest timer
// instead, or until woken. The window decides after each frame whether the next ones rest; headless runs never do.
#pragma once

#include <functional>

namespace pellomar::loop_rest {

/// Frames a second while the loop rests.
inline constexpr float kFrameRate = 10;

/// Whether the coming frames rest (main thread).
void set(bool resting);
bool on();

/// How long a resting loop may sleep past its frame before a frame has anything to do (seconds; infinity when only
/// an event can give it work, 0 when frames are wanted). The window sets it after each frame; `limitIdle` lowers it
/// for what the caller of the loop waits on itself.
void setIdle(double seconds);
void limitIdle(double seconds);
double idle();

/// A component whose frame hooks often have nothing to do answers for them itself (main thread): `idle` gives the
/// seconds until its hooks have work (0: every frame; infinity: only when something else wakes the loop). An empty
/// function takes the answer back.
void setHooksIdle(const void* component, std::function<double()> idle);
/// 0 for a component that gave no answer.
double hooksIdle(const void* component);

/// How a resting loop waits: a window's waiter returns early when an event of its own comes. None: it sleeps.
void setWaiter(std::function<void(double seconds)> waiter);
void wait(double seconds);

/// How a resting loop is woken from any thread; `wake` is called from the main-thread queue's posts while resting.
void setWaker(std::function<void()> waker);
void wake();

} // namespace pellomar::loop_rest
