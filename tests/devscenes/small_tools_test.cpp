/*
 * Tests the small rules behind several developer panels: tuner switching, reply checking, delay
 * restoring, and frame-rate averaging and smoothing. Those are called directly with plain values.
 * The last test differs: it runs a TestWorld, because the overlay it counts lives in the scene
 * manager's kept scene, and it steps a frame after each toggle before counting.
 */
#include "devscenes/tools/small_tools.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

// Even counts give instrument 0 with six strings, odd counts instrument 1 with four. The practice
// rule holds at counts 0 and 2 only; count 4, the fifth press, is instrument 0 again but without
// it.
TEST(SmallTools, TheTunersSwitchGoesGuitarUkuleleAndDropsThePracticeRuleFromTheFifthPress) {
    // presses before this one -> instrument, strings, practice rule
    const std::vector<std::tuple<int, int, int, bool>> cases = {
        {0, 0, 6, true},  {1, 1, 4, false}, {2, 0, 6, true},  {3, 1, 4, false},
        {4, 0, 6, false}, {5, 1, 4, false}, {6, 0, 6, false},
    };
    for (const auto& [presses, instrument, strings, rule] : cases) {
        const TunerSwitch s = tunerSwitchAt(presses);
        EXPECT_EQ(s.instrument, instrument) << presses;
        EXPECT_EQ(s.strings, strings) << presses;
        EXPECT_EQ(s.practiceRule, rule) << presses;
    }
}

TEST(SmallTools, AQuestionsAnswerIsWellFormedOnlyWithData) {
    EXPECT_EQ(questionReplyFault(R"({"error":0,"data":{"title":"一个全音符等于几个四分音符？"}})"), "");
    for (const char* bad : {"", "not json", R"({"error":0})", R"({"error":0,"data":null})"})
        EXPECT_EQ(questionReplyFault(bad), "数据异常") << bad;
}

} // namespace

#include "devscenes/audio/audio_delay_test.h"

namespace {

TEST(AudioDelayPanel, RestoringTakesTheStoredDelayAndNeverTheMinusOneOfNoneStored) {
    EXPECT_EQ(restoredEventDelay(-1), 0) << "no delay stored yet";
    EXPECT_EQ(restoredEventDelay(0.12f), 0.12f);
    EXPECT_EQ(restoredEventDelay(0), 0);
}

} // namespace

#include "devscenes/monitors/device_info_test.h"

namespace {

TEST(DeviceInfoTest, TheFrameRateIsTheMeanOfEachFramesRateOverAPeriod) {
    FrameRateMeter meter;
    // 0.25 is exact in binary, so four ticks use up this one second with no rounding left over.
    meter.timeRemaining = 1;
    // Four frames at 0.25 s close the period: each a rate of 4.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(meter.tick(0.25f));
    EXPECT_TRUE(meter.tick(0.25f));
    EXPECT_FLOAT_EQ(meter.fps, 4);
    // One slow and one quick frame: the mean of 1 and 100, not two frames in 1.01 s.
    EXPECT_FALSE(meter.tick(0.01f));
    // The period is 1.01 s long by now, so this tick closes it: (100 + 1) / 2 = 50.5. The test
    // does not set timeRemaining again, so closing the first period must have started the second.
    EXPECT_TRUE(meter.tick(1.0f));
    EXPECT_FLOAT_EQ(meter.fps, 50.5f);
    EXPECT_EQ(meter.frames, 0);
}

TEST(DeviceInfoTest, TheProcessorCountIsTheMachinesWhenTheSampleCouldNotTell) {
    EXPECT_EQ(processorCount(8), 8);
    EXPECT_GT(processorCount(-10), 0) << "a sample off the main thread says -10";
    EXPECT_GT(processorCount(0), 0);
}

} // namespace

#include "devscenes/monitors/music_font_demo.h"

namespace {

TEST(ShowFPS, EachUpdateMovesTheShownRateFourTenthsOfTheWayToTheMeasuredOne) {
    float shown = 100;
    std::vector<float> seen;
    // Each step feeds on the last result: 100 - 0.4 x 40 = 84, then 84 - 0.4 x 24 = 74.4, then
    // 74.4 - 0.4 x 14.4 = 68.64.
    for (int i = 0; i < 3; ++i) seen.push_back(shown = smoothedFps(shown, 60));
    EXPECT_NEAR(seen[0], 84.0f, 1e-4f);
    EXPECT_NEAR(seen[1], 74.4f, 1e-4f);
    EXPECT_NEAR(seen[2], 68.64f, 1e-4f);
    EXPECT_NEAR(smoothedFps(100, 0), 60, 1e-4f) << "one frame over a long time off";
}

} // namespace

#include "devscenes/panel/ble_test.h"
#include "devscenes/register_types.h"
#include "platform/script/type.h"
#include "support/test_world.h"

namespace {

TEST(DevelopersPanel, TheAmButtonTogglesOneDeviceOverlayKeptAcrossScenes) {
    pellomar::testing::TestWorld world;
    // The global registry is shared by the whole process, so the types are registered only if they
    // are not there yet.
    if (!Registry::global().find("DeviceInfoTest")) devscenes::registerTypes(Registry::global());
    SceneManager& scenes = world.engine().scenes();
    const auto overlays = [&scenes] {
        int n = 0;
        // Adds 0 or 1 per root; one already marked destroyed does not count even while it is still
        // listed.
        for (auto& root : scenes.keptScene().roots()) n += root->name() == "DeviceInfoTest" && !root->destroyed();
        return n;
    };
    BLETest& panel = world.scene().addRoot("BLETest").add<BLETest>();
    for (int press = 1; press <= 4; ++press) {
        panel.TurnChordAm();
        world.frames(1);
        EXPECT_EQ(overlays(), press % 2) << "after press " << press;
    }
    // Four presses leave no overlay, so this static switch opens one, and the button press after
    // it must close that same one.
    BLETest::TurnOnOffDeviceTest();
    world.frames(1);
    EXPECT_EQ(overlays(), 1) << "the device test's own switch is the same toggle";
    panel.TurnChordAm();
    world.frames(1);
    EXPECT_EQ(overlays(), 0);
}

} // namespace
