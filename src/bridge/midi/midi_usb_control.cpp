/*
 * Turns the driver's JSON messages into note messages for the subscribers, and turns outgoing
 * notes, controls and key lights into host calls on the class named by `javaClass`. Subscriber
 * lists are never edited in place: a changed copy replaces the old one atomically, so a dispatch
 * always walks a complete list. `attachedDevce`, kept by the attach and detach messages, gates
 * chords and lights, while the single sends go to the host without checking it. The class name is
 * set on creation, the driver opens on the first frame and closes on destruction.
 */
#include "bridge/midi/midi_usb_control.h"

#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/host/host.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/script/type.h"

#include <fmt/core.h>

namespace pellomar {

// ---- notes ----

MidiNoteMessage MidiNoteMessage::fromJson(const std::string& json) {
    const JsonNode j = JsonNode::parse(json);
    MidiNoteMessage m;
    // Text that isn't a JSON object yields an empty device name and zeros.
    if (!j.isObject()) return m;
    m.deviceName = j["deviceName"].asString();
    m.command = j["command"].asInt();
    m.channel = j["channel"].asInt();
    m.note = j["note"].asInt();
    m.velocity = j["velocity"].asInt();
    return m;
}

std::string MidiNoteMessage::ToString() const {
    // The command is printed twice, so 144 reads as "144(0x90)".
    return fmt::format("channel={} command={}(0x{:X}) note={}  velocity={}", channel, command, command, note, velocity);
}

// Ids come from an atomic counter starting at 1, so two threads adding at once get different ones.
int MidiNoteEvent::add(Handler handler) {
    const int id = next_++;
    auto old = list_.load();
    while (true) {
        auto updated = std::make_shared<List>(*old);
        // The handler is copied, not moved, because a failed exchange runs the loop again and
        // needs it intact.
        updated->emplace_back(id, handler);
        // A failed exchange loads the current list into `old`, so the next round builds on the
        // other thread's change instead of losing it.
        if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(updated)))) return id;
    }
}

// An unknown id leaves the entries as they were.
void MidiNoteEvent::remove(int id) {
    auto old = list_.load();
    while (true) {
        auto updated = std::make_shared<List>();
        for (auto& entry : *old)
            if (entry.first != id) updated->push_back(entry);
        if (list_.compare_exchange_weak(old, std::shared_ptr<const List>(std::move(updated)))) return;
    }
}

bool MidiNoteEvent::empty() const { return list_.load()->empty(); }

void MidiNoteEvent::operator()(const MidiNoteMessage& message) const {
    // Holding this snapshot lets handlers add or remove subscribers during the call. Such changes
    // count from the next dispatch, so a handler removed meanwhile may still run once more.
    const auto list = list_.load();
    for (auto& [id, handler] : *list)
        if (handler) handler(message);
}

// ---- the component ----

namespace {
constexpr const char* kDriver = "UsbMidiDriverSampleActivity";
}

void MidiUsbControl::describe(Type<MidiUsbControl>& type) {
    type.field("attachedDevce", &MidiUsbControl::attachedDevce)
        .method("OnMidiNoteOn", &MidiUsbControl::OnMidiNoteOn)
        .method("OnMidiNoteOff", &MidiUsbControl::OnMidiNoteOff)
        .method("OnMidiOutputDeviceAttached", &MidiUsbControl::OnMidiOutputDeviceAttached)
        .method("OnMidiOutputDeviceDetached", &MidiUsbControl::OnMidiOutputDeviceDetached)
        .method("IOSMidiReceived", &MidiUsbControl::IOSMidiReceived)
        .method("SendMidiNoteOn", &MidiUsbControl::SendMidiNoteOn)
        .method("SendMidiNoteOff", &MidiUsbControl::SendMidiNoteOff)
        .method("SendMidiControlChange", &MidiUsbControl::SendMidiControlChange)
        .method("Mute", &MidiUsbControl::Mute)
        .method("MuteAllChannel", &MidiUsbControl::MuteAllChannel)
        .method("BrightLight", &MidiUsbControl::BrightLight);
}

void MidiUsbControl::onCreated() { javaClass = kDriver; }
void MidiUsbControl::onFirstFrame() { OpenUsbMidiDriver(node().name()); }
void MidiUsbControl::onDestroyed() { CloseUsbMidiDriver(); }

void MidiUsbControl::OpenUsbMidiDriver(const std::string& callBcakObjName) {
    // An empty name falls back to this component's own node.
    hostCall(javaClass, "openUsbMidiDriver", {Value(callBcakObjName.empty() ? node().name() : callBcakObjName)});
}

void MidiUsbControl::CloseUsbMidiDriver() {
    if (hostApp()) hostCall(javaClass, "closeUsbMidiDriver");
    logInfo("CloseUsbMidiDriver");
}

