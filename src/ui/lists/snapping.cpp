/*
 * Turns the end of a drag, or a call from outside, into a resting place for a scroll view's
 * content and moves it there over later frames. In the two grid pagers, setUp gathers the
 * references, the subclass fills _childrenPos, and drags or the Move methods pick an entry, raise
 * onCenter and call glideTo; onFrame does the moving. Drags and moves are ignored until setUp has
 * succeeded, and PageControll also needs SetChildCount or Reset to fill its table. PageView stands
 * apart: Init builds posList as fractions of the scroll range, and its own onFrame eases towards
 * the chosen one.
 */
#include "ui/lists/snapping.h"

#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/render/screen.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
// A glide closer than this has arrived. The test also keeps onFrame from dividing by a distance of
// zero.
constexpr float kArrived = 0.001f;
/// A far jump first lands this close to its target, so the glide is short.
constexpr float kFarJump = 1800;

CanvasScaler* scalerAbove(Node& node) {
    for (Node* n = &node; n; n = n->parent())
        if (auto* s = n->get<CanvasScaler>()) return s;
    return nullptr;
}

/// What both pagers describe alike; the members live on the shared machine.
template <class T>
void describeShared(Type<T>& type) {
    // A pointer to an inherited member has the base class's type, so it is cast to a member of T,
    // the type being described.
    type.field("centerSpeed", static_cast<float T::*>(&T::centerSpeed))
        .field("skipDis", static_cast<float T::*>(&T::skipDis))
        .field("_childrenPos", static_cast<std::vector<float> T::*>(&T::_childrenPos))
        .event("onCenter", static_cast<OnCenterHandler T::*>(&T::onCenter))
        .method("Reset", static_cast<void (T::*)()>(&T::Reset))
        .method("SetDragForce", static_cast<void (T::*)(float)>(&T::SetDragForce))
        .method("MoveNext", static_cast<void (T::*)()>(&T::MoveNext))
        .method("MovePrev", static_cast<void (T::*)()>(&T::MovePrev))
        .method("MoveToIndex", static_cast<void (T::*)(int)>(&T::MoveToIndex));
}
} // namespace

// ---- the shared machine -------------------------------------------------------------------------------------------

bool SnapPager::horizontal() const { return !grid || grid->startAxis == GridAxis::Horizontal; }

// Table entries fall as the index rises on both axes, but a vertical content's y rises as later
// children come into view. So y is negated: a content at y 270 is compared as -270.
float SnapPager::axisPosition() const { return horizontal() ? rawPosition() : -rawPosition(); }

// initOk is set last, so after a failure the next Reset or SetChildCount tries again. A scroll
// view without content also ends at the grid check, since grid is then null.
bool SnapPager::setUp() {
    if (initOk) return true;
    _scrollView.reset(node().get<ScrollRect>());
    if (!_scrollView) {
        logSetUp("CenterOnChild: No ScrollRect");
        return false;
    }
    _container = _scrollView->content;
    takeCount();
    grid.reset(_container ? _container->node().get<GridLayoutGroup>() : nullptr);
    canvasScaler.reset(scalerAbove(node()));
    if (!grid) {
        logSetUp("CenterOnChild: No GridLayoutGroup on the ScrollRect's content");
        return false;
    }
    if (computesAtStart()) computePositions();
    initOk = true;
    return true;
}

void SnapPager::onFirstFrame() { setUp(); }

void SnapPager::Reset() {
    if (!setUp()) return;
    takeCount();
    computePositions();
}

// The count and the table can differ in length, so the search stays within the shorter. With
// entries 0, -110 and -220, a value of -60 gives child 1; at -55 the tie keeps the lower index,
// child 0.
std::pair<int, float> SnapPager::nearest(float value) const {
    const int count = std::min<int>(_containerChildCount, static_cast<int>(_childrenPos.size()));
    if (count <= 0) return {0, 0};
    int best = 0;
    for (int i = 1; i < count; ++i)
        if (std::abs(_childrenPos[i] - value) < std::abs(_childrenPos[best] - value)) best = i;
    return {best, _childrenPos[best]};
}

