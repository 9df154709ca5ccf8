/*
 * Keeps rows keyed by event index, highlights one at a time and slides the panel in and out.
 * `Create` builds and sizes the list, `addEventItemToScroll` fills it, and the
 * `SetCurrentEventItem` calls end in `SetStatus`, which repaints, scrolls the current row into
 * view and restarts the countdown to `Hide`. `eventDic` holds the rows and `order_` the sequence
 * in which they came; both must grow together. `lastIndex` names the highlighted row, -1 for none.
 * A tapped row is reported through the static `onEventClick`, and the static `canClick` locks taps
 * across all lists.
 */
#include "lesson/panels/event_node_scroll.h"

#include "core/nodes/game_object_panel_extend.h"
#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "core/tools/util_tools.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/routine.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <exception>

namespace pellomar {

namespace {
constexpr const char* kTag = "EventNodeScroll";
constexpr float kSlideSeconds = 0.5f;
constexpr float kScrollSeconds = 0.3f;
constexpr float kHideAfterShown = 2;
constexpr float kHideAfterChange = 3;
constexpr float kDesignHeight = 750;

/// A row's look by status: play mark, number colour, title colour, background.
struct RowLook {
    bool mark;
    const char* num;
    const char* title;
    const char* background;
};

// Null for an unknown status makes `paint` leave the row as it is.
const RowLook* lookOf(int status) {
    static const RowLook ahead{false, "999999", "666666", "FFFFFF2F"};
    static const RowLook current{true, "FFFFFF", "FFFFFF", "FFD032"};
    static const RowLook passed{false, "4EB95A", "4EB95A", "FFFFFF2F"};
    switch (status) {
    case EventNodeScroll::Ahead: return &ahead;
    case EventNodeScroll::Current: return &current;
    case EventNodeScroll::Passed: return &passed;
    default: return nullptr;
    }
}
} // namespace

void EventNodeScroll::describe(Type<EventNodeScroll>& type) {
    type.field("itemPrefab", &EventNodeScroll::itemPrefab)
        .field("arrow", &EventNodeScroll::arrow)
        .field("content", &EventNodeScroll::content)
        .field("scrollRect", &EventNodeScroll::scrollRect)
        .field("hObj", &EventNodeScroll::hObj)
        .field("sObj", &EventNodeScroll::sObj)
        .method("Show", &EventNodeScroll::Show)
        .method("Hide", &EventNodeScroll::Hide);
}

EventNodeScroll* EventNodeScroll::Create(Node& parent) {
    Node* copy = nullptr;
    try {
        copy = &TemplateLibrary::global().instantiate(kTemplate);
    } catch (const std::exception& e) {
        Log::E(kTag, std::string("事件列表模板加载失败......") + e.what(), false);
        return nullptr;
    }
    auto* list = copy->get<EventNodeScroll>();
    if (!list) {
        pellomar::destroy(*copy);
        return nullptr;
    }
    // Made at the root of the scene, the list is laid out in its new parent rather than kept where it was.
    copy->setParent(&parent, false);
    copy->transform().setLocalScale({1, 1, 1});
    if (auto* rect = RectTransform::of(*copy)) rect->setAnchoredPosition({0, 0});
    // The lock is static and may still be set by a tap in an earlier list; a new list starts with
    // taps allowed.
    canClick = true;
    float inset = 0;
    if (PlatformUtil::isIpad())
        if (auto* parentRect = RectTransform::of(parent)) inset = (parentRect->rect().height - kDesignHeight) * 0.5f;
    // Only a tablet insets the list; elsewhere it keeps the template's rectangle.
    if (inset != 0)
        if (auto* rect = RectTransform::of(*copy)) {
            rect->setOffsetMin({rect->offsetMin().x, inset});
            rect->setOffsetMax({rect->offsetMax().x, -inset});
        }
    list->itemW = kRowWidth;
    if (Node* row = copy->find("item")) GameObjectPanelExtend::setContentSize(*row, {kRowWidth, kRowHeight});
    if (Node* mask = copy->find("scrollRect/mask")) GameObjectPanelExtend::setContentSizeX(*mask, kRowWidth);
    if (Node* title = copy->find("item/title"))
        if (auto* text = title->get<Text>()) text->setFontSize(28);
    if (Node* num = copy->find("item/num"))
        if (auto* text = num->get<Text>()) text->setFontSize(24);
    // The tab stands left of the rows, so that it is wholly on the screen when the rows are pushed away.
    if (Node* tab = copy->find("scrollRect/arrow"))
        GameObjectPanelExtend::setPosition(*tab, -kRowWidth - kTabWidth / 2, 0);
    return list;
}

void EventNodeScroll::onFirstFrame() {
    if (arrow) ClickListener::Get(*arrow).onClickAction = bind(this, &EventNodeScroll::onArrowClick);
}

void EventNodeScroll::onEnabled() { WaitTime(bind(this, &EventNodeScroll::Hide), kHideAfterShown); }

void EventNodeScroll::onArrowClick() {
    if (isShow) Hide();
    else Show();
}

EventNodeScroll::EventItem* EventNodeScroll::item(int eventIndex) {
    auto it = eventDic.find(eventIndex);
    return it == eventDic.end() ? nullptr : &it->second;
}

// The first row for an event index wins. `index_` is taken from the count before `order_` grows,
// so the third row gets 2 and shows 3.
void EventNodeScroll::addEventItemToScroll(int resKey, const ZIR::BITResourcePtr& bitResource, int eventIndex,
                                           float curXPercent, int status) {
    if (!itemPrefab || !content) return;
    if (eventDic.contains(eventIndex)) {
        Log::E(kTag, "事件重复添加 " + std::to_string(eventIndex), false);
        return;
    }
    Node* copy = GameObjectPanelExtend::clone(*itemPrefab);
    if (!copy) return;
    EventItem row;
    row.itemObj = Ref<Node>(copy);
    if (Node* n = copy->find("num")) row.numText = Ref<Text>(n->get<Text>());
    if (Node* n = copy->find("title")) row.nameText = Ref<Text>(n->get<Text>());
    if (Node* n = copy->find("Image")) row.playImg = Ref<Image>(n->get<Image>());
    row.bitResource = bitResource;
    row.index_ = GetCount();
    row.eventIndex = eventIndex;
    row.resKey = resKey;
    row.status = status;
    row.curXPercent = curXPercent;
    copy->setName("item" + std::to_string(eventIndex));
    copy->setParent(&content->node(), false);
    copy->transform().setLocalScale({1, 1, 1});
    copy->transform().setLocalPosition({0, 0, 0});
    // A resource of the timeline that the lesson's materials do not describe has no remarks; its name says what it is.
    std::string remarks = bitResource ? bitResource->remarks : std::string();
    if (remarks.empty() && bitResource) remarks = bitResource->name;
    const std::string number = std::to_string(row.index_ + 1);
    const bool nursery = ApplicationData::Instance().isNursery();
    if (row.nameText) row.nameText->setText(nursery ? number + "." + remarks : remarks);
    if (row.numText) row.numText->setText(number);
    copy->setActive(true);
    ClickListener::Get(*copy).onClick = bind(this, &EventNodeScroll::onRowClick);
    // `row` has been moved from after this, so painting goes through the stored element.
    auto& stored = eventDic[eventIndex] = std::move(row);
    order_.push_back(eventIndex);
    paint(stored, status);
}

// Changes the look and not `row.status`, which lets `SetStatus` highlight a row and later restore
// its stored colours.
void EventNodeScroll::paint(EventItem& row, int status) {
    const RowLook* look = lookOf(status);
    if (!look || !row.itemObj) return;
    tween::kill(*row.itemObj);
    if (row.playImg) row.playImg->node().setActive(look->mark);
    if (row.numText) row.numText->setColor(UtilTools::hexToColor(look->num));
    if (row.nameText) row.nameText->setColor(UtilTools::hexToColor(look->title));
    if (auto* background = row.itemObj->get<Graphic>()) background->setColor(UtilTools::hexToColor(look->background));
}

// Passed is only recorded here; its colour comes when the highlight moves on. With row 5 current,
// Passed for 5 and then Current for 6 repaints 5 in the passed look and highlights 6. Current is
// not stored, and Ahead takes the highlight off and shows the stored look, so a passed row stays
// passed.
void EventNodeScroll::SetStatus(int index, int status) {
    EventItem* row = item(index);
    if (!row) return;
    if (status == Passed) {
        row->status = Passed;
        return;
    }
    if (status == Current) {
        if (lastIndex != -1 && lastIndex != index)
            if (EventItem* last = item(lastIndex)) paint(*last, last->status);
        lastIndex = index;
        paint(*row, Current);
        CheckItemShow(*row);
        WaitTime(bind(this, &EventNodeScroll::Hide), kHideAfterChange);
        return;
    }
    if (lastIndex == index) lastIndex = -1;
    paint(*row, row->status);
}

// When an event has no row of its own, Passed goes to the nearest row before it: with rows 2, 5
// and 9, index 7 marks 5. This relies on rows being added in ascending order. Index 1 has no row
// before it and index 10 none after it, so both change nothing.
void EventNodeScroll::SetCurrentEventItem(int index, int status) {
    if (order_.empty()) return;
    if (eventDic.contains(index)) return SetStatus(index, status);
    if (status != Passed) return;
    int before = -1;
    bool found = false;
    for (int key : order_) {
        if (key >= index) {
            found = true;
            break;
        }
        before = key;
    }
    if (found && before != -1) SetStatus(before, Passed);
}

// Several rows may share a resource; the one added first is changed.
void EventNodeScroll::SetCurrentEventItemForResKey(int resKey, int status) {
    for (int key : order_)
        if (eventDic.at(key).resKey == resKey) return SetStatus(key, status);
}

ZIR::BITResourcePtr EventNodeScroll::GetResByIndex(int index) const {
    auto it = eventDic.find(index);
    return it == eventDic.end() ? nullptr : it->second.bitResource;
}

int EventNodeScroll::GetLastEventItemStatus() const {
    Log::E(kTag, "GetLastEventItemStatus" + std::to_string(lastIndex), false);
    return lastIndex;
}

// Rows further down have a lower y, and raising the content's y brings them up. With a height of
// 500 and the content at 0, a row at -600 is below the edge, so the target is 600 - 500 + 70 =
// 170. With the content at 200, a row at -88 is above the edge and the target is 88. A row in
// between leaves the content still.
void EventNodeScroll::CheckItemShow(const EventItem& row) {
    if (!content || !scrollRect || !row.itemObj) return;
    auto* rowRect = RectTransform::of(*row.itemObj);
    if (!rowRect) return;
    const float c = content->anchoredPosition().y;
    const float h = scrollRect->rect().height;
    const float y = rowRect->anchoredPosition().y;
    float to = c;
    if (c > -y) to = -y;
    else if (c + h < -y) to = -y - h + 70;
    else return;
    tween::kill(*content);
    tween::anchorPosAxis(*content, 1, to, kScrollSeconds);
}

// `isShow` starts true, so calls do nothing until a `Hide` has run. It changes at once, not when
// the slide ends, so a tap on the tab during a slide reverses it.
void EventNodeScroll::Show() {
    if (!isShow && scrollRect) {
        tween::kill(*scrollRect);
        if (hObj) hObj->setActive(true);
        if (sObj) sObj->setActive(false);
        // The rows come once the panel is on the screen, and go before it slides away: off it, they take no touches.
        tween::anchorPosAxis(*scrollRect, 0, 0, kSlideSeconds).onComplete(bind(this, [this] { showRows(true); }));
    }
    isShow = true;
}

// `isShow` is not checked: a repeated call heads for the same x. `hObj` and `sObj` are swapped
// when the slide ends, whereas `Show` swaps them before it starts.
void EventNodeScroll::Hide() {
    if (scrollRect) {
        tween::kill(*scrollRect);
        showRows(false);
        tween::anchorPosAxis(*scrollRect, 0, itemW, kSlideSeconds).onComplete(bind(this, [this] {
            if (hObj) hObj->setActive(false);
            if (sObj) sObj->setActive(true);
        }));
    }
    isShow = false;
}

void EventNodeScroll::showRows(bool on) {
    if (Node* rows = scrollRect ? scrollRect->node().find("mask") : nullptr) rows->setActive(on);
}

// One countdown runs at a time, and a new one cancels the old, so quick changes postpone the
// hiding. On an inactive node nothing is started and the action is dropped.
void EventNodeScroll::WaitTime(Callback<void()> action, float time) {
    if (waitTime.valid()) stopRoutine(waitTime);
    waitTime = {};
    if (node().activeInHierarchy()) waitTime = startRoutine(waitThen(std::move(action), time));
}

// `action` is taken by value because it must live in the coroutine across the wait; a reference
// could dangle.
Routine EventNodeScroll::waitThen(Callback<void()> action, float time) {
    co_await wait::seconds(time);
    if (action) action();
}

// The lock is set before the handler runs, so further taps are ignored until the timer or a new
// `Create` frees it. The timer's callback touches just the static flag and does not need this list
// to outlive the lock.
void EventNodeScroll::onRowClick(Node& rowNode) {
    if (!onEventClick || !canClick) return;
    for (auto& [key, row] : eventDic) {
        if (row.itemObj.get() != &rowNode) continue;
        canClick = false;
        Timer::AddTimer(kTapLockSeconds, "", false, true)->OnCompleted(detached([] { canClick = true; }));
        onEventClick(row.resKey, row.eventIndex, row.curXPercent);
        return;
    }
}

} // namespace pellomar
