/*
 * Shows a live camera on an image and turns a piece of the screen into a saved photo. permission
 * is a routine that asks for the camera and then calls granted; start opens a device and puts its
 * texture on the image, and stop undoes both. readBack captures a screen area instead of reading
 * the camera's texture, and savePhoto writes a picture to disk.
 */
#include "recording/capture/still_camera.h"

#include "bridge/host/native_bridge_helper.h"
#include "core/lua/panel_manager.h"
#include "core/timing/time_util.h"
#include "core/tools/device_services.h"
#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/host/host.h"
#include "platform/io/files.h"
#include "platform/render/texture.h"
#include "platform/video/web_camera.h"

namespace pellomar {

namespace {

/// Without a host (the app shutting down) there is nobody to ask.
bool cameraGranted() { return hostApp() != nullptr && NativeBridgeHelper::requestCameraPermission(); }

} // namespace

StillCamera::StillCamera() = default;
StillCamera::~StillCamera() { stop(); }

Routine StillCamera::permission(Callback<void()> granted, bool paced) {
    // Any running camera is stopped before asking. Paced, granted runs after one second, or after
    // two if only the second request succeeds; unpaced, at once or after one second. A second
    // refusal shows the toast and granted is not called.
    stop();
    allowed_ = cameraGranted();
    if (paced) co_await wait::seconds(1);
    if (!allowed_) {
        if (!paced) co_await wait::seconds(1);
        allowed_ = cameraGranted();
        if (!allowed_) {
            PanelManager::Instance().ShowToast(1, "您没有摄像头权限");
            co_return;
        }
        if (paced) co_await wait::seconds(1);
    }
    if (granted) granted();
}

void StillCamera::start(int front, int width, int height, RawImage* image) {
    stop();
    const std::vector<WebCamDevice> devices = WebCamTexture::devices();
    if (devices.empty()) {
        logWarning("StillCamera: no camera on this device");
        return;
    }
    // The first device is the fallback: with front 1 on a device that has only a back camera, the
    // back camera is used.
    const WebCamDevice* chosen = &devices.front();
    for (const WebCamDevice& d : devices)
        if (d.isFrontFacing == (front == 1)) {
            chosen = &d;
            break;
        }
    live_ = std::make_unique<WebCamTexture>(chosen->name, width, height, kFps);
    live_->play();
    shownOn_ = Ref<RawImage>(image);
    if (shownOn_) shownOn_->setTexture(live_->texture());
    running_ = true;
}

void StillCamera::stop() {
    // Lets start, permission and the destructor call stop without knowing whether a camera runs.
    if (!running_) return;
    if (live_) live_->stop();
    live_.reset();
    if (shownOn_) shownOn_->setTexture(nullptr);
    shownOn_ = {};
    running_ = false;
}

std::shared_ptr<Texture> StillCamera::readBack(Rect area) {
    const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
    // The casts drop fractions, so a width of 0.9 becomes 0 and yields null, which callers must
    // expect.
    if (w <= 0 || h <= 0) return nullptr;
    return DeviceServices::CaptureScreen(area, w, h);
}

std::string StillCamera::savePhoto(const Texture& photo, bool toAlbum) {
    const std::string name = "Screenshot_" + std::to_string(TimeUtil::currentMillisecond() / 1000) + ".png";
    const std::string path = folders().writable + "/" + name;
    // An empty result tells the caller that nothing was written. On success the file stays in the
    // writable folder, whether or not it also goes to the album.
    if (!UtilTools::SavePNG(photo, path)) {
        PanelManager::Instance().ShowToast(1, "照片没有保存成功");
        return {};
    }
    if (toAlbum) NativeBridgeHelper::SavePNGToPhotoAlbum(path, name, {});
    return path;
}

} // namespace pellomar
