/*
 * Searches for playable fingerings of a chord, grades them, and names chords from frets or reads
 * them from symbols. A run slides a four-fret window up the neck, picks a fret string by string,
 * and checks, fingers and scores each complete shape before the list is sorted. Search carries the
 * state of one such run, and its frets are overwritten in place as the walk goes deeper.
 * Recognition and symbol parsing both read the table of chord qualities, so a change there reaches
 * both. Tones are pitch classes from 0 for C to 11 for B.
 */
#include "chords.h"

#include <algorithm>
#include <set>

namespace pellomar::score {
namespace {

// One more than this serves as the starting value when the lowest pressed fret is looked for.
constexpr int kMaxFret = 15;
constexpr int kWindow = 4; // frets a hand covers without stretching

// State of one fingerChord run, which fills it by position, so the order of the fields matters. It
// refers to the caller's tuning and must not outlive it.
struct Search {
    const std::vector<int>& tuning;
    std::vector<bool> tone; // chord tones by pitch class
    std::vector<int> chord; // pitch classes in chord order, root first
    int root;
    bool inversions;
    // Neighbouring windows overlap and reach the same shape more than once; this keeps the first.
    std::set<std::vector<int>> seen;
    std::vector<Fingering> out;
    std::vector<int> frets;
    // Bit n stands for pitch class n.
    unsigned required = 0; // pitch classes that must sound
};

// Fingers for the pressed strings: one finger a note by fret, lower frets first; with more than four notes the
// index finger bars the lowest fret, which then must not leave an open string under the bar.
bool assignFingers(const std::vector<int>& frets, std::vector<int>& fingers, bool& barre) {
    // The result has one entry per string: -1 muted, 0 open, 1 to 4 a finger. On false it may be
    // half filled and must not be used.
    const size_t n = frets.size();
    fingers.assign(n, 0);
    barre = false;
    std::vector<size_t> pressed;
    for (size_t s = 0; s < n; ++s) {
        if (frets[s] < 0) fingers[s] = -1;
        else if (frets[s] > 0) pressed.push_back(s);
    }
    auto byFret = [&](size_t a, size_t b) { return frets[a] < frets[b] || (frets[a] == frets[b] && a < b); };
    std::sort(pressed.begin(), pressed.end(), byFret);
    // Two strings on the same fret still take a finger each: frets 0 2 2 1 0 0 give fingers 0 2 3
    // 1 0 0.
    if (pressed.size() <= 4) {
        for (size_t i = 0; i < pressed.size(); ++i) fingers[pressed[i]] = static_cast<int>(i) + 1;
        return true;
    }
    int low = frets[pressed.front()];
    size_t first = n, last = 0;
    for (size_t s : pressed)
        if (frets[s] == low) {
            first = std::min(first, s);
            last = std::max(last, s);
        }
    for (size_t s = first; s <= last; ++s)
        if (frets[s] == 0) return false; // an open string cannot sound under a bar
    // The bar reaches from its lowest string to the highest string.
    for (size_t s = first; s < n; ++s)
        if (frets[s] == 0) return false;
    barre = true;
    // Finger 1 is the bar, which leaves three for the higher frets: 1 3 3 2 1 1 becomes 1 3 4 2 1
    // 1, and a fourth string above the bar rejects the shape.
    int next = 2;
    for (size_t s : pressed) {
        if (frets[s] == low) fingers[s] = 1;
        else {
            if (next > 4) return false;
            fingers[s] = next++;
        }
    }
    return true;
}

// A weighted sum in which lower is easier. Frets 0 2 2 1 0 0 score 30 for three fingers, 8 for the
// span and 3 for the position, 41 in all; the barred 1 3 3 2 1 1 scores 40 + 16 + 3 + 25 = 84.
int difficultyOf(const std::vector<int>& frets, const std::vector<int>& fingers, bool barre) {
    int low = kMaxFret + 1, high = 0, used = 0, muted = 0;
    for (size_t s = 0; s < frets.size(); ++s) {
        if (frets[s] < 0) ++muted;
        if (frets[s] > 0) {
            low = std::min(low, frets[s]);
            high = std::max(high, frets[s]);
        }
        used = std::max(used, fingers[s]);
    }
    // With only open or muted strings, low still holds its starting value, so span and position
    // are set to 0.
    int span = high > 0 ? high - low : 0;
    int position = high > 0 ? low : 0;
    return used * 10 + span * 8 + position * 3 + muted * 2 + (barre ? 25 : 0);
}

void consider(Search& s) {
    const size_t n = s.tuning.size();
    std::vector<int> classes;
    int bass = -1;
    for (size_t i = 0; i < n; ++i) {
        if (s.frets[i] < 0) continue;
        int pc = (s.tuning[i] + s.frets[i]) % 12;
        // The first sounding string gives the bass, so the tuning has to be listed from the lowest
        // string up.
        if (bass < 0) bass = pc;
        classes.push_back(pc);
    }
    // Every tone of the chord sounds, except that a chord of four or more tones may leave out its fifth.
    for (size_t k = 0; k < s.chord.size(); ++k) {
        bool present = std::find(classes.begin(), classes.end(), s.chord[k]) != classes.end();
        bool fifth = (s.chord[k] - s.root + 12) % 12 == 7 && s.chord.size() >= 4;
        if (!present && !fifth) return;
    }
    // The walk places chord tones only, so the bass is found. Its place in chord order is the
    // inversion: C, E, G over E gives 1.
    int inversion = static_cast<int>(std::find(s.chord.begin(), s.chord.end(), bass) - s.chord.begin());
    if (!s.inversions && inversion != 0) return;
    // The shape is remembered before it is fingered, so one that no hand can take is not tried
    // again either.
    if (!s.seen.insert(s.frets).second) return;
    Fingering f;
    f.frets = s.frets;
    bool barre = false;
    if (!assignFingers(f.frets, f.fingers, barre)) return;
    f.inversion = inversion;
    f.difficulty = difficultyOf(f.frets, f.fingers, barre);
    for (size_t i = 0; i < n; ++i)
        f.names.push_back(f.frets[i] < 0 ? std::string() : toneName((s.tuning[i] + f.frets[i]) % 12));
    s.out.push_back(std::move(f));
}

// Picks a fret for this string and recurses to the next. The counters go down by value and each
// choice overwrites frets[string], so nothing has to be undone on the way back.
void walk(Search& s, size_t string, int window, bool sounding, int minSounding, int soundingCount, unsigned covered) {
    const size_t n = s.tuning.size();
    // Too few strings left for the tones still missing: nothing below this can be a whole chord.
    if (static_cast<size_t>(__builtin_popcount(s.required & ~covered)) > n - string) return;
    if (string == n) {
        if (soundingCount >= minSounding) consider(s);
        return;
    }
    // Muted strings only below the first sounding one: the hand does not damp inner strings.
    if (!sounding && n - string - 1 >= static_cast<size_t>(std::max(minSounding - soundingCount, 0))) {
        s.frets[string] = -1;
        walk(s, string + 1, window, false, minSounding, soundingCount, covered);
    }
    auto tryFret = [&](int fret) {
        // Needs a tuning without negative pitches, since the remainder would be negative and so
        // would the index.
        int pc = (s.tuning[string] + fret) % 12;
        if (!s.tone[static_cast<size_t>(pc)]) return;
        s.frets[string] = fret;
        walk(s, string + 1, window, true, minSounding, soundingCount + 1, covered | (1u << pc));
    };
    // The open string is tried apart from the window, which starts at fret 1 and so does not
    // repeat it.
    tryFret(0);
    for (int fret = window; fret < window + kWindow && fret <= kMaxFret; ++fret) tryFret(fret);
}

} // namespace

const char* toneName(int pitchClass) {
    static const char* names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return names[((pitchClass % 12) + 12) % 12];
}

// Intervals are semitones above the root folded into one octave, so a ninth is 2, an eleventh 5
// and a thirteenth 9. Their order sets the numbering of inversions when they are used as a rule.
// Of matches with equal rank and root, the earlier entry comes first.
const std::vector<ChordQuality>& chordQualities() {
    static const std::vector<ChordQuality> table = {
        {"M", {4, 7}},
        {"m", {3, 7}},
        {"aug", {4, 8}},
        {"dim", {3, 6}},
        {"sus2", {2, 7}},
        {"sus4", {5, 7}},
        {"6", {4, 7, 9}},
        {"m6", {3, 7, 9}},
        {"7", {4, 7, 10}},
        {"maj7", {4, 7, 11}},
        {"m7", {3, 7, 10}},
        {"m7M", {3, 7, 11}},
        {"dim7", {3, 6, 9}},
        {"7sus2", {2, 7, 10}},
        {"7sus4", {5, 7, 10}},
        {"7Msus2", {2, 7, 11}},
        {"7Msus4", {5, 7, 11}},
        {"5", {7}},
        {"9", {4, 7, 10, 2}},
        {"7M9", {4, 7, 11, 2}},
        {"m9", {3, 7, 10, 2}},
        {"m7M9", {3, 7, 11, 2}},
        {"11", {4, 7, 10, 2, 5}},
        {"7M11", {4, 7, 11, 2, 5}},
        {"m11", {3, 7, 10, 2, 5}},
        {"m7M11", {3, 7, 11, 2, 5}},
        {"13", {4, 7, 10, 2, 5, 9}},
        {"7M13", {4, 7, 11, 2, 5, 9}},
        {"m13", {3, 7, 10, 2, 5, 9}},
        {"m7M13", {3, 7, 11, 2, 5, 9}},
    };
    return table;
}

std::vector<Fingering> fingerChord(const std::vector<int>& tuning, int root, const std::vector<int>& intervals,
                                   bool inversions) {
    // Without strings, or with more than 12, there is nothing to search and the result is empty.
    if (tuning.empty() || tuning.size() > 12) return {};
    Search s{tuning, std::vector<bool>(12, false), {}, ((root % 12) + 12) % 12, inversions, {}, {}, {}};
    s.chord.push_back(s.root);
    s.tone[static_cast<size_t>(s.root)] = true;
    for (int i : intervals) {
        int pc = (s.root + (i % 12) + 12) % 12;
        // An interval that repeats a tone, such as 12 above the root, adds no second entry; a
        // double would shift the inversion numbers.
        if (!s.tone[static_cast<size_t>(pc)]) s.chord.push_back(pc);
        s.tone[static_cast<size_t>(pc)] = true;
    }
    const int n = static_cast<int>(tuning.size());
    // Six or more strings need four sounding, four strings need three, and a single string needs
    // itself.
    const int minSounding = n >= 6 ? 4 : std::max(n - 1, 1);
    s.frets.assign(tuning.size(), -1);
    // Uses the same exception for the fifth as consider. If the two differed, the walk could cut
    // off shapes that consider accepts. It depends on the size of the chord, so the chord must be
    // complete here.
    for (int pc : s.chord)
        if (!((pc - s.root + 12) % 12 == 7 && s.chord.size() >= 4)) s.required |= 1u << pc;
    // The last window starts at fret 12 and ends at 15.
    for (int window = 1; window + kWindow - 1 <= kMaxFret; ++window) walk(s, 0, window, false, minSounding, 0, 0);
    // Being stable, the sort leaves shapes of equal difficulty in the order found, lower windows
    // first.
    std::stable_sort(s.out.begin(), s.out.end(),
                     [](const Fingering& a, const Fingering& b) { return a.difficulty < b.difficulty; });
    // A member of a local object is not moved on return by itself, so without the move the whole
    // list would be copied.
    return std::move(s.out);
}

ChordClass classify(const Fingering& f) {
    int low = kMaxFret + 1, high = 0, fingers = 0, muted = 0;
    bool barre = false;
    for (size_t s = 0; s < f.frets.size(); ++s) {
        if (f.frets[s] < 0) ++muted;
        if (f.frets[s] > 0) {
            low = std::min(low, f.frets[s]);
            high = std::max(high, f.frets[s]);
        }
        fingers = std::max(fingers, f.fingers[s]);
    }
    int ones = 0;
    for (int finger : f.fingers) ones += finger == 1;
    // assignFingers gives finger 1 to several strings only for a bar, so a repeated 1 is enough to
    // recognise one.
    barre = ones > 1;
    int span = high > 0 ? high - low : 0;
    // The first test that holds decides. Frets 0 2 2 1 0 0 are Simple; 1 3 3 2 1 1 lies just as
    // low but is barred, so it falls through to High.
    if (!barre && high <= 3 && fingers <= 3 && span <= 2 && muted <= 1) return ChordClass::Simple;
    if (!barre && high <= 5 && span <= 3) return ChordClass::Middle;
    if (span <= 3 && high <= 9) return ChordClass::High;
    return ChordClass::Complex;
}

std::vector<ChordMatch> recognizeChord(const std::vector<int>& tuning, const std::vector<int>& frets) {
    std::vector<bool> present(12, false);
    int bass = -1, count = 0;
    for (size_t i = 0; i < tuning.size() && i < frets.size(); ++i) {
        // Muted strings and frets above 36 are left out, and neither can be the bass.
        if (frets[i] < 0 || frets[i] > 36) continue;
        int pc = (tuning[i] + frets[i]) % 12;
        if (bass < 0) bass = pc;
        if (!present[static_cast<size_t>(pc)]) ++count;
        present[static_cast<size_t>(pc)] = true;
    }
    std::vector<std::pair<int, ChordMatch>> ranked;
    if (count < 2) return {};
    const auto& qualities = chordQualities();
    for (int root = 0; root < 12; ++root) {
        if (!present[static_cast<size_t>(root)]) continue;
        for (size_t q = 0; q < qualities.size(); ++q) {
            std::vector<bool> want(12, false);
            want[static_cast<size_t>(root)] = true;
            for (int i : qualities[q].intervals) want[static_cast<size_t>((root + i) % 12)] = true;
            // Compares sets of pitch classes, so doubled tones and their order on the strings do
            // not matter.
            bool exact = want == present;
            std::vector<bool> noFifth = want;
            noFifth[static_cast<size_t>((root + 7) % 12)] = false;
            // Only qualities of four or more tones may lack the fifth: C, E and A# match C7
            // without its G.
            bool withoutFifth = !exact && qualities[q].intervals.size() >= 3 && noFifth == present;
            if (!exact && !withoutFifth) continue;
            ChordMatch m;
            m.root = root;
            m.intervals = qualities[q].intervals;
            std::string suffix = qualities[q].suffix;
            m.name = std::string(toneName(root)) + (suffix == "M" ? "" : suffix);
            if (bass != root) m.name += std::string("/") + toneName(bass);
            // An exact match ranks at most 16 and so comes before any without its fifth. C, E, G
            // and A over C rank C6 at 3 and Am7/C at 13.
            int rank = (exact ? 0 : 100) + (bass == root ? 0 : 10) + static_cast<int>(qualities[q].intervals.size());
            ranked.emplace_back(rank, std::move(m));
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<ChordMatch> out;
    for (auto& r : ranked) out.push_back(std::move(r.second));
    return out;
}

// Root is written before the suffix is checked, so use it only when the result is true; intervals
// change only on success.
bool parseChordSymbol(const std::string& symbol, int& root, std::vector<int>& intervals) {
    static const int steps[7] = {9, 11, 0, 2, 4, 5, 7}; // A … G
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') return false;
    root = steps[symbol[0] - 'A'];
    size_t i = 1;
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b')) root += symbol[i++] == '#' ? 1 : -1;
    // Brings Cb from -1 to 11 and B# from 12 to 0.
    root = (root + 12) % 12;
    std::string suffix = symbol.substr(i);
    // The bass after a slash is dropped, so C/E reads the same as C.
    if (auto slash = suffix.find('/'); slash != std::string::npos) suffix = suffix.substr(0, slash);
    static const std::pair<const char*, const char*> aliases[] = {
        {"", "M"},    {"maj", "M"},     {"min", "m"},    {"-", "m"},        {"+", "aug"},   {"dim", "dim"},
        {"o", "dim"}, {"mMaj7", "m7M"}, {"maj9", "7M9"}, {"maj13", "7M13"}, {"7M", "maj7"}, {"m7M9", "m7M9"}};
    for (auto& [from, to] : aliases)
        if (suffix == from) {
            // F#min/A gets here with root 6 and suffix min, which becomes m and then finds the
            // intervals 3 and 7.
            suffix = to;
            break;
        }
    for (const ChordQuality& q : chordQualities())
        if (suffix == q.suffix) {
            intervals = q.intervals;
            return true;
        }
    return false;
}

} // namespace pellomar::score
