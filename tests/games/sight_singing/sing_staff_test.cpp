// The sight-singing screen's staff, on its own template.
#include "games/sight_singing/mn_mode_sing_layer.h"
#include "games/sight_singing/sing_rules.h"
#include "notation/gamelayer/musical_notation_game_layer.h"
#include "platform/script/template.h"
#include "support/layer_world.h"
#include "tune_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace pellomar {
namespace {

// The rule is checked from two sides. The callback hung on the staff is called by hand and
// compared with standardGroups, then the laid-out first measure is read back to see that its beams
// follow the same grouping.
TEST(SightSingingStaff, TheScoreIsBeamedByTheGamesRule) {
    testing::LayerWorld<testing::Layer::Games> world;
    Node& screen = TemplateLibrary::global().instantiate("games/sight_singing/mn_mode_sing_layer.lua");
    world.frames(1);
    auto* game = screen.get<MNModeSingLayer>();
    auto* staff =
        screen.find("staffCard/staff") ? screen.find("staffCard/staff")->get<MusicalNotationGameLayer>() : nullptr;
    ASSERT_TRUE(game && staff);
    const std::string path = ::testing::TempDir() + "sing_beams.musicxml";
    {
        // The stream lives in a block of its own so that the score is flushed and closed before
        // initData is given its path.
        std::ofstream out(path);
        out << score::tuneToMusicXml("title: Beams\ntempo: 90\n| C5/4 D5/4 E5/8 F5/8 G5/8 A5/8 |\n");
    }
    game->initData(path, "", "");
    ASSERT_TRUE(staff->groupCallback) << "the staff is parsed with the game's beaming rule";
    using V = std::vector<int>;
    struct Case {
        V num, den;
        int beats, beatType;
    } cases[] = {
        {V(8, 1), V(8, 8), 4, 4},
        {{1, 1, 1, 1, 1, 1}, {4, 4, 8, 8, 8, 8}, 4, 4},
        {{1, 1, 1, 1, 1, 1}, {8, 8, 8, 8, 4, 4}, 4, 4},
        {{1, 1, 1, 1}, {8, 8, 8, 8}, 2, 4},
        {{1, 1, 1}, {8, 8, 8}, 3, 8},
    };
    for (const Case& c : cases) {
        // Starting at -1 keeps the slice below empty, through std::max, if the callback leaves the
        // length unwritten.
        int outLen = -1;
        const Array<int> groups =
            staff->groupCallback(Array<int>(c.num), Array<int>(c.den), Array<int>(V(c.num.size())),
                                 static_cast<int>(c.num.size()), c.beats, c.beatType, outLen);
        const V expected = singrules::standardGroups(c.num, c.den, c.beats, c.beatType);
        // Just the first outLen entries are compared, so the array may be longer than the groups
        // it holds.
        EXPECT_EQ(V(groups.vector().begin(), groups.vector().begin() + std::max(outLen, 0)), expected);
        EXPECT_EQ(groups.isNull(), expected.empty()) << "no array leaves the metre to the engine";
    }
    // Two quarters stand alone and the four eighths share one beam: 1 + 1 + 4 covers the six notes
    // of the tune.
    EXPECT_EQ(staff->render().trackRenderArr[0].measureRenderArr[0].lineGroupArr.vector(), (V{1, 1, 4}));
    destroy(screen);
    world.frames(1);
}

} // namespace
} // namespace pellomar
