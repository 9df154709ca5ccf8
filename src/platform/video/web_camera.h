// The device's cameras as the engine sees them: a list of devices, each facing the child or away, and a texture
// that shows one of them live. The pictures come from a camera back end that the program installs; without one there
// are no devices, and a screen that asks for a camera shows none.
//
//   WebCamTexture cam(devices.front().name, 1334, 750, 24);
//   cam.play();                 // the texture follows the camera from now on
//   image->setTexture(cam.texture());
#pragma once

#include "platform/render/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace pellomar {

struct WebCamDevice {
    std::string name;
    bool isFrontFacing = false;
};

/// Where live camera pictures come from.
class WebCamBackend {
public:
    virtual ~WebCamBackend() = default;
    virtual std::vector<WebCamDevice> devices() = 0;
    /// Starts a camera at (about) the requested size; the texture is kept up to date from now on, on the main thread.
    /// Null when the device cannot start.
    virtual std::shared_ptr<Texture> start(const std::string& device, int width, int height, int fps) = 0;
    virtual void stop(const std::shared_ptr<Texture>& texture) = 0;
};

/// The back end in use, or null. The caller keeps it alive while installed.
WebCamBackend* webCamBackend();
void setWebCamBackend(WebCamBackend* backend);

class WebCamTexture {
public:
    WebCamTexture(std::string device, int width, int height, int fps);
    ~WebCamTexture();
    WebCamTexture(const WebCamTexture&) = delete;

    static std::vector<WebCamDevice> devices();

    void play();
    void stop();
    bool isPlaying() const { return texture_ != nullptr; }
    /// The live picture while playing, else null.
    std::shared_ptr<Texture> texture() const { return texture_; }
    int requestedWidth() const { return width_; }
    int requestedHeight() const { return height_; }

private:
    std::string device_;
    int width_, height_, fps_;
    std::shared_ptr<Texture> texture_;
};

} // namespace pellomar
