#include "fixture.h"
#include "platform/render/atlas.h"
#include "platform/render/camera.h"
#include "platform/render/fog.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "pellomar_dirs.h"

#include <SDL2/SDL.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace pellomar;
using pellomar::testing::ScreenTest;

namespace {

using DrawingTest = ScreenTest;

TEST_F(DrawingTest, ImagesShowTheirColourWhereTheirRectangleIs) {
    Node& red = box("Red", {200, 200}, {100, 100});
    red.add<Image>().setColor(palette::coral);
    Node& blue = box("Blue", {600, 500}, {200, 100});
    blue.add<Image>().setColor(palette::sky);
    frames(1);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width(), 1334);
    ASSERT_EQ(shot->height(), 750);
    EXPECT_EQ(packColor(shot->pixel(200, 200)), packColor(palette::coral));
    EXPECT_EQ(packColor(shot->pixel(600, 500)), packColor(palette::sky));
    // Outside both: the paper the screen is cleared to.
    EXPECT_EQ(packColor(shot->pixel(1000, 100)), packColor(palette::paper));
    // Edges: 100 wide around 200 covers 150..249.
    EXPECT_EQ(packColor(shot->pixel(151, 200)), packColor(palette::coral));
    EXPECT_EQ(packColor(shot->pixel(148, 200)), packColor(palette::paper));
}

TEST_F(DrawingTest, LaterSiblingsDrawOverEarlierOnesAndSortingOrderWins) {
    box("Under", {300, 300}, {100, 100}).add<Image>().setColor(palette::grass);
    box("Over", {300, 300}, {50, 50}).add<Image>().setColor(palette::berry);
    Node& top = createNode("TopCanvas");
    auto& c2 = top.add<Canvas>();
    c2.sortingOrder = 5;
    Node& cover = top.addChild("Cover");
    cover.add<RectTransform>().setSizeDelta({20, 20});
    cover.get<RectTransform>()->setAnchoredPosition({300 - 667, 300 - 375});
    cover.add<Image>().setColor(palette::sun);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(285, 300)), packColor(palette::berry));
    EXPECT_EQ(packColor(shot->pixel(340, 300)), packColor(palette::grass));
    EXPECT_EQ(packColor(shot->pixel(300, 300)), packColor(palette::sun));
}

TEST_F(DrawingTest, MasksClipTheirChildrenAndGroupsFade) {
    Node& window = box("Window", {400, 400}, {100, 100});
    window.add<Image>().setColor(palette::white);
    window.add<Mask>().showMaskGraphic = false;
    Node& big = window.addChild("Big");
    big.add<RectTransform>().setSizeDelta({400, 400});
    big.add<Image>().setColor(palette::ink);
    Node& faded = box("Faded", {900, 400}, {100, 100});
    faded.add<CanvasGroup>().alpha = 0;
    faded.add<Image>().setColor(palette::ink);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(400, 400)), packColor(palette::ink));
    EXPECT_EQ(packColor(shot->pixel(500, 400)), packColor(palette::paper));
    EXPECT_EQ(packColor(shot->pixel(900, 400)), packColor(palette::paper));
}

TEST_F(DrawingTest, WhatWouldLeaveThePictureAsItWasIsNotSent) {
    Node& window = box("Window", {400, 400}, {100, 100});
    window.add<Image>().setColor(palette::white);
    window.add<Mask>();
    auto child = [&](const char* name, glm::vec2 at, Color color) -> Node& {
        Node& n = window.addChild(name);
        n.add<RectTransform>().setSizeDelta({40, 40});
        n.get<RectTransform>()->setAnchoredPosition(at);
        n.add<Image>().setColor(color);
        return n;
    };
    child("Inside", {0, 0}, palette::ink);
    child("Edge", {60, 0}, palette::grass); // half in the window
    Node& beyond = child("Beyond", {300, 0}, palette::coral);
    box("Clear", {900, 400}, {100, 100}).add<Image>().setColor(Color{1, 1, 1, 0});
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(display->lastDrawList().vertexCount(), 3u * 4);
    EXPECT_EQ(packColor(shot->pixel(400, 400)), packColor(palette::ink));
    EXPECT_EQ(packColor(shot->pixel(445, 400)), packColor(palette::grass));
    EXPECT_EQ(packColor(shot->pixel(700, 400)), packColor(palette::paper));
    EXPECT_EQ(packColor(shot->pixel(900, 400)), packColor(palette::paper));
    // Brought into the window, it is sent and shows.
    beyond.get<RectTransform>()->setAnchoredPosition({-30, 30});
    shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(display->lastDrawList().vertexCount(), 4u * 4);
    EXPECT_EQ(packColor(shot->pixel(375, 425)), packColor(palette::coral));
}

// Opaque triangles go first, nearest first, and what they hide is skipped by its depth; a screen-wide opaque picture
// leaves out everything under it. The picture must be the one drawing all of it in order gives.
TEST_F(DrawingTest, OpaquePicturesDrawnFirstGiveThePictureOfDrawingInOrder) {
    auto sprite = [](Color inside, int border) {
        // Opaque in the middle, see-through along its edge.
        auto tex = std::make_shared<Texture>(32, 32, Color{inside.r, inside.g, inside.b, 0.5f});
        for (int y = border; y < 32 - border; ++y)
            for (int x = border; x < 32 - border; ++x) tex->setPixel(x, y, inside);
        return Sprite::create(tex, {}, {0.5f, 0.5f}, 100, {8, 8, 8, 8});
    };
    auto sliced = [&](const char* name, glm::vec2 at, glm::vec2 size, Color inside) -> Image& {
        auto& image = box(name, at, size).add<Image>();
        image.setSprite(sprite(inside, 4));
        image.setSliced(true);
        return image;
    };
    box("Under", {300, 300}, {300, 300}).add<Image>().setColor(palette::grass);
    sliced("Card", {300, 300}, {200, 200}, palette::sky);
    box("Glass", {300, 300}, {100, 100}).add<Image>().setColor(Color{1, 0, 0, 0.5f});
    sliced("Top", {340, 340}, {60, 60}, palette::sun);
    const glm::ivec2 probes[] = {{300, 300}, {340, 340}, {205, 300}, {395, 300}, {180, 180}, {265, 265}};
    auto first = display->capture();
    ASSERT_TRUE(first);
    auto second = display->capture(); // textures are looked at once they have stayed the same for a build
    ASSERT_TRUE(second);
    for (auto p : probes) EXPECT_EQ(packColor(first->pixel(p.x, p.y)), packColor(second->pixel(p.x, p.y))) << p.x;
    EXPECT_EQ(packColor(second->pixel(340, 340)), packColor(palette::sun));
    EXPECT_EQ(packColor(second->pixel(180, 180)), packColor(palette::grass));
    const auto& list = display->lastDrawList();
    ASSERT_FALSE(list.passes.empty());
    EXPECT_TRUE(std::ranges::any_of(list.passes, [](const DrawPass& p) { return p.ordered; }));
    EXPECT_TRUE(std::ranges::any_of(list.passes, [](const DrawPass& p) { return !p.opaqueBatches.empty(); }));
    // A screen-wide opaque rectangle on top: nothing under it is drawn.
    auto drawnIndices = [](const DrawList& l) {
        std::size_t n = 0;
        for (const DrawPass& p : l.passes) n += p.indices.size();
        return n;
    };
    const std::size_t before = drawnIndices(list);
    box("Cover", {667, 375}, {1334, 750}).add<Image>().setColor(palette::berry);
    display->capture();
    auto covered = display->capture();
    ASSERT_TRUE(covered);
    EXPECT_EQ(packColor(covered->pixel(340, 340)), packColor(palette::berry));
    EXPECT_EQ(drawnIndices(display->lastDrawList()), 6u) << "was " << before;
}

