/*
 * Drives the settings dialog from its looked-up controls to a single callback. onCreated finds the
 * controls, onFirstFrame wires them, and initUI resets the laps and the lock there as well as in
 * show, which also keeps the resource key that confirm sends back. Ticking the lock goes through
 * the parent gate panel first. A control missing from the template is tolerated throughout.
 */
#include "practice/chords/lesson/chord_practice_setting.h"

#include "core/lua/panel_manager.h"
#include "platform/script/type.h"
#include "ui/controls/toggles.h"
#include "ui/input/listeners.h"

namespace pellomar {

void ChordPracticeSetting::describe(Type<ChordPracticeSetting>& type) {
    type.method("confirm", &ChordPracticeSetting::confirm).method("close", &ChordPracticeSetting::close);
}

void ChordPracticeSetting::onCreated() {
    Node& root = node();
    closeImg = Ref<Node>(root.find("CloseImg"));
    confirmImg = Ref<Node>(root.find("ConfirmImg"));
    if (Node* n = root.find("Stepper0")) stepper = Ref<Stepper>(n->get<Stepper>());
    if (Node* n = root.find("CheckBoxLock")) lockCheckbox = Ref<CheckBox>(n->get<CheckBox>());
    if (Node* n = root.find("CheckBoxVoff")) voffCheckbox = Ref<CheckBox>(n->get<CheckBox>());
}

void ChordPracticeSetting::onFirstFrame() {
    initUI();
    if (confirmImg)
        EventTriggerListener::Get(*confirmImg).onClick = bind(this, [this](Node&, PointerEvent&) { confirm(); });
    if (closeImg) EventTriggerListener::Get(*closeImg).onClick = bind(this, [this](Node&, PointerEvent&) { close(); });
    if (lockCheckbox) lockCheckbox->setValueChangedCallback(bind(this, &ChordPracticeSetting::onLockChanged));
}

void ChordPracticeSetting::onLockChanged(bool check) {
    if (!check || !lockCheckbox) return;
    // Locking takes the way back away until the practice is passed, so only a grown-up may do it: the box stays
    // clear until the parent gate is passed, and closing the gate leaves it clear.
    lockCheckbox->setSelected(false);
    // With no panel manager ready the gate cannot be asked, so the lock stays refused.
    if (!PanelManager::Instance().ready()) return;
    // The gate answers later, when the dialog may be gone, so the handler holds just a reference
    // to the box and tests it before use.
    Ref<CheckBox> box = lockCheckbox;
    auto passed = scriptCallable(
        [box](std::span<const Value>) {
            if (box) box->setSelected(true);
            return Value();
        },
        "ChordPracticeLockGate");
    PanelManager::Instance().ShowPanel(kParentGatePanel, nullptr, Value(ValueEntries{{"after", Value(passed)}}));
}

void ChordPracticeSetting::initUI() {
    if (stepper) stepper->init(kFewestTimes, kMostTimes, kFewestTimes, 1);
    // The voice stays as it was left; the lock is offered afresh each time.
    if (lockCheckbox) lockCheckbox->setSelected(false);
}

void ChordPracticeSetting::show(int resKey, ZIR::BITResourcePtr res) {
    node().setActive(true);
    initUI();
    resourcesId = resKey;
    bitResource = std::move(res);
}

// A missing control counts as lock 0, one lap or voice-off 0. With the lock ticked, 5 laps and
// voice-off clear, the callback gets (key, 1, 5, 0). It runs before the dialog hides, and
// closeCallback is not called on this way out.
void ChordPracticeSetting::confirm() {
    const int lock = lockCheckbox && lockCheckbox->isSelected ? 1 : 0;
    const int times = stepper ? stepper->getCurrenValue() : kFewestTimes;
    const int voff = voffCheckbox && voffCheckbox->isSelected ? 1 : 0;
    if (settingCallback) settingCallback(resourcesId, lock, times, voff);
    node().setActive(false);
}

void ChordPracticeSetting::close() {
    node().setActive(false);
    if (closeCallback) closeCallback();
}

} // namespace pellomar
