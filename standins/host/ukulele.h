// The smart ukulele, simulated behind the Bluetooth plug-in: it advertises as "Tessivar-Ukulele", offers service
// FFE0 with the write characteristic FFE9 and the notify characteristic FFE4, lights its 144 LEDs from the frames
// it is sent, answers battery requests, and has a play/pause key. Every callback comes through the main queue.
#pragma once

#include "platform/host/ble.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pellomar::standin {

class SimulatedUkulele final : public BlePlugin {
public:
    static constexpr const char* kName = "Tessivar-Ukulele";
    static constexpr const char* kAddress = "5C:0E:8B:21:4A:07";

    std::string initialize(bool asCentral, bool asPeripheral, std::function<void()> done,
                           std::function<void(const std::string& error)> failed) override;
    void
    scan(std::function<void(const std::string& address, const std::string& name)> found,
         std::function<void(const std::string& address, const std::string& name, int rssi, const BleBytes& advertising)>
             advertised) override;
    void stopScan() override;
    void connect(const std::string& address, BleConnectCallbacks callbacks) override;
    void disconnectAll() override;
    void write(const std::string& address, const std::string& service, const std::string& characteristic,
               const BleBytes& bytes, bool withResponse, std::function<void(const std::string& answer)> done) override;
    void subscribe(const std::string& address, const std::string& service, const std::string& characteristic,
                   std::function<void(const std::string& characteristic, const BleBytes& bytes)> data) override;
    void log(const std::string& text) override;

    // What a child does with the instrument.
    void pressPlayKey();
    void setBattery(int level);
    /// Sends raw bytes as a notification, as a faulty device might.
    void notify(const BleBytes& bytes);
    /// Drops the link, as when the ukulele is switched off.
    void powerOff();

    /// The 18 bytes of the LED bitmap the ukulele shows now, and whether it flashes.
    const std::array<std::uint8_t, 18>& leds() const { return leds_; }
    bool flashing() const { return flashing_; }
    /// Whether position p (1 to 144) is lit.
    bool lit(int position) const;
    /// Every frame written to it, in order.
    const std::vector<BleBytes>& frames() const { return frames_; }
    bool connected() const { return connected_; }

    /// Whether a radio is there at all; when not, start fails.
    bool radioOn = true;

private:
    void post(std::function<void()> work);

    std::array<std::uint8_t, 18> leds_{};
    bool flashing_ = false;
    int battery_ = 80;
    bool scanning_ = false;
    bool connected_ = false;
    std::vector<BleBytes> frames_;
    BleConnectCallbacks link_;
    std::function<void(const std::string&, const BleBytes&)> notify_;
};

} // namespace pellomar::standin