// The drawing's own count of shaded pixels: what a nearer opaque picture covers is not counted, what shows through
// glass is counted for the glass and what lies under it.
TEST_F(DrawingTest, ShadedPixelsLeaveOutWhatANearerOpaquePictureCovers) {
    auto shaded = [&] {
        display->capture();
        display->capture(); // textures are looked at once they have stayed the same for a build
        return display->lastDrawList().shadedPixels();
    };
    box("Under", {300, 300}, {300, 300}).add<Image>().setColor(palette::grass);
    EXPECT_EQ(shaded(), 300.0 * 300);
    box("Card", {300, 300}, {100, 100}).add<Image>().setColor(palette::sky);
    EXPECT_EQ(shaded(), 300.0 * 300) << "the card hides what it covers";
    Node& glass = box("Glass", {600, 300}, {100, 100});
    glass.add<Image>().setColor(Color{1, 0, 0, 0.5f});
    EXPECT_EQ(shaded(), 300.0 * 300 + 100 * 100) << "glass off the card adds its own pixels";
    glass.get<RectTransform>()->setAnchoredPosition(glm::vec2(350, 300) - glm::vec2(667, 375));
    EXPECT_EQ(shaded(), 300.0 * 300 + 100 * 100) << "glass over the grass shades there again";
    glass.setSiblingIndex(1);
    EXPECT_EQ(shaded(), 300.0 * 300 + 50 * 100) << "under the card, half the glass is hidden";
}

// A picture hides what it covers only when every texel its rectangle can reach is opaque: a see-through column of a
// wide texture counts inside that reach, wherever it falls among the words a row is kept in, and not outside it.
TEST_F(DrawingTest, APictureHidesWhatItCoversOnlyWhereEveryTexelItReachesIsOpaque) {
    auto strip = std::make_shared<Texture>(200, 8, palette::sky);
    for (int y = 0; y < 8; ++y) strip->setPixel(130, y, Color{1, 1, 1, 0.5f});
    box("Under", {300, 300}, {300, 300}).add<Image>().setColor(palette::grass);
    Image& card = box("Card", {300, 300}, {100, 100}).add<Image>();
    struct Case {
        float x, width;
        bool hides;
    };
    for (const Case c : {Case{0, 100, true}, Case{100, 60, false}, Case{140, 60, true}, Case{120, 20, false},
                         Case{0, 200, false}}) {
        card.setSprite(Sprite::create(strip, Rect{c.x, 0, c.width, 8}));
        display->capture();
        display->capture(); // textures are looked at once they have stayed the same for a build
        const double shaded = c.hides ? 300.0 * 300 : 300.0 * 300 + 100 * 100;
        EXPECT_EQ(display->lastDrawList().shadedPixels(), shaded) << "texels " << c.x << " to " << c.x + c.width;
    }
}

// A picture whose corners are clear and whose middle is opaque, drawn as one quad, is cut so that its middle hides
// what lies under it while its edges still blend over it: the screen shows what drawing it whole gave. A middle that
// lets anything through hides nothing.
TEST_F(DrawingTest, APicturesOpaqueMiddleHidesWhatItCoversAndItsClearCornersBlend) {
    constexpr int kSide = 100, kRadius = 12;
    auto card = std::make_shared<Texture>(kSide, kSide, palette::sky);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const int dx = std::max({0, kRadius - x, x - (kSide - 1 - kRadius)});
            const int dy = std::max({0, kRadius - y, y - (kSide - 1 - kRadius)});
            if (dx * dx + dy * dy > kRadius * kRadius) card->setPixel(x, y, palette::clear);
        }
    box("Under", {300, 300}, {300, 300}).add<Image>().setColor(palette::grass);
    box("Card", {300, 300}, {kSide, kSide}).add<Image>().setSprite(Sprite::create(card));
    auto whole = display->capture(); // its texels are looked at once they have stayed the same for a build
    ASSERT_TRUE(whole);
    EXPECT_EQ(display->lastDrawList().shadedPixels(), 300.0 * 300 + kSide * kSide) << "drawn whole at first";
    auto cut = display->capture();
    ASSERT_TRUE(cut);
    int differ = 0;
    for (int y = 230; y < 370; ++y)
        for (int x = 230; x < 370; ++x) differ += packColor(whole->pixel(x, y)) != packColor(cut->pixel(x, y));
    EXPECT_EQ(differ, 0) << "the same picture";
    const double shaded = display->lastDrawList().shadedPixels();
    EXPECT_LE(shaded, 300.0 * 300 + kSide * kSide - 80 * 80) << "at least its middle 80 x 80 hides the grass";
    EXPECT_GT(shaded, 300.0 * 300) << "its edges blend over the grass";
    EXPECT_TRUE(std::ranges::any_of(display->lastDrawList().passes,
                                    [](const DrawPass& p) { return !p.opaqueBatches.empty(); }));

    card->setPixel(kSide / 2, kSide / 2, Color{1, 1, 1, 0.5f});
    card->apply();
    display->capture();
    display->capture();
    EXPECT_EQ(display->lastDrawList().shadedPixels(), 300.0 * 300 + kSide * kSide) << "a see-through texel inside";
}

