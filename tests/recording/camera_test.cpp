/*
 * Drives the camera process through its static interface and checks what reaches the host by
 * counting the calls it receives. The process is shared state: create starts it, clear ends it,
 * and calls made without one must not get through to the host. Finished captures are announced
 * through the native bridge as text, which the tests collect over several frames.
 */
#include "bridge/host/native_bridge_helper.h"
#include "platform/render/external_texture.h"
#include "platform/scene/time.h"
#include "recording/capture/video_process.h"
#include "recording_fixture.h"

namespace pellomar::testing {
namespace {

using CameraTest = RecordingTest;

TEST_F(CameraTest, OneCameraProcessAtATime) {
    // Zero stands for failure; any other handle also names the preview texture, which disappears
    // with the process.
    const long handle = VideoProcess::create(1, 25);
    ASSERT_NE(handle, 0);
    ASSERT_TRUE(externalTexture(handle)) << "the preview is a texture under its handle";
    EXPECT_EQ(externalTexture(handle)->width(), VideoProcess::kRecordWidth);

    EXPECT_EQ(VideoProcess::create(1, 25), 0) << "a second process is refused, with no handle to wrap";
    EXPECT_EQ(host->count("videoProcessCreate"), 1);
    VideoProcess::changeCamera(0);
    VideoProcess::changeCamera(1);
    EXPECT_EQ(host->count("videoProcessChangeCamera"), 2);
    VideoProcess::setVideoOrientation(AVCaptureVideoOrientation::AVCaptureVideoOrientationPortrait);
    EXPECT_EQ(VideoProcess::getCurrntTime(), 0);

    VideoProcess::clear();
    VideoProcess::clear();
    EXPECT_EQ(host->count("videoProcessClear"), 1) << "a second clear reaches nobody";
    EXPECT_FALSE(externalTexture(handle));
    // Called after clear on purpose: both calls must be harmless and leave the host's count at 0.
    VideoProcess::startCaptureWithPath((root / "work/x.mp4").string());
    VideoProcess::endCapture();
    EXPECT_EQ(host->count("videoProcessStartCaptureWithPath"), 0) << "without a process nothing is captured";
}

TEST_F(CameraTest, APausedCaptureGoesOnInOneFileOfTheFilmedTime) {
    writeSound(2.0, 440);
    std::vector<std::string> finished;
    auto& bridge = NativeBridgeHelper::Instance();
    Trackable owner;
    bridge.onAndroidRecordFinish.add(bind(&owner, [&](const std::string& t) { finished.push_back(t); }));

    ASSERT_NE(VideoProcess::create(1, 25), 0);
    int frames = 0;
    OnFrameAvailableCallback proxy;
    proxy.setOnFrameAvaliableCallback(bind(&owner, [&] { ++frames; }));
    VideoProcess::start();
    const std::string path = (root / "work/take.mp4").string();
    VideoProcess::startCaptureWithPath(path);
    // Three stretches of one second: filmed, paused, filmed. The preview runs through all of them,
    // 3 x 25 = 75 pictures, while the file holds only the two filmed seconds.
    world.seconds(1.0);
    VideoProcess::pauseCapture();
    world.seconds(1.0);
    VideoProcess::resumeCapture();
    world.seconds(1.0);
    VideoProcess::endCapture();
    // The notice arrives some time after endCapture, and the file is opened only once it has come.
    ASSERT_TRUE(until([&] { return !finished.empty(); }, 20));
    EXPECT_EQ(finished, std::vector<std::string>{"1"}) << "the notice came on the main thread, once";
    EXPECT_NEAR(frames, 75, 3) << "the preview shows 25 pictures a second, paused capture or not";

    VideoReader reader;
    ASSERT_TRUE(reader.open(path));
    EXPECT_NEAR(reader.facts().seconds, 2.0, 0.2) << "the paused second is not in the file";
    EXPECT_EQ(reader.facts().width, 1280);
    EXPECT_TRUE(reader.facts().hasSound);
    VideoProcess::clear();
}

TEST_F(CameraTest, ARecordNoticeWithNobodyListeningIsDropped) {
    OnFrameAvailableCallback proxy;
    proxy.onRecordFinish(true);
    std::vector<std::string> heard;
    Trackable owner;
    // These frames let the notice go out while nobody listens. With the listener added first, it
    // would be heard.
    frames(2);
    NativeBridgeHelper::Instance().onAndroidRecordFinish.add(bind(&owner, [&](const std::string& t) {
        heard.push_back(t);
    }));
    frames(2);
    EXPECT_TRUE(heard.empty());
    // Failure arrives as "0", success as "1". This second notice also proves that the listener
    // works, so the empty list above means something.
    proxy.onRecordFinish(false);
    frames(2);
    EXPECT_EQ(heard, std::vector<std::string>{"0"});
}

TEST_F(CameraTest, NoCameraMeansNoProcess) {
    // The camera has to be gone before create, which then returns 0 and leaves no process behind.
    host->camera().setPresent(false);
    EXPECT_EQ(VideoProcess::create(1, 25), 0);
    EXPECT_FALSE(VideoProcess::exists());
    VideoProcess::start();
    EXPECT_EQ(host->count("videoProcessStart"), 0);
}

} // namespace
} // namespace pellomar::testing
