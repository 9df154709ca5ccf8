// The balance game in the game show's host, driven through its data and its beam's weights.
#include "games/balance/balance_looks.h"
#include "platform/input/event_system.h"
#include "platform/io/files.h"
#include "platform/program/trace.h"
#include "platform/ui/rect_transform.h"
#include "support/game_in_show.h"

namespace pellomar {
namespace {

constexpr const char* kThreeRounds = R"({"game_type":4,"game_group":{"game_data":[
    {"count":1,"material_data":[{"url":"","value":2},{"url":"","value":1},{"url":"","value":1}]},
    {"count":2,"material_data":[{"url":"","value":1},{"url":"","value":1},{"url":"","value":2},{"url":"","value":4}]},
    {"count":1,"material_data":[{"url":"","value":0.3},{"url":"","value":0.1},{"url":"","value":0.2}]}]}})";
constexpr const char* kOneRound = R"({"game_type":4,"game_group":{"game_data":[
    {"count":1,"material_data":[{"url":"","value":1},{"url":"","value":1},{"url":"","value":3}]}]}})";

class BalanceGameTest : public testing::GameInShow {
protected:
    BalanceGameTest() : GameInShow({4, 34, 103}, "BalanceLoadDash") {}

    BalanceLoader& start(const char* data, LittleGameMode mode = LittleGameMode::Homework, int type = 4) {
        auto* game = static_cast<BalanceLoader*>(LittleGameBase::SetData(type, data, hostNode(), mode));
        LittleGameBase::registerGameResultCallback(type, bind(&host, &testing::ResultsHeard::onResult));
        LittleGameBase::BranchPlay(type);
        // The clock starts a moment after the host plays the game.
        world.seconds(0.2f);
        return *game;
    }
    BalanceBeam& beam(BalanceLoader& game) { return *game.balancePoleRoation; }
    /// Puts weight on the right pan as seated balls do, and lets the beam see it.
    void weigh(BalanceLoader& game, float right) {
        beam(game).rightCount = right;
        world.frames(2);
    }

    /// Drags a ball as a finger does and lets it go over `target` (nothing when null), then lets it glide.
    void dropOn(BalanceBall& ball, Node* target) {
        PointerEvent e;
        e.position = {667, 375};
        e.currentRaycast = Ref<Node>(target);
        ball.onPointerDown(e);
        ball.onBeginDrag(e);
        ball.onDrag(e);
        ball.onEndDrag(e);
        ball.onPointerUp(e);
        world.seconds(1);
    }
    static BalanceBall& ballNamed(BalanceLoader& game, const char* name) {
        return *game.node().find(std::string("Alldasheds/") + name + "/" + name)->get<BalanceBall>();
    }
};

TEST_F(BalanceGameTest, DataWithoutARoundSaysSoAndLeavesExceptInALesson) {
    // Rounds that a scrambled reply left as a text, a number or records without balls: empty pans say nothing.
    struct Case {
        const char* data;
        LittleGameMode mode;
        bool unplayable, leaves;
    } cases[] = {
        {R"({"game_type":4,"game_group":{"game_data":"12 apples"}})", LittleGameMode::Homework, true, true},
        {R"({"game_type":4,"game_group":{"game_data":7}})", LittleGameMode::MiniGame, true, true},
        // In a lesson the host's way on would pass the game: the lesson's own skip is the way on.
        {R"({"game_type":4,"game_group":{"game_data":[]}})", LittleGameMode::In_Class, true, false},
        {kOneRound, LittleGameMode::Homework, false, false},
    };
    Trace::keep();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        int left = 0;
        const auto toastsBefore = Trace::entries("toast").size();
        auto* game = static_cast<BalanceLoader*>(LittleGameBase::SetData(4, c.data, hostNode(), c.mode));
        LittleGameBase::registerGameResultCallback(4, bind(&host, &testing::ResultsHeard::onResult));
        LittleGameBase::NextCallBack(4, detached([&left] { ++left; }));
        LittleGameBase::BranchPlay(4);
        world.seconds(LittleGameBase::kUnplayableSeconds + 0.5f);
        const auto toasts = Trace::entries("toast");
        const bool told = toasts.size() > toastsBefore && toasts.back().text == LittleGameBase::kUnplayableText;
        EXPECT_EQ(told, c.unplayable);
        EXPECT_EQ(left, c.leaves ? 1 : 0);
        EXPECT_TRUE(host.reports.empty()) << "nothing was played, so nothing is judged";
        ASSERT_TRUE(game && game->balancePoleRoation);
        EXPECT_EQ(game->balancePoleRoation->isAddTime, !c.unplayable) << "the clock runs only for rounds to play";
        LittleGameBase::BranchBack(4);
        world.frames(2);
        ASSERT_TRUE(game);
    }
    // A leave asked for is not taken once the host left the game first.
    int left = 0;
    LittleGameBase::SetData(4, cases[0].data, hostNode(), LittleGameMode::Homework);
    LittleGameBase::NextCallBack(4, detached([&left] { ++left; }));
    LittleGameBase::BranchPlay(4);
    world.seconds(0.5f);
    LittleGameBase::BranchBack(4);
    world.seconds(LittleGameBase::kUnplayableSeconds + 0.5f);
    EXPECT_EQ(left, 0);
    Trace::close();
}

