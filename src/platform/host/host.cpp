#include "platform/host/host.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/scene/component.h"
#include "platform/scene/engine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"

#include <atomic>
#include <mutex>

namespace pellomar {

namespace {
std::atomic<HostApp*> installedHost{nullptr};
std::mutex watcherMutex;
HostMessageWatcher watcher;

Component* handlerIn(Node& node, const std::string& method) {
    for (auto& component : node.components()) {
        const TypeInfo* info = component->typeInfo();
        if (info && info->method(method)) return component.get();
    }
    return nullptr;
}

Node* findNamed(const std::string& name) {
    SceneManager& scenes = engine().scenes();
    for (auto& root : scenes.keptScene().roots())
        if (root->name() == name) return root.get();
    for (Scene* scene : scenes.scenes())
        if (Node* node = scene->findByName(name)) return node;
    return scenes.keptScene().findByName(name);
}
} // namespace

HostApp* hostApp() { return installedHost.load(); }
void setHostApp(HostApp* host) { installedHost.store(host); }

Value hostCall(std::string_view object, std::string_view method, const ValueList& args) {
    HostApp* host = hostApp();
    if (!host) throw ScriptError("no host app for " + std::string(object) + "." + std::string(method));
    return host->call(object, method, args);
}

void setHostMessageWatcher(HostMessageWatcher w) {
    std::lock_guard lock(watcherMutex);
    watcher = std::move(w);
}

void sendHostMessage(std::string object, std::string method, std::string text) {
    if (!Engine::exists()) {
        logWarning("host message {}.{} dropped: no engine", object, method);
        return;
    }
    engine().messages().post([object = std::move(object), method = std::move(method), text = std::move(text)] {
        deliverHostMessage(object, method, text);
    });
}

bool deliverHostMessage(const std::string& object, const std::string& method, const std::string& text) {
    {
        std::lock_guard lock(watcherMutex);
        if (watcher) watcher(object, method, text);
    }
    Node* node = findNamed(object);
    Component* target = node ? handlerIn(*node, method) : nullptr;
    if (!target) {
        logWarning("host message {}.{} dropped: no such {}", object, method, node ? "method" : "object");
        return false;
    }
    try {
        const Value argument(text);
        target->typeInfo()->call(*target, method, std::span<const Value>(&argument, 1));
        return true;
    } catch (const std::exception& e) {
        logError("host message {}.{} failed: {}", object, method, e.what());
        return false;
    }
}

} // namespace pellomar
