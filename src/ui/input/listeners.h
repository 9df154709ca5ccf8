// Small listeners that turn pointer and contact notices into plain callbacks on a node. Each is fetched with a
// static `Get`, which adds it when missing; callers assign the callback fields, and an assignment replaces.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/event.h"
#include "platform/input/event_system.h"
#include "platform/physics/physics2d.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Image;
class Button;
class Sprite;
class BoxCollider2D;

/// Adds the component when the node has none.
template <class T>
T& getOrAdd(Node& go) {
    if (T* found = go.get<T>()) return *found;
    return go.add<T>();
}

/// Pointer notices under other names, for listeners whose given field names are those of the notices.
struct PressRelay : PointerDownHandler, PointerUpHandler, PointerClickHandler, PointerEnterHandler, PointerExitHandler {
    void onPointerDown(PointerEvent& e) final { pressed(e); }
    void onPointerUp(PointerEvent& e) final { released(e); }
    void onPointerClick(PointerEvent& e) final { clicked(e); }
    void onPointerEnter(PointerEvent& e) final { entered(e); }
    void onPointerExit(PointerEvent& e) final { exited(e); }

protected:
    virtual void pressed(PointerEvent&) {}
    virtual void released(PointerEvent&) {}
    virtual void clicked(PointerEvent&) {}
    virtual void entered(PointerEvent&) {}
    virtual void exited(PointerEvent&) {}
};
struct DragRelay : BeginDragHandler, DragHandler, EndDragHandler {
    void onBeginDrag(PointerEvent& e) final { dragBegan(e); }
    void onDrag(PointerEvent& e) final { dragged(e); }
    void onEndDrag(PointerEvent& e) final { dragEnded(e); }

protected:
    virtual void dragBegan(PointerEvent&) {}
    virtual void dragged(PointerEvent&) {}
    virtual void dragEnded(PointerEvent&) {}
};
struct SelectRelay : SelectHandler, DeselectHandler, UpdateSelectedHandler {
    void onSelect() final { selected(); }
    void onDeselect() final {}
    void onUpdateSelected() final { selectionUpdated(); }

protected:
    virtual void selected() {}
    virtual void selectionUpdated() {}
};

/// Pointer notices with a tap that no drag preceded (`onScrollClick`), for items inside scrolling content.
class EventTriggerListener : public Component, public PressRelay, public DragRelay, public SelectRelay {
public:
    using EventHandler = Callback<void(Node& go, PointerEvent& eventData)>;
    /// Selection notices carry no pointer.
    using VoidDelegate = Callback<void(Node& go)>;

    static void describe(Type<EventTriggerListener>& type);
    static EventTriggerListener& Get(Node& go) { return getOrAdd<EventTriggerListener>(go); }

    EventHandler onClick, onScrollClick, onPointerDown, onPointerUp, onBeginDrag, onDrag, onEndDrag, onEnter, onExit;
    VoidDelegate onSelect, onUpdateSelect;
    /// The same notices for templates and scripts.
    Event<> onClickNotice, onScrollClickNotice, onPointerDownNotice, onPointerUpNotice;

protected:
    void pressed(PointerEvent& e) override;
    void released(PointerEvent& e) override;
    void clicked(PointerEvent& e) override;
    void entered(PointerEvent& e) override;
    void exited(PointerEvent& e) override;
    void dragBegan(PointerEvent& e) override;
    void dragged(PointerEvent& e) override;
    void dragEnded(PointerEvent& e) override;
    void selected() override;
    void selectionUpdated() override;

private:
    bool checkScrollClick = false;
};

/// Pointer notices that pass only while exactly one finger is on the screen.
class UIEventListener : public Component, public PressRelay, public DragRelay, public SelectRelay {
public:
    using VoidDelegate = Callback<void(Node& go)>;
    static UIEventListener& Get(Node& go, bool isMultiFinger = false);

