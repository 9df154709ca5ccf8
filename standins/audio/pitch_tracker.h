// The tuner's pitch reading: a coarse period from the YIN difference function, checked for a note below it whose
// upper partial it took, refined on many periods at once, and then placed exactly on the fundamental's own spectral
// peak, over more of the tone the longer it holds, so that a held tone reads the same to a fraction of a cent from
// one reading to the next. A reading it is unsure of (the octave in doubt) is withheld: no reading is better than a
// wrong note.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pellomar::audio {

class Spectrum;

struct PitchReading {
    float hz = 0;        // 0 for silence, noise or a pitch outside the range
    float amplitude = 0; // peak amplitude of the window, 0..1
    float confidence = 0;
};

class PitchTracker {
public:
    static constexpr float kMinHz = 27;
    static constexpr float kMaxHz = 2000;

    PitchTracker(int rate, int window, int hop);
    ~PitchTracker();
    PitchTracker(const PitchTracker&) = delete;
    PitchTracker& operator=(const PitchTracker&) = delete;

    /// Takes one hop of samples; `window` is the latest `window` samples, the hop included.
    PitchReading read(const float* hop, const float* window, float levelDB, float gateDB);
    /// A reading half a hop after the last: `hop` is the latest hop's worth of samples, half of them new. It carries
    /// the last reading of a string or a key to where the tone's own partial has moved over the new samples, so that
    /// the note and its octave stay as the last hop judged them. None where that read nothing, where it was a voice,
    /// or where a new sound may begin in the new samples: the next hop judges those.
    std::optional<PitchReading> readBetween(const float* hop, float levelDB, float gateDB);
    /// The reading between the last two hops, held back while a string still settled from its attack, where the hop
    /// just read found it settled: given before that hop's reading. None elsewhere.
    std::optional<PitchReading> settledBetween() const { return settled; }
    /// Whether a new sound begins in `ahead`, the `count` samples heard after the `latestCount` samples at `latest`, or
    /// late in those: a block of them stands well over the loudest of those before their last part (further over them
    /// where the sound in hand may still rise from its attack, or a voice holds its note and may swell on it again).
    bool soundBeginsAhead(const float* latest, int latestCount, const float* ahead, int count) const;
    /// Whether the sound heard is a voice holding the note it was last read on, which may swell again on that note.
    bool holdsAVoice() const;
    void reset();

private:
    PitchReading readHop(const float* hop, const float* window, float levelDB, float gateDB);
    /// The hops that `ms` takes, at least one.
    int hopsIn(double ms) const;
    void clearSides();
    /// The level of `hop` from where its sound begins: the quiet before an attack left out.
    float soundingLevelDB(const float* hop) const;
    /// Whether a new sound begins in the last part of `hop`: its window still holds what sounded before.
    bool soundBeginsLate(const float* hop) const;
    double refine(const float* window, double period) const;
    double fundamental(double hz);
    /// A note below `hz` whose upper partial it is, or `hz`; `justPlucked` as a pluck dies away.
    double undertone(double hz, bool justPlucked) const;
    /// The fundamental's peak `hz`, or where its next partials over the same samples place it when it strays from
    /// them; they are looked for at the multiples of `around`, the period's reading.
    double withUpperPartials(const float* from, int span, double around, double hz) const;
    /// Where the fundamental `near` and the second partial over the same samples part in the recent hops (a choir's
    /// voices beating), the mean of the note's recent short measures, each of both partials by their weight; 0 where
    /// the tone moves as one voice.
    double chorusMean(const float* from, int span, int partial, double near, double share);
    /// The mean of the note's kept short measures once its partials have parted often enough to be voices beating; 0
    /// where they have not, or where the measures swing as a vibrato or wider than beating voices do. Sets
    /// `chorusHeld` once enough measures are kept for the mean to stand for the note.
    double keptChorus();
    /// Whether the sound since the last attack was struck out of quiet: a key or a string.
    bool struckNote() const;
    /// Whether the sound since the last attack leapt up over a tone ringing down before it: a string plucked while
    /// the string before still sounds.
    bool struckOverATail() const;
    /// Whether it is voices heard where their partials agree: swelled into its pitch, or swelled again after its
    /// attack, not ringing down from a leap as a pluck does, and partials that have wandered apart from each other. A
    /// stiff string's lie sharp by the same cents all along, and a tuner reads its fundamental.
    bool voiced() const;
    /// Whether the sound is in the first hops of ringing down from a pluck's leap, where a choir's attack dips before
    /// it swells again on its note.
    bool inDip() const;
    /// The pitch that the partials of a voice near the multiples of `around` hold together, over the `span` samples
    /// at `from`; 0 where none can be placed.
    double acrossPartials(const float* from, int span, double around) const;
    /// Lets the note's short measures go, with what its partials did in them: a new note's voices beat or not of their
    /// own.
    void clearChorus();
    /// Whether the note's recent measures swing as a vibrato does, both partials together.
    bool singsAVibrato() const;
    bool sounding(double hz) const;
    /// The share of the tone's energy in a peak within a few cents of `hz`, 0 when there is none.
    double shareNear(double hz, double cents) const;
    /// The share of the tone's energy in the first harmonics of `hz`.
    double harmonicShare(double hz) const;
    /// The fundamental's own peak where it holds most of the tone and lies a little off `hz`, the period's reading,
    /// which then followed a stiff string's stretched upper partials; 0 where the period's reading stands.
    double dominantFundamental(double hz) const;
    /// The share of the tone's energy in the partials of `hz` up to the fifth that a note `multiple` times as high
    /// does not have: for an octave higher, the third and fifth. A bright steel string's low notes may sound their
    /// fundamental far under the second partial, and only these tell that the lower note is the one heard.
    double octaveBelowShare(double hz, int multiple = 2) const;
    /// Whether `hz` is the note heard under a reading `multiple` times as high: its fundamental stands out, or the
    /// partials that only it explains do.
    bool lowerOctaveHeard(double hz, int multiple = 2) const;
    /// Whether the octave below `hz` sounds enough that `hz` may be one of its partials; just after an `attack`, only
    /// where the octave below stands out clearly.
    bool octaveBelowInDoubt(double hz, bool attack) const;
    /// The note the spectrum names at `coarse`, an unsure period's frequency, or three or five times it (on a pluck,
    /// any multiple up to six); 0 for none. A sound that `leapt` up may be named by its partials above the thump.
    double placedBySpectrum(double coarse, bool justPlucked, bool leapt);
    /// The share of the sound above half again `hz`, up to its last harmonic checked, that lies on its harmonics:
    /// what a pluck sounds clear of its thump.
    double pluckHarmonicShare(double hz);
    /// The fundamental that the second and third partials near the multiples of `around` place, when both sound and
    /// agree; 0 otherwise.
    double placedByPartials(double around) const;
    /// The pitch near `hz` at which the latest hop repeats in each of a few short frames across it, where those agree:
    /// a pitch that held over the whole hop. 0 for none.
    double steadyOverHop(double hz) const;
    /// Whether the latest hop held `hz` throughout: `steadyOverHop` finds it within a few cents.
    bool heldOverHop(double hz) const;
    /// Keeps a reading that lands on an upper partial of the note being held to that note; false when it must be
    /// withheld (the note's fundamental can no longer be placed).
    bool holdToNote(float& coarse) const;

