/*
 * Sizes and places UI rectangles from the wishes of what they contain. Components join an enabled
 * list when they switch on and a dirty list when they need work; LayoutSystem::update finds
 * changed groups by their signature and runs the dirty ones in passes, deeper nodes first. Wishes
 * travel up, as layoutWishOf asks a nested group, which asks its own children; sizes travel down,
 * as arrange writes to the children's rectangles. Those writes can mark further groups, so the
 * number of passes is bounded. Both lists and the work counter are shared by all layouts.
 */
#include "platform/ui/layout.h"

#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pellomar {

namespace {
// Raised at the top of each arrange and apply, so runs that return early count too.
long work = 0;
std::vector<Ref<Component>>& enabledLayouts() {
    static std::vector<Ref<Component>> list;
    return list;
}
std::vector<Ref<Component>>& dirtyLayouts() {
    static std::vector<Ref<Component>> list;
    return list;
}
// The search keeps a component on the list once, however many changes report it before the next
// pass.
void markDirty(Component& c) {
    for (auto& r : dirtyLayouts())
        if (r.get() == &c) return;
    dirtyLayouts().emplace_back(&c);
}
int depthOf(const Node& n) {
    int d = 0;
    for (const Node* p = n.parent(); p; p = p->parent()) ++d;
    return d;
}
/// Places a child by its top-left corner, measured from the parent's top-left, along one axis.
void place(RectTransform& child, int axis, float offset, float size) {
    // With both anchors at the parent's top left, sizeDelta is the size itself and going down
    // means a negative y.
    child.setAnchors({0, 1}, {0, 1});
    glm::vec2 delta = child.sizeDelta();
    // Only this axis is written, so a full placement takes two calls, one for each axis.
    delta[axis] = size;
    child.setSizeDelta(delta);
    glm::vec2 pos = child.anchoredPosition();
    // An anchored position is that of the pivot, so the pivot's share of the size is added to the
    // corner. A child 100 tall with pivot y 0.5 at offset 20 gets y = -(20 + 50) = -70.
    if (axis == 0) pos.x = offset + size * child.pivot().x;
    else pos.y = -(offset + size * (1 - child.pivot().y));
    child.setAnchoredPosition(pos);
}
} // namespace

glm::vec2 anchorFraction(TextAnchor a) {
    // Depends on the enumerators running left to right, then top to bottom, in threes. MiddleRight
    // is 5: 5 % 3 = 2 gives x = 1, and 5 / 3 = 1 gives y = 0.5. Reordering the enum breaks this.
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};
}

void LayoutElement::describe(Type<LayoutElement>& type) {
    type.field("ignoreLayout", &LayoutElement::ignoreLayout)
        .field("minWidth", &LayoutElement::minWidth)
        .field("minHeight", &LayoutElement::minHeight)
        .field("preferredWidth", &LayoutElement::preferredWidth)
        .field("preferredHeight", &LayoutElement::preferredHeight)
        .field("flexibleWidth", &LayoutElement::flexibleWidth)
        .field("flexibleHeight", &LayoutElement::flexibleHeight);
}

LayoutWish layoutWishOf(Node& node) {
    LayoutWish w;
    // An enabled group speaks for the node before its graphic does; with neither, the wish starts
    // at zero. A linear group's wish calls back here for its children, so nested groups are
    // measured all the way down.
    if (auto* g = node.get<LayoutGroup>(); g && g->enabled()) w = g->wish();
    else if (auto* gr = node.get<Graphic>(); gr && gr->enabled()) w.preferred = gr->preferredSize();
    if (auto* e = node.get<LayoutElement>(); e && e->enabled()) {
        // Each value overrides on its own, and zero is a real override: a preferredWidth of 0
        // cancels the width a text asked for.
        if (e->minWidth >= 0) w.min.x = e->minWidth;
        if (e->minHeight >= 0) w.min.y = e->minHeight;
        if (e->preferredWidth >= 0) w.preferred.x = e->preferredWidth;
        if (e->preferredHeight >= 0) w.preferred.y = e->preferredHeight;
        if (e->flexibleWidth >= 0) w.flexible.x = e->flexibleWidth;
        if (e->flexibleHeight >= 0) w.flexible.y = e->flexibleHeight;
    }
    // Done after the overrides, so that min wins a conflict: min 80 with preferred 50 gives a
    // preferred size of 80.
    w.preferred = glm::max(w.preferred, w.min);
    return w;
}

