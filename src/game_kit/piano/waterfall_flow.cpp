/*
 * Runs the waterfall's queued event bus and finds or adds its pointer listener. `Send`, `Register`
 * and `Remove` reach the manager through the reference it sets on creation, and do nothing while
 * there is none, so a registration made before then is lost. Sent events wait in the queue until
 * `deliver` takes them out, oldest first.
 */
#include "game_kit/piano/waterfall_flow.h"

#include "platform/base/log.h"

#include <algorithm>

namespace pellomar::WaterfallFlow {

EventTriggerListener& EventTriggerListener::Get(Node& go) {
    if (EventTriggerListener* found = go.get<EventTriggerListener>()) return *found;
    return go.add<EventTriggerListener>();
}

void EventTriggerListener::raise(const VoidDelegate& callback) {
    if (callback) callback(node());
}

namespace {
// Reading this never makes a manager, unlike the base's `Instance`.
Ref<EventManager>& made() {
    static Ref<EventManager> held;
    return held;
}
} // namespace

void EventData::Send() const {
    if (EventManager* manager = EventManager::existing()) manager->SendEvent(*this);
}

EventManager* EventManager::existing() { return made().get(); }

void EventManager::Register(EventObserver* observer, std::initializer_list<EventID> ids) {
    EventManager* manager = existing();
    if (!manager) return;
    for (EventID id : ids) manager->RegisterObj(observer, id);
}

void EventManager::Remove(EventObserver* observer) {
    if (EventManager* manager = existing()) manager->RemoveObj(observer);
}

void EventManager::onCreated() {
    made() = this;
    logInfo("===========启动消息系统===========");
    node().keepAcrossScenes();
}

void EventManager::RegisterObj(EventObserver* observer, EventID id) {
    std::vector<EventObserver*>& list = observerList[id];
    // One entry per id and observer, so registering twice does not deliver twice, and removal need
    // erase only one match.
    if (std::find(list.begin(), list.end(), observer) == list.end()) list.push_back(observer);
}

void EventManager::RemoveObj(EventObserver* observer) {
    for (auto& [id, list] : observerList)
        if (auto it = std::find(list.begin(), list.end(), observer); it != list.end()) list.erase(it);
}

void EventManager::deliver() {
    while (!eventQueue.empty()) {
        // Copied and popped before delivery, because observers may queue more events meanwhile.
        const EventData event = eventQueue.front();
        eventQueue.pop_front();
        auto found = observerList.find(event.eid);
        if (found == observerList.end()) continue;
        // The list may change while it is delivered to: its length is read again before each step.
        for (std::size_t i = 0; i < found->second.size(); ++i)
            if (EventObserver* observer = found->second[i]) observer->HandleEvent(event);
    }
}

} // namespace pellomar::WaterfallFlow
