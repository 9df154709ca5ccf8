// The instrument assembly in the game show's host: a second hand-over starts afresh, with one clock and one report.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "pellomar_dirs.h"
#include "platform/input/input.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/window/display.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

class Host : public Trackable {
public:
    void onResult(int status, int, int, int, int, int, std::string json, std::string, int, int) {
        statuses.push_back(status);
        records.push_back(json);
    }
    std::vector<int> statuses;
    std::vector<std::string> records;
};

class AssemblyGameTest : public ::testing::Test {
protected:
    AssemblyGameTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("PuzzleMusical")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    ~AssemblyGameTest() override {
        LittleGameBase::Remove(28, true);
        Input::reset();
    }

    /// A piano to put together under a count-down of a few seconds; its tune is nowhere, and the game plays on
    /// without it.
    static std::string data(int seconds) {
        return R"({"game_type":28,"game_group":{"game_data":[{"material_data":[{"countdown":)" +
               std::to_string(seconds) + R"(,"instrucment":"piano","qvt":"twinkle.qvt"}]}]}})";
    }
    void start(int seconds) {
        LittleGameBase::SetData(28, data(seconds), screen->find("Host"), LittleGameMode::Homework);
        LittleGameBase::registerGameResultCallback(28, bind(&host, &Host::onResult));
        LittleGameBase::BranchPlay(28);
    }

    pellomar::testing::TestWorld world;
    Display display{world.engine(), DisplaySettings{.headless = true}};
    Node* screen = nullptr;
    Host host;
};

TEST_F(AssemblyGameTest, DataHandedOverMidRunStartsAfreshWithOneClock) {
    start(3);
    world.seconds(1);
    start(3);
    world.seconds(2.5f);
    EXPECT_TRUE(host.statuses.empty()) << "the first run's clock is gone with it";
    world.seconds(1.5f);
    ASSERT_EQ(host.statuses, std::vector<int>{1}) << "the second run's time ran out, unbuilt";
    EXPECT_NE(host.records[0].find(R"("time_consumed":"0")"), std::string::npos) << host.records[0];
    world.seconds(4);
    EXPECT_EQ(host.statuses.size(), 1u) << "one report";
}

} // namespace
} // namespace pellomar
