// How long the engine's frames have nothing to do: what lets a still window sleep instead of running frames.
#pragma once

namespace pellomar {

class Engine;

/// Seconds of real time until a frame of `engine` has work of its own: 0 while a frame hook is registered, a
/// component waits for its first frame, a node waits to be destroyed or a routine waits on frames or a condition;
/// otherwise until the soonest timed wait, delayed call or timed destroy; infinity when nothing waits at all. Work
/// that comes from outside (input, the main-thread queue) is not counted: it wakes the loop itself.
double idleFor(Engine& engine);

} // namespace pellomar
