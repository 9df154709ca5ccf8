// The device camera, as every filming screen drives it: one camera process for the whole app (a preview that the
// host draws into a texture, and a capture of that preview with the microphone's sound into an MP4 file), the host's
// frame proxy through which it tells of new frames and finished files, and `CameraImage`, which shows the preview on
// its raw image while it is enabled.
//
//   const int handle = VideoProcess::create(1, 25);
//   proxy.setOnFrameAvaliableCallback(bind(this, &Screen::onCameraFrame));
//   VideoProcess::start();
//   image->setTexture(cameraTexture(handle, 1280, 720));
//   VideoProcess::startCaptureWithPath(path);  ...  VideoProcess::endCapture();
//   // later every subscriber of NativeBridgeHelper::onAndroidRecordFinish hears "1" or "0" on the main thread
//   VideoProcess::stop(); VideoProcess::clear();
#pragma once

#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"

#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class RawImage;
class Texture;

enum class AVCaptureVideoOrientation {
    AVCaptureVideoOrientationPortrait = 1,
    AVCaptureVideoOrientationPortraitUpsideDown = 2,
    AVCaptureVideoOrientationLandscapeRight = 3,
    AVCaptureVideoOrientationLandscapeLeft = 4,
};

/// The single camera process. All operations run on the main thread.
class VideoProcess {
public:
    /// Sizes of the preview texture: the recorders' and `CameraImage`'s.
    static constexpr int kRecordWidth = 1280, kRecordHeight = 720;
    static constexpr int kPictureWidth = 1334, kPictureHeight = 750;

    /// The preview's handle, or 0 when the host made none. While a process exists a second create changes nothing
    /// and gives 0, so that no caller wraps a handle that is not a texture.
    static long create(int isFront, int fps);
    static void start();
    static void stop();
    static void resume();
    static void clear();
    /// Starts writing the preview and the microphone's sound to `path`.
    static void startCaptureWithPath(const std::string& path);
    static void pauseCapture();
    static void resumeCapture();
    static void endCapture();
    /// The host switches to the other camera; `isFront` is only logged.
    static void changeCamera(int isFront);
    static void setVideoOrientation(AVCaptureVideoOrientation orientation);
    static void saveContext() {}
    static void restoreContext() {}
    static float getCurrntTime() { return 0; }
    static bool exists() { return vpPtr != 0; }
    static long handle() { return vpPtr; }

private:
    static inline long vpPtr = 0;
};

/// The preview of a camera handle as a texture of the given size (black when the handle shows nothing).
std::shared_ptr<Texture> cameraTexture(long handle, int width, int height);

/// Which capture orientation goes with a screen orientation (landscape right, landscape left, portrait).
enum class ScreenSide { LandscapeRight, LandscapeLeft, Portrait };
AVCaptureVideoOrientation captureOrientationFor(ScreenSide side);

/// The host's frame proxy. Each user makes its own and keeps it while it films.
class OnFrameAvailableCallback : public Trackable {
public:
    using VoidDelegate = Callback<void()>;

    OnFrameAvailableCallback();
    ~OnFrameAvailableCallback() override;

    /// Stores the frame handler and hands this proxy to the host.
    void setOnFrameAvaliableCallback(VoidDelegate handler);
    /// The host, for each new preview frame.
    void onFrameAvailable();
    /// The host, when a capture file is finished (from any thread): the record-finish subscribers hear "1" or "0"
    /// on the main thread, if any are subscribed when the notice arrives there.
    void onRecordFinish(bool isSuccess);

    VoidDelegate setOnFrameAvaliableDelegate;

private:
    Value proxy_;
};

/// The camera a filming screen keeps while it lives: the front camera's process at 25 frames a second, its preview
/// on a raw image, redrawn with every frame the host draws, switched between the front and the back camera, and
/// released with the screen. Without a camera the screen goes on without a picture of the child (the toast
/// "您没有摄像头权限" tells it).
class FilmingCamera : public Trackable {
public:
    ~FilmingCamera() override;
    /// Makes the process once; a second open does nothing.
    void open(RawImage* preview);
    /// Stops and frees the process and takes the preview off its image; nothing when it is not open.
    void close();
    bool isOpen() const { return open_; }
    /// Front (1) or back (0) camera; each switch goes to the other one.
    static inline int curr_dir = 1;
    static void switchCamera();

private:
    void onFrame();
    bool open_ = false;
    Ref<RawImage> preview_;
    std::shared_ptr<Texture> texture_;
    std::unique_ptr<OnFrameAvailableCallback> proxy_;
};

/// Shows the camera preview on its object's raw image while it is enabled.
class CameraImage : public Behaviour {
public:
    static void describe(Type<CameraImage>& type);

    void StartVideo();
    void StopVideo();

    int isFront = 1;
    bool isRun = false;
    /// Set in the template: leave the audio engine as it is.
    bool dontInitAudioFlag = false;

protected:
    void onCreated() override;
    void onEnabled() override;
    void onDisabled() override;

private:
    void onCameraFrame();
    Ref<RawImage> img;
    std::unique_ptr<OnFrameAvailableCallback> proxy;
};

} // namespace pellomar
