/*
 * Turns a beat, its stem geometry and its note infos into the flat record that readers take. The
 * beat's value, place and stem come first, then one record per note. Writing a note also adds its
 * marks to the beat, and the highest note's numbered reading is copied up last. Grace notes take
 * the same path as a temporary beat of their own, whose time and place are then overwritten from
 * the main record, so that record must be written before its grace beat. Arrays and sub-records
 * come from the engraver's arena and live as long as it does.
 */
#include "beat_writer.h"

#include <algorithm>

namespace pellomar::score {

using namespace QVTParse_Internal;

// Needs one entry in infos for each note, in the order of b.notes, since both are read with the
// same index.
void BeatWriter::writeBeat(BeatRender& br, const Beat& b, const BeatGeometry& g, const std::vector<NoteInfo>& infos,
                           int beatInMeasure, int beatIndex, int groupNum, bool grace) {
    Value v = valueOf(b);
    auto [nu, de] = reduced(b.duration);
    br.isEmpty = b.notes.empty() ? 1 : 0;
    br.numerator = nu;
    br.denominator = de;
    br.measureInforIndex = played.written;
    br.measureRenderIndex = measure.index;
    br.beatInMeasureIndex = beatInMeasure;
    br.beatRenderIndex = beatIndex;
    writePlace(br, b);
    br.duration = v.divisor;
    br.isDotted = v.dots == 1;
    br.isDoubleDotted = v.dots >= 2;
    const Note* l = b.lead();
    // The lead note speaks for the whole beat: three notes in the time of two give 3, and an even
    // ratio or a missing lead gives 0.
    br.nTuplet = static_cast<uint8_t>(l && l->tupletActual != l->tupletNormal ? l->tupletActual : 0);
    writeStem(br, g);
    br.groupNum = groupNum;
    br.octaveAB = static_cast<uint8_t>(track.marks.octaveShift);
    br.isCrescendo = track.marks.crescendo;
    br.isDiminendo = track.marks.diminuendo;
    const int len = static_cast<int>(b.notes.size());
    br.length = len;
    br._isMono = len == 1;
    if (len > 0) {
        Arena& a = engraver.arena;
        br.noteRenderArr = a.make<NoteRender>(static_cast<size_t>(len));
        br.noteRenderLinearArr = a.make<NoteRender*>(static_cast<size_t>(len));
        // Two entries a note, string then fret, so a chord of three notes takes six.
        br.soundArr = a.make<int32_t>(static_cast<size_t>(2 * len));
        br.pitchArr = a.make<int32_t>(static_cast<size_t>(len));
        br.dynamicArr = a.make<int32_t>(static_cast<size_t>(len));
    }
    // Must run before readAsTopNote, which reads the last note record back.
    for (int q = 0; q < len; ++q) writeNote(br, q, b, infos[static_cast<size_t>(q)], grace);
    if (len > 0) readAsTopNote(br);
    br._isGroup = 0;
}

// Where the beat stands and when it sounds.
void BeatWriter::writePlace(BeatRender& br, const Beat& b) {
    // The beat's start counts from its measure; adding the measure's played start gives the
    // position that both the engraver and the timeline look up.
    const int64_t start = played.start + b.start;
    const float x = engraver.xAt(start);
    // Even a beat whose ends fall on the same x gets a width of 1: at x 100 it runs from 100 to
    // 101 with its middle at 100.5.
    const float w = std::max(engraver.xEndAt(start + b.duration) - x, 1.0f);
    br.beatOffsetWidth = x;
    br.beatWidth = w;
    br.beatOffsetMeasureWidth = x - measure.x;
    br.point = {x, 0};
    br.leftX = x;
    br.midX = x + w / 2;
    br.rightX = x + w;
    br.midScaleX = 0.5f;
    const Timeline& tl = engraver.timeline;
    br.beatOffsetTime = static_cast<float>(tl.secondsAt(start));
    // Measured between two timeline lookups, and kept above zero even for a beat without length.
    br.beatTime = std::max(static_cast<float>(tl.secondsAt(start + b.duration)) - br.beatOffsetTime, 1e-4f);
}

void BeatWriter::writeStem(BeatRender& br, const BeatGeometry& g) {
    br.direction = br.directionValue = static_cast<int8_t>(g.direction);
    // The limit of 100 either way keeps the position inside the eight-bit field.
    br.maxPositionIndex = static_cast<int8_t>(std::clamp(g.maxPos, -100, 100));
    br.minPositionIndex = static_cast<int8_t>(std::clamp(g.minPos, -100, 100));
    br.startY = g.startY;
    br.endY = g.endY;
}

void BeatWriter::writeNote(BeatRender& br, int q, const Beat& b, const NoteInfo& ni, bool grace) {
    const Note* n = b.notes[static_cast<size_t>(q)];
    NoteRender& nr = br.noteRenderArr[q];
    // The second array points into the first in the same order. Arena memory does not move, so the
    // pointers stay good.
    br.noteRenderLinearArr[q] = &nr;
    nr.fret = static_cast<int8_t>(std::clamp(ni.fret, -128, 127));
    nr.index = static_cast<uint8_t>(ni.string);
    // A note without a velocity of its own takes the track's current dynamic. The same value goes
    // to the note, its grace note and dynamicArr, so the three agree.
    int vel = n->velocity > 0 ? n->velocity : track.marks.dynamic;
    nr.dynamic = dynamicLevel(vel);
    nr.fingerArr = engraver.arena.make<int8_t>(2);
    // The file's fingering in the first slot; -1 where it gives none (0 is the first finger).
    nr.fingerArr[0] = static_cast<int8_t>(n->finger);
    nr.fingerArr[1] = -1;
    nr.isTied = n->tieStop;
    nr.isLeftHandTapping = n->tap;
    nr.isHammerOnOrPullOff = n->hammerOn || n->pullOff;
    // A note marked both ways counts as a hammer-on: 1 is tested before 2, and 0 means neither.
    nr.hammerOnOrPullOffStatus = n->hammerOn ? 1 : n->pullOff ? 2 : 0;
    nr.isPalmMute = n->palmMute;
    nr.isDead = n->dead;
    nr.xStatus = n->dead;
    nr.isStaccato = n->staccato;
    nr.isAccented = n->accent;
    nr.isHeavyAccented = n->strongAccent;
    nr.isTremoloPicking = n->tremolo;
    nr.isLetRing = n->letRing || track.marks.letRing;
    nr.trill = n->trill;
    nr.slide = n->slide;
    nr.slideStatus = n->slide;
    nr.isGhost = n->ghost;
    nr.isLeftHandVibrato = n->vibrato;
    nr.harmonic = n->harmonic;
    // Without a bend the pointer stays null, because the arena hands out zeroed memory.
    if (n->bend) {
        nr.bendRender = engraver.arena.make<BendRender>();
        nr.bendRender->type = 'b';
    }
    // Only the first note of a beat gets a grace record, and only from the last grace note in the
    // list. The grace beat itself passes true here, so it gets none.
    if (q == 0 && !b.grace.empty() && !grace) writeGraceNote(nr, *b.grace.back(), ni, vel);
    const float x = br.beatOffsetWidth;
    // Positions count half spaces: position 4 with a space of 10 gives y 20.
    const float y = static_cast<float>(ni.position) * engraver.space / 2;
    const float head = 1.2f * engraver.space;
    nr.leftPoint = {x, y};
    nr.midPoint = {x + head / 2, y};
    nr.rightPoint = {x + head, y};
    nr.positionIndex = static_cast<int8_t>(ni.position);
    nr.direction = static_cast<int8_t>(ni.shift);
    nr.isAsc1 = ni.accidental == 1;
    nr.isDesc1 = ni.accidental == -1;
    // 3 marks the reset sign and is not a shift of three; 1, 2, -1 and -2 are the sharps and
    // flats.
    nr.isReset1 = ni.accidental == 3;
    nr.isHeavyAsc1 = ni.accidental == 2;
    nr.isHeavyDesc1 = ni.accidental == -2;
    nr._isInflexion = ni.accidental != 0;
    // The reading depends on the measure's tonic, so the same pitch can get another degree after a
    // key change.
    const NumberedReading reading = numberedReading(*n, measure.tonic);
    nr.numbered = reading.degree;
    nr.octave = reading.octave;
    nr.numbered1 = nr.numbered;
    nr.octave1 = nr.octave;
    nr._numbered = nr.numbered;
    nr._octave = static_cast<uint8_t>(nr.octave);
    nr.isAsc = reading.accidental == 1;
    nr.isDesc = reading.accidental == -1;
    nr.isHeavyAsc = reading.accidental == 2;
    nr.isHeavyDesc = reading.accidental == -2;
    br.soundArr[2 * q] = ni.string + 1; // strings count from 1 here, as the audio side reads them
    br.soundArr[2 * q + 1] = ni.fret;
    br.pitchArr[q] = n->pitch;
    br.dynamicArr[q] = vel;
    gatherNoteMarks(br, *n);
}

// The grace note that leads into a note, on the same string.
void BeatWriter::writeGraceNote(NoteRender& nr, const Note& gn, const NoteInfo& ni, int velocity) {
    nr.graceRender = engraver.arena.make<GraceRender>();
    // What is left above the open string and the capo: pitch 67 on a string tuned to 64 with no
    // capo gives fret 3. ni.string must be a valid index into the tuning.
    int gf = gn.pitch - track.tuning[static_cast<size_t>(ni.string)] - track.capo;
    nr.graceRender->fret = static_cast<uint8_t>(std::clamp(gf, 0, 255));
    nr.graceRender->dynamic = dynamicLevel(velocity);
    // Grace notes lead into the beat they are gathered into, slashed or not; none follows its note.
    nr.graceRender->transition = 0;
    nr.graceRender->duration = gn.type > 0 ? gn.type : 8;
}

// A beat carries a mark when any of its notes does.
void BeatWriter::gatherNoteMarks(BeatRender& br, const Note& n) {
    // These flags are only ever set here and never cleared, so the record must come in with them
    // at zero.
    br.upStroke |= n.upStroke;
    br.downStroke |= n.downStroke;
    br.upArpeggio |= n.arpeggioUp;
    br.downArpeggio |= n.arpeggioDown;
    br.isTapping |= n.tap;
    br.isTorus |= n.tremolo;
    br.Fermata |= n.fermata;
    br.isTenuto |= n.tenuto;
    br.isBreath |= n.breath;
    br.acc |= n.accent || n.strongAccent;
    br._isTie |= n.tieStop;
    br._isDead |= n.dead;
    br._isX |= n.dead;
}

// The beat reads as its highest note in numbered notation.
void BeatWriter::readAsTopNote(BeatRender& br) {
    // Takes the last note as the highest, which holds only while b.notes runs from low to high.
    // The beat must have at least one note.
    const NoteRender& top = br.noteRenderArr[br.length - 1];
    br.numbered = top.numbered;
    br.octave = top.octave;
    br.isAsc = top.isAsc;
    br.isDesc = top.isDesc;
    br.isHeavyAsc = top.isHeavyAsc;
    br.isHeavyDesc = top.isHeavyDesc;
    br.isReset = 0;
}

void BeatWriter::writeGrace(BeatRender& br, const Beat& b) {
    if (b.grace.empty()) return;
    const float space = engraver.space, noteWidth = engraver.noteWidth;
    Beat gb;
    gb.start = b.start;
    // A missing type counts as an eighth, so the divisor cannot be zero.
    gb.duration = kWhole / std::max(b.grace.back()->type > 0 ? b.grace.back()->type : 8, 1);
    gb.notes = b.grace;
    std::vector<NoteInfo> infos(gb.notes.size());
    assignStrings(gb, track.tuning, track.capo, track.fretted, infos);
    Clef c = measure.clefAt(b.start);
    BeatGeometry g;
    for (size_t q = 0; q < gb.notes.size(); ++q) {
        // Seven steps make an octave: with a bottom line of 30, octave 4 step 2 lands on 0 and the
        // same step an octave higher on 7.
        infos[q].position = std::clamp(gb.notes[q]->octave * 7 + gb.notes[q]->step - bottomLine(c), -40, 60);
        infos[q].accidental = measure.accidentalOf(gb.notes[q]);
    }
    // There is a first entry to start from, because an empty grace list has already returned.
    g.minPos = g.maxPos = infos.front().position;
    for (auto& ni : infos) {
        g.minPos = std::min(g.minPos, ni.position);
        g.maxPos = std::max(g.maxPos, ni.position);
    }
    g.direction = 1;
    g.startY = static_cast<float>(g.minPos) * space / 2;
    // The stem runs from the lowest head to two and a half spaces past the highest: positions 2
    // and 4 with a space of 10 give 10 and 45.
    g.endY = static_cast<float>(g.maxPos) * space / 2 + 2.5f * space;
    br.graceRender = engraver.arena.make<BeatRender>();
    writeBeat(*br.graceRender, gb, g, infos, br.beatInMeasureIndex, br.beatRenderIndex, 0, true);
    // A grace beat takes no time and stands just before its beat.
    br.graceRender->beatTime = 0;
    // Reads the main beat's own time, which writePlace has to have set by now.
    br.graceRender->beatOffsetTime = br.beatOffsetTime;
    br.graceRender->beatWidth = 0.6f * noteWidth;
    br.graceRender->beatOffsetWidth = br.beatOffsetWidth - 0.6f * noteWidth;
    br.graceRender->duration = gb.notes.back()->type > 0 ? gb.notes.back()->type : 8;
}

} // namespace pellomar::score
