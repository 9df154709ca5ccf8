#pragma once
// Writes beat records: place, time and value of the beat, its stem, every note with its string, position, marks
// and numbered reading, and the grace beat in front of it.

#include "engraving.h"
#include "voice_layout.h"

#include <vector>

namespace pellomar::score {

class BeatWriter {
public:
    BeatWriter(Engraver& engraver, const TrackWork& track, const MeasureContext& measure)
        : engraver(engraver), track(track), measure(measure), played(*measure.played) {}

    // `beatIndex` is the beat's place in the track for the own voice, or in its measure for an extra voice.
    void write(QVTParse_Internal::BeatRender& br, const Beat& b, const BeatGeometry& g,
               const std::vector<NoteInfo>& infos, int beatInMeasure, int beatIndex, int groupNum) {
        writeBeat(br, b, g, infos, beatInMeasure, beatIndex, groupNum, false);
    }
    // The grace beat in front of a written beat, when it has grace notes.
    void writeGrace(QVTParse_Internal::BeatRender& br, const Beat& b);

private:
    void writeBeat(QVTParse_Internal::BeatRender& br, const Beat& b, const BeatGeometry& g,
                   const std::vector<NoteInfo>& infos, int beatInMeasure, int beatIndex, int groupNum, bool grace);
    void writePlace(QVTParse_Internal::BeatRender& br, const Beat& b);
    void writeStem(QVTParse_Internal::BeatRender& br, const BeatGeometry& g);
    void writeNote(QVTParse_Internal::BeatRender& br, int q, const Beat& b, const NoteInfo& ni, bool grace);
    void writeGraceNote(QVTParse_Internal::NoteRender& nr, const Note& gn, const NoteInfo& ni, int velocity);
    void gatherNoteMarks(QVTParse_Internal::BeatRender& br, const Note& n);
    void readAsTopNote(QVTParse_Internal::BeatRender& br);

    Engraver& engraver;
    const TrackWork& track;
    const MeasureContext& measure;
    const PlayedMeasure& played;
};

} // namespace pellomar::score
