// The device camera as screens that take photos use it: the permission asked twice a second apart (refused twice:
// "您没有摄像头权限", and the screen works on without a picture), the live picture of the camera facing the wanted
// way on a raw image, a rectangle of the screen read back at the end of a frame, and a photo saved as
// "Screenshot_<Unix seconds>.png" in the writable folder.
//
//   StillCamera camera;                                 // a member of the screen's behaviour
//   startRoutine(camera.permission(bind(this, [this] { camera.start(1, 1334, 750, img.get()); })));
//   ...
//   co_await wait::endOfFrame();
//   auto photo = StillCamera::readBack(screenRectOf(frame));
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"
#include "platform/render/graphic.h"
#include "platform/scene/routine.h"
#include "platform/ui/rect_transform.h"

#include <memory>
#include <string>

namespace pellomar {

class Texture;
class WebCamTexture;

class StillCamera {
public:
    static constexpr int kFps = 24;

    StillCamera();
    ~StillCamera();
    StillCamera(const StillCamera&) = delete;

    /// Asks for the camera; once granted, `granted` runs. Refused, it asks once more a second later. A `paced` ask
    /// also lets a second pass after each answer, for the host's permission dialog to go. Run it as a routine of the
    /// screen that owns the camera.
    Routine permission(Callback<void()> granted, bool paced = false);
    /// Whether the last permission asked was granted.
    bool allowed() const { return allowed_; }

    /// Shows the first camera facing the child (`front` 1) or away (0), else the first camera, on `image`. With no
    /// camera nothing starts.
    void start(int front, int width, int height, RawImage* image);
    void stop();
    bool running() const { return running_; }

    /// The screen's pixels in `area` (screen pixels, bottom left first), cut to whole pixels; null for an empty area.
    static std::shared_ptr<Texture> readBack(Rect area);
    /// Saves a photo under "Screenshot_<Unix seconds>.png" in the writable folder, and to the album when asked.
    /// Empty when it could not be written (a toast says so).
    static std::string savePhoto(const Texture& photo, bool toAlbum);

private:
    std::unique_ptr<WebCamTexture> live_;
    Ref<RawImage> shownOn_;
    bool running_ = false;
    bool allowed_ = false;
};

} // namespace pellomar
