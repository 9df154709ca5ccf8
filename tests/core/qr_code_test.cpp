/*
 * Checks that QR codes are drawn into one shared texture, which must be set up before a draw has
 * any effect and is reused by later draws.
 */
#include "core/share/qr_code_mgr.h"
#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(QrCodeTest, DrawsIntoTheSharedTextureOnceThereIsOne) {
    testing::TestWorld world;
    Node& n = world.scene().addRoot("code");
    n.add<RectTransform>();
    RawImage& image = n.add<RawImage>();
    // Static state that an earlier test may have filled.
    QRCodeMgr::encoded.reset();
    QRCodeMgr::Get().Draw(&image, "https://example.org");
    EXPECT_EQ(image.texture(), nullptr);

    QRCodeMgr::SetTexture(128, 128).Draw(&image, "https://example.org");
    Texture* first = image.texture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 128);
    // A finder pattern sits at the top left, inside a light quiet zone.
    bool dark = false;
    // Rows count from the bottom, so y from 88 to 127 with x below 40 is the top left corner of
    // the 128 pixel square.
    for (int x = 0; x < 40; ++x)
        for (int y = 88; y < 128; ++y) dark = dark || first->pixel(x, y).r < 0.5f;
    EXPECT_TRUE(dark);
    EXPECT_GT(first->pixel(1, 126).r, 0.5f);
    QRCodeMgr::Get().Draw(&image, "another text");
    EXPECT_EQ(image.texture(), first);
}

} // namespace
} // namespace pellomar
