// The bounce games played by frames: the pitch listener hears what a child would play, the strip marches on.
#include "engines/audio/pitch_listener.h"
#include "games/bounce/bounce_game.h"
#include "games/bounce/bounce_off_master.h"
#include "games/bounce/bounce_rules.h"
#include "platform/io/files.h"
#include "support/game_in_show.h"

#include <string>
#include <vector>

namespace pellomar {
namespace {

class BounceGameTest : public testing::GameInShow {
protected:
    BounceGameTest() : GameInShow({48}, "BounceOffMasterMain") {}

    /// The packaged test score (a bar of rest, E4, B3, G3, the chord of the three, A3) with the guitar.
    static std::string material(const std::string& qvt) {
        return R"({"game_type":48,"game_data":[{"game_id":48,"material_data":[{"qvt":")" + qvt +
               R"(","instrucment":"guitar"}]}]})";
    }
    /// The score `text` where the lesson folder keeps the file of `url`.
    static std::string stored(const std::string& url, const std::string& text) {
        const std::string path = LittleGameBase::lessonPath(url);
        makeFolders(path.substr(0, path.rfind('/')));
        EXPECT_TRUE(writeFileAtomic(path, text)) << path;
        return url;
    }
    static std::string testScore() { return *readTextFile(packagedFile("games/bounce/guard_home.qvt")); }
    BounceOffMasterMain& start(const std::string& qvt) {
        auto* game = static_cast<BounceOffMasterMain*>(
            LittleGameBase::SetData(48, material(qvt), hostNode(), LittleGameMode::MiniGame));
        LittleGameBase::registerResultCallbacks(48, {.numbers = bind(&host, &testing::ResultsHeard::onResult)});
        LittleGameBase::BranchPlay(48);
        world.frames(2);
        return *game;
    }
    /// The child plays `midi` until the target moves on.
    void play(const BounceOffMasterMain& game, int midi) {
        const int before = game.core().answered();
        ASSERT_TRUE(world.until([&] {
            PitchListener::shared().onReading(bounce::frequencyOf(midi), -20);
            return game.core().answered() > before;
        }, 20)) << midi;
    }
};

TEST_F(BounceGameTest, EveryGroupAnsweredAndKnockedAwayPassesOnceTheSongIsOver) {
    BounceOffMasterMain& game = start(stored("http://samples/guard_home.qvt", testScore()));
    ASSERT_EQ(game.core().beatCount(), 5);
    EXPECT_EQ(game.core().lines(), 6);
    EXPECT_EQ(game.node().find("StaveLayer/GuardContent")->childCount(), 6u);
    // Six lines 76 high share the 480-high staff: 4 between two lines, the top one (string 1) at 5 × 80.
    const RectTransform* top = RectTransform::of(*game.node().find("StaveLayer/LineContent/Line_0"));
    ASSERT_TRUE(top);
    EXPECT_FLOAT_EQ(top->sizeDelta().y, 76);
    EXPECT_FLOAT_EQ(top->anchoredPosition().y, 400);
    play(game, 64);
    play(game, 59);
    play(game, 55);
    // The chord: the recognizer accepts it twice in a row.
    ASSERT_TRUE(world.until([&] {
        game.chordResult(1, 0);
        return game.core().answered() == 4;
    }, 20));
    play(game, 57);
    ASSERT_TRUE(world.until([&] { return !host.reports.empty(); }, 40))
        << "knocked " << game.core().knocked() << " at " << game.core().gameTime();
    EXPECT_GT(game.core().gameTime(), game.core().totalTime()) << "passed only once the song's time is over";
    EXPECT_EQ(game.core().knocked(), 5);
    EXPECT_EQ(game.node().find("StaveLayer/MasterContent")->childCount(), 0u) << "every group went back to its pool";
    const testing::HostResult& r = host.reports.front();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.passCut, 1);
    EXPECT_NE(r.json.find(R"("ReplayNum":0,"percentage":1,)"), std::string::npos) << r.json;
}

TEST_F(BounceGameTest, SilenceLetsTheFirstGroupReachTheGuards) {
    BounceOffMasterMain& game = start(stored("http://samples/guard_home.qvt", testScore()));
    // A note off by six hertz answers nothing.
    for (int i = 0; i < 60; ++i) {
        PitchListener::shared().onReading(bounce::frequencyOf(64) + 6, -20);
        world.frames(1);
    }
    EXPECT_EQ(game.core().answered(), 0);
    ASSERT_TRUE(world.until([&] { return !host.reports.empty(); }, 40));
    const testing::HostResult& r = host.reports.front();
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.passCut, 0);
    EXPECT_NE(r.json.find(R"("percentage":0,)"), std::string::npos) << r.json;
    EXPECT_LT(game.core().gameTime(), game.core().totalTime()) << "failed at the guards, before the song's end";
}

TEST_F(BounceGameTest, AScoreWhoseFirstBeatIsAtTheStartIsNotPlayed) {
    std::string text = testScore();
    // The first note stands at time 0: the bar of rest begins with the E.
    const std::string rest = "<note><rest/>";
    const auto e4 = text.find("<note><pitch>");
    const auto end = text.find("</note>", e4) + 7;
    const auto first = text.find(rest);
    text.replace(first, text.find("</note>", first) + 7 - first, text.substr(e4, end - e4));
    BounceOffMasterMain& game = start(stored("http://samples/bounce-at-zero.qvt", text));
    world.seconds(3);
    EXPECT_EQ(game.core().beatCount(), 0);
    EXPECT_FLOAT_EQ(game.core().gameTime(), 0) << "the monsters never march at an infinite speed";
    EXPECT_TRUE(host.reports.empty());
}

TEST_F(BounceGameTest, TheOlderGameReportsOnlyWhenTheChildPlaysAgainOrGoesOn) {
    BounceGame* game = BounceGame::Create(screen);
    ASSERT_TRUE(game);
    game->node().setActive(true);
    testing::ResultsHeard own;
    game->registerGameResultCallback(bind(&own, &testing::ResultsHeard::onResult));
    game->setData(material(packagedFile("games/bounce/guard_home.qvt")));
    game->BranchPlay();
    ASSERT_TRUE(world.until([&] { return game->resultPanelObj && game->resultPanelObj->activeSelf(); }, 40));
    EXPECT_TRUE(own.reports.empty()) << "the panel shows, nothing is reported";
    EXPECT_FALSE(game->pauseBtnObj->activeSelf());
    game->OnReplayGame();
    ASSERT_EQ(own.reports.size(), 1u);
    EXPECT_EQ(own.reports[0].status, 2);
    EXPECT_EQ(own.reports[0].mode, -1) << "a failed play";
    EXPECT_EQ(game->replayNum, 1);
    EXPECT_TRUE(game->pauseBtnObj->activeSelf());
    EXPECT_EQ(game->core().gameTime(), 0);
}

} // namespace
} // namespace pellomar
