// The one-picture game in the game show's host, on a score of its own: its time-out, its answers and its report.
#include "app/wiring/app_start.h"
#include "core/timing/timer.h"
#include "game_kit/base/little_game_base.h"
#include "games/pictures/single_picture_play_game_layer.h"
#include "games/pictures/single_picture_rules.h"
#include "pellomar_dirs.h"
#include "platform/scene/node.h"
#include "platform/script/template.h"
#include "platform/script/type.h"
#include "support/source_assets.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <fstream>

namespace pellomar::pictures {
namespace {

constexpr const char* kScoreUrl = "http://example.invalid/pictures/rest-do-re.qvt";
// A rest, then Do and Re: the first picture is Do.
constexpr const char* kScore = R"(<?xml version="1.0" encoding="UTF-8"?><score-partwise version="3.1"><part-list>
<score-part id="P1"><part-name>Piano</part-name></score-part></part-list><part id="P1"><measure number="1">
<attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type></time><clef><sign>G</sign>
<line>2</line></clef></attributes><note><rest/><duration>1</duration><type>quarter</type></note>
<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
<note><pitch><step>D</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>
</measure></part></score-partwise>)";

std::string material(float waitTime) {
    return std::string(
               R"({"game_type":83,"game_group":{"game_data":[{"game_id":1,"bgImg":"","material_data":[{"qvt":")") +
           kScoreUrl + R"(","picture_type":0,"wait_time":)" + std::to_string(waitTime) + "}]}]}}";
}

class Host : public Trackable {
public:
    void onResult(int status, int score, int, int, int, int mode, std::string, std::string, int, int) {
        reports.push_back({status, score, mode});
    }
    struct Report {
        int status, score, mode;
    };
    std::vector<Report> reports;
};

class SinglePictureGameTest : public ::testing::Test {
protected:
    SinglePictureGameTest() {
        testing::useSourceAssets(PELLOMAR_BINARY_DIR);
        if (!Registry::global().find("SinglePicturePlayGameLayer")) app::registerAllTypes(Registry::global());
        screen = &TemplateLibrary::global().instantiate("game_kit/game_show_scene.lua");
        std::ofstream(LittleGameBase::lessonPath(kScoreUrl)) << kScore;
        world.frames(1);
    }
    ~SinglePictureGameTest() override { LittleGameBase::Remove(83, true); }

    SinglePicturePlayGameLayer& open(float waitTime = 10) {
        auto* game = static_cast<SinglePicturePlayGameLayer*>(
            LittleGameBase::SetData(83, material(waitTime), screen->find("Host"), LittleGameMode::Homework));
        LittleGameBase::registerGameResultCallback(83, bind(&host, &Host::onResult));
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

    testing::TestWorld world;
    Node* screen = nullptr;
    Host host;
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

TEST_F(SinglePictureGameTest, AnUnansweredPictureCountsRightWhenItsTimeIsUp) {
    SinglePicturePlayGameLayer& game = open(2);
    LittleGameBase::BranchPlay(83);
    world.seconds(1.5f);
    EXPECT_EQ(game.score, 0);
    world.seconds(1);
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.tally().timedOut, 1);
    EXPECT_EQ(game.tally().firstTry, 0) << "counted right, but not as answered";
    EXPECT_TRUE(host.reports.empty()) << "Re is still to come";
}

TEST_F(SinglePictureGameTest, TheNoteHeardIsJudgedAgainstThePictureOnShow) {
    // Four steady frames make a note; Re does not answer Do, Do does.
    SinglePicturePlayGameLayer& game = open();
    LittleGameBase::BranchPlay(83);
    world.seconds(1.2f); // Do has arrived
    for (int i = 0; i < 4; ++i) game.tuneCallBack(pitchFrequency(62), -20);
    EXPECT_EQ(game.score, 0) << "Re is not Do";
    for (int i = 0; i < 4; ++i) game.tuneCallBack(pitchFrequency(60), -20);
    EXPECT_EQ(game.score, 10);
}

TEST_F(SinglePictureGameTest, TheSameDataAgainStartsOver) {
    SinglePicturePlayGameLayer& game = open(2);
    const int first = game.curPictureBeatIndex;
    LittleGameBase::BranchPlay(83);
    world.seconds(2.5f);
    EXPECT_EQ(game.score, 10);
    open(2);
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.curPictureBeatIndex, first) << "Do again";
    EXPECT_EQ(game.tally().timedOut, 0);
    EXPECT_FALSE(game.isPlay);
}

} // namespace
} // namespace pellomar::pictures
