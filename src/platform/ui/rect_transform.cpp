/*
 * Works out a node's UI rectangle from its parent's rectangle, two anchors, a pivot and a size
 * delta, and caches it. Reads go through refresh, which brings the parent up to date first, so
 * changes higher up are picked up on demand by version numbers. The anchor, pivot and size setters
 * go through change, which holds the anchored positions of the rectangles below, applies the new
 * value, puts the positions back and then tells the listeners. The position is not stored here: it
 * is the transform's local position measured from a reference point between the anchors.
 */
#include "platform/ui/rect_transform.h"

#include "platform/base/fault.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <cmath>
#include <functional>
#include <vector>

namespace pellomar {

namespace {
bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
} // namespace

void RectTransform::describe(Type<RectTransform>& type) {
    type.property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("anchoredPosition", &RectTransform::anchoredPosition, &RectTransform::setAnchoredPosition)
        .property("offsetMin", &RectTransform::offsetMin, &RectTransform::setOffsetMin)
        .property("offsetMax", &RectTransform::offsetMax, &RectTransform::setOffsetMax)
        .method("setSizeWithCurrentAnchors", &RectTransform::setSizeWithCurrentAnchors)
        // The anchor preset first: a position or size is read against the anchors it is given with.
        .property("anchor", &RectTransform::anchorName, &RectTransform::setAnchorName)
        .property("x", &RectTransform::x, &RectTransform::setX)
        .property("y", &RectTransform::y, &RectTransform::setY)
        .property("size", &RectTransform::sizeField, &RectTransform::setSizeField)
        .method("stretch", &RectTransform::stretch);
    // The fields above are views of the rectangle; setting one moves others. A copy (a cloned template) takes the
    // stored state at once instead, while the node's own transform brings the position.
    for (FieldInfo& f : type.info().fields) f.copy = [](const Object&, Object&, const Remap&) {};
    // This field exists for its copy function alone and cannot be set. It is added after the loop
    // above, which would otherwise have replaced its copy with the empty one.
    FieldInfo state;
    state.name = "__rect";
    state.get = [](const Object&) { return Value(); };
    state.set = [](Object&, const Value&) { throw ScriptError("__rect cannot be set"); };
    state.copy = [](const Object& from, Object& to, const Remap&) {
        const auto& a = static_cast<const RectTransform&>(from);
        auto& b = static_cast<RectTransform&>(to);
        b.anchorMin_ = a.anchorMin_, b.anchorMax_ = a.anchorMax_, b.pivot_ = a.pivot_, b.sizeDelta_ = a.sizeDelta_;
        b.anchorName_ = a.anchorName_;
        b.sizeGiven_ = a.sizeGiven_;
        b.positionGiven_ = a.positionGiven_;
        // The cached rectangle is not copied, since the copy may sit under another parent; it is
        // worked out afresh at the next read.
        b.rectStale_ = true;
        ++b.rectVersion_;
        b.notify();
    };
    type.info().fields.push_back(std::move(state));
}

RectTransform* RectTransform::of(const Node& node) { return node.get<RectTransform>(); }

void RectTransform::onCreated() { rectStale_ = true; }

RectTransform::Layout RectTransform::parentLayout() const {
    Layout out;
    if (Node* p = node().parent())
        if (RectTransform* pr = of(*p)) {
            Rect r = pr->rect();
            out.parentMin = r.min();
            out.parentSize = r.size();
        }
    return out;
}

// The point an anchored position of zero stands for, in the parent's space: the pivot's share of
// the way between the anchors. With a parent from -100, 200 wide, anchors 0 and 1 and pivot 0.5,
// it is -100 + 200 * 0.5 = 0.
glm::vec2 RectTransform::anchorReference(const Layout& p) const {
    return p.parentMin + p.parentSize * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

void RectTransform::refresh() const {
    const Node* parent = node().parent();
    RectTransform* pr = parent ? of(*parent) : nullptr;
    // The parent is brought up to date first, so that a rectangle that followed its own parent shows a new version.
    const unsigned pv = pr ? pr->rectVersion() : 0;
    // The parent pointer is compared as well as its version, because a node moved under another
    // parent may meet the same number there.
    if (!rectStale_ && parent == rectParent_ && pv == parentVersion_) return;
    Layout p = parentLayout();
    // In a parent 200 wide, anchors 0 and 1 with a delta of -20 give 180; with equal anchors the
    // delta is the whole size.
    glm::vec2 size = p.parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect before = rect_;
    // The rectangle is in the node's own space with the pivot at the origin: 100 wide with pivot
    // 0.5 starts at -50.
    rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    // What lies below was placed against the old rectangle and must look again.
    if (!(rect_ == before)) ++rectVersion_;
    rectParent_ = parent;
    parentVersion_ = pv;
    rectStale_ = false;
}

Rect RectTransform::rect() const {
    refresh();
    return rect_;
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    glm::vec3 local = node().transform().localPosition();
    glm::vec2 ref = anchorReference(parentLayout());
    return {local.x - ref.x, local.y - ref.y, local.z};
}
glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(anchoredPosition3D()); }

void RectTransform::setAnchoredPosition3D(glm::vec3 v) {
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return;
    glm::vec2 ref = anchorReference(parentLayout());
    node().transform().setLocalPosition({ref.x + v.x, ref.y + v.y, v.z});
}
void RectTransform::setAnchoredPosition(glm::vec2 v) {
    // From now on a preset or a size no longer moves the node back to its anchors.
    positionGiven_ = true;
    setAnchoredPosition3D({v.x, v.y, node().transform().localPosition().z});
}
// Goes through the 3D setter so that positionGiven_ stays as it is.
void RectTransform::placeAtAnchors() { setAnchoredPosition3D({0, 0, node().transform().localPosition().z}); }

void RectTransform::change(const std::function<void()>& f) {
    // Every rectangle below keeps its anchored position: take them all before anything moves, parents first.
    struct Kept {
        RectTransform* rect;
        glm::vec3 position;
        Rect before;
    };
    std::vector<Kept> kept;
    kept.push_back({this, anchoredPosition3D(), rect()});
    // The list grows while it is walked, so it is read by index: push_back may move its elements.
    // A child without a rectangle ends its branch.
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (auto& c : kept[i].rect->node().children())
            if (RectTransform* r = of(*c)) kept.push_back({r, r->anchoredPosition3D(), r->rect()});
    f();
    rectStale_ = true;
    ++rectVersion_;
    // The same anchored position becomes a new local position where the reference point has moved.
    for (Kept& k : kept) k.rect->setAnchoredPosition3D(k.position);
    // A loop of its own, so that listeners run once every position is back. Rectangles that kept
    // their shape, such as one whose equal anchors merely moved, notify nobody.
    for (Kept& k : kept)
        if (!(k.rect->rect() == k.before)) {
            if (k.rect != this) ++k.rect->rectVersion_;
            k.rect->notify();
        }
}

void RectTransform::notify() {
    for (auto& c : node().components())
        if (auto* l = dynamic_cast<RectListener*>(c.get())) l->onRectChanged();
    if (Node* p = node().parent())
        for (auto& c : p->components())
            if (auto* l = dynamic_cast<RectListener*>(c.get()); l && c.get() != this) l->onRectChanged();
}

void RectTransform::setAnchorMin(glm::vec2 v) {
    // An unchanged value does no work and tells no one, here and in the setters below, which lets
    // a layout write the same numbers again without marking itself.
    if (finite(v) && v != anchorMin_) change([&] { anchorMin_ = v; });
}
void RectTransform::setAnchorMax(glm::vec2 v) {
    if (finite(v) && v != anchorMax_) change([&] { anchorMax_ = v; });
}
void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // Both anchors change in one step, so nothing is measured or told with only one of them set.
    if (finite(min) && finite(max) && (min != anchorMin_ || max != anchorMax_))
        change([&] {
            anchorMin_ = min;
            anchorMax_ = max;
        });
}
void RectTransform::setPivot(glm::vec2 v) {
    if (finite(v) && v != pivot_) change([&] { pivot_ = v; });
}
void RectTransform::setSizeDelta(glm::vec2 v) {
    if (finite(v) && v != sizeDelta_) change([&] { sizeDelta_ = v; });
}

