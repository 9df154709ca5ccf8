// Finger gestures over the whole screen, for what is played by touch rather than by tapping controls (a 3D model
// turned, scaled and played): every finger's place, its movement in the frame and what it started on; global
// finger-down, finger-up and tap events and one gesture event a frame with the fingers touching; a filter of
// fingers; and components that turn and scale a node by them.
//
// The events come from the scene's one `TouchInput` while it is enabled: disabling it silences every listener.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

template <class T>
class Type;
class TouchSelectable;

struct TouchFinger {
    int index = 0;
    glm::vec2 screenPosition{0};
    glm::vec2 lastScreenPosition{0};
    glm::vec2 startScreenPosition{0};
    /// Seconds since it went down.
    float age = 0;
    bool startedOverGui = false;
    bool isOverGui = false;
    /// Went down, or up, this frame.
    bool down = false, up = false;
    /// The selectable it went down on, if any.
    Ref<TouchSelectable> startedOn;
    /// The screen movement in this frame.
    glm::vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
};

/// Which fingers count for a gesture.
struct FingerFilter {
    bool ignoreStartedOverGui = true;
    bool ignoreIsOverGui = false;
    /// None unless exactly this many pass the other tests; 0 takes any number.
    int requiredFingerCount = 0;
    /// Only fingers that went down on it.
    Ref<TouchSelectable> requiredSelectable;

    std::vector<TouchFinger*> apply(const std::vector<TouchFinger*>& fingers) const;
};

/// Whether a screen point is over the user interface: a control or picture, not a window onto a 3D world.
bool isOverGui(glm::vec2 screen);
/// The average movement of the fingers in this frame.
glm::vec2 averageDelta(const std::vector<TouchFinger*>& fingers);
/// The distance between the first two fingers, now and a frame ago; 0 with fewer.
float pinchSpan(const std::vector<TouchFinger*>& fingers, bool before = false);

class TouchInput final : public Behaviour {
public:
    static void describe(Type<TouchInput>& type);

    /// A finger lifted within this many seconds of going down, having moved less than `tapMove` pixels, taps.
    float tapTime = 0.35f;
    float tapMove = 24;

    /// The enabled input of the loaded scenes, or null.
    static TouchInput* find();
    /// The input of the loaded scenes (enabled or not), made on a node of its own when there is none.
    static TouchInput& findOrCreate();

    /// The fingers touching now, those lifted this frame included.
    static std::vector<TouchFinger*> fingers();

    static Event<TouchFinger&> onFingerDown;
    static Event<TouchFinger&> onFingerUp;
    static Event<TouchFinger&> onFingerTap;
    /// Every frame while a finger touches, with the fingers touching.
    static Event<const std::vector<TouchFinger*>&> onGesture;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onFrame() override;
    void onDestroyed() override;

private:
    std::vector<TouchFinger> fingers_;
};

/// Marks a node (and what is below it) as something a gesture can be started on.
class TouchSelectable final : public Behaviour {
public:
    static void describe(Type<TouchSelectable>& type);
};

/// Turns its node while fingers move: a UI node about its own axes by the movement in degrees, a node of the world
/// about the axis across the movement through its own place, at `speed` radians a second whatever the movement's
/// length.
class TouchTurn : public Behaviour {
public:
    static void describe(Type<TouchTurn>& type);
    bool ignoreStartedOverGui = true;
    bool ignoreIsOverGui = false;
    float speed = 3;
    int requiredFingerCount = 0;
    /// When unset, the first selectable of the node or below it is taken on its first frame: a model turns by
    /// drags that start on its body, not on the parts that are played.
    Ref<TouchSelectable> requiredSelectable;
    FingerFilter filter() const;

protected:
    void onFirstFrame() override;
    void onFrame() override;
};

/// Scales its node as two fingers pinch or spread, within `minScale` and `maxScale` of the scale it had when enabled.
class PinchScale final : public Behaviour {
public:
    static void describe(Type<PinchScale>& type);
    bool ignoreStartedOverGui = true;
    float minScale = 0.5f, maxScale = 2;

protected:
    void onEnabled() override;
    void onFrame() override;

private:
    float base_ = 0;
};

} // namespace pellomar
