// The register game: its rules, and the game in the game show's host with animals carried by a finger's events.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "game_kit/drag/drop_drag.h"
#include "games/keys/drag_anim.h"
#include "games/keys/keys_rules.h"
#include "platform/data/json.h"
#include "platform/input/event_system.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include "pellomar_dirs.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

TEST(KeysRules, TheRegisterRecordAndItsShare) {
    EXPECT_EQ(registerPercentage(4, 1), 75);
    EXPECT_EQ(registerPercentage(3, 0), 100);
    EXPECT_EQ(registerPercentage(3, 1), 67);
    EXPECT_EQ(registerPercentage(0, 0), 0) << "nothing dropped is no share, not a division by zero";
    EXPECT_EQ(registerResultJson({30, 12, 4, 1}),
              R"({"status":0,"score":30,"total_time":12,"percentage":75,"game_type":75,"dragNum":4,"wrongNum":1})");
    const auto sounds = readRegisterSounds(JsonNode::parse(
        R"({"material_data":[[{"audios":[{"audio":"a.mp3","audio_level":2}]},{"audios":[]}]]})"));
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].level, 2);
    EXPECT_EQ(sounds[1].audio, "");
    EXPECT_TRUE(readRegisterSounds(JsonNode::parse(R"({"material_data":[{"audios":[]}]})")).empty());
}

std::string groups(const std::vector<int>& levels) {
    std::string list;
    for (int level : levels)
        list += std::string(list.empty() ? "" : ",") + R"({"audios":[{"audio":"missing.mp3","audio_level":)" +
                std::to_string(level) + "}]}";
    return R"({"game_type":75,"game_group":{"game_data":[{"material_data":[[)" + list + "]]}]}}";
}

struct Report {
    int status, score;
    std::string json;
};

class Host : public Trackable {
public:
    void onResult(int status, int score, int, int, int, int, std::string json, std::string, int, int) {
        reports.push_back({status, score, json});
    }
    std::vector<Report> reports;
};

class DragAnimTest : public ::testing::Test {
protected:
    DragAnimTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("DragAnim")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    ~DragAnimTest() override { LittleGameBase::Remove(75, true); }
    DragAnim& start(const std::string& data) {
        auto* game = static_cast<DragAnim*>(LittleGameBase::SetData(75, data, screen->find("Host"), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(75, {.numbers = bind(&host, &Host::onResult)});
        LittleGameBase::BranchPlay(75);
        world.frames(2);
        return *game;
    }
    void drop(DragAnim& game, const char* animal, const char* area) {
        Node* piece = nullptr;
        for (DropDrag* d : game.node().getAllInChildren<DropDrag>(false))
            if (d->node().name() == animal) piece = &d->node();
        ASSERT_TRUE(piece) << animal;
        auto* drag = piece->get<DropDrag>();
        PointerEvent e;
        e.position = screenPointOf(*piece);
        drag->onBeginDrag(e);
        e.position = screenPointOf(*game.node().find(std::string("Background/GameArea/Piano/") + area));
        drag->onDrag(e);
        drag->onEndDrag(e);
        world.seconds(0.5f);
    }

    pellomar::testing::TestWorld world;
    Node* screen = nullptr;
    Host host;
};

TEST_F(DragAnimTest, ASoundThatCannotBeHadStillEndsTheDanceAndTheRunReportsOnce) {
    DragAnim& game = start(groups({1, 0}));
    drop(game, "hippo", "bassArea"); // the middle sound: wrong
    drop(game, "sheep", "altoArea");
    EXPECT_TRUE(game.dancing());
    world.seconds(2); // the dance sound is missing: the game goes on all the same
    EXPECT_FALSE(game.dancing());
    EXPECT_EQ(game.currentGroup(), 1);
    drop(game, "hippo", "bassArea");
    world.seconds(3.5f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].score, 20);
    EXPECT_NE(host.reports[0].json.find(R"("percentage":67,"game_type":75,"dragNum":3,"wrongNum":1)"), std::string::npos)
        << host.reports[0].json;
}

TEST_F(DragAnimTest, NewDataCountsItsOwnDropsAndNoGroupsStayIdle) {
    DragAnim& game = start(groups({2}));
    drop(game, "hippo", "bassArea");
    drop(game, "sheep", "altoArea");
    EXPECT_EQ(game.result().wrongNum, 2);
    DragAnim& again = start(groups({2}));
    EXPECT_EQ(again.result().dragNum, 0);
    EXPECT_EQ(again.result().wrongNum, 0);
    DragAnim& empty = start(R"({"game_type":75,"game_group":{"game_data":[{"material_data":[[]]}]}})");
    drop(empty, "bird", "highArea");
    world.seconds(3);
    EXPECT_EQ(empty.result().dragNum, 0) << "no sound, nothing to drag";
    EXPECT_TRUE(host.reports.empty());
}

} // namespace
} // namespace pellomar
