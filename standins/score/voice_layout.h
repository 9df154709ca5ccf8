#pragma once
// Lays out the beats of one voice in one measure: beam groups, tuplets, staff positions, stems and head shifts.

#include "engraving.h"
#include "notation_rules.h"

#include <vector>

namespace pellomar::score {

// Where a beat's stem stands and ends.
struct BeatGeometry {
    int direction = 0; // 1 up, -1 down, 0 none
    int maxPos = 0, minPos = 0;
    float startY = 0, endY = 0;
};

struct VoiceLayout {
    std::vector<int> groups;                            // beam groups as beat counts; a lone beat is a group of one
    std::vector<int> tuplets, tupletIndex, tupletCount; // ratio, first beat and beat count of each tuplet
    std::vector<BeatGeometry> geometry;                 // per beat
    std::vector<std::vector<NoteInfo>> notes;           // per beat, per note
};

// `slot` 0 is the track's own voice; with `hasVoices` every stem of a voice points one way.
VoiceLayout layoutVoice(const Engraver& engraver, const TrackWork& track, const MeasureContext& measure,
                        const std::vector<Beat>& beats, int slot, bool hasVoices);

} // namespace pellomar::score