TEST_F(BalanceGameTest, ARoundPutsItsFixedBallsOnTheLeftPanAndItsFreeBallsInTheTrayBelowTheBeam) {
    BalanceLoader& game = start(kThreeRounds);
    Node& root = game.node();
    Node* fixed = root.find("BalancePole/LeftPan/disc")->child(0).find("dashedBG0");
    ASSERT_TRUE(fixed) << "the fixed ball sits in the first slot of the left pan";
    EXPECT_FLOAT_EQ(game.TempLeftCount, 2);
    // The first ball on a pan lies in the middle of its dish, clear of the rim and the ropes.
    const Rect dish = screenRectOf(*root.find("BalancePole/LeftPan/LeftdiscBG"));
    const Rect lone = screenRectOf(*fixed);
    EXPECT_NEAR(lone.center().x, dish.center().x, lone.width / 4);
    Node* tray = root.find("Alldasheds");
    ASSERT_EQ(tray->childCount(), 2u);
    const Rect beamRect = screenRectOf(*root.find("BalancePole"));
    for (const char* name : {"dashedBG1", "dashedBG2"}) {
        Node* slot = tray->find(name);
        ASSERT_TRUE(slot) << name;
        const Rect r = screenRectOf(*slot);
        EXPECT_LT(r.max().y, beamRect.y) << name << " lies below the beam";
        EXPECT_GT(r.y, 0) << name << " is on the screen";
    }
}

TEST_F(BalanceGameTest, BalancedRoundsArePassedAndTheGameReportsOnceWithItsRounds) {
    BalanceLoader& game = start(kThreeRounds);
    // Rounds 1 and 2 balance with whole notes; round 3 with 0.1 + 0.2, which is not 0.3 in floats.
    for (float right : {2.0f, 2.0f, 0.1f + 0.2f}) {
        weigh(game, right);
        EXPECT_FALSE(beam(game).roundOpen()) << "the round at " << right << " is passed";
        world.seconds(2.5f);
        if (game.NextGame->activeSelf()) game.NextGames();
        world.frames(2);
    }
    world.seconds(3);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].status, 0);
    EXPECT_EQ(host.reports[0].passCut, 3);
    EXPECT_EQ(host.reports[0].allCut, 3);
    EXPECT_EQ(host.reports[0].score, 30);
    EXPECT_NE(host.reports[0].json.find(R"("resultArr":[1,1,1])"), std::string::npos) << host.reports[0].json;

    // New data is a new game: only its own round is reported.
    BalanceLoader& again = start(kOneRound);
    weigh(again, 1);
    world.seconds(5);
    ASSERT_EQ(host.reports.size(), 2u);
    EXPECT_NE(host.reports[1].json.find(R"("resultArr":[1])"), std::string::npos) << host.reports[1].json;
}

TEST_F(BalanceGameTest, AgainPlaysTheRoundJustPassedAndNextWrapsToTheFirstInAMiniGame) {
    // In the mini-game mode the rounds are one screen; the report comes after its last round.
    BalanceLoader& game = start(kThreeRounds, LittleGameMode::MiniGame);
    EXPECT_FALSE(game.isLession);
    weigh(game, 2);
    world.seconds(2.5f);
    ASSERT_TRUE(game.Again->activeSelf());
    game.Agains();
    world.frames(2);
    EXPECT_EQ(game.customs, 0) << "the first round again";
    EXPECT_EQ(game.node().find("Alldasheds")->childCount(), 2u);
    EXPECT_FALSE(game.Again->activeSelf());
    for (float right : {2.0f, 2.0f, 0.1f + 0.2f}) {
        weigh(game, right);
        world.seconds(2.5f);
        game.NextGames();
        world.frames(2);
    }
    world.seconds(3);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_NE(host.reports[0].json.find(R"("resultArr":[1,1,1])"), std::string::npos) << host.reports[0].json;
    EXPECT_EQ(game.customs, 0) << "after the last round Next starts the screen again";
    EXPECT_EQ(game.currentScreen, 0);
}

