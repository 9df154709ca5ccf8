// The keyboard waterfall's own small library: a pointer listener that reports the node it sits on, a base for
// singletons that belong to one scene, a queued event bus with numeric ids, and `KeyEvent`, one coming note on
// one key. These are not the app's listener, singletons or string-keyed bus, only namesakes in their own
// namespace.
#pragma once

#include "platform/anim/tween.h"
#include "platform/base/callback.h"
#include "platform/input/event_system.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"
#include "ui/input/listeners.h"
#include "utils/engine/singletons.h"

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

namespace pellomar::WaterfallFlow {

/// Each pointer and selection notice on its node raises its callback with that node; the pointer itself is not
/// passed on. Assigning a callback replaces the one before.
class EventTriggerListener : public Component, public PressRelay, public SelectRelay {
public:
    using VoidDelegate = Callback<void(Node& go)>;
    static EventTriggerListener& Get(Node& go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

protected:
    void pressed(PointerEvent&) override { raise(onDown); }
    void released(PointerEvent&) override { raise(onUp); }
    void clicked(PointerEvent&) override { raise(onClick); }
    void entered(PointerEvent&) override { raise(onEnter); }
    void exited(PointerEvent&) override { raise(onExit); }
    void selected() override { raise(onSelect); }
    void selectionUpdated() override { raise(onUpdateSelect); }

private:
    void raise(const VoidDelegate& callback);
};

/// A component found in the loaded scenes, or made on a node named after its type, on first use. It lives and dies
/// with its scene; the next `Instance` after that finds or makes another.
template <class T>
class Singleton : public Behaviour {
public:
    static T* Instance() {
        if (T* alive = _instance.get()) return alive;
        T* found = pellomar::detail::findOrCreate<T>();
        _instance = found;
        return found;
    }

private:
    static inline Ref<T> _instance;
};

enum class EventID { EVENT_1 = 10001, EVENT_2 = 10002 };

class EventData {
public:
    explicit EventData(EventID id) : eid(id) {}
    virtual ~EventData() = default;
    static EventData CreateEvent(EventID id) { return EventData(id); }
    /// Queues the event when the manager exists.
    void Send() const;

    EventID eid;
};

class Event1 : public EventData {
public:
    explicit Event1(EventID id) : EventData(id) {}
};

class EventObserver {
public:
    virtual ~EventObserver() = default;
    virtual void HandleEvent(const EventData& resp) = 0;
};

/// Observers by event id, in the order they registered, and a queue delivered every frame. Events sent during a
/// delivery are delivered in the same frame; an event nobody observes is dropped. Observers are held by address:
/// one removes itself before it goes.
class EventManager : public Singleton<EventManager> {
public:
    static void Register(EventObserver* observer, std::initializer_list<EventID> ids);
    static void Remove(EventObserver* observer);
    /// The manager if one was made, without making one.
    static EventManager* existing();

    void RegisterObj(EventObserver* observer, EventID id);
    void RemoveObj(EventObserver* observer);
    void SendEvent(const EventData& event) { eventQueue.push_back(event); }
    /// Delivers everything queued, also what the delivery queues.
    void deliver();

    std::map<EventID, std::vector<EventObserver*>> observerList;
    std::deque<EventData> eventQueue;

protected:
    void onCreated() override;
    void onFrame() override { deliver(); }
};

/// One coming or judged note on one key, copied in and out of the game managers' maps of pending notes.
struct KeyEvent {
    int32_t pitch = 0;
    Ref<Node> blockObj;
    /// Unix milliseconds: when the block is due at the keys; after a press, the moment of the press.
    int64_t startTime = 0;
    /// Seconds: the block's length in time; after a press, what is left of it from the press on.
    float duration = 0;
    /// 1 early, 5 on time, 4 late, 0 missed (and not judged yet).
    int32_t stutus = 0;
    /// The fill a judged press started; none before.
    Tween tweener;
};

} // namespace pellomar::WaterfallFlow
