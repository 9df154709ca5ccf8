/*
 * Turns a two-state control into the choice between piano and keyboard, and keeps the tab sprites
 * and the sliding mark in step with it. A change of the control reaches `onValueChanged`, which
 * applies the choice and then calls the listeners, unless the gate is frozen. The setters also
 * call `apply` themselves. `attachHandler` needs the toggle to have been found first.
 */
#include "game_kit/piano/piano_toggle.h"

#include "platform/anim/tween.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

template <class Self>
void PianoToggleBase<Self>::findParts() {
    Node& own = this->node();
    toggle = own.get<Toggle>();
    piano = own.find<Image>("Piano");
    keyBoard = own.find<Image>("KeyBoard");
    if (Node* mark = own.find("SelectBg")) selectBg = RectTransform::of(*mark);
}

template <class Self>
void PianoToggleBase<Self>::apply(::pellomar::PianoOrKey key) {
    PianoOrKey = key;
    const bool isPiano = key == ::pellomar::PianoOrKey::isPiano;
    if (piano) piano->setSprite(isPiano ? selectPiano : noSelectectPiano);
    if (keyBoard) keyBoard->setSprite(isPiano ? noSelectKeyBorad : selectKeyBorad);
    if (RectTransform* mark = selectBg.get())
        tween::anchorPos(*mark, {isPiano ? kMarkPianoX : kMarkKeyboardX, kMarkY}, kMarkSeconds);
}

template <class Self>
void PianoToggleBase<Self>::onValueChanged(bool on) {
    if (PianoToggleGate::frozen) return;
    apply(on ? ::pellomar::PianoOrKey::isPiano : ::pellomar::PianoOrKey::isKeyBorad);
    if (!addListener.empty()) addListener();
}

template <class Self>
void PianoToggleBase<Self>::attachHandler() {
    // Without a toggle the flag stays false, so a later call can still attach. Once attached, a
    // second handler would tell the listeners twice for one change.
    if (attached || !toggle) return;
    attached = true;
    toggle->onValueChanged.add(bind(this, &PianoToggleBase<Self>::onValueChanged));
}

// The template bodies are only in this source, and the header declares both instantiations extern,
// so they must be made here.
template class PianoToggleBase<PianoToggle>;
template class PianoToggleBase<PianoToggleNew>;

namespace {
template <class T>
void describeSprites(Type<T>& type) {
    using Member = std::shared_ptr<Sprite> T::*;
    // The sprites are declared in the base, so `&T::selectPiano` is a pointer to a base member;
    // the cast makes it one of `T`.
    type.field("selectPiano", static_cast<Member>(&T::selectPiano))
        .field("noSelectectPiano", static_cast<Member>(&T::noSelectectPiano))
        .field("selectKeyBorad", static_cast<Member>(&T::selectKeyBorad))
        .field("noSelectKeyBorad", static_cast<Member>(&T::noSelectKeyBorad));
}
} // namespace

void PianoToggle::describe(Type<PianoToggle>& type) {
    describeSprites(type);
    type.method("setState", &PianoToggle::setState);
}

void PianoToggle::onCreated() {
    findParts();
    PianoOrKey = ::pellomar::PianoOrKey::isPiano;
    // Switched on before the handler is attached, so this set-up does not run `onValueChanged`.
    if (toggle) toggle->setIsOn(true);
    attachHandler();
}

void PianoToggle::onEnabled() { PianoToggleGate::frozen = false; }

void PianoToggle::setState(bool isPiano) {
    if (!toggle) findParts();
    if (toggle) toggle->setIsOn(isPiano);
    // Applied directly, so the choice is set even while the gate is frozen.
    apply(isPiano ? ::pellomar::PianoOrKey::isPiano : ::pellomar::PianoOrKey::isKeyBorad);
}

void PianoToggleNew::describe(Type<PianoToggleNew>& type) {
    describeSprites(type);
    type.method("Init", &PianoToggleNew::Init);
}

void PianoToggleNew::onEnabled() {
    PianoToggleGate::frozen = false;
    toggle = node().get<Toggle>();
}

void PianoToggleNew::SetState(::pellomar::PianoOrKey key) {
    attachHandler();
    const bool keyboard = key == ::pellomar::PianoOrKey::isKeyBorad;
    // The choice is stored before the control is switched, so a handler run by the switch already
    // sees the new value.
    apply(keyboard ? ::pellomar::PianoOrKey::isKeyBorad : ::pellomar::PianoOrKey::isPiano);
    if (toggle) toggle->setIsOn(!keyboard);
    addListener();
}

} // namespace pellomar