    VoidDelegate onClick, onDown, onUp, onEnter, onExit, onBeginDrag, onDrag, onEndDrag, onSelect, onUpdateSelect;
    bool m_isMultiFinger = false;

protected:
    void pressed(PointerEvent&) override { single(onDown); }
    void released(PointerEvent&) override { single(onUp); }
    void clicked(PointerEvent&) override { single(onClick); }
    void entered(PointerEvent&) override { single(onEnter); }
    void exited(PointerEvent&) override { single(onExit); }
    void dragBegan(PointerEvent&) override { single(onBeginDrag); }
    void dragged(PointerEvent&) override { single(onDrag); }
    void dragEnded(PointerEvent&) override { single(onEndDrag); }
    void selected() override {
        if (onSelect) onSelect(node());
    }
    void selectionUpdated() override {
        if (onUpdateSelect) onUpdateSelect(node());
    }

private:
    void single(const VoidDelegate& handler);
    int _singleFingerCount = 1;
};

/// Drag notices only; the pointer record is left unused for whoever sees it next.
class DragListener : public Component, public DragRelay {
public:
    using EventHandler = Callback<void(Node& go)>;
    static DragListener& Get(Node& go) { return getOrAdd<DragListener>(go); }
    EventHandler onBeginDrag, onDrag, onEndDrag;

protected:
    void dragBegan(PointerEvent& e) override;
    void dragged(PointerEvent& e) override;
    void dragEnded(PointerEvent& e) override;
};

/// Press and release with the name of the node that took them, and the other pointer notices.
class ButtonEventManager : public Component, public PressRelay, public DragRelay {
public:
    using ButtonEvent = Callback<void(Node& go)>;
    using VoidDelegate = Callback<void(Node& go, const std::string& index)>;

    static void describe(Type<ButtonEventManager>& type);
    static ButtonEventManager& Get(Node& go) { return getOrAdd<ButtonEventManager>(go); }
    static ButtonEventManager& Get(Node& go, const std::string& /*index*/) { return Get(go); }
    /// A listener on no node, which hears nothing; made on first use.
    static ButtonEventManager& Instance();

    VoidDelegate onUp, onDown;
    ButtonEvent onEnter, onExit, onBeginDrag, onDrag, onEndDrag;

protected:
    void pressed(PointerEvent& e) override;
    void released(PointerEvent& e) override;
    void entered(PointerEvent&) override { raise(onEnter); }
    void exited(PointerEvent&) override { raise(onExit); }
    void dragBegan(PointerEvent&) override { raise(onBeginDrag); }
    void dragged(PointerEvent&) override { raise(onDrag); }
    void dragEnded(PointerEvent&) override { raise(onEndDrag); }

private:
    void raise(const ButtonEvent& handler) {
        if (handler) handler(node());
    }
};

/// A press held longer than `_pressHoldTime` of game time raises `OnLongPress`, and swallows the click that ends it.
class LongPressClickHandle : public Behaviour,
                             public PointerDownHandler,
                             public PointerUpHandler,
                             public PointerExitHandler,
                             public PointerClickHandler {
public:
    static void describe(Type<LongPressClickHandle>& type);
    Event<> OnLongPress;
    Event<> OnClick;
    float _pressHoldTime = 1;

    void onPointerDown(PointerEvent& e) override;
    void onPointerUp(PointerEvent& e) override;
    void onPointerExit(PointerEvent& e) override;
    void onPointerClick(PointerEvent& e) override;

protected:
    void onFrame() override;

private:
    bool _isPointerDown = false;
    bool _longPressFlag = false;
    double _timePressStart = 0;
};

/// The games' name for the same long press.
class DifferencePressAndClick final : public LongPressClickHandle {};

/// Contact notices with the other node.
class Colliter2DListener : public Component, public ContactHandler2D {
public:
    using EventHandler = Callback<void(Node& go)>;
    static Colliter2DListener& Get(Node& go);

    EventHandler onCollisionEnter, onCollisionExit, onCollisionStay, onColliderEnter, onColliderExit, onColliderStay;
    Ref<BoxCollider2D> collider2D;

    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerStay2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionStay2D(const Collision2D& c) override;
    void onCollisionExit2D(const Collision2D& c) override;
};

/// A two-state image button: the selected picture when selected, the default one otherwise.
class UIButton : public Behaviour {
public:
    static void describe(Type<UIButton>& type);
    bool isSelected = false;
    bool isDisable = false;
    std::shared_ptr<Sprite> defaultSprite;
    std::shared_ptr<Sprite> selectedSprite;

    void setSelected(bool selected);
    void setDisable(bool disable);

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void clicked();
    Ref<Image> image_;
    Ref<Button> button_;
};

} // namespace pellomar