// A picture whose pixels are kept elsewhere is read once, to go to the GPU: what it hides is told from the opaque
// texels it noted as it was read, from the first frame that shows it on (a frame drawn otherwise would change the
// screen a frame later), and not by reading them again; once written to, it is looked at afresh.
TEST_F(DrawingTest, APictureKeptElsewhereTellsWhatItHidesWithoutBeingReadAgain) {
    int reads = 0;
    auto card = Texture::keptElsewhere(100, 100, [&reads](std::span<std::uint8_t> into) {
        ++reads;
        const Texture sky(100, 100, palette::sky);
        std::copy(sky.pixels().begin(), sky.pixels().end(), into.begin());
        return true;
    });
    box("Under", {300, 300}, {300, 300}).add<Image>().setColor(palette::grass);
    box("Card", {300, 300}, {100, 100}).add<RawImage>().setTexture(card);
    display->capture();
    EXPECT_EQ(display->lastDrawList().shadedPixels(), 300.0 * 300) << "the card hides what it covers at once";
    for (int i = 0; i < 2; ++i) display->capture();
    EXPECT_EQ(display->lastDrawList().shadedPixels(), 300.0 * 300) << "and later";
    EXPECT_EQ(reads, 1) << "read for the GPU only";
    EXPECT_FALSE(card->pixelsHeld());
    EXPECT_TRUE(card->opaqueTexelsKnown());

    for (int y = 0; y < 100; ++y) card->setPixel(50, y, Color{1, 1, 1, 0.5f});
    EXPECT_FALSE(card->opaqueTexelsKnown()) << "written to";
    card->apply();
    for (int i = 0; i < 3; ++i) display->capture();
    EXPECT_EQ(display->lastDrawList().shadedPixels(), 300.0 * 300 + 100 * 100) << "a see-through column now";
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(280, 320)), packColor(palette::sky)) << "beside the column";
}

// A picture kept elsewhere that covers the whole screen hides what lies under it from its first frame: what it
// hides is neither read nor sent to the GPU (a game's backdrop over the stage of the screen that hosts it).
TEST_F(DrawingTest, APictureKeptElsewhereThatCoversTheScreenKeepsWhatItHidesOffTheGpu) {
    auto keptIn = [](int& reads, Color colour) {
        return [&reads, colour](std::span<std::uint8_t> into) {
            ++reads;
            const Texture filled(1, 1, colour);
            for (std::size_t i = 0; i + 4 <= into.size(); i += 4)
                std::copy(filled.pixels().begin(), filled.pixels().end(), into.begin() + std::ptrdiff_t(i));
            return true;
        };
    };
    int underReads = 0, coverReads = 0;
    auto under = Texture::keptElsewhere(64, 64, keptIn(underReads, palette::coral));
    auto cover = Texture::keptElsewhere(134, 75, keptIn(coverReads, palette::sky));
    box("Under", {400, 300}, {300, 300}).add<RawImage>().setTexture(under);
    box("Cover", {667, 375}, {1334, 750}).add<RawImage>().setTexture(cover);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(400, 300)), packColor(palette::sky));
    EXPECT_EQ(display->lastDrawList().shadedPixels(), 1334.0 * 750) << "only the cover is drawn";
    EXPECT_EQ(coverReads, 1);
    EXPECT_EQ(underReads, 0) << "what the cover hides is not read";
    EXPECT_EQ(under->gpuHandle, 0u) << "nor sent to the GPU";
}

// Pixels swapped into a picture reach the screen, and the picture's old pixels come back to be drawn over; bytes of
// the wrong size are refused and both stay as they were.
TEST_F(DrawingTest, SwappedPixelsReachTheScreenAndTheOldOnesComeBack) {
    auto picture = std::make_shared<Texture>(4, 4, palette::coral);
    box("Picture", {300, 300}, {100, 100}).add<RawImage>().setTexture(picture);
    display->capture();
    const Texture sky(4, 4, palette::sky), coral(4, 4, palette::coral);
    std::vector<std::uint8_t> pixels(sky.pixels().begin(), sky.pixels().end());
    picture->swapPixels(4, 4, pixels);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), coral.pixels().begin(), coral.pixels().end()));
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(300, 300)), packColor(palette::sky));

    std::vector<std::uint8_t> wrong(10, 0);
    picture->swapPixels(4, 4, wrong);
    EXPECT_EQ(wrong.size(), 10u);
    shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(300, 300)), packColor(palette::sky));
}

// The pictures of a screen's first frame whose pixels wait elsewhere are read back side by side, each once, and each
// is drawn with its own pixels, in that very frame; a source that fails leaves its picture transparent.
TEST_F(DrawingTest, PicturesKeptElsewhereAreReadTogetherAndDrawnInTheirFirstFrame) {
    const Color colours[] = {palette::sky, palette::coral, palette::sun, palette::berry, palette::grass};
    std::mutex mutex;
    std::condition_variable readStarted;
    std::vector<int> reads(std::size(colours), 0);
    std::vector<std::thread::id> threads;
    // The first read waits until another thread has started one: side by side is then proved, not raced.
    const bool shared = std::thread::hardware_concurrency() > 1;
    auto source = [&](int i, bool works) {
        return [&, i, works](std::span<std::uint8_t> into) {
            {
                std::unique_lock lock(mutex);
                ++reads[std::size_t(i)];
                const auto self = std::this_thread::get_id();
                threads.push_back(self);
                readStarted.notify_all();
                if (shared && threads.size() == 1)
                    readStarted.wait_for(lock, std::chrono::seconds(10), [&] {
                        return std::any_of(threads.begin(), threads.end(), [&](auto id) { return id != self; });
                    });
            }
            if (!works) return false;
            const Texture fill(80, 80, colours[i]);
            std::copy(fill.pixels().begin(), fill.pixels().end(), into.begin());
            return true;
        };
    };
    box("Under", {667, 375}, {1334, 750}).add<Image>().setColor(palette::ink);
    std::vector<std::shared_ptr<Texture>> cards;
    for (int i = 0; i <= int(std::size(colours)); ++i) {
        const bool works = i < int(std::size(colours));
        cards.push_back(Texture::keptElsewhere(80, 80, source(works ? i : 0, works)));
        const std::string name = "Card" + std::to_string(i);
        box(name.c_str(), {100.f + 150 * i, 300}, {80, 80}).add<RawImage>().setTexture(cards.back());
    }
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    for (int i = 0; i < int(std::size(colours)); ++i)
        EXPECT_EQ(packColor(shot->pixel(100 + 150 * i, 300)), packColor(colours[i])) << "card " << i;
    EXPECT_EQ(packColor(shot->pixel(100 + 150 * int(std::size(colours)), 300)), packColor(palette::ink))
        << "the card whose pixels could not be read shows what lies under it";
    EXPECT_EQ(reads[0], 2) << "the first card and the failing one share a colour: each read once";
    for (std::size_t i = 1; i < std::size(colours); ++i) EXPECT_EQ(reads[i], 1) << "card " << i;
    for (const auto& card : cards) {
        EXPECT_FALSE(card->pixelsHeld()) << "let go once sent";
        EXPECT_TRUE(card->opaqueTexelsKnown());
    }
    if (shared)
        EXPECT_TRUE(std::any_of(threads.begin(), threads.end(), [](auto id) {
            return id != std::this_thread::get_id();
        })) << "read side by side";
    display->capture();
    EXPECT_EQ(threads.size(), std::size(colours) + 1) << "not read again for a later frame";
}

