#include "platform/input/input.h"

#include "platform/input/event_system.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace pellomar {

namespace {
struct State {
    std::vector<PointerSample> queued;
    std::vector<Touch> touches;
    std::vector<std::pair<std::string, bool>> keyQueue;
    std::set<std::string> keysHeld, keysDown;
    bool primaryDown = false, primaryPressed = false, primaryReleased = false;
    glm::vec2 primaryPosition{0};
    int primaryId = -1;
};
State& state() {
    static State s;
    return s;
}

/// A sample that waits for the one before it (of the same finger): so many seconds and frames after it went out.
struct Planned {
    PointerSample sample;
    double afterSeconds;
    int afterFrames;
};
struct LastSent {
    double at = 0;
    std::int64_t frame = 0;
};
std::vector<std::pair<int, LastSent>>& lastSent() {
    static std::vector<std::pair<int, LastSent>> list;
    return list;
}
LastSent& lastOf(int finger) {
    for (auto& [id, last] : lastSent())
        if (id == finger) return last;
    lastSent().push_back({finger, LastSent{-1e30, -(std::int64_t(1) << 40)}});
    return lastSent().back().second;
}
std::vector<Planned>& planned() {
    static std::vector<Planned> list;
    return list;
}

/// Touches that ended last frame leave; the others become stationary until they move.
void ageTouches(State& s) {
    std::erase_if(s.touches,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0, 0};
    }
    s.primaryPressed = s.primaryReleased = false;
}

/// The key presses and releases queued since the last frame.
void takeKeys(State& s) {
    s.keysDown.clear();
    for (auto& [name, down] : s.keyQueue) {
        if (down) {
            if (!s.keysHeld.count(name)) s.keysDown.insert(name);
            s.keysHeld.insert(name);
        } else {
            s.keysHeld.erase(name);
        }
    }
    s.keyQueue.clear();
}

/// One queued pointer sample: the touches, the primary pointer and the event system follow it.
void applyPointer(State& s, const PointerSample& p) {
    auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& t) {
        return t.fingerId == p.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    });
    switch (p.action) {
    case PointerAction::Down:
        if (it != s.touches.end()) return; // already down
        s.touches.push_back(Touch{p.id, p.position, {0, 0}, TouchPhase::Began});
        if (s.primaryId < 0) {
            s.primaryId = p.id;
            s.primaryDown = s.primaryPressed = true;
        }
        if (p.id == s.primaryId) s.primaryPosition = p.position;
        EventSystem::pointerDown(p.id, p.position);
        break;
    case PointerAction::Move:
        if (p.id == s.primaryId || s.primaryId < 0) s.primaryPosition = p.position;
        if (it == s.touches.end()) return; // the mouse does not hover
        it->deltaPosition += p.position - it->position;
        it->position = p.position;
        if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
        EventSystem::pointerMove(p.id, p.position);
        break;
    case PointerAction::Up:
    case PointerAction::Cancel:
        if (it == s.touches.end()) return;
        it->deltaPosition += p.position - it->position;
        it->position = p.position;
        it->phase = p.action == PointerAction::Up ? TouchPhase::Ended : TouchPhase::Canceled;
        if (p.id == s.primaryId) {
            s.primaryDown = false;
            s.primaryReleased = true;
            s.primaryPosition = p.position;
            s.primaryId = -1;
        }
        EventSystem::pointerUp(p.id, p.position, p.action == PointerAction::Cancel);
        break;
    }
}
} // namespace

int Input::touchCount() { return static_cast<int>(state().touches.size()); }
Touch Input::touch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[index];
}
const std::vector<Touch>& Input::touches() { return state().touches; }
bool Input::mouseButton(int button) { return button == 0 && state().primaryDown; }
bool Input::mouseButtonDown(int button) { return button == 0 && state().primaryPressed; }
bool Input::mouseButtonUp(int button) { return button == 0 && state().primaryReleased; }
glm::vec2 Input::mousePosition() { return state().primaryPosition; }
bool Input::key(const std::string& name) { return state().keysHeld.count(name) > 0; }
bool Input::keyDown(const std::string& name) { return state().keysDown.count(name) > 0; }

void Input::queue(PointerSample sample) {
    if (!std::isfinite(sample.position.x) || !std::isfinite(sample.position.y)) return;
    state().queued.push_back(sample);
}
void Input::queueKey(const std::string& name, bool down) { state().keyQueue.emplace_back(name, down); }

