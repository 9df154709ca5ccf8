/*
 * Turns score beats into light commands by holding one chord across the beats of its measure. The
 * steady light of a beat is read from the held state, and the look-ahead then moves that state on
 * to the next beat that is not empty. Each steady light thus rests on what the previous look-ahead
 * left, so calls have to follow playing order. Tapped beats are lit from the beats alone, without
 * the held chord.
 */
#include "notation/rules/fret_lights.h"

namespace pellomar {

namespace {

const LightBeat* at(const std::vector<LightBeat>& beats, int i) {
    return i >= 0 && static_cast<std::size_t>(i) < beats.size() ? &beats[static_cast<std::size_t>(i)] : nullptr;
}

} // namespace

void FretLights::reset() { *this = FretLights{}; }

bool FretLights::_checkNoteInChord(const std::vector<int>& sounds, const std::vector<std::int8_t>& frets,
                                   std::vector<int>& offChord) {
    offChord.clear();
    if (sounds.size() < 2 || frets.empty()) return false;
    bool last = false;
    for (std::size_t k = 0; k + 1 < sounds.size(); k += 2) {
        const int string = sounds[k], fret = sounds[k + 1];
        // Strings count from 1 and frets from index 0. With frets {0, 0, 0, 3} and sounds {4, 3,
        // 1, 2}, string 4 matches frets[3], string 1 does not match frets[0], and offChord ends as
        // {1, 2}.
        last = string >= 1 && static_cast<std::size_t>(string) <= frets.size() &&
               frets[static_cast<std::size_t>(string - 1)] == fret;
        if (!last) {
            offChord.push_back(string);
            offChord.push_back(fret);
        }
    }
    return last;
}

std::vector<int> FretLights::notesOffChord(const std::vector<int>& sounds, const std::vector<std::int8_t>& frets) {
    // Every note is looked at, not only the last: one note off the chord is enough to light it apart.
    std::vector<int> off;
    _checkNoteInChord(sounds, frets, off);
    return off;
}

std::vector<LightCommand> FretLights::cursorAt(const std::vector<LightBeat>& beats, int i) {
    std::vector<LightCommand> out;
    const LightBeat* b = at(beats, i);
    if (!b) return out;
    // Must come before the look-ahead, which overwrites the chord and extra notes that belong to
    // beat i.
    if (!b->empty) out.push_back(light(beats, i, false));
    out.push_back(lookAhead(beats, i + 1));
    return out;
}

LightCommand FretLights::lookAhead(const std::vector<LightBeat>& beats, int i) {
    while (at(beats, i) && at(beats, i)->empty) ++i;
    const LightBeat* b = at(beats, i);
    if (!b) return {};
    if (!b->frets.empty()) {
        chord_ = b->frets;
        extra_.clear();
        chordIndex_ = i;
        chordMeasure_ = b->measure;
    } else if (b->measure != chordMeasure_) {
        // A new measure that opens without a chord drops the held one, so no chord crosses a bar
        // line.
        chord_.clear();
        extra_.clear();
        chordIndex_ = -1;
        chordMeasure_ = b->measure;
    } else if (!chord_.empty()) {
        extra_ = notesOffChord(b->sounds, chord_);
    }
    return light(beats, i, true);
}

LightCommand FretLights::light(const std::vector<LightBeat>& beats, int i, bool flash) const {
    const LightBeat* b = at(beats, i);
    if (!b) return {};
    if (!chord_.empty() && !extra_.empty()) {
        if (flash) return {LightCommand::Kind::Notes, {}, extra_, true};
        return {LightCommand::Kind::ChordWithNotes, chord_, extra_, false};
    }
    // No note lies off the held chord here, so a flash would add nothing and None leaves the
    // lights alone. The index test lets the chord's own beat through to flash its shape.
    if (!chord_.empty() && b->measure == chordMeasure_ && i != chordIndex_) {
        if (flash) return {};
        return {LightCommand::Kind::Chord, chord_, {}, false};
    }
    if (!b->frets.empty()) return {LightCommand::Kind::Chord, b->frets, {}, flash};
    return {LightCommand::Kind::Notes, {}, b->sounds, flash};
}

LightCommand FretLights::selected(const std::vector<LightBeat>& beats, int i) {
    const LightBeat* b = at(beats, i);
    if (!b || b->empty) return {LightCommand::Kind::Off, {}, {}, false};
    for (int k = i; k >= 0; --k) {
        const LightBeat* e = at(beats, k);
        if (e->measure != b->measure) break;
        if (!e->frets.empty()) return {LightCommand::Kind::Chord, e->frets, {}, false};
    }
    return {LightCommand::Kind::Notes, {}, b->sounds, false};
}

} // namespace pellomar
