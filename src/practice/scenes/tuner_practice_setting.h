// A small dialog that sets up a tuner practice: strings chosen automatically or a chosen few (four or six), a lock
// and a voice-off switch. Whoever opens it gets the choice through its callback.
#pragma once

#include "lesson/model/lesson_records.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <vector>

namespace pellomar {

class CheckBox;
template <class T>
class Type;

class TunerPracticeSetting final : public Behaviour {
public:
    static constexpr const char* kTemplate = "practice/Prefabs/Tuner/TunerPracticeSetting.lua";
    using TunerSetingCallback = Callback<void(int resKey, int lockMode, std::vector<int> settingArr, int voff)>;
    using CloseCallback = Callback<void()>;

    static void describe(Type<TunerPracticeSetting>& type);

    /// `mode` 0 offers six strings, 1 four.
    void show(int resKey, ZIR::BITResourcePtr res, int mode);
    void setSettingCallback(TunerSetingCallback callback) { settingResultCallback = std::move(callback); }
    void setCloseCallback(CloseCallback callback) { closeCallback = std::move(callback); }
    void init(int mode);
    void switchParcticeMode(bool isAuto);
    void confirm();
    void close();

    Ref<Node> closeObj, confirmObj, string5Obj, string6Obj;
    Ref<CheckBox> cbAutoMode, cbSpecific, lockCheckbox, voffCheckbox;
    std::array<Ref<CheckBox>, 6> cbStrings;
    int showMode = 0;
    int resourcesId = 0;
    ZIR::BITResourcePtr bitResource;
    TunerSetingCallback settingResultCallback;
    CloseCallback closeCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;
};

} // namespace pellomar
