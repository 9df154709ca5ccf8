// The two small dialogs around a stave practice. The pass-rule dialog sets how many graded takes must reach which
// level (and whether the lesson is held until then); the listener dialog picks whose playing is recognised: the
// teacher's, the child's or nobody's. Their opener sets the callbacks and calls `show`; neither keeps anything beyond
// one showing.
#pragma once

#include "lesson/model/lesson_records.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <memory>
#include <string>

namespace pellomar {

class CheckBox;
class Sprite;
class Stepper;
template <class T>
class Type;

using StavePracticeSettingCallback = Callback<void(int resKey, int lockMode, int times, int level, int voff)>;
using CloseCallback = Callback<void()>;
using RecognizeCallback = Callback<void(int resType, int index, int oldIndex)>;

/// The pass levels, best first; a pass rule names a level by its index here.
inline constexpr std::array<const char*, 9> LevelArr = {"A+", "A", "B+", "B", "C+", "C", "D", "E", "F"};

/// The level a position of the level stepper stands for: the stepper runs from "F" (0) up to "A+" (8).
int levelOfStepperIndex(int stepperIndex);

class StavePracticeSetting final : public Behaviour {
public:
    /// The takes that can be asked for, and where the two steppers start.
    static constexpr int kFewestTimes = 1, kMostTimes = 10, kFirstLevelStep = 1;

    static void describe(Type<StavePracticeSetting>& type);

    void setCloseCallback(CloseCallback cb) { closeCallback = std::move(cb); }
    void setStavePracticeSettingCallback(StavePracticeSettingCallback cb) { settingCallback = std::move(cb); }
    void show(int resKey, ZIR::BITResourcePtr res);
    void confirm();
    void close();

    Ref<Node> closeObj, confirmObj;
    Ref<Stepper> countStepper, levelStepper;
    Ref<CheckBox> voffCheckbox, lockCheckbox;
    int resourcesId = 0;
    ZIR::BITResourcePtr bitResource;

protected:
    void onFirstFrame() override;

private:
    void initUI();

    StavePracticeSettingCallback settingCallback;
    CloseCallback closeCallback;
};

class RecognizeSettingDialog final : public Behaviour {
public:
    enum Target { Teacher = 0, Student = 1, Nobody = 2 };
    /// How long a chosen target stays ticked on screen before the dialog goes.
    static constexpr float kHideDelay = 1.111f;

    static void describe(Type<RecognizeSettingDialog>& type);

    void setCloseCallback(CloseCallback cb) { closeCallback = std::move(cb); }
    void setRecognizeCallback(RecognizeCallback cb) { recognizeCallback = std::move(cb); }
    void show(int resType, int currentIndex);
    /// Ticks the target of `selectIndex` (1 student, 0 teacher, anything else nobody).
    void updateUI(int selectIndex);
    /// Ticks `selectIndex`, reports it with the target the dialog was shown with, and goes a moment later.
    void hidden(int selectIndex);
    void close();

    Ref<Node> teacherItemObj, studentItemObj, noneItemObj, CloseImgObj;
    Ref<Node> teacherCheckObj, studentCheckObj, noneCheckObj;
    std::shared_ptr<Sprite> spChecked, spCheck_w;
    int resourceType = 0;
    int orginIndex = -1;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    Routine hideLater();

    CloseCallback closeCallback;
    RecognizeCallback recognizeCallback;
};

} // namespace pellomar
