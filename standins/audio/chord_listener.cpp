#include "chord_listener.h"

#include "follower.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>

namespace pellomar::audio {
namespace {

// Pitches whose salience makes up the chroma of a frame: the fundamentals of a guitar or ukulele chord.
constexpr int kLowestPitch = 38;
constexpr int kHighestPitch = 84;
// The expected pitch classes must carry at least this share of the frame's chroma.
constexpr double kMinShare = 0.45;
// Each string's strongest partial of its own stands at this share of the strongest string's at least, from this
// pitch up: under it a plucked string's fundamental may lie far under its partials, which an octave above may share.
constexpr float kOwnShare = 0.2f;
constexpr double kOwnCheckedFromHz = 200;
// A high string dies away sooner than the low ones (a nylon guitar's within a second): under that share, its partial
// still counts where its square is this many times the product of the noise floor and the strongest string's partial,
// 4 dB over the middle, in dB, of the way between them. What the others leak into its band stands lower.
constexpr float kOwnOverMiddle = 2.5f;
// Where there is next to no noise (a clean line input), the middle lies near nothing: a string's own partial must
// still reach this share of the strongest string's, or only leakage of the others stands in its band.
constexpr float kOwnOverNothing = 0.01f;
// A string belongs to the latest strum only when its own partial rose at it to this many times what it was in the
// frame before: what still rings of the chord before (a G's G4 after the fingers moved to an A minor) does not
// belong to the chord strummed now.
constexpr float kStruckRise = 2.0f;
// How long after an onset the window must begin to hold the sound begun there alone.
constexpr double kSettleMs = 32;
// A note of its own beside the chord's strings, none of them nor one of their partials, is held against the chord
// where its peak reaches this share of the strongest string's own partial. Pitches closer than this to a heard
// string's partial are that string's.
constexpr float kIntruderShare = 0.15f;
constexpr double kIntruderClearCents = 150;
constexpr int kIntruderPartials = 8;
// Only notes in the chord's own range can be strings of it: from its lowest string to a whole tone over its highest
// (what lies above is partials, high ones of the low strings among them). A low note is clear of a partial only
// this many bins of the spectrum away from it, however many cents that is.
constexpr double kIntruderRangeCents = 200;
constexpr double kIntruderClearBins = 3;

// The strongest of the first partials of `heard[i]` on which no partial of the other heard pitches lies: what only
// that string can have put there. -1 when every one of them is shared.
float ownPeak(const Frame& frame, int rate, const std::vector<double>& heard, size_t i) {
    constexpr int kPartials = 4;
    constexpr double kToleranceCents = 30;
    const double ratio = std::pow(2.0, kToleranceCents / 1200.0);
    float peak = -1;
    for (int h = 1; h <= kPartials; ++h) {
        const double centre = h * heard[i];
        if (centre * ratio >= rate / 2.0) break;
        bool shared = false;
        for (size_t j = 0; j < heard.size() && !shared; ++j) {
            if (std::fabs(heard[j] - heard[i]) < 1) continue; // the string itself, or another at its pitch
            const double k = std::round(centre / heard[j]);
            shared = k >= 1 && std::fabs(1200 * std::log2(centre / (k * heard[j]))) < 2 * kToleranceCents;
        }
        if (!shared)
            peak = std::max(peak,
                            bandPeak(frame.spectrum, FrameHistory::kLongWindow, rate, centre / ratio, centre * ratio));
    }
    return peak;
}

/// The latest frame that began a sound, or -1.
int64_t lastOnset(const FrameHistory& history) {
    const auto& frames = history.frames();
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame)
        if (frame->onset) return frame->index;
    return -1;
}

/// The frame just before the strum that the latest onset belongs to, or null: a strum's strings each begin a sound,
/// so onsets closer together than `kStrumSpreadMs` are one strum, counted from its first.
constexpr double kStrumSpreadMs = 300;
const Frame* beforeLatestStrum(const FrameHistory& history) {
    const auto& frames = history.frames();
    const Frame* first = nullptr;
    for (auto frame = frames.rbegin(); frame != frames.rend(); ++frame) {
        if (!frame->onset) continue;
        if (first && first->timeMs - frame->timeMs > kStrumSpreadMs) break;
        first = &*frame;
    }
    if (!first) return nullptr;
    for (auto frame = frames.begin(); frame != frames.end(); ++frame)
        if (frame->index == first->index) return frame == frames.begin() ? nullptr : &*std::prev(frame);
    return nullptr;
}

/// Whether the newest frame's spectrum holds what sounds now and nothing of its beginning. While the long window
/// reaches back to the latest onset (a strum's last strings begin a little after its first), it cuts the new strings
/// off at their start: their partials smear over the neighbouring bands, where a string the chord asks for but nobody
/// played seems to sound, and is then counted heard for the rest of the strum (a C's G4 beside an A minor's A4, on a
/// clean input). Such a frame is no chord yet.
bool settled(const FrameHistory& history, int rate) {
    const auto& frames = history.frames();
    const Frame& frame = frames.back();
    const Frame* onset = nullptr;
    for (auto f = frames.rbegin(); f != frames.rend() && !onset; ++f)
        if (f->onset) onset = &*f;
    if (!onset) return true;
    const double hopMs = FrameHistory::kShortWindow * 1000.0 / rate;
    const double windowMs = FrameHistory::kLongWindow * 1000.0 / rate;
    return frame.timeMs + hopMs / 2 - windowMs >= onset->onsetMs + kSettleMs;
}

} // namespace