void SnapPager::glideTo(float target) {
    _targetPos = target;
    _centering = true;
    // The scroll view's own inertia would fight the glide.
    if (_scrollView) _scrollView->stopMovement();
}

// Ends a running glide, so that onFrame stops writing the position while the pointer moves the
// content.
void SnapPager::onBeginDrag(PointerEvent& e) {
    if (!initOk) return;
    startAnchorPos = rawPosition();
    startDragPos = horizontal() ? e.position.x : e.position.y;
    _centering = false;
    isOnDrag = true;
}

// A short drag is judged from where the content began, a long one from where it is now. With a
// pitch of 110, skipDis 30 and a start at x -110, a drag of -40 searches around -220 and steps to
// the next child, while a drag of -20 searches around -110 and returns. A drag of a full pitch or
// more, or any drag when skipDis is 0, uses the current position.
void SnapPager::onEndDrag(PointerEvent& e) {
    if (!initOk) return;
    const float P = pitch();
    endDragPos = horizontal() ? e.position.x : e.position.y;
    const float d = endDragPos - startDragPos;
    float step = 0;
    if (d > 0 && d < P && skipDis != 0) step = d > skipDis ? P : 0;
    else if (d < 0 && d > -P && skipDis != 0) step = d < -skipDis ? -P : 0;
    else startAnchorPos = rawPosition();
    const float searched = horizontal() ? startAnchorPos + step : -(startAnchorPos + step);
    const auto [index, position] = nearest(searched);
    // Listeners hear of the child when it is chosen, not when the glide arrives.
    onCenter(index);
    glideTo(position);
    isOnDrag = false;
}

// Counts from the child nearest to the content now, not from a glide's pending target. With 3
// children, the step from index 2 gives 3, which wraps to 0.
void SnapPager::MoveNext() {
    if (isOnDrag || !initOk || _containerChildCount <= 0) return;
    int next = nearest(axisPosition()).first + 1;
    if (next >= _containerChildCount) next = 0;
    onCenter(next);
    glideTo(_childrenPos[next]);
}

void SnapPager::MovePrev() {
    if (isOnDrag || !initOk || _containerChildCount <= 0) return;
    int prev = nearest(axisPosition()).first - 1;
    if (prev < 0) prev = _containerChildCount - 1;
    onCenter(prev);
    glideTo(_childrenPos[prev]);
}

// From 0 to a target of -3000 the distance exceeds kFarJump, so the content is first put at -1200
// and glides the last 1800. An index out of range raises no onCenter and glides to the target
// already held.
void SnapPager::MoveToIndex(int index) {
    if (!initOk) return;
    if (!isOnDrag && index >= 0 && index < std::min<int>(_containerChildCount, static_cast<int>(_childrenPos.size()))) {
        onCenter(index);
        _targetPos = _childrenPos[index];
    }
    // A far target is reached from close by; vertical pagers do the same on their own axis.
    if (std::abs(axisPosition() - _targetPos) > kFarJump)
        setRawPosition(horizontal() ? _targetPos + kFarJump : -(_targetPos + kFarJump));
    glideTo(_targetPos);
}

void SnapPager::onFrame() {
    if (!_centering) return;
    const float d = axisPosition() - _targetPos;
    if (std::abs(d) < kArrived) {
        _centering = false;
        if (_scrollView) _scrollView->stopMovement();
        return;
    }
    const glm::vec2 reference = canvasScaler ? canvasScaler->referenceResolution : Screen::size();
    const float R = horizontal() ? reference.x : reference.y;
    // Dividing by the distance here and multiplying by it below gives equal steps, until the clamp
    // at 1 lands on the target. With R 1000, centerSpeed 9 and a frame of 0.01 s, a distance of
    // 300 gives t 0.3 and a step of 90; at 180 left, t is 0.5 and the step is again 90.
    currentCenterSpeed = R / std::abs(d) * centerSpeed;
    const float t = std::clamp(currentCenterSpeed * Time::delta(), 0.0f, 1.0f);
    const float now = axisPosition() + (_targetPos - axisPosition()) * t;
    setRawPosition(horizontal() ? now : -now);
    if (std::abs(now - _targetPos) < kArrived) {
        _centering = false;
        if (_scrollView) _scrollView->stopMovement();
    }
}

