/*
 * Binds the shared strip pools to the drum templates: constructors pass the paths down, and the
 * creation and destruction hooks set and clear each pool's static reference.
 */
#include "notation/drum/drum_pools.h"

#include "platform/script/type.h"

namespace pellomar {

const std::array<KindTemplate, 8>& DrumGamePrefabsPathManager::kinds() {
    // Built on the first call and kept until the program exits, so the returned reference stays
    // valid.
    static const std::array<KindTemplate, 8> table = {{
        {"chore", choreGameObjPath},
        {"fretOne", fretOneGameObjPath},
        {"fretTwo", fretTwoGameObjPath},
        {"choreXO", choreXOGameObjPath},
        {"fingerNum", fingerNumGameObjPath},
        {"drumBeat", DrumBeatGameObjPath},
        {"moveBG", MoveBGGameObjPath},
        {"drumNote", DrumNoteGameObjPath},
    }};
    return table;
}

DrumGameObjectPool::DrumGameObjectPool()
    : StripGameObjectPool(DrumGamePrefabsPathManager::kinds(), DrumGamePrefabsPathManager::LyricsItemPath) {}

void DrumGameObjectPool::describe(Type<DrumGameObjectPool>&) {}

void DrumGameObjectPool::onCreated() {
    objPoolInstance.reset(this);
    Init();
}

void DrumGameObjectPool::onDestroyed() {
    // With pools A then B created, the static holds B; destroying A must not clear it.
    if (objPoolInstance.get() == this) objPoolInstance.reset();
}

DrumObjectPool::DrumObjectPool() : StripObjectPool(DrumGamePrefabsPathManager::BeatItemPath) {}

void DrumObjectPool::describe(Type<DrumObjectPool>&) {}

void DrumObjectPool::onCreated() { objectPoolinstance.reset(this); }

void DrumObjectPool::onDestroyed() {
    // SetInstance may also have put another pool here, which must stay reachable.
    if (objectPoolinstance.get() == this) objectPoolinstance.reset();
}

} // namespace pellomar
