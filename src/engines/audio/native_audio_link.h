// Connects the native audio and MIDI libraries to the app's sound, as the device's host does: the microphone's frames
// go in, what they play goes out through the mixer, the app's clock is theirs, and their messages reach
// AndroidCallbackHelper on the main thread.
#pragma once

#include "platform/base/lifetime.h"

#include <memory>
#include <span>
#include <string>

namespace pellomar {

class NativeAudioLink : public Trackable {
public:
    /// Once, at start-up, after the engine exists. Later calls do nothing.
    static void connect();
    static bool connected();
    /// Hands the libraries back to no host (at exit, and between tests).
    static void disconnect();
    /// The microphone is open only while something listens: the engine between start and pause, or the delay test.
    enum class Listener { Engine, DelayTest };
    static void setListening(Listener who, bool on);
    /// Maps the audio library and what it links, ahead of a screen that may call it (see `NativeLibrary::preload`).
    /// Blocking: for a worker.
    static void preloadLibraries();
    /// Where the audio engine writes the sound that belongs to a camera capture.
    static void setRecordFile(const std::string& path);

    ~NativeAudioLink() override;

private:
    NativeAudioLink();
    void frame();
    void heard(std::span<const float> frames);
    void updateTap();

    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace pellomar
