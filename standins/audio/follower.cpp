#include "follower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace pellomar::audio {
namespace {

constexpr double kSemitone = 1.0594630943592953;
// A pitch counts as sounding when its salience is this many times that of either neighbour and of the noise floor.
constexpr float kOverNeighbours = 1.5f;
constexpr float kOverFloor = 4.0f;
// A pitch counts as begun when its salience grew by this factor across its onset.
constexpr float kRise = 1.4f;
// A note is struck again no sooner than this many frames after its last stroke.
constexpr int kStrikeGapFrames = 5;
// The pitches searched for another note begun at an onset, as MIDI numbers.
constexpr int kLowestStruckPitch = 28, kHighestStruckPitch = 100;
// Such a note stands at least this share of the salience of the note struck again.
constexpr float kBesideRinging = 0.5f;
// ... and its own partials, those the expected notes do not share, at least this share of theirs.
constexpr float kOwnShare = 0.25f;
// A single expected note this many times fainter than another note begun with it was not played: it is a faint
// resonance of that note (a sampled piano's other strings), and a listener hears only the other.
constexpr float kDrownedBy = 4.0f;

// A note is told from its semitone neighbours by the partials where a semitone spans at least this many bins: nearer,
// the main lobes of the two overlap and either note lights both.
constexpr double kResolvedBins = 2.0;
constexpr double kToleranceCents = 30;
constexpr int kEvidenceHarmonics = 10;
constexpr double kEvidenceTopHz = 5000;
// A neighbour of a note not heard whose own partials grew this far over the noise floor was played instead of it.
constexpr float kWrongRise = 10.0f;
// Below this spacing of a semitone at the fundamental, in bins, a neighbour's salience is mostly the expected note's
// own leakage; it counts against the note only when its own partials grew too.
constexpr double kLowNoteBins = 0.85;
constexpr float kLowNoteRise = 4.0f;
// Up to this spacing a low fundamental is read between the bins, and a neighbour that grew and stands this far over it
// and over the floor was played instead of it.
constexpr double kLowToneBins = 1.3;
constexpr float kLowToneOver = 1.2f;
// Just after a frame where such a neighbour began, it is still the string played while it stands over the note.
constexpr float kLowToneOverAfterWrong = 1.0f;
constexpr float kLowToneOverFloor = 8;
// Expected notes this near each other light each other's bands; each must show its own partials grown this far over
// the floor, and to at least this share of its neighbour's growth.
constexpr double kClusterCents = 250;
constexpr float kClusterRise = 4;
constexpr float kClusterShare = 0.25f;
// The fundamental or the octave of a note that sounds stands this far over the floor.
constexpr float kFundamentalOverFloor = 8;
// Where the octave carries it, its fundamental still stands this far over the floor.
constexpr float kFundamentalShowsOverFloor = 4;
// A soft start further than this many frames from the expected time must show its fundamentals grown this much.
constexpr int kSoftNearFrames = 3;
constexpr float kSoftGrowth = 2;
// So must one whose level falls this far, in dB, over its first frames: a note dying away lights its partials' bands.
constexpr float kSoftFadeDB = 3;
// A soft start this much louder, in dB, than before it is a new sound whatever its fundamentals did.
constexpr float kSoftLouderDB = 2;
// A soft start is placed at most this many frames before the one it was heard in: after the latest frame where its
// partials stood under the second share of their strength in that one, else back over the frames each of which held
// them at under the first share of the next one's.
constexpr int kSoftLookBackFrames = 6;
constexpr float kSoftGrowing = 0.9f;
constexpr float kSoftNothing = 0.05f;
// A note whose partials stand no further than this over a frame's noise floor is not in it: the noise alone peaks
// that far in the note's bands.
constexpr float kSoftNoiseOverFloor = 4;
// A voice's note counts once it has held its pitch this long: a siren passes through every note near its time, while a
// child's quickest sung notes (sixteenths at 120 a minute) last 125 ms.
constexpr double kHoldMs = 80;
// The voice is read over stretches of this length, each against itself an even number of the note's periods (at least
// the shortest lag) before, at lags within the search either way: a stretch that repeats itself closer than the share
// of its power given is clearly on one pitch, the note's own where within the cents given.
constexpr double kHoldSpanMs = 12;
constexpr double kHoldLeastLagMs = 5;
constexpr double kHoldSearchCents = 600;
constexpr double kHoldCents = 50;
constexpr double kCleanRepeats = 0.05;
constexpr double kSilentPower = 1e-8; // a sample's, under which a stretch is silence
// The voice may come to its note this long after the onset placed; where nothing repeated clearly over the first
// stretches up to the second time, the spectrum alone judges; the third bounds the search.
constexpr double kHoldFindMs = 60;
constexpr double kUnclearMs = 36;
constexpr double kHoldLookMs = 160;
// Holds found, kept for the onsets an open event looks at again.
constexpr size_t kHoldsKept = 64;
// A fall of the level by this many dB from one frame to the next is a sound that stopped, not a choir's swing.
constexpr float kSoftCutDB = 5;
// A breath taken over a sampled choir's ringing tail falls as far, but over several frames, none louder than the one
// before (within the first margin, in dB). Its lowest frame lies under the least of the frames before the fall by
// the second margin, or under their middle by the third, which a held choir's swing seldom reaches; and the voice
// comes back, by the fourth margin within the settling frames, or by a cut's fall as a new note swells in.
constexpr int kBreathMostFrames = 6;
constexpr int kBreathSwingFrames = 8;
constexpr float kBreathStepDB = 1;
constexpr float kBreathUnderLeastDB = 1;
constexpr float kBreathUnderMiddleDB = 2.5f;
constexpr float kBreathBackDB = 3;
// Where a voice is due to sing again, at its time, the note it sang last, a sampled choir's release can hide most of
// the breath between the two: the level falls only this far, in dB, to the breath's lowest frame.
constexpr float kHiddenBreathFallDB = 2.5f;
// An open string left ringing shows its fundamental at this share of the strongest of the chord's strings in its
// register, at least.
constexpr float kOpenStringShare = 0.15f;
// A strum's highest strings come last, up to 75 ms after its lowest: an open one is read this many frames after the
// chord's settled frame.
constexpr int kOpenStringLateFrames = 2;
// How many octaves above the pitches a chord game sends its strings may lie.
constexpr int kRegisterOctaves = 3;
// A note whose partials barely grew in this many frames after a cut or a breath began as the level rose out of it.
constexpr int kBreathGrowingFrames = 2;
// A held note swings as it is held only once its attack is over, this many frames after its onset; a dip within it
// is told from a breath by at least this many frames of that swing before it.
constexpr int kHeldFromFrames = 6;
constexpr int kYoungSwingFrames = 4;

// A hand flat on a keyboard begins a pitch of its own for every key, where a voice sings one harmonic series and an
// instrument played as asked adds none besides the event's. A sound is a crowd when, at its onset, this many pitch
// classes other than those of the event's notes (and of the notes just before, which may ring on or swell) stand both
// among what grew and among what sounds: for a voice, and for any other sound. Only peaks of at least the given share
// of the strongest expected partial's power count, and only beyond the given distance from every partial of those
// notes (a voice's vibrato, a note sung a little off, a window's ripple around a note just begun), between the two
// frequencies given. A piano struck with a voice may outshine it as the voice swells in; a crowd still stands the
// given frames after the settled one.
constexpr int kCrowdClassesVoice = 2;
constexpr int kCrowdClasses = 3;
constexpr float kCrowdShare = 0.1f;
constexpr double kCrowdApartCents = 120;
constexpr double kCrowdApartBins = 4;
constexpr double kCrowdLowHz = 80, kCrowdHighHz = 4000;
constexpr int kCrowdStaysFrames = 6;

// The mean magnitude of a note's resolved partials that no other sounding note shares; -1 when it has none.
float noteEvidence(const Frame& frame, int rate, double hz, const std::vector<double>& others) {
    const int size = FrameHistory::kLongWindow;
    const double binHz = double(rate) / size;
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    const double top = std::min(kEvidenceTopHz, rate / 2.0 / ratio);
    double sum = 0, weights = 0;
    for (int h = 1; h <= kEvidenceHarmonics && h * hz < top; ++h) {
        double centre = h * hz;
        if (centre * (kSemitone - 1) < kResolvedBins * binHz) continue;
        // A partial of another note this near lights the band too.
        double near = centre * (ratio - 1) + kResolvedBins * binHz;
        bool theirs = false;
        for (double other : others) {
            double k = std::round(centre / other);
            theirs = theirs || (k >= 1 && std::fabs(centre - k * other) < near);
        }
        if (theirs) continue;
        double weight = 1.0 / h;
        sum += weight * bandPeak(frame.spectrum, size, rate, centre / ratio, centre * ratio);
        weights += weight;
    }
    return weights > 0 ? float(sum / weights) : -1.0f;
}

// How much a note's own partials grew over an onset, from the settled frames after it against the least of the frames
// before it (a candidate frame may lie a few frames after the true onset); -1 when it has no partials of its own.
float evidenceRise(const FrameHistory& history, int64_t onset, double hz, const std::vector<double>& others,
                   int settle) {
    constexpr int kSettleFrames = Follower::kSettleFrames;
    int rate = history.rate();
    float after = 0;
    int known = 0;
    for (int k = 2; k <= settle; ++k)
        if (const Frame* frame = history.at(onset + k)) {
            float evidence = noteEvidence(*frame, rate, hz, others);
            if (evidence < 0) return -1;
            after += evidence;
            ++known;
        }
    if (!known) return -1;
    after /= float(known);
    float before = after;
    for (int k = 1; k <= kSettleFrames + 1; ++k)
        if (const Frame* frame = history.at(onset - k))
            before = std::min(before, std::max(0.0f, noteEvidence(*frame, rate, hz, others)));
    return after - before;
}

/// The partials of a pitch that none of `expected` shares, and those same partials of its semitone neighbours, as
/// weighted sums of their peaks: a sound there is this pitch's own.
struct OwnPartials {
    float own = 0;
    float neighbours = 0;
};
OwnPartials ownPartials(const Frame& frame, int rate, double hz, const std::vector<double>& expected) {
    constexpr int kHarmonics = 6;
    const int size = FrameHistory::kLongWindow;
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    auto peak = [&](double centre) { return bandPeak(frame.spectrum, size, rate, centre / ratio, centre * ratio); };
    OwnPartials out;
    float below = 0, above = 0, weight = 1;
    for (int h = 1; h <= kHarmonics; ++h, weight *= 0.8f) {
        const double centre = h * hz;
        if (centre * kSemitone * ratio >= rate / 2.0) break;
        bool shared = false;
        for (double other : expected)
            for (int k = 1; k <= 8 && !shared; ++k)
                shared = std::fabs(1200 * std::log2(centre / (other * k))) < 2 * kToleranceCents;
        if (shared) continue;
        out.own += weight * peak(centre);
        below += weight * peak(centre / kSemitone);
        above += weight * peak(centre * kSemitone);
    }
    out.neighbours = std::max(below, above);
    return out;
}

// A pitch whose partials that sound all belong to another note, heard at its own fundamental, is that note's: a C4
// lights the fourth partial of the G3 a fourth under it with its third, and an E4's fourth with its fifth, and nothing
// else of them. The pitch's own partials, those the other does not share, then stand far under that note's own (under
// the first share given) and grew far less than that note's did at the onset (under the second): a note of its own
// that begins beside a louder one grows where the other only rings on or swells. A pitch that is itself a partial of a
// lower note (C6 is F4's third) has no partial of its own to tell it by. Where that note stands out about as much
// (the fourth share) and grows with it (its own partials by at least the third share of what the pitch's bands grew),
// it is that note's, unless both were asked for, or a stroke came over that note sounding on: a bell struck while a
// voice holds its note. The other notes looked at share a partial with the pitch among the first of each's;
// an octave of it is left to the checks of its fundamental.
constexpr float kExplainedShare = 0.5f;
constexpr float kExplainedGrowth = 0.2f;
constexpr float kBegunWithIt = 0.3f;
constexpr float kStandsOut = 0.8f;
constexpr int kSharedHarmonics = 10;

/// Whether a sharp onset came within `settle` frames of `onset` while `hz` already sounded as strongly as it does after
/// it (the share given): something struck over a note that sounds on, not the note's own attack swelling in.
constexpr float kSoundedOnShare = 0.5f;
bool struckOver(const FrameHistory& history, int64_t onset, int settle, double hz) {
    const Frame* after = history.at(onset + settle);
    if (!after) return false;
    const float now = pitchPresence(*after, history.rate(), hz);
    for (int64_t k = onset - settle; k <= onset + settle; ++k) {
        const Frame* at = history.at(k);
        const Frame* before = history.at(k - 1);
        if (at && at->onset && before && pitchPresence(*before, history.rate(), hz) >= kSoundedOnShare * now)
            return true;
    }
    return false;
}

/// Whether `hz`, every partial of which is one of the lower note `other`'s, came in as that note's: `other` stands out
/// about as much in `frame`, grew with it, and was not sounding on when something was struck there.
bool aPartialOf(const FrameHistory& history, const Frame& frame, int64_t onset, int settle, double hz, double other) {
    const int rate = history.rate();
    if (other >= hz || pitchPresence(frame, rate, other) < kStandsOut * pitchPresence(frame, rate, hz)) return false;
    const float bands = evidenceRise(history, onset, hz, {}, settle);
    if (!(bands > 0) || evidenceRise(history, onset, other, {hz}, settle) < kBegunWithIt * bands) return false;
    return !struckOver(history, onset, settle, other);
}

/// Whether every partial of `hz` that sounds in the `settle`th frame after `onset` belongs to another note that sounds
/// there at its own fundamental. A partial of a note of `ringing` (those just taken, whose attack may still swell) is
/// no such note: an F4 sung in a quick run sounds at F5 too, and its swell is no F5 growing. A pitch with no partial of
/// its own is left to a note `asked` for with it.
bool explainedByAnother(const FrameHistory& history, int64_t onset, double hz, int settle,
                        const std::vector<double>& ringing, const std::vector<double>& asked) {
    const Frame* frame = history.at(onset + settle);
    if (!frame) return false;
    const int rate = history.rate();
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    const float floor = noiseFloor(*frame);
    for (int pitch = kLowestStruckPitch; pitch <= kHighestStruckPitch; ++pitch) {
        const double other = midiToHz(pitch);
        const double apart = cents(other, hz);
        if (std::fabs(apart - 1200 * std::round(apart / 1200)) < 50) continue;
        bool shares = false;
        for (int k = 1; k <= kSharedHarmonics && !shares; ++k)
            for (int m = 1; m <= kSharedHarmonics && !shares; ++m)
                shares = std::fabs(cents(k * hz, m * other)) < kToleranceCents;
        if (!shares || pitchPresence(*frame, rate, other) <= 0) continue;
        if (std::any_of(ringing.begin(), ringing.end(), [&](double rung) {
                const double k = std::round(other / rung);
                return k >= 2 && std::fabs(cents(other, k * rung)) < 50;
            }))
            continue;
        if (bandPeak(frame->spectrum, FrameHistory::kLongWindow, rate, other / ratio, other * ratio) <=
            kFundamentalOverFloor * floor)
            continue;
        const float own = noteEvidence(*frame, rate, hz, {other});
        const float theirs = noteEvidence(*frame, rate, other, {hz});
        if (theirs <= 0) continue;
        if (own < 0) {
            const bool alsoAsked =
                std::any_of(asked.begin(), asked.end(), [&](double a) { return std::fabs(cents(a, other)) < 50; });
            if (!alsoAsked && aPartialOf(history, *frame, onset, settle, hz, other)) return true;
            continue;
        }
        if (own >= kExplainedShare * theirs) continue;
        if (evidenceRise(history, onset, hz, {other}, settle) <
            kExplainedGrowth * evidenceRise(history, onset, other, {hz}, settle))
            return true;
    }
    return false;
}

/// Whether a sharp onset follows within the `settle` frames after `index`.
bool struckSoon(const FrameHistory& history, int64_t index, int settle) {
    for (int k = 1; k <= settle; ++k)
        if (const Frame* next = history.at(index + k); next && next->onset) return true;
    return false;
}

/// The salience, in the settled frame after `onset`, of the strongest pitch that began there and is not one of
/// `expected` nor one of their partials (with `subharmonics`, nor a pitch whose partials they are): another note struck
/// there. Pitches under `atLeast` are not looked at; 0 when none began.
float otherNoteBegun(const FrameHistory& history, int64_t onset, const std::vector<double>& expected, int settle,
                     float atLeast, bool subharmonics) {
    const Frame* before = history.at(onset - 1);
    const Frame* after = history.at(onset + settle);
    if (!before || !after) return 0;
    const int rate = history.rate();
    auto related = [&](double other) {
        for (double e : expected)
            for (int k = 1; k <= kEvidenceHarmonics; ++k)
                if (std::fabs(1200 * std::log2(other / (k * e))) < 50 ||
                    (subharmonics && std::fabs(1200 * std::log2(e / (k * other))) < 50))
                    return true;
        return false;
    };
    const float floor = noiseFloor(*after);
    float strongest = 0;
    for (int pitch = kLowestStruckPitch; pitch <= kHighestStruckPitch; ++pitch) {
        const double other = midiToHz(pitch);
        if (related(other)) continue;
        const float now = pitchPresence(*after, rate, other);
        if (now <= 0 || now < atLeast || now <= strongest) continue;
        if (now < kRise * salience(before->spectrum, FrameHistory::kLongWindow, rate, other) ||
            evidenceRise(history, onset, other, expected, settle) <= kWrongRise * floor)
            continue;
        // A note begun beside a note or two sounds partials of its own about as strong as theirs. A pitch a fifth
        // under a ringing note owes every third partial to it (F3's third is C4's second), and where a piano key is
        // struck again as it is let go, its thump lights the rest faintly (a tenth of the key's own partials). With
        // `subharmonics` (a strummed chord, a note drowned by a louder one) the other note stands among many strings
        // or far over the expected one, and is not measured so.
        if (!subharmonics) {
            float theirs = 0;
            for (double e : expected) theirs = std::max(theirs, noteEvidence(*after, rate, e, {other}));
            if (noteEvidence(*after, rate, other, expected) < kOwnShare * theirs) continue;
        }
        strongest = now;
    }
    return strongest;
}

/// The frame a fall of the level to frame `low` began from: back from the lowest frame while each frame was no quieter
/// than the one after it (within the margin), the loudest frame of that walk; past its top the walk may step down into
/// the swing before the fall.
int64_t fallTop(const FrameHistory& history, int64_t low) {
    int64_t from = low, top = low;
    while (low - from < kBreathMostFrames) {
        const Frame* earlier = history.at(from - 1);
        if (!earlier || history.at(from)->levelDB > earlier->levelDB + kBreathStepDB) break;
        --from;
        if (history.at(from)->levelDB > history.at(top)->levelDB) top = from;
    }
    return top;
}

/// Whether frame `index` is the lowest of a breath: the level fell to it over several frames, as far as a cut falls in
/// one, well under where the sound swung in the frames before the fall, and rose again soon after it. With
/// `singingOn`, a voice due to sing again just here, the level need only have begun to rise within the frames an early
/// answer settles over: a sampled choir's note swells in over five frames or more, and a child's note would be
/// answered only once it had. The fall need only be `fallDB` deep.
bool breathAt(const FrameHistory& history, int64_t index, bool singingOn = false, float fallDB = kSoftCutDB) {
    const Frame* low = history.at(index);
    if (!low || low->quiet) return false;
    bool back = false;
    for (int k = 1; singingOn && k <= Follower::kEarlySettleFrames; ++k)
        if (const Frame* after = history.at(index + k)) back = back || after->levelDB >= low->levelDB + kBreathStepDB;
    for (int k = 1; k <= kBreathMostFrames; ++k)
        if (const Frame* after = history.at(index + k))
            back = back || after->levelDB >= low->levelDB + (k <= Follower::kSettleFrames ? kBreathBackDB : kSoftCutDB);
    if (!back) return false;
    const int64_t from = fallTop(history, index);
    if (index - from < 2 || history.at(from)->levelDB < low->levelDB + fallDB) return false;
    std::vector<float> swing;
    for (int64_t j = from - kBreathSwingFrames; j < from; ++j)
        if (const Frame* frame = history.at(j)) {
            if (frame->quiet) return false;
            swing.push_back(frame->levelDB);
        }
    if (swing.size() < size_t(kBreathSwingFrames)) return false;
    std::sort(swing.begin(), swing.end());
    return low->levelDB < swing.front() - kBreathUnderLeastDB ||
           low->levelDB < swing[swing.size() / 2] - kBreathUnderMiddleDB;
}

/// Whether the frame before `index` is the lowest of a breath and the sound grows out of it, by the `settle`th frame
/// after `index`, louder than any frame of the fall before it.
bool louderAfterBreath(const FrameHistory& history, int64_t index, int settle) {
    const Frame* settled = history.at(index + settle);
    if (!settled || !breathAt(history, index - 1)) return false;
    float before = -std::numeric_limits<float>::infinity();
    for (int k = 2; k <= kBreathMostFrames + 1; ++k)
        if (const Frame* frame = history.at(index - k)) before = std::max(before, frame->levelDB);
    return settled->levelDB > before + kSoftLouderDB;
}

/// Whether the sound was cut off at `onset` or in the frame before it and came back as loud by the `settle`th frame
/// after it, or a breath's lowest frame lies there and no other note than `hz` began after it: a note sung again, whose
/// pitch fills the frames on both sides. `singingOn`: a voice sings again, at its time, the note it sang last; then the
/// cut may also lie in the first frame after `onset`, before the settled one: a sampled choir's release fills the
/// breath, and the level is lowest only as the new note's slow attack begins, two frames after it was sung.
bool sungAgain(const FrameHistory& history, int64_t onset, double hz, const std::vector<double>& expected, int settle,
               bool singingOn) {
    const Frame* settled = history.at(onset + settle);
    if (!settled) return false;
    const int64_t latestCut = singingOn && settle > 1 ? onset + 1 : onset;
    for (int64_t cut = onset - 1; cut <= latestCut; ++cut) {
        const Frame* frame = history.at(cut);
        const Frame* before = history.at(cut - 1);
        if (frame && before && frame->levelDB < before->levelDB - kSoftCutDB &&
            settled->levelDB > frame->levelDB + kSoftCutDB)
            return true;
        if (cut <= onset && breathAt(history, cut, singingOn)) {
            // Another note sung after the breath may show only in the last settling frame: an answer given before it
            // is in would not be the one the whole window gives. A voice due to sing its last note again, just here,
            // sings it in the frames the answer settles over: the sampled choirs' breath is lowest as the note's slow
            // attack begins, a frame or two after its time, and one more frame would hold the answer past 150 ms.
            const int lastSettle = singingOn ? settle : Follower::kSettleFrames;
            const Frame* last = history.at(onset + lastSettle);
            if (!last) return false;
            const float sounding = pitchPresence(*last, history.rate(), hz, expected);
            return otherNoteBegun(history, onset, expected, lastSettle, kBesideRinging * sounding, false) == 0;
        }
    }
    return false;
}

/// Whether the sharp onset at `onset` struck again the note at `hz`, which sounded before it and sounds on after: no
/// other note began there, and it is not just after a stroke in `claimed`. A piano key struck again just after it was
/// let go rings into its new stroke, and the two sound no louder together than the old one alone; another key struck
/// while it rings begins a pitch of its own beside it (the thump of a hammer lights low bands too, but faintly). With
/// `chord`, `expected` is a strummed chord, and a pitch whose partials are all its notes' (an octave under its root,
/// where the guitar's body booms) is no other note.
bool struckAgain(const FrameHistory& history, int64_t onset, double hz, const std::vector<double>& expected, int settle,
                 const std::vector<int64_t>& claimed, bool chord = false) {
    const Frame* struck = history.at(onset);
    const Frame* before = history.at(onset - 1);
    const Frame* after = history.at(onset + settle);
    if (!struck || !struck->onset || !before || !after || after->quiet) return false;
    // An onset this soon after a stroke that an event took is still part of that stroke's attack.
    for (int64_t stroke : claimed)
        if (stroke < onset && onset - stroke <= kStrikeGapFrames) return false;
    const int rate = history.rate();
    if (pitchPresence(*before, rate, hz, expected) <= 0) return false;
    const float ringing = pitchPresence(*after, rate, hz, expected);
    return otherNoteBegun(history, onset, expected, settle, kBesideRinging * ringing, chord) == 0;
}

/// The event's other pitches and its tied ones, beside `hz`.
std::vector<double> othersThan(const ExpectedEvent& event, double hz) {
    std::vector<double> others;
    for (double o : event.pitchesHz)
        if (o != hz) others.push_back(o);
    others.insert(others.end(), event.tiedHz.begin(), event.tiedHz.end());
    return others;
}

/// Whether the dip of the level to frame `low` (a cut or a breath) sank no deeper than the note `event` expects swung
/// while it was held, from its onset `since` to the fall: not both the level and the note's own partials, up to frame
/// `until`, went under the least they held. A sampled choir's held note can sink as far as a cut within one frame
/// and swell back; a release or a breath before the note is sung again takes its partials down with the level.
bool withinHeldSwing(const FrameHistory& history, const ExpectedEvent& event, int64_t since, int64_t low,
                     int64_t until) {
    const int64_t top = fallTop(history, low);
    const int64_t first = since + kHeldFromFrames;
    const int64_t swing = top - first + 1;
    if (swing < kYoungSwingFrames) return false;
    // Over fewer frames than a choir's swing takes, the least the note held is a poor measure of how low it swings:
    // the dip may go further under it.
    const float margin = swing < kBreathSwingFrames ? kBreathUnderMiddleDB : kBreathUnderLeastDB;
    const int rate = history.rate();
    auto least = [&](int64_t from, int64_t to, auto&& measure) {
        float out = std::numeric_limits<float>::infinity();
        for (int64_t j = from; j <= to; ++j)
            if (const Frame* frame = history.at(j)) out = std::min(out, measure(*frame));
        return out;
    };
    for (int64_t j = first; j <= top; ++j)
        if (const Frame* frame = history.at(j); !frame || frame->quiet) return false;
    auto level = [](const Frame& frame) { return frame.levelDB; };
    if (least(top + 1, until, level) >= least(first, top, level) - margin) return true;
    const float under = std::pow(10.0f, -margin / 20);
    for (double hz : event.pitchesHz) {
        const std::vector<double> others = othersThan(event, hz);
        auto evidence = [&](const Frame& frame) { return noteEvidence(frame, rate, hz, others); };
        const float held = least(first, top, evidence);
        if (held <= 0 || least(top + 1, until, evidence) < under * held) return false;
    }
    return true;
}

// A drum stroke's partials may swell again a few frames after its attack (a sampled piano's do): a flux peak this much
// weaker than the attack before it, within these frames, where the sound grew no louder, is that stroke still
// sounding, not another blow.
constexpr int kStrokeSwellFrames = 6;
// A note that stands out this many frames in a row has begun, where neither it nor a note it is a partial of (or
// that is one of its partials) stood out in the frames just before.
constexpr int kOtherNoteHeldFrames = 2;
constexpr int kOtherNoteNewFrames = 6;
constexpr int kOtherNotePartials = 6;
constexpr float kStrokeSwellShare = 0.25f;
constexpr float kStrokeSwellLouderDB = 1;

bool swellOfAStroke(const FrameHistory& history, const Frame& frame) {
    const Frame* before = history.at(frame.index - 1);
    if (!before || frame.levelDB > before->levelDB + kStrokeSwellLouderDB) return false;
    for (int64_t back = 1; back <= kStrokeSwellFrames; ++back) {
        const Frame* attack = history.at(frame.index - back);
        if (attack && attack->onset && frame.flux < kStrokeSwellShare * attack->flux) return true;
    }
    return false;
}

/// How many pitch classes other than those of `expected` and `ringing` stand among the spectral peaks of the settled
/// frame after `onset`, each at least kCrowdShare of the strongest partial of `expected`; with `grown`, among what grew
/// there over the quietest of the frames before the onset.
int foreignClasses(const FrameHistory& history, int64_t onset, int settle, const std::vector<double>& expected,
                   const std::vector<double>& ringing, bool grown) {
    const Frame* after = history.at(onset + settle);
    if (!after || expected.empty()) return 0;
    const std::vector<float>& now = after->spectrum;
    std::vector<float> least(now.size(), 0);
    if (grown) {
        bool first = true;
        for (int k = 1; k <= Follower::kSettleFrames + 1; ++k)
            if (const Frame* before = history.at(onset - k); before && before->spectrum.size() == now.size()) {
                for (size_t b = 0; b < now.size(); ++b)
                    least[b] = first ? before->spectrum[b] : std::min(least[b], before->spectrum[b]);
                first = false;
            }
    }
    const double binHz = double(history.rate()) / FrameHistory::kLongWindow;
    const int low = std::max(1, int(kCrowdLowHz / binHz));
    const int high = std::min(int(kCrowdHighHz / binHz), int(now.size()) - 2);
    if (high <= low) return 0;
    auto power = [&](int b) {
        const double a = double(now[size_t(b)]) * now[size_t(b)], l = double(least[size_t(b)]) * least[size_t(b)];
        return std::max(0.0, a - l);
    };
    auto partialOf = [&](double f, double note, double apartCents, double apartBins) {
        const double h = std::max(1.0, std::round(f / note));
        return std::fabs(cents(f, h * note)) < apartCents || std::fabs(f - h * note) < apartBins * binHz;
    };
    double strongest = 0;
    std::vector<std::pair<double, double>> foreign; // power and frequency of each peak of no expected note
    for (int b = low; b <= high; ++b) {
        const double here = power(b);
        if (here <= 0 || here <= power(b - 1) || here < power(b + 1)) continue;
        const double f = b * binHz, peak = power(b - 1) + here + power(b + 1);
        bool theirs = false, near = false;
        for (double note : expected) {
            theirs = theirs || partialOf(f, note, kToleranceCents, 0);
            near = near || partialOf(f, note, kCrowdApartCents, kCrowdApartBins);
        }
        for (double note : ringing) near = near || partialOf(f, note, kCrowdApartCents, kCrowdApartBins);
        if (theirs) strongest = std::max(strongest, peak);
        else if (!near) foreign.push_back({peak, f});
    }
    bool classes[12] = {};
    int count = 0;
    for (const auto& [peak, f] : foreign) {
        if (peak < kCrowdShare * strongest) continue;
        const int pitchClass = ((int(std::lround(hzToMidi(f))) % 12) + 12) % 12;
        if (!classes[pitchClass]) ++count;
        classes[pitchClass] = true;
    }
    return count;
}
} // namespace