// A picture taller than one upload band reaches the GPU whole; rows written later go again alone, and the rest stays.
TEST_F(DrawingTest, ChangedRowsReachTheScreenAndTheRestStays) {
    auto picture = std::make_shared<Texture>(1024, 600, palette::coral);
    Node& shown = box("Picture", {667, 375}, {1024, 600});
    shown.add<RawImage>().setTexture(picture);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    for (int y : {80, 375, 670}) EXPECT_EQ(packColor(shot->pixel(667, y)), packColor(palette::coral)) << "row " << y;

    auto rows = picture->rowsForWriting(500, 10);
    ASSERT_EQ(rows.size(), std::size_t(1024) * 10 * 4);
    for (std::size_t i = 0; i < rows.size(); i += 4) rows[i] = 0, rows[i + 1] = 0, rows[i + 2] = 0, rows[i + 3] = 255;
    EXPECT_EQ(picture->changedRows().first, 500);
    EXPECT_EQ(picture->changedRows().end, 510);
    shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(667, 75 + 505)), packColor(Color{0, 0, 0, 1})) << "the rows written";
    EXPECT_EQ(packColor(shot->pixel(667, 75 + 490)), packColor(palette::coral)) << "below them";
    EXPECT_EQ(packColor(shot->pixel(667, 75 + 520)), packColor(palette::coral)) << "above them";
    EXPECT_EQ(picture->changedRows().first, picture->changedRows().end) << "nothing left to send";

    EXPECT_TRUE(picture->rowsForWriting(595, 10).empty()) << "rows past the top";
    EXPECT_TRUE(picture->rowsForWriting(-1, 2).empty()) << "rows below the bottom";
}

// A picture sent in rectangles, as an atlas page is: each rectangle reaches the screen once, beside what was there; the
// whole picture is not held, yet its pixels read as written, and the opacity it keeps is that of what was written.
TEST_F(DrawingTest, APictureSentInRectanglesHoldsOnlyItsRectangles) {
    auto solid = [](int w, int h, Color c) {
        const Texture filled(w, h, c);
        return std::vector<std::uint8_t>(filled.pixels().begin(), filled.pixels().end());
    };
    auto picture = Texture::sentInRects(256, 128);
    EXPECT_FALSE(picture->pixelsHeld());
    box("Picture", {667, 375}, {256, 128}).add<RawImage>().setTexture(picture);
    const glm::ivec2 corner{667 - 128, 375 - 64}; // the picture's bottom left on the screen
    ASSERT_TRUE(picture->writeRect(10, 20, 30, 40, solid(30, 40, palette::coral)));
    ASSERT_TRUE(picture->writeRect(100, 0, 20, 10, solid(20, 10, Color{0, 0, 0, 0.5f})));
    EXPECT_FALSE(picture->writeRect(250, 0, 10, 10, solid(10, 10, palette::ink))) << "past the right edge";
    EXPECT_FALSE(picture->writeRect(0, 120, 10, 10, solid(10, 10, palette::ink))) << "past the top";
    EXPECT_FALSE(picture->writeRect(0, 0, 4, 4, solid(2, 2, palette::ink))) << "bytes of another size";
    EXPECT_EQ(picture->patches().size(), 2u);

    const std::size_t words = (256 + 63) / 64;
    auto opaque = [&](int x, int y) { return (picture->opaqueBits()[y * words + x / 64] >> (x % 64)) & 1; };
    EXPECT_TRUE(opaque(10, 20) && opaque(39, 59) && opaque(25, 40)) << "inside the opaque rectangle";
    EXPECT_FALSE(opaque(9, 20) || opaque(40, 59) || opaque(10, 60)) << "just outside it";
    EXPECT_FALSE(opaque(105, 5)) << "half transparent";

    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(corner.x + 25, corner.y + 40)), packColor(palette::coral));
    EXPECT_EQ(packColor(shot->pixel(corner.x + 70, corner.y + 100)), packColor(palette::paper)) << "still clear";
    EXPECT_EQ(picture->patchesSent(), 2u);
    EXPECT_FALSE(picture->pixelsHeld());
    EXPECT_EQ(packColor(picture->pixel(25, 40)), packColor(palette::coral));
    EXPECT_NEAR(picture->pixel(105, 5).a, 0.5f, 0.01f);
    EXPECT_EQ(picture->pixel(70, 100).a, 0) << "between the rectangles";
    ASSERT_EQ(picture->pixels().size(), std::size_t(256) * 128 * 4);
    EXPECT_EQ(picture->pixels()[(std::size_t(40) * 256 + 25) * 4 + 3], 255) << "put together when read whole";

    ASSERT_TRUE(picture->writeRect(60, 90, 20, 20, solid(20, 20, palette::sky)));
    shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(corner.x + 70, corner.y + 100)), packColor(palette::sky)) << "the new rectangle";
    EXPECT_EQ(packColor(shot->pixel(corner.x + 25, corner.y + 40)), packColor(palette::coral)) << "the first stays";
    EXPECT_EQ(picture->patchesSent(), 3u);
    EXPECT_FALSE(picture->pixelsHeld()) << "the whole read is let go once sent";

    // The shared atlas's pages are such pictures, and know their white block opaque.
    const AtlasSlot white = Atlas::shared().white();
    EXPECT_FALSE(white.texture->pixelsHeld());
    EXPECT_TRUE(white.texture->isSentInRects());
}

