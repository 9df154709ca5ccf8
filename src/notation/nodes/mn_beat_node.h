// One beat of a staff track for the score layers: ledger lines, heads, ties, accidentals, stem, flag and dots of a
// chord, or its rest; then its articulations, technique marks, fingering, dynamics, pedal marks and grace notes.
// Heads are named "skimageNode-doColor" so that layers can recolour them.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/nodes/staff_beat_node.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace pellomar {

class MNBeatNode : public StaffBeatNode {
public:
    /// The voice's measure record, for a voice part.
    MeasureRender1 measureRender1;
    /// Above 1: heads are coloured by the status results alone.
    int inLiveMode = 0;
    /// Per staff (0 the first, 1 the combined one): beat index to pitch result, and to status result.
    std::optional<std::array<std::map<int, int>, 2>> beatPitchResultDict, beatStatusResultDict;

    void initBeatNode(float scale);
    void drawBeatEffect() override;
    void drawGraceRender() override;

    void drawSimpleEffects();
    void drawArpeggio();
    void drawGhost();
    void drawTapping();
    void drawTremoloPicking();
    void drawBreath();
    void drawTenuto();
    void drawSlide();
    void drawHandFlag();
    void drawDynamic();
    void drawPedal();

    Node* _drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float det, int drawDirection, float scaleFactor,
                            float pivotX, float height);
    void _drawSlide(int slideType, int positionIndex, int targetIndex);

protected:
    notationrules::BeamContext beamContext() const override;
    void drawRest() override;
    void drawNotes() override;

private:
    float headWidth() const;
    float y(int p) const { return p * spaceHeight / 2; }
    void colourHead(Node& head, const std::shared_ptr<Sprite>& sprite, float x, float y);
};

} // namespace pellomar
