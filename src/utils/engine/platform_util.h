// Platform and device predicates by which code picks a path. The platform reports an Android device unless a test
// or a start-up option picks another profile; the app keeps the screen size current.
#pragma once

#include <string>

namespace pellomar {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsPlayer, WindowsEditor, OSXPlayer, OSXEditor, LinuxPlayer };

struct PlatformProfile {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string deviceModel = "Pellomar Tablet";
    int screenWidth = 1334;
    int screenHeight = 750;
    /// The host's own answer to "is this an iPhone X series device" (iOS only).
    bool hostSaysIPhoneX = false;
    std::string deviceUniqueIdentifier = "5f3c9a1e-2b7d-4c8e-9a61-0d4e7b2c9f10";
    std::string deviceName = "pellomar";
    std::string bundleIdentifier = "com.pellomar.school";
};

class PlatformUtil {
public:
    static const PlatformProfile& profile();
    static void setProfile(PlatformProfile profile);
    static void setScreenSize(int width, int height);

    static bool isAndroid();
    static bool isIOS();
    static bool isEditor();
    static bool isEditorAndroid() { return isEditor(); }
    static bool isAndroidOrEditorSimulate() { return true; }
    static bool isWin();
    static bool isWinEditor();
    static bool isMacOS();
    static bool isIpad() { return false; }
    /// iPhone X series: the host says so on iOS; never on Android.
    static bool isiPhoneX();
    /// The utility package's rule: a screen side of exactly 1624 pixels.
    static bool isiPhoneXScreen();
    /// An Android device whose screen width ÷ height is below 1.5.
    static bool isLearningMachine();
    /// The partner device: its model text contains "Droidlogic".
    static bool isKirrow();
    /// The utility package names every platform "Android".
    static std::string PlatformName() { return "Android"; }
};

/// The smaller copy used by the piano games: the same answers, and never an iPhone X.
class Oplex_PlatformUtil {
public:
    static bool isAndroid() { return PlatformUtil::isAndroid(); }
    static bool isAndroidOrEditorSimulate() { return true; }
    static bool isWin() { return PlatformUtil::isWin(); }
    static bool isWinEditor() { return PlatformUtil::isWinEditor(); }
    static bool isIOS() { return PlatformUtil::isIOS(); }
    static bool isEditor() { return PlatformUtil::isEditor(); }
    static bool isIpad() { return false; }
    static bool isiPhoneX() { return false; }
    static bool isMacOS() { return PlatformUtil::isMacOS(); }
};

} // namespace pellomar
