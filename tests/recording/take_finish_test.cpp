/*
 * Checks when a camera take counts as finished. RecordVideo ends the take, and TakeFinish waits
 * for the host's notice and answers its handler once, with the path and whether the file can be
 * used. The first tests go through the recorder and the host's camera; the later ones send the
 * notices by hand through NativeBridgeHelper and test the rule in takeFinished() directly.
 */
#include "bridge/host/native_bridge_helper.h"
#include "platform/render/graphic.h"
#include "recording/capture/record_video.h"
#include "recording/capture/take_finish.h"
#include "recording_fixture.h"

#include <filesystem>

namespace pellomar::testing {
namespace {

/// A game's object with the camera recorder on it, and what the recorder answered.
class TakeFinishTest : public RecordingTest {
protected:
    TakeFinishTest() {
        // The camera takes its sound from this file, so it is written before a take starts, and it
        // is longer than the 1.5 s filmed below.
        writeSound(3.0, 440);
        game = &createNode("Game");
        picture = &game->addChild("Picture").add<RawImage>();
    }

    RecordVideo& recorder() {
        RecordVideo& r = RecordVideo::Get(*game);
        // Set before the caller runs Init().
        r.rawImage = Ref<RawImage>(picture);
        return r;
    }

    TakeFinish::Done keep() {
        // Each answer is appended, so one given twice shows in the count.
        return bind(&owner, [this](const FinishedTake& take) { answers.push_back(take); });
    }

    Node* game = nullptr;
    RawImage* picture = nullptr;
    Trackable owner;
    std::vector<FinishedTake> answers;
};

TEST_F(TakeFinishTest, AFinishedTakeIsAnsweredOnceWithItsCompleteFile) {
    RecordVideo& r = recorder();
    r.Init();
    r.startRecord();
    ASSERT_TRUE(r.isTaking());
    world.seconds(1.5);
    // Read while the take is running, to compare with the path in the answer.
    const std::string path = r.takePath();
    ASSERT_FALSE(path.empty());

    r.finishTake(keep());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    EXPECT_FALSE(r.isTaking());
    ASSERT_TRUE(until([&] { return !answers.empty(); }, 20));
    world.seconds(12); // past the wait: no second answer
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].ok);
    EXPECT_EQ(answers[0].path, path);
    VideoReader reader;
    ASSERT_TRUE(reader.open(path)) << "the file is complete when the answer comes";
    EXPECT_NEAR(reader.facts().seconds, 1.5, 0.3);

    // No take is running now and no new notice is due, so two frames have to be enough.
    r.finishTake(keep());
    frames(2);
    ASSERT_EQ(answers.size(), 2u) << "a take ended earlier is answered from the disk";
    EXPECT_TRUE(answers[1].ok);
    EXPECT_EQ(answers[1].path, path);
}

TEST_F(TakeFinishTest, WithoutACameraTheTakeFailsAtOnceInsteadOfWaitingForANotice) {
    host->camera().setPresent(false);
    RecordVideo& r = recorder();
    r.Init();
    r.startRecord();
    r.finishTake(keep());
    // Three frames are far less than the wait, so this failure cannot be the time running out.
    frames(3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok);
}

TEST_F(TakeFinishTest, AFailedOrSilentHostAndADroppedWaitAreFailuresOrNothing) {
    // The file has content, so the failures below come from the notice or the time and not from
    // the file.
    const std::string path = file("take.mp4");
    auto& bridge = NativeBridgeHelper::Instance();
    TakeFinish finish;

    finish.wait(path, keep());
    // The answer is given inside this call, so no frame is run before the check.
    bridge.onAndroidRecordFinish("0");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].ok) << "the host could not write the file";
    EXPECT_EQ(answers[0].path, path) << "the path stays, for deleting what is left";

    finish.wait(path, keep());
    // One second short of the limit and then one second past it: the failure must fall between the
    // two checks.
    world.seconds(TakeFinish::kWaitSeconds - 1);
    EXPECT_EQ(answers.size(), 1u);
    world.seconds(2);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].ok) << "the host said nothing within the wait";
    bridge.onAndroidRecordFinish("1");
    EXPECT_EQ(answers.size(), 2u) << "a late notice finds nobody waiting";

    finish.wait(path, keep());
    finish.wait(path, keep());
    // One notice for two waits: the count grows by one, from 2 to 3.
    bridge.onAndroidRecordFinish("1");
    ASSERT_EQ(answers.size(), 3u) << "a second wait drops the first unanswered";
    EXPECT_TRUE(answers[2].ok);

    {
        TakeFinish gone;
        // Destroyed while still waiting. The owner of the handler lives on, so the silence below
        // is due to the end of the TakeFinish itself.
        gone.wait(path, keep());
    }
    bridge.onAndroidRecordFinish("1");
    world.seconds(TakeFinish::kWaitSeconds + 1);
    EXPECT_EQ(answers.size(), 3u) << "a waiter that is gone answers nothing";
}

TEST_F(TakeFinishTest, ATakeIsUsableOnlyWithTheHostsYesAndAFileWithSomethingInIt) {
    const auto dir = root / "work";
    const std::string full = file("full.mp4"), empty = file("empty.mp4", "");
    struct Case {
        const char* notice;
        std::string path;
        bool usable;
    };
    // The first row alone passes. An empty notice counts as a no, and a folder exists but is not a
    // file, so a yes from the host does not make it a take.
    for (const Case& c : std::vector<Case>{{"1", full, true},
                                           {"0", full, false},
                                           {"", full, false},
                                           {"1", empty, false},
                                           {"1", (dir / "missing.mp4").string(), false},
                                           {"1", "", false},
                                           {"1", dir.string(), false}})
        EXPECT_EQ(takeFinished(c.notice, c.path), c.usable) << c.notice << " " << c.path;
}

} // namespace
} // namespace pellomar::testing
