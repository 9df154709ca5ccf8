/*
 * Plays whole runs of the eat-fish game in a test world and checks what it reports. Sound levels
 * go in through AndroidCallbackHelper as the microphone would send them, time is advanced in small
 * steps, and the outcome comes back through the result callback and the stored verdict. Three
 * cases start the game through LittleGameBase with an audio engine already running; the last
 * creates it directly to see who owns the engine. In a run the data is set first, then play is
 * started, then sound is heard.
 */
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_process.h"
#include "game_kit/base/little_game_base.h"
#include "games/fish/eat_fish_game.h"
#include "platform/io/files.h"
#include "platform/window/systems.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include "pellomar_dirs.h"

namespace pellomar {

// Stays outside the unnamed namespace so that it refers to the definition in another source file.
void registerAllForFishTests();

namespace {

// Gives each case its own world and result list, with helpers that feed sound levels in step with
// the clock.
class EatFishGames : public ::testing::Test {
protected:
    EatFishGames() {
        Folders f = folders();
        f.packaged = (std::filesystem::path(PELLOMAR_SOURCE_DIR) / "assets").string();
        f.writable = (std::filesystem::path(::testing::TempDir()) / "fish-games").string();
        setFolders(f);
        registerAllForFishTests();
    }
    // Frees what outlives the fixture. The audio engine matters most, since the ownership case
    // expects to begin without one.
    ~EatFishGames() override {
        LittleGameBase::HideAll(true);
        world.frames(1);
        LittleGameBase::gamePool().clear();
        if (AudioProcess::AudioPtr()) AudioProcess::free();
    }
    Node& host() { return world.scene().roots().empty() ? world.scene().addRoot("Host") : *world.scene().roots()[0]; }
    static void volume(float db) { AndroidCallbackHelper::instance().volumeCallFromJava(std::to_string(db)); }
    /// Plays `seconds`, the microphone reporting `db` ten times a second.
    void hear(float db, float seconds) {
        // Sends the level before each tenth of a second, so the game has a fresh reading for the
        // time that follows; 20 seconds make about 200 readings.
        for (float t = 0; t < seconds; t += 0.1f) {
            volume(db);
            world.seconds(0.1f);
        }
    }

