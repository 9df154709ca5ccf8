// The walk-home quiz under the game show's host: data it cannot play leaves both looks idle, with no card and no
// report. (The walk itself is played through the screen by the scenarios.)
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include "pellomar_dirs.h"

namespace pellomar {
namespace {

struct Report {
    int status, score, mode;
    std::string json;
};

class Host : public Trackable {
public:
    void onNumbers(int status, int score, int, int, int, int mode, std::string json, std::string, int, int) {
        reports.push_back({status, score, mode, json});
    }
    void onRecord(GameResultInfo info) { reports.push_back({info.status, info.score, info.mode, info.jsonData}); }
    std::vector<Report> reports;
};

std::string game(int type, const std::string& questions) {
    return R"({"game_type":)" + std::to_string(type) + R"(,"game_group":{"game_data":[{"material_data":[{"selectList":[)" +
           questions + "]}]}]}}";
}

class LoloGoHomeTest : public ::testing::TestWithParam<int> {
protected:
    LoloGoHomeTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("LoloGoHome")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    ~LoloGoHomeTest() override {
        LittleGameBase::Remove(type(), true);
        world.frames(1);
    }
    int type() const { return GetParam(); }
    LittleGameBase* start(const std::string& data) {
        LittleGameBase* g = LittleGameBase::SetData(type(), data, screen->find("Host"), LittleGameMode::Homework);
        LittleGameBase::registerResultCallbacks(
            type(), {.numbers = bind(&host, &Host::onNumbers), .record = bind(&host, &Host::onRecord)});
        LittleGameBase::BranchPlay(type());
        world.frames(2);
        return g ? g : LittleGameBase::pooled(type());
    }
    Node* card(LittleGameBase& g, int i) {
        return g.node().find("Background/GameArea/PanelOptions/Option" + std::to_string(i));
    }
    testing::TestWorld world;
    Node* screen = nullptr;
    Host host;
};

TEST_P(LoloGoHomeTest, DataThatCannotBePlayedLeavesTheGameIdle) {
    const std::string unusable[] = {
        "",
        R"({"game_group":{"game_data":[]}})",
        R"({"game_group":{"game_data":[{"material_data":[]}]}})",
        game(type(), ""),                           // no questions
        game(type(), R"({"answer":"zwei"})"),       // an answer that is no number
        game(type(), R"({"options":[3]})"),         // an option that is no object
    };
    for (const std::string& data : unusable) {
        LittleGameBase* g = start(data);
        ASSERT_TRUE(g) << data;
        EXPECT_FALSE(card(*g, 0)) << data;
        world.frames(30);
    }
    EXPECT_TRUE(host.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(BothLooks, LoloGoHomeTest, ::testing::Values(55, 66));

} // namespace
} // namespace pellomar