void MidiUsbControl::SendMidiNoteOn(int note, int channel, int velocity) {
    hostCall(javaClass, "sendMidiNoteOn", {Value(note), Value(channel), Value(velocity)});
}
void MidiUsbControl::SendMidiNoteOff(int note, int channel, int velocity) {
    hostCall(javaClass, "sendMidiNoteOff", {Value(note), Value(channel), Value(velocity)});
}
void MidiUsbControl::SendMidiControlChange(int channel, int function, int value) {
    hostCall(javaClass, "sendMidiControlChange", {Value(channel), Value(function), Value(value)});
}
void MidiUsbControl::SendMidiSystemExclusive(int i1, int i2, int i3, int i4, int i5, int i6, int i7, int i8) {
    hostCall(javaClass, "sendMidiSystemExclusive",
             {Value(i1), Value(i2), Value(i3), Value(i4), Value(i5), Value(i6), Value(i7), Value(i8)});
}

// Controller 7 is MIDI channel volume. Unmuting sets it to the full 127, not to the level before
// the mute.
void MidiUsbControl::Mute(bool isMute, int channel) { SendMidiControlChange(channel, 7, isMute ? 0 : 127); }

void MidiUsbControl::MuteAllChannel(bool isMute) {
    for (int channel = 0; channel < 16; ++channel) Mute(isMute, channel);
}

void MidiUsbControl::BrightLight(int location, bool isRed, bool isBright) {
    if (attachedDevce.empty()) return;
    // The low bit switches the light on and 0x10 marks the colour other than red: red gives 1 or
    // 0, the other 0x11 or 0x10.
    const int value = isRed ? (isBright ? 1 : 0) : (isBright ? 0x11 : 0x10);
    // 240 and 247 open and close a system-exclusive message; bytes between them must stay below
    // 128, so `location` may be at most 106.
    SendMidiSystemExclusive(240, 77, 76, 76, 69, location + 21, value, 247);
}

// Sends a chord on channel 0 with starts 0.01 seconds apart: pitches 60, 64, 67 wait 0, 0.01 and
// 0.02 seconds. The device check happens once, before the waits.
void MidiUsbControl::staggered(const std::vector<int>& pitchArr, int velocity, bool on) {
    if (attachedDevce.empty()) return;
    std::string list = "[";
    for (int p : pitchArr) list += std::to_string(p) + ",";
    list += "]";
    logInfo("{}{}", on ? "SendMidiOn " : "SendMidiOff ", list);
    for (std::size_t i = 0; i < pitchArr.size(); ++i) {
        const int pitch = pitchArr[i];
        const float delay = 0.01f * static_cast<float>(i);
        // The values are passed as parameters because the coroutine keeps its own copies; captures
        // would die with the temporary lambda while the routine still waits.
        startRoutine([](MidiUsbControl* self, int p, int v, float wait, bool noteOn) -> Routine {
            if (wait > 0) co_await wait::seconds(wait);
            if (noteOn) self->SendMidiNoteOn(p, 0, v);
            else self->SendMidiNoteOff(p, 0, v);
        }(this, pitch, velocity, delay, on));
    }
}

void MidiUsbControl::SendMidiOn(const std::vector<int>& pitchArr, int velocity) { staggered(pitchArr, velocity, true); }
void MidiUsbControl::SendMidiOff(const std::vector<int>& pitchArr, int velocity) {
    staggered(pitchArr, velocity, false);
}

void MidiUsbControl::OnMidiNoteOn(const std::string& json) {
    // Parsing is skipped when nobody listens.
    if (!onMidiNoteOn.empty()) onMidiNoteOn(MidiNoteMessage::fromJson(json));
}
void MidiUsbControl::OnMidiNoteOff(const std::string& json) {
    if (!onMidiNoteOff.empty()) onMidiNoteOff(MidiNoteMessage::fromJson(json));
}

void MidiUsbControl::OnMidiOutputDeviceAttached(const std::string& name) {
    logInfo("{} 输出设备连接成功！", name);
    // Stored before the callback, so a handler can already light keys. A later device replaces the
    // name.
    attachedDevce = name;
    if (midiOutputDeviceAttached) midiOutputDeviceAttached(name);
}

void MidiUsbControl::OnMidiOutputDeviceDetached(const std::string& name) {
    logInfo("{}输出设备连接断开！", name);
    if (midiOutputDeviceDetached) midiOutputDeviceDetached(name);
    // Cleared after the callback, and only for the stored device: if A then B attached, A leaving
    // keeps B.
    if (attachedDevce == name) attachedDevce.clear();
}

void MidiUsbControl::IOSMidiReceived(const std::string& json) {
    const MidiNoteMessage m = MidiNoteMessage::fromJson(json);
    logInfo("IOSMidiReceived message = {}", m.ToString());
    // Note commands carry the channel in their low four bits: 128 to 143 are note off, 144 to 159
    // note on. So 146 goes to the note-on handlers, while 176, a control change, is dropped, as is
    // the 0 from unreadable text.
    if (m.command < 128 || m.command > 159) return;
    if (m.command >= 144) onMidiNoteOn(m);
    else onMidiNoteOff(m);
}

} // namespace pellomar
