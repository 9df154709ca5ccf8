/*
 * Puts the kind pools and node queues behind scripts that live on a scene node. Init loads the
 * kind templates and has to run before GetGameObject can make new nodes; ResetPool fills the lyric
 * or beat queue in advance under the pool's own node. The Get methods take a stored node or make
 * one, and the Recycle methods hide it and queue it again.
 */
#include "notation/strip/strip_pools.h"

#include "game_kit/base/little_game_assets.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar {

StripGameObjectPool::StripGameObjectPool(std::span<const KindTemplate> kinds, const char* lyricsPrefill)
    : kinds_(kinds), lyricsPrefill_(lyricsPrefill) {}

void StripGameObjectPool::describe(Type<StripGameObjectPool>& type) {
    type.method("ResetPool", &StripGameObjectPool::ResetPool);
}

void StripObjectPool::describe(Type<StripObjectPool>& type) { type.method("ResetPool", &StripObjectPool::ResetPool); }

void StripGameObjectPool::Init() {
    if (loaded_) return;
    // Set before loading, so a template that failed to load is not tried again by a later Init.
    loaded_ = true;
    pools_.load(kinds_);
}

Node* StripGameObjectPool::GetGameObject(const std::string& objType, const KindPools::Factory& funcs,
                                         const std::function<void(Node&)>& actions) {
    Node* n = pools_.GetGameObject(objType, funcs, actions);
    gameObj.reset(n);
    return n;
}

void StripGameObjectPool::StoreObj(const std::string& objType, Node& obj) { pools_.StoreObj(objType, obj); }

void StripGameObjectPool::SetObjectParent(Node& obj, Node& parentTrans) {
    obj.setParent(&parentTrans, false);
    // Reset after the move, so the node sits at its new parent's origin whatever offset it had
    // under the old one.
    obj.transform().setLocalPosition(glm::vec3(0));
    obj.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    obj.transform().setLocalScale(glm::vec3(1));
}

Node* StripGameObjectPool::GetLyricsObj(const Template* obj, Node& parentTrans) {
    Node* n = lyricsPoolList.take(obj);
    lyricsObj.reset(n);
    // A stored node still hangs under its last parent, so reused and new nodes alike are moved
    // here.
    if (n) SetObjectParent(*n, parentTrans);
    return n;
}

void StripGameObjectPool::RecycleLyricsObject(Node& obj) {
    lyricsPoolList.recycle(obj);
}

// Unlike a lyric node, this one is not parented: a new copy has no parent and a stored one keeps
// its last, so the caller has to place it.
Node* StripGameObjectPool::GetFretNumberObj(const Template* obj) {
    Node* n = fretNumberPoolList.take(obj);
    fretNumberObj.reset(n);
    return n;
}

Node* StripGameObjectPool::GetFretXOObj(const Template* obj) {
    Node* n = fretXOPoolList.take(obj);
    fretXOObj.reset(n);
    return n;
}

void StripGameObjectPool::RecycleFretNumberObject(Node& obj) {
    fretNumberPoolList.recycle(obj);
}

void StripGameObjectPool::RecycleFretXOObject(Node& obj) {
    fretXOPoolList.recycle(obj);
}

void StripGameObjectPool::ResetPool() {
    const Template* t = LittleGameAssets::Load(lyricsPrefill_);
    if (!t) return;
    // Adds to what already waits instead of replacing it: a second call with none taken out leaves
    // 80 nodes.
    for (int i = 0; i < lyricsPoolMaxNum; ++i) {
        Node& n = t->instantiate(&node());
        SetObjectParent(n, node());
        RecycleLyricsObject(n);
    }
}

void StripGameObjectPool::destroyLyrics() { lyricsPoolList.destroyAll(); }

// `obj` matters only when no live node waits, so nodes recycled into this pool should be
// interchangeable.
Node* StripObjectPool::GetObj(const Template* obj, Node*) { return objPool.take(obj); }

void StripObjectPool::RecycleObject(Node& obj) { objPool.recycle(obj); }

void StripObjectPool::ResetPool() {
    const Template* t = LittleGameAssets::Load(prefill_);
    if (!t) return;
    for (int i = 0; i < maxPoolNum; ++i) {
        Node& n = t->instantiate(&node());
        // The node already has this parent; the call is here for the reset of its local transform.
        StripGameObjectPool::SetObjectParent(n, node());
        RecycleObject(n);
    }
}

void StripObjectPool::destroyAll() { objPool.destroyAll(); }

} // namespace pellomar
