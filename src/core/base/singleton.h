// The three ways an app-wide service is reached: `EventManager::Instance()`, `ZqSceneManager::Instance()`, ...
//
//   Singleton<T>             a plain object, made on first use, kept for the life of the process
//   OplexSingleton<T>        a component found in the loaded scenes or made on a node of its own, kept across scenes
//   OplexNormalSingleton<T>  the same, but it lives and dies with its scene
//
// Main thread only.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/node.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& slot = instanceSlot();
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }

protected:
    Singleton() = default;

private:
    static std::unique_ptr<T>& instanceSlot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

namespace detail {
/// The first live component of the type in any loaded scene (the kept one included), or null.
Component* findLiveComponent(bool (*isType)(const Component&));
/// A new root node in the scene of kept objects (kept) or in the active scene.
Node& makeSingletonNode(const std::string& name, bool kept);
/// "pellomar::ZqSceneManager" becomes "ZqSceneManager".
std::string plainTypeName(const char* mangled);
} // namespace detail

template <class T, bool Kept>
class SceneSingletonBase {
public:
    /// Finds the live component, or one in the loaded scenes, or makes a node named after the type with one.
    static T& Instance() {
        auto& slot = instanceSlot();
        if (T* live = slot.get()) return *live;
        T* found = static_cast<T*>(
            detail::findLiveComponent([](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }));
        if (!found) found = &detail::makeSingletonNode(detail::plainTypeName(typeid(T).name()), Kept).template add<T>();
        if constexpr (Kept) {
            Node& root = found->node().root();
            if (!root.keptAcrossScenes()) root.keepAcrossScenes();
        }
        slot.reset(found);
        return *found;
    }
    /// Whether an instance is alive now, without making one.
    static bool HasInstance() { return static_cast<bool>(instanceSlot()); }
    static T* Existing() { return instanceSlot().get(); }

protected:
    static Ref<T>& instanceSlot() {
        static Ref<T> instance;
        return instance;
    }
};

/// Base of scene-object services that live for the whole run.
template <class T>
class OplexSingleton : public SceneSingletonBase<T, true> {
public:
    /// Destroys the registered component (its node stays); the next `Instance` finds or makes a fresh one.
    void Destroy() {
        auto& slot = SceneSingletonBase<T, true>::instanceSlot();
        if (T* live = slot.get()) pellomar::destroyNow(static_cast<Component&>(*live));
        slot.reset();
    }
};

/// Base of scene-object services that belong to one scene.
template <class T>
class OplexNormalSingleton : public SceneSingletonBase<T, false> {
protected:
    /// Call from the component's `onDestroyed`: whichever component of the type dies, the registered one goes too.
    void releaseInstance() {
        auto& slot = SceneSingletonBase<T, false>::instanceSlot();
        T* live = slot.get();
        slot.reset();
        if (live && live != static_cast<T*>(this)) pellomar::destroy(static_cast<Component&>(*live));
    }
};

} // namespace pellomar
