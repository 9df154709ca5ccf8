/*
 * Runs a photo panel with two modes: a live camera picture, and a frozen one that is moved and
 * scaled under a frame before the framed part is kept. take starts freeze, which reads the screen
 * into overImg and sets takeOk; onFrame then lets place apply drags and pinches until confirm
 * starts save, or liveMode goes back. Both readings wait for the end of a frame, when what was
 * just hidden is no longer drawn. setUp turns the screen upright and close, reached through
 * onDestroyed, turns it back.
 */
#include "recording/capture/user_take_photo.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/render/canvas.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"
#include "ui/effects/mesh_effects.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"
#include "utils/engine/template_copy.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace pellomar {

namespace {

constexpr const char* kTag = "UserTakePhoto";
constexpr float kMinScale = 0.5f, kMaxScale = 2;
/// The long side of the screen, which a pinch's distance is measured against.
constexpr float kPinchSpan = 1334;
constexpr glm::vec2 kUprightReference{750, 1334}, kLandscapeReference{1334, 750};

void show(Node* node, bool on) {
    if (node) node->setActive(on);
}

CanvasScaler* scalerAbove(Node& node) {
    for (Node* n = node.parent(); n; n = n->parent())
        if (auto* scaler = n->get<CanvasScaler>()) return scaler;
    return nullptr;
}

} // namespace

// ---- rules ----

float PhotoPlacing::pinchChange(float distance, float startDistance) { return (distance - startDistance) / kPinchSpan; }

// Returns nothing when the result would leave the range 0.5 to 2, so the photo stays at its last
// allowed size. Fingers spreading from 200 to 467 apart give a change of 267 / 1334, about 0.2:
// from scale 1 that makes 1.2, from 1.9 it would be 2.1 and is refused.
std::optional<float> PhotoPlacing::pinchScale(float startScale, float change) {
    const float next = startScale + change;
    if (next < kMinScale || next > kMaxScale) return std::nullopt;
    return next;
}

// For a 750 by 1334 picture the offset must stay below 375 sideways and 667 up or down; exactly
// 375 is refused. A step too far on one axis is dropped on both.
bool PhotoPlacing::dragAllowed(glm::vec2 to, int pictureWidth, int pictureHeight) {
    const float halfX = static_cast<float>(pictureWidth / 2), halfY = static_cast<float>(pictureHeight / 2);
    return std::abs(to.x) < halfX && std::abs(to.y) < halfY;
}

// Takes the frame to sit in the middle of the panel and uses the width's scale for both axes. A
// 600 by 800 frame on a 750 by 1334 panel has margins 75 and 267; on a screen 1500 wide the scale
// is 2, giving x 150, y 534 and a size of 1200 by 1600. A panel without width gives scale 0 and so
// an empty area.
Rect PhotoPlacing::frameOnScreen(glm::vec2 panel, glm::vec2 frame, float screenWidth) {
    const float scale = panel.x > 0 ? screenWidth / panel.x : 0;
    const int frameW = static_cast<int>(frame.x), frameH = static_cast<int>(frame.y);
    const int marginX = static_cast<int>(panel.x - static_cast<float>(frameW)) / 2;
    const int marginY = static_cast<int>(panel.y - static_cast<float>(frameH)) / 2;
    return Rect{scale * static_cast<float>(marginX), scale * static_cast<float>(marginY),
                scale * static_cast<float>(frameW), scale * static_cast<float>(frameH)};
}

// ---- the panel ----

void UserTakePhoto::describe(Type<UserTakePhoto>& type) {
    type.field("gd", &UserTakePhoto::gd)
        .field("target", &UserTakePhoto::target)
        .field("img", &UserTakePhoto::img)
        .field("overImg", &UserTakePhoto::overImg)
        .field("takeBtn", &UserTakePhoto::takeBtn)
        .field("reBtn", &UserTakePhoto::reBtn)
        .field("okBtn", &UserTakePhoto::okBtn)
        .field("cancelBtn", &UserTakePhoto::cancelBtn)
        .staticMethod(
            "Create",
            +[](Ref<Node> parent, Value callback) {
                return Ref<UserTakePhoto>(CreateForScript(parent.get(), callback));
            })
        .method("StartVideo", &UserTakePhoto::StartVideo)
        .method("StopVideo", &UserTakePhoto::StopVideo);
}

