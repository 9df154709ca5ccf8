// The authoring timelines: a lesson's events as marks along a bar. `TimeLine::TimeLineSlider` lays them at their
// times over the video's length, with group marks, a shaded lock area, the detail pop-up with its delete button and a
// time stepper at the handle; `TimeLineBar` lays them side by side from its right end, and only practices can be
// selected. Three modes: 0 edit, 1 locked from a time, 2 frozen.
#pragma once

#include "lesson/authoring/authoring_panels.h"
#include "platform/base/callback.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Slider;

namespace TimeLine {

struct BITEventGroupNodeInfo {
    std::string name;
    int timeTag = 0;
    std::vector<int> allEventAbsTime;
};

using onEventRemove = Callback<void(int eventAbsTime)>;
using onGroupEventRemove = Callback<void(int timeTag)>;

/// What both widgets share: the marks by x, the pop-up, the modes and the hit test.
class TimeLineMarks : public Behaviour {
public:
    static constexpr const char* kMarkTemplate = "lesson/authoring/event_mark.lua";
    static constexpr const char* kDetailTemplate = "lesson/authoring/event_detail.lua";
    static void describe(Type<TimeLineMarks>& type);

    int getCurrentMode() const { return currentMode; }
    void setMode(int mode);
    void setEventRemoveCallback(onEventRemove cb) { eventRemoveCallback = std::move(cb); }
    void setOnPointerDownCallback(Callback<void()> cb) { onPointerDownCallback = std::move(cb); }
    void setTotalTime(int totalVideoTime) { totalTime = totalVideoTime; }
    void showMarkMode(const std::vector<Node*>& marks, int mode);
    void showSpotOnly(const std::vector<Node*>& marks) { showMarkMode(marks, 1); }
    void showFullMark(const std::vector<Node*>& marks) { showMarkMode(marks, 0); }
    void showEventDetail(int eventIndex, float eventMarkPosX);
    void hiddenDetail();
    void onOutSideClick() { hiddenDetail(); }
    void clear();
    void onEventDetailRemove(int eventAbsTime, float markPosX);
    /// The mark under a screen point: its x, or nothing.
    std::optional<float> findClickItem(glm::vec2 screen) const;

    Ref<Node> flagMarkObj, detailObj;
    Ref<EventDetail> eventDetail;
    int eventCount = 10;
    int markWidth = 48;
    int trunkHight = 30;
    int totalTime = 1;
    int totalLength = 0;
    int currentMode = 0;
    float currentSelectEventMarkPosX = -1;
    bool bLockModeClick = false;
    std::map<float, Ref<Node>> markObjPositionXMap;
    std::map<float, BITModel::BITEventNodeInfo> eventMarkInfoMap;
    Color colorShow{248 / 255.0f, 185 / 255.0f, 0, 1};
    Color colorPractice{243 / 255.0f, 119 / 255.0f, 89 / 255.0f, 1};
    onEventRemove eventRemoveCallback;
    Callback<void()> onPointerDownCallback;

protected:
    /// Where marks hang.
    virtual Node& markParent() { return node(); }
    virtual void rebuild(const std::vector<BITModel::BITEventNodeInfo>& events) = 0;
    virtual void onModeChanged(int mode) {}
    /// Whether a hit on this event selects it.
    virtual bool selectable(const BITModel::BITEventNodeInfo& info) const { return true; }
    Node* makeMark(const BITModel::BITEventNodeInfo& info, float x, int mode);
    /// A tap on the line in modes 1 and 2 goes no further (logged under `logTag`); in mode 2 it is remembered.
    bool tapTakenByMode(const char* logTag);
    /// Opens the detail of the event's mark under a screen point and gives its x; nothing when no event's mark is
    /// there.
    std::optional<float> openMarkAt(glm::vec2 screen);
    std::vector<Node*> allMarks() const;
    void loadTemplates();
    glm::vec2 origin() const;
};

class TimeLineSlider : public TimeLineMarks {
public:
    static constexpr const char* kGroupTemplate = "lesson/authoring/group_mark.lua";
    static constexpr const char* kAdjustTemplate = "lesson/authoring/time_adjust.lua";
    static void describe(Type<TimeLineSlider>& type);

    void setGroupEventRemoveCallback(onGroupEventRemove cb) { groupEventRemoveCallback = std::move(cb); }
    void setLockStartTime(int t) { currentLockStartTime = t; }
    int getLockStartTime() const { return currentLockStartTime; }
    void setLockTime(int t) { timelineLockTime = t; }
    int getLockTime() const { return timelineLockTime; }
    void showEventLineFlag(const std::vector<BITModel::BITEventNodeInfo>& events);
    void addOneNode(const BITModel::BITEventNodeInfo& info) { addOneNode(info, currentMode); }
    void addOneNode(const BITModel::BITEventNodeInfo& info, int mode);
    void showEventGroupFlag(const std::vector<BITEventGroupNodeInfo>& groups);
    void showLockStatus();
    void hiddenLockStatus();
    void showTimeAdjustor();
    void showName(Node& nameTextObj, Text* nameText);
    /// The x of a time on the track, in whole units.
    int markX(int absoluteTime) const;

    void onTimeLineClick(Node&, PointerEvent& e);
    void onPointDown(Node&, PointerEvent&);
    void onPointUp(Node&, PointerEvent&);
    void onSliderValueChanged(float value);
    void onAdjustCallback(int time);
    void onEmptyClick(Node&, PointerEvent&) {}

    Ref<Node> groupMarkObj, eventMarkContainerObj, timeAdjustObj, lockAreaObj;
    Ref<Slider> slider;
    Ref<TimeAdjust> timeAdjust;
    std::map<int, Ref<Node>> MarkObjTimeMap;
    int timelineLockTime = 0, currentLockStartTime = 0;
    float currentSlideValue = 0;
    bool isUserChangeSliderValue = false;
    onGroupEventRemove groupEventRemoveCallback;
    std::map<float, Ref<Node>> groupMarkObjPositionXMap;
    std::map<float, BITEventGroupNodeInfo> groupMarkInfoMap;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    Node& markParent() override { return eventMarkContainerObj ? *eventMarkContainerObj : node(); }
    void rebuild(const std::vector<BITModel::BITEventNodeInfo>& events) override { showEventLineFlag(events); }
    void onModeChanged(int mode) override;

private:
    void readLength();
    void place(const BITModel::BITEventNodeInfo& info, int mode);
    Routine fadeName(Ref<Node> obj, Ref<Text> text);
};

} // namespace TimeLine

class TimeLineBar : public TimeLine::TimeLineMarks {
public:
    static void describe(Type<TimeLineBar>& type);

    void showEventLineFlag(const std::vector<BITModel::BITEventNodeInfo>& events, int mode);
    void addOneNode(const BITModel::BITEventNodeInfo& info) { addOneNode(info, currentMode); }
    void addOneNode(const BITModel::BITEventNodeInfo& info, int mode);
    void onTimeLineClick(Node&, PointerEvent& e);

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void rebuild(const std::vector<BITModel::BITEventNodeInfo>& events) override {
        showEventLineFlag(events, currentMode);
    }
    bool selectable(const BITModel::BITEventNodeInfo& info) const override;
};

} // namespace pellomar
