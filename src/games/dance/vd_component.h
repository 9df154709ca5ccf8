// The dance line's small framework: plain objects that each wrap one scene node (tiles, decorations, panels, the
// camera), a factory that clones a template or wraps a node that is there, and stack pools kept by the element
// type's simple name. Nothing outside the dance line uses them.
#pragma once

#include "platform/scene/node.h"
#include "platform/base/lifetime.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace pellomar {
class RectTransform;
}

namespace pellomar::DanceLineGame {

/// A wrapper over one node: made over it (`Creat`), updated when its owner asks, freed with its node.
class VDComponent : public Trackable {
public:
    ~VDComponent() override = default;

    void Creat(Node& node);
    void Update() { OnUpdate(); }
    /// `Free`, then the node goes.
    void Destroy();

    Node* GetRoot() const { return root.get(); }
    Node* GetTransRoot() const { return root.get(); }
    RectTransform* GetRectTransRoot() const;

protected:
    virtual void Init() {}
    virtual void OnUpdate() {}
    virtual void Free() {}

    /// The wrapped node (its placement is its transform); none after `Destroy`.
    Ref<Node> root;
};

/// Makes wrappers.
class VDUtils {
public:
    static VDUtils& Instance();

    /// A copy of `prefab` under `parent`, inactive, at the parent's origin with no turn and scale 1, wrapped.
    template <class T>
    std::shared_ptr<T> CreateVD(const Node& prefab, Node& parent) {
        auto vd = std::make_shared<T>();
        vd->Creat(placeCopy(prefab, parent));
        return vd;
    }
    /// Wraps a node that is there.
    template <class T>
    std::shared_ptr<T> FindAndCreateVD(Node& node) {
        auto vd = std::make_shared<T>();
        vd->Creat(node);
        return vd;
    }

private:
    static Node& placeCopy(const Node& prefab, Node& parent);
};

/// A stack of idle elements: the last released comes back first. It never makes elements itself.
template <class T>
class VDObjectPool {
public:
    std::shared_ptr<T> Get() {
        if (m_Stack.empty()) return nullptr;
        auto top = m_Stack.back();
        m_Stack.pop_back();
        return top;
    }
    void Release(std::shared_ptr<T> element);
    int countInactive() const { return static_cast<int>(m_Stack.size()); }
    /// A count the owner keeps; no pool operation changes it.
    int countAll = 0;
    int countActive() const { return countAll - countInactive(); }

private:
    std::vector<std::shared_ptr<T>> m_Stack;
};

void logDoubleRelease();

template <class T>
void VDObjectPool<T>::Release(std::shared_ptr<T> element) {
    if (!m_Stack.empty() && m_Stack.back() == element) {
        logDoubleRelease();
        return;
    }
    m_Stack.push_back(std::move(element));
}

/// The pools, one a type's simple name (its name without namespaces).
class VDPoolManager {
public:
    static VDPoolManager& Instance();

    template <class T>
    std::shared_ptr<VDObjectPool<T>> CreatePool() {
        auto pool = std::make_shared<VDObjectPool<T>>();
        m_ObjectPools.insert_or_assign(simpleName(typeid(T)), Entry{std::type_index(typeid(T)), pool});
        return pool;
    }
    /// None without a pool, or when the pool of that name holds another type.
    template <class T>
    std::shared_ptr<VDObjectPool<T>> GetPool() const {
        auto it = m_ObjectPools.find(simpleName(typeid(T)));
        if (it == m_ObjectPools.end() || it->second.type != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<VDObjectPool<T>>(it->second.pool);
    }
    template <class T>
    std::shared_ptr<T> Get() const {
        auto pool = GetPool<T>();
        return pool ? pool->Get() : nullptr;
    }
    template <class T>
    void Release(std::shared_ptr<T> element) const {
        if (auto pool = GetPool<T>()) pool->Release(std::move(element));
    }

    static std::string simpleName(const std::type_info& type);

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> pool;
    };
    std::map<std::string, Entry> m_ObjectPools;
};

} // namespace pellomar::DanceLineGame
