// The side list of a lesson's practice events at the right edge of the lesson screens. Each row is one event: its
// number, its resource's remarks, and a colour for ahead, current or passed. The list slides out and away from the
// right, scrolls the current row into view, hides a few seconds after a change, and tells the player of a tap on a
// row, which then jumps to that event.
//
//   EventNodeScroll* list = EventNodeScroll::Create(playerNode);
//   EventNodeScroll::RegistClickEvent(bind(this, &Player::onEventItemClick));
//   list->addEventItemToScroll(resource->id, resource, eventIndex, xPercent, 1);
//   list->SetCurrentEventItem(eventIndex, 2);
#pragma once

#include "lesson/model/lesson_records.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"

#include <map>
#include <memory>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Image;
class Text;
class RectTransform;

class EventNodeScroll : public Behaviour {
public:
    static constexpr const char* kTemplate = "lesson/views/event_node_scroll.lua";
    /// Row statuses.
    enum Status { Ahead = 1, Current = 2, Passed = 3 };
    static constexpr float kRowWidth = 265;
    /// A row and the tab are large enough for a child's finger.
    static constexpr float kRowHeight = 88;
    static constexpr float kTabWidth = 88;
    /// Seconds a tap locks every row of every list.
    static constexpr float kTapLockSeconds = 3;

    using EventClick = Callback<void(int resKey, int eventIndex, float xPercent)>;

    struct EventItem {
        Ref<Node> itemObj;
        Ref<Text> numText, nameText;
        Ref<Image> playImg;
        ZIR::BITResourcePtr bitResource;
        int index_ = 0;
        int eventIndex = 0;
        int resKey = 0;
        int status = Ahead;
        float curXPercent = 0;
    };

    static void describe(Type<EventNodeScroll>& type);
    /// A list under `parent`; null when the template cannot be made.
    static EventNodeScroll* Create(Node& parent);
    static void RegistClickEvent(EventClick handler) { onEventClick = std::move(handler); }

    void addEventItemToScroll(int resKey, const ZIR::BITResourcePtr& bitResource, int eventIndex, float curXPercent,
                              int status = Ahead);
    int GetCount() const { return static_cast<int>(order_.size()); }
    void SetCurrentEventItem(int index, int status);
    void SetCurrentEventItemForResKey(int resKey, int status);
    void SetStatus(int index, int status);
    ZIR::BITResourcePtr GetResByIndex(int index) const;
    int GetLastEventItemStatus() const;
    bool hasClick() const { return !canClick; }
    void Show();
    void Hide();
    void WaitTime(Callback<void()> action, float time);
    void ResetSize() {}
    /// Toggles the list from its tab.
    void onArrowClick();

    Ref<Node> itemPrefab, arrow;
    Ref<RectTransform> content, scrollRect;
    /// The rows, shown only while the panel is out.
    void showRows(bool on);
    Ref<Node> hObj, sObj;
    bool isShow = true;
    int lastIndex = -1;
    float itemW = 200;

    static inline bool canClick = true;
    static inline EventClick onEventClick;

protected:
    void onFirstFrame() override;
    void onEnabled() override;

private:
    EventItem* item(int eventIndex);
    void paint(EventItem& row, int status);
    void CheckItemShow(const EventItem& row);
    void onRowClick(Node& row);
    Routine waitThen(Callback<void()> action, float time);

    std::map<int, EventItem> eventDic;
    /// Event indices in the order the rows were added.
    std::vector<int> order_;
    Routine waitTime;
};

} // namespace pellomar
