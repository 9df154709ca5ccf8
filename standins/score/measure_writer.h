#pragma once
// Writes one played measure of a track: its beats with the directions that fall on them, the chord names, the
// measure record with its beam groups, tuplets, repeats and jumps, and the measures of its extra voices.

#include "engraving.h"
#include "voice_layout.h"

#include <utility>
#include <vector>

namespace pellomar::score {

class MeasureWriter {
public:
    MeasureWriter(Engraver& engraver, TrackWork& track, int measure);

    void write();

private:
    void readClefs();
    void findAccidentals();
    void gatherDirections();
    void writeOwnBeats(const VoiceLayout& layout);
    void applyDirections(int k, int bi);
    void writeOwnBeat(int k, int bi, const VoiceLayout& layout, int groupNum, bool beamed);
    void markRuns(const Beat& b, int bi);
    void writeLyric(QVTParse_Internal::BeatRender& br, const Beat& b, int bi);
    void writeWords(QVTParse_Internal::BeatRender& br, int bi);
    void writeChords();
    void writeRecord(const VoiceLayout& layout);
    void countBeats();
    void writeRepeatsAndJumps();
    void writeVoices();
    void writeVoice(QVTParse_Internal::MeasureRender& vm, int slot);
    // The track beat a tick falls in.
    int beatAt(int64_t tick) const;

    Engraver& engraver;
    TrackWork& track;
    QVTParse_Internal::TrackRender& tr;
    QVTParse_Internal::MeasureRender& mr;
    MeasureContext context;
    const PlayedMeasure& played;
    const std::vector<Beat>& own;
    const int first;                                       // the track beat of the measure's first own beat
    const int count;                                       // own beats
    std::vector<std::pair<int, const Direction*>> pending; // directions of the staff, by the track beat they fall in
};

} // namespace pellomar::score
