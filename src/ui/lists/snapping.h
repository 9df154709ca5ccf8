// Pagers over a scroll view whose content is laid out by a grid: they always come to rest on one child. A drag that
// ends short of one pitch but beyond the drag force steps one child on; any other drag settles on the nearest child.
// They glide to the target at a constant speed, step to the next or previous child with wrapping, jump by index, and
// tell `onCenter` which child is current. `CenterOnChild` snaps to the grid's cells on the content's anchored
// position; `PageControll` to pages of `pageWidth` on the content's local position.
#pragma once

#include "platform/base/event.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class CanvasScaler;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;

using OnCenterHandler = Event<int>;

/// The machine both pagers share; they differ in their position tables and in which coordinate they move.
class SnapPager : public Behaviour, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    float centerSpeed = 9;
    OnCenterHandler onCenter;
    float skipDis = 0;
    std::vector<float> _childrenPos;
    int _containerChildCount = 0;
    float _targetPos = 0;
    bool _centering = false;
    bool isOnDrag = false;
    float startDragPos = 0, endDragPos = 0;
    float startAnchorPos = 0;
    float currentCenterSpeed = 1;
    bool initOk = false;
    Ref<ScrollRect> _scrollView;
    Ref<RectTransform> _container;
    Ref<GridLayoutGroup> grid;
    Ref<CanvasScaler> canvasScaler;

    void SetDragForce(float force) { skipDis = force; }
    void MoveNext();
    void MovePrev();
    void MoveToIndex(int index);
    virtual void Reset();

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override {}
    void onEndDrag(PointerEvent& e) override;

    /// Whether children are laid out along x (the grid fills rows first).
    bool horizontal() const;
    /// The content's place compared with the positions: x, or minus y for vertical pagers.
    float axisPosition() const;

protected:
    void onFirstFrame() override;
    void onFrame() override;

    /// Finds the scroll view, its content and grid; false (logged) when something is missing.
    bool setUp();
    virtual void takeCount() = 0;
    virtual void computePositions() = 0;
    virtual float pitch() const = 0;
    /// The content's coordinate on the axis, raw (y not negated), and setting it.
    virtual float rawPosition() const = 0;
    virtual void setRawPosition(float value) = 0;
    virtual bool computesAtStart() const = 0;
    virtual void logSetUp(const std::string& text) const = 0;

    /// The nearest child of a value: its index and position (0, 0 without children).
    std::pair<int, float> nearest(float value) const;
    void glideTo(float target);
};

class CenterOnChild : public SnapPager {
public:
    static void describe(Type<CenterOnChild>& type);

    bool IsCenter() const { return _centering; }
    void setIsCenter(bool centering) { _centering = centering; }
    void UpdateCenterChild(int index) { onCenter(index); }
    void SetChildCount(int childCount);

protected:
    void takeCount() override;
    void computePositions() override;
    float pitch() const override;
    float rawPosition() const override;
    void setRawPosition(float value) override;
    bool computesAtStart() const override { return true; }
    void logSetUp(const std::string& text) const override;
};

class PageControll : public SnapPager {
public:
    static void describe(Type<PageControll>& type);

    int pageCount = 0;
    float pageWidth = 0;

    void SetChildCount(int childCount);

protected:
    void takeCount() override { _containerChildCount = pageCount; }
    void computePositions() override;
    float pitch() const override;
    float rawPosition() const override;
    void setRawPosition(float value) override;
    bool computesAtStart() const override { return false; }
    void logSetUp(const std::string& text) const override;
};

/// A horizontal pager on the scroll view's normalised position: equal pages as wide as the view, 40 units apart;
/// a drag end pushes on by `sensitivity`, picks the nearest page and eases there.
class PageView : public Behaviour, public BeginDragHandler, public EndDragHandler {
public:
    static void describe(Type<PageView>& type);
    static constexpr float kPageGap = 40;

    float smooting = 4;
    float sensitivity = 0;
    int totalPageCount = 0;
    Event<int> OnPageChanged;
    Ref<ScrollRect> rect;
    std::vector<float> posList;
    int currentPageIndex = -1;
    float targethorizontal = 0;
    bool isDrag = false;
    bool stopMove = true;
    float startTime = 0;
    float startDragHorizontal = 0;

    /// Counts the pages of the laid-out content; a second call starts the list again.
    void Init();
    void pageTo(int index);

    void onBeginDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

protected:
    void onFrame() override;

private:
    void setPageIndex(int index);
};

/// A page button's page number.
class PageCount : public Component {
public:
    static void describe(Type<PageCount>& type);
    int pageCount = 1;
};

} // namespace pellomar
