/*
 * Keeps a behaviour's routines and delayed calls and wakes them as the engine steps its phases.
 * Starting a routine or adding a delayed call puts the behaviour on the engine's ticking list
 * unless ticking_ says it is there; step then runs what is due and reports whether anything is
 * left. Every entry of routines_ holds a reference on its state, taken at the start and released
 * on removal. FrameAccess::idleFor reads the same two lists to tell how long the loop may rest.
 */
#include "platform/scene/behaviour.h"

#include "platform/base/log.h"
#include "platform/scene/internal.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <algorithm>
#include <limits>

namespace pellomar {

Behaviour::~Behaviour() {
    for (auto* s : routines_) s->release();
}

Routine Behaviour::startRoutine(Routine routine, std::string name) {
    detail::RoutineState* s = routine.state_;
    if (!s || s->finished) return routine;
    if (!isActiveAndEnabled()) {
        logWarning("{} on \"{}\" is inactive: routine {} not started", typeName(), node().name(), name);
        return routine;
    }
    if (!name.empty()) s->name = std::move(name);
    // A routine already scheduled is not listed again, which would step it twice in a phase; at
    // most its name has changed.
    if (s->scheduled) return routine;
    s->owner = Ref<Behaviour>(this);
    s->started = true;
    s->scheduled = true;
    ++s->epoch;
    s->retain();
    // Listed before its first step runs, so that a step which stops its own routine finds it here.
    routines_.push_back(s);
    if (!ticking_) FrameAccess::tick(*this);
    if (!s->resume()) stopRoutine(routine);
    return routine;
}

void Behaviour::stopRoutine(const Routine& routine) {
    detail::RoutineState* s = routine.state_;
    if (!s) return;
    for (auto it = routines_.begin(); it != routines_.end(); ++it)
        if (*it == s) {
            routines_.erase(it);
            s->scheduled = false;
            ++s->epoch;
            s->release();
            return;
        }
}

void Behaviour::stopRoutine(std::string_view name) {
    // Matches are gathered first because stopRoutine erases from routines_, which would invalidate
    // this loop's iterators. Routines that share the name all stop.
    std::vector<detail::RoutineState*> hit;
    for (auto* s : routines_)
        if (s->name == name) hit.push_back(s);
    for (auto* s : hit) stopRoutine(Routine(s));
}

void Behaviour::stopRoutines() {
    // The list is moved out first, so that anything a release sets off finds routines_ empty and
    // cannot disturb the loop.
    auto all = std::move(routines_);
    routines_.clear();
    for (auto* s : all) {
        s->scheduled = false;
        ++s->epoch;
        s->release();
    }
}

void Behaviour::stopOnDeactivate() {
    stopRoutines();
    // Delayed calls, like routines, do not survive deactivation.
    delayed_.clear();
}

void Behaviour::invoke(std::string method, float delay, float interval) {
    const TypeInfo* type = typeInfo();
    if (!type || !type->method(method)) {
        logError("invoke: {} has no method \"{}\"", typeName(), method);
        return;
    }
    if (!isActiveAndEnabled()) return;
    // The due time is absolute and a negative delay counts as zero. A filled method name marks a
    // call by name; `after` leaves it empty, which is how step tells the two apart and why
    // cancelInvokes spares callbacks.
    delayed_.push_back({std::move(method), {}, Time::now() + std::max(0.0f, delay), interval, false});
    if (!ticking_) FrameAccess::tick(*this);
}

void Behaviour::cancelInvoke(std::string_view method) {
    std::erase_if(delayed_, [&](const Delayed& d) { return d.method == method; });
}
void Behaviour::cancelInvokes() {
    std::erase_if(delayed_, [](const Delayed& d) { return !d.method.empty(); });
}
bool Behaviour::isInvoking(std::string_view method) const {
    for (auto& d : delayed_)
        if (d.method == method) return true;
    return false;
}

void Behaviour::after(float delay, Callback<void()> callback, bool unscaled) {
    if (!isActiveAndEnabled()) return;
    const double now = unscaled ? Time::unscaledNow() : Time::now();
    delayed_.push_back({{}, std::move(callback), now + std::max(0.0f, delay), 0, unscaled});
    if (!ticking_) FrameAccess::tick(*this);
}

namespace {
/// Whether a routine wakes in this phase. Nothing wakes in the frame it began waiting, but an end-of-frame wait.
bool isDue(detail::RoutineState& s, WaitKind phase, std::int64_t frame) {
    if (!s.scheduled || s.finished) return false;
    const bool later = s.waitFrame < frame;
    switch (s.wait) {
    case WaitKind::None:
    case WaitKind::Frame: return later && phase == WaitKind::Frame;
    case WaitKind::Seconds: return later && phase == WaitKind::Frame && Time::now() >= s.wakeAt;
    case WaitKind::RealSeconds: return later && phase == WaitKind::Frame && Time::unscaledNow() >= s.wakeAt;
    case WaitKind::EndOfFrame: return phase == WaitKind::EndOfFrame;
    case WaitKind::PhysicsStep: return later && phase == WaitKind::PhysicsStep;
    case WaitKind::Until: {
        if (!later || phase != WaitKind::Frame) return false;
        // Starts false, so a predicate that does not complete leaves the routine waiting. A
        // missing predicate counts as due.
        bool due = false;
        guard("routine wait", [&] { due = !s.until || s.until(); });
        return due;
    }
    case WaitKind::Routine:
        // A routine that was stopped counts as well as one that finished; otherwise its waiter
        // would never wake.
        return phase == WaitKind::Frame && (!s.waitingOn || s.waitingOn->finished || !s.waitingOn->scheduled);
    }
    return false;
}
} // namespace

namespace {
/// Real seconds until `at` on the scene clock (scaled: a stopped clock never gets there) or the unscaled one.
double realSecondsUntil(double at, bool unscaled) {
    const double left = at - (unscaled ? Time::unscaledNow() : Time::now());
    if (unscaled) return left;
    const float scale = Time::scale();
    // At scale 0.5, two seconds left on the scene clock take four real seconds.
    return scale > 0 ? left / scale : std::numeric_limits<double>::infinity();
}
} // namespace

double FrameAccess::idleFor(const Behaviour& b) {
    // Stays infinite when nothing is timed; an overdue entry gives a negative time, which the last
    // line raises to zero.
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto* s : b.routines_) {
        if (!s->scheduled || s->finished) continue;
        switch (s->wait) {
        case WaitKind::Seconds: soonest = std::min(soonest, realSecondsUntil(s->wakeAt, false)); break;
        case WaitKind::RealSeconds: soonest = std::min(soonest, realSecondsUntil(s->wakeAt, true)); break;
        // The routine awaited runs on the same behaviour and counts for itself.
        case WaitKind::Routine: break;
        // The other waits have no known time and must be looked at every frame, so there is no
        // rest at all.
        default: return 0;
        }
    }
    for (const auto& d : b.delayed_) soonest = std::min(soonest, realSecondsUntil(d.at, d.unscaled));
    return std::max(0.0, soonest);
}