float noiseFloor(const Frame& frame) {
    if (frame.floor >= 0) return frame.floor;
    // The median magnitude of the musical band stands for the noise.
    if (frame.spectrum.size() <= 8) return frame.floor = 1e-6f;
    std::vector<float> band(frame.spectrum.begin() + 8,
                            frame.spectrum.begin() + std::min<long>(long(frame.spectrum.size()), 700));
    std::nth_element(band.begin(), band.begin() + long(band.size() / 2), band.end());
    return frame.floor = std::max(band[band.size() / 2], 1e-7f);
}

std::string Verdict::text() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%d*%d*%d*%d*%d*%d", status, beatIndex, isExistEndPoint, offsetTime,
                  packageLength, collisionIndex);
    return buffer;
}

float pitchPresence(const Frame& frame, int rate, double hz, const std::vector<double>& others) {
    int size = FrameHistory::kLongWindow;
    float own = salience(frame.spectrum, size, rate, hz);
    float below = salienceApart(frame.spectrum, size, rate, hz / kSemitone, others);
    float above = salienceApart(frame.spectrum, size, rate, hz * kSemitone, others);
    float floor = noiseFloor(frame) * 3.0f; // the salience sums several harmonics
    float neighbours = std::max(below, above);
    if (own < kOverNeighbours * neighbours || own < kOverFloor * floor) return 0;
    return own;
}