UserTakePhoto* UserTakePhoto::Create(Node* parent, Callback<void(std::string)> onTakePhotoOK) {
    Node* copy = inactiveCopy(kTemplate, kTag, "TakePhoto", parent);
    UserTakePhoto* panel = copy ? copy->get<UserTakePhoto>() : nullptr;
    if (!panel) {
        if (copy) pellomar::destroy(*copy);
        return nullptr;
    }
    panel->onTakePhotoOK = std::move(onTakePhotoOK);
    copy->setActive(true);
    panel->setUp();
    return panel;
}

UserTakePhoto* UserTakePhoto::CreateForScript(Node* parent, const Value& callback) {
    std::shared_ptr<const Invocable> fn = callback.kind() == Value::Kind::Function ? callback.asFunction() : nullptr;
    Callback<void(std::string)> done;
    // fn is captured by value, so the script function lives as long as the callback does.
    if (fn) done = detached([fn](std::string path) {
        guard("UserTakePhoto.onTakePhotoOK", [&] { fn->invoke(std::vector<Value>{Value(path)}); });
    });
    return Create(parent, std::move(done));
}

void UserTakePhoto::setUp() {
    if (gd) gd->Init();
    show(img ? &img->node() : nullptr, true);
    if (takeBtn) ClickListener::Get(*takeBtn).onClick = bind(this, [this](Node&) {
        logError("______TakePhotoGame_____拍照");
        take();
    });
    if (reBtn) ClickListener::Get(*reBtn).onClick = bind(this, [this](Node&) { liveMode(); });
    if (okBtn) ClickListener::Get(*okBtn).onClick = bind(this, [this](Node&) { confirm(); });
    if (cancelBtn) ClickListener::Get(*cancelBtn).onClick = bind(this, [this](Node&) { pellomar::destroy(node()); });
    // These sizes serve twice: as the size asked of the camera and as the drag limits in place.
    if (PlatformUtil::isAndroid()) {
        pictureSizeX = 1334;
        pictureSizeY = 750;
    } else {
        pictureSizeX = 750;
        pictureSizeY = 1334;
    }
    liveMode();
    askPermission();
    // The panel stands upright; what was there before comes back when it closes.
    screenOrientation = ScreenResolution::curOrientation;
    ScreenResolution::setOrientation(ScreenOrientation::Portrait, false);
    ScreenResolution::SetRealAppropriateResolution();
    // Matching by width alone gives the single scale that frameOnScreen computes. The former match
    // value is kept for close to put back.
    if (CanvasScaler* scaler = scalerAbove(node())) {
        scaler->referenceResolution = kUprightReference;
        lastScreenDir = scaler->matchWidthOrHeight;
        scaler->matchWidthOrHeight = 0;
    }
}

void UserTakePhoto::askPermission() {
    // An ask still running is dropped first, so that two of them cannot both start the video.
    stopRoutine("permission");
    StopVideo();
    startRoutine(camera.permission(bind(this, [this] {
                                       req = true;
                                       StartVideo();
                                   }),
                                   true),
                 "permission");
}

void UserTakePhoto::StartVideo() {
    camera.start(isFront, pictureSizeX, pictureSizeY, img.get());
    isRun = camera.running();
}

void UserTakePhoto::StopVideo() {
    camera.stop();
    isRun = false;
}

void UserTakePhoto::liveMode() {
    if (gd) gd->Close();
    show(cancelBtn.get(), true);
    show(takeBtn.get(), true);
    show(reBtn.get(), false);
    show(okBtn.get(), false);
    show(overImg ? &overImg->node() : nullptr, false);
    show(img ? &img->node() : nullptr, true);
    takeOk = false;
}

void UserTakePhoto::take() {
    if (gd) gd->Close();
    // The buttons are hidden because freeze reads the whole screen; it shows them again
    // afterwards, except the take button.
    for (Node* b : {takeBtn.get(), reBtn.get(), okBtn.get(), cancelBtn.get()}) show(b, false);
    startRoutine(freeze(), "freeze");
}