void LayoutGroup::describe(Type<LayoutGroup>& type) {
    type.field("padding", &LayoutGroup::padding)
        .field("spacing", &LayoutGroup::spacing)
        .field("childAlignment", &LayoutGroup::childAlignment)
        .field("childControlWidth", &LayoutGroup::childControlWidth)
        .field("childControlHeight", &LayoutGroup::childControlHeight)
        .field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
        .field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

void LayoutGroup::setDirty() { markDirty(*this); }

void LayoutGroup::onEnabled() {
    if (!RectTransform::of(node())) node().add<RectTransform>();
    enabledLayouts().emplace_back(this);
    setDirty();
}
// A mark already on the dirty list may stay there, because runOne passes over a component that is
// not active and enabled.
void LayoutGroup::onDisabled() {
    std::erase_if(enabledLayouts(), [&](const Ref<Component>& r) { return r.get() == this || !r; });
}

// Both wish and arrange take their children from here, so the size asked for and the places given
// out count the same ones. Children that are off, ignored or without a rectangle take no slot and
// no spacing.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (auto& c : node().children()) {
        if (!c->activeSelf()) continue;
        if (auto* e = c->get<LayoutElement>(); e && e->enabled() && e->ignoreLayout) continue;
        if (auto* r = RectTransform::of(*c)) out.push_back(r);
    }
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

// A rolling hash over the child count, each child's on/off state and rectangle version, and the
// group's own rectangle version, so a resize of the group itself also shows. Padding, spacing and
// the other settings are not in it: changing one of them alone does not make update notice the
// group; setDirty does.
unsigned long LayoutGroup::childSignature() const {
    unsigned long sig = node().childCount() * 2654435761u;
    for (auto& c : node().children()) {
        sig = sig * 31 + (c->activeSelf() ? 1 : 2);
        if (auto* r = RectTransform::of(*c)) sig = sig * 31 + r->rectVersion();
    }
    if (auto* r = RectTransform::of(node())) sig = sig * 31 + r->rectVersion();
    return sig;
}

// Adds the children up along the line and takes the largest across it. On an axis the group does
// not control, a child counts with its present size rather than its wish. Two controlled children
// 100 and 60 wide in a row, with spacing 10 and padding 5 on the left and right, prefer 100 + 60 +
// 10 + 10 = 180.
LayoutWish LinearLayoutGroup::wish() {
    const int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    LayoutWish out;
    auto kids = layoutChildren();
    float along = 0, alongMin = 0, across = 0, acrossMin = 0;
    for (RectTransform* k : kids) {
        LayoutWish w = layoutWishOf(k->node());
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool controlCross = cross == 0 ? childControlWidth : childControlHeight;
        along += control ? w.preferred[axis] : k->size()[axis];
        alongMin += control ? w.min[axis] : k->size()[axis];
        across = std::max(across, controlCross ? w.preferred[cross] : k->size()[cross]);
        acrossMin = std::max(acrossMin, controlCross ? w.min[cross] : k->size()[cross]);
        out.flexible[axis] += w.flexible[axis];
        out.flexible[cross] = std::max(out.flexible[cross], w.flexible[cross]);
    }
    // The test matters for an empty group, where the unsigned size() - 1 would wrap round to a
    // huge number.
    const float gaps = kids.size() > 1 ? spacing * float(kids.size() - 1) : 0;
    const glm::vec2 pad{padding.x + padding.y, padding.z + padding.w};
    out.preferred[axis] = along + gaps + pad[axis];
    out.min[axis] = alongMin + gaps + pad[axis];
    out.preferred[cross] = across + pad[cross];
    out.min[cross] = acrossMin + pad[cross];
    return out;
}