// ---- CenterOnChild ------------------------------------------------------------------------------------------------

void CenterOnChild::describe(Type<CenterOnChild>& type) {
    describeShared(type);
    type.property("IsCenter", &CenterOnChild::IsCenter, &CenterOnChild::setIsCenter)
        .method("SetChildCount", &CenterOnChild::SetChildCount)
        .method("UpdateCenterChild", &CenterOnChild::UpdateCenterChild);
}

// This count replaces the number of child nodes until the next Reset, which counts the nodes
// again.
void CenterOnChild::SetChildCount(int childCount) {
    if (!setUp()) return;
    _containerChildCount = std::max(childCount, 0);
    computePositions();
}

void CenterOnChild::takeCount() {
    _containerChildCount = _container ? static_cast<int>(_container->node().childCount()) : 0;
}

// With cells of 100, spacing 10 and padding.x 20, a horizontal table reads -20, -130, -240. A
// vertical one starts at half a cell and reads -50, -160, -270.
void CenterOnChild::computePositions() {
    _childrenPos.clear();
    if (!grid) return;
    for (int i = 0; i < _containerChildCount; ++i) {
        const auto fi = static_cast<float>(i);
        if (horizontal()) _childrenPos.push_back(-grid->padding.x - fi * (grid->cellSize.x + grid->cellSpacing.x));
        else _childrenPos.push_back(-grid->cellSize.y / 2 - fi * (grid->cellSize.y + grid->cellSpacing.y));
    }
}

// Must equal the distance between neighbouring entries of computePositions, because onEndDrag adds
// it once to reach the next child.
float CenterOnChild::pitch() const {
    if (!grid) return 0;
    return horizontal() ? grid->cellSize.x + grid->cellSpacing.x : grid->cellSize.y + grid->cellSpacing.y;
}

float CenterOnChild::rawPosition() const {
    if (!_container) return 0;
    return horizontal() ? _container->anchoredPosition().x : _container->anchoredPosition().y;
}

void CenterOnChild::setRawPosition(float value) {
    if (!_container) return;
    glm::vec2 p = _container->anchoredPosition();
    (horizontal() ? p.x : p.y) = value;
    _container->setAnchoredPosition(p);
}

void CenterOnChild::logSetUp(const std::string& text) const { logError("{}", text); }

// ---- PageControll -------------------------------------------------------------------------------------------------

void PageControll::describe(Type<PageControll>& type) {
    describeShared(type);
    type.field("pageCount", &PageControll::pageCount)
        .field("pageWidth", &PageControll::pageWidth)
        .method("SetChildCount", &PageControll::SetChildCount);
}

// Set pageWidth before this call, since the table is built from it here. takeCount reads
// pageCount, so a later Reset keeps the number given.
void PageControll::SetChildCount(int childCount) {
    if (!setUp()) return;
    // The pages are placed by their positions now, not by the grid.
    grid->setEnabled(false);
    pageCount = std::max(childCount, 0);
    _containerChildCount = pageCount;
    computePositions();
}

// Horizontal pages stand pageWidth apart: a width of 800 and three pages give 0, -800 and -1600.
// Vertical ones use the grid's cells.
void PageControll::computePositions() {
    _childrenPos.clear();
    if (!grid) return;
    for (int i = 0; i < _containerChildCount; ++i) {
        const auto fi = static_cast<float>(i);
        if (horizontal()) {
            const float x = -fi * pageWidth;
            logInfo("pageX: {}PageTotalCount: {}", x, _containerChildCount);
            logInfo("childrenPos.Add: {}", x);
            _childrenPos.push_back(x);
        } else {
            _childrenPos.push_back(-grid->cellSize.y / 2 - fi * (grid->cellSize.y + grid->cellSpacing.y));
        }
    }
}

float PageControll::pitch() const {
    if (!grid) return pageWidth;
    return horizontal() ? pageWidth + grid->cellSpacing.x : grid->cellSize.y + grid->cellSpacing.y;
}

