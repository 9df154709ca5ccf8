#include "notation/drum/drum_pools.h"

#include "game_kit/base/little_game_assets.h"
#include "platform/script/template.h"
#include "platform/script/type.h"

namespace pellomar {

const std::array<KindTemplate, 8>& DrumGamePrefabsPathManager::kinds() {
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

void DrumGameObjectPool::describe(Type<DrumGameObjectPool>& type) {
    type.method("ResetPool", &DrumGameObjectPool::ResetPool);
}

void DrumGameObjectPool::onCreated() {
    objPoolInstance.reset(this);
    Init();
}

void DrumGameObjectPool::onDestroyed() {
    if (objPoolInstance.get() == this) objPoolInstance.reset();
}

void DrumGameObjectPool::Init() { pools_.load(DrumGamePrefabsPathManager::kinds()); }

Node* DrumGameObjectPool::GetGameObject(const std::string& objType, const KindPools::Factory& funcs,
                                        const std::function<void(Node&)>& actions) {
    Node* n = pools_.GetGameObject(objType, funcs, actions);
    gameObj.reset(n);
    return n;
}

void DrumGameObjectPool::StoreObj(const std::string& objType, Node& obj) { pools_.StoreObj(objType, obj); }

Node* DrumGameObjectPool::takeOrMake(std::deque<Ref<Node>>& list, const Template* obj) {
    while (!list.empty()) {
        Ref<Node> n = list.front();
        list.pop_front();
        if (!n) continue;
        n->setActive(true);
        return n.get();
    }
    if (!obj) return nullptr;
    return &obj->instantiate(nullptr);
}

void DrumGameObjectPool::SetObjectParent(Node& obj, Node& parentTrans) {
    obj.setParent(&parentTrans, false);
    obj.transform().setLocalPosition(glm::vec3(0));
    obj.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    obj.transform().setLocalScale(glm::vec3(1));
}

Node* DrumGameObjectPool::GetLyricsObj(const Template* obj, Node& parentTrans) {
    Node* n = takeOrMake(lyricsPoolList, obj);
    lyricsObj.reset(n);
    if (n) SetObjectParent(*n, parentTrans);
    return n;
}

void DrumGameObjectPool::RecycleLyricsObject(Node& obj) {
    obj.setActive(false);
    lyricsPoolList.emplace_back(&obj);
}

Node* DrumGameObjectPool::GetFretNumberObj(const Template* obj) {
    Node* n = takeOrMake(fretNumberPoolList, obj);
    fretNumberObj.reset(n);
    return n;
}

Node* DrumGameObjectPool::GetFretXOObj(const Template* obj) {
    Node* n = takeOrMake(fretXOPoolList, obj);
    fretXOObj.reset(n);
    return n;
}

void DrumGameObjectPool::RecycleFretNumberObject(Node& obj) {
    obj.setActive(false);
    fretNumberPoolList.emplace_back(&obj);
}

void DrumGameObjectPool::RecycleFretXOObject(Node& obj) {
    obj.setActive(false);
    fretXOPoolList.emplace_back(&obj);
}

void DrumGameObjectPool::ResetPool() {
    const Template* t = LittleGameAssets::Load(DrumGamePrefabsPathManager::LyricsItemPath);
    if (!t) return;
    for (int i = 0; i < lyricsPoolMaxNum; ++i) {
        Node& n = t->instantiate(&node());
        SetObjectParent(n, node());
        RecycleLyricsObject(n);
    }
}

void DrumGameObjectPool::destroyLyrics() {
    for (auto& n : lyricsPoolList)
        if (n) ::pellomar::destroy(*n);
    lyricsPoolList.clear();
}

void DrumObjectPool::describe(Type<DrumObjectPool>& type) { type.method("ResetPool", &DrumObjectPool::ResetPool); }

void DrumObjectPool::onCreated() { objectPoolinstance.reset(this); }

void DrumObjectPool::onDestroyed() {
    if (objectPoolinstance.get() == this) objectPoolinstance.reset();
}

Node* DrumObjectPool::GetObj(const Template* obj, Node*) {
    while (!objPool.empty()) {
        Ref<Node> n = objPool.front();
        objPool.pop_front();
        if (!n) continue;
        n->setActive(true);
        return n.get();
    }
    return obj ? &obj->instantiate(nullptr) : nullptr;
}

void DrumObjectPool::RecycleObject(Node& obj) {
    obj.setActive(false);
    objPool.emplace_back(&obj);
}

void DrumObjectPool::ResetPool() {
    const Template* t = LittleGameAssets::Load(DrumGamePrefabsPathManager::BeatItemPath);
    if (!t) return;
    for (int i = 0; i < maxPoolNum; ++i) {
        Node& n = t->instantiate(&node());
        SetObjectParent(n, node());
        RecycleObject(n);
    }
}

void DrumObjectPool::destroyAll() {
    for (auto& n : objPool)
        if (n) ::pellomar::destroy(*n);
    objPool.clear();
}

} // namespace pellomar
