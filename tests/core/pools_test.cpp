/*
 * Follows nodes through the named pools of ObjectPool and through the GameObjectPanelExtend calls
 * that clone nodes or take them out of the tree. A node is taken from its pool, hung somewhere in
 * the scene, and on removal finds its way back by its name, while nodes without a pool are
 * destroyed. Ref<Node> serves as the witness, since it turns false once its node is gone. The
 * pools are a singleton, so state has to be cleared between tests.
 */
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// Templates are ordinary scene roots; createPool takes them over, and they are destroyed together
// with their pool.
class PoolTest : public ::testing::Test {
protected:
    // The pools and the removal handler outlive the fixture. This body runs before the world
    // member is destroyed, so pooled nodes are let go while their scene still exists. The handler
    // may hold references to locals of a finished test and must not be called again.
    ~PoolTest() override {
        ObjectPool::getInstance().clear();
        GameObjectPanelExtend::onRevemoFromParentHandle = nullptr;
    }
    Node& makeTemplate(const char* name) { return world.scene().addRoot(name); }
    ObjectPool& pools() { return ObjectPool::getInstance(); }
    testing::TestWorld world;
};

TEST_F(PoolTest, TakesIdleNodesAndCopiesWhenDry) {
    EXPECT_EQ(pools().take("never"), nullptr);
    pools().createPool("ccNode", 2, makeTemplate("t"));
    Node* a = pools().take("ccNode");
    Node* b = pools().take("ccNode");
    // The pool was filled with two, so this third node is a fresh copy and still counts as one of
    // the pool's kind.
    Node* c = pools().take("ccNode");
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(c->name(), "ccNode");
    c->transform().setLocalScale({3, 3, 1});
    // A suffix after the dash does not hide the pool: "ccNode-7" goes back to "ccNode". Returning
    // it also switches the node off and sets its scale back to 1.
    c->setName("ccNode-7");
    pools().put(c->name(), *c);
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform().localScale().x, 1);
    pools().put("ccNode", *b);
    // Taken before the node is put back, as the pointer alone could not tell that it has died.
    // With c and b idle the pool is at its size of 2, so a is destroyed instead of kept.
    Ref<Node> extra(a);
    pools().put("ccNode", *a); // the pool holds its two already
    EXPECT_FALSE(extra);
}

TEST_F(PoolTest, TakeOrAddGivesAPooledNodeOrANewChildReadyUnderTheParent) {
    Node& parent = world.scene().addRoot("parent");
    // No such pool: a new child with a UI rectangle.
    Node& made = pools().takeOrAdd("never", parent, "ccNode-1");
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_EQ(made.name(), "ccNode-1");
    EXPECT_NE(RectTransform::of(made), nullptr);
    // A pooled node comes out of the pool's root, renamed, active, unturned and at scale 1.
    pools().createPool("ccNode", 1, makeTemplate("t"));
    Node* idle = pools().take("ccNode");
    ASSERT_TRUE(idle);
    pools().put("ccNode", *idle);
    // Turned and scaled while it lies idle, after put has done its own reset, so the clean values
    // checked below must come from takeOrAdd.
    idle->transform().setLocalEulerAngles({0, 0, 40});
    idle->transform().setLocalScale({2, 2, 1});
    Node& taken = pools().takeOrAdd("ccNode", parent, "ccNode-2");
    EXPECT_EQ(&taken, idle);
    EXPECT_EQ(taken.parent(), &parent);
    EXPECT_EQ(taken.name(), "ccNode-2");
    EXPECT_TRUE(taken.activeSelf());
    EXPECT_FLOAT_EQ(taken.transform().localEulerAngles().z, 0);
    EXPECT_FLOAT_EQ(taken.transform().localScale().x, 1);
}

