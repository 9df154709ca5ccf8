#include "engines/audio/native_audio_link.h"

#include "engines/audio/android_callback_helper.h"
#include "engines/native/midi.h"
#include "engines/native/native_lib.h"
#include "engines/native/native_library.h"
#include "platform/audio/audio_system.h"
#include "platform/base/log.h"
#include "platform/base/main_queue.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace pellomar {
namespace {

constexpr const char* kAudioLibrary = "native-lib";
constexpr const char* kMidiLibrary = "midi";

NativeEntry<void (*)(AudioHostMessageSink, void*)> setMessageSink_{"native-lib", "audioHost_setMessageSink"};
NativeEntry<void (*)(AudioHostClock, void*)> setClock_{"native-lib", "audioHost_setClock"};
NativeEntry<void (*)(AudioHostLogSink, void*)> setAudioLog_{"native-lib", "audioHost_setLogSink"};
NativeEntry<void (*)(AudioHostWorkSink, void*)> setWorkSink_{"native-lib", "audioHost_setWorkSink"};
NativeEntry<void (*)(const float*, int32_t, int32_t)> pushInput_{"native-lib", "audioHost_pushInput"};
NativeEntry<void (*)(float*, int32_t, int32_t)> pullOutput_{"native-lib", "audioHost_pullOutput"};
NativeEntry<void (*)(const float*, int32_t, int32_t)> pushPlayback_{"native-lib", "audioHost_pushPlayback"};
NativeEntry<void (*)(const char*)> setRecordFile_{"native-lib", "audioHost_setRecordFile"};
NativeEntry<void (*)(float*, int32_t, int32_t)> pullMidi_{"midi", "midiHost_pullOutput"};
NativeEntry<void (*)(MidiHostLogSink, void*)> setMidiLog_{"midi", "midiHost_setLogSink"};

// What the mixer should hold ahead of it: enough for a frame that comes late, little enough to keep the delay small.
constexpr double kAheadSeconds = 0.05;

std::unique_ptr<NativeAudioLink>& theLink() {
    static std::unique_ptr<NativeAudioLink> link;
    return link;
}

uint64_t appClock(void*) { return uint64_t(Time::sinceStart() * 1000.0); }

void logFromLibrary(void*, int32_t level, const char* text) {
    logLine(level >= 2 ? LogLevel::Error : level == 1 ? LogLevel::Warning : LogLevel::Info, text ? text : "");
}

void deliver(const std::string& method, const std::string& text) {
    AndroidCallbackHelper& helper = AndroidCallbackHelper::instance();
    using Handler = void (AndroidCallbackHelper::*)(const std::string&);
    static const std::pair<const char*, Handler> handlers[] = {
        {"playCallFromJava", &AndroidCallbackHelper::playCallFromJava},
        {"staveCallFromJava", &AndroidCallbackHelper::staveCallFromJava},
        {"tunerCallFromJava", &AndroidCallbackHelper::tunerCallFromJava},
        {"chordCallFromJava", &AndroidCallbackHelper::chordCallFromJava},
        {"volumeCallFromJava", &AndroidCallbackHelper::volumeCallFromJava},
        {"audioDelayCallFromJava", &AndroidCallbackHelper::audioDelayCallFromJava},
        {"volumeChangeFromJava", &AndroidCallbackHelper::volumeChangeFromJava},
        {"headsetStatusCallFromJava", &AndroidCallbackHelper::headsetStatusCallFromJava}};
    for (auto& [name, handler] : handlers)
        if (method == name) return (helper.*handler)(text);
    logError("no receiver for the audio message {}", method);
}

// The library's work in flight (an encoding) holds a headless clock until it ends; what is still held when the link
// goes is let go then.
std::atomic<int>& workHeld() {
    static std::atomic<int> held{0};
    return held;
}

void workFromLibrary(void*, int32_t begins) {
    if (begins) {
        if (!Engine::exists()) return;
        ++workHeld();
        Engine::current().beginIo();
        return;
    }
    for (int held = workHeld().load(); held > 0;)
        if (workHeld().compare_exchange_weak(held, held - 1)) {
            if (Engine::exists()) Engine::current().endIo();
            return;
        }
}

// The libraries may send from any thread; the receiver runs on the main thread.
void messageFromLibrary(void*, const char* object, const char* method, const char* text) {
    if (!method || !Engine::exists()) return;
    Engine::current().messages().post([m = std::string(method), t = std::string(text ? text : "")] { deliver(m, t); });
}

} // namespace

struct NativeAudioLink::Impl {
    std::shared_ptr<AudioStreamBuffer> stream = std::make_shared<AudioStreamBuffer>(Mixer::kRate / 2);
    VoiceHandle voice;
    std::vector<float> native, midi;
    bool engineListens = false, testListens = false, tapped = false;
};

// Who listens, kept while no link exists yet.
bool& pendingEngine() {
    static bool on = false;
    return on;
}
bool& pendingTest() {
    static bool on = false;
    return on;
}

NativeAudioLink::NativeAudioLink() : impl(std::make_unique<Impl>()) {}

