// One measure of a track for the game notation layer: bar lines, time and key signatures, clefs, repeats, voltas
// and jumps, then the beams and tuplet brackets of its beats and the beats of its extra voices.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/rules/notation_rules.h"

#include <vector>

namespace pellomar::MusicalNotation {

class MNMeasureNode : public MNNode, public notationrules::MeasureFields {
public:
    float globalScale = 0.53f;
    float endYScale = 1;
    bool isGameMode = false;
    bool isHaveVideo = false;
    float splitHeight = 0;
    float splitWidth = 1.5f;
    /// 1 draws jump marks, voltas and repeat signs (the layer's own switch).
    int isNolinear = 0;
    /// Room between a bar line and the first head of its measure; beat nodes stand this far right too.
    float beatLead = 0;
    /// How far the score's opening clef and signatures stand left of the judge line that waits at its start.
    float judgeClearance = 0;
    /// Which of the track's beats have their own heads and stems drawn (all when empty): a beam joins only drawn
    /// stems, so a group a game shows as pictures of its own gets none.
    std::vector<bool> beatsDrawn;
    /// A beam of the track's beats drawn by the last `drawMeasureNode`, with the first and last beat it joins
    /// (counted in the track). An extra voice's beams are not listed: its beats are drawn with the measure.
    struct DrawnBeam {
        Node* node = nullptr;
        int first = 0, last = 0;
    };
    std::vector<DrawnBeam> drawnBeams;
    float measureOffset = 0, measureRenderOffset = 0;
    std::vector<Color> voicePartColors{mncolor::blue, mncolor::magenta, mncolor::cyan};
    /// Height over the bottom line of a volta bracket's line, above the chord names.
    static float alternateTop(float spaceHeight) { return 9.5f * spaceHeight; }

    void initMeasureNode(float scale);
    /// Draws the measure; returns the x of a first measure's clef (0 otherwise).
    float drawMeasureNode(float x1, float x2, bool hiddenSplit, bool hiddenEffect, bool hiddenKeyAndTimeSignature);
    void drawSplit(float x);
    void drawTimeSignature(float x);
    void drawKeySignature();
    float drawClef(float x);
    /// The room left of the measure's start that its clef, key and time signature take when it opens a line (the
    /// time only where it changes here), as drawn.
    float lineHeadWidth() const;
    void drawMeasureRenderIndex(float x);
    void drawJump();
    void drawAlternate(float x1);
    void drawRepeat(float x1);
    /// Beams the beam groups of `length` beats from `offset` in `beats`, after `groups` (the measure's or a voice's).
    void drawNoteBar(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups);
    void drawTuplet(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups);
    void drawVoiceArr();

    static int arrIndexBlock(int value, const int* arr, int length);
    static std::string jumpString(int f);
    std::shared_ptr<Sprite> jumpSprite(int f) const;

    /// Splits a measure's beam groups around rests: the lengths of the runs to beam (1 for a beat on its own).
    static std::vector<int> beamRuns(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups);

private:
    /// A child node object that gathers the glyphs of a signature.
    Node& takeGroup();
    /// Places a change of key and time signature before the first note; returns its left edge (0 for none).
    float placeChanges();
    /// The measure a signature or clef compares with: none at the start of a line.
    const MeasureRender* signaturePrevious() const;
    /// The room the first note's accidentals take left of it, with a little air (0 for none).
    float accidentalRoom() const;
    /// Whether the measure opens a line of the multiple-line layout.
    bool opensLine() const;
    /// The room a time signature keeps to its right: one in a line's head stands as far from the first note as a
    /// change within a line does.
    float timePad(bool inLineHead) const;
    /// The room a key signature keeps to its right; `endsLineHead`: it is the last sign of a line's head.
    float keyPad(bool endsLineHead) const;
    Ref<Node> keyGroup, timeGroup;
    void drawGroup(int i0, int n, const Array<BeatRender>& beats);
    /// Where the stem of beat i of `beats` ends as its beat node draws it, with the beam groups of `groups` from
    /// `offset`.
    float stemEnd(int offset, const Array<BeatRender>& beats, const MeasureCommon& groups, int i) const;
    /// An end repeat at x, with its count over it from three times on.
    void drawEndRepeat(float x, int count);
    float firstLead() const;
    /// What stands between the opening signatures and the score's first bar: the repeat's room and the judge line's.
    float headLead() const;
    /// The width of a row of time-signature digits.
    float digitsWidth(const std::string& digits) const;
    /// The thickness of a plain bar line on this staff.
    float barWidth() const;
};

} // namespace pellomar::MusicalNotation
