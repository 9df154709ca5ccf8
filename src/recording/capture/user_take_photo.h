// A full-screen panel that takes a photo of the child: the live camera fills it, a tap freezes the whole screen,
// the child moves and pinches the frozen picture under a fixed frame, and confirming saves exactly the framed part
// of the screen as "Screenshot_<Unix seconds>.png". The caller gets the file's path. The screen stands upright
// while the panel is open and turns back when it closes.
//
//   UserTakePhoto::Create(parent, bind(this, &Profile::onPhoto));
#pragma once

#include "core/scenes/screen_resolution.h"
#include "platform/base/callback.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"
#include "recording/capture/still_camera.h"

#include <glm/vec2.hpp>

#include <memory>
#include <optional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class GuideMask;
class Image;
class RawImage;
class RectTransform;
class Texture;

/// Pinch and drag of the frozen photo, as plain rules.
struct PhotoPlacing {
    /// The scale change of a pinch: finger distance gained over the screen's long side.
    static float pinchChange(float distance, float startDistance);
    /// The scale a pinch gives, or none when its horizontal scale would leave 0.5 … 2.
    static std::optional<float> pinchScale(float startScale, float change);
    /// Whether a drag may take the photo's centre to `to`: strictly inside half the picture size (whole numbers).
    static bool dragAllowed(glm::vec2 to, int pictureWidth, int pictureHeight);
    /// The frame's rectangle in screen pixels, for a frame of `frame` units centred in a panel of `panel` units
    /// shown on a screen `screenWidth` pixels wide.
    static Rect frameOnScreen(glm::vec2 panel, glm::vec2 frame, float screenWidth);
};

class UserTakePhoto : public Behaviour {
public:
    static constexpr const char* kTemplate = "recording/take_photo.lua";

    static void describe(Type<UserTakePhoto>& type);

    /// Opens the panel under `parent`; `onTakePhotoOK` gets the saved photo's path.
    static UserTakePhoto* Create(Node* parent, Callback<void(std::string)> onTakePhotoOK);
    /// The same for scripts: `callback` is a script function, or nil.
    static UserTakePhoto* CreateForScript(Node* parent, const Value& callback);

    void StartVideo();
    void StopVideo();

    static inline int pictureSizeX = 1334, pictureSizeY = 750;
    int isFront = 1;
    bool isRun = false, req = false, takeOk = false;
    float startDis = -1;
    glm::vec3 startScale{1};
    float currScale = 0;

    Ref<GuideMask> gd;
    Ref<RectTransform> target;
    Ref<RawImage> img;
    Ref<Image> overImg;
    Ref<Node> takeBtn, reBtn, okBtn, cancelBtn;

protected:
    void onFrame() override;
    void onDestroyed() override;

private:
    void setUp();
    void liveMode();
    void take();
    void confirm();
    void close();
    Routine freeze();
    Routine save();
    void place();
    void askPermission();

    Callback<void(std::string)> onTakePhotoOK;
    StillCamera camera;
    std::shared_ptr<Texture> frozen_;
    ScreenOrientation screenOrientation{};
    float lastScreenDir = 0.5f;
    bool closed_ = false;
};

} // namespace pellomar
