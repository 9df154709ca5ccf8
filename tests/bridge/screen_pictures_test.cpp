/*
 * Checks how a long scrolled view becomes one picture. The plan turns canvas units into screen
 * pixels and gives the rectangle to take per page; the stitch then joins the pages. The first two
 * tests are plain arithmetic on the plan, and the last one works on tiny one-colour textures.
 */
#include "bridge/share/screen_pictures.h"

#include "platform/render/texture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

TEST(CutLongPlate, MeasuresPagesInPixelsFromCanvasUnits) {
    // A canvas twice as tall as the screen in pixels: margins halve.
    const auto p = CutLongPlate::plan(3000, 1500, {1334, 750}, {20, 40, 100, 60});
    // Scale is canvas height over screen height, 1500 / 750 = 2. The paddings come as left, right,
    // top, bottom, so the top 100 units become 50 pixels.
    EXPECT_FLOAT_EQ(p.scale, 2);
    EXPECT_FLOAT_EQ(p.visibleHeight, 1500 - 100 - 60);
    EXPECT_FLOAT_EQ(p.left, 10);
    EXPECT_FLOAT_EQ(p.bottom, 30);
    EXPECT_EQ(p.rectWidth, 1334 - 10 - 20);
    EXPECT_EQ(p.rectHeight, 750 - 50 - 30);

    const auto whole = CutLongPlate::plan(1000, 750, {1334, 750}, {0, 0, 0, 0});
    EXPECT_EQ(whole.rectWidth, 1334) << "no padding takes the whole screen";
    EXPECT_EQ(whole.rectHeight, 750);
}

TEST(CutLongPlate, PagesAndStripFollowTheContentHeight) {
    // How many full pages the scrolling takes and how high the last strip is, by content height in visible heights.
    struct Case {
        float heights;
        int fullPages;
        int strip;
    };
    for (const Case& c : {Case{2, 2, 0}, Case{2.5f, 2, 375}, Case{1.5f, 1, 375}}) {
        const auto p = CutLongPlate::plan(750 * c.heights, 750, {1334, 750}, {0, 0, 0, 0});
        int pages = 1;
        // For 2.5 heights the content is 1875: 1500 fits and 2250 does not, so there are two pages
        // and 1875 - 1500 = 375 is left.
        for (float y = 0; y + 2 * p.visibleHeight <= p.contentHeight; y += p.visibleHeight) ++pages;
        EXPECT_EQ(pages, c.fullPages) << c.heights;
        EXPECT_EQ(static_cast<int>(std::fmod(p.contentHeight, p.visibleHeight) / p.scale), c.strip) << c.heights;
    }
}

TEST(CutLongPlate, StitchesTheFirstPageOnTopAndTheStripAtTheBottom) {
    auto page = [](int height, Color c) {
        auto t = std::make_shared<Texture>(4, height, c);
        return t;
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // Row 0 is the bottom: blue fills rows 0 to 1, green 2 to 4 and red 5 to 7.
    auto picture = CutLongPlate::stitch({page(3, red), page(3, green), page(2, blue)}, 4);
    ASSERT_EQ(picture->height(), 8);
    EXPECT_EQ(picture->pixel(0, 0), blue) << "bottom rows: the strip";
    EXPECT_EQ(picture->pixel(3, 2), green);
    EXPECT_EQ(picture->pixel(0, 7), red) << "top rows: the first page";
}

} // namespace
} // namespace pellomar
