/*
 * Ties each pool of the cursor fish to a static reference that follows the pool created last, and
 * gives both pools the prefabs they build from.
 */
#include "notation/fish/fish_pools.h"

#include "notation/fish/fish_strip.h"
#include "platform/script/type.h"

namespace pellomar {

namespace {
constexpr const char* kLyricsPrefill = "ZqGame/Prefabs/LyricsItem";
constexpr const char* kBeatPrefill = "ZqGame/Prefabs/BeatItem";
} // namespace

CursorFishGameObjectPool::CursorFishGameObjectPool()
    : StripGameObjectPool(FishStrip::FishGamePrefabsObjManager(), kLyricsPrefill) {}

void CursorFishGameObjectPool::describe(Type<CursorFishGameObjectPool>&) {}

void CursorFishGameObjectPool::onCreated() {
    objPoolInstance.reset(this);
    // The static is set before Init, so it already names this pool while Init runs.
    Init();
}

void CursorFishGameObjectPool::onDestroyed() {
    // A newer pool may have taken the static over; only its current holder clears it.
    if (objPoolInstance.get() == this) objPoolInstance.reset();
}

CursorFishObjectPool::CursorFishObjectPool() : StripObjectPool(kBeatPrefill) {}

void CursorFishObjectPool::describe(Type<CursorFishObjectPool>&) {}

void CursorFishObjectPool::onCreated() { objectPoolinstance.reset(this); }

void CursorFishObjectPool::onDestroyed() {
    if (objectPoolinstance.get() == this) objectPoolinstance.reset();
}

} // namespace pellomar
