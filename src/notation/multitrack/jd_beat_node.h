// One beat of a drum-kit track on a five-line staff: heads chosen by drum piece (crosses for cymbals and hi-hats),
// ledger lines, ties, stem, flag, dots or the rest; then articulations, slides, sticking numbers and dynamics; then
// grace notes. It follows the staff beat node's rules and differs in its head table and stem offsets. Heads are
// named "skimageNode-doColor" so that the score view can recolour them by judgement.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/nodes/staff_beat_node.h"

#include <map>
#include <memory>
#include <vector>

namespace pellomar {

class JDBeatNode : public StaffBeatNode {
public:
    /// Drum pitches drawn with a cross head.
    static inline const std::vector<int> noteClosePitchArr{37, 42, 44, 93, 51, 55};

    MeasureRender1 measureRender1;
    std::map<int, int> beatPitchResultDict, beatStatusResultDict;

    /// Takes the node's object ("ccNode-" + beat index) and places it; `scale` 0 or less takes the shared scale.
    void initBeatNode(float scale);
    void drawBeatEffect() override;
    void drawGraceRender() override;
    /// The slur from the grace notes to the main note; `n` and `f` are the grace stem's near and far ends.
    void drawGraceSlur(int transition, float b, float s, float W, float n, float f);

    /// The head of a drum pitch at a note value.
    std::shared_ptr<Sprite> _noteSpriteOfDrumPitch(int pitch, int duration) const;
    /// Where a stem starts from its head, by the beat's pitches.
    float _noteHeadStartYOffset() const;

protected:
    notationrules::BeamContext beamContext() const override;
    void drawRest() override;
    void drawNotes() override;

private:
    float headWidth() const;
    float y(int p) const { return static_cast<float>(p) * spaceHeight / 2; }
    void drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float distance, bool above, float scale);
    void drawSlide();
    void drawHandFlag();
    void drawDynamic();
};

} // namespace pellomar
