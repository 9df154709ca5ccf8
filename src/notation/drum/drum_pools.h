// The node pools of the drum score panel. `DrumGameObjectPool` keeps hidden nodes by kind, each kind made from its
// template of `DrumGamePrefabsPathManager`, plus lists of lyric, fret-number and fret-mark nodes; `DrumObjectPool`
// is one list of beat items. Both live on the drum practice's template and make themselves reachable through their
// statics as they are created, which is how the panel finds them: both must exist before the panel starts.
//
// The pools themselves are the strips' shared ones (notation/strip/strip_pools.h). Main thread only.
#pragma once

#include "notation/strip/strip_pools.h"

#include <array>

namespace pellomar {

template <class T>
class Type;
class Template;

/// The template paths of the panel's pool kinds.
struct DrumGamePrefabsPathManager {
    static constexpr const char* choreGameObjPath = "ZqGame/Prefabs/ChorePic";
    static constexpr const char* fretOneGameObjPath = "ZqGame/Prefabs/FretOne";
    static constexpr const char* fretTwoGameObjPath = "ZqGame/Prefabs/FretTwo";
    static constexpr const char* choreXOGameObjPath = "ZqGame/Prefabs/FretXO";
    static constexpr const char* fingerNumGameObjPath = "ZqGame/Prefabs/FretNumber";
    static constexpr const char* DrumBeatGameObjPath = "ZqGame/Prefabs/DrumBeatItem";
    static constexpr const char* MoveBGGameObjPath = "ZqGame/Prefabs/MoveBGItem";
    static constexpr const char* DrumNoteGameObjPath = "ZqGame/Prefabs/DrumNoteItem";
    static constexpr const char* LyricsItemPath = "ZqGame/Prefabs/LyricsItem";
    static constexpr const char* BeatItemPath = "ZqGame/Prefabs/BeatItem";
    /// The kinds and their templates.
    static const std::array<KindTemplate, 8>& kinds();
};

class DrumGameObjectPool final : public StripGameObjectPool {
public:
    static void describe(Type<DrumGameObjectPool>& type);
    static inline Ref<DrumGameObjectPool> objPoolInstance;
    DrumGameObjectPool();

protected:
    void onCreated() override;
    void onDestroyed() override;
};

class DrumObjectPool final : public StripObjectPool {
public:
    static void describe(Type<DrumObjectPool>& type);
    static DrumObjectPool* GetInstance() { return objectPoolinstance.get(); }
    static void SetInstance(DrumObjectPool* pool) { objectPoolinstance.reset(pool); }
    static void SetObjectParent(Node& obj, Node& parentTrans) { StripGameObjectPool::SetObjectParent(obj, parentTrans); }
    DrumObjectPool();

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    static inline Ref<DrumObjectPool> objectPoolinstance;
};

} // namespace pellomar