int strongestNote(const Frame& frame, int rate) {
    if (frame.strongest != -2) return frame.strongest;
    constexpr int kLowest = 48, kHighest = 96;
    int best = -1;
    float most = 0;
    if (!frame.quiet)
        for (int midi = kLowest; midi <= kHighest; ++midi) {
            const float presence = pitchPresence(frame, rate, 440.0 * std::pow(2.0, (midi - 69) / 12.0));
            if (presence > most) most = presence, best = midi;
        }
    frame.strongest = best;
    return best;
}

void Follower::add(ExpectedEvent event) {
    // Unisons are one pitch.
    auto dedupe = [](std::vector<double>& list) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end(), [](double a, double b) { return std::fabs(a - b) < 1.0; }),
                   list.end());
    };
    dedupe(event.pitchesHz);
    dedupe(event.tiedHz);
    events.push_back(std::move(event));
    std::stable_sort(events.begin(), events.end(),
                     [](const ExpectedEvent& a, const ExpectedEvent& b) { return a.timeMs < b.timeMs; });
}

void Follower::clear() {
    events.clear();
    holdsFound.clear();
    claimedOnsets.clear();
    lastTaken = {};
    recentNotes.clear();
    lastStrokeMs.reset();
}

std::vector<Verdict> Follower::judge(const FrameHistory& history, bool flush, double unsentFromMs) {
    std::vector<Verdict> verdicts;
    const double frameMs = 1024.0 * 1000.0 / history.rate();
    while (!events.empty()) {
        const ExpectedEvent& event = events.front();
        double closesMs = event.timeMs + (lateFramesOf(event) + kSettleFrames + 1.5) * frameMs;
        bool complete = !history.frames().empty() && history.frames().back().timeMs >= closesMs;
        std::optional<Verdict> verdict = judgeEvent(event, history, !complete && !flush, unsentFromMs);
        if (!verdict) break;
        verdicts.push_back(*verdict);
        events.erase(events.begin());
    }
    // Claimed onsets older than any pending window are of no further use, nor notes that no longer ring.
    if (!history.frames().empty()) {
        const double oldestMs =
            history.frames().back().timeMs - (kRingingFrames + kLateFrames + kSettleFrames) * frameMs;
        recentNotes.erase(std::remove_if(recentNotes.begin(), recentNotes.end(),
                                         [&](const RecentNotes& recent) { return recent.atMs < oldestMs; }),
                          recentNotes.end());
        int64_t oldest = history.frames().front().index;
        claimedOnsets.erase(
            std::remove_if(claimedOnsets.begin(), claimedOnsets.end(), [&](int64_t i) { return i < oldest; }),
            claimedOnsets.end());
    }
    return verdicts;
}

