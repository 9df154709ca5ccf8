#pragma once
// Writes one rendered track: what it is and how it is tuned, its measures one by one, and then the lists that
// gather the whole track: chords, lyrics, effect spans, tempo marks, micro-beats, lines and voices.

#include "engraving.h"

namespace pellomar::score {

class TrackWriter {
public:
    TrackWriter(Engraver& engraver, int index, QVTParse_Internal::TrackRender& out)
        : engraver(engraver), work(engraver, index, out), tr(out) {}

    void write();

private:
    void writeIdentity();
    void allocateBeats();
    void writeChordList();
    void writeLyricList();
    void writeTempoMarks();
    void writeMicroBeats();
    void writeLines();
    void writeVoiceList();

    Engraver& engraver;
    TrackWork work;
    QVTParse_Internal::TrackRender& tr;
};

} // namespace pellomar::score
