#include "notation/drum/djembe_rules.h"
#include "notation/drum/dd_nodes.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "platform/render/font.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pellomar {
namespace {

// The djembe score draws flags and rests by the names its rules choose: each must be a glyph of the drum set, and
// the staff's own.
TEST(DrumGlyphs, EveryNameTheRulesChooseIsADrawnGlyph) {
    testing::TestWorld world;
    const DDSpriteSet& drum = DDSpriteSet::Instance();
    const MNSpriteSet& staff = MNSpriteSet::Instance();
    ASSERT_TRUE(drum.isReady());
    for (int duration : {1, 2, 4, 8, 16, 32, 64, 128}) {
        SCOPED_TRACE(duration);
        if (std::string_view rest = djembe::restOf(duration); !rest.empty()) {
            EXPECT_NE(drum.FindSprite(rest), nullptr) << rest;
            EXPECT_EQ(drum.FindSprite(rest), staff.byName(rest)) << rest;
        }
        if (std::string_view flag = djembe::flagOf(duration); !flag.empty()) {
            EXPECT_NE(drum.FindSprite(flag), nullptr) << flag;
            EXPECT_EQ(drum.FindSprite(flag), staff.byName(flag)) << flag;
        }
    }
    EXPECT_EQ(drum.FindSprite("noteHeadBass"), staff.noteHeadQuarter);
    EXPECT_EQ(drum.FindSprite("unit44"), staff.unit44);
    EXPECT_EQ(drum.indexSpriteMap.size(), staff.indexSpriteMap.size());
    EXPECT_EQ(drum.FindSprite("noteHeadWhole"), nullptr) << "a staff head the drum set does not name";
    EXPECT_EQ(drum.FindSprite("nothing"), nullptr);
}

// What a plain pixel read of a glyph gives, RGBA bottom row first: the marks made of glyphs must hold exactly that.
std::vector<std::uint8_t> readPixelByPixel(const Sprite& glyph) {
    const Rect r = glyph.rect();
    std::vector<std::uint8_t> out;
    for (int y = 0; y < static_cast<int>(r.height); ++y)
        for (int x = 0; x < static_cast<int>(r.width); ++x) {
            const Color c = glyph.texture().pixel(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
            for (float v : {c.r, c.g, c.b, c.a}) out.push_back(static_cast<std::uint8_t>(std::lround(v * 255)));
        }
    return out;
}

// A dynamic is its letters side by side, and a game head's syllable is its glyph centred on the disc: both are
// copied out of the atlas page the glyphs share, each from its own rectangle among the many written to the page.
TEST(StaffGlyphs, MarksMadeOfGlyphsHoldTheGlyphsPixelsExactly) {
    testing::TestWorld world;
    const MNSpriteSet& set = MNSpriteSet::Instance();
    ASSERT_TRUE(set.isReady());
    ASSERT_TRUE(set.dynamic_mf);
    {
        const auto m = glyphSprite("music:m", 120), f = glyphSprite("music:f", 120);
        ASSERT_TRUE(m && f);
        const int mw = static_cast<int>(m->rect().width), fw = static_cast<int>(f->rect().width);
        const Texture& mark = set.dynamic_mf->texture();
        ASSERT_EQ(mark.width(), mw + fw);
        const auto pm = readPixelByPixel(*m), pf = readPixelByPixel(*f);
        const auto got = mark.pixels();
        int inked = 0;
        for (int y = 0; y < static_cast<int>(m->rect().height); ++y)
            for (int x = 0; x < mw; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * mark.width() + x) * 4;
                const std::size_t from = (static_cast<std::size_t>(y) * mw + x) * 4;
                for (int k = 0; k < 4; ++k) ASSERT_EQ(got[at + k], pm[from + k]) << "m at " << x << "," << y;
                inked += pm[from + 3] > 0;
            }
        for (int y = 0; y < static_cast<int>(f->rect().height); ++y)
            for (int x = 0; x < fw; ++x) {
                const std::size_t at = (static_cast<std::size_t>(y) * mark.width() + mw + x) * 4;
                const std::size_t from = (static_cast<std::size_t>(y) * fw + x) * 4;
                for (int k = 0; k < 4; ++k) ASSERT_EQ(got[at + k], pf[from + k]) << "f at " << x << "," << y;
            }
        EXPECT_GT(inked, 100) << "the letters have ink";
    }
    {
        // The head's syllable: the glyph at the size that fits the disc, in its middle.
        ASSERT_TRUE(set.game_re);
        const Texture& head = set.game_re->texture();
        const auto probe = glyphSprite("2", 48);
        ASSERT_TRUE(probe);
        const float side = static_cast<float>(head.width());
        const auto g = glyphSprite("2", 48 * std::min(side / probe->rect().width, side / probe->rect().height));
        ASSERT_TRUE(g);
        const int w = static_cast<int>(g->rect().width), h = static_cast<int>(g->rect().height);
        const int ox = (head.width() - w) / 2, oy = (head.height() - h) / 2;
        const auto want = readPixelByPixel(*g);
        const auto got = head.pixels();
        int inked = 0;
        for (int y = 0; y < head.height(); ++y)
            for (int x = 0; x < head.width(); ++x) {
                const bool inside = x >= ox && x < ox + w && y >= oy && y < oy + h;
                const std::size_t at = (static_cast<std::size_t>(y) * head.width() + x) * 4;
                for (int k = 0; k < 4; ++k) {
                    const std::uint8_t expected =
                        inside ? want[(static_cast<std::size_t>(y - oy) * w + (x - ox)) * 4 + k] : 0;
                    ASSERT_EQ(got[at + k], expected) << "at " << x << "," << y;
                }
                inked += got[at + 3] > 0;
            }
        EXPECT_GT(inked, 100) << "the syllable has ink";
    }
}

} // namespace
} // namespace pellomar