void LinearLayoutGroup::arrange() {
    ++work;
    const int axis = vertical_ ? 1 : 0, cross = 1 - axis;
    RectTransform* self = RectTransform::of(node());
    if (!self) return;
    const glm::vec2 size = self->size();
    const glm::vec2 inner{size.x - padding.x - padding.y, size.y - padding.z - padding.w};
    const glm::vec2 start{padding.x, padding.z}; // from the top left
    auto kids = layoutChildren();
    // Leaving here also keeps size() - 1 below from wrapping round.
    if (kids.empty()) return;
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};

    std::vector<LayoutWish> wishes;
    std::vector<float> sizes;
    float total = spacing * float(kids.size() - 1), flexTotal = 0;
    for (RectTransform* k : kids) {
        LayoutWish w = layoutWishOf(k->node());
        // Forced expansion gives a child a weight of at least 1, so the room is shared out even
        // when no child asked for it.
        if (expand[axis]) w.flexible[axis] = std::max(w.flexible[axis], 1.0f);
        wishes.push_back(w);
        const float s = control[axis] ? w.preferred[axis] : k->size()[axis];
        sizes.push_back(s);
        total += s;
        flexTotal += w.flexible[axis];
    }
    const float room = inner[axis] - total;
    float slack = room;
    // Sizes start from preferred and only grow: when the room is negative the other branch runs,
    // and children are not squeezed towards their min.
    if (room > 0 && flexTotal > 0) {
        // Flexible children take the room (controlled ones grow; others keep their size in a wider slot).
        std::vector<float> slots = sizes;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            // Room of 90 with weights 1 and 2 splits into 30 and 60.
            const float extra = room * wishes[i].flexible[axis] / flexTotal;
            slots[i] += extra;
            if (control[axis]) sizes[i] += extra;
        }
        slack = 0;
        float at = start[axis];
        for (std::size_t i = 0; i < kids.size(); ++i) {
            // When a child is smaller than its slot, the alignment picks its place inside it. The
            // vertical fraction is turned over because anchorFraction counts up from the bottom
            // while offsets run down from the top.
            const float offset = at + (slots[i] - sizes[i]) * (axis == 0 ? anchorFraction(childAlignment).x
                                                                         : 1 - anchorFraction(childAlignment).y);
            place(*kids[i], axis, offset, sizes[i]);
            at += slots[i] + spacing;
        }
    } else {
        const float frac = axis == 0 ? anchorFraction(childAlignment).x : 1 - anchorFraction(childAlignment).y;
        // Here the children stay packed and the alignment moves the whole block. Negative slack
        // counts as zero, so children that overflow begin at the padding and run out past the far
        // end.
        float at = start[axis] + std::max(0.0f, slack) * frac;
        for (std::size_t i = 0; i < kids.size(); ++i) {
            place(*kids[i], axis, at, sizes[i]);
            at += sizes[i] + spacing;
        }
    }
    const float crossFrac = cross == 0 ? anchorFraction(childAlignment).x : 1 - anchorFraction(childAlignment).y;
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Across the line a controlled child fills the inner size if it is expanded or flexible,
        // and otherwise takes its preferred size, capped at the inner size. An uncontrolled child
        // keeps the size it has.
        float s = kids[i]->size()[cross];
        if (control[cross]) {
            s = expand[cross] || wishes[i].flexible[cross] > 0 ? inner[cross]
                                                               : std::min(wishes[i].preferred[cross], inner[cross]);
        }
        // The difference may be negative: a centred, uncontrolled child of 140 in an inner size of
        // 100 starts at -20 and sticks out equally on both sides.
        place(*kids[i], cross, start[cross] + (inner[cross] - s) * crossFrac, s);
    }
}

