// The Bluetooth LE radio as a plug-in: start, scan, connect, subscribe and write. Every callback arrives on the main
// thread. A platform without a radio installs none; a stand-in device can be installed instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellomar {

using BleBytes = std::vector<std::uint8_t>;

struct BleConnectCallbacks {
    std::function<void(const std::string& address)> connected;
    std::function<void(const std::string& address, const std::string& service)> serviceFound;
    std::function<void(const std::string& address, const std::string& service, const std::string& characteristic)>
        characteristicFound;
    /// Both for a connection that failed and for one that was lost.
    std::function<void(const std::string& address)> disconnected;
};

class BlePlugin {
public:
    virtual ~BlePlugin() = default;

    /// Exactly one of the two callbacks follows later. Returns a handle of the plug-in (its own name).
    virtual std::string initialize(bool asCentral, bool asPeripheral, std::function<void()> done,
                                   std::function<void(const std::string& error)> failed) = 0;
    /// Scans for all peripherals; the found callback runs for each advertisement while scanning.
    virtual void
    scan(std::function<void(const std::string& address, const std::string& name)> found,
         std::function<void(const std::string& address, const std::string& name, int rssi, const BleBytes& advertising)>
             advertised) = 0;
    virtual void stopScan() = 0;
    virtual void connect(const std::string& address, BleConnectCallbacks callbacks) = 0;
    virtual void disconnectAll() = 0;
    virtual void write(const std::string& address, const std::string& service, const std::string& characteristic,
                       const BleBytes& bytes, bool withResponse,
                       std::function<void(const std::string& answer)> done) = 0;
    virtual void subscribe(const std::string& address, const std::string& service, const std::string& characteristic,
                           std::function<void(const std::string& characteristic, const BleBytes& bytes)> data) = 0;
    virtual void log(const std::string& text) = 0;
};

/// The 128-bit form of a four-digit id on the Bluetooth base UUID; other ids come back unchanged.
std::string expandBleUuid(const std::string& shortId);

/// The plug-in in use, or null.
BlePlugin* blePlugin();
void setBlePlugin(BlePlugin* plugin);

} // namespace pellomar
