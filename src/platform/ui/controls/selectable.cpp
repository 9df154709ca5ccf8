/*
 * Gives controls their pressed, disabled and normal looks, and builds buttons and grouped toggles
 * on top of that. Pointer handlers record state in Selectable, and applyLook() derives the tint
 * and scale from it. Button and Toggle act on the click event, after checking that they are
 * enabled and interactable. Toggle::set() handles a toggle's own changes, and a ToggleGroup
 * switches the others off by writing their state directly, which is why the two classes are
 * friends.
 */
#include "platform/ui/controls/selectable.h"

#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"

namespace pellomar {

void Selectable::describe(Type<Selectable>& type) {
    type.property("interactable", &Selectable::interactable, &Selectable::setInteractable)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("transition", &Selectable::transition);
}

void Selectable::setInteractable(bool on) {
    if (on == interactable_) return;
    interactable_ = on;
    // Without this, a control switched off while held would look pressed again when switched back
    // on.
    if (!on) pressed_ = false;
    applyLook();
}

bool Selectable::isInteractable() const { return interactable_ && groupStateOf(node()).interactable; }

void Selectable::onEnabled() {
    // A graphic that is already set wins, then one on this node, then one on the child named
    // "face".
    if (!targetGraphic) targetGraphic = node().get<Graphic>();
    if (!targetGraphic)
        if (Node* face = node().find("face")) targetGraphic = face->get<Graphic>();
    applyLook();
}

void Selectable::onDisabled() {
    // A disabled control may miss the release, so the press is dropped here, and applyLook() gives
    // a shrunken control its own size back.
    pressed_ = inside_ = false;
    applyLook();
}

// Works the look out anew from the current state, so it can be called after any change and more
// than once. A pressed look needs the pointer both down and inside. With None and Scale, the
// graphic still shows whether the control is usable.
void Selectable::applyLook() {
    Graphic* g = targetGraphic.get();
    const bool usable = isInteractable();
    if (transition == Transition::ColorTint && g) {
        if (!usable) g->setTint(disabledTint);
        else if (pressed_ && inside_) g->setTint(pressedTint);
        else g->setTint(palette::white);
    } else if (g) {
        g->setTint(usable ? palette::white : disabledTint);
    }
    if (transition == Transition::Scale) {
        Transform& t = node().transform();
        const bool down = usable && pressed_ && inside_;
        // scaled_ makes sure the resting scale is read once per press. Without it, a second call
        // during the same press would take 0.94 for the resting size and shrink the control to
        // about 0.88.
        if (down && !scaled_) {
            restScale_ = t.localScale();
            t.setLocalScale(restScale_ * pressedScale);
            scaled_ = true;
        } else if (!down && scaled_) {
            t.setLocalScale(restScale_);
            scaled_ = false;
        }
    }
}

void Selectable::onPointerDown(PointerEvent&) {
    // A press on an unusable control is neither shown nor counted in presses_.
    if (!isInteractable()) return;
    pressed_ = true;
    ++presses_;
    // The press itself proves that the pointer is inside, even if no enter event came first.
    inside_ = true;
    applyLook();
}
void Selectable::onPointerUp(PointerEvent&) {
    pressed_ = false;
    applyLook();
}
void Selectable::onPointerEnter(PointerEvent&) {
    inside_ = true;
    applyLook();
}
void Selectable::onPointerExit(PointerEvent&) {
    // The press is kept, so sliding off shows the normal look and sliding back shows the pressed
    // one again.
    inside_ = false;
    applyLook();
}

void Button::describe(Type<Button>& type) { type.event("onClick", &Button::onClick).method("press", &Button::press); }

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick();
}
void Button::onPointerClick(PointerEvent&) { press(); }

void Toggle::describe(Type<Toggle>& type) {
    type.property("isOn", &Toggle::isOn, &Toggle::setIsOn)
        .field("graphic", &Toggle::graphic)
        .property("group", &Toggle::groupRef, &Toggle::setGroupRef)
        .event("onValueChanged", &Toggle::onValueChanged);
}

Toggle::~Toggle() {
    if (ToggleGroup* g = group_.get()) g->remove(*this);
}

void Toggle::onEnabled() {
    Selectable::onEnabled();
    // The mark is looked up under "face/check" first, then "check".
    if (!graphic)
        if (Node* check = node().find("face/check") ? node().find("face/check") : node().find("check"))
            graphic = check->get<Graphic>();
    if (Graphic* g = graphic.get()) g->node().setActive(isOn_);
}

void Toggle::set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // In a group that must keep one on, the last toggle refuses to go off. The count includes this
    // toggle, so 1 means no other is on. A change without notice skips the rule.
    if (!on && g && !g->allowSwitchOff && g->activeToggles().size() == 1 && isOn_ && notify) return;
    isOn_ = on;
    if (Graphic* mark = graphic.get()) mark->node().setActive(on);
    // This toggle is already on when the group switches the others off, so their "off" events come
    // before its own "on" event.
    if (on && g) g->turnedOn(*this, notify);
    if (notify) onValueChanged(on);
}

void Toggle::setIsOn(bool on) { set(on, true); }
void Toggle::setIsOnWithoutNotify(bool on) { set(on, false); }

void Toggle::setGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->remove(*this);
    group_ = group;
    if (group) {
        group->add(*this);
        // A toggle that is on when it joins wins: whichever one was on in the group goes off, with
        // its event.
        if (isOn_) group->turnedOn(*this, true);
    }
}

void Toggle::onPointerClick(PointerEvent&) {
    if (isActiveAndEnabled() && isInteractable()) setIsOn(!isOn_);
}

void ToggleGroup::describe(Type<ToggleGroup>& type) {
    type.field("allowSwitchOff", &ToggleGroup::allowSwitchOff)
        .method("anyTogglesOn", &ToggleGroup::anyTogglesOn)
        .method("setAllTogglesOff", &ToggleGroup::setAllTogglesOff);
}

void ToggleGroup::add(Toggle& t) {
    // A toggle listed twice would be counted twice by activeToggles(), and the check for the last
    // one on would then let it go off.
    for (auto& r : toggles_)
        if (r.get() == &t) return;
    toggles_.emplace_back(&t);
}
void ToggleGroup::remove(Toggle& t) {
    // Also clears out entries whose toggle no longer exists.
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnedOn(Toggle& on, bool notify) {
    // Goes through a copy, because a listener may add or remove toggles while the loop runs. The
    // references are checked again at each step, so a toggle destroyed meanwhile is skipped.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get(); t && t != &on && t->isOn()) {
            t->isOn_ = false;
            if (Graphic* mark = t->graphic.get()) mark->node().setActive(false);
            if (notify) t->onValueChanged(false);
        }
}

bool ToggleGroup::anyTogglesOn() const { return !activeToggles().empty(); }

std::vector<Toggle*> ToggleGroup::activeToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
    return out;
}

// Turns every toggle off even when allowSwitchOff is false. It writes isOn_ itself because
// Toggle::set() with notice would refuse for the last one.
void ToggleGroup::setAllTogglesOff(bool notify) {
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (Toggle* t = r.get(); t && t->isOn()) {
            t->isOn_ = false;
            if (Graphic* mark = t->graphic.get()) mark->node().setActive(false);
            if (notify) t->onValueChanged(false);
        }
}

} // namespace pellomar