Follower::PitchStart Follower::pitchStart(const ExpectedEvent& event, const FrameHistory& history, int64_t onset,
                                          double hz, int& firstHeard) const {
    const Frame* before = history.at(onset - 1);
    const int rate = history.rate();
    float best = 0, settled = 0;
    const std::vector<double> others = othersThan(event, hz);
    const std::vector<double> apart = apartFromRinging(event, history, onset, hz, others);
    for (int k = 1; k <= settle_; ++k)
        // Nothing begins in a silent room: its noise floor is next to nothing, and the faintest residue of a pitch
        // would stand out over it.
        if (const Frame* after = history.at(onset + k); after && !after->quiet) {
            // The first frame after an onset still holds mostly what sounded before it: there the ringing note's
            // partials still count against the neighbours, and a sliver of the new note is not yet taken for it.
            float presence = pitchPresence(*after, rate, hz, k > 1 ? apart : others);
            if (presence > 0) firstHeard = std::min(firstHeard, k);
            best = std::max(best, presence);
            // The first frame after an onset still holds mostly what sounded before it.
            if (k > 1) settled = std::max(settled, presence);
        }
    bool rose = !before || best >= kRise * salience(before->spectrum, FrameHistory::kLongWindow, rate, hz);
    // A note or two struck or sung again over their own ringing are judged by their strings' growth alone.
    if (!rose && settled > 0 && event.pitchesHz.size() <= kEarlyMostPitches && event.tiedHz.empty())
        rose = struckAgain(history, onset, hz, event.pitchesHz, settle_, claimedOnsets) ||
               sungAgain(history, onset, hz, event.pitchesHz, settle_, singsAgainOnTime(event, history, onset));
    // A chord strummed again over its own ringing strings: a string that rang on from the last strum grows little,
    // but the strum struck it again where nothing else began.
    else if (!rose && settled > 0) {
        std::vector<double> chord = event.pitchesHz;
        chord.insert(chord.end(), event.tiedHz.begin(), event.tiedHz.end());
        rose = struckAgain(history, onset, hz, chord, settle_, claimedOnsets, true);
    }
    // A note sounds at its fundamental or its octave; one partial of another note in its band is not the note. Heard
    // at its octave, its fundamental still shows: with nothing there it is the note an octave up (or the partials
    // that another note shares with it).
    if (settled > 0 && rose)
        if (const Frame* after = history.at(onset + settle_)) {
            const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
            auto band = [&](int h) {
                return bandPeak(after->spectrum, FrameHistory::kLongWindow, rate, h * hz / ratio, h * hz * ratio);
            };
            const float floor = noiseFloor(*after);
            const float fundamental = band(1);
            rose = fundamental > kFundamentalOverFloor * floor ||
                   (fundamental > kFundamentalShowsOverFloor * floor && band(2) > kFundamentalOverFloor * floor);
        }
    // One or two notes asked for: a pitch lit only by the partials of another note sounding is not begun.
    if (settled > 0 && rose && event.pitchesHz.size() + event.tiedHz.size() <= kEarlyMostPitches)
        if (explainedByAnother(history, onset, hz, settle_, ringingAt(history, onset), others)) rose = false;
    // Beside another expected note a semitone or two away, that note's leakage lights this one's bands: its own
    // partials must have grown, and not far less than that note's.
    if (settled > 0 && rose)
        if (const Frame* after = history.at(onset + settle_))
            for (double other : others) {
                if (std::fabs(1200 * std::log2(other / hz)) >= kClusterCents) continue;
                float rise = evidenceRise(history, onset, hz, others, settle_);
                float theirs = evidenceRise(history, onset, other, othersThan(event, other), settle_);
                if (rise < 0) continue;
                if (rise < kClusterRise * noiseFloor(*after) || rise < kClusterShare * theirs) rose = false;
            }
    if (settled > 0 && rose) return PitchStart::Heard;
    if (settled > 0) return PitchStart::Unheard;
    // Not heard at all: lost under the others, or played a semitone off, which is a wrong note.
    const Frame* after = history.at(onset + settle_);
    if (!after) return PitchStart::Unheard;
    bool lowNote = hz * (kSemitone - 1) < kLowNoteBins * rate / FrameHistory::kLongWindow;
    for (double neighbour : {hz * kSemitone, hz / kSemitone})
        if (pitchPresence(*after, rate, neighbour, event.pitchesHz) > 0 &&
            (!lowNote ||
             evidenceRise(history, onset, neighbour, event.pitchesHz, settle_) > kLowNoteRise * noiseFloor(*after)))
            return PitchStart::Neighbour;
    return PitchStart::Unheard;
}

