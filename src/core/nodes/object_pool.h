// Named pools of ready-made nodes for renderers that draw thousands of small ones (note heads, stems, lyrics).
//
//   ObjectPool::getInstance().createPool("ccNode", 200, template);
//   Node* n = ObjectPool::getInstance().take("ccNode");   ...   ObjectPool::getInstance().put("ccNode-7", *n);
//
// Idle nodes are inactive and hang under the node "ObjectPoolRoot". Main thread only.
#pragma once

#include "platform/scene/behaviour.h"
#include "utils/engine/singletons.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class ObjectPool {
public:
    static ObjectPool& getInstance();
    static ObjectPool& getInstance1() { return getInstance(); }
    static ObjectPool& getInstance2();

    /// The root idle nodes hang under; made again when it was destroyed.
    Node& getPoolRootObject();
    /// (Re)creates a pool with `size` inactive copies of the template, which moves under the root.
    void createPool(const std::string& name, int size, Node& templateNode);
    bool hasPool(const std::string& name) const;
    /// How many nodes a pool keeps (more that come back are destroyed); 0 for an unknown pool.
    int poolSize(const std::string& name) const;
    /// An idle node, active again; a fresh copy (logged) when the pool is empty; null for an unknown pool.
    Node* take(const std::string& name);
    /// A node of the pool `name`, or a new child of `parent` with a UI rectangle when that pool is unknown or has
    /// nothing to copy; either way called `nodeName`, active under `parent`, unrotated and at scale 1.
    Node& takeOrAdd(const std::string& name, Node& parent, const std::string& nodeName);
    /// Gives a taken text node the text settings of its pool's template again (font, size, style, alignment,
    /// colour, overflow), so that what an earlier drawer set on it does not stay. Nothing for a pool without a
    /// text template.
    void restoreText(const std::string& name, Node& node) const;
    /// Returns a node: names starting "ccNode" share the pool "ccNode". A node that has no pool, or finds its pool
    /// full, is destroyed at once.
    void put(const std::string& name, Node& node);
    /// Destroys one pool's idle nodes and template; nodes of it still in use are destroyed when they come back.
    void removePool(const std::string& name);
    /// Destroys everything the pools hold and the root; the next `getInstance` starts afresh.
    void clear();

private:
    struct PoolState {
        std::vector<Ref<Node>> idle;
        Ref<Node> templateNode;
        int size = 0;
    };
    std::map<std::string, PoolState> pools_;
    Ref<Node> rootObject;
};

/// A component that makes `amount` inactive copies of one template on its first frame.
class Pool : public Behaviour {
public:
    static inline Ref<Pool> current;
    /// The first copy not active in the hierarchy; one more when all are in use and `willCreate` is set.
    Node* GetPoolObject();

    Ref<Node> poolObj;
    int amount = 3;
    bool willCreate = true;

protected:
    void onCreated() override { current.reset(this); }
    void onFirstFrame() override;

private:
    Node& makeCopy();
    std::vector<Ref<Node>> objs;
};

/// A pool per type text whose first element is the template.
class PoolMgr {
public:
    void CreatePool(const std::string& type, Node& templateNode);
    Node* GetObj(const std::string& type);
    void PushObj(const std::string& type, Node& node);

private:
    std::map<std::string, std::vector<Ref<Node>>> poolDic;
};

/// Idle objects and templates by type text, for single screens.
class Pools : public Singleton<Pools> {
public:
    Node* GetObject(const std::string& type, Node& templateNode);
    Node* GetObject(const std::string& type, const std::function<Node*(Node& templateNode)>& make,
                    const std::function<void(Node&)>& prepare = {});
    static Node& CreateObject(Node& templateNode);
    void StoreObj(const std::string& type, Node& node);
    void DestroyPool(const std::string& type);
    static void SetObjectParent(Node& node, Node& parent);
    void Init() {}

    Ref<Node> gameObj;

private:
    std::map<std::string, std::vector<Ref<Node>>> gameObjPoolDic;
    std::map<std::string, Ref<Node>> objCloneDic;
};

} // namespace pellomar
