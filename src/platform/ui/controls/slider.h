// Sliders and scroll bars: a handle along a track, dragged or set from code.
#pragma once

#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// What sliders and scroll bars share: a direction, a handle that follows the value, pointer dragging.
class TrackControl : public Selectable, public InitializePotentialDragHandler, public DragHandler {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> handleRect;

    void onPointerDown(PointerEvent& e) override;
    void onInitializePotentialDrag(PointerEvent& e) override {}
    void onDrag(PointerEvent& e) override;

protected:
    int axis() const;
    bool reversed() const;
    /// The value 0..1 at a screen point on the track.
    float fractionAt(glm::vec2 screen) const;
    virtual void setFromPointer(float fraction) = 0;
    RectTransform* trackRect() const;
    float grab_ = 0; // where on the handle the pointer took it, for scroll bars
};

class Slider : public TrackControl {
public:
    static void describe(Type<Slider>& type);
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float normalizedValue() const;
    void setNormalizedValue(float v);
    /// Updates fill and handle after changing the range or the rects.
    void refresh();

protected:
    void onEnabled() override;
    void setFromPointer(float fraction) override { setNormalizedValue(fraction); }

private:
    void set(float v, bool notify);
    float value_ = 0;
};

class Scrollbar : public TrackControl {
public:
    static void describe(Type<Scrollbar>& type);
    Event<float> onValueChanged;

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);
    /// 0 or 1 for a free value; otherwise the value snaps to so many steps.
    int numberOfSteps = 0;
    void refresh();

    void onPointerDown(PointerEvent& e) override;

protected:
    void onEnabled() override;
    void setFromPointer(float fraction) override;

private:
    void set(float v, bool notify);
    float value_ = 0;
    float size_ = 0.2f;
};

} // namespace pellomar
