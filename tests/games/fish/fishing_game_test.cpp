/*
 * Plays complete fishing games in a test world and checks what the host is told at the end. The
 * fixture puts the folders, layer types, audio engine and a local copy of the score in place, then
 * open() hands material JSON to LittleGameBase, hooks up the result callback and starts the game.
 * The tests then alternate two things: strum() feeds the chord callback by hand, and stepping the
 * world lets time pass. Reports gather in results, which the tests compare with the game's own run
 * state and its verdict.
 */
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_base.h"
#include "games/fish/fishing_game.h"
#include "platform/io/files.h"
#include "platform/window/systems.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include "pellomar_dirs.h"

namespace pellomar {

// Defined in register_all.cpp and declared by hand here, so the two signatures must be kept the
// same.
void registerAllForFishTests();

namespace {

class FishingGames : public ::testing::Test {
protected:
    FishingGames() {
        // Starts from a copy of the current folders, so whatever else Folders holds keeps its
        // value.
        Folders f = folders();
        f.packaged = (std::filesystem::path(PELLOMAR_SOURCE_DIR) / "assets").string();
        f.writable = (std::filesystem::path(::testing::TempDir()) / "fishing-games").string();
        setFolders(f);
        registerAllForFishTests();
        AudioProcess::create(32000, 64, 0); // the host's engine
        // The lesson a hand-over outside any lesson takes, where the score is downloaded to.
        if (LessonData::Instance().lessonId.empty()) LessonData::Instance().lessonId = "0";
        const std::string local = LittleGameBase::lessonPath(kScore);
        std::filesystem::create_directories(std::filesystem::path(local).parent_path());
        // The temporary folder can still hold the copy of an earlier test, and without
        // overwrite_existing copy_file would fail on it.
        std::filesystem::copy_file(std::filesystem::path(PELLOMAR_SOURCE_DIR) / "samples/games/fishing/fishing_chords.qvt",
                                   local, std::filesystem::copy_options::overwrite_existing);
    }
    // Hides the games and steps one frame while the world still exists, then empties the pool, and
    // frees the audio engine last, once no pooled game is left.
    ~FishingGames() override {
        LittleGameBase::HideAll(true);
        world.frames(1);
        LittleGameBase::gamePool().clear();
        AudioProcess::free();
    }
    // The .invalid domain never resolves, so a game can get this score just from the copy the
    // constructor laid down.
    static constexpr const char* kScore = "http://fishing.invalid/fishing_chords.qvt";
    // The numbers are taken as text so that a test can pass "sixty" or an empty value. Arguments
    // go into the JSON unescaped and must hold no quotes or backslashes.
    static std::string material(const std::string& countdown = "60", const std::string& maxRound = "2",
                                const std::string& notePlayNum = "2", const std::string& fishDistance = "400",
                                const std::string& qvt = kScore) {
        return R"({"game_type":53,"game_group":{"game_data":[{"material_data":[{"qvt":")" + qvt +
               R"(","countdown":")" + countdown + R"(","maxRound":")" + maxRound + R"(","notePlayNum":")" +
               notePlayNum + R"(","fishDistance":")" + fishDistance + R"(","bgMusic":""}]}]}})";
    }
    Node& host() { return world.scene().roots().empty() ? world.scene().addRoot("Host") : *world.scene().roots()[0]; }
    GWait_FishingGame* open(const std::string& data, bool miniGame = false) {
        // The cast is unchecked: it relies on type 53 being the fishing game, the same number as
        // game_type in material().
        auto* game = static_cast<GWait_FishingGame*>(LittleGameBase::SetData(53, data, &host(), LittleGameMode::Homework));
        if (!game) return nullptr;
        game->isMiniGame = miniGame;
        LittleGameBase::registerGameResultCallback(53, bind(&results, &Results::onResult));
        LittleGameBase::BranchPlay(53);
        return game;
    }
    // Both kinds of strum send the same two arrays; only the two flags differ, 1 and 0 for right,
    // 0 and 1 for wrong.
    static void strum(bool right) {
        GWait_FishingGame::audioCallBackWithValidLocal(Array<int>({3, 3, 3, 3}), Array<float>({440, 330, 262, 392}),
                                                       right ? 1 : 0, 4, right ? 0 : 1);
    }
    /// Plays `seconds`, strumming right whenever a fish is in the net and the game listens, the strings stilled
    /// after each strum.
    void fishFor(GWait_FishingGame& game, float seconds) {
        for (float t = 0; t < seconds; t += 0.05f) {
            if (!game.inNetFishObjList.empty()) {
                strum(true);
                // Without this the next right strum would count as the same one ringing on, and no
                // second fish would be caught.
                strum(false);
            }
            world.seconds(0.05f);
        }
    }

    struct Results : Trackable {
        struct Got {
            int status, score, mode;
            std::string json;
            /// What the end card was told as the run was reported: a stand-alone game that starts over at once
            /// begins a new run, which holds no verdict yet.
            std::optional<GameVerdict> verdict;
        };
        std::vector<Got> got;
        void onResult(int status, int score, int, int, int, int mode, std::string json, std::string, int, int) {
            got.push_back({status, score, mode, json, LittleGameBase::verdictOf(53)});
        }
    } results;
    // Members are destroyed in reverse order: systems before the world whose engine it was given,
    // and results after both, so the callback's target outlives the world.
    testing::TestWorld world;
    VisibleSystems systems{world.engine()};
};