std::string ChordResult::text() const {
    std::string text =
        std::to_string(status) + "-" + std::to_string(levels.size()) + "-" + std::to_string(validStatus) + "-";
    for (size_t i = 0; i < levels.size(); ++i) text += (i ? "," : "") + std::to_string(std::max(0, levels[i]));
    text += "-";
    char buffer[32];
    for (size_t i = 0; i < frequencies.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%.2f", std::max(0.0f, frequencies[i]));
        text += (i ? "," : "") + std::string(buffer);
    }
    return text;
}

void ChordListener::setTuning(std::vector<int> openPitches, int capoFret) {
    tuning = std::move(openPitches);
    capo = capoFret;
}

double ChordListener::pitchOf(int string, int fret) const {
    if (string < 0 || size_t(string) >= tuning.size()) return 0;
    return midiToHz(tuning[size_t(string)] + fret + capo);
}

const std::vector<float>& ChordListener::setChord(const std::vector<int>& pairs, const std::vector<int>& accepted) {
    strings.clear();
    nominal.clear();
    intrudedIn = kNoStrum;
    for (size_t i = 0; i + 1 < pairs.size(); i += 2) {
        double hz = pairs[i + 1] < 0 ? 0 : pitchOf(pairs[i], pairs[i + 1]);
        nominal.push_back(float(hz));
        if (hz <= 0) continue;
        ExpectedString expected{{hz}, pairs[i], pairs[i + 1]};
        for (size_t j = 0; j + 1 < accepted.size(); j += 2)
            if (accepted[j] == pairs[i])
                if (double alt = pitchOf(accepted[j], accepted[j + 1]); alt > 0) expected.hz.push_back(alt);
        strings.push_back(std::move(expected));
    }
    return nominal;
}