TEST_F(DrawingTest, CameraCanvasHasSmallWorldScaleAndDrawsTheSame) {
    Node& camNode = createNode("Camera");
    camNode.transform().setPosition({0, 0, -10});
    camNode.setTag("MainCamera");
    auto& cam = camNode.add<Camera>();
    cam.background = palette::sky;
    canvas->worldCamera = &cam;
    canvas->setRenderMode(RenderMode::Camera);
    EXPECT_NEAR(canvasNode->transform().lossyScale().x, 1.0f / 75, 1e-6f);
    Node& red = box("Red", {200, 200}, {100, 100});
    red.add<Image>().setColor(palette::coral);
    EXPECT_NEAR(screenPointOf(red).x, 200, 0.01f);
    EXPECT_NEAR(screenPointOf(red).y, 200, 0.01f);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(200, 200)), packColor(palette::coral));
    EXPECT_EQ(packColor(shot->pixel(1000, 600)), packColor(palette::sky));
}

TEST_F(DrawingTest, AStillScreenBuildsNothingAgainAndBatchesShareTheAtlas) {
    for (int i = 0; i < 50; ++i) box("B", {20.0f + i * 20, 300}, {10, 10}).add<Image>().setColor(palette::berry);
    display->capture();
    const long built = Graphic::rebuildCount();
    display->capture();
    display->capture();
    EXPECT_EQ(Graphic::rebuildCount(), built);
    EXPECT_EQ(display->lastDrawList().drawCalls(), 1);
}

TEST_F(DrawingTest, HeadlessRunsDrawOnlyWhenAPictureIsAskedFor) {
    box("Red", {200, 200}, {100, 100}).add<Image>().setColor(palette::coral);
    const long drawn = display->framesDrawn();
    frames(10);
    EXPECT_EQ(display->framesDrawn(), drawn);
    display->requestScreenshot(std::string(PELLOMAR_BINARY_DIR) + "/headless-shot.png");
    frames(1);
    EXPECT_EQ(display->framesDrawn(), drawn + 1);
    auto back = Texture::load(std::string(PELLOMAR_BINARY_DIR) + "/headless-shot.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(packColor(back->pixel(200, 200)), packColor(palette::coral));
}

TEST_F(DrawingTest, CamerasDrawIntoRenderTexturesThatReadBack) {
    Node& camNode = createNode("Eye");
    camNode.transform().setPosition({0, 0, -10});
    auto& cam = camNode.add<Camera>();
    cam.orthographicSize = 1;
    cam.background = palette::sky;
    cam.targetTexture = std::make_shared<RenderTexture>(64, 64);
    Node& thing = createNode("Thing");
    auto& sr = thing.add<SpriteRenderer>();
    sr.setSprite(Sprite::create(std::make_shared<Texture>(50, 50, palette::coral)));
    sr.color = palette::white;
    display->capture();
    display->readBack(*cam.targetTexture);
    EXPECT_EQ(packColor(cam.targetTexture->pixel(32, 32)), packColor(palette::coral));
    EXPECT_EQ(packColor(cam.targetTexture->pixel(2, 2)), packColor(palette::sky));
    // Culling masks leave out layers the camera does not see.
    thing.setLayer(5);
    cam.cullingMask = ~(1u << 5);
    display->capture();
    display->readBack(*cam.targetTexture);
    EXPECT_EQ(packColor(cam.targetTexture->pixel(32, 32)), packColor(palette::sky));
}

TEST_F(DrawingTest, FilledImagesCoverTheirShareAndSlicedImagesKeepTheirCorners) {
    auto& radial = box("Radial", {300, 300}, {200, 200}).add<Image>();
    radial.setColor(palette::berry);
    radial.setType(ImageType::Filled);
    radial.setFillMethod(FillMethod::Radial360);
    radial.setFillAmount(0.25f); // from the bottom, clockwise: the lower left quarter
    auto& bar = box("Bar", {800, 300}, {200, 40}).add<Image>();
    bar.setColor(palette::grass);
    bar.setFilledName("horizontal");
    bar.setFillAmount(0.5f);
    // A sprite whose 8-pixel border is ink and whose middle is sun, sliced over a large rectangle.
    auto tex = std::make_shared<Texture>(32, 32, palette::ink);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x) tex->setPixel(x, y, palette::sun);
    tex->filter = FilterMode::Point;
    auto& sliced = box("Sliced", {1000, 550}, {300, 200}).add<Image>();
    sliced.setSprite(Sprite::create(tex, {}, {0.5f, 0.5f}, 100, {8, 8, 8, 8}));
    sliced.setSliced(true);
    auto shot = display->capture();
    ASSERT_TRUE(shot);
    EXPECT_EQ(packColor(shot->pixel(250, 250)), packColor(palette::berry));
    EXPECT_EQ(packColor(shot->pixel(350, 350)), packColor(palette::paper));
    EXPECT_EQ(packColor(shot->pixel(350, 250)), packColor(palette::paper));
    EXPECT_EQ(packColor(shot->pixel(750, 300)), packColor(palette::grass));
    EXPECT_EQ(packColor(shot->pixel(850, 300)), packColor(palette::paper));
    // The border stays 8 pixels wide however large the rectangle.
    EXPECT_EQ(packColor(shot->pixel(853, 550)), packColor(palette::ink));
    EXPECT_EQ(packColor(shot->pixel(860, 550)), packColor(palette::sun));
    EXPECT_EQ(packColor(shot->pixel(1000, 550)), packColor(palette::sun));
}

TEST(Texture, BrokenAndHugePicturesAreRefusedWithALogLine) {
    setLogEcho(false);
    const char junk[] = "\x89PNG\r\n\x1a\nthis is not a picture";
    EXPECT_EQ(Texture::decode(std::as_bytes(std::span(junk)), "junk.png"), nullptr);
    // A PNG header claiming 100000 x 100000 pixels.
    std::vector<unsigned char> huge = {0x89, 'P', 'N', 'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0, 13, 'I', 'H', 'D',
                                       'R',  0,   1,   0x86, 0xA0, 0,    1,    0x86, 0xA0, 8, 6, 0,  0,   0};
    EXPECT_EQ(Texture::decode(std::as_bytes(std::span(huge)), "huge.png"), nullptr);
    const char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width=\"900000\" height=\"10\"></svg>";
    EXPECT_EQ(Texture::decode(std::as_bytes(std::span(svg)), "wide.svg"), nullptr);
}

