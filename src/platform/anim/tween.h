// Tweens: values that move to a goal over time. Start values are taken when a tween begins (after its delay), end
// values are exact, and a zero duration still completes. A tween dies with its target. Tweens can be awaited in
// routines: `co_await tween::fade(image, 0, 0.3f);`.
//
//   tween::move(node, {2, 0, 0}, 0.5f).ease(Ease::OutBack).onComplete(bind(this, &Game::landed));
#pragma once

#include "platform/anim/ease.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/routine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Node;
class Graphic;
class Image;
class RectTransform;
class CanvasGroup;
class Text;
class Trackable;

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {
struct TweenState;
}

/// A handle to a tween; copies share it. Setters return the handle so that they chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    Tween& ease(Ease e);
    Tween& ease(AnimationCurve curve);
    Tween& delay(float seconds);
    /// -1 loops forever.
    Tween& loops(int count, LoopType type = LoopType::Restart);
    /// Goes from the given value to the current one.
    Tween& from();
    /// The goal is relative to the start.
    Tween& relative();
    /// Values are rounded to whole numbers.
    Tween& snapping(bool on = true);
    Tween& id(std::string id);
    /// Runs on unscaled time (ignores the time scale).
    Tween& unscaled(bool on = true);
    Tween& onStart(Callback<void()> cb);
    Tween& onUpdate(Callback<void()> cb);
    Tween& onComplete(Callback<void()> cb);
    Tween& onKill(Callback<void()> cb);

    /// Stops it; with `complete`, first jumps to the end (and raises onComplete).
    void kill(bool complete = false);
    void complete();
    void pause();
    void play();
    /// From the start again, with the start values it took when it first began.
    void restart();
    void gotoTime(float seconds);

    bool valid() const { return state_ != nullptr; }
    bool isActive() const;
    bool isPlaying() const;
    bool isComplete() const;
    float duration() const;
    float elapsed() const;

    // Awaiting in a routine resumes once it completed or was killed.
    bool await_ready() const { return !isActive(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const {}

    detail::TweenState* state() const { return state_.get(); }

private:
    std::shared_ptr<detail::TweenState> state_;
};

/// Tweens one after another, or together: `seq.append(a).join(b).appendInterval(0.2f).appendCallback(...)`.
class Sequence : public Tween {
public:
    Sequence();
    Sequence& append(Tween t);
    Sequence& join(Tween t);
    Sequence& insert(float at, Tween t);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(Callback<void()> cb);
};

namespace tween {

// Placement.
Tween move(Node& node, glm::vec3 world, float seconds);
Tween localMove(Node& node, glm::vec3 local, float seconds);
/// One axis (0 x, 1 y, 2 z) of the local position.
Tween localMoveAxis(Node& node, int axis, float value, float seconds);
Tween moveAxis(Node& node, int axis, float value, float seconds);
Tween anchorPos(RectTransform& rect, glm::vec2 to, float seconds);
Tween anchorPosAxis(RectTransform& rect, int axis, float value, float seconds);
/// Jumps to a local point in arcs `power` high.
Tween jump(Node& node, glm::vec3 local, float power, int jumps, float seconds);
/// Along local points through a smooth curve (or straight segments).
Tween path(Node& node, std::vector<glm::vec3> points, float seconds, bool smooth = true);
Tween scale(Node& node, glm::vec3 to, float seconds);
Tween scale(Node& node, float to, float seconds);
Tween size(RectTransform& rect, glm::vec2 to, float seconds);
/// Local Euler angles, taking the short way unless `fullTurns`.
Tween rotate(Node& node, glm::vec3 degrees, float seconds, bool fullTurns = false);

// Looks.
Tween color(Graphic& graphic, Color to, float seconds);
Tween fade(Graphic& graphic, float alpha, float seconds);
Tween fade(CanvasGroup& group, float alpha, float seconds);
Tween fill(Image& image, float amount, float seconds);

/// Any number, handed to `apply`; the tween dies with `owner`.
Tween number(Trackable& owner, float from, float to, float seconds, Callback<void(float)> apply);
/// A label counting in whole numbers from `from` to `to`, with `suffix` after the number ("/12"); the tween dies
/// with the label.
Tween countText(Text& label, int from, int to, float seconds, std::string suffix = {});

// Shakes and punches end where they started.
Tween shake(Node& node, float seconds, float strength = 10, int vibrato = 10);
Tween shakeScale(Node& node, float seconds, float strength = 0.2f, int vibrato = 10);
Tween shakeRotation(Node& node, float seconds, float degrees = 15, int vibrato = 10);
Tween punch(Node& node, glm::vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween punchScale(Node& node, glm::vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Node& node, glm::vec3 punch, float seconds, int vibrato = 10, float elasticity = 1);

/// By target (a node, or a component or graphic it was made for) or by id; return how many were affected.
int kill(const Trackable& target, bool complete = false);
int kill(const std::string& id, bool complete = false);
int complete(const Trackable& target);
int pause(const Trackable& target);
int play(const Trackable& target);
int restart(const Trackable& target);
int pause(const std::string& id);
int play(const std::string& id);
int restart(const std::string& id);
int complete(const std::string& id);
/// Tweens running now.
int activeCount();
void killAll();

/// Moves every tween on by a frame; the engine's animate step calls this.
void step(float scaledDelta, float unscaledDelta);

} // namespace tween

} // namespace pellomar
