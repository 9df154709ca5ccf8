// Routines: long flows written as C++20 coroutines on a behaviour.
//
//   Routine Game::intro(int level) {      // parameters by value: a reference would dangle
//       co_await wait::seconds(1.5f);
//       co_await showCard(level);         // another routine: resumes once it has finished
//       co_await wait::until([this] { return ready; });
//   }
//   startRoutine(intro(3));
//
// The first step runs inside the start call. A routine dies with its node's deactivation or destruction; it can be
// stopped by handle, by name or all at once, also from inside; a stopped one started again goes on where it stopped.
#pragma once

#include "platform/base/lifetime.h"

#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace pellomar {

class Behaviour;

enum class WaitKind : std::uint8_t { None, Frame, Seconds, RealSeconds, EndOfFrame, PhysicsStep, Until, Routine };

namespace detail {
struct RoutineState;
} // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(const Routine& other);
    Routine(Routine&& other) noexcept : state_(other.state_) { other.state_ = nullptr; }
    Routine& operator=(Routine other) noexcept {
        std::swap(state_, other.state_);
        return *this;
    }
    ~Routine();

    bool valid() const { return state_ != nullptr; }
    /// Ran to its end (or threw).
    bool done() const;
    /// Started and neither done nor stopped.
    bool running() const;
    const std::string& name() const;

    /// Awaiting a routine inside another starts it on the same behaviour and resumes once it is done.
    bool await_ready() const { return done(); }
    void await_suspend(std::coroutine_handle<> awaiting);
    void await_resume() const {}

private:
    friend class Behaviour;
    friend struct detail::RoutineState;
    explicit Routine(detail::RoutineState* state);
    detail::RoutineState* state_ = nullptr;
};

namespace detail {
struct RoutineState {
    Routine::Handle handle;
    Ref<Behaviour> owner;
    std::string name;
    std::function<bool()> until;
    RoutineState* waitingOn = nullptr; // a child routine
    double wakeAt = 0;
    std::int64_t waitFrame = 0;
    unsigned refs = 0;
    unsigned epoch = 0; // bumped when stopped, so that stale queue entries are skipped
    WaitKind wait = WaitKind::None;
    bool started = false;
    bool scheduled = false;
    bool finished = false;

    void retain() { ++refs; }
    void release();
    /// Resumes once; returns false when finished.
    bool resume();
};
} // namespace detail

struct Routine::promise_type {
    detail::RoutineState* state = nullptr;

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

/// What a routine can wait for.
namespace wait {
struct Awaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
/// The next frame.
inline Awaiter frame() { return {WaitKind::Frame}; }
/// Seconds of scene time (scaled); 0 still waits a frame.
inline Awaiter seconds(float s) { return {WaitKind::Seconds, s}; }
/// Seconds of unscaled time.
inline Awaiter realSeconds(float s) { return {WaitKind::RealSeconds, s}; }
/// The end of this frame, after drawing.
inline Awaiter endOfFrame() { return {WaitKind::EndOfFrame}; }
/// The next physics step.
inline Awaiter physicsStep() { return {WaitKind::PhysicsStep}; }
/// Until the predicate holds; it is checked once a frame, first on the next frame.
inline Awaiter until(std::function<bool()> predicate) { return {WaitKind::Until, 0, std::move(predicate)}; }
/// While the predicate holds.
inline Awaiter whileTrue(std::function<bool()> predicate) {
    return {WaitKind::Until, 0, [p = std::move(predicate)] { return !p(); }};
}
} // namespace wait

} // namespace pellomar
