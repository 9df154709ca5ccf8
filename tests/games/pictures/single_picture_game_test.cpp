// The one-picture game in the game show's host, on a score of its own: its time-out, its answers and its report.
#include "core/timing/timer.h"
#include "games/pictures/single_picture_play_game_layer.h"
#include "games/pictures/single_picture_rules.h"
#include "picture_scores.h"
#include "platform/program/trace.h"
#include "support/game_in_show.h"

#include <algorithm>

namespace pellomar::pictures {
namespace {

/// The wrong answers judged so far, as the trace keeps them.
std::size_t wrongAnswers() {
    const auto entries = Trace::entries("answer");
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const TraceEntry& e) { return e.name == "wrong"; }));
}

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
    /// The listener's readings of `hz`, one every half hop for `seconds`, as a voice holds a note.
    void hold(SinglePicturePlayGameLayer& game, float hz, float seconds) {
        constexpr float kReading = 0.0107f;
        for (float t = 0; t < seconds; t += kReading) {
            game.tuneCallBack(hz, -20);
            world.seconds(kReading);
        }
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

TEST_F(SinglePictureGameTest, TheNoteHeardIsJudgedAgainstThePictureOnShowOnceItHolds) {
    // Steady frames make a note, and Do held a moment answers Do.
    SinglePicturePlayGameLayer& game = open();
    LittleGameBase::BranchPlay(83);
    world.seconds(1.2f); // Do has arrived
    hold(game, pitchFrequency(60), 0.1f);
    EXPECT_EQ(game.score, 0) << "a tenth of a second is the voice passing by";
    hold(game, pitchFrequency(60), 0.2f);
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.tally().firstTry, 1);
}

TEST_F(SinglePictureGameTest, ARightNoteAfterAWrongOneHeldEarnsNothingAndTheWrongOneIsOneTry) {
    // Re sung for Do, for `wrongFor` seconds, a reading every hop, then Do. Held, Re is one wrong try however long
    // it lasts; passed through on the way to Do, it is no try at all.
    const struct {
        float wrongFor;
        int wrongTries, score;
    } cases[] = {{0.1f, 0, 10}, {0.3f, 1, 0}, {2, 1, 0}};
    Trace::keep();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wrongFor);
        SinglePicturePlayGameLayer& game = open();
        LittleGameBase::BranchPlay(83);
        world.seconds(1.2f); // Do has arrived
        const std::size_t wrongBefore = wrongAnswers();
        constexpr float kHop = 0.032f;
        for (float t = 0; t < c.wrongFor; t += kHop) {
            game.tuneCallBack(pitchFrequency(62), -20);
            world.seconds(kHop);
        }
        EXPECT_EQ(game.score, 0) << "Re is not Do";
        EXPECT_EQ(wrongAnswers() - wrongBefore, static_cast<std::size_t>(c.wrongTries));
        hold(game, pitchFrequency(60), 0.3f);
        EXPECT_EQ(game.score, c.score) << "Do found after Re";
        LittleGameBase::BranchPause(83);
    }
    Trace::close();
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
