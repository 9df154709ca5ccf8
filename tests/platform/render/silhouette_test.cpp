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

} // namespace
} // namespace pellomar
