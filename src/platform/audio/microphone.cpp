/*
 * Collects mono frames once per pump, from the capture device or from a queue of fed samples
 * padded with silence, and hands them to the recording clip and the taps. The capture callback
 * writes into a ring that the pump empties, so clip and taps are touched on the pumping thread
 * alone. Opening happens in stages: wait until the sound card is settled, open the input paused on
 * a worker thread, then take it in a later pump. The first feed switches the input over to the
 * queue for good.
 */
#include "platform/audio/microphone.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_decode.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/mixer.h"
#include "platform/base/log.h"
#include "platform/base/loop_rest.h"
#include "platform/base/thread_pool.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace pellomar {

namespace {
constexpr double kMaxGapSeconds = 0.5; // a longer stall of the frame loop is not made up for
constexpr const char* kFeedDevice = "Pellomar microphone feed";
} // namespace

// The ring is the meeting point of two threads: the capture callback writes it and the pump reads
// it.
struct Microphone::Device {
    SDL_AudioDeviceID id = 0;
    AudioStreamBuffer ring{Microphone::kRate}; // one second, as stereo pairs holding the same value

    static void callback(void* self, Uint8* bytes, int length) {
        auto* mic = static_cast<Microphone*>(self);
        mic->deviceFrames({reinterpret_cast<const float*>(bytes), static_cast<std::size_t>(length) / sizeof(float)});
    }
};

Microphone::Microphone() = default;

Microphone::~Microphone() {
    // The opening thread holds a pointer to this object, so it has to finish before anything is
    // torn down.
    takeOpened(true);
    closeDevice();
}

std::vector<std::string> Microphone::devices() const {
    std::vector<std::string> out;
    // Listing may block: SDL can name inputs only once its audio side is up, so the sound card is
    // opened and waited for first.
    if (!feedMode_ && AudioSystem::exists()) {
        AudioSystem::get().ensureDevice();
        AudioSystem::get().waitForDevice();
    }
    if (!feedMode_ && SDL_WasInit(SDL_INIT_AUDIO)) {
        int n = SDL_GetNumAudioDevices(1);
        for (int i = 0; i < n; ++i)
            if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
    }
    if (out.empty()) out.emplace_back(kFeedDevice);
    return out;
}

AudioClip* Microphone::start(bool loop, int seconds, int rate) {
    rate = std::clamp(rate, kMinRate, kMaxRate);
    seconds = std::clamp(seconds, 1, 3600);
    // Replaces, and so frees, the clip of the previous start; pointers to that one are dead from
    // here on.
    recording_ =
        AudioClip::create("Microphone", static_cast<std::size_t>(seconds) * static_cast<std::size_t>(rate), 1, rate);
    recordingOn_ = true;
    loop_ = loop;
    // At 16000 Hz this is one third, so one heard frame in three is written to the clip.
    recordStep_ = static_cast<double>(rate) / kRate;
    recordPos_ = 0;
    recordWritten_ = 0;
    if (!feedMode_) openDevice();
    return recording_.get();
}

void Microphone::end() {
    // The clip and its write count remain readable after the end. The input stays open as long as
    // a live tap needs it.
    recordingOn_ = false;
    if (!open()) closeDevice();
}

std::int64_t Microphone::position() const {
    if (!recording_ || recording_->samples() == 0) return 0;
    auto length = static_cast<std::int64_t>(recording_->samples());
    // With 48000 samples in the clip and 50000 written, a looping recording stands at 2000; one
    // that does not loop stops at 48000.
    return loop_ ? recordWritten_ % length : std::min(recordWritten_, length);
}

void Microphone::addTap(Tap tap) {
    // A tap equal to one already listed is ignored, so it does not hear the same frames twice.
    for (auto& t : taps_)
        if (t == tap) return;
    taps_.push_back(std::move(tap));
    if (!feedMode_) openDevice();
}

void Microphone::removeTap(const Tap& tap) {
    std::erase_if(taps_, [&](const Tap& t) { return t == tap; });
    if (!open()) closeDevice();
}

// Taps whose target is gone do not count, even before they are erased from the list.
bool Microphone::open() const {
    if (recordingOn_) return true;
    for (auto& t : taps_)
        if (t.live()) return true;
    return false;
}

// --- feeds -----------------------------------------------------------------------------------------------------------

