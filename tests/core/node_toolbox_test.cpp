#include "core/nodes/game_object_panel_extend.h"

#include "platform/render/graphic.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using G = GameObjectPanelExtend;

class NodeToolboxTest : public ::testing::Test {
protected:
    Node& uiNode() {
        Node& n = world.scene().addRoot("ui");
        n.add<RectTransform>();
        return n;
    }
    testing::TestWorld world;
};

TEST_F(NodeToolboxTest, UiPositionsFollowTheirOwnRules) {
    Node& n = uiNode();
    auto& rect = *RectTransform::of(n);
    rect.setAnchoredPosition3D({5, 6, 7});
    G::setPositionX(n, 1);
    EXPECT_EQ(rect.anchoredPosition3D(), glm::vec3(1, 6, 0));
    rect.setAnchoredPosition3D({5, 6, 7});
    G::setPositionY(n, 2);
    EXPECT_EQ(rect.anchoredPosition3D(), glm::vec3(5, 2, 7));

    Node& sprite = world.scene().addRoot("sprite");
    sprite.transform().setLocalPosition({1, 2, 3});
    G::setPosition(sprite, 4.0f, 5.0f);
    EXPECT_EQ(sprite.transform().localPosition(), glm::vec3(4, 5, 3));
    EXPECT_EQ(G::getPosition(sprite), glm::vec2(0, 0));
    EXPECT_EQ(G::getContentSize(sprite), glm::vec2(0, 0));
}

TEST_F(NodeToolboxTest, OffsetsComeBackAsStored) {
    Node& parent = uiNode();
    Node& n = parent.addChild("child");
    n.add<RectTransform>().setAnchors({0, 0}, {1, 1});
    G::setPositionOffset(n, 10, 20, 30, 40);
    glm::vec4 o = G::getPositionOffset(n);
    EXPECT_FLOAT_EQ(o[0], -10);
    EXPECT_FLOAT_EQ(o[1], 20);
    EXPECT_FLOAT_EQ(o[2], 30);
    EXPECT_FLOAT_EQ(o[3], -40);
}

TEST_F(NodeToolboxTest, ColoursAndOpacityOfGraphics) {
    Node& n = uiNode();
    EXPECT_EQ(G::getOpacity(n), -1);
    EXPECT_EQ(G::getColor(n).a, 0);
    n.add<Image>();
    G::setAlpha(n, 0.25f);
    EXPECT_FLOAT_EQ(G::getOpacity(n), 0.25f);
    G::setColor(n, palette::coral);
    EXPECT_EQ(G::getColor(n).r, palette::coral.r);
    EXPECT_EQ(G::setText(n, "你好"), glm::vec2(0, 0)); // an image shows no text
}

TEST_F(NodeToolboxTest, SpriteFactorInScales) {
    Node& n = world.scene().addRoot("plain");
    G::setScale(n, 0.5f);
    EXPECT_EQ(n.transform().localScale(), glm::vec3(0.5f, 0.5f, 1));
    G::setScale1(n, 2);
    EXPECT_EQ(G::getScaleX(n), 2);
}

TEST_F(NodeToolboxTest, ComponentsByChildPath) {
    Node& n = uiNode();
    Node& leaf = n.addChild("a").addChild("b");
    leaf.add<RectTransform>();
    EXPECT_EQ(G::getComponentByChildPath(n, "a/b", "RectTransform"), leaf.get<RectTransform>());
    EXPECT_EQ(G::getComponentByChildPath(n, "a/none", "RectTransform"), nullptr);
    EXPECT_EQ(G::getComponentByChildPath(n, "a/b", "Image"), nullptr);
    EXPECT_EQ(G::fontAssetName(G::FontType::HAPPY), "Font/Exclude/站酷快乐体2016修订版");
}

} // namespace
} // namespace pellomar
