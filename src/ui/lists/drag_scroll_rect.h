// A scroll view for lists filled page by page from the server: pulled down past its top by more than `OffsetDragTop`
// and let go, it holds there and asks for the first page again; pushed up past its end by more than
// `OffsetDragBottom`, it asks for the next page. The owner's `DoRefrushComplete` lets it spring back. Drags across
// its own direction are left alone, so a sideways swipe over a vertical list does not move it.
#pragma once

#include "platform/base/event.h"
#include "platform/ui/controls/scroll_view.h"

#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class InputField;

class MyDragScrollRect : public ScrollRect {
public:
    static void describe(Type<MyDragScrollRect>& type);

    enum Direction { Horizontal = 0, Vertical = 1, None = 2 };

    Event<glm::vec2> onScrollValueChanged;
    Event<> onScrollBeginDrag, onScrollEndDrag;
    /// 0: reload from the top; 1: load more at the end.
    Event<int> onDoRefrushData;
    /// Type 0 beyond the threshold, 1 not beyond; and the offset.
    Event<int, float> onScrollOverOffsetUp;
    Event<int, float> onScrollOverOffsetBottom;
    Event<> onDoRefrushComplete;

    float OffsetDragTop = 140;
    float OffsetDragBottom = 170;
    float MoveOffsetTime = 0.2f;
    Direction m_Direction = None;
    Direction m_BeginDragDirection = None;
    float scrollHeight = 0;
    float contentY = 0;
    bool IsMorethanDragOffsetUp = false;
    bool IsMorethanContentHeight = false;
    bool IsMorethanDragOffsetBottom = false;
    bool IsRequestData = false;
    bool IsStop = false;

    /// Starts following the position; a second call changes nothing.
    void Init();
    void DoRefrushComplete();
    void ScrollValueChanged(glm::vec2 position);

    void onBeginDrag(PointerEvent& e) override;
    void onDrag(PointerEvent& e) override;
    void onEndDrag(PointerEvent& e) override;

protected:
    void onEnabled() override;
    void onAfterFrame() override;

private:
    void requestData(int type);
    float contentHeight() const;
    bool accepted_ = false;
};

/// A holder of a row's input fields, filled on its template.
class MyInputField : public Component {
public:
    static void describe(Type<MyInputField>& type);
    int xianNum = 0;
    std::vector<Ref<InputField>> inp;
};

} // namespace pellomar
