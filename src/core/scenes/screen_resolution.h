// The design resolution: a short side of 750, a long side of 1334 or, on longer screens, the screen's ratio × 750.
// Measures the device once, keeps the orientation asked for, and sets the screen to the design size once the device
// has turned (after two seconds at the latest).
#pragma once

#include <functional>

namespace pellomar {

enum class ScreenOrientation { None, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

/// The screen as the window reports it, and how to change it; `app/` wires it to the window. Left empty, a virtual
/// screen of 1334 × 750 that turns at once stands in.
struct ScreenDevice {
    std::function<int()> width, height;
    std::function<float()> dpi;
    std::function<ScreenOrientation()> orientation;
    std::function<void(ScreenOrientation)> setOrientation;
    std::function<void(int width, int height)> setResolution;
    std::function<void(bool neverSleep)> setNeverSleep;
    /// Sizes every orthographic camera to half the height, in units of 100 pixels.
    std::function<void(float orthographicSize)> setCameraSize;
};

/// What the score renderers are handed as their view; the other fields of the native structure stay 0.
struct ScoreViewPreset {
    float viewWidth = 0, viewHeight = 0, baseNoteWidth = 0, spaceHeight = 0;
};

enum class DevicePlatform;

class ScreenResolution {
public:
    static ScreenDevice& device();

    static void init();
    static bool isPortrait() { return curOrientation == ScreenOrientation::Portrait; }
    static void setOrientation(ScreenOrientation orientation, bool needSetResolution);
    static void SetAppropriateResolution(bool bNeverSleep);
    static void SetAppropriateResolution();
    static void SetRealAppropriateResolution();
    static void SetResolution(bool setCamera);
    static bool CheckOrientation();
    static void resetDesignRatio();
    static void resetRealRatio();
    static void SetCameraOrthographicSize();
    static bool isiPhoneX();
    static ScoreViewPreset DefaultRenderInfor();
    static ScoreViewPreset HalfScreenRenderInfor();
    static ScoreViewPreset NumberedScoreRenderInfor() { return DefaultRenderInfor(); }

    /// The design size for the current orientation, without applying it.
    static void computeDesignSize();
    /// Back to the state before `init`, for a new run of the engine.
    static void reset();

    static inline int width = 0, height = 0;
    static inline int originalWidth = 0, originalHeight = 0;
    static inline float originalDpi = 0;
    static inline bool isAllScreen = false;
    static inline int allScreenWidth = 1500, allScreenHeight = 750;
    static inline bool initOk = false;
    static inline ScreenOrientation curOrientation = ScreenOrientation::None;

private:
    static inline float waited_ = 0;
};

} // namespace pellomar
