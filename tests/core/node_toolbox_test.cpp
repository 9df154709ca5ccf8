/*
 * Runs the node helpers of GameObjectPanelExtend, GameUIUtils and DeviceServices on small scenes
 * and checks what they leave behind on components. A test typically builds a node, calls a helper
 * with that node as its argument, then reads the RectTransform, Graphic, renderer or scroll view
 * directly. Many cases pair a node that has the needed component with one that lacks it, because
 * the helpers are expected to answer with a neutral value or do nothing rather than fail. Several
 * expectations pin uneven behaviour that callers see, such as signs, a cleared z or rounded-up
 * heights.
 */
#include "core/nodes/game_object_panel_extend.h"
#include "core/nodes/object_pool.h"
#include "core/tools/device_services.h"
#include "platform/render/camera.h"
#include "platform/render/graphic.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/script/scene_types.h"
#include "platform/script/type.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/register_ui.h"
#include "platform/window/display.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using G = GameObjectPanelExtend;

// GoogleTest builds a new fixture for each test, so nodes from one test are not seen by the next.
// What lives in singletons, such as the object pools and the global type registry, is not covered
// by that.
class NodeToolboxTest : public ::testing::Test {
protected:
    // Each call adds another root named "ui", so a test may hold several at once. The scene owns
    // the node and the caller gets a reference.
    Node& uiNode() {
        Node& n = world.scene().addRoot("ui");
        n.add<RectTransform>();
        return n;
    }
    testing::TestWorld world;
};

// The two single-axis setters differ in depth: from (5, 6, 7), setting x to 1 gives (1, 6, 0) with
// z cleared, while setting y to 2 gives (5, 2, 7) with z kept. The position is put back in between
// so that the first call cannot colour the second.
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
    // The node has really moved to (4, 5, 3), yet the getters answer zero, because it has no
    // RectTransform to read from.
    EXPECT_EQ(G::getPosition(sprite), glm::vec2(0, 0));
    EXPECT_EQ(G::getContentSize(sprite), glm::vec2(0, 0));
}

// Offsets do not make a plain round trip: 10, 20, 30, 40 go in and -10, 20, 30, -40 come out. The
// first and last values change sign, so feeding the result straight back into the setter would not
// restore the same layout.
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
    // Without a graphic there is no colour to report: opacity answers -1, which no real alpha can
    // be, and the colour comes back fully transparent.
    EXPECT_EQ(G::getOpacity(n), -1);
    EXPECT_EQ(G::getColor(n).a, 0);
    n.add<Image>();
    G::setAlpha(n, 0.25f);
    EXPECT_FLOAT_EQ(G::getOpacity(n), 0.25f);
    G::setColor(n, palette::coral);
    EXPECT_EQ(G::getColor(n).r, palette::coral.r);
    EXPECT_EQ(G::setText(n, "你好"), glm::vec2(0, 0)); // an image shows no text
}

TEST_F(NodeToolboxTest, SkewImagesAndMeshesTakeTheirColours) {
    Node& plain = uiNode();
    // Both calls are made before the node has an Image or a mesh, and have to pass without effect.
    // The same skew call is repeated once the Image is there.
    G::setSkewImageColor(plain, palette::coral); // nothing to colour
    G::setBackMeshColor(plain, palette::coral);
    auto& image = plain.add<Image>();
    G::setSkewImageColor(plain, palette::coral);
    G::setSkewImageType(plain, ImageType::Tiled);
    EXPECT_EQ(image.color().r, palette::coral.r);
    EXPECT_EQ(image.type(), ImageType::Tiled);

    Node& strip = world.scene().addRoot("strip");
    auto& r = strip.add<MeshRenderer>();
    r.mesh = std::make_shared<Mesh>();
    r.mesh->vertices.assign(4, glm::vec3(0));
    // Recolouring changes colours that are already there and does not create them; the four
    // vertices alone are not enough. The call that takes a list is the one that supplies them.
    G::setBackMeshColor(strip, palette::coral); // a mesh without vertex colours stays without
    EXPECT_TRUE(r.mesh->colors.empty());
    G::setBackMeshColors(strip, {palette::white, palette::white, palette::coral, palette::coral});
    // Read after the list of colours has been set, so the rise checked below can come from the
    // single-colour call alone. A changed mesh has to raise its version even when the number of
    // colours stays at four.
    const auto version = r.mesh->version;
    G::setBackMeshColor(strip, palette::sky);
    ASSERT_EQ(r.mesh->colors.size(), 4u);
    for (const Color& c : r.mesh->colors) EXPECT_EQ(c.b, palette::sky.b);
    EXPECT_GT(r.mesh->version, version);
}