TEST(Texture, PixelsRoundTripThroughPngBottomRowFirst) {
    Texture t(3, 2);
    t.setPixel(0, 0, palette::coral);
    t.setPixel(2, 1, palette::sky);
    auto png = t.encodePng();
    ASSERT_FALSE(png.empty());
    auto back = Texture::decode(std::as_bytes(std::span(png)), "t.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(packColor(back->pixel(0, 0)), packColor(palette::coral));
    EXPECT_EQ(packColor(back->pixel(2, 1)), packColor(palette::sky));
    EXPECT_EQ(back->pixel(5, 5).a, 0);
}

TEST(Texture, SvgRendersAtItsSize) {
    const char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width=\"20\" height=\"10\">"
                       "<rect width=\"20\" height=\"10\" fill=\"#FF7A6B\"/></svg>";
    auto t = Texture::decode(std::as_bytes(std::span(svg, sizeof svg - 1)), "r.svg", 2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 40);
    EXPECT_EQ(t->height(), 20);
    EXPECT_EQ(packColor(t->pixel(20, 10)), packColor(palette::coral));
}

// A large picture is drawn in bands of rows on several threads; every band must join the next without a seam and the
// picture must be the one drawn whole: the backdrops of a few screens, and a drawing of curves, strokes and gradients under a
// view box that does not start at the origin.
TEST(Texture, APictureDrawnInBandsIsThePictureDrawnWhole) {
    const std::string drawing =
        "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"-40 25 400 300\" "
        "width=\"800\" height=\"600\"><defs><linearGradient id=\"g\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#7CC8F2\"/><stop offset=\"1\" stop-color=\"#FFC845\"/></linearGradient>"
        "</defs><rect x=\"-40\" y=\"25\" width=\"400\" height=\"300\" fill=\"url(#g)\"/>"
        "<circle cx=\"160\" cy=\"175\" r=\"97.3\" fill=\"#FF7A6B\" stroke=\"#3B3355\" stroke-width=\"7\"/>"
        "<path d=\"M-30 300 C 60 40, 200 330, 350 60\" fill=\"none\" stroke=\"#9B7EDE\" stroke-width=\"3.3\"/>"
        "</svg>";
    std::vector<std::pair<std::string, std::string>> pictures = {{"drawing", drawing}};
    for (const char* art : {"games/rhythm/scrolling/art/volcano_backdrop.svg", "games/birds/art/root.svg",
                            "games/piano/playalong/art/room.svg", "practice/UI/SimulateFB/gt_bg.svg"}) {
        std::ifstream in(std::string(PELLOMAR_SOURCE_DIR) + "/assets/" + art, std::ios::binary);
        pictures.emplace_back(art, std::string(std::istreambuf_iterator<char>(in), {}));
        ASSERT_FALSE(pictures.back().second.empty()) << art;
    }
    for (const auto& [name, text] : pictures) {
        SCOPED_TRACE(name);
        const auto bytes = std::as_bytes(std::span(text));
        float w = 0, h = 0;
        ASSERT_TRUE(svgSize(bytes, w, h));
        const int width = int(std::lround(w * 2)), height = int(std::lround(h * 2));
        auto whole = rasteriseSvg(bytes, width, height, 1);
        ASSERT_TRUE(whole);
        for (int bands : {2, 7}) {
            auto banded = rasteriseSvg(bytes, width, height, bands);
            ASSERT_TRUE(banded);
            ASSERT_EQ(banded->width(), whole->width());
            ASSERT_EQ(banded->height(), whole->height());
            // The renderer rounds a band's moved coordinates a hair differently, which can tip the anti-aliasing of a
            // few edge pixels, mostly where strokes join; a seam or a band out of place would differ in whole rows.
            const auto a = banded->pixels(), b = whole->pixels();
            std::size_t differing = 0;
            for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
            EXPECT_LE(differing * 1000, a.size()) << bands << " bands";
        }
    }
}

// The image library's renderer cuts a curved stroke into dashes reading memory it never wrote: a dashed ring, as the
// empty places of several games are drawn, must come out the same whatever the memory it is given held before.
TEST(Texture, ADashedRingIsTheSameWhateverMemoryItIsDrawnIn) {
    const char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='90' height='120' viewBox='0 0 90 120'>"
                       "<circle cx='45' cy='60' r='28' fill='#FFFFFF' stroke='#9B7EDE' stroke-width='6' "
                       "stroke-dasharray='10 7'/></svg>";
    const auto bytes = std::as_bytes(std::span(svg, sizeof svg - 1));
    auto first = rasteriseSvg(bytes, 180, 240, 1);
    ASSERT_TRUE(first);
    for (int round = 0; round < 40; ++round) {
        // Memory written and let go, in pieces of many sizes, for the renderer to be given next.
        for (std::size_t k = 0; k < 50; ++k) {
            const std::size_t size = 1000 + (k * 7919 + static_cast<std::size_t>(round) * 104729) % 400000;
            void* volatile scrap = std::malloc(size);
            if (scrap) std::memset(scrap, static_cast<int>(0x5A + k), size);
            std::free(scrap);
        }
        auto again = rasteriseSvg(bytes, 180, 240, 1);
        ASSERT_TRUE(again);
        ASSERT_TRUE(std::ranges::equal(again->pixels(), first->pixels())) << "round " << round;
    }
    // Its middle is the ring's white fill.
    EXPECT_EQ(packColor(first->pixel(90, 120)), packColor(palette::white));
}

// Memory SDL hands out reads as zero wherever it was not written, new or grown, and grown again past what the block
// was last asked for: the C library gives out memory last used by others, here filled with a mark.
TEST(Texture, MemoryFromSdlIsZeroWhereverItWasNotWritten) {
    useZeroedSdlMemory();
    auto zeroFrom = [](const void* memory, std::size_t from, std::size_t to) {
        const auto* bytes = static_cast<const unsigned char*>(memory);
        return std::all_of(bytes + from, bytes + to, [](unsigned char b) { return b == 0; });
    };
    for (const std::size_t size : {std::size_t(40), std::size_t(1001), std::size_t(5003), std::size_t(70001)}) {
        void* used = std::malloc(size);
        std::memset(used, 0xAB, malloc_usable_size(used));
        std::free(used);
        auto* fresh = static_cast<unsigned char*>(SDL_malloc(size));
        ASSERT_TRUE(fresh);
        EXPECT_TRUE(zeroFrom(fresh, 0, size)) << size;
        std::memset(fresh, 0x11, size);
        SDL_free(fresh);

        used = std::malloc(size); // a block for the move to land in
        std::memset(used, 0xAB, malloc_usable_size(used));
        std::free(used);
        auto* block = static_cast<unsigned char*>(SDL_malloc(16));
        std::memset(block, 0x11, 16);
        block = static_cast<unsigned char*>(SDL_realloc(block, size)); // moved, into the used block
        ASSERT_TRUE(block);
        EXPECT_TRUE(zeroFrom(block, 16, size)) << size;
        std::memset(block, 0x11, size);
        const std::size_t grown = size + 24;
        block = static_cast<unsigned char*>(SDL_realloc(block, grown)); // grown in place, into its slack
        ASSERT_TRUE(block);
        EXPECT_TRUE(zeroFrom(block, size, grown)) << size;
        SDL_free(block);
    }
}

// What cannot be cut into bands (a view box of other proportions than the picture) is drawn whole, and comes out as
// the picture drawn whole.
TEST(Texture, APictureThatCannotBeCutIsDrawnWhole) {
    const char svg[] = "<svg xmlns='http://www.w3.org/2000/svg' width='300' height='100' viewBox='0 0 100 100'>"
                       "<circle cx='50' cy='50' r='40' fill='#7BD389'/></svg>";
    const auto bytes = std::as_bytes(std::span(svg, sizeof svg - 1));
    auto whole = rasteriseSvg(bytes, 600, 200, 1), banded = rasteriseSvg(bytes, 600, 200, 4);
    ASSERT_TRUE(whole && banded);
    EXPECT_TRUE(std::ranges::equal(banded->pixels(), whole->pixels()));
    EXPECT_EQ(packColor(banded->pixel(300, 100)), packColor(palette::grass));
}

} // namespace

