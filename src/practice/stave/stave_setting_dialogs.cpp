/*
 * Turns taps in the two dialogs into callbacks to their opener. For the pass rule, show resets the
 * steppers and the lock box, and confirm reads the controls, translates the stepper position into
 * a LevelArr index and reports everything at once. For the listener, show remembers the starting
 * target, and each tap on a target moves the tick, reports at once and starts a delayed hide.
 * Closing either dialog goes through closeCallback instead and reports no choice.
 */
#include "practice/stave/stave_setting_dialogs.h"

#include "platform/render/graphic.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "ui/controls/toggles.h"
#include "ui/input/listeners.h"

#include <algorithm>
#include <vector>

namespace pellomar {

namespace {
/// The level stepper's texts, worst first, so that "more" means a better level.
std::vector<std::string> reLevelArr() {
    // Works on a copy, since LevelArr itself must stay best first: pass rules store indexes into
    // it.
    std::vector<std::string> levels(LevelArr.begin(), LevelArr.end());
    std::reverse(levels.begin(), levels.end());
    return levels;
}

// Assigns the handler rather than adding one, so each target has a single tap action from here. A
// missing target is skipped.
void onTap(const Ref<Node>& target, Callback<void(Node&, PointerEvent&)> action) {
    if (target) EventTriggerListener::Get(*target).onClick = std::move(action);
}

std::shared_ptr<Sprite> spriteOf(const Ref<Node>& node) {
    Image* image = node ? node->get<Image>() : nullptr;
    return image ? image->sharedSprite() : nullptr;
}
} // namespace

// Undoes the reversal made by reLevelArr. With nine levels last is 8, so position 0 gives 8 ("F"),
// 1 gives 7 ("E") and 8 gives 0 ("A+"). Clamping first keeps the result a valid LevelArr index:
// position 12 also gives 0.
int levelOfStepperIndex(int stepperIndex) {
    const int last = static_cast<int>(LevelArr.size()) - 1;
    return last - std::clamp(stepperIndex, 0, last);
}

// ---------------------------------------------------------------------------------------------------------------
// The pass rule

void StavePracticeSetting::describe(Type<StavePracticeSetting>& type) {
    type.field("closeObj", &StavePracticeSetting::closeObj)
        .field("confirmObj", &StavePracticeSetting::confirmObj)
        .field("countStepper", &StavePracticeSetting::countStepper)
        .field("levelStepper", &StavePracticeSetting::levelStepper)
        .field("voffCheckbox", &StavePracticeSetting::voffCheckbox)
        .field("lockCheckbox", &StavePracticeSetting::lockCheckbox)
        .method("confirm", &StavePracticeSetting::confirm)
        .method("close", &StavePracticeSetting::close);
}

void StavePracticeSetting::onFirstFrame() {
    onTap(confirmObj, bind(this, [this](Node&, PointerEvent&) { confirm(); }));
    onTap(closeObj, bind(this, [this](Node&, PointerEvent&) { close(); }));
    initUI();
}

// Can run more than once, from show and from the first frame. That is why the level texts are
// cleared first: the nine texts would otherwise become eighteen, and positions above 8 would no
// longer match a level.
void StavePracticeSetting::initUI() {
    if (countStepper) countStepper->init(kFewestTimes, kMostTimes, kFewestTimes, 1);
    if (levelStepper) {
        // The stepper adds the texts it is given to those it has.
        levelStepper->showDataList.clear();
        levelStepper->intWithShowData(kFirstLevelStep, reLevelArr());
    }
    if (lockCheckbox) {
        lockCheckbox->isSelected = false;
        lockCheckbox->setSelected(false);
    }
}

void StavePracticeSetting::show(int resKey, ZIR::BITResourcePtr res) {
    node().setActive(true);
    initUI();
    resourcesId = resKey;
    bitResource = std::move(res);
}

// A missing control falls back to a fixed value: no lock, one take, voff 0, and stepper position
// 1, which is level index 7 ("E"). The callback runs while the dialog is still active, and
// closeCallback is not called on this path.
void StavePracticeSetting::confirm() {
    const int lock = lockCheckbox && lockCheckbox->isSelected ? 1 : 0;
    const int times = countStepper ? countStepper->getCurrenValue() : kFewestTimes;
    const int level = levelOfStepperIndex(levelStepper ? levelStepper->getCurrenValue() : kFirstLevelStep);
    const int voff = voffCheckbox && voffCheckbox->isSelected ? 1 : 0;
    if (settingCallback) settingCallback(resourcesId, lock, times, level, voff);
    node().setActive(false);
}

void StavePracticeSetting::close() {
    // Hidden before the callback, so an opener that shows the dialog again from closeCallback is
    // not undone by this line.
    node().setActive(false);
    if (closeCallback) closeCallback();
}

// ---------------------------------------------------------------------------------------------------------------
// Whose playing is listened to

void RecognizeSettingDialog::describe(Type<RecognizeSettingDialog>& type) {
    type.field("teacherItemObj", &RecognizeSettingDialog::teacherItemObj)
        .field("studentItemObj", &RecognizeSettingDialog::studentItemObj)
        .field("noneItemObj", &RecognizeSettingDialog::noneItemObj)
        .field("CloseImgObj", &RecognizeSettingDialog::CloseImgObj)
        .field("teacherCheckObj", &RecognizeSettingDialog::teacherCheckObj)
        .field("studentCheckObj", &RecognizeSettingDialog::studentCheckObj)
        .field("noneCheckObj", &RecognizeSettingDialog::noneCheckObj)
        .method("updateUI", &RecognizeSettingDialog::updateUI)
        .method("hidden", &RecognizeSettingDialog::hidden)
        .method("close", &RecognizeSettingDialog::close);
}

// The marks must be read before the first updateUI, which overwrites these same images; read
// later, they would reflect the last choice. Holding them as shared pointers keeps both sprites
// alive while no image uses them.
void RecognizeSettingDialog::onCreated() {
    // The template shows the student unticked and nobody ticked: those are the two marks.
    spCheck_w = spriteOf(studentCheckObj);
    spChecked = spriteOf(noneCheckObj);
}

void RecognizeSettingDialog::onFirstFrame() {
    onTap(CloseImgObj, bind(this, [this](Node&, PointerEvent&) { close(); }));
    onTap(teacherItemObj, bind(this, [this](Node&, PointerEvent&) { hidden(Teacher); }));
    onTap(studentItemObj, bind(this, [this](Node&, PointerEvent&) { hidden(Student); }));
    onTap(noneItemObj, bind(this, [this](Node&, PointerEvent&) { hidden(Nobody); }));
}

void RecognizeSettingDialog::show(int resType, int currentIndex) {
    resourceType = resType;
    // Kept unchanged for the whole showing, as the old target that hidden reports.
    orginIndex = currentIndex;
    node().setActive(true);
    updateUI(currentIndex);
}

// Unticks all three marks before ticking one, so the previous choice need not be known. Marks
// without a node or an image are passed over.
void RecognizeSettingDialog::updateUI(int selectIndex) {
    for (const Ref<Node>* mark : {&teacherCheckObj, &studentCheckObj, &noneCheckObj})
        if (Image* image = *mark ? (*mark)->get<Image>() : nullptr) image->setSprite(spCheck_w);
    const Ref<Node>& ticked = selectIndex == Student ? studentCheckObj
                              : selectIndex == Teacher ? teacherCheckObj
                                                       : noneCheckObj;
    if (Image* image = ticked ? ticked->get<Image>() : nullptr) image->setSprite(spChecked);
}

void RecognizeSettingDialog::hidden(int selectIndex) {
    updateUI(selectIndex);
    if (recognizeCallback) recognizeCallback(resourceType, selectIndex, orginIndex);
    // A second tap during the delay cancels the pending hide and restarts the wait. Both taps are
    // reported, each with the original target: shown with 0, then tapping 1 and 2 reports (1, 0)
    // and (2, 0).
    stopRoutines();
    startRoutine(hideLater());
}

Routine RecognizeSettingDialog::hideLater() {
    co_await wait::seconds(kHideDelay);
    node().setActive(false);
}

void RecognizeSettingDialog::close() {
    // Without this, a hide still waiting from an earlier tap could switch off a dialog that was
    // shown again within the delay.
    stopRoutines();
    node().setActive(false);
    if (closeCallback) closeCallback();
}

} // namespace pellomar
