// The sound mixer: many voices summed into one stereo output at a fixed rate.
//
// The main thread owns the voices and changes them through atomics; the output (the sound card's callback, or the
// frame loop when there is no card) calls `render`, which takes no lock and allocates nothing. Samples that a voice
// stops using are released on the main thread, once no render can still be reading them.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace pellomar {

struct PcmData;

/// A single-producer, single-consumer ring of stereo frames at the mixer's rate: how decoded streams (a video's
/// sound) reach the mixer. The producer is a decoder thread, the consumer the render.
class AudioStreamBuffer {
public:
    explicit AudioStreamBuffer(std::size_t capacityFrames);

    /// Producer side. Writes what fits; returns the frames written.
    std::size_t write(std::span<const float> stereo);
    std::size_t freeFrames() const;
    /// Consumer side. Reads up to the frames asked for; returns the frames read.
    std::size_t read(std::span<float> stereo);
    std::size_t availableFrames() const;
    /// Frames the consumer has taken since the last `reset`: the stream's clock.
    std::uint64_t consumedFrames() const { return consumed_.load(std::memory_order_acquire); }
    /// Whether a producer has written to it yet: a stream nothing has fed is silence that needs no looking after.
    bool fed() const { return fed_.load(std::memory_order_relaxed); }
    /// Drops what is buffered and restarts the clock at `frames`. Only while neither side runs (the voice paused and
    /// the producer waiting), as a seek does.
    void reset(std::uint64_t frames = 0);

private:
    std::vector<float> data_;
    std::size_t capacity_;
    std::atomic<std::uint64_t> head_{0}; // frames written
    std::atomic<std::uint64_t> tail_{0}; // frames read
    std::atomic<std::uint64_t> consumed_{0};
    std::atomic<bool> fed_{false};
};

struct VoiceHandle {
    int index = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return index >= 0; }
    friend bool operator==(const VoiceHandle&, const VoiceHandle&) = default;
};

class Mixer {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    static constexpr int kVoices = 128;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;

    // Main thread. A stale or empty handle is ignored (reads give defaults).
    VoiceHandle acquire();
    void release(VoiceHandle voice);
    void setClip(VoiceHandle voice, std::shared_ptr<PcmData> pcm);
    void setStream(VoiceHandle voice, std::shared_ptr<AudioStreamBuffer> stream);
    void play(VoiceHandle voice);
    void pause(VoiceHandle voice);
    /// Pauses and rewinds to the start.
    void stop(VoiceHandle voice);
    bool playing(VoiceHandle voice) const;
    void setLoop(VoiceHandle voice, bool loop);
    void setVolume(VoiceHandle voice, float volume);
    /// Seconds into the clip; a new position takes effect at the next render.
    double position(VoiceHandle voice) const;
    void setPosition(VoiceHandle voice, double seconds);
    /// Plays samples once on a voice of its own, which is given back when they end. Returns false when every
    /// voice is busy.
    bool playOneShot(std::shared_ptr<PcmData> pcm, float volume);
    int voicesInUse() const;
    /// Voices sounding now (one-shots included), for checks that a screen left nothing playing.
    int voicesPlaying() const;
    /// Voices sounding now that the main thread must look after: a clip that ends (or a one-shot to give back) and a
    /// stream that is being fed. A looping clip plays on by itself.
    int voicesTended() const;

    /// The app's volume over every voice, and a mute for pauses.
    void setMasterVolume(float volume) { master_.store(volume, std::memory_order_relaxed); }
    float masterVolume() const { return master_.load(std::memory_order_relaxed); }
    /// Holds every voice where it is (silence goes out meanwhile), for the app's pause.
    void setPaused(bool paused) { paused_.store(paused, std::memory_order_relaxed); }
    bool paused() const { return paused_.load(std::memory_order_relaxed); }

    /// Releases samples that no render can still read, and gives back finished one-shot voices. Once a frame.
    void collect();

    /// Output side: fills `frames` stereo frames. Lock-free and allocation-free.
    void render(float* out, std::size_t frames);

    /// Keeps the last `seconds` of output, so that tests and headless runs can hear what was played.
    void startCapture(double seconds);
    /// The kept output in order, stereo interleaved, and clears it; capture goes on.
    std::vector<float> takeCapture();
    void stopCapture();

private:
    struct Voice;
    Voice* find(VoiceHandle handle) const;
    void retire(std::shared_ptr<void> keep);
    void mixVoice(Voice& v, float* out, std::size_t frames);

    std::unique_ptr<Voice[]> voices_;
    std::atomic<float> master_{1.f};
    std::atomic<bool> paused_{false};
    std::atomic<std::uint64_t> renderBegun_{0};
    std::atomic<std::uint64_t> renderEnded_{0};
    struct Retired {
        std::shared_ptr<void> keep;
        std::uint64_t after;
    };
    std::vector<Retired> retired_;

    // Capture: a ring the render writes into; the lock is only ever tried by the render, never waited on.
    std::mutex captureLock_;
    std::vector<float> capture_;
    std::size_t captureAt_ = 0;
    bool captureWrapped_ = false;
    std::atomic<bool> capturing_{false};
};

} // namespace pellomar
