// Canvases hold UI rectangles and say how they reach the screen: as an overlay (one unit a pixel), before a camera
// (centred on it, so a unit is small), or in the world. Also groups (alpha, interaction), masks and sorting layers.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

#include <glm/ext/matrix_float4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

class Camera;
template <class T>
class Type;

/// Named sorting layers, drawn in the order they were defined.
class SortingLayers {
public:
    /// Defines the layers in order; "Default" is always there.
    static void define(const std::vector<std::string>& names);
    /// The rank of a layer name; an unknown name is added after the others.
    static int rank(std::string_view name);
};

enum class RenderMode { Overlay, Camera, World };

class Canvas final : public Component, public RectListener {
public:
    static void describe(Type<Canvas>& type);

    RenderMode renderMode() const { return renderMode_; }
    void setRenderMode(RenderMode mode);
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    /// A nested canvas uses its own sorting instead of its parent's.
    bool overrideSorting = false;

    /// The canvas that decides placement: the topmost canvas above (or this).
    Canvas& rootCanvas();
    bool isRoot() const;
    /// Scale from the scaler, 1 without one.
    float scaleFactor() const;
    /// The camera that draws this canvas; null for overlays (and camera canvases without a camera).
    Camera* drawingCamera();
    /// Maps a world point under this canvas to screen pixels.
    glm::vec2 worldToScreen(glm::vec3 world);
    /// The inverse, onto the canvas plane.
    glm::vec3 screenToWorld(glm::vec2 screen);

    /// Places a root canvas against the screen and its camera; cheap when nothing changed.
    void fit();
    /// Root canvases that are enabled, in the order they were enabled.
    static const std::vector<Canvas*>& roots();
    /// Re-fits every root canvas.
    static void fitAll();

    void onRectChanged() override {}

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    RenderMode renderMode_ = RenderMode::Overlay;
    float fittedScale_ = 0;
};

/// How a canvas scaler sizes its canvas: by a fixed factor, or from the screen against a reference resolution.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public Component {
public:
    static void describe(Type<CanvasScaler>& type);
    CanvasScaleMode mode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1334, 750};
    /// 0 matches the width, 1 the height.
    float matchWidthOrHeight = 0.5f;
    float constantScale = 1;
    float factor() const;
};

/// Fades a subtree and turns its interaction off.
class CanvasGroup final : public Component {
public:
    static void describe(Type<CanvasGroup>& type);
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

/// Clips descendants to this rectangle; the graphic on the node (if any) is drawn unless `showMaskGraphic` is off.
/// Clipping is by the rectangle's screen bounds.
class Mask final : public Component {
public:
    static void describe(Type<Mask>& type);
    bool showMaskGraphic = true;
};

/// Clips descendants to this rectangle, with no graphic.
class RectMask2D final : public Component {
public:
    static void describe(Type<RectMask2D>& type);
    /// How far the clip stands inside the rectangle at its left, bottom, right and top, in the node's own units.
    glm::vec4 padding{0, 0, 0, 0};
};

/// The rectangle a mask on the node clips its descendants to, on the screen: its screen rectangle, less a
/// `RectMask2D`'s padding.
Rect maskRectOf(const Node& node);

/// The canvas a node is drawn by (nearest above), or null.
Canvas* canvasOf(const Node& node);
/// The effective alpha and interaction of the groups above a node.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState groupStateOf(const Node& node);

} // namespace pellomar