void Microphone::feed(const PcmData& pcm) {
    // An input still being opened at this moment is not reached by the close; it is closed when
    // its result is taken, because feed mode is on by then.
    if (!feedMode_) {
        feedMode_ = true;
        closeDevice();
    }
    std::size_t frames = pcm.frames();
    if (frames == 0) return;
    double step = static_cast<double>(pcm.sampleRate) / kRate;
    int ch = pcm.channels;
    // Resamples by taking the source frame at or before each position, without blending: at 24000
    // Hz the step is 0.5 and each frame is queued twice. Channels are averaged into one.
    for (double pos = 0; pos < static_cast<double>(frames); pos += step) {
        std::size_t i = static_cast<std::size_t>(pos);
        float v = 0;
        for (int c = 0; c < ch; ++c) v += pcm.samples[i * ch + c];
        feed_.push_back(v / static_cast<float>(ch));
    }
}

void Microphone::feedTone(float hz, float seconds, float amplitude, float toHz) {
    PcmData pcm;
    pcm.sampleRate = kRate;
    auto n = static_cast<std::size_t>(std::max(seconds, 0.f) * kRate);
    pcm.samples.resize(n);
    // Without a target pitch the ratio is 1 and the tone holds its pitch.
    const double ratio = toHz > 0 && hz > 0 ? static_cast<double>(toHz) / hz : 1;
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        pcm.samples[i] = amplitude * static_cast<float>(std::sin(phase));
        const double along = static_cast<double>(i) / static_cast<double>(n);
        // Adding up the phase keeps the wave unbroken while the pitch moves. The power makes the
        // glide even in pitch: from 220 to 880 Hz the ratio is 4, and halfway along the tone is at
        // 440 Hz.
        phase += 2 * std::numbers::pi * hz * std::pow(ratio, along) / kRate;
    }
    feed(pcm);
}

void Microphone::feedSilence(float seconds) {
    PcmData pcm;
    pcm.sampleRate = kRate;
    // Silence is queued as real zero samples, so sounds fed later wait behind it.
    pcm.samples.assign(static_cast<std::size_t>(std::max(seconds, 0.f) * kRate), 0.f);
    feed(pcm);
}

bool Microphone::feedFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        logError("microphone: cannot read {}", path);
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto clip = decodeAudio(path, std::as_bytes(std::span(bytes)));
    if (!clip) return false;
    feed(*clip->pcm());
    return true;
}

double Microphone::pendingFeedSeconds() const { return static_cast<double>(feed_.size()) / kRate; }

void Microphone::hushFeed() {
    // Five milliseconds of fade, so that the stop is no click.
    const std::size_t fade = std::min(feed_.size(), static_cast<std::size_t>(kRate / 200));
    // Keeps the front of the queue, which is what would be heard next: at most 240 frames. The
    // gain then falls from 1 on the first frame to 1/240 on the last.
    feed_.resize(fade);
    for (std::size_t i = 0; i < fade; ++i) feed_[i] *= static_cast<float>(fade - i) / static_cast<float>(fade);
}

// --- pumping ---------------------------------------------------------------------------------------------------------

void Microphone::deviceFrames(std::span<const float> mono) {
    if (!device_) return;
    // The ring holds stereo pairs, so each sample is doubled, in small blocks on the stack to
    // spare the callback an allocation. When the ring is full, the frames that do not fit are
    // dropped.
    float pair[2 * 256];
    for (std::size_t at = 0; at < mono.size();) {
        std::size_t n = std::min<std::size_t>(256, mono.size() - at);
        for (std::size_t i = 0; i < n; ++i) pair[2 * i] = pair[2 * i + 1] = mono[at + i];
        device_->ring.write({pair, 2 * n});
        at += n;
    }
}

