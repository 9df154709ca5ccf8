/*
 * Passes camera requests to the one installed back end, kept in a global pointer; without it the
 * device list is empty and play only logs a warning. An object counts as playing while it holds
 * the texture that start returned.
 */
#include "platform/video/web_camera.h"

#include "platform/base/log.h"

namespace pellomar {

namespace {
WebCamBackend* installed = nullptr;
} // namespace

WebCamBackend* webCamBackend() { return installed; }
void setWebCamBackend(WebCamBackend* backend) { installed = backend; }

WebCamTexture::WebCamTexture(std::string device, int width, int height, int fps)
    : device_(std::move(device)), width_(width), height_(height), fps_(fps) {}

WebCamTexture::~WebCamTexture() { stop(); }

std::vector<WebCamDevice> WebCamTexture::devices() {
    return installed ? installed->devices() : std::vector<WebCamDevice>{};
}

void WebCamTexture::play() {
    // A second play keeps the running camera; after a failed start, another call tries again.
    if (texture_) return;
    if (!installed) {
        logWarning("web camera {}: no camera on this device", device_);
        return;
    }
    texture_ = installed->start(device_, width_, height_, fps_);
    if (!texture_) logWarning("web camera {} could not start", device_);
}

void WebCamTexture::stop() {
    if (!texture_) return;
    if (installed) installed->stop(texture_);
    texture_.reset();
}

} // namespace pellomar
