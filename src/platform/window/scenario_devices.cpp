/*
 * Turns a node into a screen point a finger can touch, and hands gestures to the pointer injector.
 * The single and the batch lookup run the same chain of checks, which gives either the point or
 * the reason there is none. Gestures are only passed to `PointerInjector` here; the input step in
 * `VisibleSystems` advances them. The text, picture and look queries read what is on screen now
 * and send no touches.
 */
#include "platform/window/scenario_devices.h"

#include "platform/window/look_measure.h"

#include "platform/input/event_system.h"
#include "platform/input/input.h"
#include "platform/input/raycast_scene.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/ui/controls/input_field.h"
#include "platform/ui/controls/selectable.h"
#include "platform/window/display.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace pellomar {

std::optional<glm::vec2> ScreenDevices::locate(const Node& node, std::string& why) {
    return locateOn(node, why, RaycastScene());
}

std::vector<std::optional<glm::vec2>> ScreenDevices::locateAll(const std::vector<const Node*>& nodes,
                                                               std::vector<std::string>& why) {
    // `out` and `why` stay in step with `nodes`: entry i of each belongs to node i, with `why[i]`
    // left empty when the node can be touched. One `RaycastScene` serves the whole batch, so it is
    // built once, and not at all for an empty list.
    std::vector<std::optional<glm::vec2>> out;
    why.assign(nodes.size(), std::string());
    if (nodes.empty()) return out;
    const RaycastScene fingers;
    for (std::size_t i = 0; i < nodes.size(); ++i) out.push_back(locateOn(*nodes[i], why[i], fingers));
    return out;
}

// The checks run in order and the first to fail writes `why`; on success `why` is left as it came.
std::optional<glm::vec2> ScreenDevices::locateOn(const Node& node, std::string& why, const RaycastScene& fingers) {
    if (!node.activeInHierarchy()) {
        why = fmt::format("\"{}\" is hidden", node.path());
        return std::nullopt;
    }
    const Rect r = screenRectOf(node);
    // A rect with no width and no height has no useful centre, so the node's own point is used.
    // One positive side is enough for the centre: 120 by 0 still uses it.
    const glm::vec2 at = r.width > 0 || r.height > 0 ? r.center() : screenPointOf(node);
    const Rect screen{0, 0, float(Screen::width()), float(Screen::height())};
    if (!screen.contains(at)) {
        why = fmt::format("\"{}\" is off screen, at ({:.0f}, {:.0f})", node.path(), at.x, at.y);
        return std::nullopt;
    }
    // Only an alpha of 0 or less refuses the node; one half faded, at 0.5, goes on to the touch
    // test.
    if (groupStateOf(node).alpha <= 0) {
        why = fmt::format("\"{}\" is faded out", node.path());
        return std::nullopt;
    }
    const std::vector<Node*> hits = fingers.hitsAt(at);
    Node* top = hits.empty() ? nullptr : hits.front();
    if (!top) {
        why = fmt::format("touching \"{}\" at ({:.0f}, {:.0f}) reaches nothing", node.path(), at.x, at.y);
        return std::nullopt;
    }
    // A hit on a descendant counts as the node, as when a button's label lies on top of it. A hit
    // on a parent or a sibling does not, and is reported as the cover.
    if (top != &node && !top->isChildOf(node)) {
        why = fmt::format("\"{}\" is covered by \"{}\"", node.path(), top->path());
        return std::nullopt;
    }
    return at;
}

void ScreenDevices::tap(glm::vec2 at) { PointerInjector::tap(at); }
void ScreenDevices::drag(glm::vec2 from, glm::vec2 to, float seconds) { PointerInjector::drag(from, to, seconds); }
void ScreenDevices::hold(glm::vec2 at, float seconds) { PointerInjector::hold(at, seconds); }
void ScreenDevices::press(const std::vector<glm::vec2>& points, float seconds) {
    // Finger 0 stays free for a drag or a tap while these are down.
    PointerInjector::press(points, seconds, 1);
}
void ScreenDevices::path(const std::vector<glm::vec2>& points, float seconds) {
    PointerInjector::path(points, seconds);
}
bool ScreenDevices::busy() { return PointerInjector::busy(); }

// The node's own parts are asked before its children, the input field first, so a field answers
// with its own text and not with that of a label inside it. An empty string means a text part that
// holds nothing; no value means there is no such part.
std::optional<std::string> ScreenDevices::textOf(const Node& node) {
    if (auto* f = node.get<InputField>()) return f->text();
    if (auto* t = node.get<Text>()) return t->text();
    if (auto* t = node.get<TextMesh>()) return t->text();
    if (auto* t = node.getInChildren<Text>()) return t->text();
    return std::nullopt;
}

// Looks at a child's text only where `textOf` would, when the node has no text part of its own. A
// node whose only text part is an `InputField` or a `TextMesh` is never reported as cut.
bool ScreenDevices::textCut(const Node& node) {
    Text* t = node.get<Text>();
    if (!t && !node.get<InputField>() && !node.get<TextMesh>()) t = node.getInChildren<Text>();
    return t && t->cut();
}

bool ScreenDevices::screenshot(const std::string& path) {
    Display* d = Display::current();
    if (!d) return false;
    auto picture = d->capture();
    return picture && picture->savePng(path);
}

LookScreen ScreenDevices::measureLook(const std::vector<std::string>& toastNames) {
    // The namespace is needed: inside the class the plain name means this method, which hides the
    // free function.
    return pellomar::measureLook(toastNames, LookTouches::Probed);
}

} // namespace pellomar
