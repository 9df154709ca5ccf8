// The bell birds' page tells its host when the child leaves, once a run.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "pellomar_dirs.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <optional>

namespace pellomar {
namespace {

constexpr int kBellBirds = 73;

// Keeps the status and mode of each report in order, so a missing report and a second one both
// make the comparison fail.
class Host : public Trackable {
public:
    void onResult(int status, int, int, int, int, int mode, std::string, std::string, int, int) {
        heard.push_back({status, mode});
    }
    std::vector<std::pair<int, int>> heard;
};

TEST(BellBirds, LeavingTellsTheHostUnlessTheRunWasReported) {
    testing::TestWorld world;
    testing::useSourceAssets(PELLOMAR_BINARY_DIR);
    // The registry is shared by the whole process, so types that another test has registered must
    // not be registered again.
    if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
    Node& screen = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
    world.frames(1);
    const std::optional<std::string> material =
        readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/shoot-birds-bells/material.json");
    ASSERT_TRUE(material);
    struct Case {
        const char* what;
        bool reportedFirst;
        std::vector<std::pair<int, int>> heard;
    } cases[] = {
        {"left before anything was played", false, {{3, 5}}},
        {"left after the run's result", true, {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new host for each case starts with an empty list, so reports can't carry over.
        Host host;
        LittleGameBase* game =
            LittleGameBase::SetData(kBellBirds, *material, screen.find("Host"), LittleGameMode::Homework);
        ASSERT_NE(game, nullptr);
        LittleGameBase::registerGameResultCallback(kBellBirds, bind(&host, &Host::onResult));
        world.frames(2);
        if (c.reportedFirst) ASSERT_TRUE(game->report(GameResult(ResultChannel::Numbers)));
        LittleGameBase::BranchBack(kBellBirds);
        EXPECT_EQ(host.heard, c.heard);
        // The callback is bound to this round's host, so the game is removed before the host
        // leaves scope. The frame after it lets the removal finish before the next case sets data
        // for the same number.
        LittleGameBase::Remove(kBellBirds, true);
        world.frames(1);
    }
}

} // namespace
} // namespace pellomar