Routine UserTakePhoto::freeze() {
    // The frame and its hint stay out of the picture, which is placed under them.
    Node* hint = node().find("hint");
    show(target ? &target->node() : nullptr, false);
    show(hint, false);
    co_await wait::endOfFrame();
    frozen_ = StillCamera::readBack(Rect{0, 0, Screen::size().x, Screen::size().y});
    show(target ? &target->node() : nullptr, true);
    show(hint, true);
    if (overImg && frozen_) {
        overImg->setSprite(Sprite::create(frozen_));
        // Pivot, position and scale are reset so that a retake does not start with the drag and
        // pinch of the photo before.
        overImg->rectTransform().setPivot({0.5f, 0.5f});
        overImg->rectTransform().setAnchoredPosition({0, 0});
        overImg->node().transform().setLocalScale({1, 1, 1});
        overImg->setNativeSize();
    }
    if (gd && target) gd->Play(target);
    show(cancelBtn.get(), true);
    show(reBtn.get(), true);
    show(okBtn.get(), true);
    show(takeBtn.get(), false);
    show(overImg ? &overImg->node() : nullptr, true);
    show(img ? &img->node() : nullptr, false);
    takeOk = true;
}

void UserTakePhoto::onFrame() {
    if (Input::keyDown("a")) askPermission();
    place();
}

void UserTakePhoto::place() {
    if (!takeOk || Input::touchCount() == 0 || !overImg) {
        // -1 marks that no pinch is under way; the next frame with two fingers then records its
        // distance and the photo's scale as the start.
        startDis = -1;
        return;
    }
    Node& photo = overImg->node();
    if (Input::touchCount() == 2) {
        const float distance = glm::distance(Input::touch(0).position, Input::touch(1).position);
        if (startDis < 0) {
            startDis = distance;
            startScale = photo.transform().localScale();
        }
        // Measured from the start of the pinch, not from the last frame, so rounding errors do not
        // add up. pinchScale tests x, and the same change goes to all three axes.
        currScale = PhotoPlacing::pinchChange(distance, startDis);
        if (auto scale = PhotoPlacing::pinchScale(startScale.x, currScale))
            photo.transform().setLocalScale(startScale + glm::vec3(currScale, currScale, currScale));
        return;
    }
    const glm::vec2 moved = Input::touch(0).deltaPosition;
    RectTransform& rect = overImg->rectTransform();
    const glm::vec2 to = rect.anchoredPosition() + moved;
    if (PhotoPlacing::dragAllowed(to, pictureSizeX, pictureSizeY)) rect.setAnchoredPosition(to);
}

void UserTakePhoto::confirm() {
    // Hidden at once, so a second press cannot start another save while this one waits for the
    // frame.
    show(okBtn.get(), false);
    show(reBtn.get(), false);
    startRoutine(save(), "save");
}

Routine UserTakePhoto::save() {
    auto* panel = node().get<RectTransform>();
    const Rect area = PhotoPlacing::frameOnScreen(panel ? panel->rect().size() : glm::vec2{0},
                                                  target ? target->rect().size() : glm::vec2{0}, Screen::size().x);
    logInfo("UserTakePhoto 截图 {} {} {} {}", area.x, area.y, area.width, area.height);
    co_await wait::endOfFrame();
    const std::shared_ptr<Texture> photo = StillCamera::readBack(area);
    const std::string path = photo ? StillCamera::savePhoto(*photo, false) : std::string();
    // An empty frame area and a failed write both arrive here as an empty path; the retake button
    // comes back as the way to the live picture.
    if (path.empty()) {
        show(reBtn.get(), true);
        co_return;
    }
    if (onTakePhotoOK) {
        // The callback is taken out before it runs, so it is called at most once; destroying the
        // node afterwards leads to close.
        auto done = std::move(onTakePhotoOK);
        onTakePhotoOK = {};
        done(path);
        pellomar::destroy(node());
    }
}

void UserTakePhoto::close() {
    if (closed_) return;
    closed_ = true;
    StopVideo();
    if (img) img->setTexture(nullptr);
    frozen_.reset();
    ScreenResolution::setOrientation(screenOrientation, false);
    ScreenResolution::SetRealAppropriateResolution();
    if (CanvasScaler* scaler = scalerAbove(node())) {
        // Orientation and match value return to what setUp saved, while the reference resolution
        // is set to the fixed landscape one.
        scaler->referenceResolution = kLandscapeReference;
        scaler->matchWidthOrHeight = lastScreenDir;
    }
}

void UserTakePhoto::onDestroyed() { close(); }

} // namespace pellomar