ChordResult ChordListener::listen(const FrameHistory& history, int rate, float gateDB) {
    ChordResult result;
    if (history.frames().empty()) return result;
    const Frame& frame = history.frames().back();
    result.frequencies = nominal;
    result.levels.assign(nominal.size(), 0);
    if (strings.empty() || frame.levelDB < gateDB) return result;
    result.validStatus = 0;
    int size = FrameHistory::kLongWindow;
    if (!settled(history, rate)) return result;

    // A neighbour of an expected pitch that shares harmonics with the other expected strings is not held against it.
    std::vector<double> all;
    for (const ExpectedString& expected : strings) all.push_back(expected.hz.front());
    std::set<int> expectedClasses;
    bool allSound = true;
    std::vector<double> heard;
    size_t level = 0;
    for (size_t i = 0; i < nominal.size() && level < strings.size(); ++i) {
        if (nominal[i] <= 0) continue;
        const ExpectedString& expected = strings[level];
        float strongest = 0;
        double heardHz = 0;
        std::vector<double> others;
        for (double hz : all)
            if (std::fabs(hz - expected.hz.front()) > 0.5) others.push_back(hz);
        for (double hz : expected.hz)
            if (float presence = pitchPresence(frame, rate, hz, others); presence > strongest) {
                strongest = presence;
                heardHz = hz;
            }
        float own = salience(frame.spectrum, size, rate, expected.hz.front());
        result.levels[i] = std::clamp(int(std::lround(20 * std::log10(std::max(own, 1e-6f) / 1e-4f))), 0, 99);
        if (strongest <= 0) allSound = false;
        else expectedClasses.insert(int(std::lround(hzToMidi(heardHz))) % 12);
        heard.push_back(heardHz > 0 ? heardHz : expected.hz.front());
        ++level;
    }
    if (!allSound) return result;

    // A string may seem to sound only through the partials of the others (a C chord's G4 in the third partial of an A
    // minor's C4): it must also show a partial of its own, at least a fifth as strong as the strongest string's own,
    // now or since the strum.
    std::vector<float> own(heard.size());
    float strongestOwn = 0;
    for (size_t i = 0; i < heard.size(); ++i)
        strongestOwn = std::max(strongestOwn, own[i] = ownPeak(frame, rate, heard, i));
    const float floor = noiseFloor(frame);
    const int64_t strum = lastOnset(history);
    const Frame* beforeStrum = beforeLatestStrum(history);
    const int64_t strumFrom = beforeStrum ? beforeStrum->index : -1;
    bool ownsHeard = true;
    for (size_t i = 0; i < heard.size(); ++i) {
        ExpectedString& expected = strings[i];
        const bool faint = heard[i] >= kOwnCheckedFromHz && own[i] >= 0 && own[i] < kOwnShare * strongestOwn &&
                           (own[i] * own[i] < kOwnOverMiddle * strongestOwn * floor ||
                            own[i] < kOwnOverNothing * strongestOwn);
        if (!faint) expected.ownHeardAt = frame.index;
        else if (strum < 0 || expected.ownHeardAt < strum) ownsHeard = false;
        if (expected.struckBy != strumFrom) {
            expected.struckBy = strumFrom;
            expected.struck = !beforeStrum;
        }
        if (!expected.struck) {
            const float before = own[i] >= 0 ? ownPeak(*beforeStrum, rate, heard, i) : -1;
            expected.struck = own[i] < 0 || before < 0 || own[i] > kStruckRise * before;
        }
        if (!expected.struck) ownsHeard = false;
    }
    if (!ownsHeard) return result;

    // Open strings alone are no chord but the open one: a child who strums without a finger on the fretboard plays
    // none of the chords that stop a string, even where the chord accepts each of its stopped strings open.
    bool stopsAString = false, allOpen = true;
    for (size_t i = 0; i < heard.size(); ++i) {
        stopsAString = stopsAString || strings[i].fret > 0;
        allOpen = allOpen && std::fabs(heard[i] - pitchOf(strings[i].string, 0)) < 0.5;
    }
    if (stopsAString && allOpen) return result;

    // Nothing else sounds: a note in the chord's range that is none of the heard strings nor one of their partials
    // (an open string left ringing where the chord stops another to that pitch, as the G under an A minor strummed
    // open). Where that note is the open pitch of a string the chord stops, it holds against the chord to the end of
    // the strum it was heard in: the string was strummed open, and one that dies away sooner than the others (a
    // nylon G, within half a second) leaves what may be the chord.
    if (intrudedIn == strumFrom) return result;
    if (strongestOwn > 0) {
        const double ratio = std::pow(2.0, 30 / 1200.0);
        const double range = std::pow(2.0, kIntruderRangeCents / 1200.0);
        const double lowest = *std::min_element(heard.begin(), heard.end()) / ratio;
        const double highest = *std::max_element(heard.begin(), heard.end()) * range;
        const double clearHz = kIntruderClearBins * rate / FrameHistory::kLongWindow;
        for (int pitch = kLowestPitch; pitch <= kHighestPitch; ++pitch) {
            const double hz = midiToHz(pitch);
            if (hz < lowest || hz > highest) continue;
            bool partial = false;
            for (size_t j = 0; j < heard.size() && !partial; ++j)
                for (int k = 1; k <= kIntruderPartials && !partial; ++k)
                    partial = std::fabs(1200 * std::log2(hz / (k * heard[j]))) < kIntruderClearCents ||
                              std::fabs(hz - k * heard[j]) < clearHz;
            if (partial) continue;
            if (bandPeak(frame.spectrum, FrameHistory::kLongWindow, rate, hz / ratio, hz * ratio) >
                kIntruderShare * strongestOwn) {
                for (const ExpectedString& expected : strings)
                    if (expected.fret > 0 && std::fabs(hz - pitchOf(expected.string, 0)) < 0.5) intrudedIn = strumFrom;
                return result;
            }
        }
    }

    // Chroma of the frame from the salience of every candidate fundamental.
    double chroma[12] = {};
    for (int pitch = kLowestPitch; pitch <= kHighestPitch; ++pitch)
        chroma[pitch % 12] += salience(frame.spectrum, size, rate, midiToHz(pitch), 30, 4);
    double total = 0, inside = 0;
    for (int pc = 0; pc < 12; ++pc) {
        total += chroma[pc];
        if (expectedClasses.count(pc)) inside += chroma[pc];
    }
    if (total > 0 && inside / total >= kMinShare) result.status = 1;
    return result;
}

} // namespace pellomar::audio
