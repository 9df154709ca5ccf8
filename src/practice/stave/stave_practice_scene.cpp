/*
 * Sets up the practice scene and leads a newcomer through its guide. On creation the scene turns a
 * portrait screen, decides whether the vertical button and the guide appear, and creates the page,
 * keeping a reference through which vertical clicks are passed on. The guide is a small state
 * machine: onEnabled picks the first step from the stored flags, clicks call advance, and showStep
 * switches the nodes to match. Scene and guide meet through the two settings that StaveGuide::seen
 * reads.
 */
#include "practice/stave/stave_practice_scene.h"

#include "content/records/stave_practice_data.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "practice/stave/stave_practice.h"
#include "platform/io/settings.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "ui/input/click_listener.h"

namespace pellomar {

namespace {
// An unset reference is skipped, so a template lacking one of these nodes still runs the rest of a
// step.
void show(const Ref<Node>& node, bool on) {
    if (node) node->setActive(on);
}
} // namespace

void StaveGuide::describe(Type<StaveGuide>& type) {
    type.field("guideBtnObj", &StaveGuide::guideBtnObj)
        .field("verticalTipsObj", &StaveGuide::verticalTipsObj)
        .field("buttonTipsObj", &StaveGuide::buttonTipsObj)
        .field("objectContainerObj", &StaveGuide::objectContainerObj)
        .field("verticalBtnCloneObj", &StaveGuide::verticalBtnCloneObj)
        .field("modeChangeCloneObj", &StaveGuide::modeChangeCloneObj)
        .field("cycleButtonCloneObj", &StaveGuide::cycleButtonCloneObj)
        .field("moreButtonCloneObj", &StaveGuide::moreButtonCloneObj)
        .field("modeChangeTipsObj", &StaveGuide::modeChangeTipsObj)
        .field("cycleButtonTipsObj", &StaveGuide::cycleButtonTipsObj)
        .field("moreButtonTipsObj", &StaveGuide::moreButtonTipsObj)
        .method("advance", &StaveGuide::advance);
}

// Static, so that the scene can ask before it activates the guide. Only a stored 1 counts as seen,
// and both keys must hold it.
bool StaveGuide::seen() {
    return Settings::shared().getInt(kVerticalSeen) == 1 && Settings::shared().getInt(kButtonsSeen) == 1;
}

void StaveGuide::onCreated() {
    for (const Ref<Node>* n : {&guideBtnObj, &verticalBtnCloneObj, &modeChangeCloneObj, &cycleButtonCloneObj,
                               &moreButtonCloneObj})
        if (*n) {
            ClickListener& l = ClickListener::Get(**n);
            l.onClickAction = bind(this, &StaveGuide::advance);
            l.clickedInterval = 0;
        }
}

// The stored flags, not step_, decide where the guide begins. Progress among the three button
// steps is not stored: leaving at Loop or More means starting again at Mode, because advance
// writes kButtonsSeen only after More.
void StaveGuide::onEnabled() {
    if (seen()) {
        node().setActive(false);
        return;
    }
    showStep(Settings::shared().getInt(kVerticalSeen) != 1 ? Step::Vertical : Step::Mode);
}

// Sets every step's nodes on each call, so the previous step needs no clean-up of its own. At Done
// all of them go off first, then the guide's own node.
void StaveGuide::showStep(Step step) {
    step_ = step;
    show(verticalBtnCloneObj, step == Step::Vertical);
    show(verticalTipsObj, step == Step::Vertical);
    const bool buttons = step == Step::Mode || step == Step::Loop || step == Step::More;
    show(buttonTipsObj, buttons);
    show(objectContainerObj, buttons);
    show(modeChangeCloneObj, step == Step::Mode);
    show(modeChangeTipsObj, step == Step::Mode);
    show(cycleButtonCloneObj, step == Step::Loop);
    show(cycleButtonTipsObj, step == Step::Loop);
    show(moreButtonCloneObj, step == Step::More);
    show(moreButtonTipsObj, step == Step::More);
    if (step == Step::Done) node().setActive(false);
}

void StaveGuide::advance() {
    switch (step_) {
    case Step::Vertical:
        Settings::shared().setInt(kVerticalSeen, 1);
        // The two flags are independent, so the button steps may already be done: with
        // kButtonsSeen at 1 this goes from Vertical straight to Done.
        showStep(Settings::shared().getInt(kButtonsSeen) == 1 ? Step::Done : Step::Mode);
        break;
    case Step::Mode: showStep(Step::Loop); break;
    case Step::Loop: showStep(Step::More); break;
    case Step::More:
        Settings::shared().setInt(kButtonsSeen, 1);
        showStep(Step::Done);
        break;
    case Step::Done: break;
    }
}

void StavePracticeScene::describe(Type<StavePracticeScene>& type) {
    type.field("verticalBtnObj", &StavePracticeScene::verticalBtnObj)
        .field("guideObj", &StavePracticeScene::guideObj)
        .field("pageParent", &StavePracticeScene::pageParent)
        .method("onVerticalClick", &StavePracticeScene::onVerticalClick);
}

void StavePracticeScene::onDestroyed() {
    // The flag is set only when onCreated found a portrait screen, so a screen that was already
    // landscape stays as it is.
    if (turnedToLandscape) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
}

void StavePracticeScene::onVerticalClick() {
    // The page is empty when StavePractice::Create returned null; the click is then ignored.
    if (page) page->OnStaveVerticalClick();
}

void StavePracticeScene::onCreated() {
    // The band runs across the screen: an edition held upright turns for it and back afterwards.
    if (ScreenResolution::isPortrait()) {
        turnedToLandscape = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, true);
    }
    const ZqSceneManager& scenes = *ZqSceneManager::Instance();
    // The presence of either parameter is enough, whatever its value. Such a practice shows
    // neither the vertical button nor the guide, even if the guide was never seen.
    const bool special = scenes.GetParams("practiceId").has_value() || scenes.GetParams("challenge").has_value();
    show(verticalBtnObj, !special);
    show(guideObj, !special && !StaveGuide::seen());
    // The page goes under the guide, so that the guide covers it.
    if (StavePractice* made = StavePractice::Create(pageParent ? pageParent.get() : &node())) {
        page = Ref<StavePractice>(made);
        // Handed over before the page is activated, so that code run by the activation already
        // finds the button.
        made->_verticalModeButton = verticalBtnObj;
        made->node().setActive(true);
    }
}

} // namespace pellomar
