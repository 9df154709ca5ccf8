// The folk-instrument game in the game show's host, played through its control's touch handlers.
#include "games/instruments/folk/analog_instrument.h"

#include "core/timing/timer.h"
#include "platform/render/text.h"
#include "support/game_in_show.h"

namespace pellomar::instruments {
namespace {

// The instrument goes into the JSON unescaped, so it must be a plain name such as pipa. The qvt
// field stays empty, so no run built from this data names any music.
std::string material(const char* instrument, int seconds) {
    return std::string(R"({"game_type":69,"game_group":{"game_data":[{"countdown":)") + std::to_string(seconds) +
           R"(,"material_data":[{"qvt":"","instrument":")" + instrument + R"("}]}]}})";
}

class AnalogInstrumentTest : public pellomar::testing::GameInShow {
protected:
    AnalogInstrumentTest() : GameInShow({69}, "AnalogInstrument", pellomar::testing::Touch::Moving) {}

    // With play set to false the game is handed over but not played, which lets a test look at it
    // before BranchPlay. Calling start again in one test hands over new data and begins a new run.
    AnalogInstrument& start(const std::string& data, bool play = true) {
        auto* game = handOver<AnalogInstrument>(69, data, LittleGameMode::Homework);
        if (play) LittleGameBase::BranchPlay(69);
        world.frames(2);
        return *game;
    }
    // The result of find is dereferenced unchecked, so the node path has to match the game's tree
    // exactly.
    std::string clock(AnalogInstrument& game) {
        return game.node().find<Text>("Background/PanelWidget/PanelCountDown/TextCountDown")->text();
    }
};

TEST_F(AnalogInstrumentTest, TheClockRunsOnlyWhilePlayedAndEndsTheRunOnce) {
    AnalogInstrument& game = start(material("pipa", 90), false);
    EXPECT_EQ(clock(game), "01:30");
    EXPECT_TRUE(game.node().find("Background/GameArea/Instrument_pipa")->activeSelf());
    EXPECT_FALSE(game.node().find("Background/GameArea/Instrument_erhu")->activeSelf());
    world.seconds(2);
    EXPECT_EQ(clock(game), "01:30") << "waits for the host's play";
    LittleGameBase::BranchPlay(69);
    // 90 - 1.5 leaves 88.5, and the clock cuts the fraction: 01:28. Stopping in mid-second keeps a
    // frame more or less from changing the text.
    world.seconds(1.5f);
    EXPECT_EQ(clock(game), "01:28");
    LittleGameBase::BranchPause(69);
    world.seconds(3);
    EXPECT_EQ(clock(game), "01:28") << "a pause holds the clock";

    // This second run replaces the paused one. A single report after it shows that the first run,
    // whose clock never ran out, added none.
    AnalogInstrument& again = start(material("erhu", 2));
    world.seconds(3);
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].json, R"({"status":0})");
    EXPECT_EQ(host.reports[0].integral, 3);
    EXPECT_FALSE(Timer::HasTimer(AnalogInstrument::kCountDownFlag));
    // Another play after the end must not wind the clock up again. The two seconds that follow are
    // as long as the whole countdown.
    LittleGameBase::BranchPlay(69);
    world.seconds(2);
    EXPECT_EQ(host.reports.size(), 1u);
    EXPECT_TRUE(again.reportedThisRun());
}

TEST_F(AnalogInstrumentTest, OnlyAFingerOnThePieceCountsAndOnlyAMovingOneMovesTheMusic) {
    AnalogInstrument& game = start(material("erhu", 30));
    AnalogInstrumentCtrl& ctrl = *game.instrumentCtrl;
    // The game is being played here, but no finger is down, so this second must add nothing.
    world.seconds(1);
    EXPECT_EQ(game.playedSeconds, 0);
    ctrl.onDown();
    // The finger moves on every other frame only, yet the whole second is expected to count: the
    // frames without a drag event add their time too.
    for (int frame = 0; frame < 60; ++frame) {
        if (frame % 2 == 0) ctrl.onDrag();
        world.frames(1);
    }
    ctrl.onUp();
    EXPECT_NEAR(game.playedSeconds, 1, 0.05f);
    // Baseline for the still touch below. Played time adds up over touches, so the next check is
    // for one second more, not for one second in all.
    const float heldStill = game.playedSeconds;
    ctrl.onDown();
    world.seconds(1);
    ctrl.onUp();
    EXPECT_NEAR(game.playedSeconds, heldStill + 1, 0.05f) << "held still, still played";
    world.seconds(1);
    EXPECT_NEAR(game.playedSeconds, heldStill + 1, 0.05f) << "nothing while the finger is off";
}

TEST_F(AnalogInstrumentTest, DataWithoutItsInstrumentOrMaterialStartsNoClockAndReportsNothing) {
    // The countdown of 1 is valid here, so only the missing material can keep the clock from
    // starting.
    AnalogInstrument& game = start(R"({"game_type":69,"game_group":{"game_data":[{"countdown":1}]}})");
    EXPECT_FALSE(Timer::HasTimer(AnalogInstrument::kCountDownFlag));
    EXPECT_TRUE(game.node().find("Background/PanelWidget/PanelMessage")->activeSelf()) << "says there is no music";
    start(material("erhu", 0));
    EXPECT_FALSE(Timer::HasTimer(AnalogInstrument::kCountDownFlag)) << "no time to play in";

    // The node has to be gone before the data is handed over, so that the game finds no suona when
    // it starts.
    destroyNow(*game.node().find("Background/GameArea/Instrument_suona"));
    start(material("suona", 1));
    EXPECT_FALSE(Timer::HasTimer(AnalogInstrument::kCountDownFlag)) << "no clock without the instrument to play";
    // Two seconds outlast the countdown of 1, so a clock started by mistake would show up as a
    // report.
    world.seconds(2);
    EXPECT_TRUE(host.reports.empty());
}

} // namespace
} // namespace pellomar::instruments
