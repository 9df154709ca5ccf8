// The glyph set of a screen that draws notation: every glyph is a sprite, made once from the music font (or drawn
// here, for the plain rectangle, ties and game circles) and shared by every node that draws.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace pellomar {

class Sprite;

/// The staff glyphs that every notation glyph set draws with: clef and time pictures, flags, dots, rests, the plain
/// rectangles and the digits. The drum score's set takes these from the staff's.
struct StaffGlyphs {
    using SpritePtr = std::shared_ptr<Sprite>;
    SpritePtr unit44, highG2, centerC3, centerC4, lowF4;
    SpritePtr noteTailEighthDown, noteTailEighthUp, noteTailSixteenthDown, noteTailSixteenthUp,
        noteTailThirtySecondDown, noteTailThirtySecondUp, noteTailSixtyFourthDown, noteTailSixtyFourthUp,
        noteTail128Down, noteTail128Up;
    SpritePtr dotted, doubleDotted;
    SpritePtr pauseWhole, pauseHalf, pauseQuarter, pauseEighth, pauseSixteenth, pauseThirtySecond, pauseSixtyFourth,
        pause128;
    SpritePtr tile, tile50, tile80, tile120;

    /// Large digits of time signatures, by digit text.
    std::map<std::string, SpritePtr> tempoSpriteMap;
    /// Small digits of measure numbers, tuplets and fingering, by digit text.
    std::map<std::string, SpritePtr> indexSpriteMap;

protected:
    using Fields = std::map<std::string, SpritePtr*, std::less<>>;
    /// Adds these glyphs, by field name, to a set's own fields.
    void addStaffFields(Fields& into);
};

class MNSpriteSet : public StaffGlyphs {
public:
    /// Pixels of one staff space in the glyph sprites: a layer draws with a scale of its space height over this.
    static constexpr float kSpacePixels = 30;

    /// The one set of the process, filled on first use.
    static MNSpriteSet& Instance();

    /// Fills the glyph fields; a glyph the font lacks stays empty and draws nothing.
    void Init();
    /// Lets every glyph go; the next `Instance` fills them again.
    void clearAll();
    bool isReady() const { return ready_; }

    /// A glyph by its field name ("noteHeadQuarter"); null for an unknown or empty one.
    std::shared_ptr<Sprite> byName(std::string_view name) const;

    SpritePtr staveLeft;
    SpritePtr noteHeadWhole, noteHeadHalf, noteHeadQuarter, noteDead, harmonic, harmonic1;
    SpritePtr dog;
    SpritePtr inflexionAsc, inflexionDesc, inflexionReset;
    SpritePtr arpeggio, octave8va, octave8vb, octave15ma, octave15mb, letRing, crescendo, diminendo, accented,
        heavyAccented, tr, tr2, vibrato, vibrato1, vibrato2, ghostL, ghostR, plus, rasg, tremolo1, tremolo2, tremolo3,
        extendLine, pedalStart, pedalStop, breath, fermata;
    SpritePtr dynamic_ppp, dynamic_pp, dynamic_p, dynamic_mp, dynamic_mf, dynamic_f, dynamic_ff, dynamic_fff;
    SpritePtr jump_l_1, jump_l_2, jump_l_3, jump_l_4, jump_l_5;
    /// A bar whose long edges fade over a sliver, so that a sloped beam is drawn smooth: solid over
    /// `kSmoothBarSolid` of its height.
    SpritePtr game_beam;
    static constexpr float kSmoothBarSolid = 10.f / 12;
    SpritePtr segmentTipBg, game_circle, game_do, game_do1, game_re, game_mi, game_fa, game_sol, game_la, game_ti;

private:
    Fields fields();
    bool ready_ = false;
};

} // namespace pellomar
