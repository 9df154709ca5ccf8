/*
 * Runs tweens: timed changes of a value, driven by step once per frame. The factories build a
 * TweenState whose begin closure records the start and whose apply closure writes the value for an
 * eased progress, and make puts it in one shared active list at once, so a tween runs without a
 * play call. Tween handles share that state and change its settings or its clock. A Sequence is
 * itself a tween whose apply drives child tweens taken out of the list. Settings that begin reads,
 * such as from and relative, must be set before the first step past the delay.
 */
#include "platform/anim/tween.h"

#include "platform/base/fault.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/ui/rect_transform.h"

#include <glm/ext/scalar_constants.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace pellomar {

namespace detail {
struct TweenState {
    Ref<Trackable> target;
    // Tells a tween that never had a target, such as a sequence, from one whose target has gone;
    // both have an empty target.
    bool hasTarget = false;
    // These pointers are only compared, not followed, so a stale one does no harm by itself.
    std::vector<const Trackable*> keys; // what kill-by-target matches
    std::string id;
    float duration = 0, delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease easing = Ease::OutQuad;
    AnimationCurve curve;
    bool from = false, relative = false, snapping = false, unscaled = false;
    float time = 0; // since creation, delay included
    bool begun = false, complete = false, killed = false, paused = false, inSequence = false;
    std::function<void(TweenState&)> begin;
    std::function<void(TweenState&, float value)> apply;
    Callback<void()> onStart, onUpdate, onComplete, onKill;
    // Sequences.
    struct Child {
        float at;
        std::shared_ptr<TweenState> tween;
    };
    std::vector<Child> children;
    float lastEnd = 0, lastStart = 0;

    float total() const {
        // An endless tween has no end to reach, so the comparison with total in step does not
        // finish it.
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return duration * static_cast<float>(std::max(1, loops));
    }
    bool alive() const { return !killed && !complete; }
    bool targetGone() const { return hasTarget && !target; }

    float eased(float t) const { return curve.empty() ? ease(easing, t) : curve.evaluate(t * curve.length()); }

