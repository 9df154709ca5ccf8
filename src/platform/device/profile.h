// What device the app believes it runs on. By default an Android tablet in a release build, so the app takes its
// real paths; other identities are profiles that a run or a test can choose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pellomar {

enum class DevicePlatform { Android, IPhone, Editor, Desktop };

struct DeviceProfile {
    std::string name;
    DevicePlatform platform = DevicePlatform::Android;
    bool editor = false;
    bool debugBuild = false;
    bool tablet = true;
    /// A hardware keyboard reaches the app (tablets have none).
    bool keyboard = false;
    std::string model;
    std::string operatingSystem;
    std::string deviceId;
    int screenWidth = 0;
    int screenHeight = 0;
    float dpi = 0;
    int memoryMegabytes = 0;

    bool isAndroid() const { return platform == DevicePlatform::Android; }
    bool isIos() const { return platform == DevicePlatform::IPhone; }
};

/// The profile in use.
const DeviceProfile& device();
/// Chooses a profile by name; false (and no change) for an unknown name.
bool useDeviceProfile(std::string_view name);
/// Lets a hardware keyboard through (the `--developer` option).
void allowKeyboard(bool allow);
/// Whether the app runs for a developer (the `--developer` option): keys reach the whole app, and the developer
/// scenes and the home screen's way to them are there.
bool developerMode();
std::vector<std::string> deviceProfileNames();

} // namespace pellomar