// Heights are compared with each other rather than with fixed pixel counts, so the test does not
// hang on the metrics of a particular font. An empty string has height 0, whatever the font size.
TEST_F(NodeToolboxTest, TextHeightsByTheFirstCharacterAndTheBoxWidth) {
    const int small = GameUIUtils::GetTextStringHeight("", 20, FontStyle::Normal, "你好");
    const int large = GameUIUtils::GetTextStringHeight("", 40, FontStyle::Normal, "你好");
    EXPECT_GT(small, 0);
    EXPECT_GT(large, small);
    EXPECT_EQ(GameUIUtils::GetTextStringHeight("", 40, FontStyle::Normal, ""), 0);
    Node& n = uiNode();
    RectTransform::of(n)->setSizeDelta({1000, 50});
    auto& text = n.add<Text>();
    text.setFontSize(40);
    // Much less than a line: a part line, counted with three more.
    const int h = GameUIUtils::GetTextStringHeight(text, "你好");
    // The wide box makes the text a fraction of one line, and three lines are added to that. If a
    // line were 50 high, the result would lie from 150 up to, but not including, 200.
    EXPECT_GE(h, 3 * large);
    EXPECT_LT(h, 4 * large);
}

// With no sprite on the node the given number arrives unchanged as the scale. The one-value setter
// works on x and y and leaves z at 1.
TEST_F(NodeToolboxTest, SpriteFactorInScales) {
    Node& n = world.scene().addRoot("plain");
    G::setScale(n, 0.5f);
    EXPECT_EQ(n.transform().localScale(), glm::vec3(0.5f, 0.5f, 1));
    G::setScale1(n, 2);
    EXPECT_EQ(G::getScaleX(n), 2);
}

TEST_F(NodeToolboxTest, PivotsOfUiNodesOnly) {
    Node& n = uiNode();
    G::setPivot(n, {0, 1});
    EXPECT_EQ(RectTransform::of(n)->pivot(), glm::vec2(0, 1));
    Node& sprite = world.scene().addRoot("sprite");
    sprite.transform().setLocalPosition({1, 2, 3});
    // Setting a pivot on a node outside the UI must neither give it a RectTransform nor shift it,
    // so both are checked afterwards.
    G::setPivot(sprite, {0, 1});
    EXPECT_EQ(RectTransform::of(sprite), nullptr);
    EXPECT_EQ(sprite.transform().localPosition(), glm::vec3(1, 2, 3));
}

TEST_F(NodeToolboxTest, ComponentsByChildPath) {
    Node& n = uiNode();
    Node& leaf = n.addChild("a").addChild("b");
    leaf.add<RectTransform>();
    // The component is asked for by type name at the end of a slash-separated path. A missing step
    // in the path and a missing component both give null, so a caller cannot tell the two apart.
    EXPECT_EQ(G::getComponentByChildPath(n, "a/b", "RectTransform"), leaf.get<RectTransform>());
    EXPECT_EQ(G::getComponentByChildPath(n, "a/none", "RectTransform"), nullptr);
    EXPECT_EQ(G::getComponentByChildPath(n, "a/b", "Image"), nullptr);
    EXPECT_EQ(G::fontAssetName(G::FontType::HAPPY), "Font/Exclude/站酷快乐体2016修订版");
}

