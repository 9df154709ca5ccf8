// USB MIDI keyboards and drum kits plugged into the device reach the app through the host's USB MIDI driver: this
// component opens and closes the driver, hands the notes it reports to subscribers, and sends notes, control changes
// and system-exclusive messages (key lights) back to an attached output device.
#pragma once

#include "platform/scene/behaviour.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

template <class T>
class Type;

struct MidiNoteMessage {
    std::string deviceName;
    int command = 0;
    int channel = 0;
    int note = 0;
    int velocity = 0;

    /// Reads the driver's JSON; a missing field keeps its zero value.
    static MidiNoteMessage fromJson(const std::string& json);
    std::string ToString() const;
};

/// A subscriber list that may be added to and removed from on any thread.
class MidiNoteEvent {
public:
    using Handler = std::function<void(MidiNoteMessage)>;
    /// Returns an id for `remove`.
    int add(Handler handler);
    void remove(int id);
    bool empty() const;
    void operator()(const MidiNoteMessage& message) const;

private:
    using List = std::vector<std::pair<int, Handler>>;
    std::atomic<std::shared_ptr<const List>> list_{std::make_shared<const List>()};
    std::atomic<int> next_{1};
};

class MidiUsbControl : public Behaviour {
public:
    static void describe(Type<MidiUsbControl>& type);

    void OpenUsbMidiDriver(const std::string& callBcakObjName);
    void CloseUsbMidiDriver();
    void SendMidiNoteOn(int note, int channel, int velocity);
    void SendMidiNoteOff(int note, int channel, int velocity);
    void SendMidiControlChange(int channel, int function, int value);
    void SendMidiSystemExclusive(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8);
    void Mute(bool isMute, int channel);
    void MuteAllChannel(bool isMute);
    void BrightLight(int location, bool isRed, bool isBright);
    void SendMidiOn(const std::vector<int>& pitchArr, int velocity);
    void SendMidiOff(const std::vector<int>& pitchArr, int velocity);

    // Messages from the driver.
    void OnMidiNoteOn(const std::string& json);
    void OnMidiNoteOff(const std::string& json);
    void OnMidiOutputDeviceAttached(const std::string& name);
    void OnMidiOutputDeviceDetached(const std::string& name);
    void IOSMidiReceived(const std::string& json);

    std::string attachedDevce;
    MidiNoteEvent onMidiNoteOff;
    MidiNoteEvent onMidiNoteOn;
    std::function<void(const std::string&)> midiOutputDeviceAttached;
    std::function<void(const std::string&)> midiOutputDeviceDetached;

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onDestroyed() override;

private:
    void staggered(const std::vector<int>& pitchArr, int velocity, bool on);
    std::string javaClass;
};

} // namespace pellomar