void GridLayoutGroup::describe(Type<GridLayoutGroup>& type) {
    type.field("cellSize", &GridLayoutGroup::cellSize)
        .field("cellSpacing", &GridLayoutGroup::cellSpacing)
        .field("constraint", &GridLayoutGroup::constraint)
        .field("constraintCount", &GridLayoutGroup::constraintCount)
        .field("startAxis", &GridLayoutGroup::startAxis);
}

// Gives columns and rows. A fixed row count rounds the columns up: 7 children in 3 rows need (7 +
// 2) / 3 = 3. The flexible case adds one spacing to the width because n cells have only n - 1
// gaps: 320 wide without padding, with cells of 100 and spacing 10, gives 330 / 110 = 3 columns.
glm::ivec2 GridLayoutGroup::gridShape(int count, float width) const {
    int cols = 1;
    if (constraint == GridConstraint::FixedColumnCount) cols = std::max(1, constraintCount);
    else if (constraint == GridConstraint::FixedRowCount)
        cols = std::max(1, (count + std::max(1, constraintCount) - 1) / std::max(1, constraintCount));
    else if (cellSize.x + cellSpacing.x > 0)
        cols = std::max(
            1, static_cast<int>((width - padding.x - padding.y + cellSpacing.x) / (cellSize.x + cellSpacing.x)));
    // No more columns than children, so that a short single row is aligned by its real width. An
    // empty grid still has one column, which keeps the division below, and the one in arrange,
    // from dividing by zero, but it has no rows.
    cols = std::min(cols, std::max(1, count));
    const int rows = count > 0 ? (count + cols - 1) / cols : 0;
    return {cols, rows};
}

// Cells do not shrink, so min equals preferred. In the flexible case the columns come from the
// node's present width, so the height asked for depends on the width it has now.
LayoutWish GridLayoutGroup::wish() {
    auto kids = layoutChildren();
    RectTransform* self = RectTransform::of(node());
    glm::ivec2 shape = gridShape(static_cast<int>(kids.size()), self ? self->size().x : 0);
    LayoutWish w;
    w.preferred = {padding.x + padding.y + shape.x * cellSize.x + std::max(0, shape.x - 1) * cellSpacing.x,
                   padding.z + padding.w + shape.y * cellSize.y + std::max(0, shape.y - 1) * cellSpacing.y};
    w.min = w.preferred;
    return w;
}

void GridLayoutGroup::arrange() {
    ++work;
    RectTransform* self = RectTransform::of(node());
    if (!self) return;
    auto kids = layoutChildren();
    glm::ivec2 shape = gridShape(static_cast<int>(kids.size()), self->size().x);
    const glm::vec2 block{shape.x * cellSize.x + std::max(0, shape.x - 1) * cellSpacing.x,
                          shape.y * cellSize.y + std::max(0, shape.y - 1) * cellSpacing.y};
    const glm::vec2 inner{self->size().x - padding.x - padding.y, self->size().y - padding.z - padding.w};
    const glm::vec2 frac = anchorFraction(childAlignment);
    // The block of cells is aligned as a whole; a block larger than the inner area starts at the
    // padding.
    const glm::vec2 origin{padding.x + std::max(0.0f, inner.x - block.x) * frac.x,
                           padding.z + std::max(0.0f, inner.y - block.y) * (1 - frac.y)};
    for (std::size_t i = 0; i < kids.size(); ++i) {
        const int at = static_cast<int>(i);
        const bool byColumn = startAxis == GridAxis::Vertical && shape.y > 0;
        // Of 5 children in 2 columns and 3 rows, the one at index 3 lands in column 1, row 1 when
        // rows fill first, and in column 1, row 0 when columns fill first.
        const int col = byColumn ? at / shape.y : at % shape.x, row = byColumn ? at % shape.y : at / shape.x;
        // Cells take cellSize whatever the childControl and expand settings say.
        place(*kids[i], 0, origin.x + col * (cellSize.x + cellSpacing.x), cellSize.x);
        place(*kids[i], 1, origin.y + row * (cellSize.y + cellSpacing.y), cellSize.y);
    }
}

