// The settings of one chord practice of a lesson: how many laps, whether the child is held in it, and voice off.
// Its opener sets the callbacks and calls `show`; the dialog hands the three values back with the resource's key.
#pragma once

#include "lesson/model/lesson_records.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

namespace pellomar {

class CheckBox;
class Stepper;
template <class T>
class Type;

namespace CallbackDelegate {
using ChordPracticeSettingCallback = Callback<void(int resKey, int lockMode, int times, int voff)>;
} // namespace CallbackDelegate

class ChordPracticeSetting final : public Behaviour {
public:
    static constexpr const char* kTemplate = "Prefabs/Chords/ChordPracticeSetting";
    using CloseCallback = Callback<void()>;
    /// The laps that can be asked for.
    static constexpr int kFewestTimes = 1, kMostTimes = 50;
    /// What a grown-up passes before the lock can be ticked.
    static constexpr const char* kParentGatePanel = "ParentGatePanel";

    static void describe(Type<ChordPracticeSetting>& type);

    void setChordPracticeSettingCallback(CallbackDelegate::ChordPracticeSettingCallback callback) {
        settingCallback = std::move(callback);
    }
    void setCloseCallback(CloseCallback callback) { closeCallback = std::move(callback); }
    void show(int resKey, ZIR::BITResourcePtr res);
    void confirm();
    void close();

    Ref<Node> closeImg, confirmImg;
    Ref<Stepper> stepper;
    Ref<CheckBox> lockCheckbox, voffCheckbox;
    int resourcesId = 0;
    ZIR::BITResourcePtr bitResource;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void initUI();
    void onLockChanged(bool check);

    CallbackDelegate::ChordPracticeSettingCallback settingCallback;
    CloseCallback closeCallback;
};

} // namespace pellomar
