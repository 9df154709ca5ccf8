/*
 * Keeps the host's one camera behind a single stored handle and carries the host's notices back to
 * the screens. A non-zero handle is both the sign that a process exists and what cameraTexture
 * wraps; without it, or once the host is gone, camera calls stop here. Frames travel from the host
 * through a proxy to the screen's handler, which applies the texture, while a finished recording
 * is posted to the main queue. CameraImage and FilmingCamera both go through create, proxy, start
 * and texture in that order, and later through stop before clear.
 */
#include "recording/capture/video_process.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "engines/audio/audio_process.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/host/host.h"
#include "platform/render/external_texture.h"
#include "platform/render/graphic.h"
#include "platform/scene/engine.h"
#include "platform/script/type.h"
#include "utils/engine/platform_util.h"

#include <atomic>

namespace pellomar {

namespace {

void note(const std::string& what) { logWarning("___VideoProcess___ {}", what); }

/// The host is gone once the app shuts down; a screen that closes then has no camera left to tell.
bool hostGone() { return hostApp() == nullptr; }

/// One method of a proxy as the host calls it; a no-op once the proxy is gone.
class ProxyMethod final : public Invocable {
public:
    using Fn = void (*)(OnFrameAvailableCallback&, std::span<const Value>);
    ProxyMethod(OnFrameAvailableCallback* owner, Fn fn, const char* name) : owner_(owner), fn_(fn), name_(name) {}
    Value invoke(std::span<const Value> args) const override {
        // The host calls from its own thread: only the record notice may come there, and it reaches the main
        // thread before it touches anything.
        if (OnFrameAvailableCallback* owner = owner_.load()) fn_(*owner, args);
        return Value();
    }
    std::string describe() const override { return name_; }
    // From here on invoke finds no owner and returns an empty value, so a host that still holds
    // the method may go on calling it.
    void forget() { owner_ = nullptr; }

private:
    // Atomic because invoke may read it on the host's thread while forget clears it on another.
    std::atomic<OnFrameAvailableCallback*> owner_;
    Fn fn_;
    const char* name_;
};

} // namespace

// ---- VideoProcess ----

long VideoProcess::create(int isFront, int fps) {
    note("create");
    // A living process is not replaced: the caller gets 0 and vpPtr keeps the first handle, so
    // clear has to come before the next create.
    if (vpPtr != 0) {
        logWarning("___VideoProcess___ create Error!! 上一次创建还没有释放！");
        return 0;
    }
    (void)fps;
    if (hostGone()) return 0;
    // If the host gives 0, exists() stays false, the later calls do nothing and another create may
    // try again.
    vpPtr = NativeBridgeHelper::videoProcessCreate(isFront);
    return vpPtr;
}

void VideoProcess::start() {
    note("start");
    if (vpPtr && !hostGone()) NativeBridgeHelper::videoProcessStart();
}

void VideoProcess::stop() {
    note("stop");
    if (vpPtr && !hostGone()) NativeBridgeHelper::videoProcessStop();
}

void VideoProcess::resume() {
    note("resume");
    if (vpPtr && !hostGone()) NativeBridgeHelper::videoProcessResume();
}

void VideoProcess::clear() {
    note("clear");
    if (!vpPtr) {
        logWarning("___VideoProcess___ clear ERROR!!!! 没创建？？多次释放？？");
        return;
    }
    if (!hostGone()) NativeBridgeHelper::videoProcessClear();
    // Zeroed even when the host is gone; otherwise exists() would stay true and create would go on
    // refusing.
    vpPtr = 0;
}

void VideoProcess::startCaptureWithPath(const std::string& path) {
    note("startCaptureWithPath:" + path);
    if (!vpPtr || hostGone()) return;
    // The reset belongs to the start of a capture only. resumeCapture just enables writing again,
    // so the sound from before a pause is not reset.
    AudioProcess::resetWriteRecordFile();
    NativeBridgeHelper::videoProcessStartCaptureWithPath(path);
    AudioProcess::enableWriteRecordFile(1);
}

void VideoProcess::pauseCapture() {
    note("pauseCapture");
    if (!vpPtr || hostGone()) return;
    // Picture and sound are paused together so that both leave out the same stretch.
    NativeBridgeHelper::videoProcessPauseCapture();
    AudioProcess::enableWriteRecordFile(0);
}

void VideoProcess::resumeCapture() {
    note("resumeCapture");
    if (!vpPtr || hostGone()) return;
    NativeBridgeHelper::videoProcessResumeCapture();
    AudioProcess::enableWriteRecordFile(1);
}

void VideoProcess::endCapture() {
    note("endCapture");
    if (!vpPtr || hostGone()) return;
    // The sound file is closed first, so that the host finds it complete.
    AudioProcess::enableWriteRecordFile(0);
    NativeBridgeHelper::videoProcessEndCapture();
}

void VideoProcess::changeCamera(int isFront) {
    note("changeCamera=" + std::to_string(isFront));
    if (vpPtr && !hostGone()) NativeBridgeHelper::videoProcessChangeCamera();
}

void VideoProcess::setVideoOrientation(AVCaptureVideoOrientation orientation) {
    note("setVideoOrientation=" + std::to_string(static_cast<int>(orientation)));
}

std::shared_ptr<Texture> cameraTexture(long handle, int width, int height) {
    return wrapExternalTexture(handle, width, height);
}

// The two enums are numbered differently (LandscapeRight is 0 in one and 3 in the other), so a
// cast cannot replace this table. Portrait goes to the upside-down value.
AVCaptureVideoOrientation captureOrientationFor(ScreenSide side) {
    switch (side) {
    case ScreenSide::LandscapeRight: return AVCaptureVideoOrientation::AVCaptureVideoOrientationLandscapeRight;
    case ScreenSide::LandscapeLeft: return AVCaptureVideoOrientation::AVCaptureVideoOrientationLandscapeLeft;
    case ScreenSide::Portrait: return AVCaptureVideoOrientation::AVCaptureVideoOrientationPortraitUpsideDown;
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return AVCaptureVideoOrientation::AVCaptureVideoOrientationLandscapeRight;
}

// ---- the frame proxy ----

OnFrameAvailableCallback::OnFrameAvailableCallback() {
    // Each method knows this object only by a raw pointer, so a holder of the method does not keep
    // the proxy alive; the destructor has to cut that link.
    auto frame = std::make_shared<ProxyMethod>(
        this, [](OnFrameAvailableCallback& self, std::span<const Value>) { self.onFrameAvailable(); },
        "OnFrameAvailableCallback.onFrameAvailable");
    auto finish = std::make_shared<ProxyMethod>(
        this,
        [](OnFrameAvailableCallback& self, std::span<const Value> args) {
            // Success needs a first argument that is a true Bool: no arguments, or the text "1",
            // count as failure.
            self.onRecordFinish(!args.empty() && args[0].kind() == Value::Kind::Bool && args[0].asBool());
        },
        "OnFrameAvailableCallback.onRecordFinish");
    proxy_ = Value(ValueEntries{{"onFrameAvailable", Value(std::shared_ptr<const Invocable>(frame))},
                                {"onRecordFinish", Value(std::shared_ptr<const Invocable>(finish))}});
}

OnFrameAvailableCallback::~OnFrameAvailableCallback() {
    // These names must match the constructor's entries: a method added there but not here would
    // keep pointing at a destroyed proxy. The downcast holds because the constructor stores only
    // ProxyMethods.
    for (const char* name : {"onFrameAvailable", "onRecordFinish"})
        if (auto fn = std::const_pointer_cast<Invocable>(proxy_[name].asFunction()))
            static_cast<ProxyMethod&>(*fn).forget();
}

void OnFrameAvailableCallback::setOnFrameAvaliableCallback(VoidDelegate handler) {
    // Stored before the proxy goes to the host, so that a frame arriving at once finds its
    // handler.
    setOnFrameAvaliableDelegate = std::move(handler);
    if (!hostGone()) NativeBridgeHelper::setFrameCallback(proxy_);
}

void OnFrameAvailableCallback::onFrameAvailable() {
    if (setOnFrameAvaliableDelegate) setOnFrameAvaliableDelegate();
}

void OnFrameAvailableCallback::onRecordFinish(bool isSuccess) {
    logInfo("onRecordFinish {}", isSuccess ? "True" : "False");
    if (!Engine::exists()) return;
    // Whether anyone listens is asked on the main thread, where the list lives; nobody listening drops the notice.
    engine().queue().post([isSuccess] {
        // The task carries only the flag, not the proxy, so the notice still arrives if the screen
        // has dropped its proxy meanwhile.
        NativeCallback& finished = NativeBridgeHelper::Instance().onAndroidRecordFinish;
        if (!finished.empty()) finished(isSuccess ? "1" : "0");
    });
}

// ---- CameraImage ----

void CameraImage::describe(Type<CameraImage>& type) {
    type.field("isFront", &CameraImage::isFront)
        .field("dontInitAudioFlag", &CameraImage::dontInitAudioFlag)
        .method("StartVideo", &CameraImage::StartVideo)
        .method("StopVideo", &CameraImage::StopVideo);
}

void CameraImage::onCreated() { img = Ref<RawImage>(node().get<RawImage>()); }
void CameraImage::onEnabled() { StartVideo(); }
void CameraImage::onDisabled() { StopVideo(); }

void CameraImage::onCameraFrame() {
    // The host drew into the texture: it is sent again before the next drawing.
    if (img && img->texture()) img->texture()->apply();
}

void CameraImage::StartVideo() {
    // Ends this object's earlier run first, because create gives 0 while a process exists.
    StopVideo();
    if (!dontInitAudioFlag) {
        AudioProcess::resetAudioSession(12);
        AudioProcess::audioInit();
    }
    if (NativeBridgeHelper::requestCameraPermission()) {
        const long handle = VideoProcess::create(isFront, 25);
        // With 0 there is nothing to wrap, so the proxy, the start and the texture are all
        // skipped.
        if (handle != 0) {
            proxy = std::make_unique<OnFrameAvailableCallback>();
            proxy->setOnFrameAvaliableCallback(bind(this, &CameraImage::onCameraFrame));
            VideoProcess::start();
            if (img) img->setTexture(cameraTexture(handle, VideoProcess::kPictureWidth, VideoProcess::kPictureHeight));
        }
    }
    logError("Start__________Video");
    isRun = true;
}

void CameraImage::StopVideo() {
    // An image that is not running must leave the shared process alone, since another screen may
    // be using it.
    if (!isRun) return;
    // Has to precede clear, which zeroes vpPtr; after that, stop would no longer reach the host.
    VideoProcess::stop();
    VideoProcess::clear();
    if (img) img->setTexture(nullptr);
    proxy.reset();
    logError("Stop__________Video");
    isRun = false;
}

// ---- FilmingCamera

FilmingCamera::~FilmingCamera() = default;

void FilmingCamera::open(RawImage* preview) {
    if (open_) return;
    // Set before the camera is known to work: a failed open counts as open too, so a repeated call
    // shows no second toast and close still drops the proxy.
    open_ = true;
    preview_ = Ref<RawImage>(preview);
    const long handle = VideoProcess::create(1, 25);
    proxy_ = std::make_unique<OnFrameAvailableCallback>();
    proxy_->setOnFrameAvaliableCallback(bind(this, &FilmingCamera::onFrame));
    VideoProcess::start();
    if (handle == 0) {
        PanelManager::Instance().ShowToast(1, "您没有摄像头权限");
        return;
    }
    texture_ = cameraTexture(handle, VideoProcess::kRecordWidth, VideoProcess::kRecordHeight);
    if (preview_) preview_->setTexture(texture_);
}

void FilmingCamera::onFrame() {
    // A frame may come after start but before texture_ is set; it is skipped.
    if (texture_) texture_->apply();
}

void FilmingCamera::close() {
    if (!open_) return;
    open_ = false;
    if (preview_) preview_->setTexture(nullptr);
    if (VideoProcess::exists()) {
        VideoProcess::stop();
        VideoProcess::clear();
    }
    texture_.reset();
    proxy_.reset();
}

void FilmingCamera::switchCamera() {
    // The value is shared by all FilmingCameras. The host toggles without being given it, so
    // calling changeCamera elsewhere would put the two out of step.
    curr_dir = curr_dir == 1 ? 0 : 1;
    VideoProcess::stop();
    VideoProcess::changeCamera(curr_dir);
    VideoProcess::resume();
}

} // namespace pellomar
