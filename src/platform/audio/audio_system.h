// The app's sound: the mixer on the sound card, or on the app's clock when headless or without a card, and the
// microphone. Made on first use; it hooks itself into the engine's frame.
#pragma once

#include "platform/audio/microphone.h"
#include "platform/audio/mixer.h"
#include "platform/base/lifetime.h"

#include <cstdint>
#include <memory>

namespace pellomar {

class Mixer;
class Microphone;

class AudioSystem : public Trackable {
public:
    /// The one sound system; joins the current engine's frame if it has not yet.
    static AudioSystem& get();
    /// Closes the devices and drops the system (at exit, and between tests).
    static void shutdown();
    static bool exists();

    Mixer& mixer() { return *mixer_; }
    Microphone& microphone() { return *microphone_; }
    /// Whether a sound card plays the mix; false when headless or when none could be opened.
    bool hasDevice() const;

    /// At the start of a frame: hands out the microphone frames heard since the last one.
    void hear();
    /// At the end of a frame: renders the mix on the app's clock when no card does and frees what the mixer no longer
    /// reads.
    void step();

    ~AudioSystem() override;

private:
    AudioSystem();
    void attach();
    void openDevice();

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Microphone> microphone_;
    struct Device;
    std::unique_ptr<Device> device_;
    Ref<Trackable> engine_;
    double clockStart_ = -1;
    std::uint64_t clockRendered_ = 0;
    std::unique_ptr<float[]> scratch_;
};

/// The mixer and microphone of the one sound system.
Mixer& mixer();
Microphone& microphone();

} // namespace pellomar
