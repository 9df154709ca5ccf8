/*
 * Keeps the accompaniment tracks and adds their sound to an interleaved stereo buffer, under one
 * mutex that guards the track list and all playback state. Adding a track starts its decoding, and
 * playing it only marks it. The next mix then waits for the decoded sound, sets the time stretcher
 * to the start time and pulls a block from it. Tracks that end during a mix are collected and
 * reported after the lock is released.
 */
#include "tracks.h"

#include "audio_file.h"
#include "host.h"

#include <soundtouch/SoundTouch.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>

namespace pellomar::audio {
namespace {
constexpr int kDecodeRate = 44100;
} // namespace

struct TrackPlayer::Track {
    int index = 0;
    std::string path;
    int durationSeconds = 0;
    AudioProcess_Internal::PlayEndCallback onEnd = nullptr;
    bool ready = false;
    bool failed = false;
    DecodedSound sound;
    /// The file being decoded, until the first mix that plays the track takes it.
    std::future<std::optional<DecodedSound>> decoding;

    /// Waits for the decoded file (under the player's lock).
    void settle() {
        // A future gives its result only once, so this flag keeps later mixes from calling get()
        // again, after a failed decode too.
        if (ready) return;
        std::optional<DecodedSound> decoded = decoding.get();
        if (decoded) sound = std::move(*decoded);
        else {
            failed = true;
            log(Level::Error, "track " + std::to_string(index) + " cannot be read: " + path);
        }
        ready = true;
    }
    // Playback, under the player's lock.
    bool playing = false;
    bool muted = false;
    float startTime = 0;
    float speed = 1;
    double position = 0; // frames of the file fed to the stretcher
    double played = 0;   // seconds of output since play
    int outRate = 0;
    bool feedDone = false;
    soundtouch::SoundTouch stretch;

