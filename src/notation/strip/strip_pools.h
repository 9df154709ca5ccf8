// The two scene pools of a scrolling strip (the cursor fish, the drum panel), as scripts its template carries: a
// pool by kind, each kind made from its row of the strip's template table, with lists of lyric, fret-number and
// fret-mark nodes beside it; and one list of beat nodes. Each strip's thin subclasses keep their own statics, set as
// they are created, through which the strip finds them.
//
//   struct CursorFishGameObjectPool final : StripGameObjectPool { ... : StripGameObjectPool(kinds, lyricsPath) };
//   Node* box = pool.GetGameObject("chore", &KindPools::CreateGameObject);   // a stored one, or a new copy
//   pool.StoreObj("chore", *box);                                           // hidden until asked for again
//
// Pools hand out the oldest stored node first and never reparent what they store. Main thread only.
#pragma once

#include "notation/strip/kind_pools.h"
#include "platform/scene/behaviour.h"

#include <functional>
#include <span>
#include <string>

namespace pellomar {

class Template;

template <class T>
class Type;

class StripGameObjectPool : public Behaviour {
public:
    static void describe(Type<StripGameObjectPool>& type);
    static constexpr int lyricsPoolMaxNum = 40;

    /// Loads the kinds' templates, once.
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
    /// Destroys every kind's waiting nodes and forgets the lists (a restart that builds its nodes anew).
    void destroyKinds() { pools_.destroyAll(); }
    bool hasList(const std::string& objType) const { return pools_.hasList(objType); }
    std::size_t waiting(const std::string& objType) const { return pools_.waiting(objType); }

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
    /// `kinds` and `lyricsPrefill` outlive the pool (a strip's static table).
    StripGameObjectPool(std::span<const KindTemplate> kinds, const char* lyricsPrefill);

private:
    std::span<const KindTemplate> kinds_;
    const char* lyricsPrefill_;
    bool loaded_ = false;
    NodeQueue lyricsPoolList, fretNumberPoolList, fretXOPoolList;
    KindPools pools_;
};

class StripObjectPool : public Behaviour {
public:
    static void describe(Type<StripObjectPool>& type);
    static constexpr int maxPoolNum = 40;

    /// The first stored node (shown), else a new copy of `obj`; `parentTrans` is not used.
    Node* GetObj(const Template* obj, Node* parentTrans = nullptr);
    void RecycleObject(Node& obj);
    /// Makes `maxPoolNum` beat nodes in advance under the pool's own node.
    void ResetPool();
    /// Destroys every stored node and empties the list.
    void destroyAll();
    std::size_t waiting() const { return objPool.size(); }

protected:
    explicit StripObjectPool(const char* prefill) : prefill_(prefill) {}

private:
    const char* prefill_;
    NodeQueue objPool;
};

} // namespace pellomar
