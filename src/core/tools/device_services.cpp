/*
 * Drives the host's camera torch through two flags shared by the flash functions: whether the
 * camera is held and whether the torch was switched on. initFlashLight has to come before
 * startFlash, because isFlashLightOn counts the torch as lit only while the camera is held, and
 * releaseAndroidCamera resets both flags. The capture functions go through the current Display and
 * return null without one. The overlay functions work by giving a node its own Canvas and setting
 * its sorting, and the size functions read layout wishes, with GetPreferredSize rebuilding the
 * layout first.
 */
#include "core/tools/device_services.h"

#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "platform/host/host.h"
#include "platform/render/camera.h"
#include "platform/render/canvas.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/ui/layout.h"
#include "platform/window/display.h"
#include "utils/engine/platform_util.h"

#include <algorithm>

namespace pellomar::DeviceServices {

namespace {
bool cameraHeld = false;
bool torchOn = false;

/// A call on the host's camera; false when there is no host or it refuses.
bool cameraCall(const char* method, ValueList args = {}) {
    if (!hostApp()) return false;
    return guard("flashlight", [&] { hostCall("android.hardware.Camera", method, args); });
}
} // namespace

// Opens the camera only when it is not held yet, so repeated calls do not open it twice; the
// preview is started only after the open succeeded. The result tells whether the torch is lit, not
// whether the camera opened: a first successful call returns false because torchOn is still false.
bool initFlashLight() {
    if (!PlatformUtil::isAndroid()) return false;
    if (!cameraHeld) cameraHeld = cameraCall("open") && cameraCall("startPreview");
    return cameraHeld && torchOn;
}

bool isFlashLightOn() { return PlatformUtil::isAndroid() && cameraHeld && torchOn; }

void startFlash() {
    if (!PlatformUtil::isAndroid()) {
        logInfo("startFlash_______________________________");
        return;
    }
    if (isFlashLightOn()) {
        logInfo("startFlash_______________________________AllReadyOn");
        return;
    }
    // The flag changes only when both host calls succeed, so after a refusal the next startFlash
    // tries again. stopFlash follows the same pattern, and a failed switch-off keeps the torch
    // marked as lit.
    if (cameraCall("setFlashMode", {Value("torch")}) && cameraCall("setParameters")) torchOn = true;
}

void stopFlash() {
    if (!PlatformUtil::isAndroid()) {
        logInfo("stopFlash_______________________________");
        return;
    }
    if (!isFlashLightOn()) {
        logInfo("stopFlash_______________________________AllReadyOFF");
        return;
    }
    if (cameraCall("setFlashMode", {Value("off")}) && cameraCall("setParameters")) torchOn = false;
}

// Both flags are cleared whatever the release call returns, so the next initFlashLight opens the
// camera afresh.
void releaseAndroidCamera() {
    if (PlatformUtil::isAndroid() && cameraHeld) cameraCall("release");
    cameraHeld = false;
    torchOn = false;
}

void ShowStatusBar() {
    // HideStatusBar clears the same flag value that is added here, so the two numbers must stay
    // equal for one call to undo the other. The log line is written with or without a host.
    if (hostApp()) guard("status bar", [] { hostCall("activity", "addFlags", {Value(2048)}); });
    logInfo("show status bar");
}

void HideStatusBar() {
    if (hostApp()) guard("status bar", [] { hostCall("activity", "clearFlags", {Value(2048)}); });
    logInfo("hide status bar");
}

std::shared_ptr<Texture> CaptureScreen(Rect rect) {
    Display* display = Display::current();
    // Headless, nothing is drawn until a picture is asked for, so the GPU is only tried here.
    if (!display) return nullptr;
    return display->capture(rect);
}

std::shared_ptr<Texture> CaptureScreen(Rect rect, int width, int height) {
    auto read = CaptureScreen(rect);
    if (!read) return nullptr;
    // A side of 0 or less becomes 1, which keeps the divisions below away from zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Nearest pixel of the read-back, which may be denser than the design screen.
    auto out = std::make_shared<Texture>(width, height);
    const float sx = static_cast<float>(read->width()) / static_cast<float>(width);
    const float sy = static_cast<float>(read->height()) / static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Adding 0.5 samples at the centre of the output pixel. With a read-back 2668 wide and
            // a width of 1334, sx is 2: x = 0 reads column 1 and x = 1333 reads column 2667, the
            // last one.
            Color c = read->pixel(static_cast<int>((static_cast<float>(x) + 0.5f) * sx),
                                  static_cast<int>((static_cast<float>(y) + 0.5f) * sy));
            c.a = 1;
            out->setPixel(x, y, c);
        }
    out->apply();
    return out;
}

