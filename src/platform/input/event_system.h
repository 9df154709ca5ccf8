// UI events: pointers hit the topmost graphic, and events bubble up to the nearest node that handles them.
// Down, up, click (after up), enter, exit, begin drag, drag, end drag, drop, select and deselect.
#pragma once

#include "platform/base/lifetime.h"

#include <glm/vec2.hpp>

#include <vector>

namespace pellomar {

class Node;
class Component;

/// One pointer's state, handed to every handler.
struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 delta{0};
    glm::vec2 pressPosition{0};
    /// The node that got the press (the one whose handler took it), the node first hit at press time, the node
    /// being dragged, and the topmost node under the pointer now.
    Ref<Node> pointerPress;
    Ref<Node> rawPointerPress;
    Ref<Node> pointerDrag;
    Ref<Node> pointerEnter;
    Ref<Node> currentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    bool used = false;
    int clickCount = 0;
    float clickTime = 0;
    void use() { used = true; }
    void reset() { used = false; }
};

// Handlers: components implement those they need.
struct PointerDownHandler {
    virtual void onPointerDown(PointerEvent& e) = 0;
};
struct PointerUpHandler {
    virtual void onPointerUp(PointerEvent& e) = 0;
};
struct PointerClickHandler {
    virtual void onPointerClick(PointerEvent& e) = 0;
};
struct PointerEnterHandler {
    virtual void onPointerEnter(PointerEvent& e) = 0;
};
struct PointerExitHandler {
    virtual void onPointerExit(PointerEvent& e) = 0;
};
struct InitializePotentialDragHandler {
    virtual void onInitializePotentialDrag(PointerEvent& e) = 0;
};
struct BeginDragHandler {
    virtual void onBeginDrag(PointerEvent& e) = 0;
};
struct DragHandler {
    virtual void onDrag(PointerEvent& e) = 0;
};
struct EndDragHandler {
    virtual void onEndDrag(PointerEvent& e) = 0;
};
struct DropHandler {
    virtual void onDrop(PointerEvent& e) = 0;
};
struct SelectHandler {
    virtual void onSelect() = 0;
};
struct DeselectHandler {
    virtual void onDeselect() = 0;
};
struct UpdateSelectedHandler {
    virtual void onUpdateSelected() = 0;
};

class EventSystem {
public:
    /// Pixels a pointer must move before a drag begins.
    static float dragThreshold;

    /// Every node whose graphic is hit at a screen point, front first (blocked groups, disabled graphics and
    /// graphics with their hit flag off left out).
    static std::vector<Node*> raycastAll(glm::vec2 screen);
    /// The topmost, or null.
    static Node* raycast(glm::vec2 screen);

    static void pointerDown(int id, glm::vec2 screen);
    static void pointerMove(int id, glm::vec2 screen);
    static void pointerUp(int id, glm::vec2 screen, bool cancelled = false);
    /// Sends the selected node its update notice; run once a frame.
    static void update();

    static Node* selected();
    static void setSelected(Node* node);
    /// The state of a pointer that is down, or null.
    static const PointerEvent* pointer(int id);
    static void reset();

    /// Runs a handler on the nearest node from `target` upwards that has one; returns that node or null.
    template <class H, class F>
    static Node* bubble(Node* target, F&& call) {
        for (Node* n = target; n; n = parentOf(*n)) {
            std::vector<H*> found = handlersOn<H>(*n);
            if (found.empty()) continue;
            for (H* h : found) call(*h);
            return n;
        }
        return nullptr;
    }
    /// The nearest node from `target` upwards with a handler of that kind.
    template <class H>
    static Node* handlerNode(Node* target) {
        for (Node* n = target; n; n = parentOf(*n))
            if (!handlersOn<H>(*n).empty()) return n;
        return nullptr;
    }
    template <class H>
    static std::vector<H*> handlersOn(Node& n) {
        std::vector<H*> out;
        for (Component* c : activeComponents(n))
            if (auto* h = dynamic_cast<H*>(c)) out.push_back(h);
        return out;
    }

private:
    static Node* parentOf(Node& n);
    static std::vector<Component*> activeComponents(Node& n);
};

} // namespace pellomar
