/*
 * Connects the machine's first MIDI ports with script. Note bytes that come in are turned into
 * JSON and injected into the scene object named at opening, while the send calls pack script
 * numbers into MIDI bytes for the output port. Opening closes first, so one target and one pair of
 * ports are held at a time. With no output port open, the sends do nothing.
 */
#include "platform/base/fault.h"
#include "platform/base/log.h"
#include "standins/host/host_parts.h"
#include "standins/host/standin_host.h"

#include <fmt/core.h>
#include <rtmidi/RtMidi.h>

namespace pellomar::standin {

struct MidiDriver::Impl {
    std::unique_ptr<RtMidiIn> in;
    std::unique_ptr<RtMidiOut> out;
    std::string target;
    std::string inputName, outputName;
    StandinHost* host = nullptr;

    // RtMidi calls this with the `self` given to setCallback, so the Impl must stay at its address
    // while the input port is open. Messages other than note on and note off are dropped.
    static void received(double, std::vector<unsigned char>* bytes, void* self) {
        auto* m = static_cast<Impl*>(self);
        if (!bytes || bytes->size() < 3 || !m->host || m->target.empty()) return;
        const int status = (*bytes)[0];
        const int kind = status & 0xF0;
        if (kind != 0x80 && kind != 0x90) return;
        const int velocity = (*bytes)[2];
        // In MIDI a note-on with velocity 0 means note off: status 0x93 with velocity 0 goes out
        // as command 0x83 (131), channel 3, to OnMidiNoteOff.
        const bool on = kind == 0x90 && velocity > 0;
        const std::string json =
            fmt::format(R"({{"deviceName":"{}","command":{},"channel":{},"note":{},"velocity":{}}})", m->inputName,
                        on ? (0x90 | (status & 0x0F)) : (0x80 | (status & 0x0F)), status & 0x0F, (*bytes)[1], velocity);
        m->host->inject(m->target, on ? "OnMidiNoteOn" : "OnMidiNoteOff", json);
    }

    void open(StandinHost& h, const std::string& object) {
        host = &h;
        target = object;
        try {
            in = std::make_unique<RtMidiIn>();
            if (in->getPortCount() > 0) {
                inputName = in->getPortName(0);
                in->openPort(0);
                in->setCallback(&Impl::received, this);
                logInfo("host: MIDI input {}", inputName);
            }
            out = std::make_unique<RtMidiOut>();
            if (out->getPortCount() > 0) {
                outputName = out->getPortName(0);
                out->openPort(0);
                h.inject(target, "OnMidiOutputDeviceAttached", outputName);
            }
        } catch (const std::exception& e) {
            logWarning("host: no MIDI here: {}", e.what());
            // Both are dropped together, so a failure on the output side also gives up an input
            // that was already opened.
            in.reset();
            out.reset();
        }
    }

    void close() {
        // The message needs `target` and `outputName`, so it goes out before the ports and the
        // target are cleared. `host` is null until the first open.
        if (out && out->isPortOpen() && host) host->inject(target, "OnMidiOutputDeviceDetached", outputName);
        in.reset();
        out.reset();
        target.clear();
    }

    void send(std::vector<unsigned char> bytes) {
        if (!out || !out->isPortOpen()) return;
        try {
            out->sendMessage(&bytes);
        } catch (const std::exception& e) { logWarning("host: MIDI send failed: {}", e.what()); }
    }
};

MidiDriver::MidiDriver() : impl_(std::make_unique<Impl>()) {}
MidiDriver::~MidiDriver() { impl_->close(); }

Value MidiDriver::call(StandinHost& host, const std::string& method, const ValueList& args) {
    auto byte = [&](std::size_t i) {
        // A missing argument or one that is no number counts as 0, and the low eight bits are
        // kept: 300 becomes 44.
        const int v = i < args.size() && args[i].isNumber() ? static_cast<int>(args[i].asNumber()) : 0;
        return static_cast<unsigned char>(v & 0xFF);
    };
    if (method == "openUsbMidiDriver") {
        impl_->close();
        impl_->open(host, !args.empty() && args[0].kind() == Value::Kind::Text ? args[0].asText() : "");
    } else if (method == "closeUsbMidiDriver") {
        impl_->close();
    } else if (method == "sendMidiNoteOn") {
        // Script gives note, channel, velocity, while MIDI wants the channel in the status byte:
        // note 60, channel 2, velocity 100 becomes 0x92 0x3C 0x64. The 0x7F masks keep data bytes
        // from looking like status bytes.
        impl_->send({static_cast<unsigned char>(0x90 | (byte(1) & 0x0F)), static_cast<unsigned char>(byte(0) & 0x7F),
                     static_cast<unsigned char>(byte(2) & 0x7F)});
    } else if (method == "sendMidiNoteOff") {
        impl_->send({static_cast<unsigned char>(0x80 | (byte(1) & 0x0F)), static_cast<unsigned char>(byte(0) & 0x7F),
                     static_cast<unsigned char>(byte(2) & 0x7F)});
    } else if (method == "sendMidiControlChange") {
        // Unlike in the note calls, the channel comes first here, then the controller and its
        // value.
        impl_->send({static_cast<unsigned char>(0xB0 | (byte(0) & 0x0F)), static_cast<unsigned char>(byte(1) & 0x7F),
                     static_cast<unsigned char>(byte(2) & 0x7F)});
    } else if (method == "sendMidiSystemExclusive") {
        std::vector<unsigned char> bytes;
        // Exactly eight bytes are sent, with 0 for a missing argument. They keep their top bit,
        // which the framing bytes 0xF0 and 0xF7 need.
        for (std::size_t i = 0; i < 8; ++i) bytes.push_back(byte(i));
        impl_->send(std::move(bytes));
    } else {
        throw ScriptError("the MIDI driver has no method " + method);
    }
    return Value();
}

} // namespace pellomar::standin