void Microphone::pump(double now) {
    if (awaitingCard_ && AudioSystem::exists() && AudioSystem::get().deviceSettled()) {
        // Cleared before the call, as opening may set it again.
        awaitingCard_ = false;
        if (open()) openDevice();
    }
    takeOpened();
    // The first pump counts no time. The time is noted even while the input is closed, so
    // reopening does not owe the frames of the closed period.
    double elapsed = lastPump_ < 0 ? 0 : std::clamp(now - lastPump_, 0.0, kMaxGapSeconds);
    lastPump_ = now;
    if (!open()) {
        owed_ = 0;
        return;
    }
    scratch_.clear();
    if (device_ && device_->id) {
        float pair[512];
        // Both halves of a pair are equal, so one is enough.
        while (std::size_t got = device_->ring.read({pair, 512}))
            for (std::size_t i = 0; i < got; ++i) scratch_.push_back(pair[2 * i]);
    } else {
        // A feed, or no card: the input runs on the app's clock.
        owed_ += elapsed * kRate;
        // The fraction of a frame is carried over: 0.0167 seconds are 801.6 frames, so 801 are
        // heard now and 0.6 is added to the next pump.
        auto n = static_cast<std::size_t>(owed_);
        owed_ -= static_cast<double>(n);
        // Filled with zeros first, so whatever the feed cannot cover is heard as silence.
        scratch_.resize(n, 0.f);
        std::size_t fromFeed = std::min(n, feed_.size());
        std::copy_n(feed_.begin(), fromFeed, scratch_.begin());
        feed_.erase(feed_.begin(), feed_.begin() + static_cast<std::ptrdiff_t>(fromFeed));
    }
    if (!scratch_.empty()) deliver(scratch_);
}

void Microphone::deliver(std::span<const float> frames) {
    if (recordingOn_ && recording_) {
        auto length = static_cast<std::int64_t>(recording_->samples());
        auto& samples = recording_->pcm()->samples;
        for (float v : frames) {
            recordPos_ += recordStep_;
            // The rate is clamped to at most that of the heard frames, so a heard frame is written
            // at most once.
            while (recordPos_ >= 1) {
                recordPos_ -= 1;
                // A full clip is noticed when the next sample is due, so recording still counts as
                // on until then.
                if (!loop_ && recordWritten_ >= length) {
                    recordingOn_ = false; // full
                    break;
                }
                samples[static_cast<std::size_t>(recordWritten_ % length)] = v;
                ++recordWritten_;
            }
            if (!recordingOn_) break;
        }
    }
    for (std::size_t i = 0; i < taps_.size(); ++i) {
        // A tap may add or remove taps while it runs. The copy survives a change of the list, and
        // the index is checked against the current size.
        Tap tap = taps_[i];
        tap(frames);
    }
    std::erase_if(taps_, [](const Tap& t) { return !t.live(); });
}

// --- device ----------------------------------------------------------------------------------------------------------

void Microphone::openDevice() {
    // A failed attempt is remembered, so later recordings and taps do not try again and run on the
    // clock.
    if (device_ || opening_.valid() || deviceFailed_ || feedMode_) return;
    if (AudioSystem::exists()) {
        AudioSystem& system = AudioSystem::get();
        system.ensureDevice();
        // The input is opened once the sound system is up; the next pump after that starts it.
        if (!system.deviceSettled()) {
            awaitingCard_ = true;
            return;
        }
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) { // only when the sound card is in use at all
        deviceFailed_ = true;
        return;
    }
    opening_ = std::async(std::launch::async, [this] {
        SDL_AudioSpec want{}, have{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;
        want.callback = &Device::callback;
        want.userdata = this;
        // Opened paused: nothing calls back before the main thread has taken it.
        const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        if (!id) logWarning("microphone: no input device ({}); the microphone hears silence", SDL_GetError());
        releaseThreadLocals();
        loop_rest::wake();
        return std::uint32_t(id);
    });
}

void Microphone::takeOpened(bool wait) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    const SDL_AudioDeviceID id = opening_.get();
    if (!id) {
        // From now on the pump takes its clock branch, which yields silence.
        deviceFailed_ = true;
        return;
    }
    // Let go of meanwhile, or fed instead: it is closed again before it is heard.
    if (!open() || feedMode_) {
        SDL_CloseAudioDevice(id);
        return;
    }
    auto device = std::make_unique<Device>();
    device->id = id;
    // Must be in place before the device is unpaused, since the callback drops frames while there
    // is no device.
    device_ = std::move(device);
    SDL_PauseAudioDevice(id, 0);
}

void Microphone::closeDevice() {
    awaitingCard_ = false;
    if (!device_) return;
    // SDL stops the callback before the close returns, so the ring can be freed after it.
    if (device_->id) SDL_CloseAudioDevice(device_->id);
    device_.reset();
}

} // namespace pellomar