std::shared_ptr<Texture> CaptureCamera(Camera& camera, Rect rect, std::shared_ptr<RenderTexture> target) {
    Display* display = Display::current();
    if (!display) return nullptr;
    // Has to be noted before target is filled in below, since afterwards a borrowed and a supplied
    // target look alike.
    const bool own = !target;
    if (own) {
        const glm::vec2 size = camera.targetSize();
        target = std::make_shared<RenderTexture>(std::max(1, static_cast<int>(size.x)),
                                                 std::max(1, static_cast<int>(size.y)));
    }
    const std::shared_ptr<RenderTexture> before = camera.targetTexture;
    camera.targetTexture = target;
    const bool drawn = display->render();
    if (drawn) display->readBack(*target);
    // Runs before the failure return, so a draw that fails also leaves the camera with its former
    // target. A target supplied by the caller stays attached.
    if (own) camera.targetTexture = before == target ? nullptr : before;
    if (!drawn) return nullptr;
    // Fractions are cut off and a side is at least 1: a width of 100.9 gives 100, and 0.4 gives 1.
    const int width = std::max(1, static_cast<int>(rect.width)), height = std::max(1, static_cast<int>(rect.height));
    const int left = static_cast<int>(rect.x), bottom = static_cast<int>(rect.y);
    auto out = std::make_shared<Texture>(width, height, Color{0, 0, 0, 1});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int sx = left + x, sy = bottom + y;
            // Parts of the rectangle outside the target keep the opaque black the texture was
            // filled with. With left = -2 and a width of 5, columns 0 and 1 stay black and column
            // 2 reads target column 0.
            if (sx < 0 || sy < 0 || sx >= target->width() || sy >= target->height()) continue;
            Color c = target->pixel(sx, sy);
            c.a = 1;
            out->setPixel(x, y, c);
        }
    out->apply();
    return out;
}

void ShowOnAlertCanvas(Node& node, int orderInLayer) {
    Canvas* canvas = node.get<Canvas>();
    if (!canvas) canvas = &node.add<Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayer = "Alert";
    canvas->sortingOrder = orderInLayer;
}

// A cover without sorting of its own counts as no cover. The node's canvas is then kept but stops
// overriding, so a later call can reuse it. The cover's order is copied at the time of the call
// (10 gives 11), so a later change to it needs another call.
void ShowJustOver(Node& node, const Node* cover) {
    const Canvas* over = cover ? cover->get<Canvas>() : nullptr;
    Canvas* own = node.get<Canvas>();
    if (!over || !over->overrideSorting) {
        if (own) own->overrideSorting = false;
        return;
    }
    if (!own) own = &node.add<Canvas>();
    own->overrideSorting = true;
    own->sortingLayer = over->sortingLayer;
    own->sortingOrder = over->sortingOrder + 1;
}

glm::vec2 GetPreferredSize(Node& node) {
    // The wishes read below are not refreshed by HandleSelfFittingAlongAxis, so the rebuild has to
    // come first. A node without a RectTransform skips it.
    if (auto* r = RectTransform::of(node)) LayoutSystem::forceRebuildLayoutImmediate(*r);
    return {HandleSelfFittingAlongAxis(0, node), HandleSelfFittingAlongAxis(1, node)};
}

float HandleSelfFittingAlongAxis(int axis, Node& node) {
    // An axis other than 0 is treated as vertical, which keeps the index within the two
    // components.
    const int a = axis == 0 ? 0 : 1;
    const ContentSizeFitter* fitter = node.get<ContentSizeFitter>();
    const FitMode mode = !fitter ? FitMode::Unconstrained : a == 0 ? fitter->horizontalFit : fitter->verticalFit;
    const LayoutWish wish = layoutWishOf(node);
    return mode == FitMode::MinSize ? wish.min[a] : wish.preferred[a];
}

} // namespace pellomar::DeviceServices
