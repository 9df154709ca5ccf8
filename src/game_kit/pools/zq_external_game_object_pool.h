// Template-keyed pools for games that spawn many short-lived nodes (notes, beats, fruit, effects).
//
//   ZqExternalGameObjectPool::CreatePool(noteTemplate, 8);
//   Node& note = ZqExternalGameObjectPool::Spawn(noteTemplate, &lane, {x, 0, 0});
//   ...
//   ZqExternalGameObjectPool::Recycle(note);        // back into its template's list
//   ZqExternalGameObjectPool::RecycleAll();         // when a game starts its play again
//
// A template is "pooled" once it has a list, even an empty one. Only copies spawned from a pooled template are
// recorded; recycling anything else destroys it. Stored copies are reused first in, first out. The pool lives on a
// node of the active scene and goes with it; the next use finds or makes a new, empty one. Main thread only.
#pragma once

#include "platform/scene/behaviour.h"
#include "platform/scene/node.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <deque>
#include <unordered_map>
#include <vector>

namespace pellomar {

template <class T>
class Type;

namespace ZqGame::Utils {

enum class StartupPoolMode { Awake = 0, Start = 1, CallManually = 2 };

/// A pool to make when the pool starts: `size` copies of `prefab`.
struct StartupPool {
    int size = 0;
    Ref<Node> prefab;
};

class ZqExternalGameObjectPool : public Behaviour {
public:
    static void describe(Type<ZqExternalGameObjectPool>& type);

    /// The pool in use: the known one, else one found in the loaded scenes, else a new node
    /// "ZqExternalGameObjectPool" in the active scene.
    static ZqExternalGameObjectPool& instance();

    static void CreateStartupPools();
    static void CreatePool(Node* prefab, int initialPoolSize);

    static Node& Spawn(Node& prefab, Node* parent, glm::vec3 position, glm::quat rotation);
    static Node& Spawn(Node& prefab, Node* parent, glm::vec3 position) {
        return Spawn(prefab, parent, position, glm::quat(1, 0, 0, 0));
    }
    static Node& Spawn(Node& prefab, glm::vec3 position, glm::quat rotation) {
        return Spawn(prefab, nullptr, position, rotation);
    }
    static Node& Spawn(Node& prefab, Node* parent) { return Spawn(prefab, parent, glm::vec3(0)); }
    static Node& Spawn(Node& prefab, glm::vec3 position) { return Spawn(prefab, nullptr, position); }
    static Node& Spawn(Node& prefab) { return Spawn(prefab, nullptr, glm::vec3(0)); }

    static void Recycle(Node& obj);
    /// Puts `obj` into the list of `prefab` (the second step of `Recycle`).
    static void Recycle(Node& obj, Node& prefab);
    static void RecycleAll(Node& prefab);
    static void RecycleAll();

    static bool IsSpawned(const Node& obj);
    static int CountPooled(const Node& prefab);
    static int CountSpawned(const Node& prefab);
    static int CountAllPooled();
    /// Fills `list` (emptied first unless `appendList`) with the stored copies of `prefab`, and returns it.
    static std::vector<Node*>& GetPooled(const Node& prefab, std::vector<Node*>& list, bool appendList);
    static std::vector<Node*>& GetSpawned(const Node& prefab, std::vector<Node*>& list, bool appendList);
    static void DestroyPooled(const Node& prefab);
    static void DestroyAll(Node& prefab);

    // ---- The same over a component type: the template is the component's node.
    template <class T>
    static void CreatePool(T* prefab, int initialPoolSize) {
        CreatePool(prefab ? &prefab->node() : nullptr, initialPoolSize);
    }
    template <class T>
    static T* Spawn(T& prefab, Node* parent, glm::vec3 position, glm::quat rotation) {
        return Spawn(prefab.node(), parent, position, rotation).template get<T>();
    }
    template <class T>
    static T* Spawn(T& prefab, Node* parent, glm::vec3 position) {
        return Spawn(prefab.node(), parent, position).template get<T>();
    }
    template <class T>
    static T* Spawn(T& prefab, glm::vec3 position, glm::quat rotation) {
        return Spawn(prefab.node(), position, rotation).template get<T>();
    }
    template <class T>
    static T* Spawn(T& prefab, Node* parent) {
        return Spawn(prefab.node(), parent).template get<T>();
    }
    template <class T>
    static T* Spawn(T& prefab, glm::vec3 position) {
        return Spawn(prefab.node(), position).template get<T>();
    }
    template <class T>
    static T* Spawn(T& prefab) {
        return Spawn(prefab.node()).template get<T>();
    }
    template <class T>
    static void Recycle(T& obj) {
        Recycle(obj.node());
    }
    template <class T>
    static void RecycleAll(T& prefab) {
        RecycleAll(prefab.node());
    }
    template <class T>
    static int CountPooled(const T& prefab) {
        return CountPooled(prefab.node());
    }
    template <class T>
    static int CountSpawned(const T& prefab) {
        return CountSpawned(prefab.node());
    }
    /// The `T` of each stored copy; null for a copy without one.
    template <class T>
    static std::vector<T*>& GetPooled(const T& prefab, std::vector<T*>& list, bool appendList) {
        return componentsOf(GetPooled(prefab.node(), scratch(), false), list, appendList);
    }
    template <class T>
    static std::vector<T*>& GetSpawned(const T& prefab, std::vector<T*>& list, bool appendList) {
        return componentsOf(GetSpawned(prefab.node(), scratch(), false), list, appendList);
    }
    template <class T>
    static void DestroyPooled(const T& prefab) {
        DestroyPooled(prefab.node());
    }
    template <class T>
    static void DestroyAll(T& prefab) {
        DestroyAll(prefab.node());
    }

