// The string-keyed event bus between subsystems that do not know each other.
//
//   EventManager::Instance().Register("OnStartApp", bind(this, &MainUIScene::onStartApp));
//   EventManager::Instance().Send("OnStartApp", {});
//
// Handlers run in registration order and may register and unregister while a send runs.
#pragma once

#include "core/events/zq_event_type.h"
#include "platform/base/callback.h"
#include "platform/scene/object.h"
#include "platform/script/value.h"
#include "utils/engine/singletons.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pellomar {

template <class T>
class Type;

/// A handler; two are equal when they name the same method of the same owner.
using OnEvent = Callback<void(const ValueList& param)>;

/// The handlers of one key, as a list whose nodes survive their removal while a send holds them.
class ListenerWrap {
public:
    ListenerWrap();
    ~ListenerWrap();

    /// False, changing nothing, when an equal handler is already there.
    bool Add(OnEvent listener);
    void Remove(const OnEvent& listener);
    void RemoveAll();
    /// False when no handler was ever added; otherwise calls them and answers true.
    bool Fire(const ValueList& param);

private:
    struct Node;
    std::shared_ptr<Node> head_;
    Node* tail_ = nullptr;
    bool created_ = false;
};

class EventManager : public Object, public Singleton<EventManager> {
public:
    EventManager();
    ~EventManager();
    static void describe(Type<EventManager>& type);

    bool Register(const std::string& key, OnEvent fun);
    bool Register(ZqEventType key, OnEvent fun) { return Register(std::string(eventKey(key)), std::move(fun)); }
    bool hasRegister(const std::string& key) const;
    void UnRegister(const std::string& key, const OnEvent& fun);
    /// Removes the key with all its handlers.
    void UnRegister(const std::string& key);
    /// False for a key never registered or removed whole.
    bool Send(const std::string& key, const ValueList& param = {});
    bool Send(ZqEventType key, const ValueList& param = {}) { return Send(std::string(eventKey(key)), param); }
    void OnRecycled();

    /// Scripts register functions; the same function registered twice under a key is refused like any handler.
    bool registerScript(const std::string& key, const Value& function);
    void unregisterScript(const std::string& key, const Value& function);

private:
    struct ScriptEntry;
    std::unordered_map<std::string, std::shared_ptr<ListenerWrap>> mAllListenerMap;
    std::vector<std::unique_ptr<ScriptEntry>> scripts_;
};

} // namespace pellomar