    void rewind(int rate) {
        outRate = rate;
        stretch.clear();
        stretch.setChannels(2);
        stretch.setSampleRate(uint(kDecodeRate));
        // Resamples from the file's rate to the output's: at 48000 the rate is 0.91875, so 44100
        // frames fed come out as 48000. Tempo is set apart from it, which leaves the pitch alone.
        stretch.setRate(double(kDecodeRate) / rate);
        stretch.setTempo(std::clamp(double(speed), 0.25, 4.0));
        position = std::max(0.0, double(startTime)) * kDecodeRate;
        played = 0;
        feedDone = false;
    }
    // The duration limit counts from the file's beginning, not from the start time: with a limit
    // of 10 and a start at 4, six seconds of the file are played. Zero or less means the whole
    // file.
    size_t endFrame() const {
        size_t frames = sound.samples.size() / 2;
        if (durationSeconds > 0) frames = std::min(frames, size_t(durationSeconds) * kDecodeRate);
        return frames;
    }
};

TrackPlayer::TrackPlayer(EndNotice notice) : onEnd(std::move(notice)) {}

TrackPlayer::~TrackPlayer() { clear(); }

int TrackPlayer::add(const std::string& path, int durationSeconds, AudioProcess_Internal::PlayEndCallback callback) {
    auto track = std::make_shared<Track>();
    {
        std::lock_guard lock(mutex);
        if (tracks.size() >= size_t(kMaxTracks)) return -1;
        track->index = int(tracks.size());
        tracks.push_back(track);
    }
    std::lock_guard lock(mutex);
    track->path = path;
    track->durationSeconds = durationSeconds;
    track->onEnd = callback;
    // A screen adds its tracks as it opens and plays them later: the decoding goes on meanwhile.
    track->decoding = std::async(std::launch::async, [path] { return decodeSoundFile(path, kDecodeRate, 2); });
    return track->index;
}

// The old tracks are destroyed after the lock is released, because destroying a future from
// std::async waits for its decoding to finish.
void TrackPlayer::clear() {
    std::vector<std::shared_ptr<Track>> old;
    {
        std::lock_guard lock(mutex);
        old.swap(tracks);
    }
}

// The caller must hold the lock and drop the pointer before releasing it, since clear() may free
// the track.
TrackPlayer::Track* TrackPlayer::find(int index) {
    if (index < 0 || size_t(index) >= tracks.size()) return nullptr;
    return tracks[size_t(index)].get();
}

size_t TrackPlayer::count() const {
    std::lock_guard lock(mutex);
    return tracks.size();
}

void TrackPlayer::enable(bool on) {
    std::lock_guard lock(mutex);
    enabled = on;
}

void TrackPlayer::setGain(float value) {
    std::lock_guard lock(mutex);
    gain = value;
}

void TrackPlayer::setStartTime(int index, float seconds) {
    std::lock_guard lock(mutex);
    if (Track* track = find(index); track && std::isfinite(seconds)) track->startTime = std::max(0.0f, seconds);
}

void TrackPlayer::setSpeed(int index, float speed) {
    std::lock_guard lock(mutex);
    Track* track = find(index);
    // Written as !(speed > 0) so that NaN is refused along with zero and negatives.
    if (!track || !(speed > 0) || !std::isfinite(speed)) return;
    track->speed = speed;
    // With outRate at 0 the next mix rewinds the track, which applies the speed then.
    if (track->outRate) track->stretch.setTempo(std::clamp(double(speed), 0.25, 4.0));
}

void TrackPlayer::play(int index) {
    std::lock_guard lock(mutex);
    if (Track* track = find(index)) {
        track->playing = true;
        track->outRate = 0; // rewound to its start time on the next mix
    }
}

void TrackPlayer::stop(int index) {
    std::lock_guard lock(mutex);
    if (Track* track = find(index)) track->playing = false;
}

void TrackPlayer::mute(int index, bool muted) {
    std::lock_guard lock(mutex);
    if (Track* track = find(index)) track->muted = muted;
}

void TrackPlayer::mix(float* stereo, int frames, int rate) {
    struct Ended {
        int index;
        float seconds;
        AudioProcess_Internal::PlayEndCallback callback;
    };
    std::vector<Ended> ended;
    {
        std::lock_guard lock(mutex);
        if (!enabled) return;
        std::vector<float> block(size_t(frames) * 2);
        for (auto& shared : tracks) {
            Track& track = *shared;
            if (!track.playing) continue;
            track.settle();
            if (track.failed) {
                track.playing = false;
                ended.push_back({track.index, 0, track.onEnd});
                continue;
            }
            if (track.outRate != rate) track.rewind(rate);
            size_t end = track.endFrame();
            // Feed the stretcher until it can give a whole block.
            while (track.stretch.numSamples() < uint(frames) && !track.feedDone) {
                size_t from = size_t(track.position);
                // A start time past the end gives 0 here instead of an unsigned wraparound, so the
                // track ends without being fed.
                size_t n = std::min<size_t>(4096, end > from ? end - from : 0);
                if (n == 0) {
                    // Pushes out the sound still held inside the stretcher, which would otherwise
                    // be lost at the end.
                    track.stretch.flush();
                    track.feedDone = true;
                    break;
                }
                track.stretch.putSamples(track.sound.samples.data() + from * 2, uint(n));
                track.position += double(n);
            }
            uint got = track.stretch.receiveSamples(block.data(), uint(frames));
            // Muting comes after the samples are taken, so a muted track keeps advancing and still
            // ends.
            if (!track.muted)
                for (size_t i = 0; i < size_t(got) * 2; ++i) stereo[i] += gain * block[i];
            track.played += double(got) / rate;
            if (track.feedDone && track.stretch.numSamples() == 0) {
                track.playing = false;
                // Output seconds become file seconds: start 10, 4 seconds played at speed 1.5,
                // gives 16.
                ended.push_back({track.index, float(track.startTime + track.played * track.speed), track.onEnd});
            }
        }
    }
    // The mutex is not recursive, so a notice that calls play() or stop() would deadlock if run
    // under the lock.
    for (const Ended& end : ended) onEnd(end.index, end.seconds, end.callback);
}

} // namespace pellomar::audio
