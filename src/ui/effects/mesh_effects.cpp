/*
 * Recolours or builds what UI elements draw, in three parts that share no state. The gradient
 * overwrites the vertex colours of a mesh already built, and its colour setters force that mesh to
 * be built again. The guide mask draws a frame of triangles around a hole: Init finds the area
 * node, Play lays it over a control, and after the frame the node's screen rectangle is turned
 * into the hole's corners. Init therefore has to run before Play. The stave lines are child nodes
 * with an image each, replaced by the next call.
 */
#include "ui/effects/mesh_effects.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/render/atlas.h"
#include "platform/render/screen.h"
#include "platform/render/vertex.h"
#include "platform/scene/node.h"
#include "platform/scene/transform.h"
#include "platform/script/type.h"
#include "ui/effects/skew_image.h"

#include <algorithm>
#include <limits>

namespace pellomar {

// ---- Gradient -----------------------------------------------------------------------------------------------------

void Gradient::describe(Type<Gradient>& type) {
    // Getter and setter share one name, so the casts pick the overload. A colour set by property
    // goes through the setter and rebuilds the mesh, while arrangement is a plain field and does
    // not.
    type.property("TopColor", static_cast<Color (Gradient::*)() const>(&Gradient::TopColor),
                  static_cast<void (Gradient::*)(Color)>(&Gradient::TopColor))
        .property("BottomColor", static_cast<Color (Gradient::*)() const>(&Gradient::BottomColor),
                  static_cast<void (Gradient::*)(Color)>(&Gradient::BottomColor))
        .field("arrangement", &Gradient::arrangement);
}

void Gradient::TopColor(Color c) {
    topColor = c;
    rebuild();
}

void Gradient::BottomColor(Color c) {
    bottomColor = c;
    rebuild();
}

// A disabled gradient just keeps the stored colour, which modify reads when it next runs.
void Gradient::rebuild() {
    // Off and on again: the element builds its mesh anew.
    if (!enabled()) return;
    setEnabled(false);
    setEnabled(true);
}

// The first pass finds the extent of the vertices along the chosen axis, the second blends by
// position within it. The extent comes from the mesh and not from the element's rectangle, so both
// end colours are reached.
void Gradient::modify(MeshData& mesh, const Graphic&) {
    if (mesh.vertices.empty()) return;
    const bool vertical = arrangement == Arrangement::Vertical;
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    for (const Vertex& v : mesh.vertices) {
        const float a = vertical ? v.position.y : v.position.x;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
    }
    const float span = hi - lo;
    for (Vertex& v : mesh.vertices) {
        const float a = vertical ? v.position.y : v.position.x;
        // The share of topColor. Horizontal, with vertices from x 0 to 200, a vertex at 50 gets
        // (200 - 50) / 200 = 0.75; vertical, the same position gets 0.25. The test on span avoids
        // a division by zero.
        float t = span > 0 ? (vertical ? (a - lo) / span : (hi - a) / span) : 1;
        t = std::clamp(t, 0.0f, 1.0f);
        const Color c{
            bottomColor.r + (topColor.r - bottomColor.r) * t, bottomColor.g + (topColor.g - bottomColor.g) * t,
            bottomColor.b + (topColor.b - bottomColor.b) * t, bottomColor.a + (topColor.a - bottomColor.a) * t};
        v.color = packColor(c);
    }
}

// ---- GuideMask ----------------------------------------------------------------------------------------------------

void GuideMask::describe(Type<GuideMask>& type) {
    type.method("Init", &GuideMask::Init).method("Play", &GuideMask::Play).method("Close", &GuideMask::Close);
}

// Leaves the mask hidden until Play. Without a "TargetArea" node, Play hides the mask again at
// once.
void GuideMask::Init() {
    if (Node* area = node().find("TargetArea")) _targetArea.reset(RectTransform::of(*area));
    Self.reset(this);
    node().setActive(false);
}

// Scales the distance from the mask's pivot on the screen into local units. A mask 1000 wide,
// shown 2000 wide from x 0 with its pivot at 0.5, maps screen x 1500 to (1500 - 1000) * 0.5 = 250.
// A mask without screen size gives the origin instead of dividing by zero.
glm::vec2 GuideMask::toLocal(glm::vec2 screen) const {
    const Rect s = screenRectOf(node());
    const Rect r = rectTransform().rect();
    if (s.width <= 0 || s.height <= 0) return {0, 0};
    const glm::vec2 scale{r.width / s.width, r.height / s.height};
    const glm::vec2 pivot = rectTransform().pivot();
    const glm::vec2 pivotScreen{s.x + s.width * pivot.x, s.y + s.height * pivot.y};
    return (screen - pivotScreen) * scale;
}

void GuideMask::Play(Ref<RectTransform> target) {
    node().setActive(true);
    if (!target || !_targetArea) {
        node().setActive(false);
        return;
    }
    const Rect ts = screenRectOf(target->node());
    const Rect ms = screenRectOf(node());
    // With either rectangle empty there is no place for a hole, and a mask left showing would
    // block the whole screen.
    if (ts.width <= 0 || ts.height <= 0 || ms.width <= 0 || ms.height <= 0) {
        node().setActive(false);
        return;
    }
    const glm::vec2 pivot = target->pivot();
    // The target's pivot point on the screen, in the mask's space. The area takes over the same
    // pivot below, so putting its local position here makes the two pivots coincide.
    const glm::vec2 at = toLocal({ts.x + ts.width * pivot.x, ts.y + ts.height * pivot.y});
    RectTransform& area = *_targetArea;
    area.setAnchorMax(target->anchorMax());
    area.setAnchorMin(target->anchorMin());
    area.setAnchoredPosition3D(target->anchoredPosition3D());
    area.setOffsetMax(target->offsetMax());
    area.setOffsetMin(target->offsetMin());
    area.setPivot(target->pivot());
    area.setSizeDelta(target->size());
    // The hole is placed where the target shows, whatever the two parents are.
    area.node().transform().setLocalPosition({at.x, at.y, 0});
    // The hole follows the area node, not the control, so a control that moves later needs another
    // Play.
    _target = _targetArea;
    refreshHole();
}

void GuideMask::Close() { node().setActive(false); }

// Without an active target both corners stay at zero: the hole shrinks to a point and the mask
// covers everything.
void GuideMask::refreshHole() {
    glm::vec2 lo{0}, hi{0};
    if (_target && _target->node().activeInHierarchy()) {
        const Rect s = screenRectOf(_target->node());
        lo = toLocal({s.x, s.y});
        hi = toLocal({s.x + s.width, s.y + s.height});
    }
    // Runs after the frame, so the mesh is marked for rebuilding only when the hole has really
    // moved.
    if (lo != _targetMin || hi != _targetMax) {
        _targetMin = lo;
        _targetMax = hi;
        setVerticesDirty();
    }
}

void GuideMask::onAfterFrame() { refreshHole(); }

// The outer corners lie half a size either side of the origin, while the hole's corners are
// measured from the pivot. The two agree when the mask's pivot is at its centre.
void GuideMask::populate(MeshData& out) {
    const Rect r = rectTransform().rect();
    const float w = r.width, h = r.height;
    const std::uint32_t c = packColor(drawColor());
    const glm::vec2 uv = Atlas::shared().whiteUv();
    // Outer corners are 0, 3, 5 and 7, hole corners 1, 2, 4 and 6. The triangles below pair them
    // into the bottom, right, top and left sides, so the order here and the indices there must
    // change together.
    const glm::vec2 points[8] = {{-w / 2, -h / 2}, _targetMin,     {_targetMax.x, _targetMin.y}, {w / 2, -h / 2},
                                 _targetMax,       {w / 2, h / 2}, {_targetMin.x, _targetMax.y}, {-w / 2, h / 2}};
    // Indices count from the vertices already in the mesh.
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    for (const glm::vec2& p : points) out.vertices.push_back(Vertex{{p, 0}, c, uv});
    constexpr std::uint32_t tris[8][3] = {{0, 1, 2}, {2, 3, 0}, {3, 2, 4}, {4, 5, 3},
                                          {6, 7, 5}, {5, 4, 6}, {7, 6, 1}, {1, 0, 7}};
    for (const auto& t : tris) out.addTriangle(base + t[0], base + t[1], base + t[2]);
}

// Tests the area's current screen rectangle, not the stored corners; its edges belong to the hole.
// Without an area the mask takes every touch.
bool GuideMask::raycastValid(glm::vec2 screenPoint) const {
    if (!_targetArea) return true;
    const Rect hole = screenRectOf(_targetArea->node());
    const bool inside = screenPoint.x >= hole.x && screenPoint.x <= hole.x + hole.width && screenPoint.y >= hole.y &&
                        screenPoint.y <= hole.y + hole.height;
    return !inside;
}

// ---- MusicDrawLine ------------------------------------------------------------------------------------------------

void MusicDrawLine::describe(Type<MusicDrawLine>& type) {
    type.method("DrawMuiscLine", &MusicDrawLine::DrawMuiscLine).method("GetMusicLine", &MusicDrawLine::GetMusicLine);
}

void MusicDrawLine::DrawMuiscLine(int count, float height, Color LineColor, float LineWidth) {
    // A negative count leaves the earlier lines in place, whereas zero removes them.
    if (count < 0) return;
    // Lines of an earlier call would stay on the stave otherwise.
    for (auto& line : List_Line)
        if (line) ::pellomar::destroy(*line);
    List_Line.clear();
    for (int i = 0; i < count; ++i) {
        Node& line = node().addChild("MusicLine" + std::to_string(i));
        line.transform().setLocalScale({1, 1, 1});
        line.transform().setLocalEulerAngles({0, 0, 0});
        auto& rect = line.add<RectTransform>();
        auto& image = line.add<Image>();
        rect.setSizeDelta({1.5f * static_cast<float>(Screen::width()), LineWidth});
        image.setColor(LineColor);
        // With height 10, five lines lie at 20, 10, 0, -10 and -20, and four at 15, 5, -5 and -15.
        // An even count has no line at the middle.
        const float y = count % 2 == 1 ? static_cast<float>((count - 1) / 2 - i) * height
                                       : height / 2 + static_cast<float>(count / 2 - 1 - i) * height;
        rect.setAnchoredPosition({0, y});
        List_Line.emplace_back(&line);
    }
}

} // namespace pellomar