std::vector<double> Follower::apartFromRinging(const ExpectedEvent& event, const FrameHistory& history, int64_t onset,
                                               double hz, const std::vector<double>& others) const {
    std::vector<double> apart = others;
    const Frame* before = history.at(onset - 1);
    if (type_ != RecognizeType::Sung || !before || lastTaken.onset < 0 || lastTaken.onset >= onset ||
        lastTaken.pitchesHz == event.pitchesHz)
        return apart;
    const int rate = history.rate();
    for (double ringing : lastTaken.pitchesHz) {
        if (pitchPresence(*before, rate, ringing) <= 0) continue;
        // A ringing note whose partial is a neighbour's fundamental would leave that neighbour nothing of its own.
        auto fundamentalIsItsPartial = [&](double neighbour) {
            const double k = std::round(neighbour / ringing);
            return k >= 1 && std::fabs(1200 * std::log2(neighbour / (k * ringing))) < 2 * kToleranceCents;
        };
        if (!fundamentalIsItsPartial(hz * kSemitone) && !fundamentalIsItsPartial(hz / kSemitone))
            apart.push_back(ringing);
    }
    return apart;
}

bool Follower::singsAgainOnTime(const ExpectedEvent& event, const FrameHistory& history, int64_t onset) const {
    if (type_ != RecognizeType::Sung || lastTaken.onset < 0 || lastTaken.onset >= onset ||
        lastTaken.pitchesHz != event.pitchesHz)
        return false;
    const Frame* centre = history.nearest(event.timeMs);
    return centre && std::llabs(onset - centre->index) <= kSoftNearFrames;
}

bool Follower::pitchesBeginAt(const ExpectedEvent& event, const FrameHistory& history, int64_t onset, int& heard,
                              int& firstHeard, bool& wrong) const {
    heard = 0;
    firstHeard = settle_;
    wrong = false;
    int rate = history.rate();
    std::vector<double> unheard;
    for (double hz : event.pitchesHz) {
        const PitchStart start = pitchStart(event, history, onset, hz, firstHeard);
        if (start == PitchStart::Heard) {
            ++heard;
            continue;
        }
        unheard.push_back(hz);
        if (start == PitchStart::Neighbour) return false;
    }
    for (double hz : event.tiedHz) {
        for (int k = 1; k <= settle_; ++k)
            if (const Frame* after = history.at(onset + k);
                after && pitchPresence(*after, rate, hz, othersThan(event, hz)) > 0) {
                ++heard;
                break;
            }
    }
    size_t wanted = event.pitchesHz.size() + event.tiedHz.size();
    // In a chord of four or more notes one may be lost under the others.
    size_t needed = wanted >= 4 ? wanted - 1 : wanted;
    if (size_t(heard) < needed) return false;
    if (wrongNoteAt(event, history, onset, unheard, kLowToneOver)) return !(wrong = true);
    // An open string left unstopped shows in partials of its own: those it shares with the chord's notes light up
    // whether it sounds or not (the open A string's third partial is the E above the chord's E).
    std::vector<double> expected = event.pitchesHz;
    expected.insert(expected.end(), event.tiedHz.begin(), event.tiedHz.end());
    const Frame* settled = history.at(onset + settle_ + kOpenStringLateFrames);
    // An open string rings about as loud as the strings struck with it: a faint tone at its pitch (a partial's
    // leakage, what the echo canceller left of the backing track) is no string left open.
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    auto fundamental = [&](double hz) {
        return bandPeak(settled->spectrum, FrameHistory::kLongWindow, rate, hz / ratio, hz * ratio);
    };
    // The strings it is measured against are those in its own register: the chord's pitches, folded into one octave
    // as the chord games send them, stand for strings an octave or two higher too, and on a steel guitar the low
    // strings ring far louder at their fundamentals than a high open string does.
    auto loudestNear = [&](double hz) {
        float loudest = 0;
        for (double pitch : expected)
            for (int octave = -2; octave <= kRegisterOctaves; ++octave) {
                const double string = pitch * std::pow(2.0, octave);
                if (std::fabs(std::log2(string / hz)) <= 1) loudest = std::max(loudest, fundamental(string));
            }
        return loudest;
    };
    for (double hz : event.forbiddenHz) {
        const OwnPartials now = settled ? ownPartials(*settled, rate, hz, expected) : OwnPartials{};
        const float floor = settled ? noiseFloor(*settled) * 3.0f : 0;
        if (!settled || now.own < kOverNeighbours * now.neighbours || now.own < kOverFloor * floor) continue;
        if (fundamental(hz) < kOpenStringShare * loudestNear(hz)) continue;
        // Against the quietest of the frames before: the one just before may already hold this strum's start.
        float was = now.own;
        bool known = false;
        for (int k = 1; k <= kSettleFrames + 1; ++k)
            if (const Frame* earlier = history.at(onset - k)) {
                was = std::min(was, ownPartials(*earlier, rate, hz, expected).own);
                known = true;
            }
        if (!known || now.own > kRise * was) return false;
    }
    return true;
}

bool Follower::drowned(const ExpectedEvent& event, const FrameHistory& history, int64_t onset) const {
    if (event.pitchesHz.size() != 1 || !event.tiedHz.empty() || !history.at(onset + settle_)) return false;
    // As strong as it stood in the settled frames after the onset, where it was heard.
    float own = 0;
    for (int k = 2; k <= settle_; ++k)
        if (const Frame* after = history.at(onset + k))
            own = std::max(own, pitchPresence(*after, history.rate(), event.pitchesHz[0]));
    return own > 0 && otherNoteBegun(history, onset, event.pitchesHz, settle_, kDrownedBy * own, true) > 0;
}

bool Follower::wrongNoteAt(const ExpectedEvent& event, const FrameHistory& history, int64_t onset,
                           const std::vector<double>& unheard, float over) const {
    const Frame* settled = history.at(onset + settle_);
    if (!settled) return false;
    std::vector<double> expected = event.pitchesHz;
    expected.insert(expected.end(), event.tiedHz.begin(), event.tiedHz.end());
    auto isExpected = [&](double hz) {
        return std::any_of(expected.begin(), expected.end(),
                           [&](double e) { return std::fabs(1200 * std::log2(hz / e)) < 50; });
    };
    float floor = noiseFloor(*settled);
    // A low note's semitone neighbours share its main lobe, but read between the bins the note that sounds is the
    // stronger. In a strummed chord the guitar's body booms near its low strings too: a neighbour played instead
    // also shows partials of its own.
    const bool chord = expected.size() > kEarlyMostPitches;
    int rate = history.rate();
    const Frame* before = history.at(onset - 1);
    // The boom lights the neighbour's fundamental but not its partials. Where the note has partials of its own, those
    // of a neighbour played instead grew more than the note's, or stand stronger: a B2 raised to C3 in a G chord
    // leaves B2's bin lit by C3's leakage, 7 Hz away, and nothing at B2's own third and fifth partials.
    auto playedInstead = [&](double hz, double neighbour) {
        const float theirRise = evidenceRise(history, onset, neighbour, expected, settle_);
        if (theirRise > kWrongRise * floor) return true;
        const std::vector<double> others = othersThan(event, hz);
        const float ownRise = evidenceRise(history, onset, hz, others, settle_);
        if (ownRise < 0) return false;
        return theirRise > ownRise ||
               noteEvidence(*settled, rate, neighbour, expected) > noteEvidence(*settled, rate, hz, others);
    };
    for (double hz : event.pitchesHz) {
        if (hz * (kSemitone - 1) >= kLowToneBins * rate / FrameHistory::kLongWindow) continue;
        float own = toneMagnitude(*settled, rate, hz);
        for (double neighbour : {hz * kSemitone, hz / kSemitone}) {
            if (isExpected(neighbour)) continue;
            float theirs = toneMagnitude(*settled, rate, neighbour);
            // Grown since the quietest of the frames before: a frame or two into a strum, the one just before
            // already holds the wrong string.
            float was = before ? toneMagnitude(*before, rate, neighbour) : 0;
            float least = was;
            for (int k = 2; k <= kSettleFrames + 1; ++k)
                if (const Frame* earlier = history.at(onset - k))
                    least = std::min(least, toneMagnitude(*earlier, rate, neighbour));
            // Over the note's own ringing (a strum over the last one), a neighbour struck in its place may not yet
            // stand far over it, but it grew far faster.
            const float ownWas = before ? toneMagnitude(*before, rate, hz) : 0;
            const bool outgrew = theirs > own && theirs * ownWas > kRise * own * was;
            if ((theirs > over * own || outgrew) && theirs > kRise * least &&
                theirs > kLowToneOverFloor * floor && (!chord || playedInstead(hz, neighbour)))
                return true;
        }
    }
    if (unheard.empty()) return false;
    for (double hz : unheard)
        for (double neighbour : {hz * kSemitone, hz / kSemitone})
            if (!isExpected(neighbour) &&
                evidenceRise(history, onset, neighbour, expected, settle_) > kWrongRise * floor)
                return true;
    return false;
}