TEST_F(FishingGames, TwoRoundsOfTwoCatchesPassAndReportOnce) {
    GWait_FishingGame* game = open(material());
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->playable);
    ASSERT_EQ(game->chordRenderArrLength, 4) << "C, F, G and Am";
    EXPECT_EQ(game->chordRenderArr[0].markName, "C");
    // Stops short of the 60-second count-down, so the one report must come from the two finished
    // rounds. The further 5 seconds below then check that nothing is reported again.
    fishFor(*game, 55);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].status, 0);
    EXPECT_EQ(results.got[0].score, 0) << "the report's score stays 0";
    EXPECT_EQ(results.got[0].mode, 0);
    EXPECT_EQ(results.got[0].json, R"({"replayCount":0,"passReplayCount":0})");
    EXPECT_EQ(game->score(), 4) << "two hauls of two";
    ASSERT_TRUE(LittleGameBase::verdictOf(53));
    EXPECT_TRUE(LittleGameBase::verdictOf(53)->won);
    EXPECT_EQ(LittleGameBase::verdictOf(53)->score, 4);
    fishFor(*game, 5);
    EXPECT_EQ(results.got.size(), 1u);
}

TEST_F(FishingGames, AMissedCountDownReportsOnceAsTheHostsMode) {
    struct Case {
        bool miniGame;
        // In a lesson a loss reports the same 0 and 0 as a pass, so just the verdict tells them
        // apart. A stand-alone loss reports 2 and -1.
        int status, mode;
    } cases[] = {{false, 0, 0}, {true, 2, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.miniGame ? "stand-alone" : "in a lesson or the games");
        results.got.clear();
        GWait_FishingGame* game = open(material("8"), c.miniGame);
        ASSERT_NE(game, nullptr);
        // Fourteen seconds outlast the 8-second count-down, and with wrong strums alone no fish is
        // caught.
        for (float t = 0; t < 14; t += 0.05f) {
            strum(false);
            world.seconds(0.05f);
        }
        ASSERT_EQ(results.got.size(), 1u);
        EXPECT_EQ(results.got[0].status, c.status);
        EXPECT_EQ(results.got[0].mode, c.mode);
        ASSERT_TRUE(results.got[0].verdict.has_value());
        EXPECT_FALSE(results.got[0].verdict->won);
        if (c.miniGame) {
            EXPECT_FALSE(game->run.isGameEnd) << "a failed stand-alone game starts over";
            // Within 0.1 of the full 8: the new run has its time back and has hardly used any of
            // it.
            EXPECT_NEAR(game->run.countDownTime, 8, 0.1f);
            EXPECT_EQ(game->score(), 0);
        }
        // Same clearing as in the destructor, so the second case does not meet the first one's
        // game in the pool.
        LittleGameBase::HideAll(true);
        world.frames(1);
        LittleGameBase::gamePool().clear();
    }
}

TEST_F(FishingGames, AnEndedGameIgnoresALateChordAndALateHaul) {
    // With notePlayNum 1 a single catch completes a round, so one right strum is enough to start a
    // haul.
    GWait_FishingGame* game = open(material("6", "2", "1"), true);
    ASSERT_NE(game, nullptr);
    // Catch once so that the haul is under way when the time runs out.
    while (game->run.countDownTime > 3.2f) {
        if (!game->inNetFishObjList.empty() && game->run.rightTimes == 0) strum(true);
        world.seconds(0.05f);
    }
    while (!game->run.isGameEnd) world.seconds(0.05f);
    strum(true);
    EXPECT_FALSE(game->run.isPass) << "the right chord came after the end";
    world.seconds(8);
    ASSERT_EQ(results.got.size(), 1u) << "one report, however the haul ends";
    EXPECT_EQ(results.got[0].status, 2);
    EXPECT_EQ(results.got[0].mode, -1);
}

TEST_F(FishingGames, UnusableDataStartsNothing) {
    // Most cases spoil one value each. A notePlayNum of 5 is a whole number above zero, yet the
    // game refuses it where 2 plays. The missing score was never copied to its local path, and the
    // last case lacks the game_group wrapper.
    const std::string cases[] = {material("sixty"),      material("60", ""),           material("60", "2", "0"),
                                 material("60", "2", "2", "far"), material("60", "2", "5"),
                                 material("60", "2", "2", "400", "http://fishing.invalid/missing.qvt"),
                                 R"({"game_data":[]})"};
    for (const std::string& data : cases) {
        SCOPED_TRACE(data);
        results.got.clear();
        GWait_FishingGame* game = open(data);
        // Unusable data still gives a game object; it is playable that stays false, and the host
        // hears nothing.
        ASSERT_NE(game, nullptr);
        EXPECT_FALSE(game->playable);
        world.seconds(5);
        EXPECT_FALSE(game->run.isGaming);
        EXPECT_TRUE(results.got.empty());
    }
}

} // namespace
} // namespace pellomar
