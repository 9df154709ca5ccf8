// The engine's accompaniment: up to 64 numbered tracks, each played from a start time, at a speed that keeps its
// pitch, and muted or not.
#pragma once

#include "engines/native/native_lib.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pellomar::audio {

class TrackPlayer {
public:
    static constexpr int kMaxTracks = 64;

    /// Called when a track ends, outside the player's lock: with the track's end callback, or none.
    using EndNotice = std::function<void(int index, float seconds, AudioProcess_Internal::PlayEndCallback)>;

    explicit TrackPlayer(EndNotice onEnd);
    ~TrackPlayer();

    /// Adds a track, its file decoded on a thread of its own: the first mix that plays it waits for it, so that it
    /// still plays the moment it is asked to. Returns its index, or -1 when full.
    int add(const std::string& path, int durationSeconds, AudioProcess_Internal::PlayEndCallback onEnd);
    void clear();
    void enable(bool on);
    void setStartTime(int index, float seconds);
    void setSpeed(int index, float speed);
    void play(int index);
    void stop(int index);
    void mute(int index, bool muted);
    void setGain(float gain);
    size_t count() const;

    /// Adds the sound of the playing tracks to `stereo` at `rate`.
    void mix(float* stereo, int frames, int rate);

private:
    struct Track;
    Track* find(int index);

    EndNotice onEnd;
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<Track>> tracks;
    bool enabled = false;
    float gain = 1;
};

} // namespace pellomar::audio
