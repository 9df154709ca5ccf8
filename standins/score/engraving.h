#pragma once
// What the writers of one render share: the timeline, the request, the arena the records live in and the
// horizontal layout that puts every onset of every rendered track on one axis; and, per track and per measure,
// the settings and running state that its beats are written with.

#include "engraver.h"
#include "span_runs.h"

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pellomar::score {

// One render: the score record and its tracks, over a horizontal layout that all its tracks share.
class Engraver {
public:
    Engraver(const Timeline& timeline, const RenderRequest& request, RenderResult& out);

    // Writes the score record and every requested track.
    void run();

    // The beats of one voice slot of a played measure; lead-in measures hold one rest.
    const std::vector<Beat>& beatsOf(const Track& track, int measure, int slot) const;
    // An extra voice counts in a measure when it is shown and has a note there.
    bool voiceSounds(const Track& track, int measure, int slot) const;
    bool slotShown(int slot) const;
    // The x of the onset at or after a tick; the total width past the last one.
    float xAt(int64_t tick) const {
        auto it = std::lower_bound(onsets.begin(), onsets.end(), tick);
        if (it == onsets.end()) return totalWidth;
        return xs[static_cast<size_t>(it - onsets.begin())];
    }

    // The x a tick falls at where no onset need be, such as a pulse inside a held note: between the onsets around
    // it in proportion to its time, where a cursor moving through the note stands at that moment.
    float xBetween(int64_t tick) const {
        auto after = std::upper_bound(onsets.begin(), onsets.end(), tick);
        if (after == onsets.begin()) return xAt(tick);
        const size_t k = static_cast<size_t>(after - onsets.begin()) - 1;
        if (onsets[k] == tick) return xs[k];
        if (after == onsets.end()) return totalWidth;
        const float x0 = xs[k], x1 = xEndAt(*after);
        return x0 + (x1 - x0) * static_cast<float>(tick - onsets[k]) / static_cast<float>(*after - onsets[k]);
    }

    // The x where something ending at a tick ends: at a line break, the end of the line before, not the start of the
    // next one.
    float xEndAt(int64_t tick) const {
        for (size_t l = 1; l < lineStartTicks.size(); ++l)
            if (lineStartTicks[l] == tick) return lineEnds[l - 1];
        return xAt(tick);
    }
    // The first measure of each line when the score is broken into lines; empty otherwise.
    const std::vector<int>& lineStarts() const { return lineStartMeasures; }

    const QVTParse_Internal::MusicScoreRender& score() const { return out.score; }

    const Timeline& timeline;
    const RenderRequest& request;
    Arena& arena;
    float space = 30;     // staff space height
    float noteWidth = 48; // the unit that note widths are multiples of
    float totalWidth = 0;
    std::string allLyrics; // every track's lyrics in order, as the score record holds them
    // Micro-beats list the onsets of every rendered track, so the first track written holds them for all.
    const QVTParse_Internal::TrackRender* microBeatsHolder = nullptr;

private:
    void layoutX();
    void breakLines();
    const PlayedMeasure* firstWritten() const;

    RenderResult& out;
    std::vector<int64_t> onsets;
    std::vector<float> xs;
    std::vector<int> lineStartMeasures;
    std::vector<int64_t> lineStartTicks;
    std::vector<float> lineEnds;
    mutable std::map<int64_t, std::vector<Beat>> leadIn;
    const std::vector<Beat> noBeats;
};

// Marks that directions switch on and off as a track's beats are written, and that every beat records.
struct MarkState {
    int dynamic = 80; // velocity of notes that give none
    int octaveShift = 0;
    bool crescendo = false, diminuendo = false;
    // Beats written under a let ring; a stop that falls inside a beat ends it once that beat is written.
    bool letRing = false, letRingEndsWithBeat = false;
};

// What a track's measures are written with, and what they gather for the track's own lists.
struct TrackWork {
    TrackWork(const Engraver& engraver, int index, QVTParse_Internal::TrackRender& out);

    int index;
    const Track& track;
    const Part& part;
    QVTParse_Internal::TrackRender& out;
    const std::vector<int>& tuning;
    int capo;
    bool fretted;
    int stringNum;
    int diagramStrings; // entries of a chord diagram
    int measures;
    std::vector<int> beatOffset; // per played measure, its first beat in the track; one more at the end
    int beatTotal = 0;
    // Whether a jump back ends at a fine or goes on to a coda decides how it is named.
    bool scoreFine = false, scoreCoda = false;

    Clef clef; // as the measure being written starts
    MarkState marks;
    SpanRuns spans;
    int groupCounter = 0;        // beam groups numbered so far, over every voice
    int minUnit = 1;             // the shortest value written, as a divisor of a whole note
    std::vector<QVTParse_Internal::ChordRender> chords;
    std::vector<QVTParse_Internal::LyricsRender> lyrics;
    std::vector<int32_t> pulses; // ticks of every pulse of the metre
};

// One played measure of a track: where it stands, its clefs and the accidentals drawn in it.
struct MeasureContext {
    int index = 0;
    const PlayedMeasure* played = nullptr;
    const Measure* written = nullptr; // of the track's part; null for a lead-in measure
    const Measure* lead = nullptr;    // of the first part, which holds repeats and jumps
    float x = 0, end = 0;
    Clef clef;                                            // at the measure's start
    std::vector<ClefChange> clefChanges;                  // of the track's staff
    std::vector<std::pair<const Note*, int>> accidentals; // what to draw, as NoteInfo::accidental; by note
    std::pair<int, int> tonic;
    int fifths = 0; // the key of the track's own part and staff at the measure's start
    bool minor = false;
    bool hasVoices = false; // an extra voice sounds in the measure

    Clef clefAt(int64_t at) const;
    int accidentalOf(const Note* n) const;
};

} // namespace pellomar::score
