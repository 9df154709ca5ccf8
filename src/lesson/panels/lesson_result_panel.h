// The panels that close a video lesson: the result panel (passed or not, and the next step: next lesson, diploma,
// share, try again) and the share card of the child's progress in the course. The lesson scripts call `Show` with the
// callbacks of the next step; both read the lesson and its course from `LessonData`.
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class Sprite;
class Button;

/// What the two panels share: the button layout of `Show`, the diploma button, and the button handlers.
class LessonEndPanel : public Behaviour {
public:
    using ButtonCallback = Callback<void()>;
    /// Where the two buttons sit when both show.
    static constexpr float kButtonX = 173;

    static void describe(Type<LessonEndPanel>& type);

    void Show(bool passed, ButtonCallback backCallback, ButtonCallback nextCallback, ButtonCallback againCallBack,
              bool allcompleted, bool firstTimeDiploma);
    void showDiplomaButton(ButtonCallback nextCallback);
    void Hidden();

    void onLeftClick();
    void onRightClick();
    virtual void onBackClick() = 0;
    virtual void onCloseClick();
    virtual void onShareClick() {}

    ButtonCallback goBackButtonCallback, playNextButtonCallback, retryButtonCallback;
    Ref<Node> LeftObj, rightObj;
    Ref<Button> backBtn, closeButton;
    Ref<Text> leftButtonText, rightButtonText;
    bool isLessonPassed = false;
    bool hasDiploma = false;
    bool allLessoncompleted = false;

protected:
    void onFirstFrame() override;
    /// The course's diploma rule differs between the two panels.
    virtual bool courseHasDiploma() const = 0;
    /// Each panel's own texts of a passed or failed lesson.
    virtual void passedText(const char* text) {}
    /// Runs before the buttons are laid out.
    virtual void beforeLayout(bool passed) {}
    virtual void afterLayout() {}
    void onlyRightButton();
    void bothButtons();
    static void say(const Ref<Text>& text, const std::string& words);
};

class LessonResultPanel : public LessonEndPanel {
public:
    static void describe(Type<LessonResultPanel>& type);
    void onBackClick() override;

    Ref<Image> teacherAvatarImage;
    Ref<Text> desText, contentText;

protected:
    bool courseHasDiploma() const override;
    void passedText(const char* text) override { say(desText, text); }
    void afterLayout() override;
};

class LessonSharePanel : public LessonEndPanel {
public:
    static void describe(Type<LessonSharePanel>& type);
    static constexpr const char* kSnapshotName = "/share.png";

    /// Fills the card: titles, names, avatars and the course progress.
    void show();
    void updateProgress(bool passed);
    void saveSnapshot();
    void onBackClick() override;
    void onShareClick() override;

    std::string form = "累计已学 <color=\"white\"><size=88>{0}</size></color> 分钟， 已弹 "
                       "<color=\"white\"><size=88>{1}</size></color> 音符";
    std::string form2 = "你已学完<color=\"white\"><size=48>{0}</size></color>%，{1}";
    Ref<Text> TitleText, SubTiltleText, UserNameText, TeacherNameText, ProgressText, AppTipsText;
    Ref<Image> progressImg, teacherAvatarImg, userAvatarImg;
    std::shared_ptr<Sprite> unLoginUserAvatarsp;
    Ref<Node> shareContainerObj, buttonContainerObj;

protected:
    void onFirstFrame() override;
    bool courseHasDiploma() const override;
    void beforeLayout(bool passed) override { updateProgress(passed); }
};

} // namespace pellomar
