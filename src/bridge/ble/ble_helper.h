// The one link to the smart ukulele: finds it by its advertised name, connects, subscribes to its frames, writes
// LED frames, asks for the battery level at once and every 300 seconds, and hands the play/pause key and battery
// reports to subscribers. It also turns chord shapes, score notes, custom patterns and the loudness of the child's
// playing into LED frames.
#pragma once

#include "platform/base/event.h"
#include "platform/host/ble.h"
#include "platform/scene/behaviour.h"
#include "platform/script/value.h"
#include "ui/lists/warp_content.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

struct BLEDevice {
    std::string Name;
    std::string Address;
    int RSSI = 0;
    std::string AdvertisingInfo;
    int BatteryLevel = 10;
};

/// One row of the Bluetooth panel's device list: the device's name and its connection state, which outlives the row's
/// view. The helper keeps one for each listed device.
class GuitarItemData : public Object, public DataBase {
public:
    static void describe(Type<GuitarItemData>& type);
    explicit GuitarItemData(std::string name) : guitarnameStr(std::move(name)) {
        itemPath = "Prefabs/UIBuild/BlueItem";
    }
    /// 0 not connected, 1 connecting, 2 connected.
    int conectState = 0;
    std::string guitarnameStr;
    BLEDevice device;
    const std::string& address() const { return device.Address; }
};

/// LED frames of the ukulele: 0xAA, a kind byte, then 18 bytes of LED bitmap (144 positions, bit 0 first).
namespace ble_frames {
using Frame = std::vector<std::uint8_t>;
/// Position 144, the last bit of the bitmap, is never lit.
constexpr int kPositions = 143;
/// The kind byte of a frame whose LEDs light steady, and of one whose LEDs flash.
constexpr std::uint8_t kSteady = 0x55, kFlash = 0x56;
/// A chord shape (fret per string, negative for a string not played) as (string, fret) pairs, with a capo.
std::vector<int> chordPairs(int strings, const std::vector<std::int8_t>& frets, int capo);
/// "2-7,3-4": pairs; none when an item is not two decimal numbers.
std::optional<std::vector<int>> parseLightString(const std::string& text);
/// "0x" followed by the bytes in upper-case hexadecimal.
std::string toText(const std::vector<std::uint8_t>& bytes);
/// The pattern of one loudness step, in dB; `randomTo(lo, hi)` draws a whole number in [lo, hi].
std::vector<int> loudnessPairs(float volume, const std::function<int(int, int)>& randomTo);
} // namespace ble_frames

class BLEHelper : public Behaviour {
public:
    static void describe(Type<BLEHelper>& type);
    static BLEHelper& instance();
    static bool exists();

    static constexpr const char* DiscoverDeviceName = "Tessivar-Ukulele";

    void Initialize();
    void StartScan();
    void StopScan();
    void ConnectToDevice(const BLEDevice& device);
    /// The listed device of that address (for the scripts, which hold addresses).
    void ConnectToAddress(const std::string& address);
    void DisconnectAll();
    void SendBytes(const std::vector<std::uint8_t>& bytes);
    void SubscribeNotify(const BLEDevice& device);
    void SendReadBattery();
    void StartHeartbeat();
    void StopHeartbeat();
    const std::vector<int>& GetCurrentTurnOnLight() const { return currentTurnOnLight; }

    /// The steady LED frame of (string, fret) pairs on an instrument of `stringCount` strings: a fret from 1 lights
    /// one LED, an open string (fret 0) lights its whole string when `flag` is set and nothing otherwise; a trailing
    /// odd number is ignored, and fewer than two numbers give the frame with every LED off.
    static ble_frames::Frame calLedData(int stringCount, const std::vector<int>& pairs, bool flag);
    /// The steady frame that lights every fret of string `s` (counted from 1).
    static ble_frames::Frame calStringLedData(int stringCount, int s);
    /// The devices found by the current scan, in the order found.
    std::vector<BLEDevice> devices() const;

    // Lights.
    void TurnAllLight(bool isTurnOn);
    void TurnOnAllLight() { TurnAllLight(true); }
    void TurnOffAllLight() { TurnAllLight(false); }
    void TurnOnLight(int stringNum, const std::vector<int>& soundArr, bool isFlash, bool emptyLightAllFlag);
    /// A chord shape.
    void TurnOnLight(int stringNum, const std::vector<std::int8_t>& fretArr, bool isFlash, int capo);
    /// Notes followed by a chord shape.
    void TurnOnLight(int stringNum, const std::vector<std::int8_t>& fretArr, const std::vector<int>& soundArr,
                     bool isFlash, int capo);
    /// The whole string `lightIndex` + 1, steady.
    void TurnOnLight(int stringNum, int lightIndex);
    void SendCaombination(const std::string& lightStr);
    void TurnOnZqLight(bool onlyZq);
    void VolumeCosplaMode(bool open);
    void RandomCosplaMode(bool open);
    void doLedBlink(float volume);

    bool isInitialized = false;
    bool isScanning = false;
    bool isConnecting = false;
    bool isConnected = false;
    BLEDevice connectedDevice;
    std::vector<int> currentTurnOnLight;
    std::string customLightStr;
    bool isVolumeCosplaMode = false;
    bool isRandomCosplaMode = false;

    Event<> onInitialize;
    Event<> onInitializeErr;
    Event<const BLEDevice&> onDeviceDiscoved;
    Event<const BLEDevice&> onDeviceConnected;
    Event<> onDeviceConnectFailed;
    Event<int> onBatteryLevelUpdate;
    Event<> onDevicePlayButtonPressed;
    Event<const std::string&> onGetDeviceMessage;
    /// For the scripts, which hold devices by address: a ukulele was listed, and one is connected.
    Event<const std::string&> onDeviceListed;
    Event<const std::string&> onDeviceReady;
    /// The listed devices as script tables {Name, Address}.
    Value deviceTable() const;
    /// The row record of a listed device, made on first asking; null for an address never listed.
    Ref<GuitarItemData> guitarItem(const std::string& address);
    /// A fresh record (not connected) in place of the device's old one.
    Ref<GuitarItemData> resetGuitarItem(const std::string& address);

    /// Switches the audio engine's recording-volume measurement for the loudness show; `app/` wires it.
    static inline std::function<void(bool)> enableRecordVolume;
    /// The product logo: 14 LEDs on frets 4 to 11.
    static const std::vector<int>& logoPattern();

protected:
    void onDestroyed() override;

private:
    std::vector<std::unique_ptr<GuitarItemData>> guitarItems_;
    void addDevice(const std::string& name, const std::string& address);
    void onDeviceFrame(const std::vector<std::uint8_t>& bytes);
    void log(const std::string& text) const;
    Routine heartbeat();
    Routine randomShow(float start, float end, float step);
    static bool IsEqual(const std::string& a, const std::string& b);

    std::string pluginHandle;
    std::vector<std::string> order_;
    std::map<std::string, BLEDevice> _deviceList;
    std::string _serviceUUID = "FFE0";
    std::string _writeCharacteristicUUID = "FFE9";
    std::string _notifyCharacteristicUUID = "FFE4";
    bool allOff = false;
    bool randomRunning_ = false;
    /// Bumps with every connection, so that callbacks of an older one are ignored.
    int link_ = 0;
};

} // namespace pellomar