    // Collects the reports in the order they arrive, so a second report for one run would show up
    // as an extra entry.
    struct Results : Trackable {
        struct Got {
            int status, passCut, allCut, mode;
            std::string json;
        };
        std::vector<Got> got;
        // Takes the callback's full list of ten arguments but keeps the five that the cases look
        // at.
        void onResult(int status, int, int, int passCut, int allCut, int mode, std::string json, std::string, int,
                      int) {
            got.push_back({status, passCut, allCut, mode, json});
        }
    } results;
    testing::TestWorld world;
    VisibleSystems systems{world.engine()};
};

TEST_F(EatFishGames, AHumFromTheStartSavesTheShoalAndTheRunReportsPassedOnce) {
    AudioProcess::create(32000, 64, 0); // the host's engine
    auto* game = static_cast<GWait_EatFishGame*>(LittleGameBase::SetData(49, "{}", &host(), LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    LittleGameBase::registerGameResultCallback(49, bind(&results, &Results::onResult));
    world.frames(2);
    ASSERT_EQ(game->screen.smallfishCount, 6);
    LittleGameBase::BranchPlay(49);
    // A level of -8 is loud enough to count as humming, and 20 seconds are enough for the run to
    // end.
    hear(-8, 20);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].status, 0);
    EXPECT_EQ(results.got[0].passCut, 1);
    EXPECT_EQ(results.got[0].allCut, 1);
    EXPECT_EQ(results.got[0].mode, 0);
    // A result of 0 from this search means the text begins with the time key; the time itself
    // varies and is left unchecked.
    EXPECT_EQ(results.got[0].json.rfind(R"({"time":")", 0), 0u) << results.got[0].json;
    ASSERT_TRUE(LittleGameBase::verdictOf(49));
    EXPECT_TRUE(LittleGameBase::verdictOf(49)->won);
    EXPECT_NE(LittleGameBase::verdictOf(49)->words.find("6"), std::string::npos) << "says how many were saved";
    // Goes on humming after the end, to show that further sound does not bring a second report.
    hear(-8, 5);
    EXPECT_EQ(results.got.size(), 1u) << "an ended game reports once";
}

TEST_F(EatFishGames, EachGameStartsSilentWhateverTheLastOneHeard) {
    AudioProcess::create(32000, 64, 0);
    auto* game = static_cast<GWait_EatFishGame*>(LittleGameBase::SetData(49, "{}", &host(), LittleGameMode::Homework));
    ASSERT_NE(game, nullptr);
    LittleGameBase::registerGameResultCallback(49, bind(&results, &Results::onResult));
    LittleGameBase::BranchPlay(49);
    hear(-8, 20);
    ASSERT_EQ(results.got.size(), 1u);
    // The last level heard was loud; the next game hears nothing yet.
    LittleGameBase::SetData(49, "{}", &host(), LittleGameMode::Homework);
    LittleGameBase::BranchPlay(49);
    // No level is sent during this time, so anything heard could only be left over from the first
    // run.
    world.seconds(1.5f);
    EXPECT_FALSE(game->screen.shoal.heard) << "a new game starts silent";
    EXPECT_TRUE(game->screen.shoal.isMove);
    hear(-8, 20);
    // The callback was registered once, before the first run, and still receives the second run's
    // result.
    ASSERT_EQ(results.got.size(), 2u) << "a new hand-over is a new run";
    EXPECT_EQ(results.got[1].mode, 0) << "its first sound lined the shoal up";
}

TEST_F(EatFishGames, SilenceLetsTheBigFishEatThemAndTheRunGoesOutToPlayAgain) {
    AudioProcess::create(32000, 64, 0);
    LittleGameBase::SetData(49, "{}", &host(), LittleGameMode::In_Class);
    LittleGameBase::registerGameResultCallback(49, bind(&results, &Results::onResult));
    LittleGameBase::BranchPlay(49);
    // At -60 the game counts as silent, and the long wait gives the big fish time to finish.
    hear(-60, 45);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].passCut, 0);
    // Mode is -1 when no sound lined the shoal up, against 0 in the runs that were hummed.
    EXPECT_EQ(results.got[0].mode, -1);
    // A lost run stores a verdict too, so its presence alone does not mean a win.
    ASSERT_TRUE(LittleGameBase::verdictOf(49));
    EXPECT_FALSE(LittleGameBase::verdictOf(49)->won);
}

TEST_F(EatFishGames, TheGameFreesOnlyAnEngineItStarted) {
    // The case depends on this: with an engine already there, the game would not start one of its
    // own.
    ASSERT_EQ(AudioProcess::AudioPtr(), nullptr);
    {
        // Created directly on the host, not through LittleGameBase, so that this game alone
        // decides about the engine.
        EatFishGameMain* game = EatFishGameMain::Create(&host());
        ASSERT_NE(game, nullptr);
        game->node().setActive(true);
        world.frames(2);
        EXPECT_NE(AudioProcess::AudioPtr(), nullptr) << "on its own it starts an engine";
        destroy(game->node());
        // The engine is looked at after one more frame, which gives the destruction time to take
        // effect.
        world.frames(1);
        EXPECT_EQ(AudioProcess::AudioPtr(), nullptr) << "and frees it";
    }
    AudioProcess::create(32000, 64, 0); // another owner's
    // Kept to compare later: the same pointer must still be in place, so neither a freed engine
    // nor a null one passes.
    void* others = AudioProcess::AudioPtr();
    EatFishGameMain* game = EatFishGameMain::Create(&host());
    ASSERT_NE(game, nullptr);
    game->registerGameResultCallback(bind(&results, &Results::onResult));
    game->setData("");
    game->node().setActive(true);
    game->BranchPlay();
    hear(-8, 20);
    ASSERT_EQ(results.got.size(), 1u);
    EXPECT_EQ(results.got[0].mode, 0);
    // Humming from the start means that not one small fish was lost.
    EXPECT_EQ(game->deadCount, 0);
    destroy(game->node());
    world.frames(1);
    EXPECT_EQ(AudioProcess::AudioPtr(), others) << "an engine it found running is left running";
}

} // namespace
} // namespace pellomar
