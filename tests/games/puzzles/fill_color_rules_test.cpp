// The colouring game's rules: the material and its palette, colours in HTML notation, the pixel under the finger,
// the brush tip and the painting's name.
#include "games/puzzles/fill_color_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

using namespace FillColor;

// A palette entry survives only if it is a colour in HTML notation: "nope" has no hash and
// "#12345" has five digits, so two of the four entries remain, in their given order. The short
// form "#F8A" is kept short, not widened to six digits.
TEST(FillColorRulesTest, ThePaletteKeepsItsOrderUpperCased) {
    Material read;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"game_group":{"game_data":[{"material_data":[{"mainImg":"bird.png","bgMusic":"m.mp3",
        "colors":["#7cc8f2","#F8A","nope","#12345"]}]}]}})",
                          read, error))
        << error;
    EXPECT_EQ(read.mainImg, "bird.png");
    EXPECT_EQ(read.colors, (std::vector<std::string>{"#7CC8F2", "#F8A"})) << "what is no colour is left out";
    // Refusal covers a missing group, an empty game list and a material whose colour list is
    // empty. Each try starts from a copy that already holds two colours, so a parser that cleared
    // its output before failing would show here.
    for (const char* bad : {"{}", R"({"game_group":{"game_data":[]}})",
                            R"({"game_group":{"game_data":[{"material_data":[{"colors":[]}]}]}})"}) {
        Material kept = read;
        EXPECT_FALSE(ParseJson(bad, kept, error)) << bad;
        EXPECT_EQ(kept.colors.size(), 2u) << "refused data leaves the material as it was";
    }
}

