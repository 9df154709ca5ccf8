// Which platform and device the app runs on, for picking a code path. The platform reports an Android device unless
// a test profile says otherwise.
#pragma once

#include <string>

namespace pellomar {

enum class DevicePlatform { Android, IPhone, WindowsPlayer, WindowsEditor, MacPlayer, MacEditor, Linux };

class PlatformUtil {
public:
    /// Set once by `app/` from the device profile.
    static inline DevicePlatform platform = DevicePlatform::Android;
    static inline std::string deviceModel;
    /// The current screen size in pixels, for `isLearningMachine`.
    static inline int screenWidth = 1334, screenHeight = 750;

    static bool isAndroid() { return platform == DevicePlatform::Android; }
    /// The macOS editor counts as iOS too, so the iPhone paths run there.
    static bool isIOS() { return platform == DevicePlatform::IPhone || platform == DevicePlatform::MacEditor; }
    static bool isEditor() {
        return platform == DevicePlatform::WindowsEditor || platform == DevicePlatform::MacEditor;
    }
    static bool isEditorAndroid() { return isEditor(); }
    static bool isAndroidOrEditorSimulate() { return true; }
    static bool isWin() {
        return platform == DevicePlatform::WindowsEditor || platform == DevicePlatform::WindowsPlayer;
    }
    static bool isWinEditor() { return platform == DevicePlatform::WindowsEditor; }
    static bool isMacOS() { return platform == DevicePlatform::MacPlayer || platform == DevicePlatform::MacEditor; }
    static bool isIpad() { return false; }
    /// Asks the host; false on Android.
    static bool isiPhoneX() { return false; }
    /// An Android tablet with a squarish screen.
    static bool isLearningMachine() {
        return isAndroid() && static_cast<float>(screenWidth) / static_cast<float>(screenHeight) < 1.5f;
    }
    /// The partner device.
    static bool isKirrow() { return deviceModel.find("Droidlogic") != std::string::npos; }
};

} // namespace pellomar
