// The note tool box: numbered tracks of instruments on which notes, chords and arpeggios are played and stopped.
#pragma once

#include "synth.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace pellomar::midi {

class Toolbox {
public:
    explicit Toolbox(const std::string& soundFont);

    void addTrack(int preset, int bank);
    void removeTrack(int track);
    void changeTrack(int track, int preset, int bank);
    void play(int track, const uint8_t* keys, const uint8_t* velocities, int count, float interval, float duration);
    void stop(int track, const uint8_t* keys, int count);
    void render(float* stereo, int frames, int rate);
    bool loaded() const { return synth.loaded(); }
    /// Whether its sound font is one: known at once, while the font is still being read.
    bool loadable() const { return synth.loadable(); }

private:
    struct Track {
        int channel = 0;
        bool removed = false;
    };
    struct Scheduled {
        int64_t frame;
        bool on;
        int track, channel, key, velocity;
    };
    int channelFor(int bank) const;
    const Track* find(int track) const;

    std::mutex mutex;
    Synth synth;
    std::vector<Track> tracks;
    std::vector<Scheduled> scheduled; // by frame
    int64_t now = 0;                  // frames rendered
};

} // namespace pellomar::midi
