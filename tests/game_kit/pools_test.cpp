/*
 * Exercises two pools that hand out node copies and take them back for reuse. The first is keyed
 * by template node and used through static calls: a template must be registered with CreatePool
 * before its copies are counted and kept, otherwise recycling destroys them. The second is a
 * component keyed by string, which loads a template by path when it has nothing stored under the
 * key. Identity checks on node addresses tell a reused copy from a fresh one.
 */
#include "game_kit/pools/game_object_pool.h"
#include "game_kit/pools/zq_external_game_object_pool.h"
#include "game_kit/register_types.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/layer_world.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using ZqGame::Utils::ZqExternalGameObjectPool;
using Pool = ZqExternalGameObjectPool;

class PoolTest : public ::testing::Test {
protected:
    // The template is itself a live root in the scene, so a test can hide it and compare its flag
    // with that of its copies.
    PoolTest() {
        prefab = &world.scene().addRoot("note");
        prefab->addChild("head");
        lane = &world.scene().addRoot("lane");
    }
    testing::TestWorld world;
    Node* prefab;
    Node* lane;
};

TEST_F(PoolTest, AnUnpooledTemplateMakesFreshCopiesThatRecyclingDestroys) {
    Node& a = Pool::Spawn(*prefab, lane, {5, 0, 0});
    Node& b = Pool::Spawn(*prefab, lane);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.parent(), lane);
    EXPECT_EQ(a.transform().localPosition().x, 5);
    EXPECT_EQ(Pool::CountSpawned(*prefab), 0);
    EXPECT_FALSE(Pool::IsSpawned(a));
    // The tracking reference turns false once its node is destroyed, so it can be tested where the
    // plain reference a could not. A frame runs before the check to let the destruction take
    // effect.
    Ref<Node> gone(&a);
    Pool::Recycle(a);
    world.frames(1);
    EXPECT_FALSE(gone);
}

TEST_F(PoolTest, CopiesOfAHiddenTemplateComeOutShownPooledOrNot) {
    prefab->setActive(false);
    EXPECT_TRUE(Pool::Spawn(*prefab, lane).activeSelf());
    // A size of 0 stores no copies but still registers the template, so the next Spawn takes the
    // pooled path with an empty store and has to make a copy.
    Pool::CreatePool(prefab, 0);
    EXPECT_TRUE(Pool::Spawn(*prefab, lane).activeSelf());
    EXPECT_FALSE(prefab->activeSelf());
}

TEST_F(PoolTest, RecycledCopiesComeBackFirstInFirstOut) {
    Pool::CreatePool(prefab, 0);
    Node& first = Pool::Spawn(*prefab, lane);
    Node& second = Pool::Spawn(*prefab, lane);
    EXPECT_EQ(Pool::CountSpawned(*prefab), 2);
    EXPECT_TRUE(Pool::IsSpawned(first));
    // The order of these two calls decides the reuse: first goes in before second, so the next
    // Spawn must return first.
    Pool::Recycle(first);
    Pool::Recycle(second);
    EXPECT_EQ(Pool::CountPooled(*prefab), 2);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.parent(), &Pool::instance().node());
    Node& again = Pool::Spawn(*prefab, lane, {1, 2, 0});
    EXPECT_EQ(&again, &first);
    EXPECT_TRUE(again.activeSelf());
    EXPECT_EQ(again.parent(), lane);
    EXPECT_EQ(again.transform().localPosition().y, 2);
    EXPECT_EQ(Pool::CountPooled(*prefab), 1);
}

TEST_F(PoolTest, APoolOfThreeStartsInactiveAndTheTemplateKeepsItsFlag) {
    Pool::CreatePool(prefab, 3);
    EXPECT_EQ(Pool::CountPooled(*prefab), 3);
    EXPECT_EQ(Pool::CountAllPooled(), 3);
    EXPECT_TRUE(prefab->activeSelf());
    for (Node* copy : ZqExternalGameObjectPoolExtensions::GetPooled(*prefab)) {
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->parent(), &Pool::instance().node());
    }
    Pool::CreatePool(prefab, 10);
    EXPECT_EQ(Pool::CountPooled(*prefab), 3) << "a second call adds nothing";
}

TEST_F(PoolTest, StoredCopiesDestroyedElsewhereAreSkipped) {
    Pool::CreatePool(prefab, 2);
    std::vector<Node*> stored;
    Pool::GetPooled(*prefab, stored, false);
    // This copy is gone while the pool still lists it. Spawn has to pass over the dead entry and
    // return the next live one; stored[0] must not be read after this.
    destroyNow(*stored[0]);
    Node& spawned = Pool::Spawn(*prefab);
    EXPECT_EQ(&spawned, stored[1]);
}

