#include "platform/render/silhouette.h"
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(SilhouetteTest, KeepsThePicturesShapeInOneColourAndOnlyItsOwnPartOfTheTexture) {
    // A 4 x 2 texture whose right half is the picture: an opaque red texel, a half-clear green one, a clear one and
    // a clear-ish blue one; the left half belongs to another picture of the same page.
    auto page = std::make_shared<Texture>(4, 2, Color{1, 1, 1, 1});
    page->setPixel(2, 0, Color{1, 0, 0, 1});
    page->setPixel(3, 0, Color{0, 1, 0, 0.5f});
    page->setPixel(2, 1, Color{0, 0, 0, 0});
    page->setPixel(3, 1, Color{0, 0, 1, 0.2f});
    auto picture = Sprite::create(page, Rect{2, 0, 2, 2}, {0.5f, 0.25f}, 50);

    const Color ink = Color::rgb(0x3B3355, 0.5f);
    auto shadow = silhouetteOf(picture.get(), ink);
    ASSERT_TRUE(shadow);
    const Texture& t = shadow->texture();
    ASSERT_EQ(t.width(), 2);
    ASSERT_EQ(t.height(), 2);
    struct Case {
        int x, y;
        float alpha;
    };
    for (const Case& c : {Case{0, 0, 0.5f}, Case{1, 0, 0.25f}, Case{0, 1, 0}, Case{1, 1, 0.1f}}) {
        const Color p = t.pixel(c.x, c.y);
        EXPECT_NEAR(p.a, c.alpha, 1 / 255.0f) << c.x << "," << c.y;
        if (c.alpha > 0) {
            EXPECT_NEAR(p.r, ink.r, 1 / 255.0f);
            EXPECT_NEAR(p.g, ink.g, 1 / 255.0f);
            EXPECT_NEAR(p.b, ink.b, 1 / 255.0f);
        }
    }
    EXPECT_EQ(shadow->pivot(), picture->pivot());
    EXPECT_EQ(shadow->pixelsPerUnit(), 50);
    EXPECT_FALSE(silhouetteOf(nullptr, ink));
}

TEST(SilhouetteTest, WithDetailItsLightPartsStayLighterThanItsDarkOnes) {
    // A keyboard: a dark case round a white key. Flat, the two are one shadow; with detail the key shows.
    auto page = std::make_shared<Texture>(2, 1, Color{0.2f, 0.2f, 0.3f, 1});
    page->setPixel(1, 0, Color{1, 1, 1, 1});
    auto keys = Sprite::create(page);
    const Color ink = Color::rgb(0x3B3355);
    auto flat = silhouetteOf(keys.get(), ink);
    EXPECT_EQ(flat->texture().pixel(0, 0), flat->texture().pixel(1, 0));
    auto detailed = silhouetteOf(keys.get(), ink, 0.5f);
    const Color caseShadow = detailed->texture().pixel(0, 0), keyShadow = detailed->texture().pixel(1, 0);
    EXPECT_NEAR(keyShadow.r, ink.r + (1 - ink.r) * 0.5f, 1 / 255.0f);
    EXPECT_GT(keyShadow.g, caseShadow.g + 0.25f);
    EXPECT_LT(caseShadow.g, ink.g + 0.15f);
    EXPECT_EQ(keyShadow.a, 1);
}

} // namespace
} // namespace pellomar
