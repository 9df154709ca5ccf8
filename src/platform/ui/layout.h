// Layouts: rows, columns and grids that place their children, fitters that size a rectangle to its content or to
// an aspect ratio, and per-child wishes. Work happens in the frame's layout step, only for what changed, or at once
// on request.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace pellomar {

template <class T>
class Type;

/// Nine places in a rectangle, for layouts and text.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
/// 0 left, 0.5 centre, 1 right; and 1 top, 0.5 middle, 0 bottom.
glm::vec2 anchorFraction(TextAnchor a);

class LayoutElement final : public Component {
public:
    static void describe(Type<LayoutElement>& type);
    bool ignoreLayout = false;
    /// Negative means not set.
    float minWidth = -1, minHeight = -1, preferredWidth = -1, preferredHeight = -1, flexibleWidth = -1,
          flexibleHeight = -1;
};

/// What a node asks of a layout: min, preferred and flexible size along both axes.
struct LayoutWish {
    glm::vec2 min{0}, preferred{0}, flexible{0};
};
LayoutWish layoutWishOf(Node& node);

class LayoutGroup : public Component, public RectListener {
public:
    static void describe(Type<LayoutGroup>& type);
    /// Left, right, top, bottom.
    glm::vec4 padding{0};
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool reverseArrangement = false;

    void setDirty();
    /// Places the children now.
    virtual void arrange() = 0;
    /// The size the children need, with padding.
    virtual LayoutWish wish() = 0;
    void onRectChanged() override { setDirty(); }
    /// A signature of the children that changes when one comes, goes, turns on or off, or resizes.
    unsigned long childSignature() const;
    unsigned long lastSignature = 0;

protected:
    void onEnabled() override;
    void onDisabled() override;
    std::vector<RectTransform*> layoutChildren() const;
};

/// Children in a row (horizontal) or a column.
class LinearLayoutGroup : public LayoutGroup {
public:
    void arrange() override;
    LayoutWish wish() override;

protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
};
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
/// Which way cells are filled first: along a row, or down a column.
enum class GridAxis { Horizontal, Vertical };

class GridLayoutGroup final : public LayoutGroup {
public:
    static void describe(Type<GridLayoutGroup>& type);
    glm::vec2 cellSize{100, 100};
    glm::vec2 cellSpacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    GridAxis startAxis = GridAxis::Horizontal;
    void arrange() override;
    LayoutWish wish() override;

private:
    glm::ivec2 gridShape(int count, float width) const;
};

enum class FitMode { Unconstrained, MinSize, PreferredSize };

/// Sizes its rectangle to what its content wants (its layout group, or its text or image).
class ContentSizeFitter final : public Component, public RectListener {
public:
    static void describe(Type<ContentSizeFitter>& type);
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void apply();
    void onRectChanged() override {}

protected:
    void onEnabled() override;
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

class AspectRatioFitter final : public Component {
public:
    static void describe(Type<AspectRatioFitter>& type);
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;
    void apply();
    /// Whether the parent's rectangle changed since the last fit (the parent-relative modes follow it).
    bool parentMoved() const;

protected:
    void onEnabled() override;

private:
    unsigned fittedParent_ = ~0u;
};

class LayoutSystem {
public:
    /// Processes what is marked; the frame's layout step calls this.
    static void update();
    /// Marks the layouts of a node and of its parent for the next layout step (text and images call this when
    /// their preferred size changes).
    static void markForRebuild(Node& node);
    /// Lays out a rectangle and everything below it now.
    static void forceRebuildLayoutImmediate(RectTransform& rect);
    /// Arrangements and fits done since start; a still screen adds none.
    static long workCount();
};

} // namespace pellomar
