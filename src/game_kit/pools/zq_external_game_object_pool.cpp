/*
 * Keeps idle copies per template and a record of each copy that `Spawn` hands out from a pooled
 * template. The static calls go through `instance()`, which finds or makes the pool component.
 * `Spawn` takes a copy from its template's list and records it; `Recycle` uses that record to find
 * the list again. Both maps are keyed by node address, and each entry also holds a reference that
 * shows whether the address still means the same node.
 */
#include "game_kit/pools/zq_external_game_object_pool.h"

#include "platform/script/codec.h"
#include "platform/script/type.h"
#include "utils/engine/singletons.h"

#include <algorithm>

namespace pellomar {

// Lets startup pools pass to and from script values as a table. Unknown keys are ignored and
// missing ones keep their defaults; a value that is no table gives size 0 and no prefab, which
// `CreatePool` then skips.
template <>
struct Codec<ZqGame::Utils::StartupPool> {
    static Value to(const ZqGame::Utils::StartupPool& p) {
        return Value(ValueEntries{{"size", Value(p.size)}, {"prefab", Codec<Ref<Node>>::to(p.prefab)}});
    }
    static ZqGame::Utils::StartupPool from(const Value& v) {
        ZqGame::Utils::StartupPool p;
        if (v.kind() != Value::Kind::Table) return p;
        for (const auto& [key, value] : v.asTable()) {
            if (key == "size") p.size = static_cast<int>(value.asInt());
            if (key == "prefab") p.prefab = Codec<Ref<Node>>::from(value);
        }
        return p;
    }
};

namespace ZqGame::Utils {

void ZqExternalGameObjectPool::describe(Type<ZqExternalGameObjectPool>& type) {
    type.field("startupPoolMode", &ZqExternalGameObjectPool::startupPoolMode)
        .field("startupPools", &ZqExternalGameObjectPool::startupPools)
        .staticMethod("CreateStartupPools", &ZqExternalGameObjectPool::CreateStartupPools);
}

ZqExternalGameObjectPool& ZqExternalGameObjectPool::instance() {
    // A component may still be referenced while its node is already destroyed, so both are checked
    // before the known pool is reused.
    if (ZqExternalGameObjectPool* known = instance_.get(); known && !known->node().destroyed()) return *known;
    ZqExternalGameObjectPool* pool = detail::findLiveComponent<ZqExternalGameObjectPool>();
    if (!pool) {
        Node& made = createNode("ZqExternalGameObjectPool");
        made.transform().setLocalPosition(glm::vec3(0));
        made.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        made.transform().setLocalScale(glm::vec3(1));
        pool = &made.add<ZqExternalGameObjectPool>();
    }
    instance_.reset(pool);
    return *pool;
}

void ZqExternalGameObjectPool::onCreated() {
    // Set before the startup pools are made, because `CreatePool` reaches the pool through
    // `instance()` and must land on this one.
    instance_.reset(this);
    if (startupPoolMode == StartupPoolMode::Awake) createStartupPools();
}

void ZqExternalGameObjectPool::onFirstFrame() {
    if (startupPoolMode == StartupPoolMode::Start) createStartupPools();
}

void ZqExternalGameObjectPool::CreateStartupPools() { instance().createStartupPools(); }

// Runs its loop once per pool component, whether the start mode or a manual call gets here first.
void ZqExternalGameObjectPool::createStartupPools() {
    if (startupPoolsCreated) return;
    startupPoolsCreated = true;
    for (const StartupPool& startup : startupPools) CreatePool(startup.prefab.get(), startup.size);
}

ZqExternalGameObjectPool::Pooled* ZqExternalGameObjectPool::pooledOf(const Node& prefab) {
    auto it = pooledObjects.find(&prefab);
    if (it == pooledObjects.end()) return nullptr;
    // An address can be reused after its node is gone. The old reference then no longer matches,
    // and the entry is dropped so that a new node does not inherit another template's list.
    if (it->second.prefab.get() != &prefab) {
        pooledObjects.erase(it);
        return nullptr;
    }
    return &it->second;
}

ZqExternalGameObjectPool::Spawned* ZqExternalGameObjectPool::spawnedOf(const Node& obj) {
    auto it = spawnedObjects.find(&obj);
    if (it == spawnedObjects.end()) return nullptr;
    if (it->second.obj.get() != &obj) {
        spawnedObjects.erase(it);
        return nullptr;
    }
    return &it->second;
}

// Does nothing for a template that already has a list, even if more copies are asked for: size 3
// followed by size 8 leaves 3. A size of 0 or less makes an empty list, which is enough for later
// spawns to be recorded.
void ZqExternalGameObjectPool::CreatePool(Node* prefab, int initialPoolSize) {
    if (!prefab) return;
    ZqExternalGameObjectPool& pool = instance();
    if (pool.pooledOf(*prefab)) return;
    Pooled& entry = pool.pooledObjects[prefab];
    entry.prefab.reset(prefab);
    if (initialPoolSize <= 0) return;
    // Copies are made while the template is off, so none of them wakes up.
    const bool wasActive = prefab->activeSelf();
    prefab->setActive(false);
    while (static_cast<int>(entry.stored.size()) < initialPoolSize)
        entry.stored.emplace_back(&clone(*prefab, &pool.node(), true));
    prefab->setActive(wasActive);
}

void ZqExternalGameObjectPool::place(Node& obj, Node* parent, glm::vec3 position, glm::quat rotation) {
    obj.setParent(parent, true);
    obj.transform().setLocalPosition(position);
    obj.transform().setLocalRotation(rotation);
}

// Without a list for the template, the copy is made and placed but not recorded, so a later
// `Recycle` destroys it.
Node& ZqExternalGameObjectPool::Spawn(Node& prefab, Node* parent, glm::vec3 position, glm::quat rotation) {
    ZqExternalGameObjectPool& pool = instance();
    Pooled* entry = pool.pooledOf(prefab);
    if (!entry) {
        Node& copy = clone(prefab, nullptr, false);
        place(copy, parent, position, rotation);
        copy.setActive(true);
        return copy;
    }
    while (!entry->stored.empty()) {
        Ref<Node> stored = entry->stored.front();
        entry->stored.pop_front();
        if (!stored || stored->destroyed()) continue;
        // Placed before it is switched on, so code that runs on activation sees the new parent and
        // position.
        place(*stored, parent, position, rotation);
        stored->setActive(true);
        // Assignment replaces a stale record left under the same address.
        pool.spawnedObjects[stored.get()] = Spawned{stored, Ref<Node>(&prefab)};
        return *stored;
    }
    Node& copy = clone(prefab, nullptr, false);
    place(copy, parent, position, rotation);
    copy.setActive(true);
    pool.spawnedObjects[&copy] = Spawned{Ref<Node>(&copy), Ref<Node>(&prefab)};
    return copy;
}

// A copy whose template is gone has no list to return to, so its record is dropped and it is
// destroyed. Storing a copy erases its record, so recycling it again without a spawn in between
// also destroys it.
void ZqExternalGameObjectPool::Recycle(Node& obj) {
    ZqExternalGameObjectPool& pool = instance();
    Spawned* spawned = pool.spawnedOf(obj);
    Node* prefab = spawned ? spawned->prefab.get() : nullptr;
    if (!prefab) {
        if (spawned) pool.spawnedObjects.erase(&obj);
        pellomar::destroy(obj);
        return;
    }
    Recycle(obj, *prefab);
}

// Does not ask for a spawn record, and gives `prefab` a list if it has none. Called directly, it
// can thus put a node into the pool that `Spawn` did not make.
void ZqExternalGameObjectPool::Recycle(Node& obj, Node& prefab) {
    ZqExternalGameObjectPool& pool = instance();
    Pooled* entry = pool.pooledOf(prefab);
    if (!entry) {
        entry = &pool.pooledObjects[&prefab];
        entry->prefab.reset(&prefab);
    }
    entry->stored.emplace_back(&obj);
    pool.spawnedObjects.erase(&obj);
    obj.setParent(&pool.node(), true);
    obj.setActive(false);
}

void ZqExternalGameObjectPool::RecycleAll(Node& prefab) {
    ZqExternalGameObjectPool& pool = instance();
    // Matches are gathered first because `Recycle` erases from `spawnedObjects`, which would
    // invalidate the iterator of this loop.
    for (auto& [key, spawned] : pool.spawnedObjects)
        if (spawned.prefab.get() == &prefab && spawned.obj) tempList.push_back(spawned.obj);
    for (Ref<Node>& obj : tempList)
        if (obj) Recycle(*obj);
    tempList.clear();
}

// Covers all templates; copies whose template is gone are destroyed by `Recycle` instead of
// stored.
void ZqExternalGameObjectPool::RecycleAll() {
    ZqExternalGameObjectPool& pool = instance();
    for (auto& [key, spawned] : pool.spawnedObjects)
        if (spawned.obj) tempList.push_back(spawned.obj);
    for (Ref<Node>& obj : tempList)
        if (obj) Recycle(*obj);
    tempList.clear();
    // Records of copies that someone else destroyed go too.
    std::erase_if(pool.spawnedObjects, [](const auto& item) { return !item.second.obj; });
}

// False also for a live copy of a template that had no list when it was spawned.
bool ZqExternalGameObjectPool::IsSpawned(const Node& obj) { return instance().spawnedOf(obj) != nullptr; }

int ZqExternalGameObjectPool::CountPooled(const Node& prefab) {
    const Pooled* entry = instance().pooledOf(prefab);
    if (!entry) return 0;
    // Stored copies may have been destroyed from outside, so the list's size can be higher than
    // this count.
    return static_cast<int>(std::count_if(entry->stored.begin(), entry->stored.end(),
                                          [](const Ref<Node>& n) { return n && !n->destroyed(); }));
}

// Walks the records of all templates, so the cost grows with everything spawned, not just with
// copies of `prefab`.
int ZqExternalGameObjectPool::CountSpawned(const Node& prefab) {
    int count = 0;
    for (auto& [key, spawned] : instance().spawnedObjects)
        if (spawned.obj && spawned.prefab.get() == &prefab) ++count;
    return count;
}

int ZqExternalGameObjectPool::CountAllPooled() {
    int count = 0;
    // Lists of vanished templates are skipped. That also keeps the map unchanged during the walk,
    // since `pooledOf` erases only entries whose template no longer matches.
    for (auto& [key, entry] : instance().pooledObjects)
        if (entry.prefab) count += CountPooled(*entry.prefab);
    return count;
}

// The pointers are plain and do not track their nodes, so use them before copies are destroyed.
std::vector<Node*>& ZqExternalGameObjectPool::GetPooled(const Node& prefab, std::vector<Node*>& list, bool appendList) {
    if (!appendList) list.clear();
    if (const Pooled* entry = instance().pooledOf(prefab))
        for (const Ref<Node>& n : entry->stored)
            if (n && !n->destroyed()) list.push_back(n.get());
    return list;
}

std::vector<Node*>& ZqExternalGameObjectPool::GetSpawned(const Node& prefab, std::vector<Node*>& list,
                                                         bool appendList) {
    if (!appendList) list.clear();
    for (auto& [key, spawned] : instance().spawnedObjects)
        if (spawned.obj && spawned.prefab.get() == &prefab) list.push_back(spawned.obj.get());
    return list;
}

// The emptied list stays, so the template is still pooled and copies now in use can be recycled
// into it later.
void ZqExternalGameObjectPool::DestroyPooled(const Node& prefab) {
    if (Pooled* entry = instance().pooledOf(prefab)) {
        for (Ref<Node>& n : entry->stored)
            if (n) pellomar::destroy(*n);
        entry->stored.clear();
    }
}

void ZqExternalGameObjectPool::DestroyAll(Node& prefab) {
    // Recycling comes first so that copies in use are in the list when it is destroyed; in the
    // other order they would survive as stored copies.
    RecycleAll(prefab);
    DestroyPooled(prefab);
}

// One list shared by the component versions of `GetPooled` and `GetSpawned`, which clear it on
// each call and copy the components out before returning.
std::vector<Node*>& ZqExternalGameObjectPool::scratch() {
    static std::vector<Node*> list;
    return list;
}

} // namespace ZqGame::Utils
} // namespace pellomar