TEST_F(NodeToolboxTest, SpritesFromThePoolScrollBarsAndTextWidths) {
    // The global registry outlives the test, so one type of each group is looked up first and the
    // group is registered only if that type is absent.
    if (!Registry::global().find("Node")) registerSceneTypes(Registry::global());
    if (!Registry::global().find("SpriteRenderer")) registerUiTypes(Registry::global());
    Node& image = world.scene().addRoot("imageNodeTemplate");
    // An order other than zero, so that the 0 expected below proves the order is set anew and not
    // carried over from the template.
    image.add<SpriteRenderer>().sortingOrder = 7;
    ObjectPool::getInstance().createPool("imageNode", 2, image);
    auto sprite = Sprite::create(std::make_shared<Texture>(4, 4, palette::white));
    Node* made = G::createWithSprite(image, sprite);
    ASSERT_NE(made, nullptr);
    auto* renderer = made->get<SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sprite(), sprite.get());
    EXPECT_EQ(renderer->sortingOrder, 0);
    EXPECT_EQ(renderer->color, (Color{0, 0, 0, 1}));

    Node& view = uiNode();
    ScrollRect& scroll = view.add<ScrollRect>();
    // A scroll view without a scrollbar reads as 0; the same getter follows the bar once one is
    // attached.
    EXPECT_EQ(G::getScrollHorizontalValue(view), 0.0f) << "no bar yet";
    Node& barNode = view.addChild("bar");
    barNode.add<RectTransform>();
    Scrollbar& bar = barNode.add<Scrollbar>();
    scroll.horizontalScrollbar = Ref<Scrollbar>(&bar);
    G::setScrollHorizontalValue(view, 0.25f);
    EXPECT_FLOAT_EQ(G::getScrollHorizontalValue(view), 0.25f);
    // Switching off horizontal scrolling has to reach two objects: the scroll view stops moving
    // that way and its bar stops taking input.
    G::setScrollHorizontalEnable(view, false);
    EXPECT_FALSE(scroll.horizontal);
    EXPECT_FALSE(bar.interactable());

    Node& label = uiNode();
    Text& text = label.add<Text>();
    text.setText("a rather long line");
    // The box starts narrower than the line of text, so the width has to grow past 10 to fit,
    // while the height of 40 must be left alone.
    RectTransform::of(label)->setSizeDelta({10, 40});
    G::setTextPreferredWidth(text);
    EXPECT_FLOAT_EQ(RectTransform::of(label)->sizeDelta().x, text.preferredWidth());
    EXPECT_GT(RectTransform::of(label)->sizeDelta().x, 10.0f);
    EXPECT_FLOAT_EQ(RectTransform::of(label)->sizeDelta().y, 40.0f);

    EXPECT_EQ(G::ScreenPointToWorldPointInRectangle({5, 5, 0}, nullptr), glm::vec3(0));
    EXPECT_TRUE(TransformPanelExtend::IsNull(Ref<Node>()));
    EXPECT_FALSE(TransformPanelExtend::IsNull(Ref<Node>(&label)));
}

} // namespace
// The row prefers 5 + 100 + 10 + 50 + 5 = 170 across. Once the fitter asks for the minimum, that
// falls to 5 + 40 + 10 + 30 + 5 = 90. The height is that of the tallest child, not a sum, and
// stays at 60 because the vertical fit still asks for the preferred size rather than the minimum
// of 20.
TEST_F(NodeToolboxTest, PreferredSizeIsWhatTheFitterWouldGive) {
    // A row of two children that ask for 40 to 100 and 30 to 50 units across, 10 apart, inside 5 units of padding.
    Node& row = uiNode();
    auto& group = row.add<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.padding = {5, 5, 0, 0};
    group.childControlWidth = group.childControlHeight = true;
    for (glm::vec2 wants : {glm::vec2(40, 100), glm::vec2(30, 50)}) {
        Node& child = row.addChild("child");
        child.add<RectTransform>();
        auto& e = child.add<LayoutElement>();
        e.minWidth = wants.x, e.preferredWidth = wants.y, e.minHeight = 20, e.preferredHeight = 60;
    }
    EXPECT_EQ(DeviceServices::GetPreferredSize(row), glm::vec2(5 + 100 + 10 + 50 + 5, 60));
    auto& fitter = row.add<ContentSizeFitter>();
    fitter.horizontalFit = FitMode::MinSize;
    fitter.verticalFit = FitMode::PreferredSize;
    EXPECT_EQ(DeviceServices::GetPreferredSize(row), glm::vec2(5 + 40 + 10 + 30 + 5, 60));
    // Axis 1 is the vertical one, so this agrees with the height found above.
    EXPECT_EQ(DeviceServices::HandleSelfFittingAlongAxis(1, row), 60);
    // A plain rectangle asks for nothing, whatever its own size.
    Node& plain = uiNode();
    RectTransform::of(plain)->setSizeDelta({300, 200});
    EXPECT_EQ(DeviceServices::GetPreferredSize(plain), glm::vec2(0, 0));
}

TEST_F(NodeToolboxTest, ACameraIsCapturedOnceIntoItsOwnTargetOrTheOneGiven) {
    Display display(world.engine(), DisplaySettings{.headless = true});
    Node& eye = world.scene().addRoot("Eye");
    eye.transform().setPosition({0, 0, -10});
    auto& camera = eye.add<Camera>();
    camera.orthographicSize = 1;
    camera.background = palette::sky;
    Node& thing = world.scene().addRoot("Thing");
    auto& sprite = thing.add<SpriteRenderer>();
    sprite.setSprite(Sprite::create(std::make_shared<Texture>(50, 50, palette::coral)));
    // A white tint lets the coral of the texture through unchanged, which the pixel comparison
    // relies on.
    sprite.color = palette::white;

    // The middle of the camera's view holds the thing, its corner the background.
    const glm::vec2 size = camera.targetSize();
    // The rectangle is x, y, width, height in target pixels: for a 100 by 80 target it starts at
    // (48, 38). Width and height differ so that a swap of the two would show.
    auto middle = DeviceServices::CaptureCamera(camera, {size.x / 2 - 2, size.y / 2 - 2, 4, 3});
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->width(), 4);
    EXPECT_EQ(middle->height(), 3);
    EXPECT_EQ(packColor(middle->pixel(1, 1)), packColor(palette::coral));
    EXPECT_EQ(camera.targetTexture, nullptr) << "its own target is left again";
    auto corner = DeviceServices::CaptureCamera(camera, {0, 0, 2, 2});
    ASSERT_TRUE(corner);
    EXPECT_EQ(packColor(corner->pixel(0, 0)), packColor(palette::sky));

    auto given = std::make_shared<RenderTexture>(64, 64);
    // The 4 by 4 cut starts at (30, 30), so its pixel (2, 2) is pixel (32, 32) of the 64 by 64
    // target, in the middle where the sprite is.
    auto inGiven = DeviceServices::CaptureCamera(camera, {30, 30, 4, 4}, given);
    ASSERT_TRUE(inGiven);
    EXPECT_EQ(packColor(inGiven->pixel(2, 2)), packColor(palette::coral));
    EXPECT_EQ(camera.targetTexture, given) << "a given target keeps the camera";
}

} // namespace pellomar
