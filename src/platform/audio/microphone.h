// The microphone: one input, heard from the sound card, or from a feed (a file, a tone, silence) on the app's clock.
//
// Frames arrive on the main thread at the start of each frame, before its messages. They go into the recording clip,
// if one is recording, and to every tap: the plain frame source that the native audio libraries' host side reads.
// The card's input is opened on a thread of its own, after the sound card, and taken on the main thread once open:
// until then the microphone hears silence on the app's clock, as it does without a card.
#pragma once

#include "platform/base/callback.h"
#include "platform/base/lifetime.h"

#include <cstdint>
#include <deque>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace pellomar {

class AudioClip;
struct PcmData;

class Microphone : public Trackable {
public:
    /// Rate of the frames that taps receive (mono).
    static constexpr int kRate = 48000;

    Microphone();
    ~Microphone() override;

    /// The devices that can be opened; one stand-in name when the input is a feed or there is no card.
    std::vector<std::string> devices() const;
    /// The rates a recording may ask for.
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 48000;

    /// Starts recording into a new clip of `seconds` at `rate` (clamped to the range above), looping over the clip
    /// when `loop` is set, else stopping once it is full. The clip stays owned by the microphone until the next start.
    AudioClip* start(bool loop, int seconds, int rate);
    void end();
    bool isRecording() const { return recording_ != nullptr && recordingOn_; }
    /// Frames written into the recording clip so far, wrapped to its length.
    std::int64_t position() const;
    AudioClip* recording() const { return recording_.get(); }

    using Tap = Callback<void(std::span<const float> frames)>;
    /// Adds a receiver of every frame heard (mono, `kRate`); while any tap or recording is on, the input is open.
    void addTap(Tap tap);
    void removeTap(const Tap& tap);

    // Feeds. Once any is given, the microphone hears the feeds instead of the card, from the moment it is open:
    // queued sounds one after another, then silence.
    /// Hears decoded samples (any rate, mono or stereo).
    void feed(const PcmData& pcm);
    /// Hears a sine tone; with `toHz` it glides there, evenly in pitch and with its phase unbroken, as a voice slides.
    void feedTone(float hz, float seconds, float amplitude = 0.5f, float toHz = 0);
    /// Hears a sound file; false (and a log line) when it cannot be read.
    bool feedFile(const std::string& path);
    /// Hears silence for a while (a pause between sung notes).
    void feedSilence(float seconds);
    /// Seconds of fed sound still waiting to be heard.
    double pendingFeedSeconds() const;
    /// Lets the fed sound not yet heard fade out at once, as a voice that stops: silence follows.
    void hushFeed();

    /// Main thread, once a frame: takes what was heard since the last pump.
    void pump(double now);

    /// Output side of a sound card's capture callback (any thread).
    void deviceFrames(std::span<const float> mono);
    /// Whether the card's input is open and heard.
    bool hearsDevice() const { return device_ != nullptr; }

private:
    bool open() const;
    void deliver(std::span<const float> frames);
    void openDevice();
    /// Takes the input once the thread opening it is done, or closes it when it is no longer wanted (main thread).
    void takeOpened(bool wait = false);
    void closeDevice();

    std::unique_ptr<AudioClip> recording_;
    bool recordingOn_ = false;
    bool loop_ = false;
    double recordStep_ = 1; // recording frames per heard frame
    double recordPos_ = 0;  // fractional frame in the recording
    std::int64_t recordWritten_ = 0;
    std::vector<Tap> taps_;

    bool feedMode_ = false;
    std::deque<float> feed_;
    double lastPump_ = -1;
    double owed_ = 0;

    struct Device;
    std::unique_ptr<Device> device_;
    bool deviceFailed_ = false;
    /// Wanted while the sound card is still being opened: the input follows it.
    bool awaitingCard_ = false;
    /// The input being opened: its device, 0 when none could be.
    std::future<std::uint32_t> opening_;
    std::vector<float> scratch_;
};

} // namespace pellomar
