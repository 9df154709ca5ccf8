// Pointers and keys. The mouse is one finger: it counts as a touch, in its release frame too, and does not hover.
// Several fingers can be down, real or injected; the state can also be polled.
#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0};
    glm::vec2 deltaPosition{0};
    TouchPhase phase = TouchPhase::Began;
};

/// What reaches the input system from the window or from injection: screen positions in design pixels.
enum class PointerAction { Down, Move, Up, Cancel };
struct PointerSample {
    PointerAction action;
    int id;
    glm::vec2 position;
};

class Input {
public:
    /// Touches this frame, ended ones included in the frame they ended.
    static int touchCount();
    static Touch touch(int index);
    static const std::vector<Touch>& touches();
    /// Whether the primary pointer (the mouse, or the first finger) is down, went down or went up this frame.
    static bool mouseButton(int button = 0);
    static bool mouseButtonDown(int button = 0);
    static bool mouseButtonUp(int button = 0);
    static glm::vec2 mousePosition();

    /// Keys by name ("escape", "a", "return"); held, or pressed this frame.
    static bool key(const std::string& name);
    static bool keyDown(const std::string& name);

    /// Feeds a pointer sample; it is applied in the next input step, in order.
    static void queue(PointerSample sample);
    static void queueKey(const std::string& name, bool down);
    /// Applies the queued samples (the engine's input step does this); each goes to the event system at once.
    static void update();
    /// Forgets every pointer and key (between tests).
    static void reset();
};

/// Plays pointers as a person would, for scenarios and tests: every call takes effect over the coming frames.
class PointerInjector {
public:
    /// Press and release at a screen point (release one frame later).
    static void tap(glm::vec2 screen, int finger = 0);
    /// Press at `from`, move to `to` over `seconds` (at least two frames), release there.
    static void drag(glm::vec2 from, glm::vec2 to, float seconds = 0.3f, int finger = 0);
    /// Press at the first point, move through the others over `seconds` (evenly by time), release at the last.
    static void path(const std::vector<glm::vec2>& points, float seconds = 0.5f, int finger = 0);
    /// Press, stay `seconds`, release.
    static void hold(glm::vec2 screen, float seconds, int finger = 0);
    /// Several fingers pressed in the same frame, one at each point (fingers `firstFinger` and on), all held
    /// `seconds` and lifted together.
    static void press(const std::vector<glm::vec2>& points, float seconds, int firstFinger = 1);
    /// Low level: down, move, up now (applied in the next input step).
    static void down(glm::vec2 screen, int finger = 0);
    static void move(glm::vec2 screen, int finger = 0);
    static void up(glm::vec2 screen, int finger = 0);
    /// Whether injected gestures are still playing.
    static bool busy();
    /// Where the samples of gestures go: straight to the input system, unless a window takes them (`send`) and
    /// delivers them as its own pointer events, so that they meet the window's scale and turn as a hand's would;
    /// `inFlight` tells whether some are still on their way. Empty functions send them straight again.
    static void sendThrough(std::function<void(const PointerSample&)> send, std::function<bool()> inFlight);
    /// Feeds the planned samples that are due; run once a frame by the input step.
    static void step();
    static void cancelAll();
};

} // namespace pellomar
