/*
 * Lays out the end of a lesson and carries out the taps on it. Show stores the outcome and the
 * callbacks, picks texts and buttons, and lets the derived panel add its own parts through
 * beforeLayout, passedText and afterLayout. Taps then arrive in onLeftClick and onRightClick,
 * which go by the stored isLessonPassed and callbacks. Lesson and course are read from the
 * LessonData singleton on each call, so it must already describe the finished lesson.
 */
#include "lesson/panels/lesson_result_panel.h"

#include "bridge/share/share_works_to_wechat.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "core/audio/audio_manager.h"
#include "core/events/event_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "platform/io/files.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

#include <cmath>

namespace pellomar {

namespace {
constexpr const char* kTag = "LessonResultPanel";

// An empty id and "0" both mean there is no lesson to go on to.
bool noNextLesson() {
    const std::string& next = LessonData::Instance().next_lesson_id;
    return next.empty() || next == "0";
}

void analyticsEvent(const std::string& name) { Log::i(kTag, "统计事件 " + name, false); }

void loadAvatar(const std::string& url, const Ref<Image>& image) {
    if (image && !url.empty()) ImageLoader::Instance().LoadImage(url, *image, false, {}, true);
}
} // namespace

// ---- What both panels share

void LessonEndPanel::describe(Type<LessonEndPanel>& type) {
    type.field("LeftObj", &LessonEndPanel::LeftObj)
        .field("rightObj", &LessonEndPanel::rightObj)
        .field("backBtn", &LessonEndPanel::backBtn)
        .field("closeButton", &LessonEndPanel::closeButton)
        .field("leftButtonText", &LessonEndPanel::leftButtonText)
        .field("rightButtonText", &LessonEndPanel::rightButtonText)
        .method("Hidden", &LessonEndPanel::Hidden)
        .method("onLeftClick", &LessonEndPanel::onLeftClick)
        .method("onRightClick", &LessonEndPanel::onRightClick);
}

void LessonEndPanel::say(const Ref<Text>& text, const std::string& words) {
    if (text) text->setText(words);
}

void LessonEndPanel::onFirstFrame() {
    if (LeftObj) ClickListener::Get(*LeftObj).onClickAction = bind(this, &LessonEndPanel::onLeftClick);
    if (rightObj) ClickListener::Get(*rightObj).onClickAction = bind(this, &LessonEndPanel::onRightClick);
    if (backBtn) backBtn->onClick.add(bind(this, [this] { onBackClick(); }));
    if (closeButton) closeButton->onClick.add(bind(this, [this] { onCloseClick(); }));
}

// Centres the right button, since it now stands alone; bothButtons moves it back to kButtonX.
void LessonEndPanel::onlyRightButton() {
    if (LeftObj) LeftObj->setActive(false);
    if (rightObj) GameObjectPanelExtend::setPositionX(*rightObj, 0);
}

void LessonEndPanel::bothButtons() {
    if (LeftObj) {
        // onlyRightButton may have hidden the left button, so it is switched on again; the right
        // one is never hidden there. The two end up at -173 and 173.
        LeftObj->setActive(true);
        GameObjectPanelExtend::setPositionX(*LeftObj, -kButtonX);
    }
    if (rightObj) GameObjectPanelExtend::setPositionX(*rightObj, kButtonX);
}

// hasDiploma must be set before the branches read it, and isLessonPassed decides later what the
// right button does. Each callback is stored in the branch that needs it, so a failed lesson does
// not replace playNextButtonCallback and a passed one does not replace retryButtonCallback.
void LessonEndPanel::Show(bool passed, ButtonCallback backCallback, ButtonCallback nextCallback,
                          ButtonCallback againCallBack, bool allcompleted, bool firstTimeDiploma) {
    node().setActive(true);
    goBackButtonCallback = std::move(backCallback);
    isLessonPassed = passed;
    allLessoncompleted = allcompleted;
    hasDiploma = courseHasDiploma();
    beforeLayout(passed);
    if (passed) {
        passedText("恭喜你通过本课程的学习！");
        say(rightButtonText, "分享");
        // A first diploma is enough by itself, while allcompleted counts here just when no lesson
        // follows. With allcompleted true, firstTimeDiploma false and next_lesson_id "12", the
        // test fails and the last passed branch offers the next lesson.
        if (firstTimeDiploma || (allcompleted && noNextLesson())) {
            playNextButtonCallback = std::move(nextCallback);
            if (!hasDiploma) {
                passedText("恭喜你通过本课的学习！");
                onlyRightButton();
            } else {
                say(leftButtonText, firstTimeDiploma ? "领取毕业证" : "查看毕业证");
                bothButtons();
            }
        } else if (noNextLesson()) {
            // There is no next lesson, but allcompleted is false, so sharing is all that is
            // offered and nextCallback is not kept.
            onlyRightButton();
        } else {
            passedText("恭喜你通过本课的学习，我在下一课等你哦！");
            say(leftButtonText, "下一课");
            say(rightButtonText, "分享");
            playNextButtonCallback = std::move(nextCallback);
        }
    } else {
        // passedText also carries the text of a failed lesson. The right button becomes the retry
        // button, which works because isLessonPassed is already false.
        passedText("本节课中你还有未过关的练习哦，努力练习再挑战一次吧！");
        say(rightButtonText, "继续挑战");
        onlyRightButton();
        retryButtonCallback = std::move(againCallBack);
    }
    afterLayout();
}

// Turns the left button into the diploma button on a panel already laid out. The callback replaces
// the one for the next lesson, since both share playNextButtonCallback and onLeftClick. The node
// itself is not activated here.
void LessonEndPanel::showDiplomaButton(ButtonCallback nextCallback) {
    say(leftButtonText, "领取毕业证");
    playNextButtonCallback = std::move(nextCallback);
    bothButtons();
}

void LessonEndPanel::Hidden() { node().setActive(false); }

void LessonEndPanel::onLeftClick() {
    // Hiding comes first, so a callback that shows this panel again is not undone.
    Hidden();
    if (playNextButtonCallback) playNextButtonCallback();
}

void LessonEndPanel::onRightClick() {
    // Sharing leaves the panel up, since the share card is captured from the screen. Retrying
    // hides it first and then runs the callback.
    if (isLessonPassed) return onShareClick();
    Hidden();
    if (retryButtonCallback) retryButtonCallback();
}

void LessonEndPanel::onCloseClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    analyticsEvent("home-406");
    Hidden();
}

