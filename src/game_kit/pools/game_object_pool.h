// A key-string pool owned by one game scene: "fruit" or "previewNote" names a template and the idle copies of it.
//
//   Node* fruit = GameObjectPool::objPoolInstance->GetGameObject("fruit", "GSimple_Fruit/Prefabs/Fruit");
//   GameObjectPool::SetObjectParent(*fruit, lane);
//   ...
//   GameObjectPool::objPoolInstance->StoreObj("fruit", *fruit);
//
// Only `StoreObj` puts objects into a list; the caller parents and places what it gets. Main thread only.
#pragma once

#include "platform/scene/behaviour.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;
class Template;

/// The shared templates the pool caches when it starts.
namespace PrefabsPath {
inline constexpr const char* flyStarPath = "Common/Prefabs/Prefabs/StarImg";
inline constexpr const char* scoreTextPath = "Common/Prefabs/Prefabs/AddScore";
} // namespace PrefabsPath

class GameObjectPool : public Behaviour {
public:
    static void describe(Type<GameObjectPool>& type);

    /// The pool made last.
    static inline Ref<GameObjectPool> objPoolInstance;

    /// Caches the star and score templates under "star" and "score".
    void Init();
    /// A stored object of the key, active again (and handed to `active`), else a new one from `func` with the
    /// key's cached template; null (logged) when the key has no template.
    Node* GetGameObject(const std::string& objType, const std::function<Node*(const Template&)>& func,
                        const std::function<void(Node&)>& active = {});
    /// The same, caching the template at `path` on first use and making new copies with `CreateGameObject`.
    Node* GetGameObject(const std::string& objType, const std::string& path);
    /// A copy of the template with no parent, at the origin, unrotated, at unit scale.
    static Node& CreateGameObject(const Template& prefab);
    /// Keeps `obj` under a key that has a list: deactivated and renamed "clone". Other keys leave it untouched.
    void StoreObj(const std::string& objType, Node& obj);
    /// Forgets the key's list; its objects are not destroyed.
    void DestroyPool(const std::string& objType);
    /// Parents `obj` and resets its local placement.
    static void SetObjectParent(Node& obj, Node& parentTrans);
    /// Only loads the lyrics template and keeps nothing.
    void ResetPool();

    /// The object handed out last from a list.
    Ref<Node> gameObj;

protected:
    void onCreated() override;

private:
    std::vector<Ref<Node>>* listOf(const std::string& objType);
    std::map<std::string, std::vector<Ref<Node>>> gameObjPoolDic;
    std::map<std::string, const Template*> objCloneDic;
};

} // namespace pellomar
