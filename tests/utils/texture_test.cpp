/*
 * Checks colour conversion from hue and hex text, the pixel helpers that crop, scale, blur and
 * grey, and the fitting of an image's rectangle to its sprite. The colour and grid tests work on
 * plain values and in-memory textures, while the aspect test needs a TestWorld because its
 * components sit on a scene node.
 */
#include "platform/render/texture.h"

#include "platform/render/graphic.h"
#include "support/test_world.h"
#include "utils/geometry/texture_tools.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(ColorTest, HuesPhasesAndHexText) {
    Color red = CColor::HSVToRGB(0.0f, 1, 1);
    EXPECT_EQ(red, (Color{1, 0, 0, 1}));
    Color grey = CColor::HSVToRGB(360.0f, 0.5f, 0.8f);
    EXPECT_FLOAT_EQ(grey.r, grey.g);
    // Hue 360 is not folded back to red here: red and green both come out as value × (1 −
    // saturation) = 0.8 × 0.5 = 0.4.
    EXPECT_FLOAT_EQ(grey.r, 0.4f);
    EXPECT_EQ(CColor::normalizeHue(720), 0);
    EXPECT_EQ(CColor::normalizeHue(-30), 330);
    // Both ends of the circle can be returned: 720 comes down to 0, but -360 comes up only as far
    // as 360.
    EXPECT_EQ(CColor::normalizeHue(-360), 360);
    EXPECT_EQ(CColor::HSVToRGB(120), CColor::HSVToRGB(480));
    Color parsed = CColor::S_SetColor({}, "ff000080");
    // Pairs are divided by 256, not 255: ff gives 255 / 256 = 0.99609375 and 80 gives 128 / 256 =
    // 0.5.
    EXPECT_FLOAT_EQ(parsed.r, 0.99609375f);
    EXPECT_FLOAT_EQ(parsed.a, 0.5f);
    EXPECT_FLOAT_EQ(CColor::S_SetColor({}, "00ff00").a, 1);
    EXPECT_THROW(CColor::S_SetColor({}, "1234567"), std::invalid_argument);
    EXPECT_THROW(CColor::S_SetColor({}, "zz0000"), std::invalid_argument);
}

TEST(TextureToolsTest, GridsCropsAndGreys) {
    Texture source(4, 2);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) source.setPixel(x, y, {x / 4.0f, y / 2.0f, 0, 1});
    auto crop = CTexture2D::S_截图(source, 1, 0, 2, 2);
    EXPECT_EQ(crop->width(), 2);
    // Crop pixel (0, 1) is source pixel (1, 1), whose red is 1 / 4.
    EXPECT_NEAR(crop->pixel(0, 1).r, 0.25f, 0.01f);
    auto grid = CTexture2D::Arr_截图(source, 0, 0, 4, 2);
    auto scaled = CTexture2D::Arr_缩放尺寸(grid, 2, 1);
    EXPECT_EQ(scaled.size(), 2u);
    EXPECT_NEAR(scaled[1][0].r, grid[2][0].r, 1e-6); // round(3 × 1 / 2) = 2, ties to even
    ColorGrid flat(3, std::vector<Color>(3, Color{0.9f, 0.9f, 0.9f, 1}));
    CTexture2D::Arr_模糊(flat);
    EXPECT_NEAR(flat[1][1].r, 0.9f, 1e-5);
    auto grey = CTexture2D::S_图片灰度化(source);
    Color g = grey->pixel(3, 1);
    // Grey is the plain mean of the channels, without luminance weights: (0.75 + 0.5 + 0) / 3.
    EXPECT_NEAR(g.r, (0.75f + 0.5f) / 3, 0.01f);
    EXPECT_FLOAT_EQ(g.r, g.b);
    auto small = CTexture2D::S_压缩尺寸(source, {2, 1});
    EXPECT_EQ(small->width(), 2);
    EXPECT_EQ(CTexture2D::S_CopyTexture(nullptr), nullptr);
}

TEST(TextureToolsTest, ImagesTakeTheirSpritesAspect) {
    testing::TestWorld world;
    Node& node = world.scene().addRoot("Picture");
    node.add<RectTransform>().setSizeDelta({100, 100});
    Image& image = node.add<Image>();
    auto wide = CTexture2D::S_Texture2DToSprite(std::make_shared<Texture>(200, 100));
    CTexture2D::S_SetImageSize(image, *wide);
    // The width of 100 is kept and the height follows the 2:1 sprite.
    EXPECT_EQ(node.get<RectTransform>()->sizeDelta(), glm::vec2(100, 50));
}

} // namespace
} // namespace pellomar