// ---- The result panel

void LessonResultPanel::describe(Type<LessonResultPanel>& type) {
    type.field("teacherAvatarImage", &LessonResultPanel::teacherAvatarImage)
        .field("desText", &LessonResultPanel::desText)
        .field("contentText", &LessonResultPanel::contentText);
}

// Both conditions must hold. The share card reads the course's diploma flag instead, so the two
// panels can lay out the same course differently.
bool LessonResultPanel::courseHasDiploma() const {
    const CourseData& course = LessonData::Instance().courseData;
    return course.level == CourseLevel::tutorial && course.type == "one";
}

void LessonResultPanel::afterLayout() {
    const LessonData& lesson = LessonData::Instance();
    say(contentText, lesson.courseData.courseName + "  " + lesson.lessonName);
    loadAvatar(lesson.courseData.teacherUserData.avatar_url, teacherAvatarImage);
}

void LessonResultPanel::onBackClick() {
    EventManager::Instance().Send(ZqEventType::BackCoursePage);
    Hidden();
    if (goBackButtonCallback) goBackButtonCallback();
}

// ---- The share card

void LessonSharePanel::describe(Type<LessonSharePanel>& type) {
    type.field("TitleText", &LessonSharePanel::TitleText)
        .field("SubTiltleText", &LessonSharePanel::SubTiltleText)
        .field("UserNameText", &LessonSharePanel::UserNameText)
        .field("TeacherNameText", &LessonSharePanel::TeacherNameText)
        .field("ProgressText", &LessonSharePanel::ProgressText)
        .field("AppTipsText", &LessonSharePanel::AppTipsText)
        .field("progressImg", &LessonSharePanel::progressImg)
        .field("teacherAvatarImg", &LessonSharePanel::teacherAvatarImg)
        .field("userAvatarImg", &LessonSharePanel::userAvatarImg)
        .field("unLoginUserAvatarsp", &LessonSharePanel::unLoginUserAvatarsp)
        .field("shareContainerObj", &LessonSharePanel::shareContainerObj)
        .field("buttonContainerObj", &LessonSharePanel::buttonContainerObj)
        .method("show", &LessonSharePanel::show)
        .method("updateProgress", &LessonSharePanel::updateProgress);
}

