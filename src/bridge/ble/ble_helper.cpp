/*
 * Keeps one Bluetooth link to the ukulele and turns chords, notes, patterns and loudness into LED
 * frames for it. A scan fills the device list, ConnectToDevice starts a numbered link, and the
 * link's callbacks set the state flags, subscribe to frames and start the battery heartbeat.
 * Incoming frames go through onDeviceFrame and leave as events; outgoing frames go through
 * SendBytes, which drops them while isConnected is false. The light methods therefore need a
 * finished connection to have an effect on the device, though several record their pattern in
 * currentTurnOnLight regardless.
 */
#include "bridge/ble/ble_helper.h"

#include "platform/base/log.h"
#include "platform/scene/engine.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"

#include <chrono>
#include <random>

namespace pellomar {

namespace {

constexpr float kHeartbeatSeconds = 300;

Ref<BLEHelper>& held() {
    static Ref<BLEHelper> helper;
    return helper;
}

/// A whole number in [lo, hi] from a generator seeded with the clock's tick count, as the light shows draw them.
int clockRandom(int lo, int hi) {
    std::mt19937 random(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(lo, hi)(random);
}

// The standard distribution is half-open, so unlike the whole-number overload it draws from [lo,
// hi). Float arguments select this one.
float clockRandom(float lo, float hi) {
    std::mt19937 random(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return std::uniform_real_distribution<float>(lo, hi)(random);
}

} // namespace

// Scripts get "devices" as the table from deviceTable, not the C++ list. onDeviceDiscoved and
// onDeviceConnected, which carry a BLEDevice, are not registered; onDeviceListed and onDeviceReady
// carry the address instead.
void BLEHelper::describe(Type<BLEHelper>& type) {
    type.field("isInitialized", &BLEHelper::isInitialized)
        .field("isScanning", &BLEHelper::isScanning)
        .field("isConnecting", &BLEHelper::isConnecting)
        .field("isConnected", &BLEHelper::isConnected)
        .field("customLightStr", &BLEHelper::customLightStr)
        .field("isVolumeCosplaMode", &BLEHelper::isVolumeCosplaMode)
        .field("isRandomCosplaMode", &BLEHelper::isRandomCosplaMode)
        .event("onInitialize", &BLEHelper::onInitialize)
        .event("onInitializeErr", &BLEHelper::onInitializeErr)
        .event("onDeviceConnectFailed", &BLEHelper::onDeviceConnectFailed)
        .event("onBatteryLevelUpdate", &BLEHelper::onBatteryLevelUpdate)
        .event("onDevicePlayButtonPressed", &BLEHelper::onDevicePlayButtonPressed)
        .event("onGetDeviceMessage", &BLEHelper::onGetDeviceMessage)
        .method("Initialize", &BLEHelper::Initialize)
        .method("StartScan", &BLEHelper::StartScan)
        .method("StopScan", &BLEHelper::StopScan)
        .method("ConnectToAddress", &BLEHelper::ConnectToAddress)
        .method("DisconnectAll", &BLEHelper::DisconnectAll)
        .method("SendReadBattery", &BLEHelper::SendReadBattery)
        .method("TurnAllLight", &BLEHelper::TurnAllLight)
        .method("TurnOnAllLight", &BLEHelper::TurnOnAllLight)
        .method("TurnOffAllLight", &BLEHelper::TurnOffAllLight)
        .method("SendCaombination", &BLEHelper::SendCaombination)
        .method("TurnOnZqLight", &BLEHelper::TurnOnZqLight)
        .method("VolumeCosplaMode", &BLEHelper::VolumeCosplaMode)
        .method("RandomCosplaMode", &BLEHelper::RandomCosplaMode)
        .method("doLedBlink", &BLEHelper::doLedBlink)
        .method("devices", &BLEHelper::deviceTable)
        .method("guitarItem", &BLEHelper::guitarItem)
        .method("resetGuitarItem", &BLEHelper::resetGuitarItem)
        .event("onDeviceListed", &BLEHelper::onDeviceListed)
        .event("onDeviceReady", &BLEHelper::onDeviceReady)
        .staticMethod(
            "instance", +[] { return Ref<BLEHelper>(&instance()); });
}

// Creates the helper on its own node at the first call. The node is kept across scenes, so that a
// scene change does not take the link down with it. Use exists() to ask without creating one.
BLEHelper& BLEHelper::instance() {
    if (!held()) {
        Node& node = createNode("BLEHelper");
        node.keepAcrossScenes();
        held() = &node.add<BLEHelper>();
    }
    return *held();
}

bool BLEHelper::exists() { return static_cast<bool>(held()); }

void BLEHelper::onDestroyed() {
    // The comparison keeps a helper that is going away from clearing the handle of another one.
    // Once cleared, the next instance() call builds a new helper.
    if (held().get() == this) held() = nullptr;
}

void BLEHelper::log(const std::string& text) const {
    if (BlePlugin* plugin = blePlugin()) plugin->log(text);
    else logInfo("{}", text);
}

// Both sides go through expandBleUuid and are then upper-cased, so a short id and its expanded
// form can match and "ffe9" equals "FFE9".
bool BLEHelper::IsEqual(const std::string& a, const std::string& b) {
    auto norm = [](const std::string& id) {
        std::string full = expandBleUuid(id);
        // The cast to unsigned char is needed because toupper is undefined for negative char
        // values.
        for (char& c : full) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return full;
    };
    return norm(a) == norm(b);
}

// The map is sorted by address, so order_ supplies the order of discovery: if "BB" was found
// before "AA", the result is BB, AA. The entries are copies and stay usable after StopScan clears
// the list.
std::vector<BLEDevice> BLEHelper::devices() const {
    std::vector<BLEDevice> out;
    for (auto& address : order_)
        if (auto it = _deviceList.find(address); it != _deviceList.end()) out.push_back(it->second);
    return out;
}

Value BLEHelper::deviceTable() const {
    ValueList list;
    for (const BLEDevice& d : devices())
        list.emplace_back(ValueEntries{{"Name", Value(d.Name)}, {"Address", Value(d.Address)}});
    return Value(std::move(list));
}

void GuitarItemData::describe(Type<GuitarItemData>& type) {
    type.field("conectState", &GuitarItemData::conectState).field("guitarnameStr", &GuitarItemData::guitarnameStr);
    type.method("address", &GuitarItemData::address);
}

// Existing records are searched before the scan list, so a row keeps its connection state even
// after StopScan has emptied that list. The records sit behind unique_ptr, so growth of the vector
// does not move an object that a returned Ref points at.
Ref<GuitarItemData> BLEHelper::guitarItem(const std::string& address) {
    for (auto& item : guitarItems_)
        if (item->device.Address == address) return Ref<GuitarItemData>(item.get());
    for (const BLEDevice& d : devices())
        if (d.Address == address) {
            auto item = std::make_unique<GuitarItemData>(d.Name);
            item->device = d;
            guitarItems_.push_back(std::move(item));
            return Ref<GuitarItemData>(guitarItems_.back().get());
        }
    return {};
}

Ref<GuitarItemData> BLEHelper::resetGuitarItem(const std::string& address) {
    // The old record is destroyed here, so callers must switch to the returned one. The new record
    // comes from the scan list; if that no longer holds the address, the result is null.
    std::erase_if(guitarItems_, [&](const auto& item) { return item->device.Address == address; });
    return guitarItem(address);
}

// Success and failure are told only through onInitialize and onInitializeErr. Without a plugin the
// error event fires before this call returns, so subscribe first.
void BLEHelper::Initialize() {
    BlePlugin* plugin = blePlugin();
    if (!plugin) {
        log("BLEHelper Initialize error : no Bluetooth here");
        onInitializeErr();
        return;
    }
    Ref<BLEHelper> self(this);
    pluginHandle = plugin->initialize(
        true, false,
        [self] {
            // The plugin may answer after the helper is gone, so the callbacks here and below test
            // their handle before touching it.
            if (!self) return;
            self->log("BLEHelper Initialize OK");
            self->isInitialized = true;
            self->onInitialize();
        },
        [self](const std::string& error) {
            if (!self) return;
            self->log("BLEHelper Initialize error : " + error);
            self->onInitializeErr();
        });
}

void BLEHelper::StartScan() {
    log("BLEHelper StartScan");
    // Devices still listed are announced again, because addDevice stays silent about an address it
    // already holds. The replay raises onDeviceDiscoved only, not onDeviceListed.
    for (const BLEDevice& device : devices()) onDeviceDiscoved(device);
    isScanning = true;
    BlePlugin* plugin = blePlugin();
    if (!plugin) return;
    Ref<BLEHelper> self(this);
    plugin->scan(
        [self](const std::string& address, const std::string& name) {
            if (!self) return;
            self->log(fmt::format("BLEHelper FindDevice: {} address: {}", name, address));
            // Only an exact match of the advertised name is listed. The second scan callback, with
            // signal strength and data, only writes to the log.
            if (name == DiscoverDeviceName) self->addDevice(name, address);
        },
        [self](const std::string& address, const std::string& name, int rssi, const BleBytes& bytes) {
            if (!self) return;
            if (!bytes.empty())
                self->log(fmt::format("BLEHelper FindDevice: {} address: {} RSSI: {} Data Length: {} Bytes: {}", name,
                                      address, rssi, bytes.size(), ble_frames::toText(bytes)));
            else self->log(fmt::format("BLEHelper FindDevice: {} address: {} RSSI: {}", name, address, rssi));
        });
}

void BLEHelper::addDevice(const std::string& name, const std::string& address) {
    // A scan can report the same device repeatedly; only the first report adds it and raises the
    // events.
    if (_deviceList.count(address)) return;
    BLEDevice device;
    device.Name = name;
    device.Address = address;
    device.BatteryLevel = 10;
    // The device is stored in both containers before the events fire, so a handler can call
    // guitarItem or ConnectToAddress with this address right away.
    _deviceList[address] = device;
    order_.push_back(address);
    onDeviceDiscoved(device);
    onDeviceListed(address);
}

void BLEHelper::StopScan() {
    log("BLEHelper StopScan");
    isScanning = false;
    if (BlePlugin* plugin = blePlugin()) plugin->stopScan();
    // Ends the life of the scan results: ConnectToAddress finds nothing until a new scan lists the
    // device again. The records in guitarItems_ stay.
    _deviceList.clear();
    order_.clear();
}

void BLEHelper::ConnectToAddress(const std::string& address) {
    auto it = _deviceList.find(address);
    if (it == _deviceList.end()) {
        log("BLEHelper no device " + address);
        return;
    }
    ConnectToDevice(it->second);
}

void BLEHelper::ConnectToDevice(const BLEDevice& device) {
    log(fmt::format("BLEHelper ConnectToDevice: {} - {}", device.Name, device.Address));
    // Drops the former link first. This also bumps link_, so with link_ at 4 it becomes 5 here and
    // 6 for the new connection, and callbacks that captured 4 are ignored.
    DisconnectAll();
    BlePlugin* plugin = blePlugin();
    if (!plugin) return;
    const int link = ++link_;
    Ref<BLEHelper> self(this);
    // True only while the helper lives and no later connect or disconnect has changed link_. A
    // deliberate DisconnectAll therefore raises no onDeviceConnectFailed from a late callback.
    auto current = [self, link] { return self && self->link_ == link; };
    BleConnectCallbacks callbacks;
    // The device is captured by value because StopScan, called below, clears the list that the
    // parameter may refer to.
    callbacks.connected = [self, current, device](const std::string&) {
        if (!current()) return;
        self->isConnecting = true;
        self->connectedDevice = device;
        self->StopScan();
    };
    callbacks.serviceFound = [](const std::string&, const std::string&) {};
    callbacks.characteristicFound = [self, current](const std::string&, const std::string& service,
                                                    const std::string& characteristic) {
        if (!current()) return;
        self->log("BLEHelper Connect callback 3 serviceUUID=" + service + " ,characteristicUUID=" + characteristic);
        // Runs for each characteristic the device reports; those of other services are ignored.
        // The notify and the write characteristic may come in either order.
        if (!IsEqual(service, self->_serviceUUID)) return;
        self->isConnecting = false;
        // Must be set before the events and the heartbeat below, since SendBytes refuses to write
        // while it is false.
        self->isConnected = true;
        if (IsEqual(characteristic, self->_notifyCharacteristicUUID)) self->SubscribeNotify(self->connectedDevice);
        // Finding the write characteristic is what counts as ready: from here on frames can be
        // sent, so the events fire and the battery is asked for.
        if (IsEqual(characteristic, self->_writeCharacteristicUUID)) {
            self->onDeviceConnected(self->connectedDevice);
            self->onDeviceReady(self->connectedDevice.Address);
            self->StartHeartbeat();
        }
    };
    // Serves both an attempt that failed and a link that was lost later; listeners get the same
    // event for both.
    callbacks.disconnected = [self, current](const std::string&) {
        if (!current()) return;
        self->isConnecting = false;
        self->isConnected = false;
        self->log("BLEHelper Connect Failed !!!!!!!");
        self->onDeviceConnectFailed();
        self->StopHeartbeat();
    };
    plugin->connect(device.Address, std::move(callbacks));
}

void BLEHelper::DisconnectAll() {
    log("BLEHelper DisconnectAll");
    // The flags are reset here and not left to the disconnected callback, which is ignored once
    // link_ has moved on.
    isConnecting = false;
    isConnected = false;
    ++link_;
    if (BlePlugin* plugin = blePlugin()) plugin->disconnectAll();
}

void BLEHelper::SubscribeNotify(const BLEDevice& device) {
    log("BLEHelper SubscribeNotify " + _notifyCharacteristicUUID);
    BlePlugin* plugin = blePlugin();
    if (!plugin) return;
    Ref<BLEHelper> self(this);
    plugin->subscribe(device.Address, _serviceUUID, _notifyCharacteristicUUID,
                      [self](const std::string&, const BleBytes& bytes) {
                          if (self) self->onDeviceFrame(bytes);
                      });
}

void BLEHelper::onDeviceFrame(const std::vector<std::uint8_t>& bytes) {
    // The ukulele's frames have no length or checksum: the kind follows from the exact length and the second byte.
    if (bytes.size() == 2 && bytes[0] == 0xAA && bytes[1] == 0x70) {
        log("BLEHelper received Play/Pause Command");
        onDevicePlayButtonPressed();
    }
    if (bytes.size() == 3 && bytes[0] == 0xAA && bytes[1] == 0xBB) {
        // The third byte is taken as the level without scaling: AA BB 55 gives 85.
        connectedDevice.BatteryLevel = bytes[2];
        onBatteryLevelUpdate(connectedDevice.BatteryLevel);
    }
    // The checks above do not return, so a play or battery frame also reaches onGetDeviceMessage
    // as hexadecimal text, after its own event. Frames of 1 to 64 bytes are passed on.
    if (bytes.empty() || bytes.size() > 64)
        log("BLEHelper dropped a frame of " + std::to_string(bytes.size()) + " bytes");
    else onGetDeviceMessage(ble_frames::toText(bytes));
}

// The single way out to the device. While disconnected a frame is dropped and not queued, so
// callers must send it again after onDeviceReady if it still matters.
void BLEHelper::SendBytes(const std::vector<std::uint8_t>& bytes) {
    if (!isConnected) {
        logInfo("Bluetooth not connected");
        return;
    }
    BlePlugin* plugin = blePlugin();
    if (!plugin) return;
    Ref<BLEHelper> self(this);
    plugin->write(connectedDevice.Address, _serviceUUID, _writeCharacteristicUUID, bytes, false,
                  [self](const std::string& answer) {
                      if (self) self->log(fmt::format("BLEHelper response: {}", answer));
                  });
}

// Only asks; the call does not wait for a level. Levels arrive as frames in onDeviceFrame.
void BLEHelper::SendReadBattery() { SendBytes({0xAA, 0xCC}); }

Routine BLEHelper::heartbeat() {
    while (true) {
        // Checked again after each wait. DisconnectAll does not stop the routine by name, so it
        // may sleep up to 300 seconds more before it ends here.
        if (!isConnected) co_return;
        SendReadBattery();
        co_await wait::seconds(kHeartbeatSeconds);
    }
}

// The name is what ties start and stop together; both must use the same text.
void BLEHelper::StartHeartbeat() { startRoutine(heartbeat(), "BLEHeartbeat"); }
void BLEHelper::StopHeartbeat() { stopRoutine("BLEHeartbeat"); }

// ---- lights ----

const std::vector<int>& BLEHelper::logoPattern() {
    // A note head and its stem: a little quaver in the middle of the neck.
    static const std::vector<int> logo = {2, 4, 3, 4, 1, 5, 4, 5,  1, 6,  4, 6,  2, 7,
                                          3, 7, 4, 8, 4, 9, 4, 10, 4, 11, 3, 11, 2, 10};
    // The numbers are (string, fret) pairs: the leading 2, 4 lights string 2 at fret 4, and the 28
    // numbers make 14 LEDs.
    return logo;
}

void BLEHelper::TurnAllLight(bool isTurnOn) {
    // 20 bytes are the two header bytes plus 18 of bitmap. All are filled with the same value
    // first and the header is then written over the first two. currentTurnOnLight keeps the
    // pattern shown before.
    ble_frames::Frame frame(20, isTurnOn ? 0xFF : 0x00);
    frame[0] = 0xAA;
    frame[1] = ble_frames::kSteady;
    SendBytes(frame);
}

void BLEHelper::TurnOnLight(int stringNum, const std::vector<int>& soundArr, bool isFlash, bool emptyLightAllFlag) {
    // Other string counts are ignored: nothing is sent and currentTurnOnLight stays as it was.
    if (stringNum != 4) return;
    currentTurnOnLight = soundArr;
    ble_frames::Frame frame = calLedData(4, soundArr, emptyLightAllFlag);
    // calLedData builds a steady frame; flashing differs only in the kind byte.
    if (isFlash) frame[1] = ble_frames::kFlash;
    SendBytes(frame);
}

void BLEHelper::TurnOnLight(int stringNum, const std::vector<std::int8_t>& fretArr, bool isFlash, int capo) {
    TurnOnLight(stringNum, ble_frames::chordPairs(stringNum, fretArr, capo), isFlash, false);
}

void BLEHelper::TurnOnLight(int stringNum, const std::vector<std::int8_t>& fretArr, const std::vector<int>& soundArr,
                            bool isFlash, int capo) {
    std::vector<int> pairs = soundArr;
    // An odd trailing number would shift the pairs appended after it: {2, 3, 1} followed by {4, 2}
    // would read as (2, 3), (1, 4) and a lone 2.
    if (pairs.size() % 2) pairs.pop_back();
    for (int v : ble_frames::chordPairs(stringNum, fretArr, capo)) pairs.push_back(v);
    TurnOnLight(stringNum, pairs, isFlash, false);
}

void BLEHelper::TurnOnLight(int stringNum, int lightIndex) {
    if (stringNum != 4) return;
    // lightIndex counts from 0 while calStringLedData counts strings from 1, so 0 lights string 1.
    // currentTurnOnLight is not updated.
    SendBytes(calStringLedData(4, lightIndex + 1));
}

void BLEHelper::SendCaombination(const std::string& lightStr) {
    auto pairs = ble_frames::parseLightString(lightStr);
    // Text that does not parse leaves both the lights and currentTurnOnLight alone. "2-7,3-4"
    // gives 2, 7, 3, 4.
    if (!pairs) {
        log("BLEHelper light string not understood: " + lightStr);
        return;
    }
    currentTurnOnLight = *pairs;
    SendBytes(calLedData(4, *pairs, false));
}

void BLEHelper::TurnOnZqLight(bool onlyZq) {
    // A custom pattern takes the place of the logo unless the caller insists on the logo.
    if (!customLightStr.empty() && !onlyZq) {
        SendCaombination(customLightStr);
        return;
    }
    currentTurnOnLight = logoPattern();
    SendBytes(calLedData(4, currentTurnOnLight, false));
}

void BLEHelper::VolumeCosplaMode(bool open) {
    isVolumeCosplaMode = open;
    // The hook is empty until it is wired, and calling an empty std::function throws.
    if (enableRecordVolume) enableRecordVolume(open);
}

void BLEHelper::doLedBlink(float volume) {
    if (volume < -40) {
        // The dark frame is sent once per quiet spell: volumes of -50, -50, -30 send dark,
        // nothing, then a pattern. Exactly -40 still draws a pattern.
        if (!allOff) {
            TurnAllLight(false);
            allOff = true;
        }
        return;
    }
    allOff = false;
    // The lambda picks the whole-number overload; the overloaded name alone could not be converted
    // to a std::function.
    currentTurnOnLight = ble_frames::loudnessPairs(volume, [](int lo, int hi) { return clockRandom(lo, hi); });
    SendBytes(calLedData(4, currentTurnOnLight, false));
}

Routine BLEHelper::randomShow(float start, float end, float step) {
    float level = -40, target = 0;
    while (true) {
        if (!isConnected) {
            // The routine ends itself when the link is gone, so it must reset both flags; a
            // randomRunning_ left true would keep RandomCosplaMode from starting a new show.
            isRandomCosplaMode = false;
            randomRunning_ = false;
            co_return;
        }
        // 0 means no target yet, which works because the range passed in, -40 to -15, does not
        // contain it. From -40 with a target of -20, the level climbs by 1 per step to -23, is
        // then within 3, and a new target is drawn.
        if (target == 0 || std::fabs(level - target) <= 3) target = clockRandom(start, end);
        level += target > level ? 1 : -1;
        doLedBlink(level);
        co_await wait::seconds(step);
    }
}

void BLEHelper::RandomCosplaMode(bool open) {
    isRandomCosplaMode = open;
    if (open) {
        // Opening twice keeps the one running show.
        if (!randomRunning_) {
            // Set before the start, so that a routine which runs at once and finds no connection
            // can clear it without being overwritten.
            randomRunning_ = true;
            startRoutine(randomShow(-40, -15, 0.03f), "BLERandomShow");
        }
    } else {
        stopRoutine("BLERandomShow");
        // A routine stopped from outside does not reach its own reset, so the flag is cleared
        // here. No dark frame is sent; the last pattern stays.
        randomRunning_ = false;
    }
}

} // namespace pellomar