    int rate;
    int windowSize;
    int hopSize;
    // The rules' times in hops.
    int compareHops, freshReadings, youngReadings, followFor, freshHops, quietHopsToRelease, fadedAgreeReadings,
        doubtHopsToRelease, steadiedHops, chorusHops, quietHopsBefore, ringingHopsBefore, dipHops, chorusBreakHops;
    float lastRaw = 0;  // the previous hop's unfiltered reading
    float lastRead = 0; // what the previous hop read, 0 for nothing
    float lastConfidence = 0;
    float attackRead = 0;        // the first pitch a hop read since the last attack, 0 for none yet
    long attackReadHop = -1;     // the hop that read it
    std::vector<float> between;  // the history moved on by the new samples of a reading between hops
    // A reading between hops held back while a string settles, and the one the last hop found settled.
    std::optional<PitchReading> settlingBetween, settled;
    int heldReadings = 0;        // readings in a row that agreed
    int steadySpan = 0;          // samples over which the tone has held its pitch
    double fundamentalShare = 0; // the fundamental's share of the tone in the short measure, 0 when unplaced
    std::deque<int> movedSides;  // which side of the long measure the short one left it on in each recent hop, or 0
    // The note being held: its fundamental once placed on its own peak, until a new attack, a different note or a
    // stretch of silence. A string's fundamental may die away under its second partial long before the string stops.
    float noteHz = 0;
    int measuredPartial = 1;           // the partial the fundamental was measured on in the hop before
    std::deque<double> shortMeasures;  // the short measures of the recent hops, the oldest first
    std::deque<int> glideDirections;   // which way each of them moved
    std::deque<double> chorusMeasures; // the note's recent short measures of both partials, the oldest first
    std::deque<bool> partedHops;       // whether its fundamental and second partial parted in each recent hop
    double partOffset = 0;             // how far the second partial lay from the fundamental in the hop before, cents
    long lastChorusHop = -1;           // the hop in which the note's partials were last measured
    bool partsWandered = false;        // its partials have parted since the attack: voices, which beat
    bool chorusHeld = false;           // the hop's reading is the mean of a chorus's measures, enough of them kept
    int followHops = 0;                // hops the reading still follows the short measure
    double followSwing = 0;            // the widest step of the short measure, in cents, while it is followed
    std::deque<float> levels;          // the levels of the recent hops
    bool wasRising = false;            // the level rose into the hop before
    int hopsSinceAttack = 0;           // hops since the level last rose into a new sound
    int hopsSinceOnset = 0;            // hops since that rise began
    float heardBeforeDB = 0;           // the level of the hop before, from where its sound began
    float heardBeforeAttack = 0;       // the note read just before that rise, or 0
    float levelBeforeAttack = 0;       // the level of the hop before that rise began
    bool quietBeforeAttack = false;    // the hops before it lay under the gate: that level is the room's noise
    bool ringingBeforeAttack = false;  // the hops before it read a tone ringing down: that level is its tail
    int ringingHops = 0;               // hops in a row that read one pitch at a level that did not rise
    int hopsSinceRinging = 0;          // hops since the last of them, up to those that make a tone ringing
    float ringingLevelDB = 0;          // the level of the last of them
    float tailBeforeAttackDB = 0;      // that level when the rise began
    int hopsUnderGate = 0;             // hops in a row under the gate, up to those that make a quiet
    float attackPeakDB = 0;            // the highest level of the rise
    int risingHops = 0;                // hops the rise took
    bool plucked = false;              // the sound since that rise is a pluck dying away
    bool ringsDown = false;            // it dies away from a leap: a pluck's, or a smaller one out of quiet or a tail
    bool swelled = false;              // the sound since that rise swelled again after it fell: no pluck
    float lowestSincePluckDB = 0;      // the lowest level since the pluck, or since it began to ring down
    int hopsRungDown = 0;              // hops since it began to ring down
    // The note's recent short measures of each partial alone, in cents, the oldest first.
    std::deque<std::pair<double, double>> chorusPartials;
    int quietHops = 0;
    int doubtHops = 0;          // hops withheld in a row for a doubtful octave
    float doubtLevelDB = 0;     // the level when they began
    std::vector<float> history; // the latest samples heard, longer than the window for held notes
    // The latest samples' spectrum, taken at most once a hop (the one it was taken in), where a struck sound's partials
    // are judged.
    std::unique_ptr<Spectrum> pluckSpectrum;
    std::vector<float> magnitudes;
    long hopsHeard = 0, spectrumHop = -1;
    struct Aubio;
    // A short window for most notes, so that a reading comes soon after the attack, and the whole window for the
    // lowest, whose periods need it.
    std::unique_ptr<Aubio> aubio, aubioLow;
    // Whether the pitch objects have heard a hop since they were made: a reset makes them again only then, so that a
    // tracker reset before it has heard anything costs nothing.
    bool aubioHeard = false;
};

} // namespace pellomar::audio
