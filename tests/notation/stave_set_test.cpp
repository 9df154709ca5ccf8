#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/register_types.h"
#include "notation/stave/cc_node.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/layer_world.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

struct StaveSetTest : ::testing::Test {
    StaveSetTest() {
        pellomar::testing::registerLayers<pellomar::testing::Layer::Notation>();
    }
    ~StaveSetTest() override { ObjectPool::getInstance().clear(); }
    testing::TestWorld world;
};

TEST_F(StaveSetTest, FilesTheTemplatesImagesUnderFieldsAndKeys) {
    CCStaveSpriteSet* set = CCStaveSpriteSet::Instance();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->setObj);
    EXPECT_FALSE(set->setObj->activeSelf());
    for (auto* sprite : {&set->noteBackgroundSprite, &set->pauseQuarterSprite, &set->tunerGreenBG, &set->unitBarSprite})
        EXPECT_TRUE(*sprite);
    EXPECT_EQ(set->cursorSprite, nullptr);
    EXPECT_FLOAT_EQ(set->noteBackgroundSprite->rect().width, 40);

    EXPECT_TRUE(set->getFretSprite(7));
    EXPECT_EQ(set->getFretSprite(12), nullptr);
    EXPECT_EQ(set->getChordNameSprite("H"), nullptr);
    EXPECT_TRUE(set->getChordNameSprite("/"));
    EXPECT_TRUE(set->getChordTableSprite("new_4_5"));
    EXPECT_TRUE(set->getSolfegeSprite("7_2"));
    EXPECT_TRUE(set->getTunerSprite("g"));
    EXPECT_EQ(set->getTunerSprite("h"), nullptr);

    EXPECT_EQ(set->alphaSprite, set->doubleDottedSprite);
    EXPECT_EQ(std::count(set->spriteList.begin(), set->spriteList.end(), set->alphaSprite), 2);
    // The same instance on every call.
    EXPECT_EQ(CCStaveSpriteSet::Instance(), set);

    Node& holder = world.scene().addRoot("screen");
    set->setOnParent(&holder);
    EXPECT_EQ(set->setObj->parent(), &holder);
}

TEST_F(StaveSetTest, WithoutTheTemplateTheGettersAnswerNull) {
    TemplateLibrary::global().setSources({.read = [](std::string_view) { return std::optional<std::string>(); }});
    CCStaveSpriteSet* set = CCStaveSpriteSet::Instance();
    TemplateLibrary::global().setSources(TemplateLibrary::global().defaultSources());
    ASSERT_NE(set, nullptr);
    EXPECT_FALSE(set->setObj);
    EXPECT_EQ(set->getFretSprite(1), nullptr);
    EXPECT_EQ(set->getChordNameSprite("A"), nullptr);
    EXPECT_EQ(set->getSolfegeSprite("1"), nullptr);
    EXPECT_EQ(set->noteBackgroundSprite, nullptr);
    set->setOnParent(&world.scene().addRoot("screen")); // nothing to move
}

struct Drawer : CCNode {
    Node& init(int index, float x) { return takeNode(index, x, 10); }
    using CCNode::addPooledChild;
};

TEST_F(StaveSetTest, NodesTakeTheirPoolsNameAndGoBackThere) {
    ObjectPool& pools = ObjectPool::getInstance();
    Node& templates = world.scene().addRoot("templates");
    Node& cc = templates.addChild("ccNode");
    cc.add<RectTransform>();
    pools.createPool("ccNode", 4, cc);
    pools.createPool("imageNode", 4, templates.addChild("imageNode"));
    Node& content = world.scene().addRoot("content");

    Drawer drawer;
    Node& first = drawer.init(3, 5);
    first.setParent(&content, false);
    Node& second = drawer.init(4, 20);
    second.setParent(&content, false);
    EXPECT_EQ(first.name(), "ccNode-3");
    EXPECT_EQ(drawer.getGameObject(), &second);
    EXPECT_EQ(first.parent(), &content); // the first drawing stays shown
    EXPECT_FLOAT_EQ(GameObjectPanelExtend::getPosition(second).x, 30)
        << (RectTransform::of(second) != nullptr) << " " << second.transform().localPosition().x;

    Node* marked = Drawer::addPooledChild(second, "imageNode", true, CCNode::kColorSuffix);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->name(), "imageNode-doColor");
    EXPECT_TRUE(CCNode::isColorMarked(marked->name()));
    EXPECT_EQ(Drawer::addPooledChild(second, "noSuchPool"), nullptr);
    Node& stray = second.addChild("neverPooled");

    second.setName("ccNode-b-4"); // a layer's own name keeps the prefix
    Ref<Node> strayRef(&stray);
    GameObjectPanelExtend::removeFromParent(second);
    EXPECT_EQ(second.parent(), &pools.getPoolRootObject());
    EXPECT_EQ(marked->parent(), &pools.getPoolRootObject());
    world.frames(1);
    EXPECT_FALSE(strayRef);
}

} // namespace
} // namespace pellomar
