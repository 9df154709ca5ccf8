/*
 * Hands out nodes by string key, reusing stored ones before making new ones. Two maps share the
 * keys: one holds the idle nodes, the other the templates for new copies. A key's list comes into
 * being with its first `GetGameObject`, and `StoreObj` accepts only keys that have one, so a
 * request has to come before a store.
 */
#include "game_kit/pools/game_object_pool.h"

#include "game_kit/base/little_game_assets.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
constexpr const char* kTag = "GameObjectPool";
}

void GameObjectPool::describe(Type<GameObjectPool>& type) {
    type.method("Init", &GameObjectPool::Init)
        .method("DestroyPool", &GameObjectPool::DestroyPool)
        .method("ResetPool", &GameObjectPool::ResetPool);
}

void GameObjectPool::onCreated() {
    objPoolInstance.reset(this);
    Init();
}

// A template that fails to load gets no entry, so a later request for its key ends in the logged
// null result.
void GameObjectPool::Init() {
    if (const Template* star = LittleGameAssets::Load(PrefabsPath::flyStarPath)) objCloneDic["star"] = star;
    if (const Template* score = LittleGameAssets::Load(PrefabsPath::scoreTextPath)) objCloneDic["score"] = score;
}

std::vector<Ref<Node>>* GameObjectPool::listOf(const std::string& objType) {
    auto it = gameObjPoolDic.find(objType);
    return it == gameObjPoolDic.end() ? nullptr : &it->second;
}

// `active` runs only for a reused object, after it is switched on; a new one is left to `func`.
// `gameObj` likewise changes only on reuse.
Node* GameObjectPool::GetGameObject(const std::string& objType, const std::function<Node*(const Template&)>& func,
                                    const std::function<void(Node&)>& active) {
    if (std::vector<Ref<Node>>* list = listOf(objType)) {
        // Objects destroyed while stored are passed over.
        while (!list->empty()) {
            Ref<Node> first = list->front();
            list->erase(list->begin());
            if (!first || first->destroyed()) continue;
            gameObj = first;
            first->setActive(true);
            if (active) active(*first);
            return first.get();
        }
    } else {
        // Makes the empty list even if the template lookup below fails, so objects can be stored
        // under this key from now on.
        gameObjPoolDic[objType];
    }
    auto cached = objCloneDic.find(objType);
    if (cached == objCloneDic.end() || !cached->second) {
        Log::E(kTag, "路径字典中不包含该键 " + objType, false);
        return nullptr;
    }
    return func ? func(*cached->second) : nullptr;
}

Node* GameObjectPool::GetGameObject(const std::string& objType, const std::string& path) {
    // The first template loaded for a key stays, and a different `path` later has no effect. A
    // failed load is not cached, so the next call tries again.
    if (!objCloneDic.count(objType))
        if (const Template* loaded = LittleGameAssets::Load(path)) objCloneDic[objType] = loaded;
    return GetGameObject(objType, [](const Template& prefab) { return &CreateGameObject(prefab); });
}

Node& GameObjectPool::CreateGameObject(const Template& prefab) {
    Node& copy = prefab.instantiate(nullptr);
    copy.transform().setLocalPosition(glm::vec3(0));
    copy.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    copy.transform().setLocalScale(glm::vec3(1));
    return copy;
}

// The list is not searched for duplicates, so hand each object in once per use.
void GameObjectPool::StoreObj(const std::string& objType, Node& obj) {
    std::vector<Ref<Node>>* list = listOf(objType);
    if (!list) return;
    list->emplace_back(&obj);
    obj.setActive(false);
    obj.setName("clone");
}

// The cached template stays, so the next request for the key starts a new list and makes a fresh
// copy.
void GameObjectPool::DestroyPool(const std::string& objType) { gameObjPoolDic.erase(objType); }

void GameObjectPool::SetObjectParent(Node& obj, Node& parentTrans) {
    obj.setParent(&parentTrans, true);
    // Local values are relative to the parent, so they are written after the parenting.
    obj.transform().setLocalPosition(glm::vec3(0));
    obj.transform().setLocalScale(glm::vec3(1));
    obj.transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void GameObjectPool::ResetPool() { LittleGameAssets::Load("ZqGame/Prefabs/LyricsItem"); }

} // namespace pellomar
