#include "platform/assets/asset.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/script/type.h"
#include "platform/ui/register_ui.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

using namespace pellomar;

namespace {

std::unique_ptr<Asset> spriteOfSvg(int width, int height) {
    if (!Registry::global().find("RectTransform")) registerUiTypes(Registry::global());
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
                            "\" height=\"" + std::to_string(height) + "\"><rect width=\"" + std::to_string(width) +
                            "\" height=\"" + std::to_string(height) + "\" fill=\"#7BD389\"/></svg>";
    const AssetDecoder* decode = AssetKinds::global().find("sprite");
    if (!decode) return nullptr;
    return (*decode)("art/picture.svg", std::as_bytes(std::span(svg.data(), svg.size())));
}

// SVG art is drawn at twice its size, but never larger than it can be shown whole on the screen in its proportions:
// a backdrop, or a band as wide as the screen, is drawn for the window's pixels only; each shows at its own size in
// units.
TEST(SvgSprite, ArtIsDrawnTwiceItsSizeButNoLargerThanTheScreenShowsIt) {
    struct Case {
        int width, height;
        float pixelScale;
        int drawnWidth;
    };
    for (const Case c : {Case{200, 120, 1, 400}, Case{667, 375, 1, 1334}, Case{1334, 750, 1, 1334},
                         Case{1334, 750, 0.9f, 1334}, Case{1334, 750, 1.5f, 2001}, Case{1334, 750, 3, 2668},
                         Case{2000, 300, 1, 2000}, Case{2668, 1500, 1, 2668}, Case{1254, 380, 1, 1334},
                         Case{1254, 380, 1.5f, 2001}, Case{300, 750, 1, 300}, Case{600, 600, 1, 750}}) {
        Screen::setPixelScale(c.pixelScale);
        auto asset = spriteOfSvg(c.width, c.height);
        auto* sprite = dynamic_cast<Sprite*>(asset.get());
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->texture().width(), c.drawnWidth) << c.width << " x " << c.height << " at " << c.pixelScale;
        EXPECT_FLOAT_EQ(sprite->bounds().x, c.width / 100.0f) << "the size it shows at";
    }
    Screen::setPixelScale(1);
}

} // namespace