TEST_F(PoolTest, RecycleAllAndDestroyAll) {
    Pool::CreatePool(prefab, 0);
    Node& a = Pool::Spawn(*prefab, lane);
    Pool::Spawn(*prefab, lane);
    std::vector<Node*> spawned;
    EXPECT_EQ(Pool::GetSpawned(*prefab, spawned, false).size(), 2u);
    Pool::RecycleAll();
    EXPECT_EQ(Pool::CountSpawned(*prefab), 0);
    EXPECT_EQ(Pool::CountPooled(*prefab), 2);
    Ref<Node> aRef(&a);
    // One of the two stored copies goes out again, so DestroyAll meets one spawned and one stored.
    // The copy behind aRef must be gone whichever of the two it is.
    Pool::Spawn(*prefab, lane);
    Pool::DestroyAll(*prefab);
    world.frames(1);
    EXPECT_FALSE(aRef);
    EXPECT_EQ(Pool::CountPooled(*prefab), 0);
    Node& fresh = Pool::Spawn(*prefab, lane);
    EXPECT_TRUE(Pool::IsSpawned(fresh)) << "the template stays pooled";
}

TEST_F(PoolTest, RecyclingTwiceDestroysTheCopy) {
    Pool::CreatePool(prefab, 0);
    Node& a = Pool::Spawn(*prefab, lane);
    Pool::Recycle(a);
    Ref<Node> ref(&a);
    // The copy is already stored here. The second call destroys it and also takes it out of the
    // store, so the count is 0 and the next Spawn cannot return a dead node.
    Pool::Recycle(a);
    world.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Pool::CountPooled(*prefab), 0);
    Node& next = Pool::Spawn(*prefab, lane);
    EXPECT_TRUE(next.activeSelf());
}

TEST_F(PoolTest, StartupPoolsAreMadeOnceWhenThePoolWakes) {
    auto& registry = Registry::global();
    pellomar::testing::registerLayers<pellomar::testing::Layer::GameKit>(registry);
    Node& holder = world.scene().addRoot("pools");
    // The holder is inactive while the component is added, so it does not wake until startupPools
    // is filled in. Activating it then makes the four copies; with an active holder the list would
    // still be empty on waking.
    holder.setActive(false);
    auto& pool = holder.add<ZqExternalGameObjectPool>();
    pool.startupPools = {{4, Ref<Node>(prefab)}};
    holder.setActive(true);
    EXPECT_EQ(Pool::CountPooled(*prefab), 4);
    Pool::CreateStartupPools();
    EXPECT_EQ(Pool::CountPooled(*prefab), 4);
}

class GameObjectPoolTest : public ::testing::Test {
protected:
    GameObjectPoolTest() {
        // The fruit template is served from memory, and other paths fall through to the source
        // assets. The tests ask for "GSimple_Fruit/Prefabs/Fruit", which reaches this reader in
        // lower case with ".lua" added.
        TemplateLibrary::global().setSources({.read = [](std::string_view path) -> std::optional<std::string> {
            if (path == "gsimple_fruit/prefabs/fruit.lua") return R"(return group "Fruit" {})";
            return testing::sourceAsset(path);
        }});
        pool = &world.scene().addRoot("game").add<GameObjectPool>();
    }
    // The template library is global and outlives the fixture, so the sources are put back and the
    // library reset, or later tests would still read through this reader.
    ~GameObjectPoolTest() override {
        TemplateLibrary::global().setSources(TemplateLibrary::global().defaultSources());
        TemplateLibrary::global().reset();
    }
    testing::TestWorld world;
    GameObjectPool* pool;
};

TEST_F(GameObjectPoolTest, StoredObjectsComeBackActiveAndNamedClone) {
    EXPECT_EQ(GameObjectPool::objPoolInstance.get(), pool);
    Node* first = pool->GetGameObject("fruit", "GSimple_Fruit/Prefabs/Fruit");
    Node* second = pool->GetGameObject("fruit", "GSimple_Fruit/Prefabs/Fruit");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "nothing was stored, so two copies";
    // Storing hides the object and files it under its key, so the third request returns this node
    // instead of making another copy.
    pool->StoreObj("fruit", *first);
    EXPECT_FALSE(first->activeSelf());
    Node* third = pool->GetGameObject("fruit", "GSimple_Fruit/Prefabs/Fruit");
    EXPECT_EQ(third, first);
    EXPECT_TRUE(third->activeSelf());
    EXPECT_EQ(third->name(), "clone");
    EXPECT_EQ(pool->gameObj.get(), first);
}

TEST_F(GameObjectPoolTest, UnknownKeysGiveNothingAndLeaveObjectsAlone) {
    EXPECT_EQ(pool->GetGameObject("ghost", "no/such/path"), nullptr);
    Node& loose = world.scene().addRoot("loose");
    // No object was ever requested under this key, so StoreObj neither hides nor renames the node.
    pool->StoreObj("never", loose);
    EXPECT_TRUE(loose.activeSelf());
    EXPECT_EQ(loose.name(), "loose");
    Node& parent = world.scene().addRoot("parent");
    parent.transform().setLocalPosition({10, 10, 0});
    loose.transform().setLocalScale({3, 3, 3});
    // Reparenting also resets the local transform: the scale of 3 returns to 1 and the local
    // position is zero, although the parent stands at (10, 10, 0).
    GameObjectPool::SetObjectParent(loose, parent);
    EXPECT_EQ(loose.parent(), &parent);
    EXPECT_EQ(loose.transform().localPosition(), glm::vec3(0));
    EXPECT_EQ(loose.transform().localScale(), glm::vec3(1));
}

} // namespace
} // namespace pellomar
