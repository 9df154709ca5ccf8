#include "platform/device/profile.h"

namespace pellomar {

namespace {

const std::vector<DeviceProfile>& profiles() {
    static const std::vector<DeviceProfile> all = {
        {"android-tablet", DevicePlatform::Android, false, false, true, false, "Pellomar Tab 10",
         "Android OS 12 / API-31", "pellomar-tablet-0001", 2000, 1200, 240, 4096},
        {"android-phone", DevicePlatform::Android, false, false, false, false, "Pellomar Phone 6",
         "Android OS 11 / API-30", "pellomar-phone-0001", 2340, 1080, 400, 3072},
        {"ipad", DevicePlatform::IPhone, false, false, true, false, "iPad13,1", "iPadOS 16.2", "pellomar-ipad-0001",
         2360, 1640, 264, 4096},
        {"iphone", DevicePlatform::IPhone, false, false, false, false, "iPhone14,5", "iOS 16.2", "pellomar-iphone-0001",
         2532, 1170, 460, 4096},
        {"editor", DevicePlatform::Editor, true, true, false, true, "Editor", "Linux", "pellomar-editor-0001", 1334,
         750, 96, 8192},
    };
    return all;
}

bool developerKeyboard = false;

DeviceProfile& active() {
    static DeviceProfile p = profiles().front();
    return p;
}

} // namespace

const DeviceProfile& device() { return active(); }

bool useDeviceProfile(std::string_view name) {
    for (auto& p : profiles())
        if (p.name == name) {
            active() = p;
            active().keyboard = p.keyboard || developerKeyboard;
            return true;
        }
    return false;
}

void allowKeyboard(bool allow) {
    developerKeyboard = allow;
    useDeviceProfile(std::string(active().name));
}

bool developerMode() { return developerKeyboard; }

std::vector<std::string> deviceProfileNames() {
    std::vector<std::string> out;
    for (auto& p : profiles()) out.push_back(p.name);
    return out;
}

} // namespace pellomar
