// One beat of a track for the game notation layer: ledger lines, heads, ties, accidentals, stem, flag and dots of a
// chord, or its rest; then its marks and its grace note. In game mode the heads are circles in the pitch colour
// with the solfege degree on them.
#pragma once

#include "engines/score/render_tree.h"
#include "notation/gamenodes/mn_node.h"
#include "notation/rules/beat_rules.h"

#include <map>
#include <vector>

namespace pellomar::MusicalNotation {

class MNBeatNode : public MNNode, public notationrules::BeatFields {
public:
    bool isDrawPosLine = true;
    bool isDrawNoteTail = true;
    bool isGameMode = false;
    bool emptyIsDog = false;
    float dogScale = 0.4f;
    float globalScale = 0.53f;
    std::map<int, int> beatPitchResultDict;
    Color rightColor = mncolor::green, wrongColor = mncolor::red;
    float endYScale = 1;
    /// The beat opens or closes a line of the multiple-line layout: a tie across the break is drawn as two halves,
    /// one to the end of the upper line and one from the start of the lower.
    bool startsLine = false, endsLine = false;
    /// The beam groups of the voice an extra voice's beat belongs to (a measure's beat takes its measure's).
    const MeasureCommon* voiceGroups = nullptr;

    void initBeatNode(float scale);
    void drawBeatNode();
    void drawBeatNoteGroup();
    void drawBeatEffect();
    void drawGraceRender();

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
    /// One mark above (1), below (-1) or away from the stem (0) of the beat.
    void _drawSimpleEffect(const std::shared_ptr<Sprite>& sprite, float det, int drawDirection, float scale,
                           float anchorX, float height);
    void _drawSlide(int slideType, int positionIndex, int toPositionIndex);

    /// The game pitch colours of do to ti, then white for any other degree.
    static const std::vector<Color>& gameBeatColors();
    /// The do an octave or more over the tonic's: the one note the game look marks by its octave. The other notes of
    /// higher or lower octaves keep their degree's colour and glyph.
    static bool isUpperDo(const NoteRender& noteRender);
    /// The game pitch colour of a note: the degree's colour, ink for the upper do.
    static Color getGameBeatColor(const NoteRender& noteRender);
    std::shared_ptr<Sprite> getGameNoteNumSprite(const NoteRender& noteRender) const;

    /// The width of a head as this beat draws it.
    float headWidth() const;
    /// The width of a head of that duration as a beat draws it (a game head is one space wide).
    static float headWidthOf(int duration, const MNSpriteSet* spriteSet, float globalScale, float spaceHeight,
                             bool gameMode);

    /// A ledger line in the beat node's space: its centre, length and thickness.
    struct LedgerLine {
        float x = 0, y = 0, length = 0, thickness = 0;
    };
    /// The ledger lines the beat's heads stand on or beyond, one across each line outside the staff, as the beat
    /// draws them. What a game lays over a head (a small bell) takes these, so that it draws no second line beside.
    std::vector<LedgerLine> ledgerLines() const;

private:
    void drawRest();
    void drawNotes();
    /// The height marks above the beat clear: its stem end and head, and at least the top line.
    float markTop() const;
    /// Where a game stem ends: on its group's beam, or shortened when it has none.
    float gameStemEnd() const;
};

} // namespace pellomar::MusicalNotation
