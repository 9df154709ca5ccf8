/*
 * Derives a design size from the measured screen and puts it on the device once the device has
 * turned. `init` measures and picks the long side, `computeDesignSize` turns that into `width` and
 * `height` for the asked orientation, and `SetResolution` starts a polling timer whose tick
 * applies them. Everything is static state shared by these steps, so `init` has to run before a
 * design size means anything for the real device. Reads and writes of the device go through the
 * small helpers below, which use the wired callbacks or the virtual screen.
 */
#include "core/scenes/screen_resolution.h"

#include "core/state/application_data.h"
#include "core/timing/timer.h"
#include "platform/base/log.h"
#include "utils/engine/platform_util.h"

namespace pellomar {

namespace {
// The reference ratio, rounded to single precision as the device's ratio is.
const float kReferenceRatio = 1334.0f / 750.0f;

// The defaults match the reference ratio in landscape, so without a wired device the design size
// comes out as 1334 × 750.
struct VirtualScreen {
    int width = 1334, height = 750;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};
VirtualScreen virtualScreen;

/// Every part of the device that `app/` did not wire falls back to the virtual screen.
int screenWidth() {
    // The callback is tested before the call because calling an empty `std::function` throws.
    return ScreenResolution::device().width ? ScreenResolution::device().width() : virtualScreen.width;
}
int screenHeight() {
    return ScreenResolution::device().height ? ScreenResolution::device().height() : virtualScreen.height;
}
ScreenOrientation deviceOrientation() {
    return ScreenResolution::device().orientation ? ScreenResolution::device().orientation()
                                                  : virtualScreen.orientation;
}
void applyOrientation(ScreenOrientation o) {
    // `AutoRotation` is a permission to turn, not a way of being held, so the virtual screen keeps
    // its last real orientation. If it were stored, `CheckOrientation` would find neither
    // landscape nor portrait and each change would wait for the timeout.
    if (ScreenResolution::device().setOrientation) ScreenResolution::device().setOrientation(o);
    else if (o != ScreenOrientation::AutoRotation) virtualScreen.orientation = o;
}
void applyResolution(int w, int h) {
    if (ScreenResolution::device().setResolution) ScreenResolution::device().setResolution(w, h);
    else virtualScreen.width = w, virtualScreen.height = h;
}
// `None` and `AutoRotation` count as not landscape; `setOrientation` relies on this to force a
// turn on its first landscape call.
bool isLandscape(ScreenOrientation o) {
    return o == ScreenOrientation::LandscapeLeft || o == ScreenOrientation::LandscapeRight;
}
} // namespace

ScreenDevice& ScreenResolution::device() {
    static ScreenDevice device;
    return device;
}

// Clears what was measured and asked for and restores the virtual screen. The callbacks in
// `device()` stay wired.
void ScreenResolution::reset() {
    width = height = originalWidth = originalHeight = 0;
    originalDpi = 0;
    isAllScreen = false;
    allScreenWidth = 1500, allScreenHeight = 750;
    initOk = false;
    curOrientation = ScreenOrientation::None;
    virtualScreen = {};
}

void ScreenResolution::init() {
    if (initOk) {
        logInfo("分辨率多次初始化！！！！");
        return;
    }
    originalWidth = screenWidth();
    originalHeight = screenHeight();
    // The device may be held upright at start-up; with the long side first, the ratio is the same
    // either way round. The `allScreen` pair below takes the unswapped size, which stays in force
    // on platforms other than iOS and Android.
    if (originalWidth < originalHeight) std::swap(originalWidth, originalHeight);
    allScreenWidth = screenWidth();
    allScreenHeight = screenHeight();
    originalDpi = device().dpi ? device().dpi() : 160.0f;
    const float ratio = static_cast<float>(originalWidth) / static_cast<float>(originalHeight);
    // Keeps the short side at 750 and gives the long side the screen's own ratio, cut to a whole
    // number: 2400 × 1080 has ratio 2.222, so the width becomes 1666.
    auto fullScreen = [&] {
        logInfo("allScreen_____0___{}____{}", allScreenWidth, allScreenHeight);
        isAllScreen = true;
        allScreenHeight = 750;
        allScreenWidth = static_cast<int>(ratio * 750.0f);
        logInfo("allScreen_____1___{}____{}", allScreenWidth, allScreenHeight);
    };
    if (PlatformUtil::isIOS()) {
        if (ratio > kReferenceRatio) fullScreen();
        else allScreenWidth = 1334, allScreenHeight = PlatformUtil::isIpad() ? 1000 : 750;
    } else if (PlatformUtil::isAndroid()) {
        // Exact comparison works because both ratios are single-precision divisions: 2668 × 1500
        // gives the same float as 1334 / 750. Other ratios, narrower ones too, take the screen's
        // own: 1920 × 1200 gives 1.6 and a width of 1200.
        if (ratio == kReferenceRatio) allScreenWidth = 1334, allScreenHeight = 750;
        else fullScreen();
    }
    initOk = true;
    logInfo("originalHeight: {} originalWidth: {}", originalHeight, originalWidth);
    logInfo("allScreenHeight: {} allScreenWidth: {}", allScreenHeight, allScreenWidth);
}

// Portrait puts the long side into `height`. Landscape widths under 1334 are scaled up with their
// height, so the width reaches 1334 and the ratio is kept: 1200 × 750 has f = 1.1117 and becomes
// 1334 × 833.
void ScreenResolution::computeDesignSize() {
    if (isPortrait()) {
        width = 750;
        height = allScreenWidth;
        return;
    }
    width = allScreenWidth;
    height = 750;
    if (width <= 1333) {
        const float f = 1334.0f / static_cast<float>(width);
        width = static_cast<int>(f * static_cast<float>(width));
        height = static_cast<int>(f * static_cast<float>(height));
    }
}

void ScreenResolution::setOrientation(ScreenOrientation orientation, bool needSetResolution) {
    if (orientation == ScreenOrientation::Portrait) {
        applyOrientation(ScreenOrientation::Portrait);
    } else {
        // From portrait or from no orientation the device is first turned to the asked side, as
        // auto-rotation alone would not turn it. When it is already landscape, no turn is forced
        // and the user's side is kept.
        if (!isLandscape(curOrientation)) applyOrientation(orientation);
        // Landscape either way round, never portrait.
        applyOrientation(ScreenOrientation::AutoRotation);
    }
    // Must be set before the resolution step, since `computeDesignSize` and `CheckOrientation`
    // read it through `isPortrait`.
    curOrientation = orientation;
    if (needSetResolution) SetAppropriateResolution();
}

void ScreenResolution::SetAppropriateResolution(bool bNeverSleep) {
    if (device().setNeverSleep) device().setNeverSleep(bNeverSleep);
    SetAppropriateResolution();
}

void ScreenResolution::SetAppropriateResolution() {
    computeDesignSize();
    // A screen that already has the design size gets no timer, and its cameras are left alone.
    // `SetRealAppropriateResolution` omits this test, so it sizes the cameras even when the pixels
    // already match.
    if (screenWidth() == width && screenHeight() == height) return;
    logInfo("SetAppropriateResolution {}x{}", width, height);
    SetResolution(true);
}

void ScreenResolution::SetRealAppropriateResolution() {
    computeDesignSize();
    logInfo("SetRealAppropriateResolution {}x{}", width, height);
    SetResolution(true);
}

namespace {
/// Applies the design size once the device shows the asked orientation, or after about two seconds.
struct ResolutionTick : Trackable {
    bool setCamera = false;
    void tick() {
        // Each waiting tick adds 0.05, the interval given to `AddTimer`, so the two numbers must
        // change together; the limit is reached after some forty ticks. `width` and `height` are
        // read when the wait ends, so a design size computed in the meantime is the one applied.
        if (!ScreenResolution::CheckOrientation() && waited <= 2.0f) {
            waited += 0.05f;
            return;
        }
        applyResolution(ScreenResolution::width, ScreenResolution::height);
        if (setCamera) ScreenResolution::SetCameraOrthographicSize();
        Timer::DelTimer(std::string("_SetResolution"));
    }
    float waited = 0;
};
ResolutionTick resolutionTick;
} // namespace

// There is one timer name and one shared tick object, so a new call drops the running wait, starts
// the count again and replaces the camera choice. The latest call wins.
void ScreenResolution::SetResolution(bool setCamera) {
    if (Timer::HasTimer("_SetResolution")) Timer::DelTimer(std::string("_SetResolution"));
    resolutionTick.waited = 0;
    resolutionTick.setCamera = setCamera;
    Timer::AddTimer(0.05f, "_SetResolution", true, true)->OnCompleted(bind(&resolutionTick, &ResolutionTick::tick));
}

// Either landscape side satisfies a request that is not portrait. Portrait has to match exactly;
// upside down does not count.
bool ScreenResolution::CheckOrientation() {
    const ScreenOrientation now = deviceOrientation();
    if (!isPortrait()) return isLandscape(now);
    return now == ScreenOrientation::Portrait;
}

// Puts a long Android screen back to plain 1334 × 750, or 750 × 1334. The side is chosen by how
// the device is held now, not by `curOrientation`, and the cameras keep their size.
void ScreenResolution::resetDesignRatio() {
    if (!PlatformUtil::isAndroid() || !isAllScreen) return;
    const bool portrait = deviceOrientation() == ScreenOrientation::Portrait;
    width = portrait ? 750 : 1334;
    height = portrait ? 1334 : 750;
    logInfo("resetDesignRatio________{}____{}", width, height);
    SetResolution(false);
}

// The counterpart of `resetDesignRatio`: brings the full-screen size back, 1666 × 750 or, held
// upright, 750 × 1666. In the editor only the fields change and no resolution is applied.
void ScreenResolution::resetRealRatio() {
    if (PlatformUtil::isAndroid() && isAllScreen) {
        width = allScreenWidth;
        height = allScreenHeight;
        if (deviceOrientation() == ScreenOrientation::Portrait) std::swap(width, height);
        logInfo("resetRealRatio________{}____{}", width, height);
        SetResolution(false);
    } else if (PlatformUtil::isEditor()) {
        width = allScreenWidth;
        height = allScreenHeight;
    }
}

void ScreenResolution::SetCameraOrthographicSize() {
    // Half the height at 100 pixels a unit: a height of 750 gives 3.75.
    if (device().setCameraSize) device().setCameraSize(static_cast<float>(height) * 0.5f / 100.0f);
}

bool ScreenResolution::isiPhoneX() {
    return PlatformUtil::profile().deviceModel == "iPhone10,3" || PlatformUtil::profile().deviceModel == "iPhone10,6";
}

// The note width follows the view width: 1334 / 22.2 is about 60.
ScoreViewPreset ScreenResolution::DefaultRenderInfor() {
    return {static_cast<float>(width), static_cast<float>(height), static_cast<float>(width) / 22.2f, 32};
}

ScoreViewPreset ScreenResolution::HalfScreenRenderInfor() {
    ScoreViewPreset p;
    p.viewWidth = static_cast<float>(width);
    p.baseNoteWidth = static_cast<float>(width) / 22.2f;
    p.spaceHeight = 20;
    // Two fifths of the height, but at least 300, or 320 for guitar. At height 750 that is 300,
    // raised to 320 for guitar; at 1334 it is 533.6 for both.
    p.viewHeight = std::max(2.0f * static_cast<float>(height) / 5.0f, ApplicationData::isGuitar() ? 320.0f : 300.0f);
    return p;
}

} // namespace pellomar