void LessonSharePanel::onFirstFrame() {
    // Makes the right button share even if the card is opened without Show, where isLessonPassed
    // would still be false.
    isLessonPassed = true;
    LessonEndPanel::onFirstFrame();
    // A tap on the card itself is taken and does nothing.
    ClickListener::Get(node());
    show();
    if (shareContainerObj) shareContainerObj->setActive(false);
    if (buttonContainerObj) buttonContainerObj->setActive(true);
}

bool LessonSharePanel::courseHasDiploma() const { return LessonData::Instance().courseData.diploma; }

void LessonSharePanel::show() {
    const LessonData& lesson = LessonData::Instance();
    if (lesson.lessonName.empty()) return;
    const bool guitar = ApplicationData::isGuitar();
    updateProgress(true);
    // Texts that come with the lesson win; the built-in ones are chosen by instrument when
    // share_title is empty, and share_slogan works the same way below.
    say(TitleText, !lesson.share_title.empty() ? lesson.share_title
                   : guitar                    ? "耶！我已通过吉他课程学习"
                                               : "耶！我已通过尤克里里课程");
    say(SubTiltleText, lesson.lessonName);
    say(AppTipsText, !lesson.share_slogan.empty() ? lesson.share_slogan
                     : guitar                     ? "跟我一起七天学会吉他弹唱"
                                                  : "跟我一起七天学会尤克里里");
    const UserData& teacher = lesson.courseData.teacherUserData;
    say(TeacherNameText, teacher.nickname);
    UserHelper& user = UserHelper::Instance();
    if (user.isLogin()) {
        say(UserNameText, user.getUserName());
        loadAvatar(user.getUserAvatar(), userAvatarImg);
    } else {
        say(UserNameText, "请登陆");
        if (userAvatarImg && unLoginUserAvatarsp) userAvatarImg->setSprite(unLoginUserAvatarsp);
    }
    loadAvatar(teacher.avatar_url, teacherAvatarImg);
}

void LessonSharePanel::updateProgress(bool passed) {
    const LessonData& lesson = LessonData::Instance();
    const CourseData& course = lesson.courseData;
    // A lesson passed for the first time is taken as not yet in completed_lessons_count, so it is
    // added here; one already marked completed is not counted twice. With 4 of 10 lessons done, a
    // first pass gives 5, a fill of 0.5 and 50%, while a repeat stays at 4 and 40%.
    const int done = course.completed_lessons_count + (passed && !lesson.completed ? 1 : 0);
    // A course that names no lessons has no progress to show, rather than a division by zero.
    const float fraction =
        course.lessons_count > 0 ? static_cast<float>(done) / static_cast<float>(course.lessons_count) : 0.0f;
    if (progressImg) progressImg->setFillAmount(fraction);
    // The whole percent counted in integers: the fraction times 100 in single precision falls short at 53 of 100.
    const int percent = course.lessons_count > 0 ? done * 100 / course.lessons_count : 0;
    say(ProgressText, "已经完成进度: " + std::to_string(percent) + "%");
}

void LessonSharePanel::onBackClick() {
    Hidden();
    if (goBackButtonCallback) goBackButtonCallback();
}

void LessonSharePanel::onShareClick() {
    // The picture is taken from the live screen, so the share container must be showing and the
    // buttons hidden while saveSnapshot runs. Both are put back afterwards.
    if (shareContainerObj) shareContainerObj->setActive(true);
    if (buttonContainerObj) buttonContainerObj->setActive(false);
    // The snapshot opens the share panel; asking for it a second time here would stack a second one.
    saveSnapshot();
    if (shareContainerObj) shareContainerObj->setActive(false);
    if (buttonContainerObj) buttonContainerObj->setActive(true);
}

void LessonSharePanel::saveSnapshot() {
    const std::string path = folders().writable + kSnapshotName;
    if (auto picture = DeviceServices::CaptureScreen({})) {
        picture->savePng(path);
        Log::i(kTag, "分享图片已保存: " + path, false);
    } else {
        Log::E(kTag, "截屏失败，无法保存分享图片", false);
    }
    // shareType is static and not an argument of ShowPanel, so it is set before the panel opens.
    SharePanel::shareType = ShareType::ShareImg;
    PanelManager::Instance().ShowPanel("SharePanel", &node(), Value(ValueList{Value(2)}));
}

} // namespace pellomar
