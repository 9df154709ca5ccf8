/*
 * Derives notation details from the score model: dynamic steps, key accidentals, staff positions,
 * note values, numbered degrees and string fingerings. The functions keep no state between calls;
 * most return a small value, while assignStrings and diagramFor write into objects the caller
 * owns. Pitch letters run from C = 0 to B = 6, and staff heights are octave * 7 + letter, so one
 * octave is seven steps. The pair from tonicOf has the form numberedReading takes as its tonic.
 * Tunings list the highest string first.
 */
#include "notation_rules.h"

#include "chords.h"

#include <algorithm>
#include <numeric>

namespace pellomar::score {
namespace {

constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6}; // F C G D A E B
constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};  // B E A D G C F

// Rounds towards minus infinity for positive b, where plain division would round towards zero: -1
// / 7 gives -1, so a note just below the tonic falls in the octave below.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

} // namespace

uint8_t dynamicLevel(int velocity) {
    // Halfway between the MIDI velocities of the marks: 16, 33, 49, 64, 80, 96, 112, 127.
    static const int upTo[] = {24, 41, 56, 72, 88, 104, 120};
    uint8_t level = 1;
    for (int limit : upTo)
        if (velocity > limit) ++level;
    return level;
}

// Positive fifths count sharps and negative ones flats, so at most one loop runs. With fifths = 2
// the first two entries, F and C, return 1 and other steps 0.
int keyAlter(int fifths, int step) {
    for (int i = 0; i < std::min(fifths, 7); ++i)
        if (kSharpOrder[i] == step) return 1;
    for (int i = 0; i < std::min(-fifths, 7); ++i)
        if (kFlatOrder[i] == step) return -1;
    return 0;
}

std::pair<int, int> tonicOf(int fifths, bool minor) {
    static const int majorStep[15] = {0, 4, 1, 5, 2, 6, 3, 0, 4, 1, 5, 2, 6, 3, 0}; // Cb … C#
    static const int majorPc[15] = {11, 6, 1, 8, 3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1};
    int i = std::clamp(fifths, -7, 7) + 7;
    int step = majorStep[i], pc = majorPc[i];
    if (minor) {
        // The relative minor lies five letters and nine semitones above the major tonic, modulo
        // the octave: C (0, 0) becomes A (5, 9).
        step = (step + 5) % 7;
        pc = (pc + 9) % 12;
    }
    return {step, pc};
}

int clefCode(const Clef& c) {
    switch (c.sign) {
    case 'F': return 2;
    case 'C': return c.line >= 4 ? 4 : 3;
    case 'T': return 0;
    default: return 1;
    }
}

int bottomLine(const Clef& c) {
    int ref = 32, refLine = c.line;   // G4
    if (c.sign == 'F') ref = 24;      // F3
    else if (c.sign == 'C') ref = 28; // C4
    else if (c.sign == 'T' || c.sign == 'P') {
        ref = 32;
        refLine = 2;
    }
    return ref - 2 * (std::clamp(refLine, 1, 5) - 1) + 7 * c.octaveChange;
}

// A written type on the lead note wins over the duration, which is only a fallback.
Value valueOf(const Beat& b) {
    const Note* lead = b.lead();
    if (lead && lead->measureRest) return {1, 0};
    if (lead && lead->type > 0) return {lead->type, lead->dots};
    int64_t d = b.duration;
    // Undoes the tuplet squeeze to get the written length: a triplet eighth lasts kWhole / 12, and
    // times 3 / 2 that is kWhole / 8.
    if (lead && lead->tupletActual > 0 && lead->tupletNormal > 0) d = d * lead->tupletActual / lead->tupletNormal;
    for (int div = 1; div <= 128; div *= 2) {
        int64_t plain = kWhole / div;
        // Values are tried from longest to shortest and two dots before one, so the first match is
        // the largest that fits. A length of 7/16 fails at the half and gives a double-dotted
        // quarter. Whole notes never get dots here.
        if (d >= plain * 7 / 4 && div > 1) return {div, 2};
        if (d >= plain * 3 / 2 && div > 1) return {div, 1};
        if (d >= plain) return {div, 0};
    }
    return {128, 0};
}

float widthScale(int divisor) {
    switch (divisor) {
    case 1: return 4;
    case 2: return 2.5f;
    case 4: return 1.5f;
    case 8: return 1.2f;
    case 16: return 1.1f;
    default: return 1.0f;
    }
}

int lyricUnits(const std::string& s) {
    // Wide characters count three times a narrow one; three narrow ones fill a beat unit.
    int sum = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // UTF-8 continuation bytes match neither branch, so a multibyte character counts once, by
        // its lead byte.
        if (c < 0x80) sum += 1;
        else if ((c & 0xC0) == 0xC0) sum += 3;
    }
    return (sum + 2) / 3;
}

