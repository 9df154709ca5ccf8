// What the staff's beat nodes share, the score layers' (`MNBeatNode`) and the drum kit's (`JDBeatNode`): a beat is
// drawn as its notes or its rest, then its marks, then its grace notes; and the beam questions about the beats around
// it are asked of the beat's own measure.
#pragma once

#include "notation/nodes/staff_node.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/notation_rules.h"

namespace pellomar {

class StaffBeatNode : public StaffNode, public notationrules::BeatFields {
public:
    void drawBeatNode();
    /// The heads, stems and flags of the beat, or its rest; nothing without an object, a glyph set or notes.
    void drawBeatNoteGroup();
    virtual void drawBeatEffect() = 0;
    virtual void drawGraceRender() = 0;

    bool _isEmptyBeat(int index) const;
    bool _isGroupFirst(int index) const;
    bool _isGroupLast(int index) const;
    bool _isGroupOnly(int index) const;

protected:
    /// The beats and the measure that the beam rules read for this beat.
    virtual notationrules::BeamContext beamContext() const = 0;
    virtual void drawRest() = 0;
    virtual void drawNotes() = 0;
};

} // namespace pellomar