NativeAudioLink::~NativeAudioLink() {
    if (!AudioSystem::exists()) return;
    AudioSystem& audio = AudioSystem::get();
    audio.mixer().release(impl->voice);
}

bool NativeAudioLink::connected() { return theLink() != nullptr; }

void NativeAudioLink::connect() {
    if (theLink() || !Engine::exists()) return;
    theLink().reset(new NativeAudioLink());
    NativeAudioLink& link = *theLink();
    AudioSystem& audio = AudioSystem::get();
    link.impl->voice = audio.mixer().acquire();
    audio.mixer().setStream(link.impl->voice, link.impl->stream);
    audio.mixer().play(link.impl->voice);
    link.impl->engineListens = pendingEngine();
    link.impl->testListens = pendingTest();
    link.updateTap();
    Engine::current().addStep(Stage::Messages, bind(&link, &NativeAudioLink::frame));
    // The libraries are loaded by their first call, not here: a start that plays and hears nothing through them
    // does not pay for loading them and everything they link. They get their sinks and clock before that call.
    NativeLibrary::whenOpened(kAudioLibrary, [] {
        if (!theLink()) return;
        try {
            setMessageSink_(&messageFromLibrary, nullptr);
            setClock_(&appClock, nullptr);
            setAudioLog_(&logFromLibrary, nullptr);
            setWorkSink_(&workFromLibrary, nullptr);
        } catch (const NativeBindingError& error) { logError("the audio library cannot be reached: {}", error.what()); }
    });
    NativeLibrary::whenOpened(kMidiLibrary, [] {
        if (!theLink()) return;
        try {
            setMidiLog_(&logFromLibrary, nullptr);
        } catch (const NativeBindingError& error) { logError("the MIDI library cannot be reached: {}", error.what()); }
    });
}

void NativeAudioLink::disconnect() {
    if (!theLink()) return;
    // A library that was never loaded holds nothing of the app's.
    if (NativeLibrary::opened(kAudioLibrary)) {
        setMessageSink_(nullptr, nullptr);
        setClock_(nullptr, nullptr);
        setAudioLog_(nullptr, nullptr);
        setWorkSink_(nullptr, nullptr);
    }
    for (int held = workHeld().exchange(0); held > 0 && Engine::exists(); --held) Engine::current().endIo();
    if (NativeLibrary::opened(kMidiLibrary)) setMidiLog_(nullptr, nullptr);
    theLink().reset();
}

void NativeAudioLink::preloadLibraries() { NativeLibrary::preload(kAudioLibrary); }

void NativeAudioLink::setRecordFile(const std::string& path) {
    // Told the library as soon as it is loaded; setting the file alone does not load it.
    NativeLibrary::whenOpened(kAudioLibrary, [path] {
        try {
            setRecordFile_(path.c_str());
        } catch (const NativeBindingError& error) {
            logError("the audio library's record file cannot be set: {}", error.what());
        }
    });
}

void NativeAudioLink::setListening(Listener who, bool on) {
    (who == Listener::Engine ? pendingEngine() : pendingTest()) = on;
    if (NativeAudioLink* link = theLink().get()) {
        (who == Listener::Engine ? link->impl->engineListens : link->impl->testListens) = on;
        link->updateTap();
    }
}

void NativeAudioLink::updateTap() {
    bool wanted = impl->engineListens || impl->testListens;
    if (wanted == impl->tapped || !AudioSystem::exists()) return;
    Microphone& microphone = AudioSystem::get().microphone();
    if (wanted) microphone.addTap(bind(this, &NativeAudioLink::heard));
    else microphone.removeTap(bind(this, &NativeAudioLink::heard));
    impl->tapped = wanted;
}

void NativeAudioLink::heard(std::span<const float> frames) {
    if (!frames.empty()) pushInput_(frames.data(), int32_t(frames.size()), Microphone::kRate);
}

void NativeAudioLink::frame() {
    // Until something has called a library, it has nothing to play.
    const bool audio = NativeLibrary::opened(kAudioLibrary), synthesizer = NativeLibrary::opened(kMidiLibrary);
    if (!audio && !synthesizer) return;
    // Keep the mixer's stream a little ahead of what it plays.
    size_t wanted = size_t(kAheadSeconds * Mixer::kRate);
    size_t have = impl->stream->availableFrames();
    if (have >= wanted) return;
    size_t frames = std::min(wanted - have, impl->stream->freeFrames());
    if (frames == 0) return;
    std::vector<float>& native = impl->native;
    std::vector<float>& midi = impl->midi;
    native.assign(frames * 2, 0.0f);
    midi.assign(frames * 2, 0.0f);
    if (audio) pullOutput_(native.data(), int32_t(frames), Mixer::kRate);
    if (synthesizer) pullMidi_(midi.data(), int32_t(frames), Mixer::kRate);
    // The accompaniment from the synthesizer is played sound too, for echo suppression.
    if (audio) pushPlayback_(midi.data(), int32_t(frames), Mixer::kRate);
    float* out = native.data();
    const float* synth = midi.data();
    for (size_t i = 0, n = native.size(); i < n; ++i) out[i] = std::clamp(out[i] + synth[i], -1.0f, 1.0f);
    impl->stream->write(native);
}

} // namespace pellomar
