/*
 * Draws a beat in a fixed order and answers beam questions by passing the subclass's beamContext()
 * to the shared rules. The drawing itself is left to virtual hooks.
 */
#include "notation/nodes/staff_beat_node.h"

namespace pellomar {

namespace rules = notationrules;

void StaffBeatNode::drawBeatNode() {
    drawBeatNoteGroup();
    drawBeatEffect();
    drawGraceRender();
}

void StaffBeatNode::drawBeatNoteGroup() {
    // A null note array draws nothing, while an empty one is a rest.
    if (!gameObject || !spriteSet || !beatRender.noteRenderLinearArr) return;
    drewDynamic = false;
    if (beatRender.noteRenderLinearArr.empty()) drawRest();
    else drawNotes();
}

bool StaffBeatNode::_isEmptyBeat(int index) const { return rules::isEmptyBeat(beamContext(), index); }
bool StaffBeatNode::_isGroupFirst(int index) const { return rules::isGroupFirst(beamContext(), index); }
bool StaffBeatNode::_isGroupLast(int index) const { return rules::isGroupLast(beamContext(), index); }
bool StaffBeatNode::_isGroupOnly(int index) const { return rules::isGroupOnly(beamContext(), index); }

} // namespace pellomar
