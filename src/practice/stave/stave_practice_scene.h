// The scene "StavePractice" around the practice page, and the first-use guide over it: one step points at the
// vertical-score button, three at the mode, loop and more buttons; each seen step is remembered.
#pragma once

#include "platform/scene/behaviour.h"

namespace pellomar {

template <class T>
class Type;
class StavePractice;

class StaveGuide final : public Behaviour {
public:
    static constexpr const char* kVerticalSeen = "stave_vertical_guide";
    static constexpr const char* kButtonsSeen = "stave_button_guide";
    enum class Step { Vertical, Mode, Loop, More, Done };

    static void describe(Type<StaveGuide>& type);
    /// Whether both parts were seen.
    static bool seen();
    void advance();
    Step step() const { return step_; }

    Ref<Node> guideBtnObj, verticalTipsObj, buttonTipsObj, objectContainerObj, verticalBtnCloneObj, modeChangeCloneObj,
        cycleButtonCloneObj, moreButtonCloneObj, modeChangeTipsObj, cycleButtonTipsObj, moreButtonTipsObj;

protected:
    void onCreated() override;
    void onEnabled() override;

private:
    void showStep(Step step);
    Step step_ = Step::Vertical;
};

class StavePracticeScene final : public Behaviour {
public:
    static constexpr const char* kScene = "StavePractice";
    static constexpr const char* kTemplate = "practice/stave/stave_practice_scene.lua";

    static void describe(Type<StavePracticeScene>& type);
    /// The vertical score of the same score, for a signed-in child.
    void onVerticalClick();
    Ref<Node> verticalBtnObj, guideObj, pageParent;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    Ref<StavePractice> page;

private:
    bool turnedToLandscape = false;
};

} // namespace pellomar
