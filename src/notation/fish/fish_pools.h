// The cursor fish's two pools, carried by its strip's template: `CursorFishGameObjectPool` keeps chord cards, fret
// numbers and bar lines by kind (the strip's table `FishGamePrefabsObjManager`) with the lyrics beside them, and
// `CursorFishObjectPool` the beat nodes. Each registers itself in its static as it is
// created; a strip takes the pools of its own template, so that two strips on one screen never share nodes.
#pragma once

#include "notation/strip/strip_pools.h"

namespace pellomar {

template <class T>
class Type;

class CursorFishGameObjectPool final : public StripGameObjectPool {
public:
    static void describe(Type<CursorFishGameObjectPool>& type);
    /// The pool created last.
    static inline Ref<CursorFishGameObjectPool> objPoolInstance;
    CursorFishGameObjectPool();

protected:
    void onCreated() override;
    void onDestroyed() override;
};

class CursorFishObjectPool final : public StripObjectPool {
public:
    static void describe(Type<CursorFishObjectPool>& type);
    /// The pool created last.
    static CursorFishObjectPool* Instance() { return objectPoolinstance.get(); }
    static void Instance(CursorFishObjectPool* pool) { objectPoolinstance.reset(pool); }
    CursorFishObjectPool();

    /// Not read by the pool.
    bool isMove = true;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    static inline Ref<CursorFishObjectPool> objectPoolinstance;
};

} // namespace pellomar