    /// Applies the state at a time after the delay.
    void applyAt(float t) {
        if (!apply) return;
        // With no duration there is no progress to divide out, so the tween goes straight to where
        // its last loop would end, without easing. Two Yoyo loops end back at 0, three Incremental
        // loops at 3.
        if (duration <= 0) {
            const int last = loops < 0 ? 0 : std::max(1, loops) - 1;
            const bool back = loopType == LoopType::Yoyo && last % 2 == 1;
            apply(*this, back ? 0.0f : (loopType == LoopType::Incremental ? float(last) + 1 : 1.0f));
            return;
        }
        const float end = total();
        int loop;
        float local;
        // The end is pinned to the full last loop, because the division below would spill into a
        // loop that does not exist: duration 1 with 2 loops at t 2 would give loop 2 at progress
        // 0.
        if (t >= end) {
            loop = std::max(1, loops) - 1;
            local = duration;
        } else {
            loop = static_cast<int>(std::floor(t / duration));
            local = t - float(loop) * duration;
        }
        float progress = std::clamp(local / duration, 0.0f, 1.0f);
        // Odd Yoyo loops run the progress backwards before easing, so the way back retraces the
        // same curve. With duration 1 at t 1.25, loop is 1 and progress 0.25 becomes 0.75.
        if (loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1 - progress;
        float v = eased(progress);
        // Each Incremental loop starts one whole step further: the second loop gives values from 1
        // to 2, which carries the tweened value past its goal by the same distance again.
        if (loopType == LoopType::Incremental) v += float(loop);
        apply(*this, v);
    }

    void start() {
        // Set before the callbacks run, so one that completes or moves this tween from inside does
        // not start it a second time.
        begun = true;
        if (begin) begin(*this);
        onStart();
    }

    void finish() {
        // Set before the callback, so from inside onComplete the tween already counts as ended:
        // kill and complete do nothing there, while restart clears the flag and the tween runs on.
        complete = true;
        onComplete();
    }
};
} // namespace detail

using detail::TweenState;

namespace {
struct Manager {
    std::vector<std::shared_ptr<TweenState>> active;
};
Manager& manager() {
    // The manager is never deleted, so tween calls made while static objects are torn down at exit
    // still find it.
    static Manager* m = new Manager();
    return *m;
}

std::shared_ptr<TweenState> make(const Trackable* target, std::vector<const Trackable*> keys, float seconds) {
    auto s = std::make_shared<TweenState>();
    if (target) {
        s->target = const_cast<Trackable*>(target);
        s->hasTarget = true;
    }
    s->keys = std::move(keys);
    // A negative, infinite or NaN duration becomes 0, which applyAt treats as a jump to the end.
    s->duration = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0;
    manager().active.push_back(s);
    return s;
}

template <class T>
T blend(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <>
Color blend(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <class T>
T plus(const T& a, const T& b) {
    return a + b;
}
template <>
Color plus(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
float snap(float v) { return std::nearbyint(v); }
glm::vec2 snap(glm::vec2 v) { return glm::vec2(std::nearbyint(v.x), std::nearbyint(v.y)); }
glm::vec3 snap(glm::vec3 v) { return glm::vec3(std::nearbyint(v.x), std::nearbyint(v.y), std::nearbyint(v.z)); }
Color snap(Color c) { return c; }

/// A tween of one value read and written through accessors; start and end are fixed when it begins.
template <class T>
Tween valueTween(const Trackable& target, std::vector<const Trackable*> keys, std::function<T()> get,
                 std::function<void(T)> set, T goal, float seconds) {
    auto s = make(&target, std::move(keys), seconds);
    auto ends = std::make_shared<std::pair<T, T>>();
    // The ends are read after the delay, not when the tween is made, so a tween chained behind
    // another picks up where that one left the value. With a present value of 10 and a goal of 5,
    // a plain tween runs from 10 to 5, from runs 5 to 10, relative runs 10 to 15, and both
    // together run 15 to 10.
    s->begin = [get, set, goal, ends](TweenState& st) {
        const T now = get();
        if (st.from) {
            ends->first = st.relative ? plus(now, goal) : goal;
            ends->second = now;
        } else {
            ends->first = now;
            ends->second = st.relative ? plus(now, goal) : goal;
        }
    };
    s->apply = [set, ends](TweenState& st, float v) {
        // The two ends are written exactly, since a + (b - a) can miss b by a rounding error.
        // Progress outside 0 to 1, from an overshooting ease or Incremental loops, extrapolates
        // past the ends.
        T value = v == 1.0f ? ends->second : v == 0.0f ? ends->first : blend(ends->first, ends->second, v);
        if (st.snapping) value = snap(value);
        set(value);
    };
    return Tween(s);
}

// Listing the node as well as the component lets a kill or pause by node reach the tweens of its
// components too.
std::vector<const Trackable*> keysOf(const Component& c) { return {&c, &c.node()}; }

/// A small deterministic noise for shakes: the same tween shakes the same way every run.
glm::vec3 noise(int segment, unsigned salt) {
    auto h = [](unsigned x) {
        x ^= x >> 16;
        x *= 0x7feb352dU;
        x ^= x >> 15;
        x *= 0x846ca68bU;
        x ^= x >> 16;
        // The low 16 bits, 0 to 65535, are spread over -1 to 1.
        return (x & 0xFFFF) / 32767.5f - 1.0f;
    };
    // A step of 3 per segment gives its three axes inputs that the neighbouring segments do not
    // share.
    const unsigned base = static_cast<unsigned>(segment) * 3 + salt * 977;
    return {h(base), h(base + 1), h(base + 2)};
}

Tween offsetTween(Node& node, float seconds, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                  std::function<glm::vec3(float)> offset) {
    auto s = make(&node, {&node}, seconds);
    auto start = std::make_shared<glm::vec3>();
    s->easing = Ease::Linear;
    s->begin = [get, start](TweenState&) { *start = get(); };
    // The recorded start is put back exactly at the end, so no leftover offset stays on the node.
    // Neither closure reads the state, so from, relative and snapping have no effect on these
    // tweens.
    s->apply = [set, start, offset](TweenState&, float v) { set(v >= 1 ? *start : *start + offset(v)); };
    return Tween(s);
}
} // namespace

// ---- the handle ----

Tween& Tween::ease(Ease e) {
    // The curve has to be cleared, because eased prefers a curve that has keys over the named
    // easing.
    if (state_) state_->easing = e, state_->curve = {};
    return *this;
}
Tween& Tween::ease(AnimationCurve curve) {
    if (state_) state_->curve = std::move(curve);
    return *this;
}
Tween& Tween::delay(float seconds) {
    if (state_ && std::isfinite(seconds)) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::loops(int count, LoopType type) {
    // A negative count means endless; 0 is taken as a single run.
    if (state_) state_->loops = count == 0 ? 1 : count, state_->loopType = type;
    return *this;
}
Tween& Tween::from() {
    if (state_) state_->from = true;
    return *this;
}
Tween& Tween::relative() {
    if (state_) state_->relative = true;
    return *this;
}
Tween& Tween::snapping(bool on) {
    if (state_) state_->snapping = on;
    return *this;
}
Tween& Tween::id(std::string id) {
    if (state_) state_->id = std::move(id);
    return *this;
}
Tween& Tween::unscaled(bool on) {
    if (state_) state_->unscaled = on;
    return *this;
}
Tween& Tween::onStart(Callback<void()> cb) {
    if (state_) state_->onStart = std::move(cb);
    return *this;
}
Tween& Tween::onUpdate(Callback<void()> cb) {
    if (state_) state_->onUpdate = std::move(cb);
    return *this;
}
Tween& Tween::onComplete(Callback<void()> cb) {
    if (state_) state_->onComplete = std::move(cb);
    return *this;
}
Tween& Tween::onKill(Callback<void()> cb) {
    if (state_) state_->onKill = std::move(cb);
    return *this;
}

void Tween::kill(bool complete) {
    TweenState* s = state_.get();
    if (!s || !s->alive()) return;
    // Completing first runs onComplete and then, below, onKill. An endless tween is not completed
    // by this call and is only killed. The second check covers a callback that killed the tween
    // during completion, so onKill does not run twice.
    if (complete) this->complete();
    if (s->killed) return;
    s->killed = true;
    guard("tween kill", [&] { s->onKill(); });
}

void Tween::complete() {
    TweenState* s = state_.get();
    if (!s || !s->alive() || s->loops < 0 || s->targetGone()) return;
    guard("tween", [&] {
        if (!s->begun) s->start();
        // Moving the clock to the end as well makes elapsed report the full run.
        s->time = s->delay + s->total();
        s->applyAt(s->total());
        s->finish();
    });
}
void Tween::pause() {
    if (state_) state_->paused = true;
}
void Tween::play() {
    if (state_) state_->paused = false;
}
void Tween::restart() {
    TweenState* s = state_.get();
    // A completed tween can be run again, a killed one cannot.
    if (!s || s->killed || s->targetGone()) return;
    if (s->begun) guard("tween", [&] { s->applyAt(0); });
    // Children are rewound last to first, so where several change the same property the earliest
    // one writes last and its start value stands. They remain begun, which keeps their recorded
    // ends and means onStart does not run again.
    for (auto it = s->children.rbegin(); it != s->children.rend(); ++it)
        if (it->tween->begun) {
            it->tween->applyAt(0);
            it->tween->complete = false;
        }
    // The clock counts from before the delay, so the delay is waited out again.
    s->time = 0;
    s->complete = false;
    s->paused = false;
    // A finished tween has been taken off the list and must go back on, but one restarted from its
    // own onComplete during a step is still there, and a second entry would advance it twice per
    // step. Sequence children stay off, as their sequence drives them.
    if (std::find(manager().active.begin(), manager().active.end(), state_) == manager().active.end() && !s->inSequence)
        manager().active.push_back(state_);
}
void Tween::gotoTime(float seconds) {
    TweenState* s = state_.get();
    if (!s || !s->alive() || !std::isfinite(seconds) || s->targetGone()) return;
    guard("tween", [&] {
        if (!s->begun) s->start();
        // Seconds count from the end of the delay. Going past the end shows the final value but
        // does not finish the tween; the next step that is not paused does.
        s->time = s->delay + std::max(0.0f, seconds);
        s->applyAt(std::max(0.0f, seconds));
    });
}

bool Tween::isActive() const { return state_ && state_->alive() && !state_->targetGone(); }
bool Tween::isPlaying() const { return isActive() && !state_->paused; }
bool Tween::isComplete() const { return state_ && state_->complete; }
// This is the length of one loop without delay, while elapsed runs on over all loops.
float Tween::duration() const { return state_ ? state_->duration : 0; }
float Tween::elapsed() const { return state_ ? std::max(0.0f, state_->time - state_->delay) : 0; }

void Tween::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    std::shared_ptr<TweenState> s = state_;
    // Waiting ends on completion, on a kill or when the target goes, so the routine is not left
    // hanging on a tween that can no longer finish. The copied state outlives the handle.
    wait::until([s] { return !s || !s->alive() || s->targetGone(); }).await_suspend(h);
}

// ---- sequences ----

Sequence::Sequence() : Tween(make(nullptr, {}, 0)) {
    TweenState* s = state();
    // Linear easing keeps v times the duration equal to the sequence's own time; another easing
    // would speed up and slow down the children's clocks as well.
    s->easing = Ease::Linear;
    s->apply = [](TweenState& st, float v) {
        const float t = v * st.duration;
        for (auto& c : st.children) {
            TweenState& child = *c.tween;
            if (child.killed || child.targetGone()) continue;
            // The small tolerance here and in the finish check absorbs the rounding from turning
            // time into progress and back, so a child is not held up at its boundary.
            if (t + 1e-6f < c.at) continue;
            if (!child.begun) child.start();
            // Local is the child's time after its own delay, capped at its end. For a child placed
            // at 1 with delay 0.5 and total 2, sequence time 2 gives 0.5 and sequence time 5 gives
            // 2. It is negative while the delay runs, when nothing is applied.
            const float local = std::min(t - c.at, child.total() + child.delay) - child.delay;
            if (local < 0) continue;
            child.applyAt(local);
            // Later steps keep applying a finished child while the sequence plays on, so the flag
            // stops onComplete from running again.
            if (!child.complete && local >= child.total() - 1e-6f) child.finish();
        }
    };
}

namespace {
void adopt(TweenState& seq, float at, const Tween& t) {
    TweenState* child = t.state();
    if (!child) return;
    child->inSequence = true;
    auto& all = manager().active;
    std::shared_ptr<TweenState> shared;
    // The child leaves the active list, otherwise step would advance it alongside the sequence.
    // From then on, kills and pauses by target or id no longer find it, as they search that list.
    // A tween that another sequence already took is not in the list and is not added.
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->get() == child) {
            shared = *it;
            all.erase(it);
            break;
        }
    if (!shared) return;
    seq.children.push_back({at, shared});
    seq.lastStart = at;
    // The child's delay, loops and duration are read here, so set them before handing the tween
    // over. Appending 1 s, joining 2 s and appending again puts the third tween at 2, after the
    // longer of the pair.
    seq.lastEnd = std::max(seq.lastEnd, at + child->delay + child->total());
    seq.duration = std::max(seq.duration, seq.lastEnd);
}
} // namespace

Sequence& Sequence::append(Tween t) {
    adopt(*state(), state()->duration, t);
    return *this;
}
Sequence& Sequence::join(Tween t) {
    adopt(*state(), state()->lastStart, t);
    return *this;
}
Sequence& Sequence::insert(float at, Tween t) {
    adopt(*state(), std::max(0.0f, at), t);
    return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
    // The gap moves the place of the next append, but lastStart stays, so a join after it still
    // lines up with the previous tween.
    if (std::isfinite(seconds) && seconds > 0) state()->duration += seconds, state()->lastEnd = state()->duration;
    return *this;
}
Sequence& Sequence::appendCallback(Callback<void()> cb) {
    // A zero-length tween finishes as soon as the sequence reaches it, which runs the callback. It
    // also becomes the last start, so a following join begins together with it.
    auto s = make(nullptr, {}, 0);
    s->apply = [](TweenState&, float) {};
    s->onComplete = std::move(cb);
    adopt(*state(), state()->duration, Tween(s));
    return *this;
}

// ---- factories ----

namespace tween {

Tween move(Node& n, glm::vec3 world, float seconds) {
    // The closures hold the node by plain reference; step and the sequence check that the target
    // still exists before they start or apply a tween.
    return valueTween<glm::vec3>(
        n, {&n}, [&n] { return n.transform().position(); }, [&n](glm::vec3 v) { n.transform().setPosition(v); }, world,
        seconds);
}
Tween localMove(Node& n, glm::vec3 local, float seconds) {
    return valueTween<glm::vec3>(
        n, {&n}, [&n] { return n.transform().localPosition(); },
        [&n](glm::vec3 v) { n.transform().setLocalPosition(v); }, local, seconds);
}
Tween localMoveAxis(Node& n, int axis, float value, float seconds) {
    axis = std::clamp(axis, 0, 2);
    return valueTween<float>(
        n, {&n}, [&n, axis] { return n.transform().localPosition()[axis]; },
        [&n, axis](float v) {
            // The whole position is read again on each write and only one axis replaced, so tweens
            // on different axes of the same node can run together.
            glm::vec3 p = n.transform().localPosition();
            p[axis] = v;
            n.transform().setLocalPosition(p);
        },
        value, seconds);
}
Tween moveAxis(Node& n, int axis, float value, float seconds) {
    axis = std::clamp(axis, 0, 2);
    return valueTween<float>(
        n, {&n}, [&n, axis] { return n.transform().position()[axis]; },
        [&n, axis](float v) {
            glm::vec3 p = n.transform().position();
            p[axis] = v;
            n.transform().setPosition(p);
        },
        value, seconds);
}
Tween anchorPos(RectTransform& r, glm::vec2 to, float seconds) {
    return valueTween<glm::vec2>(
        r, keysOf(r), [&r] { return r.anchoredPosition(); }, [&r](glm::vec2 v) { r.setAnchoredPosition(v); }, to,
        seconds);
}
Tween anchorPosAxis(RectTransform& r, int axis, float value, float seconds) {
    axis = std::clamp(axis, 0, 1);
    return valueTween<float>(
        r, keysOf(r), [&r, axis] { return r.anchoredPosition()[axis]; },
        [&r, axis](float v) {
            glm::vec2 p = r.anchoredPosition();
            p[axis] = v;
            r.setAnchoredPosition(p);
        },
        value, seconds);
}
Tween jump(Node& n, glm::vec3 local, float power, int jumps, float seconds) {
    auto s = make(&n, {&n}, seconds);
    auto from = std::make_shared<glm::vec3>();
    jumps = std::max(1, jumps);
    s->easing = Ease::Linear;
    s->begin = [&n, from](TweenState&) { *from = n.transform().localPosition(); };
    s->apply = [&n, from, local, power, jumps](TweenState&, float v) {
        glm::vec3 p = v >= 1 ? local : *from + (local - *from) * v;
        // Each jump is one half sine wave added to the straight line. With 2 jumps the node is at
        // full height at v 0.25 and 0.75 and back on the line at 0.5; at the end it is set exactly
        // on the goal.
        if (v < 1) p.y += power * std::abs(std::sin(v * float(jumps) * glm::pi<float>()));
        n.transform().setLocalPosition(p);
    };
    return Tween(s);
}
Tween path(Node& n, std::vector<glm::vec3> points, float seconds, bool smooth) {
    auto s = make(&n, {&n}, seconds);
    auto way = std::make_shared<std::vector<glm::vec3>>();
    s->easing = Ease::Linear;
    s->begin = [&n, way, points](TweenState&) {
        way->clear();
        // The path starts from where the node is when the tween begins. Points that are not finite
        // are dropped; if none remain, apply leaves the node alone.
        way->push_back(n.transform().localPosition());
        for (auto& p : points)
            if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) way->push_back(p);
    };
    s->apply = [&n, way, smooth](TweenState&, float v) {
        const auto& w = *way;
        if (w.size() < 2) return;
        if (v >= 1) return n.transform().setLocalPosition(w.back());
        const float f = std::clamp(v, 0.0f, 1.0f) * float(w.size() - 1);
        // Each segment gets the same share of the time whatever its length. With 4 points and v
        // 0.5, f is 1.5, so the node is halfway along segment 1. The cap keeps i + 1 inside the
        // list.
        const std::size_t i = std::min(static_cast<std::size_t>(f), w.size() - 2);
        const float u = f - float(i);
        glm::vec3 p;
        if (!smooth) p = w[i] + (w[i + 1] - w[i]) * u;
        else {
            // This is a Catmull-Rom spline, which passes through every point. The first and last
            // points stand in for their missing neighbours.
            const glm::vec3 p0 = w[i == 0 ? 0 : i - 1], p1 = w[i], p2 = w[i + 1], p3 = w[std::min(i + 2, w.size() - 1)];
            const float u2 = u * u, u3 = u2 * u;
            p = 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                        (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
        }
        n.transform().setLocalPosition(p);
    };
    return Tween(s);
}
Tween scale(Node& n, glm::vec3 to, float seconds) {
    return valueTween<glm::vec3>(
        n, {&n}, [&n] { return n.transform().localScale(); }, [&n](glm::vec3 v) { n.transform().setLocalScale(v); }, to,
        seconds);
}
Tween scale(Node& n, float to, float seconds) { return scale(n, glm::vec3(to), seconds); }
Tween size(RectTransform& r, glm::vec2 to, float seconds) {
    return valueTween<glm::vec2>(
        r, keysOf(r), [&r] { return r.sizeDelta(); }, [&r](glm::vec2 v) { r.setSizeDelta(v); }, to, seconds);
}
Tween rotate(Node& n, glm::vec3 degrees, float seconds, bool fullTurns) {
    auto s = make(&n, {&n}, seconds);
    auto ends = std::make_shared<std::pair<glm::vec3, glm::vec3>>();
    s->begin = [&n, ends, degrees, fullTurns](TweenState& st) {
        const glm::vec3 now = n.transform().localEulerAngles();
        glm::vec3 goal = st.relative ? now + degrees : degrees;
        glm::vec3 start = now;
        if (st.from) std::swap(start, goal);
        // Each axis takes the shorter way round: from 350 to 10 the difference of -340 becomes 20,
        // so the goal is 370. Relative turns and fullTurns keep their size, so 720 really makes
        // two turns.
        if (!fullTurns && !st.relative)
            for (int a = 0; a < 3; ++a) {
                float d = std::fmod(goal[a] - start[a], 360.0f);
                if (d > 180) d -= 360;
                if (d < -180) d += 360;
                goal[a] = start[a] + d;
            }
        *ends = {start, goal};
    };
    s->apply = [&n, ends](TweenState&, float v) {
        n.transform().setLocalEulerAngles(ends->first + (ends->second - ends->first) * v);
    };
    return Tween(s);
}

Tween color(Graphic& g, Color to, float seconds) {
    return valueTween<Color>(
        g, keysOf(g), [&g] { return g.color(); }, [&g](Color c) { g.setColor(c); }, to, seconds);
}
Tween fade(Graphic& g, float alpha, float seconds) {
    // Only alpha is tweened and the colour is read anew on each write, so a colour change made
    // meanwhile keeps its red, green and blue.
    return valueTween<float>(
        g, keysOf(g), [&g] { return g.color().a; }, [&g](float a) { g.setColor(g.color().withAlpha(a)); }, alpha,
        seconds);
}
Tween fade(CanvasGroup& group, float alpha, float seconds) {
    return valueTween<float>(
        group, keysOf(group), [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, seconds);
}
Tween fill(Image& image, float amount, float seconds) {
    return valueTween<float>(
        image, keysOf(image), [&image] { return image.fillAmount(); }, [&image](float a) { image.setFillAmount(a); },
        amount, seconds);
}

Tween number(Trackable& owner, float from, float to, float seconds, Callback<void(float)> apply) {
    auto s = make(&owner, {&owner}, seconds);
    // Both ends are fixed when the tween is made and there is no begin step, so from and relative
    // change nothing here.
    s->apply = [from, to, apply](TweenState& st, float v) {
        float x = v == 1.0f ? to : from + (to - from) * v;
        if (st.snapping) x = std::nearbyint(x);
        apply(x);
    };
    return Tween(s);
}

Tween countText(Text& label, int from, int to, float seconds, std::string suffix) {
    Text* shown = &label;
    return number(label, static_cast<float>(from), static_cast<float>(to), seconds,
                  bind(&label, [shown, suffix](float v) {
                      // Flooring shows a number only once it is fully reached when counting up;
                      // the exact end value from number makes the last text show the goal. Counts
                      // pass through float, so whole numbers are exact only up to 16777216.
                      shown->setText(std::to_string(static_cast<int>(std::floor(v))) + suffix);
                  }));
}

namespace {
std::function<glm::vec3(float)> shaker(glm::vec3 strength, int vibrato, unsigned salt) {
    vibrato = std::max(1, vibrato);
    return [strength, vibrato, salt](float v) {
        // Moves between random points, vibrato of them a second of the shake, fading out.
        const float f = v * float(vibrato);
        const int seg = static_cast<int>(f);
        const float u = f - float(seg);
        const glm::vec3 a = noise(seg, salt), b = noise(seg + 1, salt);
        return (a + (b - a) * u) * strength * (1 - v);
    };
}
std::function<glm::vec3(float)> puncher(glm::vec3 punch, int vibrato, float elasticity) {
    vibrato = std::max(1, vibrato);
    return [punch, vibrato, elasticity](float v) {
        // Vibrato counts half waves over the whole tween, whatever its duration; they swing first
        // along the punch, then against it. A larger elasticity makes the swing die out sooner,
        // and the floor of 0.1 keeps the exponent positive so that it does fade to nothing.
        const float wave = std::sin(v * float(vibrato) * glm::pi<float>());
        return punch * wave * std::pow(1 - v, std::max(0.1f, elasticity));
    };
}
// The address gives nodes different noise; the shift drops low bits that alignment tends to keep
// alike. The offsets of 1 and 2 used for scale and rotation keep one node's shakes from moving in
// step.
unsigned saltOf(const void* p) { return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(p) >> 4); }
} // namespace

Tween shake(Node& n, float seconds, float strength, int vibrato) {
    return offsetTween(
        n, seconds, [&n] { return n.transform().localPosition(); },
        [&n](glm::vec3 p) { n.transform().setLocalPosition(p); },
        shaker({strength, strength, 0}, std::max(1, int(vibrato * std::max(seconds, 0.1f))), saltOf(&n)));
}
Tween shakeScale(Node& n, float seconds, float strength, int vibrato) {
    return offsetTween(
        n, seconds, [&n] { return n.transform().localScale(); }, [&n](glm::vec3 p) { n.transform().setLocalScale(p); },
        shaker(glm::vec3(strength), std::max(1, int(vibrato * std::max(seconds, 0.1f))), saltOf(&n) + 1));
}
Tween shakeRotation(Node& n, float seconds, float degrees, int vibrato) {
    return offsetTween(
        n, seconds, [&n] { return n.transform().localEulerAngles(); },
        [&n](glm::vec3 p) { n.transform().setLocalEulerAngles(p); },
        shaker({0, 0, degrees}, std::max(1, int(vibrato * std::max(seconds, 0.1f))), saltOf(&n) + 2));
}
Tween punch(Node& n, glm::vec3 p, float seconds, int vibrato, float elasticity) {
    return offsetTween(
        n, seconds, [&n] { return n.transform().localPosition(); },
        [&n](glm::vec3 v) { n.transform().setLocalPosition(v); }, puncher(p, vibrato, elasticity));
}
Tween punchScale(Node& n, glm::vec3 p, float seconds, int vibrato, float elasticity) {
    return offsetTween(
        n, seconds, [&n] { return n.transform().localScale(); }, [&n](glm::vec3 v) { n.transform().setLocalScale(v); },
        puncher(p, vibrato, elasticity));
}
Tween punchRotation(Node& n, glm::vec3 p, float seconds, int vibrato, float elasticity) {
    return offsetTween(
        n, seconds, [&n] { return n.transform().localEulerAngles(); },
        [&n](glm::vec3 v) { n.transform().setLocalEulerAngles(v); }, puncher(p, vibrato, elasticity));
}

namespace {
template <class Match, class Act>
int each(Match&& match, Act&& act) {
    // What acts may start or end tweens, so the matches are held first; only they: a copy of every running tween's
    // handle cost more than the search when a screen with hundreds of them stops those of one node.
    std::vector<std::shared_ptr<TweenState>> found;
    for (const auto& s : manager().active)
        if (s->alive() && match(*s)) found.push_back(s);
    int n = 0;
    for (auto& s : found)
        if (s->alive()) {
            Tween t(s);
            act(t);
            ++n;
        }
    return n;
}
auto byTarget(const Trackable& target) {
    return [&target](const TweenState& s) { return std::find(s.keys.begin(), s.keys.end(), &target) != s.keys.end(); };
}
auto byId(const std::string& id) {
    // Tweens have an empty id unless given one, so an empty search must match nothing rather than
    // all of them.
    return [&id](const TweenState& s) { return !id.empty() && s.id == id; };
}
} // namespace

int kill(const Trackable& target, bool complete) {
    return each(byTarget(target), [complete](Tween& t) { t.kill(complete); });
}
int kill(const std::string& id, bool complete) {
    return each(byId(id), [complete](Tween& t) { t.kill(complete); });
}
int complete(const Trackable& target) {
    return each(byTarget(target), [](Tween& t) { t.complete(); });
}
int pause(const Trackable& target) {
    return each(byTarget(target), [](Tween& t) { t.pause(); });
}
int play(const Trackable& target) {
    return each(byTarget(target), [](Tween& t) { t.play(); });
}
int restart(const Trackable& target) {
    return each(byTarget(target), [](Tween& t) { t.restart(); });
}
int pause(const std::string& id) {
    return each(byId(id), [](Tween& t) { t.pause(); });
}
int play(const std::string& id) {
    return each(byId(id), [](Tween& t) { t.play(); });
}
int restart(const std::string& id) {
    return each(byId(id), [](Tween& t) { t.restart(); });
}
int complete(const std::string& id) {
    return each(byId(id), [](Tween& t) { t.complete(); });
}

int activeCount() {
    int n = 0;
    // Paused and still delayed tweens count too, and a sequence counts as one whatever it holds.
    for (auto& s : manager().active)
        if (s->alive() && !s->targetGone()) ++n;
    return n;
}

void killAll() {
    // The flag tells handles still held elsewhere that their tween has ended; onKill is not run.
    for (auto& s : manager().active) s->killed = true;
    manager().active.clear();
}

void step(float scaledDelta, float unscaledDelta) {
    auto& list = manager().active;
    // Tweens that callbacks add during this step lie past count and wait for the next one. The
    // second bound covers a callback that shortens the list, as killAll does.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        // A copy of the pointer keeps the state alive and valid when a callback grows or clears
        // the list.
        std::shared_ptr<TweenState> s = list[i];
        if (!s->alive() || s->paused) continue;
        if (s->targetGone()) {
            s->killed = true; // dies with its target, quietly
            continue;
        }
        const float dt = s->unscaled ? unscaledDelta : scaledDelta;
        if (!std::isfinite(dt) || dt < 0) continue;
        s->time += dt;
        if (s->time < s->delay) continue;
        guard("tween", [&] {
            if (!s->begun) s->start();
            // The part of the frame beyond the delay counts as progress: with delay 0.5 and time
            // 0.6, the tween starts at 0.1.
            const float t = s->time - s->delay;
            s->applyAt(t);
            s->onUpdate();
            // The final value and onUpdate come before onComplete, so the completion callback sees
            // the finished state.
            if (t >= s->total()) s->finish();
        });
        if (s->targetGone()) s->killed = true;
    }
    // Removal waits until the loop is over so that indices hold during it. It also drops paused
    // tweens whose target has gone, which the loop passes over.
    std::erase_if(list, [](const std::shared_ptr<TweenState>& s) { return !s->alive() || s->targetGone(); });
}

} // namespace tween

} // namespace pellomar
