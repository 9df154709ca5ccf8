// UI rectangles. A rectangle is placed against its parent's rectangle by anchors, a pivot, an anchored position and
// a size delta; the node's own transform holds the result, so tweens and games may move either.
#pragma once

#include "platform/scene/component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <string>

namespace pellomar {

class Node;
template <class T>
class Type;

/// A rectangle in a node's local space: its lower-left corner and size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

/// Told when the rectangle of its node changes size or shape.
class RectListener {
public:
    virtual ~RectListener() = default;
    virtual void onRectChanged() = 0;
};

class RectTransform final : public Component {
public:
    friend struct RectTransformAccess;
    static void describe(Type<RectTransform>& type);

    /// Finds the rectangle of a node, or null.
    static RectTransform* of(const Node& node);

    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    /// The pivot's place relative to the anchors' reference point; read from the node's transform.
    glm::vec2 anchoredPosition() const;
    glm::vec3 anchoredPosition3D() const;
    /// The corners relative to the anchors: lower left and upper right.
    glm::vec2 offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
    glm::vec2 offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1) - pivot_); }

    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    /// Moves the rectangle so that the pivot lands at a new place inside it, like a pin moved on paper.
    void setPivot(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);
    void setAnchoredPosition(glm::vec2 v);
    void setAnchoredPosition3D(glm::vec3 v);
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);
    /// Sets the size along one axis (0 x, 1 y) whatever the anchors are.
    void setSizeWithCurrentAnchors(int axis, float size);
    /// Anchors both ends at the parent's rectangle, with these margins.
    void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Short forms for templates: the anchored position's parts, the size, and anchor presets by name ("center",
    // "top", "bottom", "left", "right", "topLeft", "topRight", "bottomLeft", "bottomRight", "stretch", "stretchX",
    // "stretchY"), which put the pivot at the anchor too.
    float x() const { return anchoredPosition().x; }
    float y() const { return anchoredPosition().y; }
    // The coordinate not given stays 0 until it is: an element sits at its anchors along it, wherever a new node's
    // place happened to fall against its parent's pivot.
    void setX(float v) { setAnchoredPosition({v, positionGiven_ ? anchoredPosition().y : 0}); }
    void setY(float v) { setAnchoredPosition({positionGiven_ ? anchoredPosition().x : 0, v}); }
    glm::vec2 sizeField() const { return sizeDelta_; }
    void setSizeField(glm::vec2 v);
    const std::string& anchorName() const { return anchorName_; }
    void setAnchorName(const std::string& name);

    /// The rectangle in local space (relative to the pivot).
    Rect rect() const;
    glm::vec2 size() const { return rect().size(); }
    /// The corners in world space: lower left, upper left, upper right, lower right.
    std::array<glm::vec3, 4> worldCorners() const;

    /// Bumped whenever the rectangle's size, pivot or anchors change; lets caches skip still rectangles.
    /// Changes whenever the rectangle does, also when it follows a parent that changed.
    unsigned rectVersion() const {
        refresh();
        return rectVersion_;
    }

protected:
    void onCreated() override;
    /// A new parent keeps the anchored positions of this rectangle and of those below it.
    void aroundParentChange(const std::function<void()>& move) override { change(move); }

private:
    /// Back at the anchors, for an element no one has placed yet; it stays unplaced.
    void placeAtAnchors();
    struct Layout {
        glm::vec2 parentMin{0}, parentSize{0};
    };
    Layout parentLayout() const;
    glm::vec2 anchorReference(const Layout& p) const;
    /// Runs a change, keeping every child's anchored position, and tells listeners of the nodes whose rects moved.
    void change(const std::function<void()>& f);
    void refresh() const;
    void notify();

    glm::vec2 anchorMin_{0.5f}, anchorMax_{0.5f}, pivot_{0.5f}, sizeDelta_{100.0f};
    mutable Rect rect_;
    mutable const Node* rectParent_ = nullptr;
    mutable unsigned parentVersion_ = ~0u;
    mutable bool rectStale_ = true;
    mutable unsigned rectVersion_ = 0;
    std::string anchorName_ = "center";
    bool sizeGiven_ = false;     // a template gave the size: stretch presets keep it as margins
    bool positionGiven_ = false; // a template gave x or y; until then an element sits at its anchors
};

/// The screen rectangle of a node's rect (design pixels, origin bottom left), through the camera that draws it.
Rect screenRectOf(const Node& node);
/// Where a node's pivot is on screen, in design pixels.
glm::vec2 screenPointOf(const Node& node);

} // namespace pellomar
