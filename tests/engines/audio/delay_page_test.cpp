#include "core/state/application_data.h"
#include "engines/audio/android_callback_helper.h"
#include "engines/audio/audio_delay_test.h"
#include "engines/audio/audio_process.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace pellomar {
namespace {

namespace fs = std::filesystem;

/// A host with a media volume out of 15, that counts the calls it gets.
struct VolumeHost : HostApp {
    int volume = 12;
    std::map<std::string, int> calls;
    // The volume is read at the time of the call, so a test sets it before opening the page.
    // Unknown methods return an empty value but are counted too, which lets tests check requests
    // by name.
    Value call(std::string_view, std::string_view method, const ValueList&) override {
        ++calls[std::string(method)];
        if (method == "getCurrentVolume") return Value(volume);
        if (method == "getMaxVolume") return Value(15);
        return Value();
    }
};

class DelayPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("pellomar-delay-page-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "writable");
        setFolders({(folder / "packaged").string(), (folder / "writable").string(), folder.string()});
        // Has to follow setFolders, so that the shared settings are opened from this test's folder
        // and not an earlier one.
        Settings::reopenShared();
        setHostApp(&host);
        // The receiver outlives each test; a continuation left behind would run on the next test's
        // result.
        AndroidCallbackHelper::instance().clearDelayTimeCallback();
    }
    void TearDown() override {
        // The reference is empty if the page is already gone. The frame after the destroy runs
        // while the host is still set, so clean-up in it can still reach the host.
        if (page) destroy(*page);
        world.frames();
        // The host is a member of the fixture and dies with it, so the global pointer to it must
        // be cleared first.
        setHostApp(nullptr);
        AudioProcess::destroyDeviceAudioDelayTest();
        fs::remove_all(folder);
    }
    /// A page with its message line and start button; its set-up runs on the first frame.
    AudioDelayTest& open(bool withSound = true) {
        // The file holds just the three bytes "ID3", as these tests need it to be present and not
        // to be playable. Without it the page takes its failure path.
        if (withSound) {
            fs::create_directories(folder / "packaged");
            writeFileAtomic((folder / "writable/audio3.mp3").string(), std::string_view("ID3"));
        }
        Node& root = world.scene().addRoot("TestAudioDelayPanel");
        page.reset(&root);
        auto& test = root.add<AudioDelayTest>();
        Node& line = root.addChild("Content");
        // The page's references are filled by hand before the first frame, because its set-up then
        // already finds the line and the button.
        test.contentText.reset(&line.add<Text>());
        test.buttonObj.reset(&root.addChild("StartButton"));
        world.frames(2);
        return test;
    }
    std::string message(AudioDelayTest& test) const { return test.contentText->text(); }

    testing::TestWorld world;
    VolumeHost host;
    Ref<Node> page;
    fs::path folder;
};

TEST_F(DelayPage, AsksForSeventyPercentOfTheMaximumVolume) {
    host.volume = 10; // 15 x 0.7 = 10.5
    AudioDelayTest& test = open();
    EXPECT_EQ(test.mode, AudioDelayTest::VolumeTooLow);
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_volume);
    EXPECT_FALSE(test.buttonObj->activeSelf());
    EXPECT_EQ(host.calls["registerVolumeChangeReceiver"], 1);

    // 11 is the first whole step above 10.5. The open page reacts to the message itself and need
    // not be opened again.
    AndroidCallbackHelper::instance().volumeChangeFromJava("11");
    EXPECT_EQ(test.mode, AudioDelayTest::Ready);
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_normal);
    EXPECT_TRUE(test.buttonObj->activeSelf());
}

TEST_F(DelayPage, HeadsetAndVolumeChangesAreIgnoredWhileCalibrating) {
    host.volume = 10;
    AudioDelayTest& test = open();
    auto& receiver = AndroidCallbackHelper::instance();
    // The headset message comes before the volume one: both conditions hold here, and the text
    // asks about the headset.
    receiver.headsetStatusCallFromJava("1");
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_headset);
    receiver.headsetStatusCallFromJava("0");
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_volume) << "unplugging while quiet still asks for volume";

    // Full volume makes the page ready first; until then the start button is hidden.
    receiver.volumeChangeFromJava("15");
    test.OnClick();
    EXPECT_EQ(test.mode, AudioDelayTest::Calibrating);
    // Either message would change the text of a waiting page, as shown above, but must not disturb
    // a running measurement.
    receiver.headsetStatusCallFromJava("1");
    receiver.volumeChangeFromJava("1");
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_ing);
    EXPECT_FALSE(test.buttonObj->activeSelf());
    // Long enough for the recording to start and its status to be checked, each exactly once.
    world.seconds(3.2f);
    EXPECT_EQ(host.calls["startAudioRecord"], 1);
    EXPECT_EQ(host.calls["checkAudioRecordStatus"], 1);
}

TEST_F(DelayPage, TheResultRunsAPracticesContinuationFirstAndKeepsTheDelay) {
    AudioDelayTest* test = nullptr;
    std::string seenByPractice;
    auto& receiver = AndroidCallbackHelper::instance();
    // Registered before the page exists, so the lambda holds the pointer by reference and reads it
    // only when the result arrives.
    receiver.addDelayTimeCallback(detached([&](float, float) { seenByPractice = message(*test); }));
    test = &open();
    test->OnClick();
    // The part after the dash is the delay in seconds, here 0.182.
    receiver.audioDelayCallFromJava("100-0.182");
    EXPECT_EQ(seenByPractice, AudioDelayTest::delay_text_ing) << "the practice's continuation runs before the page";
    EXPECT_EQ(message(*test), AudioDelayTest::delay_text_finish);
    EXPECT_NEAR(ApplicationData::Instance().android_audio_delay, 0.182f, 1e-4);
}

TEST_F(DelayPage, ASoundNotHeardKeepsTheOldDelayAndOffersAnotherTry) {
    // A known older delay makes it visible if the failed try were to store its 0.
    ApplicationData::Instance().saveAudioDelayTime(0.25f);
    AudioDelayTest& test = open();
    auto& receiver = AndroidCallbackHelper::instance();
    test.OnClick();
    receiver.audioDelayCallFromJava("0-0");
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_unheard);
    EXPECT_EQ(test.mode, AudioDelayTest::Ready);
    EXPECT_TRUE(test.buttonObj->activeSelf());
    EXPECT_NEAR(ApplicationData::Instance().android_audio_delay, 0.25f, 1e-4) << "no measurement replaced the delay";
    // Gives a delayed close time to happen, so that the check after it means something.
    world.seconds(1.5f);
    EXPECT_TRUE(page) << "the page stays open";

    test.OnClick();
    receiver.audioDelayCallFromJava("100-0.182");
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_finish);
    EXPECT_NEAR(ApplicationData::Instance().android_audio_delay, 0.182f, 1e-4);
}

TEST_F(DelayPage, AMissingTestSoundIsToldAndLeavesOnlyTheWayBack) {
    AudioDelayTest& test = open(/*withSound=*/false);
    world.seconds(0.5f);
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_failed);
    EXPECT_FALSE(test.buttonObj->activeSelf());
    // Full volume makes a quiet page ready, but it must not bring this one out of its failed
    // state.
    AndroidCallbackHelper::instance().volumeChangeFromJava("15");
    EXPECT_EQ(message(test), AudioDelayTest::delay_text_failed);
    EXPECT_EQ(AudioProcess::DelayTestPtr(), nullptr);
}

} // namespace
} // namespace pellomar