// A soft attack (a voice, a bowed or blown note) is heard as a pitch only once it has grown over what sounded before
// it: over the silence, or over the tail of the note before, which may be its semitone neighbour and outshine it for a
// while. It began at the end of the frame its own partials grew from, frame by frame, up to the one it was heard in;
// each frame's spectrum holds the 128 ms before the frame's end, so a sound begun later than that end is not in it
// yet. The level does not tell: a choir's rises and falls by several dB from frame to frame while a note holds.
double Follower::softOnsetMs(const ExpectedEvent& event, const FrameHistory& history, int64_t heard,
                             double frameMs) const {
    const int rate = history.rate();
    auto strength = [&](const Frame& frame) {
        float sum = 0;
        for (double hz : event.pitchesHz) sum += std::max(0.0f, noteEvidence(frame, rate, hz, othersThan(event, hz)));
        return sum;
    };
    // Not further back than the sound an earlier event took, nor than a sound that was cut off or a breath: what is
    // heard after it began after it, though the click of the cut lit the note's bands.
    int64_t earliest = heard - kSoftLookBackFrames;
    for (int64_t claimed : claimedOnsets)
        if (claimed < heard) earliest = std::max(earliest, claimed + 1);
    const bool another = !lastTaken.pitchesHz.empty() && lastTaken.pitchesHz != event.pitchesHz;
    // The voice sings again, at its time, the note it sang last: a breath hidden under the choir's release, lowest in
    // the frame the note was heard after or in the one before, is still where it began. The swell of the held note
    // just before that breath lights its bands as the new note's growth would.
    const float breathFallDB = !another && singsAgainOnTime(event, history, heard) ? kHiddenBreathFallDB : kSoftCutDB;
    // The frame after `heard` is the first whose spectrum shows the note.
    int64_t cut = -1;
    for (int64_t j = heard + 1; j > earliest; --j) {
        const Frame* frame = history.at(j);
        const Frame* before = history.at(j - 1);
        if (!frame || !before) continue;
        const bool cutOff = frame->levelDB < before->levelDB - kSoftCutDB;
        if (!cutOff && !breathAt(history, j, false, j >= heard ? breathFallDB : kSoftCutDB)) continue;
        // Cut off in the frame the note was heard after, or the one before: it began after the cut. A breath, though,
        // may be lowest after a note other than the last one began: the tail fading into it is louder than the voice
        // swelling back out of it for a frame or two, and that note's own growth shows where it began.
        if (j >= heard && (cutOff || !another)) return frame->timeMs + (j > heard ? -frameMs / 2 : frameMs / 2);
        if (j >= heard) break;
        earliest = cut = j;
        break;
    }
    const Frame* heardFrame = history.at(heard);
    if (!heardFrame) return 0;
    const float heardStrength = strength(*heardFrame);
    // The latest frame where it stood at next to nothing, or where the room was too quiet for anything to sound in it
    // (the noise there wanders from frame to frame, and a walk through it would find growth that is none); else back
    // through its growth to the frame it grew from.
    for (int64_t j = heard - 1; j >= earliest; --j)
        if (const Frame* frame = history.at(j);
            frame && (frame->quiet || strength(*frame) <= kSoftNothing * heardStrength))
            return frame->timeMs + frameMs / 2;
    // While the note the last event took still sounds, its partials leak into this note's bands in step with it, and
    // its swell lights them as this note's growth would: there a frame is growth only where this note's strength grew
    // against that note's too. The share is -1 where that note no longer sounds, or is this one.
    auto overRinging = [&](const Frame& frame) {
        if (!another) return -1.0f;
        float ringing = 0;
        for (double hz : lastTaken.pitchesHz) {
            if (pitchPresence(frame, rate, hz) <= 0) return -1.0f;
            ringing += std::max(0.0f, noteEvidence(frame, rate, hz, event.pitchesHz));
        }
        return ringing > 0 ? strength(frame) / ringing : -1.0f;
    };
    // A voice's growth may hold still for a frame as it swells: once, the walk steps over such a frame when the one
    // before it was weaker still.
    int64_t from = heard;
    float now = heardStrength;
    bool steppedOver = false;
    while (from - 1 >= earliest) {
        const Frame* earlier = history.at(from - 1);
        if (!earlier) break;
        float was = strength(*earlier);
        int64_t step = 1;
        if (was >= kSoftGrowing * now && !steppedOver && from - 2 >= earliest)
            if (const Frame* older = history.at(from - 2); older && strength(*older) < kSoftGrowing * now) {
                was = strength(*older);
                step = 2;
                steppedOver = true;
            }
        if (was >= kSoftGrowing * now) break;
        const float shareNow = overRinging(*history.at(from)), shareWas = overRinging(*history.at(from - step));
        if (shareNow > 0 && shareWas >= kSoftGrowing * shareNow) break;
        from -= step;
        now = was;
        // Grown from the noise in its bands: it was not in that frame.
        if (was <= kSoftNoiseOverFloor * float(event.pitchesHz.size()) * noiseFloor(*history.at(from))) break;
    }
    // After a cut or a breath the voice came back as the level rose out of it: its partials show only once they
    // outgrow the tail of the note before, which they barely did in the frames just after.
    if (cut >= 0 && from - cut <= kBreathGrowingFrames) return history.at(cut)->timeMs + frameMs / 2;
    return from == heard ? heardFrame->timeMs - frameMs / 2 : history.at(from)->timeMs + frameMs / 2;
}

bool Follower::softStartIsNewSound(const ExpectedEvent& event, const FrameHistory& history, int64_t index,
                                   int64_t middle) const {
    bool near = std::llabs(index - middle) <= kSoftNearFrames;
    // Louder or grown, a note that sounded on before it only swelled, as a held choir does by a few dB. The note the
    // last answered event took may be sung again late over a hidden breath, but what swells before its time is still
    // that note held.
    if (!near && soundedBefore(event, history, index, index > middle)) return false;
    if (!near)
        for (int64_t claimed : claimedOnsets)
            if (claimed < index && index - claimed <= kSettleFrames + 2) return false;
    const Frame* settled = history.at(index + settle_);
    const Frame* earlier = history.at(index - 1);
    if (!settled || !earlier) return false;
    // Where the sound before was cut off in this very frame, the fall is the cut, not a note dying away: the new one
    // fades only from what is left after it.
    const Frame* here = history.at(index);
    const bool cut = here && here->levelDB < earlier->levelDB - kSoftCutDB;
    bool fading = settled->levelDB < (cut ? here->levelDB : earlier->levelDB) - kSoftFadeDB;
    if (near && !fading) return true;
    // Louder: something was added.
    if (settled->levelDB > earlier->levelDB + kSoftLouderDB) return true;
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    for (double hz : event.pitchesHz) {
        auto fundamental = [&](const Frame& f) {
            return bandPeak(f.spectrum, FrameHistory::kLongWindow, history.rate(), hz / ratio, hz * ratio);
        };
        float now = fundamental(*settled), was = now;
        for (int k = 1; k <= kSettleFrames; ++k)
            if (const Frame* before = history.at(index - k)) was = std::min(was, fundamental(*before));
        if (now < kSoftGrowth * was) return false;
    }
    return true;
}

bool Follower::soundedBefore(const ExpectedEvent& event, const FrameHistory& history, int64_t index,
                             bool sungAgain) const {
    if (event.pitchesHz.empty()) return false;
    // The note the last answered event took, sung again: a sampled choir's release can hide the breath between the
    // two, which a listener hears by its new syllable.
    const bool held = lastTaken.onset < index && lastTaken.pitchesHz == event.pitchesHz;
    if (sungAgain && held) return false;
    const int rate = history.rate();
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    for (double hz : event.pitchesHz) {
        const std::vector<double> others = othersThan(event, hz);
        for (int k = 1; k <= kSettleFrames; ++k) {
            const Frame* before = history.at(index - k);
            if (!before || before->quiet || pitchPresence(*before, rate, hz, others) <= 0) return false;
            // At its own fundamental: another note's partials light a pitch's bands without it.
            const float fundamental =
                bandPeak(before->spectrum, FrameHistory::kLongWindow, rate, hz / ratio, hz * ratio);
            if (fundamental <= kFundamentalOverFloor * noiseFloor(*before)) return false;
        }
    }
    for (int64_t j = index - kSettleFrames + 1; j <= index; ++j) {
        const Frame* frame = history.at(j);
        const Frame* before = history.at(j - 1);
        if (!frame || !before) return false;
        // A cut or a breath ends the note, unless it is the note the last event took, still held, and the dip no
        // deeper than its own swing.
        const bool stopped = frame->levelDB < before->levelDB - kSoftCutDB || breathAt(history, j);
        if (stopped && !(held && withinHeldSwing(history, event, lastTaken.onset, j, index + settle_))) return false;
    }
    return true;
}

