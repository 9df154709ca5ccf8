/*
 * Runs coroutines as routines whose frame lives in a reference-counted state, shared by the
 * handles and by a parent that awaits it. A co_await only records in that state what is waited for
 * and suspends; resume() clears the record and runs the next step. An awaited child is started on
 * the parent's behaviour and kept alive by the parent.
 */
#include "platform/scene/routine.h"

#include "platform/base/fault.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/internal.h"
#include "platform/scene/time.h"

namespace pellomar {

Routine::Routine(detail::RoutineState* state) : state_(state) {
    if (state_) state_->retain();
}
Routine::Routine(const Routine& other) : state_(other.state_) {
    if (state_) state_->retain();
}
Routine::~Routine() {
    if (state_) state_->release();
}
bool Routine::done() const { return !state_ || state_->finished; }
bool Routine::running() const { return state_ && state_->scheduled && !state_->finished; }
const std::string& Routine::name() const {
    static const std::string none;
    return state_ ? state_->name : none;
}

Routine Routine::promise_type::get_return_object() {
    // The count starts at 0 and the returned handle makes it 1, so dropping that handle unstarted
    // frees the coroutine.
    state = new detail::RoutineState();
    state->handle = Handle::from_promise(*this);
    return Routine(state);
}

void Routine::promise_type::unhandled_exception() {
    reportCurrentException(state && !state->name.empty() ? "routine " + state->name : std::string("routine"));
    if (state) state->finished = true;
}

void detail::RoutineState::release() {
    if (--refs > 0) return;
    if (handle) handle.destroy();
    // A routine stopped while it awaited another still holds that one.
    if (waitingOn) waitingOn->release();
    delete this;
}

bool detail::RoutineState::resume() {
    if (finished || !handle) return false;
    // Cleared before the step, since the step's own co_await fills it in again.
    wait = WaitKind::None;
    retain(); // the step may drop the last outside handle
    handle.resume();
    if (handle.done()) finished = true;
    // Read before release(), which may delete this state.
    const bool more = !finished;
    release();
    return more;
}

void Routine::await_suspend(std::coroutine_handle<> awaiting) {
    auto parent = std::coroutine_handle<promise_type>::from_address(awaiting.address());
    detail::RoutineState* p = parent.promise().state;
    p->wait = WaitKind::Routine;
    p->waitingOn = state_;
    state_->retain();
    // A child already started is only waited for; a parent whose owner is gone does not start it.
    if (!state_->started) {
        if (Behaviour* owner = p->owner.get()) owner->startRoutine(*this);
    }
}

void wait::Awaiter::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    detail::RoutineState* s = h.promise().state;
    s->wait = kind;
    switch (kind) {
    case WaitKind::Seconds: s->wakeAt = Time::now() + amount; break;
    case WaitKind::RealSeconds: s->wakeAt = Time::unscaledNow() + amount; break;
    case WaitKind::Until: s->until = until; break;
    default: break;
    }
    // The frame count tells "this frame" from "a later one": nothing wakes in the frame it started waiting.
    s->waitFrame = Time::frameCount();
}

} // namespace pellomar
