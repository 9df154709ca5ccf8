// One measure of a staff track for the score layers: bar lines, number, time and key signatures, clefs, the
// percussion clef, repeats, voltas and jumps; then the beams and tuplet brackets of its beats and the beats of its
// shown extra voices.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/nodes/staff_node.h"
#include "notation/rules/notation_rules.h"

#include <functional>
#include <optional>
#include <vector>

namespace pellomar {

struct MultipleLineRender;

namespace MultiScore {
/// (track, measure index, voice number from 1, beat within the voice, the beat's object)
using VoiceBeatCreateDelegate = std::function<void(int track, int measureIndex, int voice, int beat, Node* object)>;
} // namespace MultiScore

class MNMeasureNode : public StaffNode, public notationrules::MeasureFields {
public:
    bool drawSplitLine = true;
    MultiScore::VoiceBeatCreateDelegate onVoiceBeatCreateDelegate;
    float baseNoteWidth = 48;
    int isNolinear = 0;
    /// Measures whose bar lines are hidden while bar lines of hidden measures are switched off; absent: all but
    /// the first.
    std::optional<std::vector<int>> hiddenMeasureIndexList;
    Ref<Node> measureContentNode;
    bool verticalMode = false;
    float clefLeft = 0;
    /// Room between a measure's start and its beats' heads, for a layer whose beat nodes stand that far right of
    /// their offsets: beams, tuplet brackets and extra voices keep to the heads.
    float beatLead = 0;

    void initMeasureNode(float scale);
    /// Draws the measure; returns the left edge of a clef drawn at a line start (0 otherwise).
    float drawMeasureNode(float x1, float x2, bool isDrum);
    float drawSplit(float x, bool isDrum);
    void drawMeasureRenderIndex(float x);
    void drawTimeSignature(float x);
    void drawKeySignature();
    float drawClef(float x);
    void drawDrumFlag();
    void drawRepeat(float x1);
    void _drawEndRepeat(const MeasureRender& m, float x);
    void drawAlternate(float x1);
    void drawJump();

    void drawNoteBar(int s0, const Array<BeatRender>& beats, bool voice, const MeasureRender1* voiceRecord = nullptr);
    void drawGroup(int i0, int n, const Array<BeatRender>& beats);
    void drawTuplet(int s0, const Array<BeatRender>& beats, bool voice, const MeasureRender1* voiceRecord = nullptr);
    void drawVoiceArr();
    Node* createBeatNode(const BeatRender& beat, int count, const MeasureRender1& voice, const Array<BeatRender>& beats,
                         int voiceIndex);

private:
    bool lineStart() const { return measureRender.measureOffsetWidth <= 0; }
    float stemX(const BeatRender& b) const;
    /// A beam or bracket of `length` × `thickness` along the group's slope k.
    void slantedBar(float x, float y, float length, float thickness, glm::vec2 pivot, float k, float shearHeight);
};

} // namespace pellomar
