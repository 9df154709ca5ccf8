/*
 * Turns the numeric codes and flags of the score records into sprites of a loaded set, without
 * drawing or keeping state. The functions that have a fallback for every input return a reference
 * to the set's own slot, so the reference lives no longer than the set and shows any later change
 * to that slot. Those that can answer "none" return the pointer by value, since null has no slot
 * to refer to. A slot may itself be empty when its glyph did not load.
 */
#include "notation/glyphs/glyph_choice.h"

#include "engines/score/render_tree.h"
#include "notation/glyphs/mn_sprite_set.h"

namespace pellomar::glyphchoice {

// Anything but 1 and 2 takes the filled head: 4, 8 and 128, but also an unexpected 0.
const SpritePtr& headFor(const MNSpriteSet& set, int duration) {
    return duration == 1 ? set.noteHeadWhole : duration == 2 ? set.noteHeadHalf : set.noteHeadQuarter;
}

const SpritePtr& noteHeadFor(const MNSpriteSet& set, int duration, const NoteRender& note) {
    // Tested before the duration, so a harmonic keeps its own shape: 1 and 2 share `harmonic1`,
    // while 4 and shorter share `harmonic`.
    if (note.harmonic == 1) return duration <= 2 ? set.harmonic1 : set.harmonic;
    return headFor(set, duration);
}

SpritePtr restFor(const MNSpriteSet& set, int duration) {
    switch (duration) {
    case 1: return set.pauseWhole;
    case 2: return set.pauseHalf;
    case 4: return set.pauseQuarter;
    case 8: return set.pauseEighth;
    case 16: return set.pauseSixteenth;
    case 32: return set.pauseThirtySecond;
    case 64: return set.pauseSixtyFourth;
    case 128: return set.pause128;
    default: return nullptr;
    }
}

// A duration without a flag is not refused: 4 falls to the default and gets the 128 flag, so
// callers ask only for notes that carry one.
const SpritePtr& flagFor(const MNSpriteSet& set, int duration, bool stemUp) {
    switch (duration) {
    case 8: return stemUp ? set.noteTailEighthDown : set.noteTailEighthUp;
    case 16: return stemUp ? set.noteTailSixteenthDown : set.noteTailSixteenthUp;
    case 32: return stemUp ? set.noteTailThirtySecondDown : set.noteTailThirtySecondUp;
    case 64: return stemUp ? set.noteTailSixtyFourthDown : set.noteTailSixtyFourthUp;
    default: return stemUp ? set.noteTail128Down : set.noteTail128Up;
    }
}

SpritePtr dotFor(const MNSpriteSet& set, const BeatRender1& beat) {
    // A beat with both flags set gets the single dot. The flags count as set at exactly 1.
    if (beat.isDotted == 1) return set.dotted;
    if (beat.isDoubleDotted == 1) return set.doubleDotted;
    return nullptr;
}

SpritePtr accidentalFor(const MNSpriteSet& set, const NoteRender& note) {
    if (note.isAsc1 == 1) return set.inflexionAsc;
    if (note.isDesc1 == 1) return set.inflexionDesc;
    if (note.isReset1 == 1) return set.inflexionReset;
    return nullptr;
}

const SpritePtr& dynamicFor(const MNSpriteSet& set, int dynamic) {
    switch (dynamic) {
    case 1: return set.dynamic_ppp;
    case 2: return set.dynamic_pp;
    case 3: return set.dynamic_p;
    case 4: return set.dynamic_mp;
    case 6: return set.dynamic_f;
    case 7: return set.dynamic_ff;
    case 8: return set.dynamic_fff;
    // Takes 5, the code of mf itself, along with values out of range such as 0 or 9.
    default: return set.dynamic_mf;
    }
}

const SpritePtr& tremoloFor(const MNSpriteSet& set, int value) {
    return value == 32 ? set.tremolo3 : value == 16 ? set.tremolo2 : set.tremolo1;
}

const SpritePtr& octaveSignFor(const MNSpriteSet& set, int value) {
    switch (value) {
    case 2: return set.octave8vb;
    case 3: return set.octave15ma;
    case 4: return set.octave15mb;
    default: return set.octave8va;
    }
}

const SpritePtr& hairpinFor(const MNSpriteSet& set, int value) { return value == 1 ? set.crescendo : set.diminendo; }

const SpritePtr& vibratoFor(const MNSpriteSet& set, int value) { return value == 1 ? set.vibrato1 : set.vibrato2; }

const SpritePtr& slurArcFor(const MNSpriteSet& set, int arc) {
    switch (arc) {
    case 1: return set.tile50;
    case 2: return set.tile80;
    case 3: return set.tile120;
    // Negative arcs and arcs above 3 end here too, as the plain tie arc.
    default: return set.tile;
    }
}

const SpritePtr& clefFor(const MNSpriteSet& set, int clef) {
    switch (clef) {
    case 2: return set.lowF4;
    case 3:
    // Both C clef codes give one picture, so the sprite alone does not tell them apart.
    case 4: return set.centerC3;
    default: return set.highG2;
    }
}

SpritePtr jumpFor(const MNSpriteSet& set, int code) {
    switch (code) {
    case 1: return set.jump_l_1;
    case 2: return set.jump_l_2;
    case 3: return set.jump_l_3;
    case 4: return set.jump_l_4;
    case 5: return set.jump_l_5;
    default: return nullptr;
    }
}

SpritePtr digitFor(const std::map<std::string, SpritePtr>& digits, char c) {
    // The key is a single byte, so a character of several UTF-8 bytes is not found. A key can also
    // be present with a null sprite.
    auto it = digits.find(std::string(1, c));
    return it == digits.end() ? nullptr : it->second;
}

// The result can be shorter than the text: "1a2" against a map of digits gives two sprites, so
// positions in it do not match positions in the text.
std::vector<SpritePtr> digitsFor(const std::map<std::string, SpritePtr>& digits, const std::string& text) {
    std::vector<SpritePtr> out;
    for (char c : text)
        if (auto it = digits.find(std::string(1, c)); it != digits.end()) out.push_back(it->second);
    return out;
}

} // namespace pellomar::glyphchoice
