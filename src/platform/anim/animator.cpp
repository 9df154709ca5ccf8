/*
 * Plays clips on a node by writing their values at the current time into its components and
 * children. stepAll is the frame's entry: it goes through the enabled animators and calls advance,
 * which moves the time, fires the events passed on the way and then applies the clip. Transitions
 * are checked when a bool changes and when a clip without a loop ends, and they start the next
 * clip through play. The clip is looked up by name each time, so current_ may name one that is no
 * longer in the list.
 */
#include "platform/anim/animator.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// Holds the animators between onEnabled and onDisabled; stepAll and anyPlaying look no further
// than this list.
std::vector<Ref<Animator>>& running() {
    static std::vector<Ref<Animator>> list;
    return list;
}
} // namespace

void Animator::describe(Type<Animator>& type) {
    type.field("speed", &Animator::speed)
        .field("defaultClip", &Animator::defaultClip)
        .event("onComplete", &Animator::onComplete)
        .method("play", &Animator::play)
        .method("stop", &Animator::stop)
        .method("setBool", &Animator::setBool)
        .method("getBool", &Animator::getBool);
}

Animator::~Animator() = default;

void Animator::onEnabled() {
    running().emplace_back(this);
    // Disabling leaves the clip, its time and the play flag alone, so an animator enabled again
    // carries on where it was and does not return to its default.
    if (current_.empty() && !defaultClip.empty()) play(defaultClip);
}
void Animator::onDisabled() {
    std::erase_if(running(), [&](const Ref<Animator>& r) { return !r || r.get() == this; });
}

AnimationClip* Animator::find(const std::string& name) const {
    for (auto& c : clips)
        if (c && c->name() == name) return c.get();
    return nullptr;
}

void Animator::play(const std::string& clip, float normalizedTime) {
    AnimationClip* c = find(clip);
    if (!c) {
        logWarning("animator on {}: no clip \"{}\"", node().path(), clip);
        return;
    }
    current_ = clip;
    // A normalized time of 0.5 on a clip of 4 seconds starts at 2. Negative and non-finite values
    // start at 0, and values above 1 are kept.
    time_ = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) * c->length : 0;
    playing_ = true;
    // The first pose is shown at once, without waiting for the next step.
    apply(*c, time_);
}

void Animator::stop() { playing_ = false; }

float Animator::normalizedTime() const {
    AnimationClip* c = find(current_);
    return c && c->length > 0 ? time_ / c->length : 0;
}

void Animator::setBool(const std::string& name, bool value) {
    for (auto& [n, v] : bools_)
        if (n == name) {
            // Setting the same value again checks nothing, so a clip is not started over by
            // repeated calls.
            if (v == value) return;
            v = value;
            checkTransitions(false);
            return;
        }
    bools_.emplace_back(name, value);
    checkTransitions(false);
}

bool Animator::getBool(const std::string& name) const {
    for (auto& [n, v] : bools_)
        if (n == name) return v;
    return false;
}

// Takes the first transition in list order that fits, at most one per call, so the order of the
// list is its priority. One with a parameter can also fire at the end of a clip, if its bool
// already has the wanted value.
void Animator::checkTransitions(bool ended) {
    for (const AnimatorTransition& t : transitions) {
        if (!t.from.empty() && t.from != current_) continue;
        // Without this, a transition from any clip would restart its target whenever another bool
        // changed.
        if (t.to == current_) continue;
        const bool fires = t.parameter.empty() ? ended : getBool(t.parameter) == t.value;
        if (fires) {
            play(t.to);
            return;
        }
    }
}

void Animator::sample() {
    if (AnimationClip* c = find(current_)) apply(*c, time_);
}

