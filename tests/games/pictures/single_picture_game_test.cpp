// The one-picture game in the game show's host, on a score of its own: its time-out, its answers and its report.
#include "core/timing/timer.h"
#include "games/pictures/single_picture_play_game_layer.h"
#include "games/pictures/single_picture_rules.h"
#include "picture_scores.h"
#include "support/game_in_show.h"

namespace pellomar::pictures {
namespace {

std::string material(float waitTime) {
    return std::string(
               R"({"game_type":83,"game_group":{"game_data":[{"game_id":1,"bgImg":"","material_data":[{"qvt":")") +
           kRestDoReUrl + R"(","picture_type":0,"wait_time":)" + std::to_string(waitTime) + "}]}]}}";
}

class SinglePictureGameTest : public pellomar::testing::GameInShow {
protected:
    SinglePictureGameTest() : GameInShow({83}, "SinglePicturePlayGameLayer") {
        placeLessonFile(kRestDoReUrl, kRestDoRe);
    }

    SinglePicturePlayGameLayer& open(float waitTime = 10) {
        auto* game = handOver<SinglePicturePlayGameLayer>(83, material(waitTime), LittleGameMode::Homework);
        world.frames(2);
        return *game;
    }
    /// How many time-outs run: each deletion takes the oldest.
    static int timeOuts() {
        int n = 0;
        while (Timer::HasTimer("WaitTimeModeNote")) {
            Timer::DelTimer("WaitTimeModeNote");
            ++n;
        }
        return n;
    }
};

TEST_F(SinglePictureGameTest, OneTimeOutRunsAndOnlyWhilePlaying) {
    SinglePicturePlayGameLayer& game = open();
    EXPECT_FALSE(Timer::HasTimer("WaitTimeModeNote")) << "a picture shown before play waits for play";
    LittleGameBase::BranchPlay(83);
    LittleGameBase::BranchPlay(83);
    EXPECT_EQ(timeOuts(), 1) << "playing again restarts the one time-out";
    LittleGameBase::BranchPlay(83);
    LittleGameBase::BranchPause(83);
    EXPECT_EQ(timeOuts(), 0);
    EXPECT_FALSE(game.isPlay);
}

TEST_F(SinglePictureGameTest, AnUnansweredPictureIsMissedWhenItsTimeIsUp) {
    SinglePicturePlayGameLayer& game = open(2);
    LittleGameBase::BranchPlay(83);
    world.seconds(1.5f);
    world.seconds(1);
    EXPECT_EQ(game.score, 0) << "a picture let pass earns nothing";
    EXPECT_EQ(game.tally().timedOut, 1);
    EXPECT_EQ(game.tally().firstTry, 0);
    EXPECT_TRUE(host.reports.empty()) << "Re is still to come";
}

TEST_F(SinglePictureGameTest, TheNoteHeardIsJudgedAgainstThePictureOnShow) {
    // Four steady frames make a note: Do answers Do.
    SinglePicturePlayGameLayer& game = open();
    LittleGameBase::BranchPlay(83);
    world.seconds(1.2f); // Do has arrived
    for (int i = 0; i < 4; ++i) game.tuneCallBack(pitchFrequency(60), -20);
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.tally().firstTry, 1);
}

TEST_F(SinglePictureGameTest, ARightNoteAfterAWrongOneEarnsNothing) {
    SinglePicturePlayGameLayer& game = open();
    LittleGameBase::BranchPlay(83);
    world.seconds(1.2f);
    for (int i = 0; i < 4; ++i) game.tuneCallBack(pitchFrequency(62), -20);
    EXPECT_EQ(game.score, 0) << "Re is not Do";
    for (int i = 0; i < 4; ++i) game.tuneCallBack(pitchFrequency(60), -20);
    EXPECT_EQ(game.score, 0) << "Do found after Re";
    EXPECT_EQ(game.tally().firstTry, 0);
}

TEST_F(SinglePictureGameTest, TheSameDataAgainStartsOver) {
    SinglePicturePlayGameLayer& game = open(2);
    const int first = game.curPictureBeatIndex;
    LittleGameBase::BranchPlay(83);
    world.seconds(2.5f);
    EXPECT_EQ(game.tally().timedOut, 1);
    open(2);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.curPictureBeatIndex, first) << "Do again";
    EXPECT_EQ(game.tally().timedOut, 0);
    EXPECT_FALSE(game.isPlay);
}

} // namespace
} // namespace pellomar::pictures
