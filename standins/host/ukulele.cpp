/*
 * Plays the instrument's side of a Bluetooth link in memory. Calls from the app change the state
 * here, and the answers are posted to the engine's main queue, so callbacks run after the call
 * that caused them. A connect stores the link, a subscribe stores the notification callback, and
 * writes then update the LEDs or request the battery level. Disconnecting or powering off clears
 * both callbacks, so a new connection needs a new subscribe.
 */
#include "standins/host/ukulele.h"

#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/scene/engine.h"

#include <fmt/core.h>

namespace pellomar::standin {

namespace {
constexpr const char* kService = "0000FFE0-0000-1000-8000-00805F9B34FB";
constexpr const char* kWrite = "0000FFE9-0000-1000-8000-00805F9B34FB";
constexpr const char* kNotify = "0000FFE4-0000-1000-8000-00805F9B34FB";

// Compares identifiers after expansion and upper-casing, so letter case does not matter.
bool sameId(const std::string& a, const std::string& b) {
    auto norm = [](std::string s) {
        s = expandBleUuid(s);
        // The unsigned char cast matters because toupper is undefined for negative values other
        // than EOF.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    return norm(a) == norm(b);
}

std::string hex(const BleBytes& bytes) {
    std::string out;
    for (auto b : bytes) out += fmt::format("{:02X}", b);
    return out;
}
} // namespace

void SimulatedUkulele::post(std::function<void()> work) {
    // Without an engine there is no queue, and the work is dropped along with its callbacks.
    // Queued work that captures this needs the object to outlive it.
    if (Engine::exists()) engine().queue().post(std::move(work));
}

std::string SimulatedUkulele::initialize(bool asCentral, bool, std::function<void()> done,
                                         std::function<void(const std::string&)> failed) {
    // The radio is checked at the time of the call, but either outcome is reported later through
    // the queue.
    if (radioOn && asCentral)
        post([done] {
            if (done) done();
        });
    else
        post([failed] {
            if (failed) failed("Bluetooth is off");
        });
    return "BluetoothLEReceiver";
}

void SimulatedUkulele::scan(
    std::function<void(const std::string&, const std::string&)> found,
    std::function<void(const std::string&, const std::string&, int, const BleBytes&)> advertised) {
    scanning_ = true;
    post([this, found, advertised] {
        // A stopScan made before this task runs suppresses all its results.
        if (!scanning_) return;
        // A speaker next door advertises too; only the ukulele is kept by the app.
        if (found) found("F0:99:B6:10:22:31", "JBL Go 3");
        if (advertised) advertised(kAddress, kName, -58, BleBytes{0x02, 0x01, 0x06});
        if (found) found(kAddress, kName);
    });
}

void SimulatedUkulele::stopScan() { scanning_ = false; }

void SimulatedUkulele::connect(const std::string& address, BleConnectCallbacks callbacks) {
    post([this, address, callbacks] {
        // Checked when the task runs, so a radio switched off after the call still counts. Failure
        // is reported through disconnected, and link_ is left untouched.
        if (address != kAddress || !radioOn) {
            if (callbacks.disconnected) callbacks.disconnected(address);
            return;
        }
        connected_ = true;
        link_ = callbacks;
        if (callbacks.connected) callbacks.connected(address);
        if (callbacks.serviceFound) callbacks.serviceFound(address, "0000180F-0000-1000-8000-00805F9B34FB");
        if (callbacks.characteristicFound)
            callbacks.characteristicFound(address, "0000180F-0000-1000-8000-00805F9B34FB",
                                          "00002A19-0000-1000-8000-00805F9B34FB");
        // A service is announced before its characteristics.
        if (callbacks.serviceFound) callbacks.serviceFound(address, kService);
        if (callbacks.characteristicFound) callbacks.characteristicFound(address, kService, kNotify);
        if (callbacks.characteristicFound) callbacks.characteristicFound(address, kService, kWrite);
    });
}

void SimulatedUkulele::disconnectAll() {
    connected_ = false;
    // Clears the callbacks without calling disconnected, unlike powerOff.
    notify_ = nullptr;
    link_ = {};
}

void SimulatedUkulele::write(const std::string& address, const std::string& service, const std::string& characteristic,
                             const BleBytes& bytes, bool, std::function<void(const std::string&)> done) {
    // A rejected write is only logged: it is not added to frames_ and done is not called.
    if (!connected_ || address != kAddress || !sameId(service, kService) || !sameId(characteristic, kWrite)) {
        log("ukulele: write to " + characteristic + " ignored");
        return;
    }
    frames_.push_back(bytes);
    if (bytes.size() == 2 && bytes[0] == 0xAA && bytes[1] == 0xCC) {
        // The level is copied now, while notify_ is looked up when the task runs. At the initial
        // 80 the reply is AA BB 50.
        const int level = battery_;
        post([this, level] {
            if (notify_) notify_(kNotify, BleBytes{0xAA, 0xBB, static_cast<std::uint8_t>(level)});
        });
    } else if (bytes.size() == 20 && bytes[0] == 0xAA && (bytes[1] == 0x55 || bytes[1] == 0x56)) {
        // Two header bytes leave 18, which exactly fill leds_: 18 x 8 = 144 LEDs. The second
        // header byte selects steady (55) or flashing (56).
        std::copy(bytes.begin() + 2, bytes.end(), leds_.begin());
        flashing_ = bytes[1] == 0x56;
    } else {
        log("ukulele: frame " + hex(bytes) + " not understood");
    }
    // An accepted write is answered "ok" even when its frame was not understood.
    if (done) post([done] { done("ok"); });
}

void SimulatedUkulele::subscribe(const std::string&, const std::string& service, const std::string& characteristic,
                                 std::function<void(const std::string&, const BleBytes&)> data) {
    // Other characteristics are ignored silently; a repeated subscribe replaces the earlier
    // callback.
    if (sameId(service, kService) && sameId(characteristic, kNotify)) notify_ = std::move(data);
}

void SimulatedUkulele::log(const std::string& text) { logInfo("{}", text); }

void SimulatedUkulele::pressPlayKey() { notify(BleBytes{0xAA, 0x70}); }

void SimulatedUkulele::setBattery(int level) {
    battery_ = level;
    // Sends the same frame as the reply to a battery request, here without being asked.
    notify(BleBytes{0xAA, 0xBB, static_cast<std::uint8_t>(level)});
}

void SimulatedUkulele::notify(const BleBytes& bytes) {
    post([this, bytes] {
        if (notify_) notify_(kNotify, bytes);
    });
}

void SimulatedUkulele::powerOff() {
    const bool was = connected_;
    connected_ = false;
    notify_ = nullptr;
    // Copied before link_ is cleared, or the loss could not be reported. With no connection, or on
    // a second call, nothing is posted.
    auto lost = link_.disconnected;
    link_ = {};
    if (was && lost) post([lost] { lost(kAddress); });
}

bool SimulatedUkulele::lit(int position) const {
    if (position < 1 || position > 144) return false;
    const int bit = position - 1;
    // Bits run from the lowest in each byte: position 10 is bit 9, so byte 1, mask 0x02. The range
    // check above keeps the byte index within 0 to 17.
    return (leds_[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1;
}

} // namespace pellomar::standin
