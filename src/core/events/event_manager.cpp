/*
 * Delivers events by string key: a map leads from each key to a shared listener list, and a send
 * walks that list calling the handlers in turn. Both the lists and their nodes are
 * reference-counted, which lets a handler change the list or drop the key in the middle of a walk.
 * Script functions take a side path: each is wrapped in an owned handler object, recorded in
 * scripts_, then registered like a native callback. No lock guards this state, so calls must not
 * overlap across threads.
 */
#include "core/events/event_manager.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/script/type.h"

#include <vector>

namespace pellomar {

// The views point at string literals, so they stay valid for the whole run.
std::string_view eventKey(ZqEventType type) {
    switch (type) {
    case ZqEventType::ConnectSucceed: return "ConnectSucceed";
    case ZqEventType::OnLessonDownloading: return "OnLessonDownloading";
    case ZqEventType::OnGetMessage: return "OnGetMessage";
    case ZqEventType::RefreshLoginStatus: return "RefreshLoginStatus";
    case ZqEventType::BackCoursePage: return "BackCoursePage";
    case ZqEventType::ChangeViewFromHomePanel: return "ChangeViewFromHomePanel";
    case ZqEventType::OnGetNewNotice: return "OnGetNewNotice";
    case ZqEventType::OnDownloadAppProgress: return "OnDownloadAppProgress";
    }
    return "";
}

// A removed node forgets its successor but keeps its handler, so that a send that already holds it can still call
// it once and then find that it has left the list.
struct ListenerWrap::Node {
    OnEvent handler;
    std::shared_ptr<Node> next;
    Node* prev = nullptr;
    bool inList = true;
};

ListenerWrap::ListenerWrap() = default;

ListenerWrap::~ListenerWrap() {
    // Unlink iteratively so that a long list does not recurse through its shared pointers.
    while (head_) head_ = std::move(head_->next);
}

bool ListenerWrap::Add(OnEvent listener) {
    // Set before the duplicate check and never cleared, so Fire still answers true after the last
    // handler has been removed.
    created_ = true;
    for (Node* n = head_.get(); n; n = n->next.get())
        if (n->handler == listener) return false;
    auto node = std::make_shared<Node>();
    node->handler = std::move(listener);
    node->prev = tail_;
    Node* raw = node.get();
    if (tail_) tail_->next = std::move(node);
    else head_ = std::move(node);
    tail_ = raw;
    return true;
}

void ListenerWrap::Remove(const OnEvent& listener) {
    for (Node* n = head_.get(); n; n = n->next.get()) {
        if (!(n->handler == listener)) continue;
        // Keeps the node alive through the relinking: the moves below overwrite the pointer that
        // owns it.
        std::shared_ptr<Node> self = n->prev ? n->prev->next : head_;
        // The successor's back pointer must be mended while n->next is still set, because the move
        // below empties it.
        if (n->next) n->next->prev = n->prev;
        else tail_ = n->prev;
        if (n->prev) n->prev->next = std::move(n->next);
        else head_ = std::move(n->next);
        n->next.reset();
        n->prev = nullptr;
        n->inList = false;
        return;
    }
}

void ListenerWrap::RemoveAll() {
    while (head_) {
        std::shared_ptr<Node> n = head_;
        head_ = std::move(n->next);
        n->prev = nullptr;
        n->inList = false;
    }
    // tail_ does not own its node, so a stale value would make the next Add link through freed
    // memory.
    tail_ = nullptr;
}

bool ListenerWrap::Fire(const ValueList& param) {
    if (!created_) return false;
    std::shared_ptr<Node> node = head_;
    while (node) {
        // Taken before the call, because a handler that removes itself clears node->next and the
        // walk would otherwise stop there.
        std::shared_ptr<Node> next = node->next;
        OnEvent handler = node->handler;
        // One handler's fault ends that handler only; the others of the send still run.
        guard("event handler", [&] { handler(param); });
        // Reading the link again picks up changes made by the handler: one appended by the last
        // handler runs in this same send. The saved successor serves when the link is now empty.
        node = node->next ? node->next : next;
    }
    return true;
}

EventManager::EventManager() { mAllListenerMap.reserve(50); }

bool EventManager::Register(const std::string& key, OnEvent fun) {
    // operator[] inserts an empty pointer for a new key, which the next line fills.
    auto& wrap = mAllListenerMap[key];
    if (!wrap) wrap = std::make_shared<ListenerWrap>();
    if (wrap->Add(std::move(fun))) return true;
    logInfo("Already Register Same Event:{}", key);
    return false;
}

// Tells whether the key has a list, not whether the list has handlers: removing handlers one by
// one leaves the key in the map.
bool EventManager::hasRegister(const std::string& key) const { return mAllListenerMap.count(key) != 0; }

void EventManager::UnRegister(const std::string& key, const OnEvent& fun) {
    if (auto it = mAllListenerMap.find(key); it != mAllListenerMap.end()) it->second->Remove(fun);
}

void EventManager::UnRegister(const std::string& key) {
    auto it = mAllListenerMap.find(key);
    if (it == mAllListenerMap.end()) return;
    // A send that is firing this key holds the wrap itself, so it can finish its walk.
    it->second->RemoveAll();
    mAllListenerMap.erase(it);
}

bool EventManager::Send(const std::string& key, const ValueList& param) {
    auto it = mAllListenerMap.find(key);
    if (it == mAllListenerMap.end()) return false;
    // Own reference to the list, since a handler may unregister this very key and erase the map
    // entry.
    std::shared_ptr<ListenerWrap> wrap = it->second;
    return wrap->Fire(param);
}

void EventManager::OnRecycled() {
    // The keys are copied first because UnRegister erases from the map being walked.
    std::vector<std::string> keys;
    for (auto& [key, wrap] : mAllListenerMap) keys.push_back(key);
    for (auto& key : keys) UnRegister(key);
}

namespace {
/// A script function as a handler: equal to another exactly when it is the same function.
class ScriptHandler final : public Trackable {
public:
    explicit ScriptHandler(std::shared_ptr<const Invocable> fn) : fn_(std::move(fn)) {}
    void call(const ValueList& param) { fn_->invoke(param); }
    const Invocable* function() const { return fn_.get(); }

private:
    std::shared_ptr<const Invocable> fn_;
};
} // namespace

struct EventManager::ScriptEntry {
    std::string key;
    std::unique_ptr<ScriptHandler> handler;
};

bool EventManager::registerScript(const std::string& key, const Value& function) {
    // Functions are compared by the address of the shared Invocable, so two functions with the
    // same body still count as different.
    const auto& fn = function.asFunction();
    for (auto& e : scripts_)
        if (e->key == key && e->handler->function() == fn.get()) {
            logInfo("Already Register Same Event:{}", key);
            return false;
        }
    auto entry = std::make_unique<ScriptEntry>();
    entry->key = key;
    // Held by pointer, so the address bound below stays the same when scripts_ grows.
    entry->handler = std::make_unique<ScriptHandler>(fn);
    const bool added = Register(key, bind(entry->handler.get(), &ScriptHandler::call));
    scripts_.push_back(std::move(entry));
    return added;
}

void EventManager::unregisterScript(const std::string& key, const Value& function) {
    const auto& fn = function.asFunction();
    for (auto it = scripts_.begin(); it != scripts_.end(); ++it)
        if ((*it)->key == key && (*it)->handler->function() == fn.get()) {
            // Binding the same handler object and method again gives an equal callback, which is
            // how Remove finds it. This comes before the erase, which destroys the handler.
            UnRegister(key, bind((*it)->handler.get(), &ScriptHandler::call));
            scripts_.erase(it);
            return;
        }
}

// Defined here because destroying scripts_ needs the complete ScriptEntry.
EventManager::~EventManager() = default;

// Scripts see Register and UnRegister under the native names but reach the script versions; the
// cast on Send picks the string-key overload.
void EventManager::describe(Type<EventManager>& type) {
    type.staticMethod(
            "Instance", +[] { return Ref<EventManager>(&Instance()); })
        .method("Register", &EventManager::registerScript)
        .method("UnRegister", &EventManager::unregisterScript)
        .method("hasRegister", &EventManager::hasRegister)
        .method("Send", static_cast<bool (EventManager::*)(const std::string&, const ValueList&)>(&EventManager::Send));
}

} // namespace pellomar