void ContentSizeFitter::describe(Type<ContentSizeFitter>& type) {
    type.field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::onEnabled() {
    enabledLayouts().emplace_back(this);
    // This asks for the first fit. Content fitters are not watched by update, so later marks come
    // through markForRebuild.
    markDirty(*this);
}

// Takes the node's own wish, so a LayoutElement beside the fitter overrides what the content asks
// for. An unconstrained axis keeps its size.
void ContentSizeFitter::apply() {
    ++work;
    RectTransform* r = RectTransform::of(node());
    if (!r) return;
    LayoutWish w = layoutWishOf(node());
    if (horizontalFit != FitMode::Unconstrained)
        r->setSizeWithCurrentAnchors(0, horizontalFit == FitMode::MinSize ? w.min.x : w.preferred.x);
    if (verticalFit != FitMode::Unconstrained)
        r->setSizeWithCurrentAnchors(1, verticalFit == FitMode::MinSize ? w.min.y : w.preferred.y);
}

void AspectRatioFitter::describe(Type<AspectRatioFitter>& type) {
    type.field("aspectMode", &AspectRatioFitter::aspectMode).field("aspectRatio", &AspectRatioFitter::aspectRatio);
}

void AspectRatioFitter::onEnabled() {
    enabledLayouts().emplace_back(this);
    markDirty(*this);
}

// Compares with the version apply stored, so a parent whose rectangle stays the same causes no new
// fit.
bool AspectRatioFitter::parentMoved() const {
    if (aspectMode != AspectMode::FitInParent && aspectMode != AspectMode::EnvelopeParent) return false;
    RectTransform* p = node().parent() ? RectTransform::of(*node().parent()) : nullptr;
    return p && p->rectVersion() != fittedParent_;
}

void AspectRatioFitter::apply() {
    ++work;
    // Recorded before the early return below; otherwise a fitter with an unusable ratio would be
    // marked again at every update.
    if (Node* parent = node().parent())
        if (RectTransform* pr = RectTransform::of(*parent)) fittedParent_ = pr->rectVersion();
    RectTransform* r = RectTransform::of(node());
    // Zero, negative and NaN ratios fail the first test and infinity the second, so no such size
    // reaches the rectangle.
    if (!r || !(aspectRatio > 0) || !std::isfinite(aspectRatio)) return;
    const glm::vec2 s = r->size();
    switch (aspectMode) {
    case AspectMode::None: break;
    // The ratio is width over height: 200 wide at a ratio of 2 becomes 100 tall.
    case AspectMode::WidthControlsHeight: r->setSizeWithCurrentAnchors(1, s.x / aspectRatio); break;
    case AspectMode::HeightControlsWidth: r->setSizeWithCurrentAnchors(0, s.y * aspectRatio); break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
        RectTransform* p = node().parent() ? RectTransform::of(*node().parent()) : nullptr;
        if (!p) break;
        glm::vec2 ps = p->size();
        glm::vec2 size{ps.x, ps.x / aspectRatio};
        const bool tooTall = size.y > ps.y;
        // The first try takes the parent's full width. In a parent of 200 by 100 with ratio 1 that
        // is 200 by 200, too tall: fitting switches to 100 by 100, while enveloping keeps 200 by
        // 200. When the first try is not too tall, the two modes swap roles.
        if ((aspectMode == AspectMode::FitInParent) == tooTall) size = {ps.y * aspectRatio, ps.y};
        r->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->setSizeDelta(size);
        r->setAnchoredPosition({0, 0});
        break;
    }
    }
}

namespace {
void runOne(Component& c) {
    if (!c.isActiveAndEnabled()) return;
    if (auto* f = dynamic_cast<ContentSizeFitter*>(&c)) f->apply();
    else if (auto* a = dynamic_cast<AspectRatioFitter*>(&c)) a->apply();
    else if (auto* g = dynamic_cast<LayoutGroup*>(&c)) {
        g->arrange();
        // Taken after arranging, so that the sizes the group has just written do not make it look
        // changed.
        g->lastSignature = g->childSignature();
    }
}
} // namespace