std::pair<int, int> reduced(int64_t ticks) {
    int64_t g = std::gcd(ticks, kWhole);
    if (g == 0) return {0, 1};
    return {static_cast<int>(ticks / g), static_cast<int>(kWhole / g)};
}

NumberedReading numberedReading(const Note& n, std::pair<int, int> tonic) {
    const auto [tonicStep, tonicPc] = tonic;
    NumberedReading r;
    // Counts letter steps from the tonic in octave 4, ignoring alterations; these are judged
    // separately below.
    int rel = (n.octave * 7 + n.step) - (4 * 7 + tonicStep);
    r.degree = static_cast<uint8_t>(((rel % 7) + 7) % 7 + 1);
    r.octave = static_cast<int8_t>(std::clamp(floorDiv(rel, 7), -4, 4));
    int expectedPc = (tonicPc + kStepSemitone[r.degree - 1]) % 12;
    int pc = ((kStepSemitone[n.step] + n.alter) % 12 + 12) % 12;
    int diff = ((pc - expectedPc) % 12 + 12) % 12;
    // The degree is compared with the major scale on the tonic. In G major, F sharp is degree 7
    // and matches (6 against 6), while F natural differs by 11 and reads as -1.
    r.accidental = diff == 1 ? 1 : diff == 11 ? -1 : diff == 2 ? 2 : diff == 10 ? -2 : 0;
    return r;
}

// info needs an entry for each note of the beat, at the same index, and tuning at least one string
// if there are notes.
void assignStrings(const Beat& b, const std::vector<int>& tuning, int capo, bool useFileFrets,
                   std::vector<NoteInfo>& info) {
    const int n = static_cast<int>(tuning.size());
    std::vector<bool> used(static_cast<size_t>(n), false);
    // Highest notes take the highest strings first.
    for (int k = static_cast<int>(b.notes.size()) - 1; k >= 0; --k) {
        const Note* note = b.notes[static_cast<size_t>(k)];
        NoteInfo& ni = info[static_cast<size_t>(k)];
        if (useFileFrets && note->string >= 1 && note->string <= n && note->fret >= 0 &&
            tuning[static_cast<size_t>(note->string - 1)] + capo + note->fret == note->pitch) {
            ni.string = note->string - 1;
            ni.fret = note->fret;
            used[static_cast<size_t>(ni.string)] = true;
            continue;
        }
        int best = -1;
        for (int s = 0; s < n; ++s) {
            int fret = note->pitch - tuning[static_cast<size_t>(s)] - capo;
            if (fret < 0 || used[static_cast<size_t>(s)]) continue;
            // Prefers the lowest playable fret, meaning the free string tuned closest below the
            // note.
            if (best < 0 || fret < note->pitch - tuning[static_cast<size_t>(best)] - capo) best = s;
        }
        if (best < 0) {
            // Every fitting string is taken: share the closest one rather than leave the note without a place.
            for (int s = 0; s < n; ++s) {
                int fret = note->pitch - tuning[static_cast<size_t>(s)] - capo;
                if (fret >= 0 && (best < 0 || fret < note->pitch - tuning[static_cast<size_t>(best)] - capo)) best = s;
            }
        }
        if (best < 0) best = n - 1;
        ni.string = best;
        ni.fret = note->pitch - tuning[static_cast<size_t>(best)] - capo;
        used[static_cast<size_t>(best)] = true;
    }
}

// Leaves h untouched if the symbol can't be parsed or no fingering is found.
void diagramFor(Harmony& h, const std::vector<int>& tuning, int capo) {
    int root = 0;
    std::vector<int> intervals;
    if (!parseChordSymbol(h.name, root, intervals)) return;
    // fingerChord gets the strings lowest first, raised by the capo, so its frets count from the
    // capo. The result is reversed again below to match the tuning's order.
    std::vector<int> lowestFirst(tuning.rbegin(), tuning.rend());
    for (int& t : lowestFirst) t += capo;
    std::vector<Fingering> all = fingerChord(lowestFirst, root, intervals, false);
    if (all.empty()) return;
    const Fingering& f = all.front();
    h.frets.assign(f.frets.rbegin(), f.frets.rend());
    h.fingers.assign(f.fingers.rbegin(), f.fingers.rend());
    for (int& finger : h.fingers) finger = std::max(finger, 0);
    int low = 0;
    for (int fret : h.frets)
        if (fret > 0) low = low == 0 ? fret : std::min(low, fret);
    // Shapes whose lowest fretted note is at fret 3 or below start at fret 1; a lowest fret of 5
    // starts the diagram at 5. Frets of zero or less don't count.
    h.firstFret = low > 3 ? low : 1;
}

} // namespace pellomar::score