void RectTransform::setOffsetMin(glm::vec2 v) {
    if (!finite(v)) return;
    // Moves the lower left corner and leaves the upper right one in place. An offset of 10 with
    // pivot 0.5 makes the size 10 smaller and moves the pivot by 5.
    glm::vec2 offset = v - offsetMin();
    glm::vec2 pos = anchoredPosition();
    setSizeDelta(sizeDelta_ - offset);
    setAnchoredPosition(pos + offset * (glm::vec2(1) - pivot_));
}
void RectTransform::setOffsetMax(glm::vec2 v) {
    if (!finite(v)) return;
    // The mirror case: the lower left corner stays, so the pivot moves by its own share, 2.5 for
    // an offset of 10 with pivot 0.25.
    glm::vec2 offset = v - offsetMax();
    glm::vec2 pos = anchoredPosition();
    setSizeDelta(sizeDelta_ + offset);
    setAnchoredPosition(pos + offset * pivot_);
}

void RectTransform::setSizeWithCurrentAnchors(int axis, float size) {
    if (axis < 0 || axis > 1 || !std::isfinite(size)) return;
    Layout p = parentLayout();
    glm::vec2 d = sizeDelta_;
    // The delta is what the size has beyond the anchor span: 150 wide in a parent of 200 with
    // anchors 0 and 1 needs 150 - 200 = -50.
    d[axis] = size - p.parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
    setSizeDelta(d);
}

