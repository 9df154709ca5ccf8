// The app's sound: the mixer on the sound card, or on the app's clock when headless or without a card, and the
// microphone. Made on first use; it hooks itself into the engine's frame. A window's sound card is opened when the mix
// first holds a sound or the microphone first listens, not at start: opening it (and finding there is none) takes a
// tenth of a second and more, and a screen that plays nothing never needs it. It is opened on a thread of its own, so
// that a screen's first frame does not wait for it, and taken on the main thread once open. Until then the mix runs
// on the clock.
#pragma once

#include "platform/audio/microphone.h"
#include "platform/audio/mixer.h"
#include "platform/base/lifetime.h"

#include <cstdint>
#include <future>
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
    /// Whether a sound card plays the mix; false when headless, before the first sound or when none could be opened.
    bool hasDevice() const;
    /// Starts opening the sound card, if this run has a window and it was not tried yet; it plays once open.
    void ensureDevice();
    /// Whether no opening of the sound card is under way: it is open, failed, or was never tried.
    bool deviceSettled() const { return !opening_.valid(); }
    /// Waits for a sound card being opened and takes it (main thread), for what must know at once what is there.
    void waitForDevice();

    /// At the start of a frame: hands out the microphone frames heard since the last one.
    void hear();
    /// At the end of a frame: renders the mix on the app's clock when no card does and frees what the mixer no longer
    /// reads.
    void step();

    ~AudioSystem() override;

private:
    AudioSystem();
    void attach();
    /// Takes the sound card once the thread opening it is done (main thread).
    void takeOpened(bool wait = false);

    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<Microphone> microphone_;
    struct Device;
    std::unique_ptr<Device> device_;
    bool deviceTried_ = false;
    /// The card being opened: its device, 0 when none could be.
    std::future<std::uint32_t> opening_;
    Ref<Trackable> engine_;
    double clockStart_ = -1;
    std::uint64_t clockRendered_ = 0;
    std::unique_ptr<float[]> scratch_;
};

/// The mixer and microphone of the one sound system.
Mixer& mixer();
Microphone& microphone();

} // namespace pellomar
