// Object pools: objects grouped by a category, made, given back and destroyed by the owner's events, with a limit
// of free objects per category and an idle time after which they go; a plain pool of self-initialising elements;
// and the two scene variants with a parent node for their objects.
#pragma once

#include "platform/base/lifetime.h"
#include "utils/engine/singletons.h"
#include "utils/log/log.h"

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace pellomar {

// The objects of one category: deathList holds the free ones, useList those lent out. o_useTime is
// the clock at the last S_GetObj; giving an object back does not renew it.
template <class TCategory, class TObj>
struct C_Pool {
    TCategory key{};
    std::list<TObj> deathList;
    std::list<TObj> useList;
    int o_Max存活Number = 20;
    float o_Max存活Time = 160;
    float o_useTime = 0;
};

// Lends objects from per-category records and leaves making, resetting and destroying to the three
// events. TObj acts as a handle: it must be copyable, default-constructible, testable for empty,
// comparable and hashable. TCategory needs an ordering for the map.
template <class TCategory, class TObj>
class CObjectPool {
public:
    static constexpr std::string_view tag = "C_ObjectPool0";
    using Pool = C_Pool<TCategory, TObj>;

    virtual ~CObjectPool() = default;

    std::function<TObj(const TCategory&)> d_ObjCreateEvent;
    std::function<void(const TCategory&, TObj&)> d_ObjDeathEvent;
    std::function<void(const TCategory&, TObj&)> d_ObjDestroyEvent;
    std::map<TCategory, Pool> o_poolDic;
    float currentTime = 0;
    float last_refreshTime = 0;

    /// A free object of the category, or a batch of new ones (3 when `batchCreateNumber` is 0 or less); empty when
    /// the create event is missing or makes nothing.
    TObj S_GetObj(const TCategory& onlyId, int batchCreateNumber = 5) {
        // Tested before record(), so a call without a create event leaves no empty record behind.
        if (!d_ObjCreateEvent) {
            Log::E(tag, "错误_对象池创建事件不能为null " + std::string(typeid(TObj).name()));
            return TObj{};
        }
        Pool& pool = record(onlyId);
        if (pool.deathList.empty()) {
            int count = batchCreateNumber <= 0 ? 3 : batchCreateNumber;
            for (int n = 0; n < count; ++n) {
                TObj made = d_ObjCreateEvent(onlyId);
                if (!made) {
                    Log::EF(tag, "对象池创建物体==null {0}", toText(onlyId));
                    // Objects made earlier in the same batch stay in deathList and serve the next
                    // request, although this call returns an empty one.
                    return TObj{};
                }
                pool.deathList.push_back(std::move(made));
            }
        }
        TObj taken = std::move(pool.deathList.front());
        pool.deathList.pop_front();
        // The pool keeps a copy of the handle, so that giveBack can find it and the calls without
        // an object can take back everything lent.
        pool.useList.push_back(taken);
        pool.o_useTime = currentTime;
        return taken;
    }

    void S_SetToDeathList(const TCategory& onlyId, TObj obj) {
        if (isEmpty(onlyId)) {
            Log::E(tag, "错误_对象池死亡事件___assetsOnlyPath不能为null ");
            return;
        }
        if (!obj) {
            Log::E(tag, "错误_对象池死亡事件___value不能为null ");
            return;
        }
        if (!d_ObjCreateEvent) {
            Log::E(tag, "错误_对象池死亡事件__d_ObjCreateEvent不能为null " + std::string(typeid(TObj).name()));
            return;
        }
        // An unknown category is only logged: record() then creates it, and the object is taken in
        // like any other.
        if (!o_poolDic.contains(onlyId))
            Log::E(tag, "错误_对象池死亡事件...莫名其妙出现的对象__未使用对象池创建却往死亡对象池里添加 " +
                            std::string(typeid(TObj).name()));
        giveBack(record(onlyId), onlyId, std::move(obj));
    }
    void S_SetToDeathList(const TCategory& onlyId) {
        if (isEmpty(onlyId)) {
            Log::E(tag, "错误_对象池死亡事件___assetsOnlyPath不能为null ");
            return;
        }
        auto found = o_poolDic.find(onlyId);
        if (found == o_poolDic.end()) return;
        // Loops over a copy, because giveBack erases from useList while the loop runs.
        std::list<TObj> inUse = found->second.useList;
        for (TObj& obj : inUse) giveBack(found->second, onlyId, obj);
    }
    // Takes back the lent objects of every category; free ones beyond a category's limit are
    // destroyed as in a single return.
    void S_SetToDeathList() {
        for (auto& [id, pool] : o_poolDic) {
            std::list<TObj> inUse = pool.useList;
            for (TObj& obj : inUse) giveBack(pool, id, obj);
        }
    }
    // The new limit takes effect at the next returns and destroys no object already free. The
    // settings live in the record, so a category whose record was erased starts again from the
    // defaults.
    void S_SetInfo(const TCategory& onlyId, int maxSurvivalNumber, float maxSurvivalTime) {
        Pool& pool = record(onlyId);
        pool.o_Max存活Number = maxSurvivalNumber;
        pool.o_Max存活Time = maxSurvivalTime;
    }
    /// Advances the pool's clock; at most once a second of it, free objects idle too long are destroyed.
    void S_Update(float time) {
        currentTime = time;
        if (currentTime - last_refreshTime < 1) return;
        last_refreshTime = currentTime;
        // The ids are gathered first, since erasing a record inside a loop over the map would
        // invalidate its iterator.
        std::vector<TCategory> ids;
        for (const auto& entry : o_poolDic) ids.push_back(entry.first);
        for (const TCategory& id : ids) {
            Pool& pool = o_poolDic.at(id);
            if (currentTime - pool.o_useTime > pool.o_Max存活Time) {
                for (TObj& obj : pool.deathList)
                    if (d_ObjDestroyEvent) d_ObjDestroyEvent(id, obj);
                pool.deathList.clear();
            }
            // A record goes only once it holds nothing: free objects are destroyed first, never just forgotten.
            if (pool.useList.empty() && pool.deathList.empty()) o_poolDic.erase(id);
        }
    }
    // Destroys the free objects and drops the record. Objects still in use are not destroyed, only
    // forgotten, and giving one back later logs an unknown category unless a new record was made
    // meanwhile.
    virtual void Clear(const std::vector<TCategory>& onlyIds) {
        for (const TCategory& id : onlyIds) {
            auto found = o_poolDic.find(id);
            if (found == o_poolDic.end()) continue;
            for (TObj& obj : found->second.deathList)
                if (d_ObjDestroyEvent) d_ObjDestroyEvent(id, obj);
            o_poolDic.erase(found);
        }
    }
    // Empties the free lists but keeps the records, their limits and the objects in use. Without a
    // destroy event it does nothing, so the free objects stay available.
    virtual void Clear() {
        if (!d_ObjDestroyEvent) return;
        for (auto& [id, pool] : o_poolDic) {
            for (TObj& obj : pool.deathList) d_ObjDestroyEvent(id, obj);
            pool.deathList.clear();
        }
    }

private:
    // Finds or creates the record. The reference stays valid while other categories are added,
    // because std::map does not move its entries.
    Pool& record(const TCategory& onlyId) {
        auto [it, made] = o_poolDic.try_emplace(onlyId);
        if (made) it->second.key = onlyId;
        return it->second;
    }
    // Takes obj by value, so it outlives its entry in useList. The death event runs first, before
    // the lists are looked at.
    void giveBack(Pool& pool, const TCategory& id, TObj obj) {
        if (d_ObjDeathEvent) d_ObjDeathEvent(id, obj);
        if (auto used = std::find(pool.useList.begin(), pool.useList.end(), obj); used != pool.useList.end())
            pool.useList.erase(used);
        // An object listed twice as free would later be lent to two takers at once.
        if (std::find(pool.deathList.begin(), pool.deathList.end(), obj) != pool.deathList.end()) {
            Log::EF(tag, "对象池__元素重复死亡_____{0}_______{1}___{2}_", typeid(TObj).name(), toText(id),
                    static_cast<long long>(std::hash<TObj>{}(obj)));
            return;
        }
        // With a limit of 20, an object returned while 20 are free is destroyed instead of kept.
        // The cast to int makes a limit of 0 or less keep none.
        if (static_cast<int>(pool.deathList.size()) < pool.o_Max存活Number) pool.deathList.push_back(std::move(obj));
        else if (d_ObjDestroyEvent) d_ObjDestroyEvent(id, obj);
    }
    // Numeric and other categories without empty() are never refused.
    template <class T>
    static bool isEmpty(const T& v) {
        if constexpr (requires { v.empty(); }) return v.empty();
        else return false;
    }
};

/// Elements that prepare themselves for their category.
template <class idT>
class I_WeObjectPool {
public:
    virtual ~I_WeObjectPool() = default;
    virtual void S_Init(const idT& onlyId) = 0;
};

// The simpler pool: it makes elements itself with make_shared, and has no events, limit or idle
// time, so free elements pile up until Clear. The type asked for must derive from TValue and offer
// S_Init.
template <class TCategory, class TValue>
class CWeObjectPool {
public:
    static constexpr std::string_view tag = "C_WeObjectPool0";
    using Ptr = std::shared_ptr<TValue>;
    virtual ~CWeObjectPool() = default;

    std::map<TCategory, std::list<Ptr>> deathDic;
    std::map<TCategory, std::list<Ptr>> useDic;

    /// A free element of the category, made (3 when the batch is 0 or less) and initialised when none is free;
    /// empty when the first free one is not a `class2T`.
    template <class class2T>
    std::shared_ptr<class2T> S_GetObj(const TCategory& onlyId, int batchCreateNumber = 5) {
        std::list<Ptr>& free = deathDic[onlyId];
        if (free.empty()) {
            int count = batchCreateNumber <= 0 ? 3 : batchCreateNumber;
            for (int n = 0; n < count; ++n) {
                auto made = std::make_shared<class2T>();
                // Runs once, when the element is made; a reused element is handed out as it was
                // returned.
                made->S_Init(onlyId);
                free.push_back(made);
            }
        }
        // The cast comes before pop_front, so a front element of another type stays free and the
        // call changes nothing.
        auto taken = std::dynamic_pointer_cast<class2T>(free.front());
        if (!taken) return nullptr;
        free.pop_front();
        useDic[onlyId].push_back(taken);
        return taken;
    }
    void S_SetToDeathList(const TCategory& onlyId, const Ptr& obj) {
        if constexpr (requires { onlyId.empty(); })
            if (onlyId.empty()) {
                Log::E(tag, "错误_对象池死亡事件___assetsOnlyPath不能为null ");
                return;
            }
        if (!obj) {
            Log::E(tag, "错误_对象池死亡事件___obj不能为null ");
            return;
        }
        // An element that was never lent is accepted as well and joins the free list of this
        // category.
        std::list<Ptr>& free = deathDic[onlyId];
        if (std::find(free.begin(), free.end(), obj) != free.end()) {
            Log::EF(tag, "对象池__元素重复死亡_____{0}_______{1}___{2}_", typeid(TValue).name(), toText(onlyId),
                    static_cast<long long>(std::hash<Ptr>{}(obj)));
            return;
        }
        // Removed from use only after the duplicate test, so an element is never listed as both
        // lent and free in its category.
        useDic[onlyId].remove(obj);
        free.push_back(obj);
    }
    // Only the pool's own pointers go; an element that someone else still holds lives on.
    virtual void Clear() {
        deathDic.clear();
        useDic.clear();
    }
};

/// A pool of scene objects with a parent node for them, made on first request and destroyed by `Clear`.
template <class TKey, class TObj>
class OpxObjectPool : public CObjectPool<TKey, TObj> {
public:
    // Makes the parent node on first request, and again after Clear has reset the reference. The
    // pool puts nothing under it by itself; that is left to the code that makes the objects.
    Node& ObjectPoolFather() {
        if (Node* alive = objectPoolFather.get()) return *alive;
        std::string name = dottedTypeName(typeid(TObj));
        // Keeps what follows the last dot: "a.b.Car" gives the node name
        // "Car.OpxObjectPool.Father". A name without a dot is used whole.
        name = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
        objectPoolFather = &createNode(name + ".OpxObjectPool.Father");
        return *objectPoolFather.get();
    }
    // The base goes first, so destroy events run while the parent node still exists. This override
    // hides the base's Clear for chosen ids, which the using declaration brings back.
    void Clear() override {
        CObjectPool<TKey, TObj>::Clear();
        if (Node* father = objectPoolFather.get()) destroyNow(*father);
        objectPoolFather = nullptr;
    }
    using CObjectPool<TKey, TObj>::Clear;
    Ref<Node> objectPoolFather;
};

// Adds the same on-demand parent node to the self-initialising pool.
template <class TKey, class TValue>
class OpxWeObjectPool : public CWeObjectPool<TKey, TValue> {
public:
    Node& ObjectPoolFather() {
        if (Node* alive = objectPoolFather.get()) return *alive;
        std::string name = dottedTypeName(typeid(TValue));
        name = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
        objectPoolFather = &createNode(name + ".OpxWeObjectPool.Father");
        return *objectPoolFather.get();
    }
    // Lets go of the pooled elements first, then destroys the node if one was made and resets the
    // reference, so a later request makes a new node.
    void Clear() override {
        CWeObjectPool<TKey, TValue>::Clear();
        if (Node* father = objectPoolFather.get()) destroyNow(*father);
        objectPoolFather = nullptr;
    }
    Ref<Node> objectPoolFather;
};

} // namespace pellomar
