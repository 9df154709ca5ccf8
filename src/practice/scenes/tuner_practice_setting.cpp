/*
 * Runs the dialog that chooses the strings for a tuner practice. The boxes are found by path when
 * the object is created and wired up at the first frame; show() then opens the dialog again with a
 * fresh automatic choice. The two mode boxes act as one switch through switchParcticeMode(), which
 * locks or frees the string boxes, and confirm() reads those boxes and reports them.
 */
#include "practice/scenes/tuner_practice_setting.h"

#include "platform/script/type.h"
#include "ui/controls/toggles.h"
#include "ui/input/listeners.h"

#include <string>

namespace pellomar {

namespace {
CheckBox* box(Node& root, const std::string& path) {
    Node* n = root.find(path);
    return n ? n->get<CheckBox>() : nullptr;
}
} // namespace

void TunerPracticeSetting::describe(Type<TunerPracticeSetting>& type) {
    type.field("showMode", &TunerPracticeSetting::showMode)
        .method("confirm", &TunerPracticeSetting::confirm)
        .method("close", &TunerPracticeSetting::close)
        .method("switchParcticeMode", &TunerPracticeSetting::switchParcticeMode);
}

void TunerPracticeSetting::onCreated() {
    Node& root = node();
    closeObj = Ref<Node>(root.find("CloseImg"));
    confirmObj = Ref<Node>(root.find("ConfirmImg"));
    string5Obj = Ref<Node>(root.find("TunerContainer/CheckBox5"));
    string6Obj = Ref<Node>(root.find("TunerContainer/CheckBox6"));
    cbAutoMode = Ref<CheckBox>(box(root, "CheckBoxAuto"));
    cbSpecific = Ref<CheckBox>(box(root, "CheckBoxSpecific"));
    lockCheckbox = Ref<CheckBox>(box(root, "CheckBoxLock"));
    voffCheckbox = Ref<CheckBox>(box(root, "CheckBoxVoff"));
    // The array counts from 0 and the node names from 1: cbStrings[0] is "CheckBox1" and
    // cbStrings[5] "CheckBox6".
    for (std::size_t i = 0; i < cbStrings.size(); ++i)
        cbStrings[i] = Ref<CheckBox>(box(root, "TunerContainer/CheckBox" + std::to_string(i + 1)));
}

void TunerPracticeSetting::onFirstFrame() {
    init(showMode);
    if (cbAutoMode) cbAutoMode->setValueChangedCallback(bind(this, [this](bool on) { switchParcticeMode(on); }));
    // This box means the opposite of the automatic one, so its value is inverted before it reaches
    // the shared switch.
    if (cbSpecific) cbSpecific->setValueChangedCallback(bind(this, [this](bool on) { switchParcticeMode(!on); }));
    if (confirmObj)
        EventTriggerListener::Get(*confirmObj).onClick = bind(this, [this](Node&, PointerEvent&) { confirm(); });
    if (closeObj) EventTriggerListener::Get(*closeObj).onClick = bind(this, [this](Node&, PointerEvent&) { close(); });
}

void TunerPracticeSetting::show(int resKey, ZIR::BITResourcePtr res, int mode) {
    showMode = mode;
    node().setActive(true);
    init(mode);
    resourcesId = resKey;
    bitResource = std::move(res);
}

void TunerPracticeSetting::init(int mode) {
    if (cbAutoMode) cbAutoMode->setSelected(true);
    if (cbSpecific) cbSpecific->setSelected(false);
    for (auto& cb : cbStrings)
        if (cb) {
            // Automatic mode covers every string, so the ticks are set and stay locked until the
            // specific mode frees them.
            cb->setSelected(true);
            cb->setEnable(false);
        }
    if (string5Obj) string5Obj->setActive(mode != 1);
    if (string6Obj) string6Obj->setActive(mode != 1);
}

void TunerPracticeSetting::switchParcticeMode(bool isAuto) {
    if (cbSpecific) cbSpecific->setSelected(!isAuto);
    if (cbAutoMode) cbAutoMode->setSelected(isAuto);
    for (auto& cb : cbStrings)
        if (cb) {
            cb->setEnable(!isAuto);
            // Going back to automatic ticks every string again; going to specific keeps the ticks
            // as the starting choice.
            if (isAuto) cb->setSelected(true);
        }
}

void TunerPracticeSetting::confirm() {
    const std::size_t count = showMode == 0 ? 6 : 4;
    // With mode 1 and the first and third box ticked this gives {1, 0, 1, 0}; a missing box counts
    // as 0.
    std::vector<int> settingArr(count, 0);
    for (std::size_t k = 0; k < count; ++k) settingArr[k] = cbStrings[k] && cbStrings[k]->isSelected ? 1 : 0;
    const int lock = lockCheckbox && lockCheckbox->isSelected ? 1 : 0;
    const int voff = voffCheckbox && voffCheckbox->isSelected ? 1 : 0;
    // closeCallback is not run on this path; it belongs to close(), which reports no choice.
    if (settingResultCallback) settingResultCallback(resourcesId, lock, settingArr, voff);
    node().setActive(false);
}

void TunerPracticeSetting::close() {
    node().setActive(false);
    if (closeCallback) closeCallback();
}

} // namespace pellomar