void Animator::apply(AnimationClip& clip, float t) {
    const float length = std::max(clip.length, 1e-4f);
    if (!clip.frames.empty()) {
        // The upper bound below 1 keeps the end of the clip on the last frame: with 4 frames,
        // 0.99999 * 4 is cut to index 3, where 1 would give 4, past the end.
        const float f = std::clamp(t / length, 0.0f, 0.99999f);
        auto& sprite = clip.frames[static_cast<std::size_t>(f * float(clip.frames.size()))];
        if (auto* img = node().get<Image>()) img->setSprite(sprite);
        else if (auto* sr = node().get<SpriteRenderer>()) sr->setSprite(sprite);
    }
    for (const AnimationTrack& track : clip.tracks) {
        Node* n = track.path.empty() ? &node() : node().find(track.path);
        // A track whose child is absent is skipped, and the other tracks still apply.
        if (!n) continue;
        const float v = track.curve.evaluate(t);
        Transform& tr = n->transform();
        glm::vec3 p = tr.localPosition(), s = tr.localScale();
        switch (track.property) {
        case AnimatedProperty::PositionX: p.x = v, tr.setLocalPosition(p); break;
        case AnimatedProperty::PositionY: p.y = v, tr.setLocalPosition(p); break;
        case AnimatedProperty::PositionZ: p.z = v, tr.setLocalPosition(p); break;
        case AnimatedProperty::ScaleX: s.x = v, tr.setLocalScale(s); break;
        case AnimatedProperty::ScaleY: s.y = v, tr.setLocalScale(s); break;
        case AnimatedProperty::ScaleZ: s.z = v, tr.setLocalScale(s); break;
        case AnimatedProperty::RotationZ: {
            // The angles are read first so that only z changes.
            glm::vec3 e = tr.localEulerAngles();
            e.z = v;
            tr.setLocalEulerAngles(e);
            break;
        }
        case AnimatedProperty::Alpha:
            if (auto* g = n->get<Graphic>()) g->setColor(g->color().withAlpha(v));
            else if (auto* sr = n->get<SpriteRenderer>()) sr->color = sr->color.withAlpha(v);
            break;
        case AnimatedProperty::FillAmount:
            if (auto* img = n->get<Image>()) img->setFillAmount(v);
            break;
        // Curves give numbers, so a node is on from 0.5 upward.
        case AnimatedProperty::Active: n->setActive(v >= 0.5f); break;
        }
    }
}

void Animator::fireEvents(AnimationClip& clip, float from, float to) {
    for (const AnimationEvent& e : clip.events) {
        // The range leaves out its start and takes in its end, so an event on the border between
        // two steps fires once. An event at 0 would then be missed, hence the second test for a
        // step that begins at 0.
        if (!(e.time > from && e.time <= to) && !(from == 0 && e.time == 0 && to > 0)) continue;
        bool called = false;
        // Each component of the node that describes the method is called, not just the first.
        for (auto& c : node().components()) {
            const TypeInfo* info = c->typeInfo();
            const MethodInfo* m = info ? info->method(e.method) : nullptr;
            if (!m) continue;
            guard("animation event " + e.method, [&] {
                Value arg(e.argument);
                info->call(*c, e.method, m->arity > 0 ? std::span<const Value>(&arg, 1) : std::span<const Value>());
            });
            called = true;
        }
        if (!called) logWarning("animation event on {}: no method \"{}\"", node().path(), e.method);
    }
}

void Animator::advance(float dt) {
    AnimationClip* clip = find(current_);
    if (!playing_ || !clip) return;
    const float before = time_;
    time_ += dt * speed;
    const float length = std::max(clip->length, 0.0f);
    // With a length of 1, a step from 0.9 to 1.2 fires the events after 0.9 up to 1, then those
    // from 0 to 0.2, and shows the pose at 0.2.
    if (clip->loop && length > 0) {
        // Events fire in each pass of the loop.
        float from = std::fmod(before, length), to = from + (time_ - before);
        while (to > length) {
            fireEvents(*clip, from, length);
            from = 0;
            to -= length;
            // Without events the remaining passes have nothing to fire, so a long step need not
            // walk through them.
            if (clip->events.empty()) break;
        }
        fireEvents(*clip, from, to);
        apply(*clip, std::fmod(time_, length));
        return;
    }
    fireEvents(*clip, before, std::min(time_, length));
    apply(*clip, std::min(time_, length));
    if (time_ >= length) {
        // The flag is cleared before the handlers run, because a handler or a transition may call
        // play, which sets it again.
        playing_ = false;
        // The name is copied because play overwrites current_ while handlers may still be reading
        // it.
        const std::string done = current_;
        onComplete(done);
        checkTransitions(true);
    }
}

bool Animator::anyPlaying() {
    return std::any_of(running().begin(), running().end(), [](const Ref<Animator>& r) {
        const Animator* a = r.get();
        return a && a->playing_ && a->isActiveAndEnabled();
    });
}

void Animator::stepAll() {
    // The loop runs over a copy, since clips and their handlers can enable or disable animators
    // and so change the list.
    auto list = running();
    for (auto& r : list)
        if (Animator* a = r.get(); a && a->isActiveAndEnabled())
            guard("animator", [&] { a->advance(a->node().scene() ? Time::delta() : 0); });
    std::erase_if(running(), [](const Ref<Animator>& r) { return !r; });
}

} // namespace pellomar
