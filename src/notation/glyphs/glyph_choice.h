// Which glyph of the set stands for a duration, an accidental, a dynamic, a clef or a mark: the choices every node
// that draws notation makes the same way, whatever its placement.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pellomar {

class MNSpriteSet;
class Sprite;
struct BeatRender1;
struct NoteRender;

namespace glyphchoice {

using SpritePtr = std::shared_ptr<Sprite>;

/// The head of a duration: whole, half, or the filled head of every shorter note.
const SpritePtr& headFor(const MNSpriteSet& set, int duration);
/// The head a note is drawn with: its harmonic head when it has one.
const SpritePtr& noteHeadFor(const MNSpriteSet& set, int duration, const NoteRender& note);
/// The rest of a duration; null for a duration that has none.
SpritePtr restFor(const MNSpriteSet& set, int duration);
/// The flag of a stem. The set names flags by where they point: its "Down" flags hang from stems that point up.
const SpritePtr& flagFor(const MNSpriteSet& set, int duration, bool stemUp);
/// The dot of a dotted or double-dotted beat; null for an undotted one.
SpritePtr dotFor(const MNSpriteSet& set, const BeatRender1& beat);
/// The sharp, flat or natural a note carries, in that order of precedence; null for none.
SpritePtr accidentalFor(const MNSpriteSet& set, const NoteRender& note);
/// The letters of a dynamic, 1 ppp to 8 fff; mf for any other value.
const SpritePtr& dynamicFor(const MNSpriteSet& set, int dynamic);
/// The strokes of a tremolo of 8, 16 or 32.
const SpritePtr& tremoloFor(const MNSpriteSet& set, int value);
/// The sign of an octave line: 1 8va, 2 8vb, 3 15ma, 4 15mb; 8va for any other value.
const SpritePtr& octaveSignFor(const MNSpriteSet& set, int value);
/// A hairpin opening (1) or closing (any other value).
const SpritePtr& hairpinFor(const MNSpriteSet& set, int value);
/// A vibrato line's wave: 1 the narrow one, any other value the wide one.
const SpritePtr& vibratoFor(const MNSpriteSet& set, int value);
/// The arc of a slur, 0 the plain tie arc to 3 the highest.
const SpritePtr& slurArcFor(const MNSpriteSet& set, int arc);
/// The clef glyph: 2 the F clef, 3 and 4 the C clef, any other the G clef.
const SpritePtr& clefFor(const MNSpriteSet& set, int clef);
/// The sign of a jump-start code 1 to 5; null for any other code.
SpritePtr jumpFor(const MNSpriteSet& set, int code);

/// A digit of a digit map (large tempo digits or small index digits); null for a character the map lacks.
SpritePtr digitFor(const std::map<std::string, SpritePtr>& digits, char c);
/// The digits of a text, leaving out characters the map lacks.
std::vector<SpritePtr> digitsFor(const std::map<std::string, SpritePtr>& digits, const std::string& text);

} // namespace glyphchoice
} // namespace pellomar
