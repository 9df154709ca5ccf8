// The node pools of the drum score panel. `DrumGameObjectPool` keeps hidden nodes by kind, each kind made from its
// template of `DrumGamePrefabsPathManager`, plus lists of lyric, fret-number and fret-mark nodes; `DrumObjectPool`
// is one list of beat items. Both live on the drum practice's template and make themselves reachable through their
// statics as they are created, which is how the panel finds them: both must exist before the panel starts.
//
// Pools hand out the oldest stored node first. Main thread only.
#pragma once

#include "notation/strip/kind_pools.h"
#include "platform/scene/behaviour.h"

#include <array>
#include <deque>
#include <functional>
#include <string>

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

class DrumGameObjectPool final : public Behaviour {
public:
    static void describe(Type<DrumGameObjectPool>& type);
    static inline Ref<DrumGameObjectPool> objPoolInstance;
    static constexpr int lyricsPoolMaxNum = 40;

    /// Loads the kinds' templates.
    void Init();
    /// A stored node of the kind (shown, handed to `actions`), else what `funcs` makes of the kind's template; none
    /// and "路径字典中不包含该键" for a kind without template.
    Node* GetGameObject(const std::string& objType, const KindPools::Factory& funcs,
                        const std::function<void(Node&)>& actions = {});
    /// Hides and stores the node, when the kind has been asked for since the last clear.
    void StoreObj(const std::string& objType, Node& obj);
    void DestroyPool(const std::string& objType) { pools_.DestroyPool(objType); }
    /// Forgets every kind's list (a restart).
    void clearKinds() { pools_.clear(); }
    bool hasList(const std::string& objType) const { return pools_.hasList(objType); }

    Node* GetLyricsObj(const Template* obj, Node& parentTrans);
    void RecycleLyricsObject(Node& obj);
    Node* GetFretNumberObj(const Template* obj);
    Node* GetFretXOObj(const Template* obj);
    void RecycleFretNumberObject(Node& obj);
    void RecycleFretXOObject(Node& obj);
    static void SetObjectParent(Node& obj, Node& parentTrans);
    /// Makes `lyricsPoolMaxNum` lyric nodes in advance under the pool's own node.
    void ResetPool();
    /// Destroys every waiting lyric node.
    void destroyLyrics();
    std::size_t lyricsWaiting() const { return lyricsPoolList.size(); }

    Ref<Node> lyricsObj, fretNumberObj, fretXOObj, gameObj;

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    static Node* takeOrMake(std::deque<Ref<Node>>& list, const Template* obj);

    std::deque<Ref<Node>> lyricsPoolList, fretNumberPoolList, fretXOPoolList;
    KindPools pools_;
};

class DrumObjectPool final : public Behaviour {
public:
    static void describe(Type<DrumObjectPool>& type);
    static constexpr int maxPoolNum = 40;
    static DrumObjectPool* GetInstance() { return objectPoolinstance.get(); }
    static void SetInstance(DrumObjectPool* pool) { objectPoolinstance.reset(pool); }

    /// The first stored node (shown), else a new copy of `obj`; `parentTrans` is not used.
    Node* GetObj(const Template* obj, Node* parentTrans = nullptr);
    void RecycleObject(Node& obj);
    static void SetObjectParent(Node& obj, Node& parentTrans) { DrumGameObjectPool::SetObjectParent(obj, parentTrans); }
    void ResetPool();
    /// Destroys every stored node and empties the list.
    void destroyAll();
    std::size_t waiting() const { return objPool.size(); }

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    static inline Ref<DrumObjectPool> objectPoolinstance;
    std::deque<Ref<Node>> objPool;
};

} // namespace pellomar
