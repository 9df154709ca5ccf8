/*
 * Keeps the mix moving from one of two drivers: the sound card's callback, or the end-of-frame
 * step, which renders the frames due on the app's clock. The first use builds the system, and each
 * access hooks it into the current engine if needed. A worker thread opens the card paused, and
 * the main thread picks the result out of the future and unpauses it. Because the step looks for a
 * card before it renders, the two drivers do not run the mixer at the same time.
 */
#include "platform/audio/audio_system.h"

#include "platform/audio/microphone.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/base/thread_pool.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>

namespace pellomar {

namespace {
constexpr std::size_t kClockBlock = 1024;
std::unique_ptr<AudioSystem> instance;

void mixerCallback(void* self, Uint8* bytes, int length);

/// Starts the sound system and opens the card, paused; 0 when there is none. Any thread, one at a time.
SDL_AudioDeviceID openOutput(Mixer* mixer) {
    // Static, so a system that is shut down and made again does not repeat the warning.
    static bool toldNoDevice = false;
    auto say = [&](const char* what) {
        if (!toldNoDevice) logWarning("sound: {} ({}); running silently on the app's clock", what, SDL_GetError());
        toldNoDevice = true;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        say("no sound system");
        return 0;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = Mixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = Mixer::kChannels;
    want.samples = 1024;
    want.callback = &mixerCallback;
    want.userdata = mixer;
    // With no allowed changes SDL converts by itself, so the callback gets the rate, format and
    // channel count asked for.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!id) {
        say("no sound card");
        // Balances the init above, since the destructor quits the subsystem only for a card that
        // was taken.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return id;
}
} // namespace

struct AudioSystem::Device {
    SDL_AudioDeviceID id = 0;
};

namespace {
void mixerCallback(void* self, Uint8* bytes, int length) {
    auto* mixer = static_cast<Mixer*>(self);
    // SDL counts bytes: with two channels of 4-byte floats, 8192 bytes are 1024 frames.
    mixer->render(reinterpret_cast<float*>(bytes),
                  static_cast<std::size_t>(length) / (sizeof(float) * Mixer::kChannels));
}
} // namespace

AudioSystem& AudioSystem::get() {
    if (!instance) instance.reset(new AudioSystem());
    instance->attach();
    return *instance;
}

void AudioSystem::shutdown() { instance.reset(); }
bool AudioSystem::exists() { return instance != nullptr; }

Mixer& mixer() { return AudioSystem::get().mixer(); }
Microphone& microphone() { return AudioSystem::get().microphone(); }

AudioSystem::AudioSystem()
    : mixer_(std::make_unique<Mixer>()), microphone_(std::make_unique<Microphone>()),
      scratch_(std::make_unique<float[]>(kClockBlock * Mixer::kChannels)) {}

AudioSystem::~AudioSystem() {
    microphone_.reset(); // closes its input before the subsystem goes
    // The opening thread still uses the mixer, so it must finish first; a card it delivers is then
    // closed below, before the mixer is freed.
    takeOpened(true);
    if (device_) {
        SDL_CloseAudioDevice(device_->id);
        device_.reset();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioSystem::hasDevice() const { return device_ != nullptr; }

// Adds the steps once per engine. Resetting the clock start makes the next step count from its own
// time, not from the previous engine's.
void AudioSystem::attach() {
    if (!Engine::exists() || engine_.get() == &engine()) return;
    engine_ = Ref<Trackable>(&engine());
    engine().addStep(Stage::Devices, bind(this, &AudioSystem::hear));
    engine().addStep(Stage::EndOfFrame, bind(this, &AudioSystem::step));
    clockStart_ = -1;
}

void AudioSystem::ensureDevice() {
    if (device_ || deviceTried_ || !Engine::exists() || engine().headless()) return;
    // Stays set after a failure, so one system tries the card once.
    deviceTried_ = true;
    opening_ = std::async(std::launch::async, [mixer = mixer_.get()] {
        const SDL_AudioDeviceID id = openOutput(mixer);
        releaseThreadLocals();
        loop_rest::wake();
        return std::uint32_t(id);
    });
}

void AudioSystem::waitForDevice() { takeOpened(true); }

void AudioSystem::takeOpened(bool wait) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // Taking the result empties the future, so the card counts as settled whether it opened or
    // not.
    const SDL_AudioDeviceID id = opening_.get();
    if (!id) return;
    device_ = std::make_unique<Device>();
    device_->id = id;
    SDL_PauseAudioDevice(id, 0);
}

void AudioSystem::step() {
    takeOpened();
    const double now = Time::sinceStart();
    if (!device_) {
        // No card: the mix is rendered on the app's clock, so that positions, ends and captures follow it.
        if (clockStart_ < 0) {
            clockStart_ = now;
            clockRendered_ = 0;
        }
        auto due = static_cast<std::uint64_t>((now - clockStart_) * Mixer::kRate);
        // After a stall of three seconds the first two are skipped and one is rendered.
        if (due > clockRendered_ + Mixer::kRate) clockRendered_ = due - Mixer::kRate; // a long stall is not made up
        // A window's sound card opens once the mix first holds a sound: the rest of that sound plays on it.
        const bool listen = !deviceTried_ && Engine::exists() && !engine().headless();
        bool heard = false;
        while (clockRendered_ < due) {
            std::size_t n = std::min<std::uint64_t>(kClockBlock, due - clockRendered_);
            mixer_->render(scratch_.get(), n);
            // Only non-zero samples count: a voice playing at volume 0 does not open the card.
            if (listen && !heard)
                heard =
                    std::any_of(scratch_.get(), scratch_.get() + n * Mixer::kChannels, [](float v) { return v != 0; });
            clockRendered_ += n;
        }
        if (heard) ensureDevice();
    }
    mixer_->collect();
}

void AudioSystem::hear() {
    // Done before the pump, so that a microphone waiting for the card can see it settled in the
    // same frame.
    takeOpened();
    microphone_->pump(Time::sinceStart());
}

} // namespace pellomar
