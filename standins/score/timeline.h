#pragma once
// A parsed score made ready to render: its tracks (one per staff), the beats of every voice of every written
// measure, the playing order with repeats and jumps unrolled, and the tempo map that turns ticks into seconds.

#include "score_model.h"

#include <optional>
#include <string>
#include <vector>

namespace pellomar::score {

constexpr int kMaxExtraVoices = 3;

struct Beat {
    int64_t start = 0; // ticks from the measure start
    int64_t duration = 0;
    std::vector<const Note*> notes; // lowest written pitch first
    std::vector<const Note*> grace; // the grace notes sounding before this beat, lowest first
    const Note* rest = nullptr;     // the written rest, when there is one
    bool empty() const { return notes.empty(); }
    // The note that carries the beat's shown value, dots and tuplet.
    const Note* lead() const { return notes.empty() ? rest : notes.back(); }
};

struct VoiceMeasure {
    int voice = 0; // voice number of the file
    std::vector<Beat> beats;
};

struct TrackMeasure {
    std::vector<VoiceMeasure> voices; // [0] is the track's own voice; the rest are extra voices, slot order
};

struct Track {
    int part = 0, staff = 1;
    int mainVoice = 1;
    std::vector<int> extraVoices; // file voice numbers, at most kMaxExtraVoices
    bool tablature = false;
    bool fretted = false;
    std::vector<int> tuning; // MIDI per string, first string first
    int capo = 0;
    std::vector<TrackMeasure> measures; // per written measure
};

struct TempoPoint {
    int64_t tick = 0; // global tick in playing order
    double quartersPerMinute = 120;
    double secondsAtTick = 0;
};

struct PlayedMeasure {
    int written = -1;  // index of the written measure; -1 for a lead-in measure
    int64_t start = 0; // global tick
    int64_t length = 0;
    int beats = 4, beatType = 4;
    int fifths = 0;
    bool minor = false;
};

struct Timeline {
    Score score;
    std::vector<Track> tracks;
    std::vector<int64_t> writtenLength; // per written measure, ticks
    std::vector<PlayedMeasure> played;
    std::vector<TempoPoint> tempo;
    int64_t totalTicks = 0;
    double totalSeconds = 0;
    int headNum = 0;
    bool linear = true; // repeats and jumps played through; false keeps the written order

    double secondsAt(int64_t tick) const;
    double tempoAt(int64_t tick) const;
};

struct TimelineOptions {
    int headNum = 0;
    bool nonLinear = false; // keep the written order, repeats and jumps left to the reader
    size_t maxPlayedMeasures = 20000;
};

// Null, with the reason in `error`, when the score cannot be played through within the limits.
std::optional<Timeline> buildTimeline(Score score, const TimelineOptions& options, std::string& error);

// The order in which written measures are played, or empty when it would exceed `maxPlayed`.
std::vector<int> unrollMeasures(const std::vector<Measure>& measures, size_t maxPlayed);

// The key signature code of readers: tens digit 2 major / 1 minor, sign for sharps or flats, units the count.
int keyCode(int fifths, bool minor);

} // namespace pellomar::score
