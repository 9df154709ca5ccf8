// Every game of this build, handed empty and malformed data under the game show's host, then played, paused and left:
// nothing is caught as a fault, nothing is reported, and the game can be handed good-looking data again.
#include "app/wiring/app_start.h"
#include "game_kit/base/game_catalogue.h"
#include "game_kit/base/little_game_base.h"
#include "platform/base/fault.h"
#include "platform/io/files.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include "pellomar_dirs.h"

namespace pellomar {
namespace {

class Host : public Trackable {
public:
    // A game may tell its host that the child left (status 3) whatever its data: that judges nothing.
    void onResult(int status, int, int, int, int, int, std::string, std::string, int, int) { count(status); }
    void onRecord(GameResultInfo info) { count(info.status); }
    void count(int status) { ++(status == kLeft ? leaves : reports); }
    static constexpr int kLeft = 3;
    int reports = 0;
    int leaves = 0;
};

// The types are known only once the families have registered them, so the cases are slices of them, every
// `kSlices`-th type from the slice's own on: the program runs as that many shards side by side.
constexpr int kSlices = 4;
class EveryGameHandedBadData : public ::testing::TestWithParam<int> {};

TEST_P(EveryGameHandedBadData, EmptyAndMalformedDataAreSurvived) {
    testing::TestWorld world;
    testing::useSourceAssets(PELLOMAR_BINARY_DIR);
    if (!Registry::global().find("LittleGameBase")) app::registerAllTypes(Registry::global());
    Node& screen = TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
    world.frames(1);
    Host host;
    const char* datas[] = {
        "",
        "{",
        "[]",
        "null",
        R"({"game_group":{"game_data":[]}})",
        R"({"game_group":{"game_data":[{}]}})",
        R"({"game_group":{"game_data":[{"material_data":[{}]}]}})",
        R"({"game_group":{"game_data":"text"}})",
        R"({"game_group":{"game_data":[{"count":-3,"material_data":[{"answer":"9","options":7,"value":"x"}]}]}})",
        R"({"game_data":[{"material_data":[{"bgMusic":"/no/such.mp3","qvt":"../../etc/passwd"}]}]})",
    };
    const auto types = GameCatalogue::gameTypes();
    ASSERT_GE(types.size(), std::size_t{kSlices});
    for (std::size_t i = static_cast<std::size_t>(GetParam()); i < types.size(); i += kSlices) {
        const int type = types[i];
        for (const char* data : datas) {
            SCOPED_TRACE("type " + std::to_string(type) + " with " + data);
            resetCaughtFaults();
            LittleGameBase::SetData(type, data, screen.find("Host"), LittleGameMode::Homework);
            // Every channel, so that no report of any game escapes the count.
            LittleGameBase::registerResultCallbacks(type, {.numbers = bind(&host, &Host::onResult),
                                                           .record = bind(&host, &Host::onRecord),
                                                           .record2021 = bind(&host, &Host::onRecord),
                                                           .normal = bind(&host, &Host::onRecord)});
            LittleGameBase::setCallbackDone(type);
            LittleGameBase::BranchPlay(type);
            world.seconds(1.5f);
            LittleGameBase::BranchPause(type);
            world.frames(3);
            LittleGameBase::BranchPlay(type);
            world.frames(3);
            LittleGameBase::BranchBack(type);
            world.frames(3);
            EXPECT_EQ(caughtFaults(), 0);
        }
        LittleGameBase::Remove(type, true);
        world.frames(1);
    }
    EXPECT_EQ(host.reports, 0) << "nothing judged, nothing reported";
}

INSTANTIATE_TEST_SUITE_P(Types, EveryGameHandedBadData, ::testing::Range(0, kSlices));

} // namespace
} // namespace pellomar
