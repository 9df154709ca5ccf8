// The literacy quizzes in the game show's host, played through their click and drag handlers.
#include "app/wiring/app_start.h"
#include "game_kit/base/little_game_base.h"
#include "games/literacy/literacy_class_selection.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "support/source_assets.h"
#include "support/test_world.h"
#include "ui/input/click_listener.h"

#include <gtest/gtest.h>
#include "pellomar_dirs.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

std::string quiz(const std::string& groups) {
    return R"({"game_type":25,"game_id":"2501","game_group":{"game_data":[{"material_data":[{"isSuyangLesson":true,"groupArr":[)" +
           groups + "]}]}]}}";
}
const std::string kGroup = R"({"answer":0,"option1":{"img":""},"option2":{"img":""}})";
const std::string kEither = R"({"answer":-1,"option1":{"img":""},"option2":{"img":""}})";

struct Report {
    int status, allCut;
    std::string json;
};

class Host : public Trackable {
public:
    void onResult(int status, int, int, int, int allCut, int, std::string json, std::string, int, int) {
        reports.push_back({status, allCut, json});
    }
    std::vector<Report> reports;
};

class LiteracyGameTest : public ::testing::Test {
protected:
    LiteracyGameTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("LiteracyClassSelection")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        world.frames(1);
    }
    ~LiteracyGameTest() override {
        for (int type : {25, 26}) LittleGameBase::Remove(type, true);
    }
    template <class Game>
    Game& start(int type, const std::string& data) {
        auto* game = static_cast<Game*>(LittleGameBase::SetData(type, data, screen->find("Host"), LittleGameMode::Homework));
        LittleGameBase::registerResultCallbacks(type, {.numbers = bind(&host, &Host::onResult)});
        LittleGameBase::BranchPlay(type);
        world.frames(2);
        return *game;
    }
    void click(Node* node) {
        ASSERT_TRUE(node);
        ClickListener::Get(*node).onClick(*node);
    }
    void answer(LiteracyClassSelection& game, const char* option) {
        click(game.node().find(std::string("choices/") + option));
        click(game.node().find("okBtn"));
        world.seconds(1.1f);
    }

    pellomar::testing::TestWorld world;
    Node* screen = nullptr;
    Host host;
};

TEST_F(LiteracyGameTest, WrongAnswersComeBackUntilRightAndTheReportCountsEveryConfirmation) {
    auto& game = start<LiteracyClassSelection>(25, quiz(kGroup + "," + kGroup + "," + kEither));
    answer(game, "A");
    answer(game, "B"); // wrong
    click(game.node().find("okBtn"));
    answer(game, "B"); // either counts
    EXPECT_TRUE(game.passes().isCheckError);
    EXPECT_EQ(game.passes().currentIndex, 1);
    answer(game, "B"); // wrong again
    answer(game, "A");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].allCut, 3);
    const std::string& json = host.reports[0].json;
    EXPECT_NE(json.find(R"("game_type":25,"game_id":"2501","mode":0,"uid")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("resultArr":[0,0,1],"accuracyArr":[1,3,1])"), std::string::npos) << json;
    // After the end nothing is taken or reported any more.
    LittleGameBase::BranchPlay(25);
    answer(game, "A");
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_FALSE(game.playing());
}

TEST_F(LiteracyGameTest, AConfirmWithoutAChoiceOrWhilePausedIsIgnored) {
    auto& game = start<LiteracyClassSelection>(25, quiz(kGroup));
    click(game.node().find("okBtn"));
    world.seconds(1.5f);
    EXPECT_EQ(game.questions()[0].clickTimes, 0);
    LittleGameBase::BranchPause(25);
    answer(game, "A");
    EXPECT_EQ(game.questions()[0].clickTimes, 0);
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(LiteracyGameTest, EmptyDataShowsNoQuestionAndReportsNothing) {
    for (const std::string& data : {std::string(R"({"game_type":25})"), quiz("")}) {
        auto& game = start<LiteracyClassSelection>(25, data);
        EXPECT_TRUE(game.questions().empty()) << data;
        EXPECT_FALSE(game.playing()) << data;
        world.seconds(2);
    }
    EXPECT_TRUE(host.reports.empty());
}

} // namespace
} // namespace pellomar
