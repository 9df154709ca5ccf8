/*
 * Checks which shade a host finds below its own area as dialogs are shown, hidden and destroyed.
 * Only a shade active in the hierarchy counts, and among several the one activated last wins.
 */
#include "game_kit/panels/dialog_shade.h"
#include "platform/scene/node.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(DialogShade, TheHostFindsTheShadeShownLastInItsOwnArea) {
    testing::TestWorld world;
    Node& screen = world.scene().addRoot("screen");
    Node& area = screen.addChild("Host");
    Node& game = area.addChild("game");
    Node& end = game.addChild("GameEnd");
    DialogShade& endShade = end.add<DialogShade>();
    Node& result = game.addChild("Result");
    DialogShade& resultShade = result.add<DialogShade>();
    Node& elsewhere = screen.addChild("Panels").addChild("Dialog");
    // Stays active throughout, so a search that left the area would find it at once and fail the
    // first check.
    elsewhere.add<DialogShade>();
    end.setActive(false);
    result.setActive(false);

    EXPECT_EQ(DialogShade::shownIn(area), nullptr) << "a shade outside the area is another screen's";
    end.setActive(true);
    EXPECT_EQ(DialogShade::shownIn(area), &endShade);
    result.setActive(true);
    EXPECT_EQ(DialogShade::shownIn(area), &resultShade) << "the one shown last lies on top";
    // Hiding the top shade must uncover the one shown before it, so the order of showing has to be
    // remembered beyond the latest.
    result.setActive(false);
    EXPECT_EQ(DialogShade::shownIn(area), &endShade);
    game.setActive(false);
    EXPECT_EQ(DialogShade::shownIn(area), nullptr) << "a shade hidden with its game";
    game.setActive(true);
    EXPECT_EQ(DialogShade::shownIn(area), &endShade);
    // Destroyed while it is the one found: a lookup afterwards must give null, not the dead shade.
    destroyNow(end);
    EXPECT_EQ(DialogShade::shownIn(area), nullptr);
}

} // namespace
} // namespace pellomar
