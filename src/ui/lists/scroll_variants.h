// Scroll views for awkward places: `MyScrollRect` shares drags with another view across its direction (a row of
// cards inside a vertical page); `MyScrollView` hides the rows of a long list that are out of sight; `ScrollRectSi`
// scrolls on a vertical drag but reports a sideways drag as a swipe of the pressed row.
#pragma once

#include "platform/base/event.h"
#include "platform/ui/controls/scroll_view.h"

#include <array>
#include <functional>

namespace pellomar {

template <class T>
class Type;
class VerticalLayoutGroup;

class MyScrollRect : public ScrollRect {
public:
    static void describe(Type<MyScrollRect>& type);

    enum Status { NotYet = 0, Undecided = 1, Mine = 2, Other = 3 };

    Event<Ref<Node>> onBeginDragEvent, onDragEvent, onEndDragEvent;
    Ref<ScrollRect> otherRect;
    glm::vec2 startPos{0}, endPos{0};
    int dragStatus = NotYet;
    float damping = 5;

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;
};

class MyScrollView : public ScrollRect {
public:
    static void describe(Type<MyScrollView>& type);

    /// Follows the position from now on; a second call changes nothing.
    void Init();
    /// Shows the rows that overlap the viewport and hides the others.
    void CalcuateItemPos();

private:
    void changed(glm::vec2) { CalcuateItemPos(); }
    bool haveCorners_ = false;
    std::array<glm::vec3, 4> corners_{};
    Ref<VerticalLayoutGroup> layout_;
};

class ScrollRectSi : public ScrollRect {
public:
    static void describe(Type<ScrollRectSi>& type);

    float minDisX = 1, minDisY = 2;
    float paddingTop = 0, paddingBottom = 0, ceilHeight = 0, ceilHeightSpace = 0;
    /// Every move: the pressed row and the movement since the start.
    Event<int, glm::vec2> dragAct;
    /// Once, when a drag turns out to be a row swipe.
    Event<int, glm::vec2> horizontalDragAct;
    bool beginHorizontalType = false, beginVerticalType = true;
    glm::vec2 beginPos{0}, endPos{0};
    bool isFirst = true;
    int dragItemId = -1;

    /// The row at a point of the content (y up from its top), or -1.
    int rowAt(glm::vec2 contentPoint) const;

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

protected:
    void onEnabled() override;

private:
    bool taken_ = false;
};

/// Kept for the templates that carry it: it only logs.
class ScrollRectEvent0 : public Component {
public:
    static void describe(Type<ScrollRectEvent0>& type);
    void AddListener(const std::function<void()>& callback);
};

} // namespace pellomar