TEST(FillColorRulesTest, HtmlColours) {
    const struct {
        const char* text;
        Color color;
    } cases[] = {
        {"#F00", {1, 0, 0, 1}},           {"#f008", {1, 0, 0, 0x88 / 255.f}}, {"#00FF00", {0, 1, 0, 1}},
        {"#0000FF80", {0, 0, 1, 0x80 / 255.f}},
    };
    // A short form doubles each digit, so the alpha 8 of "#f008" becomes 0x88, or 136 of 255.
    // Without alpha digits the colour is opaque.
    for (const auto& c : cases) {
        auto parsed = Exchange16ColorStringToColor(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_NEAR(parsed->r, c.color.r, 1e-6) << c.text;
        EXPECT_NEAR(parsed->b, c.color.b, 1e-6) << c.text;
        EXPECT_NEAR(parsed->a, c.color.a, 1e-6) << c.text;
    }
    // After the hash only 3, 4, 6 or 8 hex digits make a colour.
    for (const char* bad : {"", "#", "F00", "#12", "#12345", "#GGGGGG", "#123456789"})
        EXPECT_FALSE(Exchange16ColorStringToColor(bad)) << bad;
    // The way back writes no hash and always adds the alpha. Half of 255 is 127.5 and rounds up to
    // 128, hence 80; cutting it off would give 7F.
    EXPECT_EQ(ExChangeColorTo16ColorString({1, 0.5f, 0, 1}), "FF8000FF");
}

TEST(FillColorRulesTest, ThePixelUnderTheFinger) {
    const glm::vec2 origin{100, 50}, end{300, 250};
    EXPECT_EQ(OnCaculateVector({100, 50}, origin, end, {512, 512}), glm::ivec2(0, 0));
    // The finger's share of the rectangle is scaled to the picture: (200 - 100) / 200 * 512 = 256.
    EXPECT_EQ(OnCaculateVector({200, 150}, origin, end, {512, 512}), glm::ivec2(256, 256));
    // 199.9 / 200 * 512 is about 511.7 and is cut down to 511, the last valid index. The end
    // itself would give 512, one past the picture, so it counts as outside.
    EXPECT_EQ(OnCaculateVector({299.9f, 249.9f}, origin, end, {512, 512}), glm::ivec2(511, 511));
    EXPECT_FALSE(OnCaculateVector({300, 150}, origin, end, {512, 512})) << "the right edge is outside";
    EXPECT_FALSE(OnCaculateVector({99, 150}, origin, end, {512, 512}));
    // A rectangle of no size would mean dividing by zero, so it has to give no pixel.
    EXPECT_FALSE(OnCaculateVector({200, 150}, origin, origin, {512, 512})) << "no picture measured yet";
}

TEST(FillColorRulesTest, TheBrushTipTakesItsTiltAsRadians) {
    // The cosine and sine of 45 radians are 0.5253 and 0.8509, scaled by half the length of 100.
    // Read as degrees, both would be 0.7071.
    const glm::vec2 tip = brushTipOffset(45, 100);
    EXPECT_NEAR(tip.x, 0.5253 * 50, 0.01);
    EXPECT_NEAR(tip.y, 0.8509 * 50, 0.01);
}

TEST(FillColorRulesTest, EveryPaintingHasANameOfItsOwn) {
    EXPECT_EQ(paintSaveName(2026, "twinkle", 1700000000123), "2026_twinkle_1700000000123.png");
    EXPECT_NE(paintSaveName(2026, "twinkle", 1), paintSaveName(2026, "twinkle", 2));
}

TEST(FillColorRulesTest, ThePicturesAreasAreItsWhiteRegionsLargeEnoughToFind) {
    // 40 x 40: a black line down the middle parts two white halves; a speck of one white pixel sits in the line,
    // and the top row is transparent, outside the drawing.
    constexpr int w = 40, h = 40;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 255);
    // Rows count from the bottom, so the transparent top row is h - 1.
    auto set = [&](int x, int y, std::uint8_t r, std::uint8_t a) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        p[0] = p[1] = p[2] = r;
        p[3] = a;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 18; x < 22; ++x) set(x, y, 0, 255);
    set(19, 10, 255, 255);
    for (int x = 0; x < w; ++x) set(x, h - 1, 0, 0);
    // Each half is 18 columns by 39 rows, 702 pixels, against the speck's one. The areas are taken
    // while the picture is still uncoloured, and the same list is then checked against the painted
    // pixels.
    const std::vector<glm::ivec2> areas = paintableAreas(rgba, w, h);
    ASSERT_EQ(areas.size(), 2u) << "two halves; the speck is too small to find";
    EXPECT_EQ(colouredAreas(rgba, w, areas), 0);
    // One half coloured, the same half coloured again: one area.
    for (int y = 0; y < h - 1; ++y)
        for (int x = 0; x < 18; ++x) set(x, y, 120, 255);
    EXPECT_EQ(colouredAreas(rgba, w, areas), 1);
    EXPECT_TRUE(paintableAreas({}, w, h).empty()) << "no pixels, no areas";
}

TEST(FillColorRulesTest, APaintingPassesWithHalfItsAreasColouredAndIsPraisedOnlyThen) {
    struct Case {
        int coloured, areas, status, stars;
        bool won;
        const char* words;
    } cases[] = {
        {0, 14, 2, 0, false, "你还没有涂颜色哦"},
        {1, 14, 2, 0, false, "你涂了1块颜色，还有13块没有涂哦"},
        {6, 14, 2, 1, false, "你涂了6块颜色，还有8块没有涂哦"},
        {7, 14, 0, 2, true, "你涂了7块颜色，画得真漂亮！"},
        {14, 14, 0, 3, true, "你涂了14块颜色，画得真漂亮！"},
        {1, 0, 0, 3, true, "你涂了1块颜色，画得真漂亮！"}, // a picture without areas to tell: any colour is a painting
    };
    // The pass mark is half the areas: 7 of 14 gives status 0 and two stars, 6 of 14 gives status
    // 2 and one star.
    for (const Case& c : cases) {
        const PaintingEnd end = paintingEnd(c.coloured, c.areas);
        EXPECT_EQ(end.status, c.status) << c.coloured << " of " << c.areas;
        EXPECT_EQ(end.verdict.won, c.won) << c.coloured << " of " << c.areas;
        EXPECT_EQ(end.verdict.stars, c.stars) << c.coloured << " of " << c.areas;
        EXPECT_EQ(end.verdict.words, c.words);
        EXPECT_EQ(end.verdict.score, std::nullopt);
    }
}

} // namespace
} // namespace pellomar
