// The walk-home quiz under the game show's host: data it cannot play leaves both looks idle, with no card and no
// report. (The walk itself is played through the screen by the scenarios.)
#include "support/game_in_show.h"

namespace pellomar {
namespace {

std::string game(int type, const std::string& questions) {
    return R"({"game_type":)" + std::to_string(type) +
           R"(,"game_group":{"game_data":[{"material_data":[{"selectList":[)" + questions + "]}]}]}}";
}

class LoloGoHomeTest : public testing::GameInShow, public ::testing::WithParamInterface<int> {
protected:
    LoloGoHomeTest() : GameInShow({GetParam()}, "LoloGoHome") {}

    int type() const { return GetParam(); }
    LittleGameBase* start(const std::string& data) {
        LittleGameBase* g = handOver(type(), data, LittleGameMode::Homework, testing::Heard::NumbersAndRecords);
        LittleGameBase::BranchPlay(type());
        world.frames(2);
        return g;
    }
    static Node* card(LittleGameBase& g, int i) {
        return g.node().find("Background/GameArea/PanelOptions/Option" + std::to_string(i));
    }
};

TEST_P(LoloGoHomeTest, DataThatCannotBePlayedLeavesTheGameIdle) {
    const std::string unusable[] = {
        "",
        R"({"game_group":{"game_data":[]}})",
        R"({"game_group":{"game_data":[{"material_data":[]}]}})",
        game(type(), ""),                     // no questions
        game(type(), R"({"answer":"zwei"})"), // an answer that is no number
        game(type(), R"({"options":[3]})"),   // an option that is no object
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