std::vector<double> Follower::ringingAt(const FrameHistory& history, int64_t onset) const {
    // The note the last event took rings on however long it was held; in a quick run, so do those before it.
    std::vector<double> ringing;
    if (lastTaken.onset >= 0 && lastTaken.onset < onset) ringing = lastTaken.pitchesHz;
    const Frame* frame = history.at(onset);
    const double frameMs = 1024.0 * 1000.0 / history.rate();
    for (const RecentNotes& recent : recentNotes)
        if (frame && recent.atMs < frame->timeMs && frame->timeMs - recent.atMs <= kRingingFrames * frameMs)
            ringing.insert(ringing.end(), recent.pitchesHz.begin(), recent.pitchesHz.end());
    return ringing;
}

Follower::Crowd Follower::crowdAt(const ExpectedEvent& event, const FrameHistory& history, int64_t onset,
                                  bool early) const {
    if (event.pitchesHz.empty() || event.pitchesHz.size() + event.tiedHz.size() > kEarlyMostPitches) return Crowd::No;
    std::vector<double> expected = event.pitchesHz;
    expected.insert(expected.end(), event.tiedHz.begin(), event.tiedHz.end());
    const std::vector<double> ringing = ringingAt(history, onset);
    const int most = type_ == RecognizeType::Sung ? kCrowdClassesVoice : kCrowdClasses;
    auto crowdedAt = [&](int settle) {
        return foreignClasses(history, onset, settle, expected, ringing, true) >= most &&
               foreignClasses(history, onset, settle, expected, ringing, false) >= most;
    };
    if (!crowdedAt(settle_)) return Crowd::No;
    if (!history.at(onset + settle_ + kCrowdStaysFrames)) return early ? Crowd::NotYetKnown : Crowd::Yes;
    return crowdedAt(settle_ + kCrowdStaysFrames) ? Crowd::Yes : Crowd::No;
}

std::optional<Verdict> Follower::judgeEvent(const ExpectedEvent& event, const FrameHistory& history, bool early,
                                            double unsentFromMs) {
    if (type_ != RecognizeType::Sung || event.pitchesHz.size() < 2)
        return judgeOne(event, history, early, unsentFromMs);
    // Each line as an event of its own, from the highest pitch down, each from the same past: the first met answers.
    // Early, an answer waits until some line is met; complete, none met is the upper line's verdict.
    const Taken before = lastTaken;
    std::optional<Verdict> upper;
    for (auto hz = event.pitchesHz.rbegin(); hz != event.pitchesHz.rend(); ++hz) {
        ExpectedEvent line = event;
        line.pitchesHz = {*hz};
        lastTaken = before;
        std::optional<Verdict> verdict = judgeOne(line, history, early, unsentFromMs);
        if (verdict && verdict->status != 0) return verdict;
        if (verdict && !upper) upper = verdict;
    }
    if (!upper) lastTaken = before;
    return upper;
}

bool Follower::expectsTheSame(const ExpectedEvent& other, const ExpectedEvent& event) const {
    if (other.pitchesHz == event.pitchesHz) return true;
    return type_ == RecognizeType::Sung && event.pitchesHz.size() == 1 &&
           std::find(other.pitchesHz.begin(), other.pitchesHz.end(), event.pitchesHz.front()) != other.pitchesHz.end();
}

std::optional<Verdict> Follower::judgeOne(const ExpectedEvent& event, const FrameHistory& history, bool early,
                                          double unsentFromMs) {
    Verdict verdict;
    verdict.beatIndex = event.beatIndex;
    const Frame* centre = history.nearest(event.timeMs);
    if (!centre) return early ? std::nullopt : std::optional(verdict);
    const double frameMs = 1024.0 * 1000.0 / history.rate();
    // The window is not in the history: nothing was heard there, or (early) it has not begun.
    if (std::fabs(centre->timeMs - event.timeMs) > frameMs) return early ? std::nullopt : std::optional(verdict);
    int64_t middle = centre->index;
    // A strummed chord's strings come in one after another and ring into each other: it is read on the later frame.
    const bool chord = event.pitchesHz.size() + event.tiedHz.size() > kEarlyMostPitches;
    settle_ = early && !chord ? kEarlySettleFrames : kSettleFrames;
    // Early, only the frames whose settled frames are in can be judged.
    const int64_t last = early ? history.lastIndex() - settle_ - (event.forbiddenHz.empty() ? 0 : kOpenStringLateFrames)
                               : middle + lateFramesOf(event);
    const bool strokes = judgesStroke(event);
    int64_t best = -1;
    int bestHeard = 0;
    double bestMs = 0;
    bool previousBegan = false;
    bool runIsNew = false; // whether the run of frames the pitches began in began as a new sound
    int64_t wrongAt = -1;  // the last frame where a wrong note began in the place of one of the event's
    std::vector<double> struckMs; // drum strokes in the window that no other event takes
    bool pending = false; // a note heard whose hold, or whether it stood among a crowd, is not yet known
    for (int64_t index = middle - earlyFramesOf(event); index <= std::min(last, middle + lateFramesOf(event));
         ++index) {
        const Frame* frame = history.at(index);
        if (!frame) continue;
        ++verdict.packageLength;
        if (frame->onset) verdict.isExistEndPoint = 1;
        int heard = 0, firstHeard = 1;
        bool wrong = false;
        // A soft attack (a flute, a voice) may show no sharp onset: then the frame where the pitches begin counts.
        bool began = !strokes && pitchesBeginAt(event, history, index, heard, firstHeard, wrong);
        if (wrong) wrongAt = index;
        // A strum's strings come in over a frame or two and ring into each other: where a wrong string showed in the
        // frame before, the right one struck beside it may catch up a frame later, and the strum is still wrong while
        // the wrong string stands over it.
        if (chord && began && wrongAt >= 0 && index - wrongAt == 1 &&
            wrongNoteAt(event, history, index, {}, kLowToneOverAfterWrong)) {
            began = false;
            wrongAt = index;
        }
        // Out of a breath a new run begins where the sound grows louder than it stood before the fall: a new note,
        // though the tail before it (the room's ringing of the note before, among whose partials it lies) lit the
        // same bands. A held choir's swing sinks and swells back no louder.
        if (previousBegan && louderAfterBreath(history, index, settle_)) previousBegan = false;
        // A voice's run that began as the last note fading into a breath was that note's tail: near the note's time,
        // past the breath's lowest frame, the voice that comes back begins a run of its own, however slowly it swells.
        // Far from it, such a dip and swell is more likely a held note's swing.
        if (type_ == RecognizeType::Sung && previousBegan && !runIsNew &&
            std::llabs(index - middle) <= kSoftNearFrames && breathAt(history, index - 1))
            previousBegan = false;
        // A sharp onset just after is where that sound was struck, and the place to judge it.
        bool candidate = frame->onset ? (strokes || began)
                                      : (began && !previousBegan && !struckSoon(history, index, settle_) &&
                                         softStartIsNewSound(event, history, index, middle));
        if (began && !previousBegan) runIsNew = candidate;
        previousBegan = began;
        // A struck note rings its neighbours' strings; a sung one has no such company.
        if (candidate && !strokes && frame->onset && drowned(event, history, index)) candidate = false;
        if (!candidate) continue;
        if (std::find(claimedOnsets.begin(), claimedOnsets.end(), index) != claimedOnsets.end()) continue;
        // Among many notes begun at once, the expected one was not what was sung or played.
        if (!strokes) {
            const Crowd crowd = crowdAt(event, history, index, early);
            if (crowd == Crowd::NotYetKnown) pending = true;
            if (crowd != Crowd::No) continue;
        }
        // An onset whose pitches show only frames later was something else (a breath, the last note's end): the note
        // began where its partials began to grow, but not before that onset, whose click lights every band.
        double atMs = frame->onset && firstHeard <= 1
                          ? frame->onsetMs
                          : softOnsetMs(event, history, index + std::max(0, firstHeard - 1), frameMs);
        if (frame->onset) atMs = std::max(atMs, frame->onsetMs);
        // A sound nearer to a later event that expects the same is that event's.
        bool theirs = std::any_of(events.begin(), events.end(), [&](const ExpectedEvent& other) {
            return &other != &event && other.timeMs > event.timeMs &&
                   std::fabs(other.timeMs - atMs) < std::fabs(event.timeMs - atMs) &&
                   (strokes || expectsTheSame(other, event));
        });
        if (theirs) continue;
        // A voice sings one note at a time: one it does not hold was passed through on the way to another.
        if (type_ == RecognizeType::Sung && event.pitchesHz.size() == 1) {
            const Hold hold = holdsItsPitch(history, event.pitchesHz.front(), atMs);
            if (hold == Hold::NotYetHeard && early) pending = true;
            if (hold != Hold::Held) continue;
        }
        if (type_ == RecognizeType::Strokes && !(frame->onset && swellOfAStroke(history, *frame)))
            struckMs.push_back(atMs);
        if (best < 0 || std::fabs(atMs - event.timeMs) < std::fabs(bestMs - event.timeMs)) {
            best = index;
            bestHeard = heard;
            bestMs = atMs;
        }
    }
    if (early && (pending || !answerable(event, history, best, bestMs, unsentFromMs))) return std::nullopt;
    // A sound began in the window though nothing was struck: a note sung or played softly in the place of this one.
    if (best < 0 && !strokes && !verdict.isExistEndPoint &&
        otherNoteBegan(event, history, middle - earlyFramesOf(event), std::min(last, middle + lateFramesOf(event))))
        verdict.isExistEndPoint = 1;
    // What the next beat's strokes are counted from: this beat's stroke, or its time when it was not struck.
    const std::optional<double> strokesFrom = lastStrokeMs;
    if (type_ == RecognizeType::Strokes) lastStrokeMs = best < 0 ? event.timeMs : bestMs;
    // Past an event not heard, what sounds on is no longer known to be the note taken before it.
    if (best < 0) {
        lastTaken = {};
        return verdict;
    }
    claimedOnsets.push_back(best);
    lastTaken = {best, event.pitchesHz};
    recentNotes.push_back({bestMs, event.pitchesHz});
    // A drum beat struck again before its stroke, where no beat was due, was not played: striking on and on would
    // otherwise meet every beat in its window.
    if (std::any_of(struckMs.begin(), struckMs.end(),
                    [&](double ms) { return ms < bestMs - kStrayStrokeFrames * frameMs; }))
        return verdict;
    if (type_ == RecognizeType::Strokes && strokesFrom && struckBetween(event, history, *strokesFrom, bestMs))
        return verdict;
    verdict.status = 1;
    verdict.offsetTime = int32_t(std::lround((bestMs - event.timeMs) / frameMs));
    verdict.collisionIndex = bestHeard;
    return verdict;
}

