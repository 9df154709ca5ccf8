/*
 * Places a lesson's events as marks keyed by their x, tests taps against those keys and opens a
 * detail pop-up in place of the mark that was hit. The shared base keeps two maps under the same
 * x, one for the mark's node and one for its event, and both widgets fill them through makeMark.
 * Deleting an event comes back through onEventDetailRemove, which renumbers the rest and has the
 * widget lay itself out again. The slider works out x from the event's time, so its total time
 * must be set before marks are shown, while the bar works it out from the event's place in the
 * list.
 */
#include "lesson/authoring/timeline_widgets.h"

#include "core/nodes/game_object_panel_extend.h"
#include "platform/anim/tween.h"
#include "platform/input/event_system.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/listeners.h"
#include "utils/engine/template_copy.h"
#include "utils/log/log.h"

#include <cmath>
#include <exception>

namespace pellomar {

using BITModel::BITEventNodeInfo;

namespace {
constexpr const char* kTag = "TimeLine";
constexpr int kRecognize = 11;
constexpr int kBranch = 12;
// Group marks are spread over a fixed track of 800 units for a time of 100000, not over the
// measured width: a group at 25000 stands at 25000 * 800 / 100000 = 200.
constexpr int kGroupTrack = 800;
constexpr int kGroupTotalTime = 100000;
constexpr int kStepMs = 50;

Node* copyOf(const char* path) { return inactiveCopy(path, kTag, std::string(path) + " "); }

void show(Node* n, bool visible) {
    if (n) n->setActive(visible);
}
} // namespace

namespace TimeLine {

// ---- What both widgets share

void TimeLineMarks::describe(Type<TimeLineMarks>& type) {
    type.field("markWidth", &TimeLineMarks::markWidth)
        .field("trunkHight", &TimeLineMarks::trunkHight)
        .method("onOutSideClick", &TimeLineMarks::onOutSideClick);
}

// A node that is already set is kept; only an empty reference is filled with a copy of its
// template.
void TimeLineMarks::loadTemplates() {
    if (!flagMarkObj) flagMarkObj = Ref<Node>(copyOf(kMarkTemplate));
    if (!detailObj) detailObj = Ref<Node>(copyOf(kDetailTemplate));
    if (flagMarkObj) flagMarkObj->setParent(&node(), false);
    if (detailObj) detailObj->setParent(&node(), false);
}

// Taps arrive as screen positions while marks are keyed by an x relative to this node, so the hit
// tests subtract this point first. Without a rect transform it is zero and screen positions are
// used unchanged.
glm::vec2 TimeLineMarks::origin() const {
    auto* rect = RectTransform::of(node());
    return rect ? rect->anchoredPosition() : glm::vec2(0);
}

// Clones the mark template, dresses it and files it in both maps under the same x. That float
// identifies the mark in hit tests, selection and removal, so the two entries have to be written
// together. With no template or a failed clone it returns null and touches neither map.
Node* TimeLineMarks::makeMark(const BITEventNodeInfo& info, float x, int mode) {
    if (!flagMarkObj) return nullptr;
    Node* mark = GameObjectPanelExtend::clone(*flagMarkObj);
    if (!mark) return nullptr;
    mark->setActive(true);
    mark->setName(std::to_string(info.absoluteTime));
    mark->setParent(&markParent(), false);
    GameObjectPanelExtend::setPositionX(*mark, x);
    if (Node* num = mark->find("NumText"))
        if (auto* text = num->get<Text>()) {
            text->setText(std::to_string(info.serialNum));
            text->setColor({1, 1, 1, 1});
        }
    // Branch events take the practice colour and all others the show colour; the number keeps its
    // white.
    const Color c = info.eventType == kBranch ? colorPractice : colorShow;
    for (const char* part : {"BackgroundImg", "SpotImg", "FrameImg"})
        if (Node* n = mark->find(part))
            if (auto* g = n->get<Graphic>()) g->setColor(c);
    markObjPositionXMap[x] = Ref<Node>(mark);
    eventMarkInfoMap[x] = info;
    showMarkMode({mark}, mode);
    return mark;
}

std::vector<Node*> TimeLineMarks::allMarks() const {
    std::vector<Node*> out;
    for (const auto& [x, mark] : markObjPositionXMap)
        if (mark) out.push_back(mark.get());
    return out;
}

// Modes 1 and 2 reduce a mark to its spot; any other value shows it in full. The spot itself stays
// visible either way.
void TimeLineMarks::showMarkMode(const std::vector<Node*>& marks, int mode) {
    const bool full = mode != 1 && mode != 2;
    for (Node* mark : marks) {
        if (!mark) continue;
        for (const char* part : {"NumText", "BackgroundImg", "FrameImg"}) show(mark->find(part), full);
        show(mark->find("SpotImg"), true);
    }
}

void TimeLineMarks::setMode(int mode) {
    if (mode == currentMode) return;
    if (mode == 0) showFullMark(allMarks());
    else {
        // Closing the pop-up first brings back the mark it had replaced.
        hiddenDetail();
        showSpotOnly(allMarks());
    }
    // The hook runs before currentMode changes, so an override that reads currentMode still sees
    // the mode being left; the new one is its argument.
    onModeChanged(mode);
    currentMode = mode;
}

// Resets the selection to -1 along with the marks, because an x kept from the old layout could
// match a mark of the next one.
void TimeLineMarks::clear() {
    for (const auto& [x, mark] : markObjPositionXMap)
        if (mark) pellomar::destroy(*mark);
    currentSelectEventMarkPosX = -1;
    markObjPositionXMap.clear();
    eventMarkInfoMap.clear();
}

// A point counts only when its y is at least trunkHight beyond the origin's. A mark is hit when
// the horizontal distance is below half of markWidth: at 48, a mark at 200 takes points between
// 176 and 224, both ends excluded. Marks are tried in rising x and the first in reach decides, so
// when that one may not be selected, an overlapping neighbour is not tried.
std::optional<float> TimeLineMarks::findClickItem(glm::vec2 screen) const {
    const glm::vec2 o = origin();
    if (screen.y - o.y < static_cast<float>(trunkHight)) return std::nullopt;
    for (const auto& [x, mark] : markObjPositionXMap) {
        if (std::fabs(screen.x - o.x - x) >= static_cast<float>(markWidth / 2)) continue;
        auto info = eventMarkInfoMap.find(x);
        if (info != eventMarkInfoMap.end() && !selectable(info->second)) return std::nullopt;
        return x;
    }
    return std::nullopt;
}

bool TimeLineMarks::tapTakenByMode(const char* logTag) {
    if (currentMode != 1 && currentMode != 2) return false;
    Log::i(logTag, "currentMode___________" + std::to_string(currentMode), false);
    if (currentMode == 2) bLockModeClick = true;
    return true;
}

std::optional<float> TimeLineMarks::openMarkAt(glm::vec2 screen) {
    const std::optional<float> x = findClickItem(screen);
    if (!x) return std::nullopt;
    // The map is ordered by x, so this is the mark's place counted from the left. With an
    // eventCount of 3, places 0 to 2 open and a later one is ignored.
    const auto position = std::distance(markObjPositionXMap.begin(), markObjPositionXMap.find(*x));
    if (position >= eventCount) return std::nullopt;
    showEventDetail(static_cast<int>(position), *x);
    return x;
}

// One mark at a time gives way to the pop-up: the mark selected before is shown again, then the
// new one is hidden. A negative x therefore only restores the old mark, and an x without a mark
// leaves the selection as it was. The index is not used; the mark is found by its exact x, so
// callers must pass a key of the map.
void TimeLineMarks::showEventDetail(int, float eventMarkPosX) {
    if (currentSelectEventMarkPosX >= 0)
        if (auto it = markObjPositionXMap.find(currentSelectEventMarkPosX);
            it != markObjPositionXMap.end() && it->second)
            it->second->setActive(true);
    if (eventMarkPosX < 0) return;
    auto mark = markObjPositionXMap.find(eventMarkPosX);
    if (mark == markObjPositionXMap.end()) return;
    currentSelectEventMarkPosX = eventMarkPosX;
    if (mark->second) mark->second->setActive(false);
    // onFirstFrame normally fetches this component; the lookup here covers a call that comes
    // earlier.
    if (!eventDetail && detailObj) eventDetail = Ref<EventDetail>(detailObj->get<EventDetail>());
    auto info = eventMarkInfoMap.find(eventMarkPosX);
    if (!eventDetail || info == eventMarkInfoMap.end()) return;
    eventDetail->setupDetailUI(node(), info->second, eventMarkPosX);
    eventDetail->setEventDetailRemoveCallback(bind(this, &TimeLineMarks::onEventDetailRemove));
}

// The selected x is left in place, so a second call only shows the same mark again.
void TimeLineMarks::hiddenDetail() {
    if (auto it = markObjPositionXMap.find(currentSelectEventMarkPosX); it != markObjPositionXMap.end() && it->second)
        it->second->setActive(true);
    if (detailObj) detailObj->setActive(false);
}

// Drops both entries of the deleted mark, numbers the remaining events from 1 in rising x and lays
// them out anew. When the second of three is deleted, the third gets number 2.
void TimeLineMarks::onEventDetailRemove(int eventAbsTime, float markPosX) {
    if (auto it = markObjPositionXMap.find(markPosX); it != markObjPositionXMap.end()) {
        // Erasing the entry drops the map's reference, so this one keeps hold of the node that is
        // still to be hidden and destroyed.
        Ref<Node> mark = it->second;
        markObjPositionXMap.erase(it);
        if (mark) {
            mark->setActive(false);
            pellomar::destroy(*mark);
        }
        // Runs only when a mark was found, so a second removal at the same x is not reported
        // again.
        if (eventRemoveCallback) eventRemoveCallback(eventAbsTime);
    }
    eventMarkInfoMap.erase(markPosX);
    std::vector<BITEventNodeInfo> remaining;
    int i = 0;
    for (auto& [x, info] : eventMarkInfoMap) {
        if (info.serialNum != i + 1) info.serialNum = i + 1;
        remaining.push_back(info);
        ++i;
    }
    Log::i(kTag,
           "eventCount________________________" + std::to_string(remaining.size()) + "EventMarkCount____" +
               std::to_string(markObjPositionXMap.size()),
           false);
    // A rebuild clears and refills the maps, which is why it is given the copies collected above
    // and not the map itself.
    rebuild(remaining);
}

// ---- The slider

void TimeLineSlider::describe(Type<TimeLineSlider>& type) {
    type.field("slider", &TimeLineSlider::slider).method("showTimeAdjustor", &TimeLineSlider::showTimeAdjustor);
}

void TimeLineSlider::onCreated() {
    loadTemplates();
    if (!groupMarkObj) groupMarkObj = Ref<Node>(copyOf(kGroupTemplate));
    if (groupMarkObj) groupMarkObj->setParent(&node(), false);
    if (!timeAdjustObj) timeAdjustObj = Ref<Node>(copyOf(kAdjustTemplate));
    lockAreaObj = Ref<Node>(node().find("LockAreaImg"));
    // When this child exists, marks hang under it and the track length is read from it, so both
    // use the same area.
    eventMarkContainerObj = Ref<Node>(node().find("Handle Slide Area"));
}

void TimeLineSlider::onFirstFrame() {
    if (detailObj) eventDetail = Ref<EventDetail>(detailObj->get<EventDetail>());
    if (!slider) slider = Ref<Slider>(node().get<Slider>());
    if (timeAdjustObj) timeAdjust = Ref<TimeAdjust>(timeAdjustObj->get<TimeAdjust>());
    auto& listener = EventTriggerListener::Get(node());
    listener.onClick = bind(this, &TimeLineSlider::onTimeLineClick);
    listener.onPointerDown = bind(this, &TimeLineSlider::onPointDown);
    listener.onPointerUp = bind(this, &TimeLineSlider::onPointUp);
    if (slider) slider->onValueChanged.add(bind(this, &TimeLineSlider::onSliderValueChanged));
    if (timeAdjustObj) {
        EventTriggerListener::Get(*timeAdjustObj).onClick = bind(this, &TimeLineSlider::onEmptyClick);
        timeAdjustObj->setParent(&node(), false);
        timeAdjustObj->setActive(false);
    }
    if (timeAdjust) {
        timeAdjust->setStepLength(kStepMs);
        timeAdjust->setAdjustTimeCallback(bind(this, &TimeLineSlider::onAdjustCallback));
    }
}

void TimeLineSlider::onFrame() {
    // Remembered once a frame, as the value to which onSliderValueChanged returns the handle in
    // mode 2.
    if (slider) currentSlideValue = slider->value();
}

// The width is cut to whole units. The methods that place marks, the lock shade or the stepper
// call this first, so a changed width is picked up the next time one of them runs.
void TimeLineSlider::readLength() {
    totalLength = eventMarkContainerObj
                      ? static_cast<int>(GameObjectPanelExtend::getContentSize(*eventMarkContainerObj).x)
                      : static_cast<int>(GameObjectPanelExtend::getContentSize(node()).x);
}

// The product is taken in 64 bits: time 3000000 on a track of 1000 units gives 3000000000, too
// large for a 32-bit int. With a total of 6000000 the mark stands at 500. A total below 1 gives 0
// and so avoids dividing by zero.
int TimeLineSlider::markX(int absoluteTime) const {
    if (totalTime < 1) return 0;
    return static_cast<int>(static_cast<long long>(absoluteTime) * totalLength / totalTime);
}

// Recognize events get no mark. The others are also filed by time, which lets a tap on a group
// mark find the events belonging to it.
void TimeLineSlider::place(const BITEventNodeInfo& info, int mode) {
    if (info.eventSubType == kRecognize) return;
    if (Node* mark = makeMark(info, static_cast<float>(markX(info.absoluteTime)), mode))
        MarkObjTimeMap[info.absoluteTime] = Ref<Node>(mark);
}

// Old marks go even when the total time is below 1, which leaves the line empty. eventCount
// includes the recognize events, although they get no mark.
void TimeLineSlider::showEventLineFlag(const std::vector<BITEventNodeInfo>& events) {
    clear();
    // clear() empties only the maps of the base class, and this one refers to the same nodes.
    MarkObjTimeMap.clear();
    if (totalTime < 1) return;
    readLength();
    eventCount = static_cast<int>(events.size());
    for (const BITEventNodeInfo& info : events) place(info, currentMode);
}

void TimeLineSlider::addOneNode(const BITEventNodeInfo& info, int mode) {
    readLength();
    place(info, mode);
}

// This also sets the slider's total time to the group scale, so marks, lock shade and stepper are
// worked out against 100000 until setTotalTime is called again.
void TimeLineSlider::showEventGroupFlag(const std::vector<BITEventGroupNodeInfo>& groups) {
    totalTime = kGroupTotalTime;
    groupMarkObjPositionXMap.clear();
    groupMarkInfoMap.clear();
    if (!groupMarkObj) return;
    for (const BITEventGroupNodeInfo& group : groups) {
        Node* mark = GameObjectPanelExtend::clone(*groupMarkObj);
        if (!mark) continue;
        const float x = static_cast<float>(static_cast<long long>(group.timeTag) * kGroupTrack / totalTime);
        mark->setActive(true);
        mark->setName(std::to_string(group.timeTag));
        mark->setParent(&node(), false);
        GameObjectPanelExtend::setPositionX(*mark, x);
        if (Node* name = mark->find("NameText"))
            if (auto* text = name->get<Text>()) text->setText(group.name);
        groupMarkObjPositionXMap[x] = Ref<Node>(mark);
        groupMarkInfoMap[x] = group;
    }
}

// On a track of 800 units with a total of 100000, a lock from 25000 to 50000 is drawn at x 200
// with a width of 200 + 10. An empty or reversed span leaves the shade as it was.
void TimeLineSlider::showLockStatus() {
    readLength();
    if (totalTime < 1 || timelineLockTime - currentLockStartTime <= 0 || !lockAreaObj) return;
    lockAreaObj->setActive(true);
    const long long span = timelineLockTime - currentLockStartTime;
    GameObjectPanelExtend::setContentSizeX(*lockAreaObj, static_cast<float>(totalLength * span / totalTime + 10));
    GameObjectPanelExtend::setPositionX(
        *lockAreaObj, static_cast<float>(static_cast<long long>(totalLength) * currentLockStartTime / totalTime));
}

void TimeLineSlider::hiddenLockStatus() {
    if (lockAreaObj) lockAreaObj->setActive(false);
}

// Returning to mode 0 removes the shade, but entering a locked mode does not draw it;
// showLockStatus has to be called for that.
void TimeLineSlider::onModeChanged(int mode) {
    if (mode == 0) hiddenLockStatus();
}

// The mode is asked first, then event marks, then group marks; a tap that meets none of them
// closes the pop-up.
void TimeLineSlider::onTimeLineClick(Node&, PointerEvent& e) {
    if (tapTakenByMode(kTag)) return;
    if (auto x = openMarkAt(e.position)) {
        // The slider's value is a fraction of the track: a mark at 204 on 800 units gives (204 -
        // 4) / 800 = 0.25.
        if (slider && totalLength > 0) slider->setValue((*x - 4) / static_cast<float>(totalLength));
        return;
    }
    // The last group mark at or left of the point.
    const float r = e.position.x - origin().x;
    // upper_bound gives the first mark beyond the point, so the one before it is wanted. If that
    // result is begin(), no mark lies at or left of the point and stepping back would leave the
    // map.
    auto group = groupMarkObjPositionXMap.upper_bound(r);
    if (!groupMarkObjPositionXMap.empty() && group != groupMarkObjPositionXMap.begin()) {
        --group;
        // A group mark reaches a full markWidth to its right, not half to either side as an event
        // mark does: at 48, one at 200 takes 200 up to, but not including, 248.
        if (r - group->first < static_cast<float>(markWidth) && group->second) {
            group->second->setActive(false);
            if (auto info = groupMarkInfoMap.find(group->first); info != groupMarkInfoMap.end())
                for (int t : info->second.allEventAbsTime)
                    if (auto m = MarkObjTimeMap.find(t); m != MarkObjTimeMap.end() && m->second)
                        m->second->setActive(false);
            // showEventGroupFlag named the node after its time tag. A name that is not a number
            // makes std::stoi throw, and then only the callback is skipped.
            try {
                const int tag = std::stoi(group->second->name());
                if (groupEventRemoveCallback) groupEventRemoveCallback(tag);
            } catch (const std::exception&) {}
            return;
        }
    }
    hiddenDetail();
}

void TimeLineSlider::onPointDown(Node&, PointerEvent&) {
    // Between press and release a change of value counts as the user's; outside that span it
    // neither opens the stepper nor is undone in mode 2.
    isUserChangeSliderValue = true;
    if (onPointerDownCallback) onPointerDownCallback();
}

void TimeLineSlider::onPointUp(Node&, PointerEvent&) {
    isUserChangeSliderValue = false;
    showTimeAdjustor();
}

// Mode 2 puts a dragged handle back to the last frame's value. Mode 1 keeps it from going before
// the lock time: with a lock at 30000 of 120000, anything below 0.25 becomes 0.25, and 0.25 itself
// is accepted, so the correction does not repeat.
void TimeLineSlider::onSliderValueChanged(float value) {
    if (!slider) return;
    if (currentMode == 2) {
        if (isUserChangeSliderValue) slider->setValue(currentSlideValue);
    } else if (currentMode == 1 && totalTime > 0) {
        const float lowest = static_cast<float>(timelineLockTime) / static_cast<float>(totalTime);
        if (value < lowest) slider->setValue(lowest);
    }
    if (isUserChangeSliderValue) showTimeAdjustor();
}

// Puts the stepper at the handle's x and gives it the time there: 0.25 of 120000 is 30000.
// onAdjustCallback makes the reverse conversion.
void TimeLineSlider::showTimeAdjustor() {
    readLength();
    if (!timeAdjustObj || !timeAdjust || !slider) return;
    const float value = slider->value();
    GameObjectPanelExtend::setPosition(*timeAdjustObj, value * static_cast<float>(totalLength), 100);
    timeAdjust->setup(timelineLockTime, totalTime, static_cast<int>(value * static_cast<float>(totalTime)));
    timeAdjust->show();
}

void TimeLineSlider::onAdjustCallback(int time) {
    if (totalTime > 0 && slider) slider->setValue(static_cast<float>(time) / static_cast<float>(totalTime));
}

void TimeLineSlider::showName(Node& nameTextObj, Text* nameText) {
    nameTextObj.setActive(true);
    startRoutine(fadeName(Ref<Node>(&nameTextObj), Ref<Text>(nameText)));
}

// Fades the name in over 0.1 seconds and then out, in unscaled time, so a changed time scale does
// not hold it up. References are held instead of bare pointers, and the node is checked after the
// wait because it may be gone by then.
Routine TimeLineSlider::fadeName(Ref<Node> obj, Ref<Text> text) {
    if (text) {
        tween::fade(*text, 1, 0.1f).unscaled();
        tween::fade(*text, 0, 1.8f).delay(0.1f).unscaled();
    }
    co_await wait::realSeconds(1.8f);
    if (obj) obj->setActive(false);
}

} // namespace TimeLine

// ---- The bar

void TimeLineBar::describe(Type<TimeLineBar>& type) {}

void TimeLineBar::onCreated() { loadTemplates(); }

void TimeLineBar::onFirstFrame() {
    if (detailObj) eventDetail = Ref<EventDetail>(detailObj->get<EventDetail>());
    EventTriggerListener::Get(node()).onClick = bind(this, &TimeLineBar::onTimeLineClick);
}

bool TimeLineBar::selectable(const BITEventNodeInfo& info) const { return info.eventType == kBranch; }

// Marks run from the right end inwards, the first half a mark from the edge: on 480 units with a
// width of 48 they stand at 456, 408 and so on.
void TimeLineBar::showEventLineFlag(const std::vector<BITEventNodeInfo>& events, int mode) {
    clear();
    totalLength = static_cast<int>(GameObjectPanelExtend::getContentSize(node()).x);
    eventCount = static_cast<int>(events.size());
    for (std::size_t i = 0; i < events.size(); ++i)
        makeMark(events[i], static_cast<float>(totalLength) - (static_cast<float>(i) + 0.5f) * markWidth, mode);
}

// The event takes the next place to the left and the next number, whatever serialNum it came with:
// after two marks on 480 units it becomes number 3 at 480 - 120 = 360. The length is the one read
// by the last showEventLineFlag, which has to run first.
void TimeLineBar::addOneNode(const BITEventNodeInfo& info, int mode) {
    if (info.eventSubType == kRecognize) return;
    const int n = static_cast<int>(eventMarkInfoMap.size());
    BITEventNodeInfo numbered = info;
    numbered.serialNum = n + 1;
    makeMark(numbered, static_cast<float>(totalLength) - (static_cast<float>(n) + 0.5f) * markWidth, mode);
    eventCount = n + 1;
}

void TimeLineBar::onTimeLineClick(Node&, PointerEvent& e) {
    if (tapTakenByMode("TimeLineBar")) return;
    if (!openMarkAt(e.position)) hiddenDetail();
}

} // namespace pellomar
