/*
 * Checks three layers that drawing staves rests on. A shared sprite set takes its images from a
 * template and answers lookups by key, with null for what it does not have. Drawing nodes come
 * from named pools and find their way back there by name. Plain shapes are painted from a short
 * text description. The first two need the fixture's scene and pools; the shapes are tested
 * without it.
 */
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "notation/register_types.h"
#include "notation/stave/cc_node.h"
#include "notation/stave/cc_stave_sprite_set.h"
#include "notation/stave/stave_glyph.h"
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
    // Runs before the world member is destroyed, so the pools let go of their nodes while the
    // scene still exists.
    ~StaveSetTest() override { ObjectPool::getInstance().clear(); }
    testing::TestWorld world;
};

TEST_F(StaveSetTest, FilesTheTemplatesImagesUnderFieldsAndKeys) {
    CCStaveSpriteSet* set = CCStaveSpriteSet::Instance();
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(set->setObj);
    // The template's object is kept only as a source of images and has to stay hidden.
    EXPECT_FALSE(set->setObj->activeSelf());
    for (auto* sprite : {&set->noteBackgroundSprite, &set->pauseQuarterSprite, &set->tunerGreenBG, &set->unitBarSprite})
        EXPECT_TRUE(*sprite);
    // A field can stay null even though the template was loaded, so its users have to allow for
    // that.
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

    // Two fields share one sprite, and the list has an entry for each, so it holds duplicates.
    EXPECT_EQ(set->alphaSprite, set->doubleDottedSprite);
    EXPECT_EQ(std::count(set->spriteList.begin(), set->spriteList.end(), set->alphaSprite), 2);
    // The same instance on every call.
    EXPECT_EQ(CCStaveSpriteSet::Instance(), set);

    Node& holder = world.scene().addRoot("screen");
    set->setOnParent(&holder);
    EXPECT_EQ(set->setObj->parent(), &holder);
}

TEST_F(StaveSetTest, WithoutTheTemplateTheGettersAnswerNull) {
    // A reader that finds nothing makes the template fail to load. Instance has to be called while
    // it is in place, and the default sources return before the first ASSERT: a failed one leaves
    // the test at once and would pass the empty reader on to later tests.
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

// Opens up the parts of CCNode the test needs: the using line makes addPooledChild public, and
// init passes on takeNode with a fixed third argument of 10, which is added to x, so 20 ends up at
// 30.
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
    // Taking another node moves the drawer on to it without touching the first, which stays under
    // content.
    Node& second = drawer.init(4, 20);
    second.setParent(&content, false);
    EXPECT_EQ(first.name(), "ccNode-3");
    EXPECT_EQ(drawer.getGameObject(), &second);
    EXPECT_EQ(first.parent(), &content); // the first drawing stays shown
    EXPECT_FLOAT_EQ(GameObjectPanelExtend::getPosition(second).x, 30)
        << (RectTransform::of(second) != nullptr) << " " << second.transform().localPosition().x;

    // The suffix is added to the pool's name, so the node is marked for colouring and its pool can
    // still be read from the start of the name.
    Node* marked = Drawer::addPooledChild(second, "imageNode", true, CCNode::kColorSuffix);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->name(), "imageNode-doColor");
    EXPECT_TRUE(CCNode::isColorMarked(marked->name()));
    EXPECT_EQ(Drawer::addPooledChild(second, "noSuchPool"), nullptr);
    Node& stray = second.addChild("neverPooled");

    second.setName("ccNode-b-4"); // a layer's own name keeps the prefix
    // This reference does not keep the node alive; it turns false once the node is destroyed.
    Ref<Node> strayRef(&stray);
    // Children are sorted out one by one. The marked image goes to the pool root itself instead of
    // staying under its parent, while the stray matches no pool and is destroyed. A frame has to
    // pass before that is checked.
    GameObjectPanelExtend::removeFromParent(second);
    EXPECT_EQ(second.parent(), &pools.getPoolRootObject());
    EXPECT_EQ(marked->parent(), &pools.getPoolRootObject());
    world.frames(1);
    EXPECT_FALSE(strayRef);
}

TEST(DrawnShapes, CoverWhatTheyAreNamedFor) {
    struct Case {
        const char* shape;
        int width, height;
        std::vector<std::pair<glm::ivec2, int>> alphas; // pixels (from the bottom left) and their alpha
    };
    // For the disc, the radius is 20, so the pixel at 39 lies on the edge and is half covered,
    // giving 127. The ring's rim is 20 / 7, or about 2.9 thick: y 1 is inside it and y 4 already
    // past it. In the grid, y 78 of 80 is near the top, where the nut lies.
    const Case cases[] = {
        {"shape:rect", 10, 6, {{{0, 0}, 255}, {{9, 5}, 255}}},
        {"shape:clear", 10, 6, {{{0, 0}, 0}, {{5, 3}, 0}}},
        {"shape:disc", 40, 40, {{{20, 20}, 255}, {{0, 0}, 0}, {{38, 20}, 255}, {{39, 20}, 127}}},
        // A ring is clear inside; its rim is a seventh of the radius, its outer edge half covered.
        {"shape:ring", 40, 40, {{{20, 20}, 0}, {{20, 1}, 255}, {{20, 0}, 127}, {{20, 4}, 0}}},
        {"shape:line", 40, 4, {{{0, 0}, 255}, {{39, 3}, 255}}},
        // A chord frame: its strings and frets thin, its nut along the top heavy, clear outside its margins.
        {"shape:grid6x4", 80, 80, {{{2, 40}, 255}, {{10, 40}, 0}, {{40, 78}, 255}, {{0, 78}, 0}, {{40, 1}, 255}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        auto sprite = drawnShape(c.shape, c.width, c.height);
        ASSERT_TRUE(sprite);
        const Texture& t = sprite->texture();
        ASSERT_EQ(t.width(), c.width);
        ASSERT_EQ(t.height(), c.height);
        // The tolerance of 3 in 255 leaves room for rounding on partly covered pixels.
        for (auto [at, alpha] : c.alphas) EXPECT_NEAR(t.pixel(at.x, at.y).a * 255, alpha, 3) << at.x << "," << at.y;
    }
    // An unknown shape, a grid with a count of 1 and a grid without counts all give null instead
    // of a blank image.
    for (const char* unknown : {"shape:star", "shape:grid1x4", "shape:grid"})
        EXPECT_EQ(drawnShape(unknown, 40, 40), nullptr);
}

} // namespace
} // namespace pellomar
