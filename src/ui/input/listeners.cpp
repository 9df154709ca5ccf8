#include "ui/input/listeners.h"

#include "platform/input/input.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"

namespace pellomar {

namespace {
template <class H, class... A>
void raise(const H& handler, A&&... args) {
    if (handler) handler(std::forward<A>(args)...);
}
} // namespace

// ---- EventTriggerListener

void EventTriggerListener::describe(Type<EventTriggerListener>& type) {
    type.staticMethod(
            "Get",
            +[](Ref<Node> go) { return go ? Ref<EventTriggerListener>(&Get(*go)) : Ref<EventTriggerListener>(); })
        .event("onClick", &EventTriggerListener::onClickNotice)
        .event("onScrollClick", &EventTriggerListener::onScrollClickNotice)
        .event("onPointerDown", &EventTriggerListener::onPointerDownNotice)
        .event("onPointerUp", &EventTriggerListener::onPointerUpNotice);
}

void EventTriggerListener::pressed(PointerEvent& e) {
    checkScrollClick = true;
    raise(onPointerDown, node(), e);
    onPointerDownNotice();
}

void EventTriggerListener::dragBegan(PointerEvent& e) {
    checkScrollClick = false;
    raise(onBeginDrag, node(), e);
}

void EventTriggerListener::released(PointerEvent& e) {
    if (checkScrollClick) {
        raise(onScrollClick, node(), e);
        onScrollClickNotice();
    }
    raise(onPointerUp, node(), e);
    onPointerUpNotice();
}

void EventTriggerListener::clicked(PointerEvent& e) {
    if (!checkScrollClick) return;
    raise(onClick, node(), e);
    onClickNotice();
}

void EventTriggerListener::entered(PointerEvent& e) { raise(onEnter, node(), e); }
void EventTriggerListener::exited(PointerEvent& e) { raise(onExit, node(), e); }
void EventTriggerListener::dragged(PointerEvent& e) { raise(onDrag, node(), e); }
void EventTriggerListener::dragEnded(PointerEvent& e) { raise(onEndDrag, node(), e); }
void EventTriggerListener::selected() { raise(onSelect, node()); }
void EventTriggerListener::selectionUpdated() { raise(onUpdateSelect, node()); }

// ---- UIEventListener

UIEventListener& UIEventListener::Get(Node& go, bool isMultiFinger) {
    UIEventListener& listener = getOrAdd<UIEventListener>(go);
    listener.m_isMultiFinger = isMultiFinger;
    return listener;
}

void UIEventListener::single(const VoidDelegate& handler) {
    if (Input::touchCount() == _singleFingerCount) raise(handler, node());
}

// ---- DragListener

void DragListener::dragBegan(PointerEvent&) { raise(onBeginDrag, node()); }

void DragListener::dragged(PointerEvent& e) {
    raise(onDrag, node());
    e.reset();
}

void DragListener::dragEnded(PointerEvent& e) {
    raise(onEndDrag, node());
    e.reset();
}

// ---- ButtonEventManager

void ButtonEventManager::describe(Type<ButtonEventManager>& type) {
    type.staticMethod(
        "Get", +[](Ref<Node> go) { return go ? Ref<ButtonEventManager>(&Get(*go)) : Ref<ButtonEventManager>(); });
}

ButtonEventManager& ButtonEventManager::Instance() {
    static ButtonEventManager unattached;
    return unattached;
}

void ButtonEventManager::pressed(PointerEvent& e) {
    if (onDown) onDown(node(), e.currentRaycast ? e.currentRaycast->name() : std::string());
}

void ButtonEventManager::released(PointerEvent& e) {
    if (onUp) onUp(node(), e.pointerPress ? e.pointerPress->name() : std::string());
}

// ---- LongPressClickHandle

void LongPressClickHandle::describe(Type<LongPressClickHandle>& type) {
    type.field("_pressHoldTime", &LongPressClickHandle::_pressHoldTime)
        .event("OnLongPress", &LongPressClickHandle::OnLongPress)
        .event("OnClick", &LongPressClickHandle::OnClick);
}

void LongPressClickHandle::onPointerDown(PointerEvent&) {
    _timePressStart = Time::now();
    _isPointerDown = true;
    _longPressFlag = false;
}

void LongPressClickHandle::onPointerUp(PointerEvent&) { _isPointerDown = false; }
void LongPressClickHandle::onPointerExit(PointerEvent&) { _isPointerDown = false; }

void LongPressClickHandle::onFrame() {
    if (_isPointerDown && !_longPressFlag && Time::now() - _timePressStart > _pressHoldTime) {
        _longPressFlag = true;
        OnLongPress();
    }
}

void LongPressClickHandle::onPointerClick(PointerEvent&) {
    if (!_longPressFlag) OnClick();
}

// ---- Colliter2DListener

Colliter2DListener& Colliter2DListener::Get(Node& go) {
    Colliter2DListener& listener = getOrAdd<Colliter2DListener>(go);
    listener.collider2D = go.get<BoxCollider2D>();
    return listener;
}

void Colliter2DListener::onTriggerEnter2D(Collider2D& other) { raise(onColliderEnter, other.node()); }
void Colliter2DListener::onTriggerStay2D(Collider2D& other) { raise(onColliderStay, other.node()); }
void Colliter2DListener::onTriggerExit2D(Collider2D& other) { raise(onColliderExit, other.node()); }
void Colliter2DListener::onCollisionEnter2D(const Collision2D& c) { raise(onCollisionEnter, c.node()); }
void Colliter2DListener::onCollisionStay2D(const Collision2D& c) { raise(onCollisionStay, c.node()); }
void Colliter2DListener::onCollisionExit2D(const Collision2D& c) { raise(onCollisionExit, c.node()); }

// ---- UIButton

void UIButton::describe(Type<UIButton>& type) {
    type.field("isSelected", &UIButton::isSelected)
        .field("isDisable", &UIButton::isDisable)
        .field("defaultSprite", &UIButton::defaultSprite)
        .field("selectedSprite", &UIButton::selectedSprite)
        .method("setSelected", &UIButton::setSelected)
        .method("setDisable", &UIButton::setDisable);
}

void UIButton::onCreated() {
    image_ = node().get<Image>();
    button_ = node().get<Button>();
    if (image_) image_->setSprite(defaultSprite);
    if (selectedSprite && button_) button_->onClick.add(bind(this, &UIButton::clicked));
}

void UIButton::clicked() { setSelected(!isSelected); }

void UIButton::onFirstFrame() {
    setSelected(isSelected);
    setDisable(isDisable);
}

void UIButton::setSelected(bool selected) {
    if (!image_) image_ = node().get<Image>();
    if (image_) image_->setSprite(selected ? selectedSprite : defaultSprite);
    isSelected = selected;
}

void UIButton::setDisable(bool disable) {
    if (!button_) button_ = node().get<Button>();
    if (button_) button_->setInteractable(!disable);
    isDisable = disable;
}

} // namespace pellomar
