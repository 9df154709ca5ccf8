#include "pitch_tracker.h"

#include "dsp.h"

#include <aubio/aubio.h>

#include <algorithm>
#include <cmath>

namespace pellomar::audio {
namespace {

// Periods over which a coarse reading is refined.
constexpr double kRefinePeriods = 40;
// The short window and the pitch below which the long one reads.
constexpr int kShortWindow = 2048;
constexpr float kLowHz = 45;
// The rules below are set in time and counted in the tracker's own hops. Two readings this far apart are the ones
// compared to tell a tone that moves, or a sound that rises, from one that holds.
constexpr double kCompareMs = 32;
// How long a note has agreed with itself before its whole window is the note's.
constexpr double kFreshMs = 96;
// YIN's own confidence below which a reading is taken for noise.
constexpr float kMinConfidence = 0.80f;
// Two hops in a row must read within this of each other.
constexpr double kAgreeCents = 20;
// Unless the fundamental holds this share of the tone's energy and YIN is this sure of the period.
constexpr double kClearShare = 0.5;
constexpr float kClearConfidence = 0.95f;
// The fundamental's own peak is measured over at least this many of its periods, so that its neighbours (the
// second harmonic, the mirror image below zero) lie far out on the window's skirt.
constexpr double kPartialPeriods = 6;
// Samples of the tone taken for the fundamental's peak once a note holds: more of them average away noise and the
// beats of a key's strings, fewer follow a sample's slow drift without lagging.
constexpr int kHeldSpan = 6144;
// Samples of a new note that its first confident reading may count on.
constexpr int kFreshSpan = 2048;
// A reading between two hops is given only where the tone's partial moved no further than this since the hop: a
// string rings on at its pitch, where a spoken syllable slides by ten cents in that time and the hops judge it.
constexpr double kBetweenCents = 6;
// A string may still settle from its attack in the half hop after its first reading, by up to this much, where a
// syllable out of a pause glides as far. Such a reading between hops is held back to the next hop, and given there,
// before that hop's own, only where the tone stopped or turned back: the string settled. A glide goes on the same way.
constexpr double kSettlingCents = 12;
// A struck string's hops all read the pitch its first reading named, give or take its glide: a sound whose readings
// since its attack have moved by more is a voice sliding into its note, and only its hops judge it.
constexpr double kStruckDriftCents = 25;
// A tone whose short and long measures part by more than this is moving.
constexpr double kMovedCents = 1.0;
constexpr double kMovedShare = 0.02;
// How long a tone found moving is followed, also where a vibrato turns and stands still for a moment.
constexpr double kFollowMs = 384;
// Two comparisons running whose short measures part by this many times that are a tone in motion.
constexpr double kGlideFactor = 3;
// A peak below the reading with this share of the energy is the note; looked for within this many samples.
constexpr double kMinUndertoneShare = 0.005;
constexpr int kUndertoneSpan = 4096;
// An octave below the reading needs this share of the energy in its own peak, or its odd partials, to be the note.
constexpr double kLowerOctaveShare = 0.05;
// How near the peak must lie: a note's attack may not yet have settled on its pitch.
constexpr double kUndertoneCents = 80;
// Samples compared over each period, and how much better the longer period must fit.
constexpr int kUndertoneCompared = 1536;
constexpr double kUndertoneFit = 0.6;
// How long a note is still checked for a note below.
constexpr double kYoungMs = 256;
// Below this share of the tone's energy the fundamental is too weak to place; the period reading stands.
constexpr double kMinPartialShare = 0.01;
// The fundamental's peak counts only this close to the period reading.
constexpr double kPartialCents = 25;
// Just after an attack a confident reading whose fundamental holds this share counts at once: a new note's first
// readings are what a child waits on, and only here does a sound rise into its pitch (a release or a knock reads
// wild while it dies away).
constexpr double kFreshClearShare = 0.2;
constexpr float kFreshClearConfidence = 0.9f;
constexpr double kFreshAttackMs = 96;
// A bright string's fundamental may hold less of its first hops past the pluck's peak: where YIN is this sure of the
// period and the harmonics hold this much of the sound, this much of it is enough. Of a sound that leapt up as a
// pluck does, whose attack still rings in YIN's window, the least sureness a reading ever needs is enough.
constexpr double kFreshSureShare = 0.12;
constexpr float kFreshSureConfidence = 0.85f;
constexpr double kFreshSureHarmonicShare = 0.9;
// A new note whose level still rises counts at once where its pitch has already held over the hop just heard: the
// periods measured in a few short analysis frames across the hop lie this near each other and the reading, and the
// sound repeats at them this closely. A voice scooping up to its note, or an attack still ringing in, moves from
// frame to frame; a note that holds is what the child waits on, and each hop more costs a thirtieth of a second.
constexpr int kSteadyFrames = 3;
constexpr int kSteadyFrameSamples = 512;
constexpr double kSteadyFramePeriods = 3;
constexpr double kSteadyFrameCents = 8;
constexpr double kSteadyFrameSearchCents = 40;
constexpr double kSteadyFrameRepeats = 0.1; // the frame's squared difference at the period, to its energy
// In the hops just after a hard pluck the thump may leave the string's fundamental only this share of the sound under
// a strong second partial (MuseScore's and the large font's hard nylon A2: 6 %, its second 88 %, its level still
// rising). Where YIN is as sure of the period as a bright string's first reading needs, the harmonics hold nearly all
// of the sound, the pitch held over the whole hop and the partials that only the string explains, its third and
// fifth, hold this much of the sound, the string is read there. A string an octave higher, whose thump rings near the
// octave below it, has next to none there (the app's own font's E4: 0.01 %).
constexpr double kFaintPluckShare = 0.05;
constexpr double kFaintPluckOddShare = 0.003;
// YIN's confidence stays low for a few hops after a pluck, while the attack still rings in its window, and its period
// may then be three or five of the note's. There the spectrum names the note: the lowest odd multiple of YIN's
// frequency within this of a peak holding the fresh share, whose harmonics hold this share of the sound, counts as a
// reading. An octave is never taken from it, but on a pluck: a voice's attack may sound its octave alone for a moment.
constexpr double kSpectralCents = 20;
constexpr int kSpectralMultiples = 5;
// A pluck is struck, not swelled: its level leaps this much over at most this many hops and dies away from there. Its
// partials are the string's from the first: a period of YIN's that the spectrum shows no trace of, at any multiple
// up to this, is an attack's misreading, and the lowest multiple whose harmonics hold the sound is the string.
constexpr float kPluckRiseDB = 24;
constexpr int kPluckRiseHops = 2;
// Out of quiet, where the hops before it lay under the analyses' gate for this long, the level before the leap is the
// room's noise floor: a soft pluck in a noisy room stands only some 20 dB over that, and a sound that dies away from
// the moment such a leap peaks rings down as a string does. It is read between hops as a pluck is, while the octave of
// its first readings is judged as any other sound's is (a sampled voice leaps as far, and falls back). Over anything
// louder, a leap this small may be a spoken syllable's out of its consonant.
constexpr float kOutOfQuietRiseDB = 18;
constexpr double kQuietBeforeMs = 64;
// So is a leap as small over a string or a key still ringing down, one pitch read hop after hop at a falling level
// for this long up to the hop before the leap, or the one before that where the new sound began late in it: a child
// plucks the next string while the last still sounds, and a soft pluck stands only some 20 dB over it. A spoken
// syllable's pitch slides and its level swells, and it rises out of a consonant or a pause.
constexpr double kRingingMs = 96;
constexpr int kPluckMultiples = 6;
constexpr double kFreshHarmonicShare = 0.7;
// The blocks an attack's hop is measured in, and the share of the loudest block's energy from which the sound counts.
constexpr int kLevelBlock = 64;
constexpr double kSoundingShare = 1.0 / 16;
// A new sound that begins in the last part of a hop lifts the hop's level too little to count as an attack, yet its
// window is the note before's: where the hop's last blocks, from somewhere in its second half, all stand this far over
// the blocks before them, a new sound has begun there. A held tone's blocks swing with its waveform by a few decibels.
// So, where a sound still rises through its attack, do the new sound's own first blocks: over this many of them or
// more, their mean standing as far over is enough, which no span of a held tone's periods this long can reach.
constexpr double kLateRiseDB = 8;
constexpr int kLateMeanBlocks = 3;
// The samples heard after a step that the engine already holds have a new sound in them where one of their blocks
// stands this far over the loudest block of the hop before, up to the hop's last part: a held tone's blocks, or a
// dying one's, never do, as long as that part spans a period. A sound that begins in the hop's last part, too late in
// it to lift its blocks as far as the hop's own reading asks (its attack still rising), has risen on into the samples
// after it, and the loudest block of the whole hop may already be its own. A sound whose attack the last hops heard
// may still rise on into them, and a voice holding its note may swell on it again there (a choir's voices coming in
// one after another): only a leap as far as a late sound's within the hop is a new sound then.
constexpr double kAheadRiseDB = 3;
constexpr int kAheadLatePart = 4; // the hop's last quarter
// The thump of a pluck (the body's ring and the knock of the pick) lies low, under and around a string's
// fundamental: in the first hops it pulls the fundamental's peak aside and leaves YIN unsure of the period. What the
// pluck sounds above the fundamental is the string's alone. A candidate whose harmonics hold the fresh harmonic share
// of the sound from half again its frequency up, each within this many bins of its place in the spectrum of these
// samples, and whose second and third partials place it within these cents of each other, is the string.
constexpr int kPluckSpectrumSize = 2048;
constexpr double kPluckPartialBins = 1.5;
constexpr double kPluckAgreeCents = 25;
// The third partial of a low string may hold little of a pluck's first hops; it needs only this share.
constexpr double kPluckThirdShare = 0.005;
constexpr double kPluckLowestHz = 70; // partials closer than this in hertz cannot be told apart in those bins
// A string or a key rings down from its pluck and never swells again, but for a decibel or two where its partials
// beat; a sampled voice may leap up and fall back as quickly, and then swells again on the note it holds. A level
// this far over its lowest since the pluck is a voice's.
constexpr float kSwellDB = 4;
// A sampled choir's attack may leap as far, dip and swell again on its note within this long of its dip: the voices'
// measures are kept through the dip, and count once it swells.
constexpr double kDipMs = 96;
// A level no more than this over the hop before's is past the attack's peak.
constexpr float kPastPeakDB = 1;
// A rise of the level by this much over one comparison is a new attack: the note held so far is let go.
constexpr float kAttackRiseDB = 6;
// A voice that swells again on the note it holds, as a sampled choir's voices come in one after another, begins no
// new note: a rise of no more than this, at a pitch within these cents of the note held, is that voice's.
constexpr float kReswellDB = 12;
constexpr double kReswellCents = 50;
// A note without a reading this long is let go.
constexpr double kQuietMsToRelease = 192;
// A note whose fundamental has faded is still read where readings have agreed this long.
constexpr double kFadedAgreeMs = 64;
// A held note's fundamental still sounds under its upper partials while its peak keeps this share of the energy.
constexpr double kHeldFundamentalShare = 2e-4;
constexpr double kHeldFundamentalCents = 15;
// The share of the sound that a reading's first harmonics must hold, placed within this of their places: less is
// more than one note sounding.
constexpr double kMinHarmonicShare = 0.5;
constexpr int kHarmonicsChecked = 8;
constexpr double kHarmonicsBelowHz = 2500;
constexpr double kHarmonicCents = 40;
constexpr double kHarmonicSpread = 0.35; // or this share of the window's deviation in hertz, where that is more
// The share of the tone that the third and fifth partials of a note must hold for it to be the note heard even
// where its fundamental is too faint to place: an octave higher has no partials there.
constexpr double kOddPartialShare = 0.02;
constexpr double kOddPartialCents = 40;
// Less of the tone than a lower note needs to be the note heard, but more than a note an octave higher leaves there:
// the odd partials of the octave below, or a peak near its fundamental, put a reading's octave in doubt.
constexpr double kDoubtOddPartialShare = 0.01;
constexpr double kDoubtUndertoneShare = 1e-3;
// Just after an attack the note before may still ring under the new one: only a peak this strong near the fundamental
// of the octave below puts the octave in doubt.
constexpr double kAttackDoubtUndertoneShare = 5e-3;
// A reading names the note held once it agrees with the hop before and its fundamental holds this share.
constexpr double kNoteShare = 0.05;
// A reading this far from the note held is another note; nearer, it is the note wavering (a sample's two layers
// beating, a string's pitch wobbling as it rings), and the note is held on.
constexpr double kOtherNoteCents = 50;
// How long readings withheld in a row take before a tone that is not dying away is taken for a new note (a voice
// that leapt an octave): a string whose fundamental fades loses level all the while.
constexpr double kDoubtMsToRelease = 256;
constexpr float kDyingDB = 0.5f;
// A low key's strings are stiff: their upper partials lie ever sharper of their harmonic places, and YIN's period may
// follow their spacing, up to a semitone and a half above the key, while the key's own fundamental, which holds most
// of its sound, lies below. A peak off the period this far at most, with this share of the sound and the fresh share
// on its harmonics, is the note.
constexpr double kStretchedCents = 150;
constexpr double kStretchedShare = 0.5;
// How near a multiple of the held note a coarse reading must lie to be taken for its partial: YIN's coarse reading of
// a tone whose fundamental is faint wavers by up to half a semitone.
constexpr double kOnPartialCents = 60;
// YIN's confidence from which its period, where it names the note just read on a string still ringing, is that note.
constexpr float kCarriedConfidence = 0.5f;

// Below this a new note's first few readings are checked against its second and third partials: over the few periods
// they span, the fundamental's own peak may scatter by a hertz or more, and a partial n times as high gives the
// fundamental n times as closely. Where the fundamental strays this far from them, they are read instead.
constexpr double kCombineBelowHz = 200;
// How far a young key's peak may lie from its period before the period stands.
constexpr double kYoungPeakCents = 12;
constexpr int kCombinedPartials = 3;
constexpr double kStrayCents = 8;
// A plucked string's, at any pitch, once it strays this far: the thump of the pluck rings under the fundamental
// whatever the string, and a tuner's needle wants its readings within a hertz of each other.
constexpr double kPluckStrayCents = 3;
constexpr double kSteadiedMs = 256; // after an attack

// A sampled choir sounds several voices a little apart from each other, which beat: over a short stretch its
// fundamental and second partial then wander apart by tens of cents, where one voice gliding or singing a vibrato
// moves them together. What a listener hears there is the pitch the voices hold together, so a held tone whose
// partials parted in this many of the recent hops reads the mean of its short measures over the stretch given.
constexpr double kChorusPartedCents = 8;
constexpr int kChorusParted = 2;
// Once this many of a held chorus's measures are kept, their mean is the note heard: its beating voices move a single
// hop's fundamental by a quarter tone from one hop to the next, fade it for a moment and smear its partials off their
// places, and a game waits for readings that agree.
constexpr int kChorusHeldMeasures = 3;
constexpr double kChorusMs = 256;
// Hops that read no pitch at all for this long part what sounded before them from the note that follows; a single
// hop's may be its voices fading for a moment.
constexpr double kChorusBreakMs = 64;
// The pitch the voices hold together is where their partials agree: the partials below the harmonics' limit, at most
// this many, each looked for this near its multiple of the reading, those under this share of the strongest's
// amplitude left out. A choir's partials disagree by tens of cents, and the ear weighs them all.
constexpr int kHeardPartials = 8;
constexpr double kHeardPartialCents = 60;
constexpr double kWeakestHeardPartial = 1.0 / 30;
constexpr double kChorusSpanCents = 60;
constexpr double kNoOffset = 1e9;
// What tells a vibrato from voices beating: its swing is regular, of 4-7 Hz, and moves both partials together, where
// beating voices part them. A note's recent measures that one such sinusoid explains this share of, of at least this
// many cents, while its two partials' own measures follow each other this closely, sing a vibrato. Fewer measures
// than these span less than a swing.
constexpr double kVibratoLowestHz = 4, kVibratoHighestHz = 7, kVibratoStepHz = 0.25;
constexpr double kVibratoExplained = 0.7, kVibratoLeastCents = 8, kVibratoTogether = 0.6;
constexpr int kVibratoMeasures = 6;

// The spectral window's deviations that span its samples. A tone that swings widely (a voice's deep vibrato) is
// weighed more evenly over them, so that its reading is the pitch it held over the stretch heard rather than the
// moment in its middle, which swings wider; a narrow swing loses less that way than the flatter window's noise adds.
constexpr double kWindowWidths = 6;
constexpr double kMovingWidths = 3;
constexpr double kWideSwingCents = 25; // from one short measure to the next, the same way twice running

// The spectrum of `n` samples under a Gaussian window of deviation n / `widths`, at three frequencies spaced `step`
// apart around `hz`: the squared magnitudes, and the window's sums that scale them.
struct ThreeBins {
    double power[3] = {0, 0, 0};
    double energy = 0, sumWindow = 0, sumSquaredWindow = 0;
};

ThreeBins threeBins(const float* x, int n, double rate, double hz, double step, double widths) {
    double sigma = n / widths, centre = (n - 1) / 2.0, a = 0.5 / (sigma * sigma);
    // The window by its ratio recurrence, and each frequency's phasor by rotation: no exponential per sample. The
    // loop runs over every sample for each peak placed; each sum and phasor is a variable of its own, which the
    // compiler keeps in a register (in arrays, a build that checks memory checks each use).
    double w = std::exp(-a * centre * centre), ratio = std::exp(-a * (1 - 2 * centre)), ratioStep = std::exp(-2 * a);
    const double omegaBelow = -2 * M_PI * (hz - step) / rate, omegaAt = -2 * M_PI * hz / rate,
                 omegaAbove = -2 * M_PI * (hz + step) / rate;
    const double srBelow = std::cos(omegaBelow), siBelow = std::sin(omegaBelow), srAt = std::cos(omegaAt),
                 siAt = std::sin(omegaAt), srAbove = std::cos(omegaAbove), siAbove = std::sin(omegaAbove);
    double zrBelow = 1, ziBelow = 0, zrAt = 1, ziAt = 0, zrAbove = 1, ziAbove = 0;
    double reBelow = 0, imBelow = 0, reAt = 0, imAt = 0, reAbove = 0, imAbove = 0;
    double energy = 0, sumWindow = 0, sumSquaredWindow = 0;
    for (int i = 0; i < n; ++i) {
        const double v = x[i] * w;
        energy += v * v;
        sumWindow += w;
        sumSquaredWindow += w * w;
        reBelow += v * zrBelow;
        imBelow += v * ziBelow;
        const double rBelow = zrBelow * srBelow - ziBelow * siBelow;
        ziBelow = zrBelow * siBelow + ziBelow * srBelow;
        zrBelow = rBelow;
        reAt += v * zrAt;
        imAt += v * ziAt;
        const double rAt = zrAt * srAt - ziAt * siAt;
        ziAt = zrAt * siAt + ziAt * srAt;
        zrAt = rAt;
        reAbove += v * zrAbove;
        imAbove += v * ziAbove;
        const double rAbove = zrAbove * srAbove - ziAbove * siAbove;
        ziAbove = zrAbove * siAbove + ziAbove * srAbove;
        zrAbove = rAbove;
        w *= ratio;
        ratio *= ratioStep;
    }
    ThreeBins out;
    out.power[0] = reBelow * reBelow + imBelow * imBelow;
    out.power[1] = reAt * reAt + imAt * imAt;
    out.power[2] = reAbove * reAbove + imAbove * imAbove;
    out.energy = energy;
    out.sumWindow = sumWindow;
    out.sumSquaredWindow = sumSquaredWindow;
    return out;
}

// The frequency of the spectral peak nearest `hz` in `n` samples, or 0 when there is none to place. Under a Gaussian
// window a partial's log-magnitude is a parabola, so three values place its vertex; a second look centred on the
// first answer removes what the window's cut ends leave. `share` gets the partial's share of the samples' energy.
double peakNear(const float* x, int n, double rate, double hz, double& share, double widths = kWindowWidths) {
    double spread = rate * widths / (2 * M_PI * n); // the window's deviation in hertz
    double step = 0.5 * spread;
    share = 0;
    for (int pass = 0; pass < 2; ++pass) {
        ThreeBins bins = threeBins(x, n, rate, hz, step, widths);
        if (bins.energy <= 0 || bins.power[0] <= 0 || bins.power[1] <= 0 || bins.power[2] <= 0) return 0;
        double before = std::log(bins.power[0]), at = std::log(bins.power[1]), after = std::log(bins.power[2]);
        double curve = before - 2 * at + after;
        if (curve >= 0) return 0; // no peak here
        double shift = 0.5 * (before - after) / curve;
        if (std::fabs(shift) > 2) return 0;
        share = bins.power[1] * 2 * bins.sumSquaredWindow / (bins.sumWindow * bins.sumWindow * bins.energy);
        hz += shift * step;
    }
    return hz;
}

// The period of the `n` samples at `x` near `period`, or 0 where the sound does not repeat at such a period: the
// lag whose squared difference is least, placed between the lags by a parabola.
double framePeriod(const float* x, int n, double period) {
    const double ratio = std::pow(2.0, kSteadyFrameSearchCents / 1200);
    const int lowest = std::max(2, int(std::floor(period / ratio))), highest = int(std::ceil(period * ratio)) + 1;
    const int compared = n - highest;
    if (highest - lowest < 1 || compared < highest) return 0;
    auto difference = [&](int lag) {
        double sum = 0;
        for (int i = 0; i < compared; ++i) {
            const double d = double(x[i]) - x[i + lag];
            sum += d * d;
        }
        return sum;
    };
    double energy = 0;
    for (int i = 0; i < compared + highest; ++i) energy += double(x[i]) * x[i];
    std::vector<double> values;
    for (int lag = lowest - 1; lag <= highest; ++lag) values.push_back(difference(lag));
    int best = 1;
    for (int k = 2; k + 1 < int(values.size()); ++k)
        if (values[size_t(k)] < values[size_t(best)]) best = k;
    const double before = values[size_t(best - 1)], at = values[size_t(best)], after = values[size_t(best + 1)];
    // Twice the energy is what two unrelated stretches of the sound differ by.
    if (energy <= 0 || at > kSteadyFrameRepeats * 2 * energy * compared / (compared + highest)) return 0;
    const double curve = before - 2 * at + after;
    const double shift = curve > 0 ? std::clamp(0.5 * (before - after) / curve, -0.5, 0.5) : 0;
    return lowest - 1 + best + shift;
}

// The share of the swing of `cents` (measures `step` seconds apart) that one sinusoid of a vibrato's rate explains
// at best, and that sinusoid's amplitude.
struct Swing {
    double explained = 0, cents = 0;
};

Swing regularSwing(const std::vector<double>& cents, double step) {
    const int n = int(cents.size());
    double mean = 0;
    for (double c : cents) mean += c;
    mean /= n;
    double variance = 0;
    for (double c : cents) variance += (c - mean) * (c - mean);
    Swing best;
    if (variance <= 0) return best;
    for (double hz = kVibratoLowestHz; hz <= kVibratoHighestHz + 1e-9; hz += kVibratoStepHz) {
        // Least squares of a cosine and a sine about their own means.
        const double omega = 2 * M_PI * hz * step;
        double meanC = 0, meanS = 0;
        for (int i = 0; i < n; ++i) meanC += std::cos(omega * i) / n, meanS += std::sin(omega * i) / n;
        double cc = 0, ss = 0, cs = 0, xc = 0, xs = 0;
        for (int i = 0; i < n; ++i) {
            const double dc = std::cos(omega * i) - meanC, ds = std::sin(omega * i) - meanS;
            const double dx = cents[size_t(i)] - mean;
            cc += dc * dc, ss += ds * ds, cs += dc * ds, xc += dx * dc, xs += dx * ds;
        }
        const double determinant = cc * ss - cs * cs;
        if (determinant <= 1e-12) continue;
        const double a = (xc * ss - xs * cs) / determinant, b = (xs * cc - xc * cs) / determinant;
        const double explained = (a * xc + b * xs) / variance;
        if (explained > best.explained) best = {explained, std::hypot(a, b)};
    }
    return best;
}

/// How closely two series of measures follow each other: their correlation about their means.
double together(const std::deque<std::pair<double, double>>& pairs) {
    double meanA = 0, meanB = 0;
    for (const auto& [a, b] : pairs) meanA += a, meanB += b;
    meanA /= double(pairs.size()), meanB /= double(pairs.size());
    double ab = 0, aa = 0, bb = 0;
    for (const auto& [a, b] : pairs)
        ab += (a - meanA) * (b - meanB), aa += (a - meanA) * (a - meanA), bb += (b - meanB) * (b - meanB);
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

/// The mean of `hz`, in cents above 1 Hz.
double meanCents(const std::deque<double>& hz) {
    double sum = 0;
    for (double h : hz) sum += 1200 * std::log2(h);
    return hz.empty() ? 0 : sum / double(hz.size());
}

} // namespace

struct PitchTracker::Aubio {
    aubio_pitch_t* pitch = nullptr;
    fvec_t* in = nullptr;
    fvec_t* out = nullptr;
    ~Aubio() {
        if (pitch) del_aubio_pitch(pitch);
        if (in) del_fvec(in);
        if (out) del_fvec(out);
    }
};

PitchTracker::PitchTracker(int rate, int window, int hop)
    : rate(rate), windowSize(window), hopSize(hop), compareHops(hopsIn(kCompareMs)), freshReadings(hopsIn(kFreshMs)),
      youngReadings(hopsIn(kYoungMs)), followFor(hopsIn(kFollowMs)), freshHops(hopsIn(kFreshAttackMs)),
      quietHopsToRelease(hopsIn(kQuietMsToRelease)), fadedAgreeReadings(hopsIn(kFadedAgreeMs)),
      doubtHopsToRelease(hopsIn(kDoubtMsToRelease)), steadiedHops(hopsIn(kSteadiedMs)), chorusHops(hopsIn(kChorusMs)),
      quietHopsBefore(hopsIn(kQuietBeforeMs)), ringingHopsBefore(hopsIn(kRingingMs)), dipHops(hopsIn(kDipMs)),
      chorusBreakHops(hopsIn(kChorusBreakMs)) {
    reset();
}

int PitchTracker::hopsIn(double ms) const { return std::max(1, int(std::lround(ms * rate / 1000.0 / hopSize))); }

PitchTracker::~PitchTracker() = default;

void PitchTracker::reset() {
    history.assign(size_t(std::max(kHeldSpan, windowSize)), 0.0f);
    fundamentalShare = 0;
    steadySpan = 0;
    movedSides.assign(size_t(compareHops), 0);
    lastRaw = 0;
    lastRead = lastConfidence = attackRead = 0;
    attackReadHop = -1;
    settlingBetween.reset();
    settled.reset();
    heldReadings = 0;
    noteHz = 0;
    doubtHops = 0;
    shortMeasures.assign(size_t(compareHops), 0.0);
    glideDirections.assign(size_t(compareHops), 0);
    followHops = 0;
    followSwing = 0;
    measuredPartial = 1;
    chorusMeasures.clear();
    partOffset = kNoOffset;
    lastChorusHop = -1;
    partsWandered = false;
    partedHops.assign(size_t(chorusHops), false);
    levels.assign(size_t(compareHops), -200.0f);
    wasRising = false;
    hopsSinceAttack = hopsSinceOnset = steadiedHops + 1;
    heardBeforeDB = -200;
    levelBeforeAttack = attackPeakDB = -200;
    quietBeforeAttack = ringingBeforeAttack = false;
    hopsUnderGate = 0;
    ringingHops = 0;
    hopsSinceRinging = ringingHopsBefore;
    ringingLevelDB = tailBeforeAttackDB = -200;
    risingHops = 0;
    plucked = ringsDown = swelled = false;
    hopsRungDown = 0;
    lowestSincePluckDB = -200;
    heardBeforeAttack = 0;
    quietHops = 0;
    auto make = [&](int size) {
        auto made = std::make_unique<Aubio>();
        made->pitch = new_aubio_pitch("yinfast", uint_t(size), uint_t(hopSize), uint_t(rate));
        aubio_pitch_set_unit(made->pitch, "Hz");
        aubio_pitch_set_silence(made->pitch, -120);
        aubio_pitch_set_tolerance(made->pitch, 0.2f);
        made->in = new_fvec(uint_t(hopSize));
        made->out = new_fvec(1);
        return made;
    };
    if (!aubio || aubioHeard) {
        aubio = make(std::min(windowSize, kShortWindow));
        aubioLow = make(windowSize);
        aubioHeard = false;
    }
    if (!pluckSpectrum) pluckSpectrum = std::make_unique<Spectrum>(kPluckSpectrumSize);
    spectrumHop = -1;
}

// Sum of squared differences between the first half of the window and the window shifted by `lag`.
static double difference(const float* window, int half, int lag) {
    double sum = 0;
    for (int j = 0; j < half; ++j) {
        double d = double(window[j]) - window[j + lag];
        sum += d * d;
    }
    return sum;
}

double PitchTracker::refine(const float* fullWindow, double period) const {
    // Only the latest stretch of some forty periods: a note's attack leaves it soonest, and that many periods
    // already fix the pitch to a hundredth of a cent.
    // While a note is new, only its latest samples: the attack leaves them first.
    bool fresh = heldReadings < freshReadings;
    int longest = fresh && period * 4 < kShortWindow ? std::min(kShortWindow, windowSize) : windowSize;
    int span = std::clamp(int(kRefinePeriods * period) & ~1, 1024, longest);
    const float* window = fullWindow + (windowSize - span);
    int half = span / 2;
    int maxLag = span - half - 2;
    // Doubling the number of periods compared each time keeps the search narrow while the error of the period
    // shrinks with the number of periods spanned.
    for (int periods = 1; periods * period <= maxLag; periods *= 2) {
        int centre = int(std::lround(periods * period));
        int best = centre;
        double bestValue = difference(window, half, centre);
        for (int lag = std::max(2, centre - 2); lag <= std::min(maxLag - 1, centre + 2); ++lag) {
            double value = difference(window, half, lag);
            if (value < bestValue) {
                bestValue = value;
                best = lag;
            }
        }
        double before = difference(window, half, best - 1);
        double after = difference(window, half, best + 1);
        double denominator = before - 2 * bestValue + after;
        double shift = denominator > 0 ? 0.5 * (before - after) / denominator : 0;
        period = (best + std::clamp(shift, -0.5, 0.5)) / periods;
    }
    return period;
}

double PitchTracker::fundamental(double hz) {
    // The period is a compromise of all the partials, which on a piano and a plucked string lie a little sharp of
    // their harmonic places; the tuner shows the fundamental itself, measured on its own peak. It is measured twice:
    // over as few periods as keep its neighbours apart, and over all the samples since the tone last moved. While the
    // two agree the tone holds and the long one stands; when they part (a string's attack settling, a voice
    // gliding) the short one does, and the long one starts again from there.
    int periods = int(std::ceil(kPartialPeriods * rate / hz));
    int shortSpan = std::max(periods, kFreshSpan);
    fundamentalShare = 0;
    // The lowest notes have fewer periods in the history than the rest; that still keeps their neighbours apart.
    shortSpan = std::min(shortSpan, int(history.size()));
    double share = 0;
    const float* end = history.data() + history.size();
    double near = peakNear(end - shortSpan, shortSpan, rate, hz, share);
    fundamentalShare = near > 0 ? share : 0;
    // A held note whose fundamental has grown faint under its second partial is measured on that partial: at half
    // its frequency it lies within a fraction of a cent of the fundamental, and stands far above the noise.
    int partial = 1;
    const bool held = noteHz > 0 && std::fabs(1200 * std::log2(hz / noteHz)) <= kAgreeCents;
    if ((near <= 0 || share < kMinPartialShare) && (held || octaveBelowShare(hz) >= kOddPartialShare)) {
        double second = 0;
        double upper = peakNear(end - shortSpan, shortSpan, rate, 2 * hz, second);
        if (upper > 0 && second >= kMinPartialShare && std::fabs(1200 * std::log2(upper / (2 * hz))) <= kPartialCents) {
            near = upper / 2;
            share = second;
            fundamentalShare = second;
            partial = 2;
        }
    }
    // A low note's first readings, which a needle waits on, are steadied by its partials, as are those of any note
    // that rings down from its leap (a soft pluck's too, whose thump pulls its fundamental aside as a hard one's
    // does); held on, its fundamental's own peak over the long measure is what it reads.
    const bool steadied = partial == 1 && (hz < kCombineBelowHz || ringsDown) && hopsSinceAttack <= steadiedHops;
    if (steadied && near > 0 && share >= kMinPartialShare)
        near = withUpperPartials(end - shortSpan, shortSpan, hz, near);
    if (partial != measuredPartial) steadySpan = 0;
    measuredPartial = partial;
    if (const double chorus = chorusMean(end - shortSpan, shortSpan, partial, near, share); chorus > 0) {
        steadySpan = shortSpan;
        clearSides();
        followHops = 0;
        return chorus;
    }
    // A voice is heard where its partials agree; a string or a key at its fundamental, as a tuner shows it. The hop in
    // which its partials are first found to have parted is a voice's already.
    const bool voice = voiced();
    auto asHeard = [&](double measured, int span) {
        const double heard = voice ? acrossPartials(end - span, span, measured) : 0;
        return heard > 0 ? heard : measured;
    };
    // A key or a string struck out of quiet, while the short measure still holds the hop after its onset: the peak
    // of a tone that young may lie well aside of its pitch (a piano's middle C read 20 cents flat there, its period
    // within a cent), and the period, refined on the latest samples alone, stands where the hop held it throughout
    // (a voice's first hops scoop and waver, and are left to the peak).
    if (!voice && struckNote() && hz >= kCombineBelowHz && hopsSinceOnset * hopSize <= shortSpan && near > 0 &&
        std::fabs(1200 * std::log2(near / hz)) > kYoungPeakCents && heldOverHop(hz)) {
        steadySpan = 0;
        clearSides();
        return hz;
    }
    if (near <= 0 || share < kMinPartialShare || std::fabs(1200 * std::log2(near / hz)) > kPartialCents) {
        steadySpan = 0;
        clearSides();
        return asHeard(hz, shortSpan);
    }
    // The short measure's own scatter grows with its window's width in hertz, which low notes feel most.
    double moved =
        std::max(kMovedCents, 1200 * std::log2(1 + kMovedShare * rate * kWindowWidths / (2 * M_PI * shortSpan) / near));
    // A tone whose short measure keeps moving one way from hop to hop glides or sings a vibrato: the reading
    // follows it. The short measure's scatter goes either way.
    const double previousShort = shortMeasures.front();
    shortMeasures.pop_front();
    shortMeasures.push_back(near);
    const double step = previousShort > 0 ? 1200 * std::log2(near / previousShort) : 0;
    const int direction = step > kGlideFactor * moved ? 1 : step < -kGlideFactor * moved ? -1 : 0;
    const int directionBefore = glideDirections.front();
    glideDirections.pop_front();
    glideDirections.push_back(direction);
    // The lowest notes' short measure spans more than the shortest window and scatters more: it must move twice.
    if (direction != 0 && direction == directionBefore) followHops = followFor;
    else if (followHops > 0) --followHops;
    // A swing counts once the attack has settled.
    if (followHops == 0) followSwing = 0;
    else if (direction != 0 && direction == directionBefore && hopsSinceAttack > freshHops)
        followSwing = std::max(followSwing, std::fabs(step));
    if (followHops > 0) {
        steadySpan = shortSpan;
        clearSides();
        if (followSwing < kWideSwingCents) return asHeard(near, shortSpan);
        double evenShare = 0;
        const double even =
            peakNear(end - shortSpan, shortSpan, rate, partial * near, evenShare, kMovingWidths) / partial;
        return even > 0 && std::fabs(1200 * std::log2(even / near)) <= kPartialCents ? even : near;
    }
    steadySpan = std::min(kHeldSpan, std::max(steadySpan + hopSize, shortSpan));
    if (steadySpan <= shortSpan) return asHeard(near, shortSpan);
    double along = peakNear(end - steadySpan, steadySpan, rate, partial * near, share) / partial;
    if (along <= 0) {
        steadySpan = shortSpan;
        clearSides();
        return asHeard(near, shortSpan);
    }
    // Until the long measure spans all it will, a low note's is steadied by its partials too.
    if (steadied) along = withUpperPartials(end - steadySpan, steadySpan, hz, along);
    // The short measure wavers to either side while an attack's thump still rings under the note; a tone that
    // moves stays on one side two hops running.
    double apart = 1200 * std::log2(near / along);
    int side = apart > moved ? 1 : apart < -moved ? -1 : 0;
    const int sideBefore = movedSides.front();
    movedSides.pop_front();
    movedSides.push_back(side);
    if (side != 0 && side == sideBefore) {
        steadySpan = shortSpan;
        clearSides();
        return asHeard(near, shortSpan);
    }
    return asHeard(along, steadySpan);
}

double PitchTracker::chorusMean(const float* from, int span, int partial, double near, double share) {
    // A sound struck out of quiet (a key, a string) begins a new note, and its partials part while it rings into its
    // pitch; a voice swells, or swells again, on the note it holds.
    const bool struck = struckNote();
    if (struck && hopsSinceOnset == 0) clearChorus();
    // A stretch of hops that read no pitch at all parts what sounded before it from the note: often the note's own
    // attack, still swelling into its pitch, whose measures would pull the voices' mean aside for a quarter second.
    // Its voices are measured afresh after it, and whether its partials part is judged across no such stretch.
    if (hopsHeard - lastChorusHop > chorusBreakHops) {
        clearChorus();
        partOffset = kNoOffset;
    }
    lastChorusHop = hopsHeard;
    // A pluck's first hops of ringing down may be a choir's attack dipping before it swells on its note: the voices'
    // measures are taken and kept there, and read only once it swells. A string that rings on lets them go.
    const bool dip = inDip();
    // A low voice's fundamental may hold only a hundredth of its sound, now just above what can be placed, now just
    // under, where the note is measured on its second partial: the voices' mean goes on across the two.
    const bool onFundamental =
        near > 0 && share >= kMinPartialShare && ((!plucked && (!struck || hopsSinceAttack > freshHops)) || dip);
    double offset = kNoOffset, measure = near, second = near;
    if (onFundamental) {
        double otherShare = 0;
        const double other = partial == 1 ? peakNear(from, span, rate, 2 * near, otherShare) / 2
                                          : peakNear(from, span, rate, near, otherShare);
        if (other > 0 && otherShare >= (partial == 1 ? kMinPartialShare : kHeldFundamentalShare) &&
            std::fabs(1200 * std::log2(other / near)) <= kOtherNoteCents) {
            const double first = partial == 1 ? near : other, firstShare = partial == 1 ? share : otherShare;
            second = partial == 1 ? other : near;
            const double secondShare = partial == 1 ? otherShare : share;
            offset = 1200 * std::log2(second / first);
            // The pitch that the fundamental and the second partial hold together, each by its weight.
            measure = std::exp2((firstShare * std::log2(first) + secondShare * std::log2(second)) /
                                (firstShare + secondShare));
            near = first;
        }
    }
    // A string's or a key's partials lie sharp by the same few cents hop after hop; a choir's wander.
    const bool parted =
        offset != kNoOffset && partOffset != kNoOffset && std::fabs(offset - partOffset) > kChorusPartedCents;
    partOffset = offset;
    partsWandered = partsWandered || parted;
    partedHops.pop_front();
    partedHops.push_back(parted);
    // Voices are heard where all their strong partials agree.
    if (onFundamental && voiced())
        if (const double heard = acrossPartials(from, span, near); heard > 0) measure = heard;
    chorusHeld = false;
    if (!onFundamental) {
        // A hop in which the partials of a note that swelled into its pitch could not be placed (both faint for a
        // moment) keeps the note's measures; a sound struck or plucked, or one off the note held, lets them go.
        const bool onNote = near > 0 && noteHz > 0 && std::fabs(1200 * std::log2(near / noteHz)) <= kOtherNoteCents;
        if (!dip && (plucked || struck || !onNote)) clearChorus();
        return 0;
    }
    // A hop whose second partial cannot be placed beside the fundamental measures the fundamental alone, which the
    // voices' beating moves furthest: on the note, it keeps the note's measures as they are.
    if (offset == kNoOffset && !chorusMeasures.empty() &&
        std::fabs(1200 * std::log2(measure) - meanCents(chorusMeasures)) <= kOtherNoteCents)
        return dip ? 0 : keptChorus();
    if (!chorusMeasures.empty() && std::fabs(1200 * std::log2(measure / chorusMeasures.back())) > kOtherNoteCents)
        clearChorus();
    chorusMeasures.push_back(measure);
    chorusPartials.emplace_back(1200 * std::log2(near), 1200 * std::log2(second));
    while (int(chorusMeasures.size()) > chorusHops) chorusMeasures.pop_front();
    while (int(chorusPartials.size()) > chorusHops) chorusPartials.pop_front();
    return dip ? 0 : keptChorus();
}

double PitchTracker::keptChorus() {
    if (std::count(partedHops.begin(), partedHops.end(), true) < kChorusParted) return 0;
    // Voices that beat keep within a quarter tone of each other; a tone that swings wider sings a vibrato.
    const auto [lowest, highest] = std::minmax_element(chorusMeasures.begin(), chorusMeasures.end());
    if (1200 * std::log2(*highest / *lowest) > kChorusSpanCents) return 0;
    if (singsAVibrato()) return 0;
    chorusHeld = int(chorusMeasures.size()) >= kChorusHeldMeasures;
    return std::exp2(meanCents(chorusMeasures) / 1200);
}

double PitchTracker::acrossPartials(const float* from, int span, double around) const {
    // Each partial divided by its number, weighed by its amplitude; those far under the strongest, which noise and
    // the neighbours' skirts move, are left out.
    struct Found {
        double log2Hz, amplitude;
    };
    Found found[kHeardPartials];
    int count = 0;
    double strongest = 0;
    for (int n = 1; n <= kHeardPartials && n * around < kHarmonicsBelowHz; ++n) {
        double share = 0;
        const double peak = peakNear(from, span, rate, n * around, share);
        if (peak <= 0 || std::fabs(1200 * std::log2(peak / (n * around))) > kHeardPartialCents) continue;
        found[count++] = {std::log2(peak / n), std::sqrt(share)};
        strongest = std::max(strongest, std::sqrt(share));
    }
    double weight = 0, sum = 0;
    for (int k = 0; k < count; ++k)
        if (found[k].amplitude >= strongest * kWeakestHeardPartial) {
            weight += found[k].amplitude;
            sum += found[k].amplitude * found[k].log2Hz;
        }
    return weight > 0 ? std::exp2(sum / weight) : 0;
}

double PitchTracker::withUpperPartials(const float* from, int span, double around, double hz) const {
    // Each partial's peak weighs by its share and the square of its number: its error in hertz, divided by that
    // number, is what it leaves in the fundamental.
    double weight = 0, sum = 0;
    for (int n = 2; n <= kCombinedPartials; ++n) {
        double partialShare = 0;
        const double peak = peakNear(from, span, rate, n * around, partialShare);
        if (peak <= 0 || partialShare < kMinPartialShare ||
            std::fabs(1200 * std::log2(peak / (n * around))) > kPartialCents)
            continue;
        weight += n * n * partialShare;
        sum += n * partialShare * peak;
    }
    // Just after a pluck the body's own ring lies under the fundamental and pulls its peak aside, where the partials
    // above, which it does not reach, still agree. Elsewhere the fundamental stands: the partials of a string lie a
    // little sharp.
    const double stray = ringsDown ? kPluckStrayCents : kStrayCents;
    if (weight > 0 && std::fabs(1200 * std::log2(hz / (sum / weight))) > stray) return sum / weight;
    return hz;
}

float PitchTracker::soundingLevelDB(const float* hop) const {
    const int blocks = hopSize / kLevelBlock;
    auto energy = [&](int block) {
        double sum = 0;
        for (int i = block * kLevelBlock; i < (block + 1) * kLevelBlock; ++i) sum += double(hop[i]) * hop[i];
        return sum;
    };
    double loudest = 0;
    for (int b = 0; b < blocks; ++b) loudest = std::max(loudest, energy(b));
    int from = 0;
    while (from < blocks && energy(from) < loudest * kSoundingShare) ++from;
    double sum = 0;
    for (int b = from; b < blocks; ++b) sum += energy(b);
    const double mean = sum / double(std::max(1, (blocks - from) * kLevelBlock));
    return mean > 1e-12 ? float(10 * std::log10(mean)) : -120.0f;
}

bool PitchTracker::soundBeginsLate(const float* hop) const {
    const int blocks = hopSize / kLevelBlock;
    std::vector<double> energy(size_t(blocks), 0.0);
    for (int b = 0; b < blocks; ++b)
        for (int i = b * kLevelBlock; i < (b + 1) * kLevelBlock; ++i) energy[size_t(b)] += double(hop[i]) * hop[i];
    const double rise = std::pow(10.0, kLateRiseDB / 10);
    double before = 0;
    for (int b = 0; b < blocks / 2; ++b) before += energy[size_t(b)];
    double after = 0;
    for (int b = blocks / 2; b < blocks; ++b) after += energy[size_t(b)];
    for (int from = blocks / 2; from < blocks; ++from) {
        const double mean = before / from;
        if (mean > 0 && std::all_of(energy.begin() + from, energy.end(), [&](double e) { return e >= rise * mean; }))
            return true;
        if (mean > 0 && blocks - from >= kLateMeanBlocks && after / (blocks - from) >= rise * mean) return true;
        before += energy[size_t(from)];
        after -= energy[size_t(from)];
    }
    return false;
}

bool PitchTracker::soundBeginsAhead(const float* latest, int latestCount, const float* ahead, int count) const {
    auto energy = [](const float* block) {
        double sum = 0;
        for (int i = 0; i < kLevelBlock; ++i) sum += double(block[i]) * block[i];
        return sum;
    };
    double loudest = 0;
    const int before = latestCount - latestCount / kAheadLatePart;
    for (int b = 0; b + kLevelBlock <= before; b += kLevelBlock) loudest = std::max(loudest, energy(latest + b));
    if (count < kLevelBlock || loudest <= 0) return false;
    // The samples past the step, up to the newest: a sound that began further back has risen on into them.
    double risen = energy(ahead + (count - kLevelBlock));
    for (int b = 0; b + kLevelBlock <= count; b += kLevelBlock) risen = std::max(risen, energy(ahead + b));
    const bool mayRiseOn = hopsSinceAttack <= freshHops || holdsAVoice();
    return risen >= loudest * std::pow(10.0, (mayRiseOn ? kLateRiseDB : kAheadRiseDB) / 10);
}

bool PitchTracker::struckNote() const {
    return attackPeakDB >= levelBeforeAttack + kPluckRiseDB && risingHops <= kPluckRiseHops;
}

bool PitchTracker::struckOverATail() const {
    return ringingBeforeAttack && attackPeakDB >= tailBeforeAttackDB + kOutOfQuietRiseDB &&
           risingHops <= kPluckRiseHops;
}

bool PitchTracker::inDip() const { return plucked && hopsRungDown < dipHops; }

bool PitchTracker::holdsAVoice() const {
    return noteHz > 0 && lastRead > 0 && std::fabs(1200 * std::log2(lastRead / noteHz)) <= kOtherNoteCents && voiced();
}

bool PitchTracker::voiced() const { return partsWandered && !ringsDown && (swelled || !struckNote()); }

void PitchTracker::clearSides() { std::fill(movedSides.begin(), movedSides.end(), 0); }

bool PitchTracker::singsAVibrato() const {
    if (int(chorusMeasures.size()) < kVibratoMeasures) return false;
    std::vector<double> cents;
    for (double kept : chorusMeasures) cents.push_back(1200 * std::log2(kept));
    const Swing swing = regularSwing(cents, double(hopSize) / rate);
    return swing.explained >= kVibratoExplained && swing.cents >= kVibratoLeastCents &&
           together(chorusPartials) >= kVibratoTogether;
}

void PitchTracker::clearChorus() {
    chorusMeasures.clear();
    chorusPartials.clear();
    std::fill(partedHops.begin(), partedHops.end(), false);
}

bool PitchTracker::sounding(double hz) const {
    int span = std::max(int(std::ceil(kPartialPeriods * rate / hz)), kFreshSpan);
    if (hz < kMinHz || span > kUndertoneSpan) return false;
    double share = 0;
    double peak = peakNear(history.data() + (history.size() - size_t(span)), span, rate, hz, share);
    return peak > 0 && share >= kMinUndertoneShare && std::fabs(1200 * std::log2(peak / hz)) <= kUndertoneCents;
}

double PitchTracker::undertone(double hz, bool justPlucked) const {
    // YIN now and then takes a strong upper partial for the note (a choir's vowel lifts its second or fourth): when
    // the samples hold a peak near a quarter, a third or a half of the reading and repeat far better over that
    // longer period than over the reading's own, that is the note, and the reading its partial.
    const float* end = history.data() + history.size();
    double period = rate / hz;
    // What of the samples a period later a gain cannot match: one less the squared correlation, so that a rising
    // or falling note is not held against the longer period.
    auto mismatch = [&](const float* from, double lag) {
        double best = 1;
        for (int l = std::max(1, int(std::lround(lag)) - 1); l <= int(std::lround(lag)) + 1; ++l) {
            double xy = 0, xx = 0, yy = 0;
            for (int j = 0; j < kUndertoneCompared; ++j) {
                xy += double(from[j]) * from[j + l];
                xx += double(from[j]) * from[j];
                yy += double(from[j + l]) * from[j + l];
            }
            if (xx > 0 && yy > 0) best = std::min(best, 1 - xy * xy / (xx * yy));
        }
        return best;
    };
    for (int k = 4; k >= 2; --k) {
        double low = hz / k;
        int span = std::max(int(std::ceil(kPartialPeriods * rate / low)), kFreshSpan);
        int needed = kUndertoneCompared + int(std::ceil(k * period)) + 2;
        if (low < kMinHz || span > kUndertoneSpan || needed > kUndertoneSpan) continue;
        // The lower note's own partials between it and the reading, which the reading's note does not have.
        bool partials = true;
        for (int m = 1; m < k && partials; ++m) partials = sounding(m * low);
        // An octave below whose fundamental is too faint to place shows itself by the odd partials. So, just after a
        // pluck, does one whose peak is faint: the thump of the pluck rings near the octave below the string.
        if (k == 2 && justPlucked && partials) partials = shareNear(low, kUndertoneCents) >= kLowerOctaveShare;
        if (k == 2 && !partials) partials = octaveBelowShare(low) >= kOddPartialShare;
        if (!partials) continue;
        const float* from = end - needed;
        if (mismatch(from, k * period) < kUndertoneFit * mismatch(from, period)) return low;
    }
    return hz;
}

double PitchTracker::shareNear(double hz, double cents) const {
    int span = std::max(int(std::ceil(kPartialPeriods * rate / hz)), kFreshSpan);
    if (hz < kMinHz || span > int(history.size())) return 0;
    double share = 0;
    double peak = peakNear(history.data() + (history.size() - size_t(span)), span, rate, hz, share);
    return peak > 0 && std::fabs(1200 * std::log2(peak / hz)) <= cents ? share : 0;
}

double PitchTracker::harmonicShare(double hz) const {
    const int span = std::min(std::max(int(std::ceil(kPartialPeriods * rate / hz)), kFreshSpan), int(history.size()));
    const float* from = history.data() + (history.size() - size_t(span));
    // A low note's peaks scatter over the short span by a good part of the window's width, more than the cents allow.
    const double spread = rate * kWindowWidths / (2 * M_PI * span);
    double explained = 0;
    for (int n = 1; n <= kHarmonicsChecked && n * hz < kHarmonicsBelowHz; ++n) {
        double share = 0;
        double peak = peakNear(from, span, rate, n * hz, share);
        const double allowed = std::max(n * hz * (std::exp2(kHarmonicCents / 1200) - 1), kHarmonicSpread * spread);
        if (peak > 0 && std::fabs(peak - n * hz) <= allowed) explained += share;
    }
    return explained;
}

double PitchTracker::octaveBelowShare(double hz, int multiple) const {
    double share = 0;
    for (int n = 2; n <= 5; ++n)
        if (n % multiple != 0 && n * hz < kHarmonicsBelowHz) share += shareNear(n * hz, kOddPartialCents);
    return share;
}

bool PitchTracker::lowerOctaveHeard(double hz, int multiple) const {
    return shareNear(hz, kHeldFundamentalCents) >= kHeldFundamentalShare ||
           octaveBelowShare(hz, multiple) >= kOddPartialShare;
}

bool PitchTracker::octaveBelowInDoubt(double hz, bool attack) const {
    const double below = hz / 2;
    // The thump of a pluck rings near the octave below the string.
    if (attack) return shareNear(below, kUndertoneCents) >= (plucked ? kLowerOctaveShare : kAttackDoubtUndertoneShare);
    return octaveBelowShare(below) >= kDoubtOddPartialShare ||
           shareNear(below, kUndertoneCents) >= kDoubtUndertoneShare;
}

double PitchTracker::pluckHarmonicShare(double hz) {
    if (!(hz >= kPluckLowestHz)) return 0;
    if (spectrumHop != hopsHeard) {
        pluckSpectrum->compute(history.data() + (history.size() - size_t(kPluckSpectrumSize)), magnitudes);
        spectrumHop = hopsHeard;
    }
    const double binHz = double(rate) / kPluckSpectrumSize;
    const int last = int(magnitudes.size()) - 1;
    const int partials = std::min(kHarmonicsChecked, int(kHarmonicsBelowHz / hz));
    if (partials < 2) return 0;
    const int from = std::clamp(int(std::ceil(1.5 * hz / binHz)), 0, last);
    const int to = std::clamp(int(std::floor((partials + 0.5) * hz / binHz)), 0, last);
    double above = 0, on = 0;
    for (int b = from; b <= to; ++b) {
        const double power = double(magnitudes[size_t(b)]) * magnitudes[size_t(b)];
        above += power;
        const double n = std::round(b * binHz / hz);
        if (n >= 2 && std::fabs(b * binHz - n * hz) <= kPluckPartialBins * binHz) on += power;
    }
    return above > 0 ? on / above : 0;
}

double PitchTracker::placedByPartials(double around) const {
    const int span = std::min(kFreshSpan, int(history.size()));
    const float* from = history.data() + (history.size() - size_t(span));
    const double spread = rate * kWindowWidths / (2 * M_PI * span);
    // The string's fundamental, with the thump around it, still holds much of the sound there.
    double low = 0;
    if (peakNear(from, span, rate, around, low) <= 0 || low < kFreshClearShare) return 0;
    double placed[2] = {0, 0};
    for (int n = 2; n <= 3; ++n) {
        double share = 0;
        const double peak = peakNear(from, span, rate, n * around, share);
        if (peak <= 0 || share < (n == 2 ? kMinPartialShare : kPluckThirdShare) ||
            std::fabs(peak - n * around) > spread)
            return 0;
        placed[n - 2] = peak / n;
    }
    if (std::fabs(1200 * std::log2(placed[0] / placed[1])) > kPluckAgreeCents) return 0;
    return (4 * placed[0] + 9 * placed[1]) / 13;
}

double PitchTracker::placedBySpectrum(double coarse, bool justPlucked, bool leapt) {
    if (!(coarse > 0)) return 0;
    const int step = justPlucked ? 1 : 2, multiples = justPlucked ? kPluckMultiples : kSpectralMultiples;
    for (int k = 1; k <= multiples && k * coarse <= kMaxHz; k += step) {
        const double hz = k * coarse;
        if (hz < kMinHz) continue;
        const int span =
            std::min(std::max(int(std::ceil(kPartialPeriods * rate / hz)), kFreshSpan), int(history.size()));
        double share = 0;
        const double peak = peakNear(history.data() + (history.size() - size_t(span)), span, rate, hz, share);
        const bool onPeak = peak > 0 && std::fabs(1200 * std::log2(peak / hz)) <= kSpectralCents;
        if (onPeak && share >= kFreshClearShare) {
            if (harmonicShare(peak) >= kFreshHarmonicShare) return peak;
            if (!leapt) return 0;
        }
        // A pluck's upper partial may hold more of its first hops than its fundamental does: a fundamental of the
        // share that a bright string's first reading needs, whose harmonics hold nearly all of the sound, is the
        // string.
        if (onPeak && justPlucked && share >= kFreshSureShare && share < kFreshClearShare &&
            harmonicShare(peak) >= kFreshSureHarmonicShare)
            return peak;
        // A string's fundamental pulled aside by the thump, or lost under it: its partials above place it.
        if (!leapt) continue;
        const double byPartials = placedByPartials(hz);
        if (byPartials > 0 && pluckHarmonicShare(byPartials) >= kFreshHarmonicShare) return byPartials;
    }
    return 0;
}

double PitchTracker::dominantFundamental(double hz) const {
    const int span = std::min(std::max(int(std::ceil(kPartialPeriods * rate / hz)), kFreshSpan), int(history.size()));
    const float* from = history.data() + (history.size() - size_t(span));
    double share = 0;
    const double peak = peakNear(from, span, rate, hz, share);
    if (peak <= 0 || share < kStretchedShare) return 0;
    const double apart = std::fabs(1200 * std::log2(peak / hz));
    if (apart <= kPartialCents || apart > kStretchedCents || harmonicShare(peak) < kFreshHarmonicShare) return 0;
    // The thump of a pluck pulls a string's fundamental aside in its first hops, where the period is right: there the
    // second partial places the note at the period, not at the peak.
    double secondShare = 0;
    const double second = peakNear(from, span, rate, 2 * peak, secondShare) / 2;
    if (!(second > 0)) return 0;
    return std::fabs(std::log2(second / peak)) < std::fabs(std::log2(second / hz)) ? peak : 0;
}

bool PitchTracker::holdToNote(float& coarse) const {
    if (noteHz <= 0) return true;
    for (int k = 2; k <= 4; ++k) {
        if (std::fabs(1200 * std::log2(coarse / (k * noteHz))) > kOnPartialCents) continue;
        if (!lowerOctaveHeard(noteHz, k)) return false;
        coarse = noteHz;
        return true;
    }
    return true;
}

bool PitchTracker::heldOverHop(double hz) const {
    const double steady = steadyOverHop(hz);
    return steady > 0 && std::fabs(1200 * std::log2(steady / hz)) <= kSteadyFrameCents;
}

double PitchTracker::steadyOverHop(double hz) const {
    const double period = rate / hz;
    const int frame = std::max(kSteadyFrameSamples, int(std::ceil(kSteadyFramePeriods * period)));
    if (!(hz >= kMinHz) || frame > hopSize || int(history.size()) < hopSize) return 0;
    const float* hopStart = history.data() + (history.size() - size_t(hopSize));
    const int stride = kSteadyFrames > 1 ? (hopSize - frame) / (kSteadyFrames - 1) : 0;
    double shortest = 0, longest = 0, sum = 0;
    for (int k = 0; k < kSteadyFrames; ++k) {
        const double measured = framePeriod(hopStart + k * stride, frame, period);
        if (measured <= 0) return 0;
        shortest = k == 0 ? measured : std::min(shortest, measured);
        longest = std::max(longest, measured);
        sum += measured;
    }
    if (1200 * std::log2(longest / shortest) > kSteadyFrameCents) return 0;
    return rate * kSteadyFrames / sum;
}

PitchReading PitchTracker::read(const float* hop, const float* window, float levelDB, float gateDB) {
    const PitchReading reading = readHop(hop, window, levelDB, gateDB);
    settled.reset();
    if (settlingBetween && reading.hz > 0 && lastRead > 0) {
        // Stopped, or turned back towards the first reading: the string settled where the reading between found it.
        const double before = 1200 * std::log2(settlingBetween->hz / lastRead),
                     after = 1200 * std::log2(reading.hz / settlingBetween->hz);
        if (std::fabs(after) <= kBetweenCents && (after * before < 0 || std::fabs(after) <= std::fabs(before) / 2))
            settled = settlingBetween;
    }
    settlingBetween.reset();
    if (reading.hz > 0) {
        const bool ringsOn = lastRead > 0 && std::fabs(1200 * std::log2(reading.hz / lastRead)) <= kAgreeCents &&
                             levelDB <= ringingLevelDB + kPastPeakDB;
        ringingHops = ringsOn ? ringingHops + 1 : 1;
        ringingLevelDB = levelDB;
        hopsSinceRinging = 0;
    } else {
        hopsSinceRinging = std::min(hopsSinceRinging + 1, ringingHopsBefore);
    }
    lastRead = reading.hz;
    lastConfidence = reading.confidence;
    if (attackRead <= 0 && reading.hz > 0) {
        attackRead = reading.hz;
        attackReadHop = hopsHeard;
    }
    return reading;
}

std::optional<PitchReading> PitchTracker::readBetween(const float* hop, float levelDB, float gateDB) {
    // Only a string or a key, which rings down from its attack with its partials as one: a voice's reading weighs what
    // its partials and its recent hops do together, which the hop's reading alone can tell.
    if (lastRead <= 0 || levelDB < gateDB || voiced() || !(struckNote() || ringsDown || struckOverATail()))
        return std::nullopt;
    if (attackRead > 0 && std::fabs(1200 * std::log2(double(lastRead) / attackRead)) > kStruckDriftCents)
        return std::nullopt;
    // A new sound rising in the new samples, which a ringing string's never do: the next hop tells what it is.
    const int fresh = hopSize / 2;
    double before = 0, after = 0;
    for (int i = 0; i < fresh; ++i) before += double(hop[i]) * hop[i];
    for (int i = fresh; i < hopSize; ++i) after += double(hop[i]) * hop[i];
    if (after > before * std::pow(10.0, kSwellDB / 10) || levelDB > levels.back() + kAttackRiseDB ||
        soundBeginsLate(hop))
        return std::nullopt;
    between.assign(history.begin() + fresh, history.end());
    between.insert(between.end(), hop + (hopSize - fresh), hop + hopSize);
    // The partial the last hop measured, over as many samples, ending there and now.
    const double around = measuredPartial * double(lastRead);
    // The first reading of a struck sound between hops, just after its attack.
    const bool settling = (struckNote() || struckOverATail()) && hopsSinceAttack <= freshHops &&
                          attackReadHop == hopsHeard;
    // Just after an attack a low note's partials, or those of one ringing down from its leap, steady its fundamental,
    // as the hop's own reading does.
    const bool steadied = measuredPartial == 1 && (lastRead < kCombineBelowHz || ringsDown) &&
                          hopsSinceAttack <= steadiedHops;
    // A tone that holds still is measured over all the samples a held note's are.
    const int least = !steadied && followHops == 0 ? kHeldSpan : kFreshSpan;
    const int span = std::min(int(history.size()),
                              std::max({steadySpan, least, int(std::ceil(kPartialPeriods * rate / lastRead))}));
    double nowShare = 0;
    auto measure = [&](const std::vector<float>& samples, double& share) {
        const float* from = samples.data() + (samples.size() - size_t(span));
        const double peak = peakNear(from, span, rate, around, share);
        if (peak <= 0 || !steadied) return peak;
        return withUpperPartials(from, span, around, peak);
    };
    double thenShare = 0;
    const double then = measure(history, thenShare), now = measure(between, nowShare);
    const double moved = then > 0 && now > 0 ? std::fabs(1200 * std::log2(now / then)) : 0;
    if (then <= 0 || now <= 0 || nowShare < kMinPartialShare ||
        std::fabs(1200 * std::log2(then / around)) > kPartialCents ||
        moved > (settling ? kSettlingCents : kBetweenCents))
        return std::nullopt;
    PitchReading reading;
    for (int i = 0; i < hopSize; ++i) reading.amplitude = std::max(reading.amplitude, std::fabs(hop[i]));
    reading.amplitude = std::min(reading.amplitude, 1.0f);
    reading.hz = float(lastRead * now / then);
    reading.confidence = lastConfidence;
    if (moved > kBetweenCents) {
        settlingBetween = reading;
        return std::nullopt;
    }
    return reading;
}

PitchReading PitchTracker::readHop(const float* hop, const float* window, float levelDB, float gateDB) {
    ++hopsHeard;
    chorusHeld = false;
    std::move(history.begin() + hopSize, history.end(), history.begin());
    std::copy(hop, hop + hopSize, history.end() - hopSize);
    aubioHeard = true;
    std::copy(hop, hop + hopSize, aubio->in->data);
    aubio_pitch_do(aubio->pitch, aubio->in, aubio->out);
    std::copy(hop, hop + hopSize, aubioLow->in->data);
    aubio_pitch_do(aubioLow->pitch, aubioLow->in, aubioLow->out);
    PitchReading reading;
    float peak = 0;
    for (int i = windowSize - hopSize; i < windowSize; ++i) peak = std::max(peak, std::fabs(window[i]));
    reading.amplitude = std::min(peak, 1.0f);
    reading.confidence = aubio_pitch_get_confidence(aubio->pitch);
    float coarse = aubio->out->data[0];
    float low = aubioLow->out->data[0];
    if (low > 0 && low < kLowHz && (coarse <= 0 || coarse < kLowHz || reading.confidence < kMinConfidence)) {
        coarse = low;
        reading.confidence = aubio_pitch_get_confidence(aubioLow->pitch);
    }
    const float held = noteHz > 0 ? noteHz : lastRaw;
    const bool reswell = swelled && levelDB <= levels.front() + kReswellDB && held > 0 && coarse > 0 &&
                         std::fabs(1200 * std::log2(coarse / held)) <= kReswellCents;
    const bool attack = levelDB > levels.front() + kAttackRiseDB && !reswell;
    // A sound past the peak of its attack: a string or a key rings down from it, a voice may still be swelling and
    // scooping up to its note. A hop that an attack falls in holds the quiet before it too: the sound's own level is
    // that of its part from where it begins, and the next hops, past the peak, fall from there.
    const bool pastPeak = levelDB <= heardBeforeDB + kPastPeakDB;
    const bool attackBegins = attack && !wasRising; // a sound that swells over several hops is one attack
    wasRising = attack;
    const float levelBefore = levels.back(), soundBefore = heardBeforeDB;
    const float heardDB = attack ? std::max(levelDB, soundingLevelDB(hop)) : levelDB;
    heardBeforeDB = heardDB;
    levels.pop_front();
    levels.push_back(levelDB);
    if (attackBegins) {
        levelBeforeAttack = levelBefore;
        quietBeforeAttack = hopsUnderGate >= quietHopsBefore;
        // The tail's own level: a new sound that begins late in the hop before lifts that hop's.
        ringingBeforeAttack = ringingHops >= ringingHopsBefore && hopsSinceRinging <= 1;
        tailBeforeAttackDB = ringingLevelDB;
        attackPeakDB = heardDB;
        risingHops = 0;
        hopsSinceOnset = 0;
    } else if (hopsSinceOnset <= steadiedHops) {
        ++hopsSinceOnset;
    }
    hopsUnderGate = levelDB < gateDB ? std::min(hopsUnderGate + 1, quietHopsBefore) : 0;
    if (attack) {
        ++risingHops;
        attackPeakDB = std::max(attackPeakDB, heardDB);
        heardBeforeAttack = noteHz > 0 ? noteHz : lastRaw;
        noteHz = 0;
        hopsSinceAttack = 0;
        attackRead = 0;
        followSwing = 0; // the note before's vibrato
        partsWandered = false;
    } else if (hopsSinceAttack <= steadiedHops) {
        ++hopsSinceAttack;
    }
    // Just after an attack an unsure period is checked against the spectrum, which may name the note.
    const bool justStruck = hopsSinceAttack <= freshHops && !attackBegins && pastPeak;
    // A sound that leapt up and now dies away is a pluck, and the note that it begins a plucked one.
    const bool fallsFromLeap =
        justStruck && !attack && risingHops <= kPluckRiseHops && levelDB < soundBefore - kDyingDB;
    const bool justPlucked = fallsFromLeap && attackPeakDB >= levelBeforeAttack + kPluckRiseDB;
    if (attack) {
        plucked = false;
        ringsDown = false;
        swelled = false;
    } else if (fallsFromLeap && !swelled &&
               (justPlucked || (quietBeforeAttack && attackPeakDB >= levelBeforeAttack + kOutOfQuietRiseDB) ||
                struckOverATail())) {
        plucked = plucked || justPlucked;
        if (!ringsDown) hopsRungDown = -1;
        ringsDown = true;
        lowestSincePluckDB = levelDB; // falling here
    }
    if (ringsDown) {
        ++hopsRungDown;
        lowestSincePluckDB = std::min(lowestSincePluckDB, levelDB);
        if (levelDB > lowestSincePluckDB + kSwellDB) {
            plucked = false;
            ringsDown = false;
            swelled = true;
        }
    }
    // A string rings on past the dip: what its partials did there was its attack settling, not voices beating.
    if (plucked && hopsRungDown == dipHops) {
        clearChorus();
        partsWandered = false;
    }
    // A sound struck rather than swelled, a pluck among them, in its first hops once it fills the spectrum's samples:
    // its level leapt up.
    const bool leapt = justStruck && hopsSinceOnset * hopSize >= kPluckSpectrumSize && risingHops <= kPluckRiseHops &&
                       attackPeakDB >= levelBeforeAttack + kPluckRiseDB;
    bool placed = false;
    if (justStruck && levelDB >= gateDB &&
        (reading.confidence < kMinConfidence || shareNear(coarse, kPartialCents) < kFreshClearShare)) {
        const double hz = placedBySpectrum(coarse, justPlucked, leapt);
        if (hz > 0) {
            coarse = float(hz);
            placed = true;
        }
    }
    // A new sound rising over what sounded before it still shares YIN's window with that: where the hop just heard
    // holds one steady period near YIN's unsure reading, that period is the sound's.
    if (!placed && reading.confidence < kMinConfidence && levelDB >= gateDB && hopsSinceAttack <= freshHops)
        if (const double steady = steadyOverHop(coarse); steady > 0) {
            coarse = float(steady);
            placed = true;
        }
    // A period of several of the note just read, which YIN may take for a hop while a low string's pluck settles, is
    // that note: where the reading before lies at a whole multiple of it and sounds. A voice's may be a note below.
    for (int k = 2; k <= 4 && struckNote() && !voiced() && lastRaw > 0 && coarse > 0 && coarse < lastRaw / 1.5f; ++k)
        if (std::fabs(1200 * std::log2(coarse * k / lastRaw)) <= kAgreeCents && sounding(coarse * k)) {
            coarse *= float(k);
            break;
        }
    // An unsure period on the pitch the hop before read, of a string ringing from its pluck, is that note: the attack
    // may still ring in YIN's window a hop after the string's first reading, and a gap there keeps the needle waiting.
    if (!placed && plucked && reading.confidence < kMinConfidence && reading.confidence >= kCarriedConfidence &&
        lastRaw > 0 && coarse > 0 && std::fabs(1200 * std::log2(coarse / lastRaw)) <= kAgreeCents && sounding(coarse))
        placed = true;
    if (levelDB < gateDB || (reading.confidence < kMinConfidence && !placed) || !(coarse >= kMinHz * 0.97f) ||
        coarse > kMaxHz * 1.03f) {
        lastRaw = 0;
        heldReadings = 0;
        steadySpan = 0;
        clearSides();
        if (++quietHops >= quietHopsToRelease) noteHz = 0;
        doubtHops = 0;
        return {0, reading.amplitude, reading.confidence};
    }
    quietHops = 0;
    // On a partial of the held note whose fundamental has gone too faint to place, the octave is in doubt.
    if (!holdToNote(coarse)) {
        if (doubtHops++ == 0) doubtLevelDB = levelDB;
        if (doubtHops >= doubtHopsToRelease && levelDB > doubtLevelDB - kDyingDB) noteHz = 0;
        lastRaw = 0;
        heldReadings = 0;
        steadySpan = 0;
        clearSides();
        return {0, reading.amplitude, reading.confidence};
    }
    doubtHops = 0;
    // A reading that lands on a partial of the held note keeps to that note while its fundamental still sounds (a
    // leap of an octave up lets it go); a young note's readings, and one that does not follow on from the last, are
    // checked for a note below: an attack can hide its fundamental for a hop or two.
    for (int k = 2; k <= 4 && lastRaw > 0 && heldReadings > 0; ++k)
        if (std::fabs(1200 * std::log2(coarse / k / lastRaw)) <= kAgreeCents && sounding(coarse / k)) {
            coarse /= float(k);
            break;
        }
    if (lastRaw <= 0 || heldReadings < youngReadings || std::fabs(1200 * std::log2(coarse / lastRaw)) > kAgreeCents)
        coarse = float(undertone(coarse, justPlucked));
    double hz = rate / refine(window, rate / double(coarse));
    if (!(hz >= kMinHz && hz <= kMaxHz) || std::fabs(1200 * std::log2(hz / coarse)) > 50) hz = coarse;
    if (const double key = dominantFundamental(hz); key > 0) hz = key;
    float previous = lastRaw;
    if (lastRaw <= 0 || std::fabs(1200 * std::log2(hz / lastRaw)) > kAgreeCents) {
        steadySpan = 0; // a new note: nothing heard before it counts towards its pitch
        clearSides();
    }
    hz = fundamental(hz);
    if (!(hz >= kMinHz && hz <= kMaxHz)) {
        lastRaw = 0;
        heldReadings = 0;
        steadySpan = 0;
        clearSides();
        return {0, reading.amplitude, reading.confidence};
    }
    // A reading counts once the readings over the comparison before it agree with it: the attack of a note and its
    // release read wild, and a guitar body's thump under a new string may hold one pitch for a few hops. A note whose
    // fundamental already stands out clearly, with a clean period, counts at once.
    lastRaw = float(hz);
    heldReadings = previous > 0 && std::fabs(1200 * std::log2(hz / previous)) <= kAgreeCents ? heldReadings + 1 : 0;
    // A reading on its own fundamental's peak names the note held from now on; one far from it is another note, which
    // lets the held note go once it is read. A hop withheld names nothing: a stray period a fifth over a low string's
    // fading fundamental would let it go, and the next hops, on its third partial, read a twelfth high.
    const float noteBefore = noteHz;
    const bool otherNote = noteHz > 0 && std::fabs(1200 * std::log2(hz / noteHz)) > kOtherNoteCents;
    if (fundamentalShare >= kNoteShare && heldReadings >= compareHops) noteHz = float(hz);
    // A swell of the note before (a choir sample's release) lights its upper partials: no new note is named there.
    bool onPartialBefore = false;
    for (int k = 2; k <= 4 && heardBeforeAttack > 0; ++k)
        onPartialBefore =
            onPartialBefore || std::fabs(1200 * std::log2(hz / (k * heardBeforeAttack))) <= kOnPartialCents;
    const bool fresh = hopsSinceAttack <= freshHops && !onPartialBefore;
    // A struck sound's partials are judged above its thump; so are those of a string plucked over the tail of the
    // note before, whose fundamental may still lie beside the string's own (the large font's soft B3 over its B flat
    // 3: the harmonics held 82 % of the sound, and 99 % of it above the fundamentals).
    const bool overATail = justStruck && hopsSinceOnset * hopSize >= kPluckSpectrumSize && struckOverATail();
    const double harmonics =
        leapt || overATail ? std::max(harmonicShare(hz), pluckHarmonicShare(hz)) : harmonicShare(hz);
    bool clear = (fundamentalShare >= kClearShare && reading.confidence >= kClearConfidence) ||
                 (fresh && fundamentalShare >= kFreshClearShare &&
                  (reading.confidence >= kFreshClearConfidence || (pastPeak && harmonics >= kFreshHarmonicShare) ||
                   heldOverHop(hz))) ||
                 (fresh && pastPeak && fundamentalShare >= kFreshSureShare &&
                  reading.confidence >= (leapt ? kMinConfidence : kFreshSureConfidence) &&
                  harmonics >= kFreshSureHarmonicShare) ||
                 (fresh && !attack && struckNote() && fundamentalShare >= kFaintPluckShare &&
                  reading.confidence >= (leapt ? kMinConfidence : kFreshSureConfidence) &&
                  harmonics >= kFreshSureHarmonicShare && heldOverHop(hz) &&
                  octaveBelowShare(hz) >= kFaintPluckOddShare);
    // A reading whose fundamental the spectrum cannot place is withheld unless it is the note held, whose
    // fundamental was placed before and has faded (a note's release, a knock, the common undertone of two strings).
    const bool heldNote = noteHz > 0 && std::fabs(1200 * std::log2(hz / noteHz)) <= kAgreeCents;
    // A chorus holding its note reads the mean of its measures over the recent hops (`chorusHeld`), which stands for
    // the note where the hop's own fundamental, second partial and harmonics do not.
    if (!chorusHeld && fundamentalShare < kMinPartialShare && (heldReadings < fadedAgreeReadings || !heldNote))
        return {0, reading.amplitude, reading.confidence};
    if (!clear && !chorusHeld && heldReadings < compareHops) return {0, reading.amplitude, reading.confidence};
    // The hop in which a new sound rises over the note before still reads that note, whose tail rings on under the
    // attack, or a blend of the two pulled off it towards the new one: it may not be the note now played.
    if (attackBegins && previous > 0 && std::fabs(1200 * std::log2(hz / previous)) <= kOtherNoteCents)
        return {0, reading.amplitude, reading.confidence};
    // So does a hop whose new sound begins too late in it to be an attack yet.
    if (!attack && soundBeginsLate(hop)) return {0, reading.amplitude, reading.confidence};
    const bool wasHeld = noteBefore > 0 && std::fabs(1200 * std::log2(hz / noteBefore)) <= kAgreeCents;
    // Two strings at once: much of the sound lies off the reading's harmonics, and neither string can be named. A
    // sound that swelled again on the note it holds is a choir's, whose beating voices smear its harmonics off their
    // places for a hop now and then: strings are struck, not swelled, and the note goes on.
    if (harmonics < kMinHarmonicShare && !chorusHeld && !(swelled && wasHeld))
        return {0, reading.amplitude, reading.confidence};
    // A pitch that is not the note held, over the partials of the octave below: a choir's low note whose upper voices
    // swell for a moment. The octave is in doubt, and no note is named.
    if (!wasHeld && octaveBelowInDoubt(hz, fresh)) {
        noteHz = noteBefore;
        return {0, reading.amplitude, reading.confidence};
    }
    if (otherNote && noteHz == noteBefore) noteHz = 0;
    reading.hz = float(hz);
    return reading;
}

} // namespace pellomar::audio
