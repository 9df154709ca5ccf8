// The bases through which app-wide services are reached: `Singleton` for plain objects, `OplexSingleton` for scene
// components that live for the whole run, `OplexNormalSingleton` for components that belong to one scene, and
// `CMonoSingleBase`, the utility package's kept component. Main thread only.
#pragma once

#include "platform/base/lifetime.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"

#include <memory>
#include <string>
#include <typeinfo>

namespace pellomar {

/// The full type name of a C++ type in the dotted form used for object names ("pellomar.SoundPlayer").
std::string dottedTypeName(const std::type_info& type);

namespace detail {
/// The first live component of `T` in any loaded scene, kept nodes included.
template <class T>
T* findLiveComponent() {
    SceneManager& scenes = engine().scenes();
    if (T* found = scenes.keptScene().findComponent<T>(true)) return found;
    for (Scene* scene : scenes.scenes())
        if (T* found = scene->findComponent<T>(true)) return found;
    return nullptr;
}
void logSingletonCreated();
/// The first live component of `T`, or a new one on a node named after `T` in the active scene.
template <class T>
T* findOrCreate() {
    T* found = findLiveComponent<T>();
    return found ? found : &createNode(dottedTypeName(typeid(T))).template add<T>();
}
} // namespace detail

/// A plain object made on first use and kept until the process ends.
template <class T>
class Singleton {
public:
    static T& Instance() {
        static std::unique_ptr<T> instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

protected:
    Singleton() = default;
};

/// A component found or made on first use, on a node kept across scene loads.
template <class T>
class OplexSingleton : public Behaviour {
public:
    static T* Instance() {
        if (T* alive = instance().get()) return alive;
        T* found = detail::findOrCreate<T>();
        instance() = found;
        found->node().keepAcrossScenes();
        return found;
    }
    /// The component if one is held, without making one (as a scene closes there may be nowhere to make it).
    static T* existing() { return instance().get(); }
    /// Destroys the held component (its node stays); the next read finds or makes a new one.
    void Destroy() {
        if (T* held = instance().get()) held->destroy();
        instance() = nullptr;
    }

private:
    static Ref<T>& instance() {
        static Ref<T> held;
        return held;
    }
};

/// A component found or made on first use in the current scene; it dies with its scene.
template <class T>
class OplexNormalSingleton : public Behaviour {
public:
    static T* Instance() {
        if (T* alive = instance().get()) return alive;
        T* found = detail::findOrCreate<T>();
        instance() = found;
        return found;
    }

protected:
    /// Whichever component of the type is destroyed, the registered one goes with it.
    void onDestroyed() override {
        T* held = instance().get();
        instance() = nullptr;
        if (held && held != this) held->destroy();
    }

private:
    static Ref<T>& instance() {
        static Ref<T> held;
        return held;
    }
};

/// The utility package's kept component: one instance, on a node named "<full type name>.mono".
template <class T>
class CMonoSingleBase : public Behaviour {
public:
    static constexpr std::string_view tag = "C_MonoSingleBase";
    static T* Instance() {
        if (T* alive = instance().get()) return alive;
        Node& node = engine().scenes().keptScene().addRoot(dottedTypeName(typeid(T)) + ".mono");
        node.keepAcrossScenes();
        T* made = &node.template add<T>();
        instance() = made;
        detail::logSingletonCreated();
        return made;
    }
    static T* GetInstance() { return Instance(); }

private:
    static Ref<T>& instance() {
        static Ref<T> held;
        return held;
    }
};

} // namespace pellomar
