#pragma once
// The score as the library holds it between a parse and a render: parts, their written measures and the events in
// them, with every duration on one tick grid.

#include <cstdint>
#include <string>
#include <vector>

namespace pellomar::score {

// Divisible by 2^5, 3^3, 5 and 7, so that nested triplets, quintuplets and septuplets land on whole ticks.
constexpr int64_t kTicksPerQuarter = 30240;

// Semitones above C of each diatonic step, C to B: the major scale.
constexpr int kStepSemitone[7] = {0, 2, 4, 5, 7, 9, 11};

struct Clef {
    char sign = 'G'; // G, F, C, T (tablature) or P (percussion)
    int line = 2;
    int octaveChange = 0;
};

// One note head or rest of a voice.
struct Note {
    int64_t start = 0;    // ticks from the start of its measure
    int64_t duration = 0; // ticks; grace notes keep the value they show
    bool rest = false, chord = false, grace = false, unpitched = false, measureRest = false;
    int step = 0, octave = 4, alter = 0; // written pitch: step 0 = C … 6 = B, alter in semitones
    int pitch = 60;                      // sounding MIDI pitch
    int voice = 1, staff = 1;
    int type = 0; // shown value as a divisor of a whole note; 0 when the file gives none
    int dots = 0;
    int tupletActual = 0, tupletNormal = 0;
    bool tupletStart = false, tupletStop = false;
    bool tieStart = false, tieStop = false;
    int string = -1, fret = -1; // from the file's technical marks (1 = first string)
    int finger = -1;            // the file's fingering mark: -2 a right hand, -3 a left one, -1 none
    bool accidentalShown = false, cautionary = false;
    std::string lyric;
    bool staccato = false, accent = false, strongAccent = false, tenuto = false, fermata = false, breath = false;
    bool harmonic = false, palmMute = false, dead = false, hammerOn = false, pullOff = false, slide = false;
    bool bend = false, trill = false, vibrato = false, tremolo = false, letRing = false, ghost = false, tap = false;
    bool arpeggioUp = false, arpeggioDown = false, upStroke = false, downStroke = false;
    int velocity = 0; // 0 when the file gives none
};

enum class DirectionKind {
    Tempo,
    CrescendoStart,
    DiminuendoStart,
    WedgeStop,
    OctaveStart,
    OctaveStop,
    PedalStart,
    PedalStop,
    TrillStart,
    TrillStop,
    VibratoStart,
    VibratoStop,
    LetRingStart,
    LetRingStop,
    Dynamic
};

struct Direction {
    int64_t start = 0;
    DirectionKind kind = DirectionKind::Tempo;
    float value = 0; // tempo in quarters a minute, octave shift size, dynamic velocity
    int staff = 0;   // 0: every staff of the part
};

/// A text written over the music ("words"); the beat it falls on carries it, as a mark the app reads.
struct Words {
    int64_t start = 0;
    std::string text;
    int staff = 0; // 0: every staff of the part
};

struct Harmony {
    int64_t start = 0;
    int staff = 1;
    std::string name;
    int firstFret = 0;
    std::vector<int> frets;   // per string, first string first; -1 not played
    std::vector<int> fingers; // per string, 0 for an open or unpressed string
};

struct ClefChange {
    int64_t start = 0;
    int staff = 1;
    Clef clef;
};

struct Measure {
    int64_t length = 0;  // ticks actually filled (a pick-up is shorter than its metre)
    int64_t nominal = 0; // ticks of the metre
    int fifths = 0;      // key at the start of the measure
    bool minor = false;
    std::vector<int> staffFifths; // by staff from 1, when the part's staves are in different keys; else empty
    int beats = 4, beatType = 4;
    std::vector<Note> notes;
    std::vector<Direction> directions;
    std::vector<Words> words;
    std::vector<Harmony> harmonies;
    std::vector<ClefChange> clefChanges; // at offset 0 too
    bool repeatForward = false;
    int repeatTimes = 0;      // at a backward repeat: how often the passage is played
    std::vector<int> endings; // the volta numbers this measure belongs to
    bool segno = false, coda = false, fine = false, daCapo = false, dalSegno = false, toCoda = false;
    bool newSystem = false;
    /// Not counted among the score's measures: a pick-up, or the second part of a measure split by a repeat.
    bool implicit = false;

    /// The key of one staff of the part.
    int fifthsOf(int staff) const {
        return staff >= 1 && static_cast<size_t>(staff) <= staffFifths.size() ? staffFifths[static_cast<size_t>(staff - 1)]
                                                                            : fifths;
    }
};

struct StaffTuning {
    int lines = 0;           // 0: not a tablature staff
    std::vector<int> tuning; // MIDI, first (highest) string first
    int capo = 0;
};

struct Part {
    std::string id, name;
    int staves = 1;
    int program = 0, bank = 0, channel = 0, volume = 100;
    bool percussion = false;
    int transpose = 0;                // semitones from written to sounding
    std::vector<StaffTuning> tunings; // per staff
    std::vector<Clef> firstClefs;     // per staff
    std::vector<Measure> measures;
};

struct Score {
    std::string title, subtitle, composer, lyricist, copyright, arranger, source;
    std::vector<Part> parts;
};

} // namespace pellomar::score