TEST_F(PoolTest, RecreatingAPoolRefillsIt) {
    Node& oldTemplate = makeTemplate("old");
    Ref<Node> oldOne(&oldTemplate);
    pools().createPool("lyricsNode", 3, oldTemplate);
    // Taken and put back at once to get hold of a node that is idle in the pool. Making the pool
    // again must destroy such nodes as well as the old template.
    Ref<Node> oldIdle(pools().take("lyricsNode"));
    pools().put("lyricsNode", *oldIdle);
    pools().createPool("lyricsNode", 2, makeTemplate("new"));
    EXPECT_FALSE(oldIdle);
    EXPECT_FALSE(oldOne) << "the old template goes with its pool";
    Node* n = pools().take("lyricsNode");
    ASSERT_TRUE(n);
    EXPECT_EQ(n->name(), "lyricsNode");
    pools().createPool("stem", 1, makeTemplate("s"));
    EXPECT_FALSE(pools().getPoolRootObject().child(pools().getPoolRootObject().childCount() - 1).activeSelf());
    Ref<Node> root(&pools().getPoolRootObject());
    pools().clear();
    // The pools' root is looked at after a frame has run, whereas the old idle node and template
    // above were gone at once.
    world.frames();
    EXPECT_FALSE(root);
    EXPECT_FALSE(ObjectPool::getInstance().hasPool("stem"));
}

TEST_F(PoolTest, RemovalReturnsSubtreesToTheirPools) {
    pools().createPool("imageNode", 4, makeTemplate("img"));
    Node& parent = world.scene().addRoot("layer");
    Node* pooled = GameObjectPanelExtend::clone(parent, true, "imageNode");
    ASSERT_TRUE(pooled);
    pooled->setParent(&parent, false);
    pooled->setName("imageNode-12");
    // A child with no pool of its own, beneath a pooled node. Removal splits the two: the child is
    // destroyed and the pooled node is parked, switched off, under the pools' root.
    Ref<Node> plain(&pooled->addChild("plain"));
    GameObjectPanelExtend::removeFromParent(*pooled);
    EXPECT_FALSE(plain);
    EXPECT_EQ(pooled->parent(), &pools().getPoolRootObject());
    EXPECT_FALSE(pooled->activeSelf());
    EXPECT_EQ(parent.childCount(), 0u);

    Node& kept = parent.addChild("kept");
    // The handler is asked before a node is removed, and false keeps the node where it is. Here it
    // refuses for this one node.
    GameObjectPanelExtend::onRevemoFromParentHandle = [&](Node& n) { return &n != &kept; };
    GameObjectPanelExtend::removeFromParent(kept);
    EXPECT_EQ(kept.parent(), &parent);
}

TEST_F(PoolTest, RemovingByNameTakesTheFirstOnly) {
    Node& parent = world.scene().addRoot("p");
    parent.addChild("twin");
    parent.addChild("twin");
    GameObjectPanelExtend::removeChildByName(parent, "twin");
    EXPECT_EQ(parent.childCount(), 1u);
    // With no pool name given, the copy keeps the name of its original.
    Node* copy = GameObjectPanelExtend::clone(parent.child(0), true);
    EXPECT_EQ(copy->name(), "twin");
}

// Existing children are used first: two values for five children fill two and switch off the rest.
// Seven values then need two more children, which are copied from the item and bear its name.
TEST_F(PoolTest, GridsFillFromTheirItems) {
    Node& grid = world.scene().addRoot("grid");
    Node& item = world.scene().addRoot("item");
    for (int i = 0; i < 5; ++i) grid.addChild("c");
    std::vector<int> seen;
    GameUIUtils::InitUIPanel(grid, std::vector<int>{7, 8}, item, [&](Node&, int v) { seen.push_back(v); });
    EXPECT_EQ(seen, (std::vector<int>{7, 8}));
    EXPECT_TRUE(grid.child(1).activeSelf());
    EXPECT_FALSE(grid.child(2).activeSelf());
    GameUIUtils::InitUIPanel(grid, std::vector<int>(7, 1), item, [](Node&, int) {});
    EXPECT_EQ(grid.childCount(), 7u);
    EXPECT_EQ(grid.child(6).name(), "item");
}

} // namespace
} // namespace pellomar
