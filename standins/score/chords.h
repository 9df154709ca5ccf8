#pragma once
// Chord fingerings on a fretted instrument: every playable way to finger a chord, with fingers, inversions and
// difficulty classes, and the reverse search from held frets to chord names. Strings go lowest first here.

#include <string>
#include <vector>

namespace pellomar::score {

struct Fingering {
    std::vector<int> frets;         // -1 muted, 0 open, n pressed at fret n
    std::vector<int> fingers;       // -1 muted, 0 open, 1 to 4 the fingers of the left hand
    std::vector<std::string> names; // the tone sounding on each string, empty when muted
    int inversion = 0;              // which chord tone is the bass: 0 the root, 1 the next listed interval, …
    int difficulty = 0;             // lower is easier
};

enum class ChordClass { Simple, Middle, High, Complex };

struct ChordQuality {
    const char* suffix;
    std::vector<int> intervals;
};

// The thirty qualities of the chord library, in its order.
const std::vector<ChordQuality>& chordQualities();
const char* toneName(int pitchClass);

// All playable fingerings of the chord root + intervals on the tuning, easiest first. Without inversions only
// fingerings with the root in the bass are kept.
std::vector<Fingering> fingerChord(const std::vector<int>& tuning, int root, const std::vector<int>& intervals,
                                   bool inversions);

ChordClass classify(const Fingering& f);

struct ChordMatch {
    std::string name;
    int root = 0;
    std::vector<int> intervals;
};

// The chords that the held frets (one per string, -1 not held or muted) make, best match first.
std::vector<ChordMatch> recognizeChord(const std::vector<int>& tuning, const std::vector<int>& frets);

// The chord that a chord symbol such as "Am7", "F#", "Bbmaj7" or "G/B" names, as root and intervals; false when the
// symbol is not one of the library's qualities.
bool parseChordSymbol(const std::string& symbol, int& root, std::vector<int>& intervals);

} // namespace pellomar::score