Follower::Stretch Follower::stretchAt(const FrameHistory& history, double hz, double untilMs, double& repeatsHz) const {
    const double rate = history.rate();
    const double hopMs = FrameHistory::kShortWindow * 1000.0 / rate;
    const Frame* frame = history.nearest(untilMs);
    if (frame && frame->timeMs + hopMs / 2 < untilMs) frame = history.at(frame->index + 1);
    if (!frame) return Stretch::NotYetHeard;
    // An even number of the note's periods, so that the note sung an octave lower repeats there too.
    const double period = rate / hz;
    const double lag = 2 * std::ceil(kHoldLeastLagMs * rate / 1000.0 / (2 * period)) * period;
    const double spread = std::pow(2.0, kHoldSearchCents / 1200.0);
    const auto shortest = long(std::floor(lag / spread)), longest = long(std::ceil(lag * spread));
    const auto span = long(kHoldSpanMs * rate / 1000.0);
    const std::vector<float>& x = frame->recent;
    const long end =
        long(x.size()) - 1 - std::max(0L, std::lround((frame->timeMs + hopMs / 2 - untilMs) * rate / 1000.0));
    if (end - span - longest < 0) return Stretch::Unclear;
    double least = kCleanRepeats;
    long closest = 0;
    for (long tried = shortest; tried <= longest; ++tried) {
        double difference = 0, power = 0;
        for (long n = end - span; n <= end; ++n) {
            const double a = x[size_t(n)], b = x[size_t(n - tried)];
            difference += (a - b) * (a - b);
            power += a * a + b * b;
        }
        if (power > kSilentPower * double(span) && difference / power < least) {
            least = difference / power;
            closest = tried;
        }
    }
    if (closest == 0) return Stretch::Unclear;
    repeatsHz = hz * lag / double(closest);
    return std::fabs(1200 * std::log2(double(closest) / lag)) <= kHoldCents ? Stretch::Own : Stretch::Elsewhere;
}

Follower::Hold Follower::holdsItsPitch(const FrameHistory& history, double hz, double onsetMs) const {
    // An event still open is judged again at every hop, over the same onsets.
    for (const HoldFound& found : holdsFound)
        if (found.onsetMs == onsetMs && found.hz == hz && found.after == lastTaken.onset) return found.hold;
    const Hold hold = readHold(history, hz, onsetMs);
    if (hold != Hold::NotYetHeard) {
        if (holdsFound.size() >= kHoldsKept) holdsFound.erase(holdsFound.begin());
        holdsFound.push_back({onsetMs, hz, lastTaken.onset, hold});
    }
    return hold;
}

Follower::Hold Follower::readHold(const FrameHistory& history, double hz, double onsetMs) const {
    // The voice may reach its note a little after the onset placed (a soft start is placed early, and the onset may be
    // that of the sound before, which rings on), and must hold it from there. Where nothing repeats clearly (a choir,
    // whose voices drift apart, or a room), the spectrum alone judges.
    auto ringsOn = [&](double heard) {
        return std::any_of(lastTaken.pitchesHz.begin(), lastTaken.pitchesHz.end(), [&](double last) {
            const double cents = 1200 * std::log2(heard / last);
            return std::fabs(cents - 1200 * std::round(cents / 1200)) <= kHoldCents;
        });
    };
    double from = onsetMs;
    bool onIt = false;
    for (double untilMs = onsetMs + kHoldSpanMs; untilMs <= onsetMs + kHoldLookMs; untilMs += kHoldSpanMs) {
        double heard = 0;
        Stretch stretch = stretchAt(history, hz, untilMs, heard);
        if (stretch == Stretch::NotYetHeard) return Hold::NotYetHeard;
        if (stretch == Stretch::Elsewhere && !onIt && ringsOn(heard)) stretch = Stretch::Unclear;
        if (stretch == Stretch::Elsewhere) {
            // Gone on to another note before it had held this one, or never come to it.
            if (onIt || untilMs > onsetMs + kHoldFindMs) return Hold::NotHeld;
            from = untilMs;
            continue;
        }
        if (stretch == Stretch::Own) onIt = true;
        if (!onIt && from == onsetMs && untilMs >= onsetMs + kUnclearMs) return Hold::Held;
        if (onIt && untilMs - from >= kHoldMs) return Hold::Held;
    }
    return Hold::NotHeld;
}

bool Follower::otherNoteBegan(const ExpectedEvent& event, const FrameHistory& history, int64_t from, int64_t to) const {
    const int rate = history.rate();
    auto classOf = [](double hz) { return int(std::lround(69 + 12 * std::log2(hz / 440.0))) % 12; };
    std::vector<int> known;
    for (double hz : event.pitchesHz) known.push_back(classOf(hz));
    for (double hz : event.tiedHz) known.push_back(classOf(hz));
    for (double hz : lastTaken.pitchesHz) known.push_back(classOf(hz));
    for (const RecentNotes& recent : recentNotes)
        for (double hz : recent.pitchesHz) known.push_back(classOf(hz));
    // A held note's partials may stand out over its fundamental now and then: a note a whole number of octaves or
    // partials from the one that stood out before is that note still.
    auto sameSound = [](int a, int b) {
        if (a < 0 || b < 0) return false;
        const int low = std::min(a, b), high = std::max(a, b);
        for (int k = 1; k <= kOtherNotePartials; ++k)
            if (high - low == int(std::lround(12 * std::log2(double(k))))) return true;
        return false;
    };
    for (int64_t index = from; index <= to; ++index) {
        const Frame* frame = history.at(index);
        if (!frame) continue;
        const int note = strongestNote(*frame, rate);
        if (note < 0 || std::find(known.begin(), known.end(), note % 12) != known.end()) continue;
        bool heardBefore = false;
        for (int back = 1; back <= kOtherNoteNewFrames && !heardBefore; ++back)
            if (const Frame* earlier = history.at(index - back))
                heardBefore = sameSound(strongestNote(*earlier, rate), note);
        if (heardBefore) continue;
        bool held = true;
        for (int k = 1; k < kOtherNoteHeldFrames && held; ++k) {
            const Frame* after = history.at(index + k);
            held = after && strongestNote(*after, rate) == note;
        }
        if (held) return true;
    }
    return false;
}

bool Follower::struckBetween(const ExpectedEvent& event, const FrameHistory& history, double fromMs,
                             double toMs) const {
    const double frameMs = 1024.0 * 1000.0 / history.rate();
    const double apart = kStrayStrokeFrames * frameMs;
    for (const Frame& frame : history.frames()) {
        if (!frame.onset || frame.onsetMs <= fromMs + apart || frame.onsetMs >= toMs - apart) continue;
        if (swellOfAStroke(history, frame)) continue;
        if (std::find(claimedOnsets.begin(), claimedOnsets.end(), frame.index) != claimedOnsets.end()) continue;
        // A stroke nearer a later beat is that beat's to judge.
        const bool theirs = std::any_of(events.begin(), events.end(), [&](const ExpectedEvent& other) {
            return &other != &event && other.timeMs > event.timeMs &&
                   std::fabs(other.timeMs - frame.onsetMs) < std::fabs(event.timeMs - frame.onsetMs);
        });
        if (!theirs) return true;
    }
    return false;
}

bool Follower::answerable(const ExpectedEvent& event, const FrameHistory& history, int64_t best, double bestMs,
                          double unsentFromMs) const {
    if (best < 0) return false;
    const double frameMs = 1024.0 * 1000.0 / history.rate();
    // A sound from a frame before the expected time to the end of on time: a sound still to come in the window begins
    // later, so it lies further from the expected time and would not be taken instead. One heard earlier than that
    // may yet be outdone by one nearer the time, and a late one by a sound begun earlier but settled later: they wait
    // for the whole window.
    const double offset = (bestMs - event.timeMs) / frameMs;
    const long frames = std::lround(offset);
    if (frames < -kAheadFrames || frames > kOnTimeFrames) return false;
    // An event not yet sent expects its sound no sooner than now, which is later than the newest frame; it could claim
    // this sound only if it lay nearer to it than this event does.
    const double unsentFrom = std::max(unsentFromMs, history.frames().back().timeMs);
    return unsentFrom >= bestMs + std::max(0.0, bestMs - event.timeMs);
}
} // namespace pellomar::audio