void RectTransform::stretch(float left, float bottom, float right, float top) {
    // The anchors come first because the offsets are measured from them. Right and top are given
    // as insets, hence the minus signs below.
    setAnchors({0, 0}, {1, 1});
    setOffsetMin({left, bottom});
    setOffsetMax({-right, -top});
}

void RectTransform::setSizeField(glm::vec2 v) {
    // Remembered so that a later stretching preset reads this size as margins instead of clearing
    // it.
    sizeGiven_ = true;
    setSizeDelta(v);
    if (!positionGiven_) placeAtAnchors();
}

void RectTransform::setAnchorName(const std::string& name) {
    struct Preset {
        const char* name;
        glm::vec2 min, max, pivot;
    };
    static const Preset presets[] = {
        {"center", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
        {"top", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
        {"bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 0}},
        {"left", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
        {"right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}},
        {"topLeft", {0, 1}, {0, 1}, {0, 1}},
        {"topRight", {1, 1}, {1, 1}, {1, 1}},
        {"bottomLeft", {0, 0}, {0, 0}, {0, 0}},
        {"bottomRight", {1, 0}, {1, 0}, {1, 0}},
        {"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}},
        {"stretchX", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}},
        {"stretchY", {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}},
    };
    for (const Preset& p : presets)
        if (name == p.name) {
            anchorName_ = name;
            // Naming the preset already in force leaves the size alone; going on would reset a
            // stretched axis to zero delta and lose margins set since.
            if (anchorMin_ == p.min && anchorMax_ == p.max && pivot_ == p.pivot) {
                if (!positionGiven_) placeAtAnchors();
                return;
            }
            // Read before the anchors move, because a new anchor span changes the size while the
            // delta stays the same.
            const glm::vec2 size = rect().size();
            setAnchors(p.min, p.max);
            setPivot(p.pivot);
            // Stretched axes fill the parent (less any size a template gave, which reads as margins); the others
            // keep their size.
            glm::vec2 delta = sizeDelta_;
            for (int a = 0; a < 2; ++a) delta[a] = p.min[a] == p.max[a] ? size[a] : (sizeGiven_ ? sizeDelta_[a] : 0);
            setSizeDelta(delta);
            if (!positionGiven_) placeAtAnchors();
            return;
        }
    throw ScriptError("no anchor named \"" + name + "\"");
}

// In order: lower left, upper left, upper right, lower right, each taken through the node's
// transform.
std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Transform& t = node().transform();
    return {t.transformPoint({r.x, r.y, 0}), t.transformPoint({r.x, r.y + r.height, 0}),
            t.transformPoint({r.x + r.width, r.y + r.height, 0}), t.transformPoint({r.x + r.width, r.y, 0})};
}

} // namespace pellomar