void LayoutSystem::update() {
    // Groups whose children came, went or resized since they last arranged.
    for (auto& r : enabledLayouts()) {
        if (auto* g = dynamic_cast<LayoutGroup*>(r.get());
            g && g->isActiveAndEnabled() && g->childSignature() != g->lastSignature)
            markDirty(*g);
        if (auto* a = dynamic_cast<AspectRatioFitter*>(r.get()); a && a->isActiveAndEnabled() && a->parentMoved())
            markDirty(*a);
    }
    // Arranging one group can resize another and so mark it, hence the repeats; the limit ends the
    // frame's work even when two layouts keep disturbing each other.
    for (int pass = 0; pass < 4 && !dirtyLayouts().empty(); ++pass) {
        std::vector<Ref<Component>> batch;
        // Marks made while the batch runs land in the emptied list and wait for the next pass,
        // instead of growing the vector being walked.
        batch.swap(dirtyLayouts());
        // Must come before the sort, whose comparison reads the node of each entry.
        std::erase_if(batch, [](const Ref<Component>& r) { return !r; });
        // Fitters before groups on a node, deeper nodes first, so that sizes settle bottom up.
        std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
            const int da = depthOf(a->node()), db = depthOf(b->node());
            if (da != db) return da > db;
            return dynamic_cast<LayoutGroup*>(a.get()) == nullptr && dynamic_cast<LayoutGroup*>(b.get()) != nullptr;
        });
        for (auto& r : batch)
            if (Component* c = r.get()) runOne(*c);
        // Arranging moved children; their own signatures are taken now so they do not count as new changes.
        for (auto& r : enabledLayouts())
            if (auto* g = dynamic_cast<LayoutGroup*>(r.get());
                g && g->isActiveAndEnabled() && g->childSignature() != g->lastSignature)
                markDirty(*g);
    }
    // Marks left after the last pass are dropped. A group whose signature still differs is found
    // again by the scan at the next update.
    dirtyLayouts().clear();
    std::erase_if(enabledLayouts(), [](const Ref<Component>& r) { return !r; });
}

void LayoutSystem::markForRebuild(Node& node) {
    auto mark = [](Node& n) {
        for (auto& c : n.components())
            if (dynamic_cast<LayoutGroup*>(c.get()) || dynamic_cast<ContentSizeFitter*>(c.get()) ||
                dynamic_cast<AspectRatioFitter*>(c.get()))
                markDirty(*c);
    };
    mark(node);
    // The parent's group places this node by its wish, so it has to run too. Groups further up
    // come in once the parent's own rectangle changes.
    if (Node* p = node.parent()) mark(*p);
}

// Gathers the layouts of the subtree first and then runs them directly, whether or not they are
// marked, in the same order as update.
void LayoutSystem::forceRebuildLayoutImmediate(RectTransform& rect) {
    std::vector<Component*> all;
    rect.node().visit([&](const Node& n) {
        if (!n.activeInHierarchy()) return true;
        for (auto& c : n.components())
            if (dynamic_cast<LayoutGroup*>(c.get()) || dynamic_cast<ContentSizeFitter*>(c.get()) ||
                dynamic_cast<AspectRatioFitter*>(c.get()))
                all.push_back(c.get());
        return true;
    });
    std::stable_sort(all.begin(), all.end(), [](Component* a, Component* b) {
        const int da = depthOf(a->node()), db = depthOf(b->node());
        if (da != db) return da > db;
        return dynamic_cast<LayoutGroup*>(a) == nullptr && dynamic_cast<LayoutGroup*>(b) != nullptr;
    });
    // The first pass goes bottom up, so an inner group may have arranged itself before an outer
    // one gave it its final size; the second pass lays it out again at that size.
    for (int pass = 0; pass < 2; ++pass)
        for (Component* c : all) runOne(*c);
}

long LayoutSystem::workCount() { return work; }

} // namespace pellomar