void Input::update() {
    State& s = state();
    ageTouches(s);
    takeKeys(s);
    std::vector<PointerSample> samples;
    samples.swap(s.queued);
    // A press and its release within one frame (a quick click, a short tap on a slow frame) make a press that lasts
    // this frame: the release and what follows it wait for the next, so that the frame's hooks still see the press.
    std::vector<int> pressedNow, waiting;
    const auto holds = [](const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); };
    for (const PointerSample& p : samples) {
        const bool release = p.action == PointerAction::Up || p.action == PointerAction::Cancel;
        if (release && holds(pressedNow, p.id) && !holds(waiting, p.id)) waiting.push_back(p.id);
        if (holds(waiting, p.id)) {
            s.queued.push_back(p);
            continue;
        }
        if (p.action == PointerAction::Down && std::ranges::none_of(s.touches, [&](const Touch& t) {
                return t.fingerId == p.id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
            }))
            pressedNow.push_back(p.id);
        applyPointer(s, p);
    }
    EventSystem::update();
}

void Input::reset() {
    state() = State{};
    PointerInjector::cancelAll();
    EventSystem::reset();
}

// ---- injection ----

namespace {
struct Sender {
    std::function<void(const PointerSample&)> send;
    std::function<bool()> inFlight;
};
Sender& sender() {
    static Sender s;
    return s;
}

void plan(PointerAction action, int id, glm::vec2 at, double afterSeconds, int afterFrames) {
    planned().push_back(Planned{{action, id, at}, afterSeconds, afterFrames});
}
} // namespace

void PointerInjector::down(glm::vec2 p, int finger) { Input::queue({PointerAction::Down, finger, p}); }
void PointerInjector::move(glm::vec2 p, int finger) { Input::queue({PointerAction::Move, finger, p}); }
void PointerInjector::up(glm::vec2 p, int finger) { Input::queue({PointerAction::Up, finger, p}); }

void PointerInjector::tap(glm::vec2 p, int finger) {
    plan(PointerAction::Down, finger, p, 0, 0);
    plan(PointerAction::Up, finger, p, 0, 1);
}

void PointerInjector::hold(glm::vec2 p, float seconds, int finger) {
    plan(PointerAction::Down, finger, p, 0, 0);
    plan(PointerAction::Up, finger, p, std::isfinite(seconds) ? std::max(0.0f, seconds) : 0, 1);
}

void PointerInjector::press(const std::vector<glm::vec2>& points, float seconds, int firstFinger) {
    for (std::size_t i = 0; i < points.size(); ++i) hold(points[i], seconds, firstFinger + static_cast<int>(i));
}

void PointerInjector::drag(glm::vec2 from, glm::vec2 to, float seconds, int finger) {
    seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.3f;
    const int steps = std::max(4, static_cast<int>(seconds * 30));
    plan(PointerAction::Down, finger, from, 0, 0);
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        plan(PointerAction::Move, finger, from + (to - from) * t, seconds / steps, 1);
    }
    plan(PointerAction::Up, finger, to, 0, 1);
}

void PointerInjector::path(const std::vector<glm::vec2>& points, float seconds, int finger) {
    if (points.empty()) return;
    seconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.5f;
    plan(PointerAction::Down, finger, points.front(), 0, 0);
    const std::size_t moves = std::max<std::size_t>(points.size() - 1, 1);
    for (std::size_t i = 1; i < points.size(); ++i)
        plan(PointerAction::Move, finger, points[i], seconds / static_cast<float>(moves), 1);
    plan(PointerAction::Up, finger, points.back(), 0, 1);
}

bool PointerInjector::busy() { return !planned().empty() || (sender().inFlight && sender().inFlight()); }

void PointerInjector::sendThrough(std::function<void(const PointerSample&)> send, std::function<bool()> inFlight) {
    sender() = Sender{std::move(send), std::move(inFlight)};
}

void PointerInjector::step() {
    auto& list = planned();
    const double now = Time::unscaledNow();
    const std::int64_t frame = Time::frameCount();
    // Each finger's samples go out in order, each waiting for the one before it.
    std::vector<int> seen;
    for (auto it = list.begin(); it != list.end();) {
        const int id = it->sample.id;
        if (std::find(seen.begin(), seen.end(), id) != seen.end()) {
            ++it;
            continue;
        }
        LastSent& last = lastOf(id);
        const double due = last.at + it->afterSeconds;
        if (now + 1e-9 >= due && frame >= last.frame + it->afterFrames) {
            if (sender().send) sender().send(it->sample);
            else Input::queue(it->sample);
            // A gesture keeps its own timeline: the next step counts from when this one was due, not from the frame
            // that sent it, or each step would round up to whole frames and the gesture would run late, more with
            // every step (a child who drags without pause would pile up drags ahead of the next tap).
            last = LastSent{it->afterSeconds > 0 ? std::min(now, due) : now, frame};
            it = list.erase(it);
            // The next sample of this finger waits at least a frame when it asks to; else it may follow now.
            continue;
        }
        seen.push_back(id);
        ++it;
    }
}

void PointerInjector::cancelAll() {
    planned().clear();
    lastSent().clear();
}

} // namespace pellomar
