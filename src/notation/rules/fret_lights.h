// What the lit fretboard of the smart ukulele shows while a score plays: the beat under the cursor steadily, and the
// next beat to play flashing, with a chord held for the notes of its measure that lie on it. A plain state machine
// over the beats; the layer turns its commands into light frames.
#pragma once

#include <cstdint>
#include <vector>

namespace pellomar {

/// What the lights need of one beat.
struct LightBeat {
    bool empty = true;
    int measure = 0;
    /// Chord frets by string (first string first), or none.
    std::vector<std::int8_t> frets;
    /// The notes as (string from 1, fret) pairs, flattened.
    std::vector<int> sounds;
};

struct LightCommand {
    enum class Kind {
        /// Leave the lights as they are.
        None,
        Off,
        /// `frets` as a chord shape.
        Chord,
        /// `sounds` alone.
        Notes,
        /// `frets` with the extra `sounds`.
        ChordWithNotes,
    };
    Kind kind = Kind::None;
    std::vector<std::int8_t> frets;
    std::vector<int> sounds;
    bool flash = false;
    bool operator==(const LightCommand&) const = default;
};

class FretLights {
public:
    void reset();

    /// The cursor reached beat `i`: the steady light of a sounding beat, then the flashing look-ahead.
    std::vector<LightCommand> cursorAt(const std::vector<LightBeat>& beats, int i);
    /// Looks ahead from beat `i` to the next sounding beat, updating the held chord, and lights it flashing.
    LightCommand lookAhead(const std::vector<LightBeat>& beats, int i);
    /// The light of beat `i` against the held chord.
    LightCommand light(const std::vector<LightBeat>& beats, int i, bool flash) const;
    /// The light of a beat the child tapped: its own chord, or the nearest earlier chord of its measure, or its notes.
    static LightCommand selected(const std::vector<LightBeat>& beats, int i);

    /// The notes of a beat that do not lie on a chord's frets, as (string from 1, fret) pairs.
    static std::vector<int> notesOffChord(const std::vector<int>& sounds, const std::vector<std::int8_t>& frets);
    /// Whether the beat's last note lies on the chord; the notes off it go to `offChord` as (string from 1, fret)
    /// pairs. False for a beat without notes or without a chord.
    static bool _checkNoteInChord(const std::vector<int>& sounds, const std::vector<std::int8_t>& frets,
                                  std::vector<int>& offChord);

    int chordIndex() const { return chordIndex_; }
    int chordMeasure() const { return chordMeasure_; }
    const std::vector<std::int8_t>& chord() const { return chord_; }
    const std::vector<int>& extraNotes() const { return extra_; }

private:
    std::vector<std::int8_t> chord_;
    std::vector<int> extra_;
    int chordIndex_ = -1;
    int chordMeasure_ = -1;
};

} // namespace pellomar