TEST(DrawListTest, ListsOfTheSameSceneShowTheSamePictureUntilSomethingDrawnChanges) {
    setLogEcho(false);
    Engine engine(EngineSettings{.headless = true});
    Display display(engine, DisplaySettings{.headless = true});
    engine.scenes().addBuilder("Test", [](Scene&) { return true; });
    engine.scenes().load("Test");
    engine.frame();
    Node& canvasNode = createNode("Canvas");
    canvasNode.add<Canvas>();
    const auto at = [&](const char* name, glm::vec2 pos) -> Node& {
        Node& n = canvasNode.addChild(name);
        auto& r = n.add<RectTransform>();
        r.setSizeDelta({100, 100});
        r.setAnchoredPosition(pos);
        return n;
    };
    Node& boxNode = at("Box", {0, 0});
    auto& image = boxNode.add<Image>();
    image.setColor(palette::coral);
    auto& label = at("Label", {200, 0}).add<Text>();
    label.setText("do");
    auto picture = std::make_shared<Texture>(4, 4, palette::sky);
    at("Picture", {-200, 0}).add<RawImage>().setTexture(picture);

    DrawList shown, now;
    const auto build = [&](DrawList& list) {
        engine.frame();
        display.renderer().build(engine.scenes(), list);
    };
    build(shown);
    build(now);
    EXPECT_TRUE(now.samePicture(shown)) << "a frame in which nothing changed";
    EXPECT_TRUE(shown.samePicture(now));

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a colour", [&] { image.setColor(palette::grass); }},
        {"a position", [&] { boxNode.get<RectTransform>()->setAnchoredPosition({5, 0}); }},
        {"a size", [&] { boxNode.get<RectTransform>()->setSizeDelta({90, 100}); }},
        {"a text", [&] { label.setText("re"); }},
        {"a texture's pixels", [&] {
             picture->setPixel(1, 1, palette::berry);
             picture->apply();
         }},
        {"a node hidden", [&] { boxNode.setActive(false); }},
        {"a node shown", [&] { boxNode.setActive(true); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        build(now);
        EXPECT_FALSE(now.samePicture(shown)) << what;
        std::swap(now, shown);
        build(now);
        EXPECT_TRUE(now.samePicture(shown)) << "still after " << what;
    }
}

// What a watcher of a region is told of: the things drawn over it, not a picture's new pixels, not what is drawn
// elsewhere, and not its own pieces.
TEST(DrawListTest, WatchedShapesChangeWithWhatIsDrawnOverTheRegionOnly) {
    setLogEcho(false);
    Engine engine(EngineSettings{.headless = true});
    Display display(engine, DisplaySettings{.headless = true});
    engine.scenes().addBuilder("Test", [](Scene&) { return true; });
    engine.scenes().load("Test");
    engine.frame();
    Node& canvasNode = createNode("Canvas");
    canvasNode.add<Canvas>();
    const auto at = [&](Node& parent, const char* name, glm::vec2 pos, glm::vec2 size) -> Node& {
        Node& n = parent.addChild(name);
        auto& r = n.add<RectTransform>();
        r.setSizeDelta(size);
        r.setAnchoredPosition(pos);
        return n;
    };
    auto camera = std::make_shared<Texture>(16, 9, palette::sky);
    at(canvasNode, "Preview", {0, 0}, {400, 300}).add<RawImage>().setTexture(camera);
    Node& boxNode = at(canvasNode, "Box", {0, 0}, {100, 100});
    auto& box = boxNode.add<Image>();
    box.setColor(palette::coral);
    Node& farNode = at(canvasNode, "Far", {500, 250}, {100, 100});
    auto& far = farNode.add<Image>();
    far.setColor(palette::grass);
    Node& toast = at(canvasNode, "Toast", {0, 0}, {150, 80});
    auto& pill = at(toast, "Pill", {0, 0}, {140, 70}).add<Image>();
    pill.setColor(palette::ink);

    Renderer& renderer = display.renderer();
    renderer.watchShapes(ShapeWatch{Rect{667 - 100, 375 - 100, 200, 200}, "Toast"});
    DrawList list;
    const auto shapes = [&] {
        engine.frame();
        renderer.build(engine.scenes(), list);
        EXPECT_EQ(renderer.shapesNow(engine.scenes()), list.shapes) << "a walk alone tells the build's digest";
        return list.shapes;
    };
    std::uint64_t before = shapes();
    EXPECT_NE(before, 0u);
    EXPECT_EQ(shapes(), before) << "a frame in which nothing changed";

    const struct {
        const char* what;
        std::function<void()> change;
        bool seen;
    } changes[] = {
        {"the camera's new pixels", [&] {
             camera->setPixel(3, 3, palette::berry);
             camera->apply();
         }, false},
        {"a colour far off", [&] { far.setColor(palette::sun); }, false},
        {"a move far off", [&] { farNode.get<RectTransform>()->setAnchoredPosition({480, 250}); }, false},
        {"the watcher's own colour", [&] { pill.setColor(palette::paper); }, false},
        {"a colour under it", [&] { box.setColor(palette::grass); }, true},
        {"a move under it", [&] { boxNode.get<RectTransform>()->setAnchoredPosition({10, 0}); }, true},
        {"another picture in the camera's place", [&] {
             canvasNode.find("Preview")->get<RawImage>()->setTexture(std::make_shared<Texture>(16, 9, palette::sky));
         }, true},
        {"a thing come under it", [&] { farNode.get<RectTransform>()->setAnchoredPosition({60, 0}); }, true},
        {"a thing gone from under it", [&] { boxNode.setActive(false); }, true},
    };
    for (const auto& c : changes) {
        c.change();
        const std::uint64_t after = shapes();
        EXPECT_EQ(after != before, c.seen) << c.what;
        before = after;
    }
    renderer.watchShapes(std::nullopt);
    EXPECT_EQ(shapes(), 0u) << "nothing watched";
}

namespace {

/// Keeps the colours of the last triangles handed to it.
struct ColourSink final : DrawSink {
    std::vector<Color> colours;
    void emit(const MeshData& local, const glm::mat4&, Texture*, SortInfo) override {
        colours.clear();
        for (const Vertex& v : local.vertices) colours.push_back(unpackColor(v.color));
    }
    float groupAlpha() const override { return 1; }
    SortInfo canvasSort() const override { return {}; }
};

TEST_F(DrawingTest, LitMeshesShadeTheirFarSideWithTheAmbientTint) {
    Node& n = createNode("Lit");
    auto& r = n.add<MeshRenderer>();
    r.mesh = Mesh::quad({1, 1});
    r.lit = true;
    r.ownLight = true;
    // The quad's normal faces the way the light shines, so only the ambient part reaches it.
    r.ownLightDirection = r.mesh->normals[0];
    r.color = Color::rgb(0xC0C0C0);
    ColourSink plain, warm;
    r.draw(plain);
    r.shadeTint = {1.2f, 1, 0.8f, 1};
    r.draw(warm);
    ASSERT_FALSE(plain.colours.empty());
    ASSERT_EQ(plain.colours.size(), warm.colours.size());
    const float grey = r.color.r * MeshRenderer::ambient;
    EXPECT_NEAR(plain.colours[0].r, grey, 0.01f);
    EXPECT_NEAR(plain.colours[0].b, grey, 0.01f);
    EXPECT_NEAR(warm.colours[0].r, grey * 1.2f, 0.01f);
    EXPECT_NEAR(warm.colours[0].g, grey, 0.01f);
    EXPECT_NEAR(warm.colours[0].b, grey * 0.8f, 0.01f);
}

} // namespace

namespace pellomar {
namespace {

TEST(FogTest, LinearFogLeavesNearThingsAndHidesFarOnes) {
    Fog fog;
    fog.start = 10;
    fog.end = 26;
    EXPECT_EQ(fog.visibility(30), 1) << "no fog while it is off";
    fog.enabled = true;
    struct Case {
        float distance, visible;
    };
    for (Case c : {Case{-5, 1}, Case{0, 1}, Case{10, 1}, Case{18, 0.5f}, Case{22, 0.25f}, Case{26, 0}, Case{90, 0}})
        EXPECT_FLOAT_EQ(fog.visibility(c.distance), c.visible) << c.distance;
    fog.color = {1, 1, 0.8f, 1};
    const Color half = fog.seen({0, 0, 0, 0.5f}, 18);
    EXPECT_FLOAT_EQ(half.r, 0.5f);
    EXPECT_FLOAT_EQ(half.b, 0.4f);
    EXPECT_FLOAT_EQ(half.a, 0.5f) << "fog leaves the alpha";
    // A range of no length is a wall: clear before it, fog from it on, never a division by nothing.
    fog.end = fog.start;
    EXPECT_EQ(fog.visibility(9), 1);
    EXPECT_EQ(fog.visibility(10), 1);
    EXPECT_EQ(fog.visibility(10.01f), 0);
}

class FogDrawingTest : public testing::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ambient = MeshRenderer::ambient;
        MeshRenderer::ambient = 1; // lit meshes show their own colour, unshaded, so that only the fog changes it
    }
    void TearDown() override {
        Fog::scene() = Fog{};
        MeshRenderer::ambient = ambient;
        ScreenTest::TearDown();
    }
    float ambient = 0;
};

TEST_F(FogDrawingTest, LitMeshesFadeIntoTheSceneFogWithTheirDistanceFromThePerspectiveCamera) {
    Node& eye = createNode("Eye");
    auto& cam = eye.add<Camera>();
    cam.orthographic = false;
    cam.depthBuffer = true;
    cam.background = palette::sky;
    cam.targetTexture = std::make_shared<RenderTexture>(64, 64);
    // Two walls facing the camera, the near one on the left half, the far one on the right half.
    auto wall = [&](const char* name, float x, float z, bool lit) -> MeshRenderer& {
        Node& n = createNode(name);
        n.transform().setPosition({x, 0, z});
        auto& r = n.add<MeshRenderer>();
        r.mesh = Mesh::quad({z, z});
        r.color = palette::ink;
        r.lit = lit;
        r.ownLight = true;
        r.ownLightDirection = {0, 0, 1};
        return r;
    };
    wall("Near", -2.5f, 5, true);
    MeshRenderer& farWall = wall("Far", 9, 18, true);
    auto pixels = [&] {
        display->capture();
        display->readBack(*cam.targetTexture);
        return std::pair{cam.targetTexture->pixel(16, 32), cam.targetTexture->pixel(48, 32)};
    };
    auto [nearClear, farClear] = pixels();
    EXPECT_NEAR(nearClear.r, palette::ink.r, 0.02f);
    EXPECT_NEAR(farClear.r, palette::ink.r, 0.02f);

    Fog& fog = Fog::scene();
    fog = Fog{.enabled = true, .color = {1, 1, 0.8f, 1}, .start = 10, .end = 26};
    auto [nearFog, farFog] = pixels();
    EXPECT_NEAR(nearFog.r, palette::ink.r, 0.02f) << "nearer than the fog's start";
    EXPECT_NEAR(farFog.r, (palette::ink.r + 1) / 2, 0.03f) << "half way into the fog";
    EXPECT_NEAR(farFog.b, (palette::ink.b + 0.8f) / 2, 0.03f);

    // Unlit meshes and meshes told to stay clear of it keep their colour.
    farWall.inFog = false;
    EXPECT_NEAR(pixels().second.r, palette::ink.r, 0.02f);
    farWall.inFog = true;
    farWall.lit = false;
    EXPECT_NEAR(pixels().second.r, palette::ink.r, 0.02f);
}

} // namespace
} // namespace pellomar
