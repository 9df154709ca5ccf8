#include "notation/drum/djembe_rules.h"
#include "notation/drum/dd_nodes.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string_view>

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

} // namespace
} // namespace pellomar