float PageControll::rawPosition() const {
    if (!_container) return 0;
    const glm::vec3 p = _container->node().transform().localPosition();
    return horizontal() ? p.x : p.y;
}

void PageControll::setRawPosition(float value) {
    if (!_container) return;
    glm::vec3 p = _container->node().transform().localPosition();
    (horizontal() ? p.x : p.y) = value;
    _container->node().transform().setLocalPosition(p);
}

void PageControll::logSetUp(const std::string& text) const { logInfo("{}", text); }

// ---- PageView -----------------------------------------------------------------------------------------------------

void PageView::describe(Type<PageView>& type) {
    type.field("smooting", &PageView::smooting)
        .field("sensitivity", &PageView::sensitivity)
        .field("totalPageCount", &PageView::totalPageCount)
        .event("OnPageChanged", &PageView::OnPageChanged)
        .method("Init", &PageView::Init)
        .method("pageTo", &PageView::pageTo);
}

// A page's place is its offset divided by the scrollable width. With a view of 800 and a content
// of 2480, c / w is 3.1 and counts as 3 pages; the middle one lies at 840 / 1680 = 0.5, between
// the fixed ends 0 and 1.
void PageView::Init() {
    rect.reset(node().get<ScrollRect>());
    posList.clear();
    totalPageCount = 0;
    if (!rect || !rect->content) {
        logError("PageView: no scroll view with content on {}", node().name());
        return;
    }
    RectTransform* own = RectTransform::of(node());
    const float w = own ? own->size().x : 0;
    const float c = rect->content->size().x;
    totalPageCount = w > 0 ? static_cast<int>(c / w) : 0;
    posList.push_back(0);
    for (int i = 1; i <= totalPageCount - 2; ++i)
        posList.push_back(c - w > 0 ? (w + kPageGap) * static_cast<float>(i) / (c - w) : 0);
    posList.push_back(1);
}

// currentPageIndex starts at -1, so the first page chosen is reported even if it is page 0.
void PageView::setPageIndex(int index) {
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    OnPageChanged(index);
}

// Jumps without easing, and moves before OnPageChanged is raised. Before Init, posList is empty
// and every index is refused.
void PageView::pageTo(int index) {
    if (index < 0 || index >= static_cast<int>(posList.size()) || !rect) {
        logWarning("页码不存在");
        return;
    }
    rect->setHorizontalNormalizedPosition(posList[index]);
    setPageIndex(index);
}

void PageView::onBeginDrag(PointerEvent&) {
    isDrag = true;
    if (rect) startDragHorizontal = rect->horizontalNormalizedPosition();
}

// The drag's own movement, scaled by sensitivity, is added before the nearest page is sought. With
// pages at 0, 0.5 and 1 and sensitivity 0.5, a drag from 0 to 0.2 counts as 0.3 and turns to page
// 1; with sensitivity 0 it returns to page 0.
void PageView::onEndDrag(PointerEvent&) {
    isDrag = false;
    if (!rect || posList.empty()) return;
    float p = rect->horizontalNormalizedPosition();
    p = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
    int best = 0;
    for (int i = 1; i < static_cast<int>(posList.size()); ++i)
        if (std::abs(posList[i] - p) < std::abs(posList[best] - p)) best = i;
    setPageIndex(best);
    // The ease, not the scroll view's inertia, brings the page in.
    rect->stopMovement();
    targethorizontal = posList[best];
    stopMove = false;
    startTime = 0;
}

// t grows with the time since release and applies to the distance still left, so the ease ends
// exactly on the target. With smooting 4 that takes 0.25 s.
void PageView::onFrame() {
    if (isDrag || stopMove || !rect) return;
    startTime += Time::delta();
    const float t = std::clamp(startTime * smooting, 0.0f, 1.0f);
    const float now = rect->horizontalNormalizedPosition();
    rect->setHorizontalNormalizedPosition(now + (targethorizontal - now) * t);
    if (t >= 1) stopMove = true;
}

void PageCount::describe(Type<PageCount>& type) { type.field("pageCount", &PageCount::pageCount); }

} // namespace pellomar