TEST_F(BalanceGameTest, TheGardenLookReportsARecordWhenTheHostAsksForOne) {
    const char* garden = R"({"game_type":103,"game_group":{"game_data":[
        {"material_data":[{"count":1,"bg":"","materials":[{"url":"","value":1},{"url":"","value":1}]}]}]}})";
    std::vector<GameResultInfo> records;
    struct Taker : Trackable {
        std::vector<GameResultInfo>* into = nullptr;
        void take(GameResultInfo info) { into->push_back(std::move(info)); }
    } taker;
    taker.into = &records;
    BalanceLoader& game = start(garden, LittleGameMode::Homework, 103);
    LittleGameBase::registerGameResultCallback2(103, bind(&taker, &Taker::take));
    weigh(game, 1);
    world.seconds(3);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_TRUE(host.reports.empty()) << "the record replaces the plain report";
    EXPECT_EQ(records[0].status, 0);
    EXPECT_EQ(records[0].passCut, 1);
    EXPECT_NE(records[0].jsonData.find(R"("resultArr":[1])"), std::string::npos);
}

TEST_F(BalanceGameTest, ABallTakenOffAPanTakesItsWeightAlongEvenAfterTheClockRanOut) {
    BalanceLoader& game = start(kThreeRounds);
    Node* rightPan = game.node().find("BalancePole/RightPan/discright");
    BalanceBall& ball = ballNamed(game, "dashedBG1");
    Node* home = ball.node().parent();
    const glm::vec3 homeAt = ball.node().transform().position();
    world.seconds(1.5f); // the beam tips under the fixed ball first, and takes no drops while it moves

    // Let go over nothing: it glides back to its home slot, and no pan weighs more.
    dropOn(ball, nullptr);
    EXPECT_EQ(ball.node().parent(), home);
    EXPECT_NEAR(glm::distance(ball.node().transform().position(), homeAt), 0, 1e-3f);
    EXPECT_FLOAT_EQ(beam(game).rightCount, 0);

    dropOn(ball, rightPan);
    ASSERT_EQ(ball.node().parent()->name(), "used");
    EXPECT_FLOAT_EQ(beam(game).rightCount, 1);

    // The clock runs out; before the round is laid out again the child takes the ball back off.
    beam(game).showtime = 0;
    beam(game).showtime2 = 0;
    world.frames(1);
    dropOn(ball, nullptr);
    EXPECT_EQ(ball.node().parent(), home);
    EXPECT_FLOAT_EQ(beam(game).rightCount, 0);
    EXPECT_EQ(rightPan->find("used"), nullptr) << "its pan slot is free again";
}

TEST_F(BalanceGameTest, APanEmptiedOfDecimalWeightsWeighsExactlyNothing) {
    BalanceLoader& game = start(R"({"game_type":4,"game_group":{"game_data":[
        {"count":1,"material_data":[{"url":"","value":1},{"url":"","value":0.1},{"url":"","value":0.2}]}]}})");
    Node* rightPan = game.node().find("BalancePole/RightPan/discright");
    world.seconds(1.5f);
    BalanceBall& tenth = ballNamed(game, "dashedBG1");
    BalanceBall& fifth = ballNamed(game, "dashedBG2");
    dropOn(tenth, rightPan);
    world.seconds(1.5f);
    dropOn(fifth, rightPan);
    world.seconds(1.5f);
    ASSERT_GT(beam(game).rightCount, 0.29f);
    dropOn(tenth, nullptr);
    world.seconds(1.5f);
    dropOn(fifth, nullptr);
    EXPECT_EQ(beam(game).rightCount, 0.0f);
}

TEST_F(BalanceGameTest, APauseRightAfterAResumeKeepsTheClockStopped) {
    BalanceLoader& game = start(kOneRound);
    game.BranchPause();
    world.frames(1);
    game.BranchPlay();
    world.frames(1);
    game.BranchPause();
    world.seconds(1);
    const int tens = beam(game).showtime2;
    const float seconds = beam(game).showtime;
    world.seconds(2);
    EXPECT_EQ(beam(game).showtime2, tens);
    EXPECT_FLOAT_EQ(beam(game).showtime, seconds);
    EXPECT_FALSE(beam(game).isAddTime);
}

} // namespace
} // namespace pellomar
