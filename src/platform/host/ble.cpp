#include "platform/host/ble.h"

#include <atomic>

namespace pellomar {

namespace {
std::atomic<BlePlugin*> installed{nullptr};
}

std::string expandBleUuid(const std::string& shortId) {
    if (shortId.size() != 4) return shortId;
    return "0000" + shortId + "-0000-1000-8000-00805F9B34FB";
}

BlePlugin* blePlugin() { return installed.load(); }
void setBlePlugin(BlePlugin* plugin) { installed.store(plugin); }

} // namespace pellomar
