// Animators play named clips: frames of sprites, or keys on properties of the node and its children, with events
// that call described methods. Clips move from one to another on bool parameters. Figures that only need named,
// timed clips with a completion notice (skeletal ones) use clips with a length and nothing else.
#pragma once

#include "platform/anim/ease.h"
#include "platform/assets/asset.h"
#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class Sprite;
template <class T>
class Type;

enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotationZ,
    Alpha,
    FillAmount,
    Active
};

struct AnimationTrack {
    /// The child path below the animator's node ("" for the node itself).
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    /// A described method on a component of the animator's node.
    std::string method;
    std::string argument;
};

class AnimationClip final : public Asset {
public:
    float length = 1;
    bool loop = false;
    /// Sprite frames shown on the node's image or sprite renderer, evenly over the length.
    std::vector<std::shared_ptr<Sprite>> frames;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

/// Moves to `to` when `parameter` becomes `value`, from `from` (or from any clip when `from` is empty); also at the
/// end of a clip that does not loop when `parameter` is empty.
struct AnimatorTransition {
    std::string from, to, parameter;
    bool value = true;
};

class Animator : public Behaviour {
public:
    static void describe(Type<Animator>& type);
    ~Animator() override;

    std::vector<std::shared_ptr<AnimationClip>> clips;
    std::vector<AnimatorTransition> transitions;
    float speed = 1;
    /// The clip played when enabled, if any.
    std::string defaultClip;
    /// Raised with the clip's name when a clip that does not loop reaches its end.
    Event<const std::string&> onComplete;

    void play(const std::string& clip, float normalizedTime = 0);
    void stop();
    const std::string& current() const { return current_; }
    /// Seconds into the current clip, and 0..1 of it (beyond 1 as loops pass).
    float stateTime() const { return time_; }
    float normalizedTime() const;
    bool isPlaying() const { return playing_; }
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;
    /// Applies the current clip at its time now.
    void sample();

    /// Moves every animator on by a frame; the engine's animate step calls this.
    static void stepAll();
    /// Whether an enabled animator is playing a clip, which the frames move on.
    static bool anyPlaying();

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    AnimationClip* find(const std::string& name) const;
    void advance(float dt);
    void apply(AnimationClip& clip, float t);
    void fireEvents(AnimationClip& clip, float from, float to);
    void checkTransitions(bool ended);

    std::string current_;
    float time_ = 0;
    bool playing_ = false;
    std::vector<std::pair<std::string, bool>> bools_;
};

} // namespace pellomar
