// The instrument assembly in the game show's host: a second hand-over starts afresh, with one clock and one report.
#include "support/game_in_show.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

class AssemblyGameTest : public testing::GameInShow {
protected:
    AssemblyGameTest() : GameInShow({28}, "PuzzleMusical", testing::Touch::Yes) {}

    /// A piano to put together under a count-down of a few seconds; its tune is nowhere, and the game plays on
    /// without it.
    static std::string data(int seconds) {
        return R"({"game_type":28,"game_group":{"game_data":[{"material_data":[{"countdown":)" +
               std::to_string(seconds) + R"(,"instrucment":"piano","qvt":"twinkle.qvt"}]}]}})";
    }
    void start(int seconds) {
        LittleGameBase::SetData(28, data(seconds), hostNode(), LittleGameMode::Homework);
        LittleGameBase::registerGameResultCallback(28, bind(&host, &testing::ResultsHeard::onResult));
        LittleGameBase::BranchPlay(28);
    }
};

TEST_F(AssemblyGameTest, DataHandedOverMidRunStartsAfreshWithOneClock) {
    start(3);
    world.seconds(1);
    start(3);
    world.seconds(2.5f);
    EXPECT_TRUE(host.reports.empty()) << "the first run's clock is gone with it";
    world.seconds(1.5f);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 1) << "the second run's time ran out, unbuilt";
    EXPECT_NE(host.reports[0].json.find(R"("time_consumed":"0")"), std::string::npos) << host.reports[0].json;
    world.seconds(4);
    EXPECT_EQ(host.reports.size(), 1u) << "one report";
}

} // namespace
} // namespace pellomar