bool Behaviour::step(WaitKind phase) {
    const std::int64_t frame = Time::frameCount();
    // Most routines sleep; find the ones that wake before paying for a safe copy of the list.
    std::size_t firstDue = routines_.size();
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (isDue(*routines_[i], phase, frame)) {
            firstDue = i;
            break;
        }
    if (firstDue < routines_.size()) {
        std::vector<detail::RoutineState*> snapshot(routines_.begin() + static_cast<long>(firstDue), routines_.end());
        // Each state is retained because a resumed routine may stop others, and the loop still
        // reads them afterwards.
        for (auto* s : snapshot) s->retain();
        bool first = true;
        for (auto* s : snapshot) {
            // The first was found due above; checking a predicate twice could see it change.
            const bool due = first || isDue(*s, phase, frame);
            first = false;
            // Tested again for each routine, since one resumed earlier in this loop may have
            // disabled the behaviour.
            if (due && s->scheduled && isActiveAndEnabled()) {
                // The old wait is cleared before resuming, because the resumed routine may set a
                // new one.
                if (s->waitingOn) {
                    s->waitingOn->release();
                    s->waitingOn = nullptr;
                }
                s->until = nullptr;
                if (!s->resume()) stopRoutine(Routine(s));
            }
        }
        for (auto* s : snapshot) s->release();
    }
    if (phase == WaitKind::Frame && !delayed_.empty()) {
        const double now = Time::now(), unscaledNow = Time::unscaledNow();
        // Index loop: a call may add or cancel delayed calls.
        for (std::size_t i = 0; i < delayed_.size() && isActiveAndEnabled(); ++i) {
            Delayed& d = delayed_[i];
            if ((d.unscaled ? unscaledNow : now) < d.at) continue;
            // Copied out because the erase below, or a call that changes delayed_, would leave `d`
            // dangling.
            std::string method = d.method;
            Callback<void()> callback = d.callback;
            // The interval is added to the due time, not to now, which keeps the rhythm. Due at
            // 1.0 with interval 0.5, a frame at 1.6 runs the call once and sets 1.5, so the next
            // frame runs it again.
            if (d.interval > 0) d.at += d.interval;
            else {
                delayed_.erase(delayed_.begin() + static_cast<long>(i));
                // At index 0 this wraps round, and the loop's increment brings it back to 0, where
                // the next entry now lies.
                --i;
            }
            if (!method.empty()) {
                guardAt([&] { return typeName() + "." + method; }, [&] { typeInfo()->call(*this, method, {}); });
            } else {
                guard("delayed call", [&] { callback(); });
            }
        }
    }
    return !routines_.empty() || !delayed_.empty();
}

} // namespace pellomar