    StartupPoolMode startupPoolMode = StartupPoolMode::Awake;
    std::vector<StartupPool> startupPools;

protected:
    void onCreated() override;
    void onFirstFrame() override;

private:
    struct Pooled {
        Ref<Node> prefab;
        std::deque<Ref<Node>> stored;
    };
    struct Spawned {
        Ref<Node> obj;
        Ref<Node> prefab;
    };
    // Keyed by address; an entry whose node has gone is stale and dropped when met.
    Pooled* pooledOf(const Node& prefab);
    Spawned* spawnedOf(const Node& obj);
    void createStartupPools();
    static void place(Node& obj, Node* parent, glm::vec3 position, glm::quat rotation);
    static std::vector<Node*>& scratch();
    template <class T>
    static std::vector<T*>& componentsOf(const std::vector<Node*>& nodes, std::vector<T*>& list, bool appendList) {
        if (!appendList) list.clear();
        for (Node* n : nodes) list.push_back(n ? n->get<T>() : nullptr);
        return list;
    }

    static inline Ref<ZqExternalGameObjectPool> instance_;
    static inline std::vector<Ref<Node>> tempList;
    std::unordered_map<const Node*, Pooled> pooledObjects;
    std::unordered_map<const Node*, Spawned> spawnedObjects;
    bool startupPoolsCreated = false;
};

} // namespace ZqGame::Utils

/// The pool's operations written on a template or an object: `ZqExternalGameObjectPoolExtensions::Spawn(prefab)`.
namespace ZqExternalGameObjectPoolExtensions {
using Pool = ZqGame::Utils::ZqExternalGameObjectPool;
inline void CreatePool(Node* prefab) { Pool::CreatePool(prefab, 0); }
inline void CreatePool(Node* prefab, int initialPoolSize) { Pool::CreatePool(prefab, initialPoolSize); }
template <class T>
void CreatePool(T* prefab, int initialPoolSize = 0) {
    Pool::CreatePool(prefab, initialPoolSize);
}
template <class P, class... Args>
auto Spawn(P& prefab, Args&&... args) {
    return Pool::Spawn(prefab, std::forward<Args>(args)...);
}
template <class T>
void Recycle(T& obj) {
    Pool::Recycle(obj);
}
template <class T>
void RecycleAll(T& prefab) {
    Pool::RecycleAll(prefab);
}
template <class T>
int CountPooled(const T& prefab) {
    return Pool::CountPooled(prefab);
}
template <class T>
int CountSpawned(const T& prefab) {
    return Pool::CountSpawned(prefab);
}
template <class T, class L>
L& GetPooled(const T& prefab, L& list, bool appendList = false) {
    return Pool::GetPooled(prefab, list, appendList);
}
template <class T, class L>
L& GetSpawned(const T& prefab, L& list, bool appendList = false) {
    return Pool::GetSpawned(prefab, list, appendList);
}
inline std::vector<Node*> GetPooled(const Node& prefab) {
    std::vector<Node*> list;
    return Pool::GetPooled(prefab, list, false);
}
inline std::vector<Node*> GetSpawned(const Node& prefab) {
    std::vector<Node*> list;
    return Pool::GetSpawned(prefab, list, false);
}
template <class T>
void DestroyPooled(const T& prefab) {
    Pool::DestroyPooled(prefab);
}
template <class T>
void DestroyAll(T& prefab) {
    Pool::DestroyAll(prefab);
}
} // namespace ZqExternalGameObjectPoolExtensions

} // namespace pellomar
