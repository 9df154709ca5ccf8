// Small panels of the lesson authoring mode: the pop-up over a selected event mark with its delete button, a time
// stepper (minus, plus and a field of minutes, seconds and milliseconds) between two limits, and the editor of a
// tips-text resource with a preview that can be dragged into place.
#pragma once

#include "lesson/model/resource_objects.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <glm/vec2.hpp>

#include <string>

namespace pellomar {

template <class T>
class Type;
class Text;
class InputField;
class RectTransform;
struct PointerEvent;
class TipsText;

namespace BITModel {
/// One event as the authoring timelines show it.
struct BITEventNodeInfo {
    int serialNum = 0;
    int absoluteTime = 0;
    int eventType = 0;
    int eventSubType = 0;
    std::string resName;
};
} // namespace BITModel

class EventDetail : public Behaviour {
public:
    using onEventDetailRemove = Callback<void(int eventAbsTime, float markPosX)>;
    static void describe(Type<EventDetail>& type);

    void setEventDetailRemoveCallback(onEventDetailRemove callback) { removeCallback = std::move(callback); }
    void setupDetailUI(Node& parent, const BITModel::BITEventNodeInfo& info, float eventMarkX);
    /// Keeps the head inside the screen while the spot and the trunk stay on the mark.
    void adjustDetailHeadUI();
    void onRemove(Node&, PointerEvent&);

    onEventDetailRemove removeCallback;
    Ref<Node> deleteObj, spotObj, trunkObj, headObj;
    Ref<Text> nameText;
    Color colorShow{248 / 255.0f, 185 / 255.0f, 0, 1};
    Color colorPractice{243 / 255.0f, 119 / 255.0f, 89 / 255.0f, 1};
    int eventAbsTime = 0;
    float eventMarkPosX = 0;

protected:
    void onFirstFrame() override;
};

/// Where the head of a pop-up at screen x `s` goes, for a head `w` wide on a screen `W` wide.
float detailHeadOffset(float s, float w, float W);

class TimeAdjust : public Behaviour {
public:
    using StepperCallback = Callback<void(int currentValue)>;
    static constexpr float kShownSeconds = 3.601f;
    static void describe(Type<TimeAdjust>& type);

    void setAdjustTimeCallback(StepperCallback callback) { timeChangeCallback = std::move(callback); }
    void setStepLength(int len) {
        if (len > 0) stepLength = len;
    }
    int getCurrenTime() const { return currentTime; }
    void init(int min, int max, int current, int stepLen);
    void setup(int min, int max, int current);
    void updateTime(int time, bool needCallback);
    void reset();
    void decreaseTime();
    void increaseTime();
    void checkInput(const std::string& str);
    void show();
    void onDecreaseClick(Node&, PointerEvent&) { decreaseTime(); }
    void onIncreaseClick(Node&, PointerEvent&) { increaseTime(); }
    void onInputEnd(const std::string& str);
    void onInputFieldClick(Node&, PointerEvent&);

    Ref<Node> decreaseObj, increaseObj, inputObj;
    Ref<InputField> timeInput;
    int minLimit = 0, maxLimit = 0, currentTime = 0;
    int stepLength = 1;
    std::string currentTimeStr;
    StepperCallback timeChangeCallback;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    void showTime();
    Routine autoHide();
    Routine hiding_;
};

class TipsTextSetting : public Behaviour {
public:
    static void describe(Type<TipsTextSetting>& type);

    void setSettingCallback(ZIR::onSampleSettingCallback cbk) { callback = std::move(cbk); }
    void show(int resKey, const ZIR::BITResourcePtr& res);
    void showSetting();
    void updateTipsTextUI();
    void doneClick();
    void onColorInput(const std::string& text);
    void onSizeInput(const std::string& text);
    void onContentInput(const std::string& text);
    void onBGColorInput(const std::string& text);
    void onWidthInput(const std::string& text);
    void onHightInput(const std::string& text);
    void OnPointerDown(Node&, PointerEvent& e);
    void OnDrag(Node&, PointerEvent& e);
    void OnPointerUp(Node&, PointerEvent&) { offset_x = offset_y = 0; }
    void OnEndDrag(Node&, PointerEvent&) { offset_x = offset_y = 0; }
    void testSetPos();

    Ref<Node> TipsTextObj, doneObj;
    Ref<RectTransform> canvas;
    Ref<TipsText> tipsText;
    Ref<InputField> clorInput, sizeInput, contentInput, bgColorInput, widthInput, hightInput;
    float offset_x = 0, offset_y = 0;
    Ref<RectTransform> tipsTextRect;
    ZIR::TipsTextData tipsTextData{.tips_width = 320,
                                   .tips_hight = 160,
                                   .tips_text = "请输入内容",
                                   .tips_color = "ffffffff",
                                   .tips_size = 24,
                                   .tips_bg_color = "00000000"};
    ZIR::onSampleSettingCallback callback;
    ZIR::BITResourcePtr bitResource;
    int resourcesId = 0;

protected:
    void onFirstFrame() override;

private:
    bool localPoint(const PointerEvent& e, glm::vec2& out) const;
};

} // namespace pellomar
