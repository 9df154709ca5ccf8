// The real clock read at the moment of asking, for what times a wait from outside the frame's own clock.
#pragma once

namespace pellomar {

/// Seconds on the clock of `Time::sinceStart`, read now: in a window, what the current frame has taken so far is
/// added; headless, it is the virtual clock's.
double sinceStartNow();

} // namespace pellomar
