// The score player: the notes of a rendered score, copied once, played on the score's own time base.
#pragma once

#include "synth.h"

#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace pellomar::QVTParse_Internal {
struct MusicScoreRender;
}

namespace pellomar::midi {

struct ScoreNote {
    double start = 0, end = 0; // seconds of the score
    int track = 0, voice = 0, key = 0, velocity = 0;
};

/// The notes of a rendered score, ties joined, sorted by start; the metronome's clicks go to track `trackCount`.
struct ScoreNotes {
    std::vector<ScoreNote> notes;
    int trackCount = 0;
    double totalTime = 0;
    std::vector<int> banks, presets, channels;
};
ScoreNotes readScore(const QVTParse_Internal::MusicScoreRender& render);

class Player {
public:
    void load(const QVTParse_Internal::MusicScoreRender* render, const std::string& soundFont);
    void start(double atSeconds);
    void stop();
    void setTrack(int track, const int* voice, bool on);
    double time() const;
    void setSpeed(float speed);
    float speed() const;
    void setInstrument(int track, int preset, int bank);
    void setVolume(int track, int volume);
    void release();
    void render(float* stereo, int frames, int rate);

private:
    struct Sounding {
        double end;
        int channel, key, track, voice;
    };
    bool audible(const ScoreNote& note) const;
    int channelOf(int track) const;
    void silenceTrack(int track, const int* voice);

    mutable std::mutex mutex;
    std::unique_ptr<Synth> synth;
    ScoreNotes score;
    std::set<std::pair<int, int>> mutedVoices; // (track, voice)
    std::set<int> mutedTracks;
    std::vector<Sounding> sounding;
    size_t cursor = 0;
    double position = 0;
    float speed_ = 1;
    bool playing = false;
};

} // namespace pellomar::midi
