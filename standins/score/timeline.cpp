#include "timeline.h"

#include <algorithm>
#include <map>
#include <set>

namespace pellomar::score {
namespace {

// Open strings of the fretted instruments a staff may be written for, first string first.
const std::vector<int> kGuitar = {64, 59, 55, 50, 45, 40};
const std::vector<int> kBass = {43, 38, 33, 28};
const std::vector<int> kUkulele = {69, 64, 60, 67};
// A staff of another instrument still gives every note a (string, fret) pair: five strings two octaves apart.
const std::vector<int> kStaffStrings = {96, 72, 48, 24, 0};

bool containsWord(std::string name, const char* word) {
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name.find(word) != std::string::npos;
}

void chooseStrings(const Part& part, Track& track) {
    const StaffTuning* tab = static_cast<size_t>(track.staff - 1) < part.tunings.size()
                                 ? &part.tunings[static_cast<size_t>(track.staff - 1)]
                                 : nullptr;
    const Clef clef = static_cast<size_t>(track.staff - 1) < part.firstClefs.size()
                          ? part.firstClefs[static_cast<size_t>(track.staff - 1)]
                          : Clef{};
    if (tab && tab->lines > 0 && !tab->tuning.empty()) {
        track.tablature = clef.sign == 'T';
        track.fretted = true;
        track.tuning = tab->tuning;
        track.capo = tab->capo;
        return;
    }
    track.tablature = clef.sign == 'T';
    if (containsWord(part.name, "ukulele")) track.tuning = kUkulele;
    else if ((part.program >= 32 && part.program <= 39) || containsWord(part.name, "bass guitar")) track.tuning = kBass;
    else if ((part.program >= 24 && part.program <= 31) || containsWord(part.name, "guitar")) track.tuning = kGuitar;
    else {
        track.tuning = track.tablature ? kGuitar : kStaffStrings;
        track.fretted = track.tablature;
        return;
    }
    track.fretted = true;
}

// Groups the notes of one voice of one staff into beats: chords share a beat, gaps become empty beats, grace notes
// ride on the beat that follows them, and nothing runs past the measure's end.
std::vector<Beat> buildBeats(const std::vector<const Note*>& notes, int64_t length) {
    std::vector<Beat> beats;
    std::vector<const Note*> pendingGrace;
    int64_t cursor = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        const Note* n = notes[i];
        if (n->grace) {
            if (n->rest) continue;
            if (!n->chord) pendingGrace.clear(); // only the grace chord nearest the beat is kept
            pendingGrace.push_back(n);
            continue;
        }
        if (n->start < cursor) {
            // A chord member, or a note overlapping an earlier one in the same voice: join the beat it falls in.
            if (!beats.empty() && n->start == beats.back().start && !n->rest) beats.back().notes.push_back(n);
            continue;
        }
        if (n->start >= length) break;
        if (n->start > cursor) beats.push_back(Beat{cursor, n->start - cursor, {}, {}});
        int64_t duration = std::min(n->duration, length - n->start);
        if (duration <= 0) continue;
        Beat beat{n->start, duration, {}, {}};
        if (!n->rest) beat.notes.push_back(n);
        else beat.rest = n;
        beat.grace = std::move(pendingGrace);
        pendingGrace.clear();
        beats.push_back(std::move(beat));
        cursor = n->start + duration;
    }
    if (cursor < length) beats.push_back(Beat{cursor, length - cursor, {}, {}});
    for (Beat& b : beats) {
        // A beat's notes that are all rests (a rest written in a chord) leave it empty.
        auto lower = [](const Note* a, const Note* b) {
            return a->octave * 7 + a->step < b->octave * 7 + b->step ||
                   (a->octave * 7 + a->step == b->octave * 7 + b->step && a->pitch < b->pitch);
        };
        std::stable_sort(b.notes.begin(), b.notes.end(), lower);
        b.notes.erase(
            std::unique(b.notes.begin(), b.notes.end(),
                        [](const Note* a, const Note* c) { return a->pitch == c->pitch && a->step == c->step; }),
            b.notes.end());
        if (b.notes.size() > 16) b.notes.resize(16);
        std::stable_sort(b.grace.begin(), b.grace.end(), lower);
        if (b.grace.size() > 8) b.grace.resize(8);
    }
    return beats;
}

void buildTrackMeasures(const Part& part, Track& track, const std::vector<int64_t>& writtenLength) {
    // The track's own voice is the first voice that appears on its staff; up to three others become extra voices.
    std::vector<int> voices;
    for (const Measure& m : part.measures)
        for (const Note& n : m.notes)
            if (n.staff == track.staff && std::find(voices.begin(), voices.end(), n.voice) == voices.end())
                voices.push_back(n.voice);
    track.mainVoice = voices.empty() ? 1 : voices.front();
    for (size_t i = 1; i < voices.size() && track.extraVoices.size() < kMaxExtraVoices; ++i)
        track.extraVoices.push_back(voices[i]);
    std::sort(track.extraVoices.begin(), track.extraVoices.end());

    track.measures.resize(writtenLength.size());
    for (size_t mi = 0; mi < writtenLength.size(); ++mi) {
        TrackMeasure& tm = track.measures[mi];
        std::vector<int> order = {track.mainVoice};
        order.insert(order.end(), track.extraVoices.begin(), track.extraVoices.end());
        for (int v : order) {
            std::vector<const Note*> notes;
            if (mi < part.measures.size())
                for (const Note& n : part.measures[mi].notes)
                    if (n.staff == track.staff && n.voice == v) notes.push_back(&n);
            std::stable_sort(notes.begin(), notes.end(),
                             [](const Note* a, const Note* b) { return a->start < b->start; });
            if (v != track.mainVoice && notes.empty()) {
                tm.voices.push_back(VoiceMeasure{v, {}});
                continue;
            }
            tm.voices.push_back(VoiceMeasure{v, buildBeats(notes, writtenLength[mi])});
        }
    }
}

// Each written measure lasts as long as its longest part, or else its metre.
std::vector<int64_t> writtenLengths(const std::vector<Part>& parts) {
    size_t written = 0;
    for (const Part& p : parts) written = std::max(written, p.measures.size());
    std::vector<int64_t> lengths(written, 0);
    for (size_t i = 0; i < written; ++i) {
        int64_t length = 0, nominal = 0;
        for (const Part& p : parts)
            if (i < p.measures.size()) {
                length = std::max(length, p.measures[i].length);
                nominal = std::max(nominal, p.measures[i].nominal);
            }
        lengths[i] = length > 0 ? length : (nominal > 0 ? nominal : kTicksPerQuarter * 4);
    }
    return lengths;
}

// A fretted instrument whose notes go below its strings is written on the staff's five instead.
void fitStrings(Track& track) {
    if (!track.fretted || track.tablature) return;
    int lowest = *std::min_element(track.tuning.begin(), track.tuning.end()) + track.capo;
    bool fits = true;
    for (const TrackMeasure& tm : track.measures)
        for (const VoiceMeasure& vm : tm.voices)
            for (const Beat& b : vm.beats)
                for (const Note* n : b.notes) fits &= n->pitch >= lowest;
    if (!fits) {
        track.fretted = false;
        track.tuning = kStaffStrings;
        track.capo = 0;
    }
}

// One track for every staff of every part.
std::vector<Track> buildTracks(const std::vector<Part>& parts, const std::vector<int64_t>& writtenLength) {
    std::vector<Track> tracks;
    for (size_t pi = 0; pi < parts.size(); ++pi) {
        for (int s = 1; s <= parts[pi].staves; ++s) {
            Track track;
            track.part = static_cast<int>(pi);
            track.staff = s;
            chooseStrings(parts[pi], track);
            buildTrackMeasures(parts[pi], track, writtenLength);
            fitStrings(track);
            tracks.push_back(std::move(track));
        }
    }
    return tracks;
}

// The written measures in the order they are played: the first part's repeats and jumps played through, or the
// written order. Empty when playing through would take more than `maxPlayed` measures.
std::vector<int> playingOrder(const std::vector<Part>& parts, size_t written, bool linear, size_t maxPlayed) {
    std::vector<int> order;
    if (!linear) {
        for (size_t i = 0; i < written; ++i) order.push_back(static_cast<int>(i));
        return order;
    }
    const std::vector<Measure>& lead = parts.front().measures;
    order = unrollMeasures(lead, maxPlayed);
    for (size_t i = lead.size(); i < written && !order.empty(); ++i) order.push_back(static_cast<int>(i));
    return order;
}

// Builds the played measures and the tempo map of a timeline whose tracks are set.
class Player {
public:
    explicit Player(Timeline& t) : t(t), lead(t.score.parts.front().measures) {}

    void play(const std::vector<int>& order) {
        addLeadIn(measureOf(order.empty() ? -1 : order.front()));
        t.tempo.push_back({0, 120, 0});
        for (size_t oi = 0; oi < order.size(); ++oi) addMeasure(order[oi], oi == 0);
        timeTempoChanges();
        t.totalTicks = tick;
        t.totalSeconds = t.secondsAt(tick);
    }

private:
    const Measure* measureOf(int w) const {
        return w >= 0 && static_cast<size_t>(w) < lead.size() ? &lead[static_cast<size_t>(w)] : nullptr;
    }

    // Measures of rest before the score, in the metre and key it starts with.
    void addLeadIn(const Measure* first) {
        for (int h = 0; h < t.headNum; ++h) {
            PlayedMeasure pm;
            pm.written = -1;
            pm.start = tick;
            pm.beats = first ? first->beats : 4;
            pm.beatType = first ? first->beatType : 4;
            pm.length = first ? first->nominal : kTicksPerQuarter * 4;
            pm.fifths = first ? first->fifths : 0;
            pm.minor = first && first->minor;
            tick += pm.length;
            t.played.push_back(pm);
        }
    }

    void addMeasure(int w, bool firstPlayed) {
        PlayedMeasure pm;
        pm.written = w;
        pm.start = tick;
        pm.length = t.writtenLength[static_cast<size_t>(w)];
        if (const Measure* m = measureOf(w)) {
            pm.beats = m->beats;
            pm.beatType = m->beatType;
            pm.fifths = m->fifths;
            pm.minor = m->minor;
        }
        addTempoChanges(w, pm.length, firstPlayed);
        tick += pm.length;
        t.played.push_back(pm);
    }

    // The first part that has the measure sets the tempo changes in it.
    void addTempoChanges(int w, int64_t length, bool firstPlayed) {
        for (const Part& p : t.score.parts) {
            if (static_cast<size_t>(w) >= p.measures.size()) continue;
            for (const Direction& d : p.measures[static_cast<size_t>(w)].directions) {
                if (d.kind != DirectionKind::Tempo) continue;
                int64_t at = tick + std::min(d.start, length);
                if (!tempoSet && firstPlayed && d.start == 0) {
                    // The first tempo of the score also sets the pace of the lead-in.
                    t.tempo.front().quartersPerMinute = d.value;
                } else if (t.tempo.back().tick == at) {
                    t.tempo.back().quartersPerMinute = d.value;
                } else {
                    t.tempo.push_back({at, d.value, 0});
                }
                tempoSet = true;
            }
            break;
        }
    }

    // The time at which each tempo change starts.
    void timeTempoChanges() {
        std::sort(t.tempo.begin(), t.tempo.end(), [](auto& a, auto& b) { return a.tick < b.tick; });
        for (size_t i = 1; i < t.tempo.size(); ++i) {
            const TempoPoint& p = t.tempo[i - 1];
            t.tempo[i].secondsAtTick = p.secondsAtTick + static_cast<double>(t.tempo[i].tick - p.tick) /
                                                             kTicksPerQuarter * 60.0 / p.quartersPerMinute;
        }
    }

    Timeline& t;
    const std::vector<Measure>& lead; // the first part's measures, which hold the metre and key
    int64_t tick = 0;
    bool tempoSet = false;
};

} // namespace

int keyCode(int fifths, bool minor) {
    int count = std::min(std::abs(fifths), 7);
    int code = (minor ? 10 : 20) + count;
    return fifths < 0 ? -code : code;
}

std::vector<int> unrollMeasures(const std::vector<Measure>& ms, size_t maxPlayed) {
    std::vector<int> order;
    const int n = static_cast<int>(ms.size());
    int maxEnding = 1;
    for (const Measure& m : ms)
        for (int e : m.endings) maxEnding = std::max(maxEnding, e);
    int pass = 1, repeatStart = 0;
    bool cameBack = false, afterJump = false;
    std::map<int, int> jumpsBack;
    std::set<int> jumpsTaken;
    int i = 0;
    while (i < n) {
        if (order.size() >= maxPlayed) return {};
        const Measure& m = ms[static_cast<size_t>(i)];
        // A volta is chosen by the pass it belongs to, before a repeat that starts in it counts passes anew.
        if (!m.endings.empty()) {
            int wanted = afterJump ? maxEnding : pass;
            if (std::find(m.endings.begin(), m.endings.end(), wanted) == m.endings.end()) {
                // In the last pass of a repeat with fewer endings than passes the highest ending is taken.
                bool lastEnding = std::find(m.endings.begin(), m.endings.end(), maxEnding) != m.endings.end();
                if (!(lastEnding && pass > maxEnding)) {
                    cameBack = false;
                    ++i;
                    continue;
                }
            }
        }
        if (m.repeatForward && !cameBack) {
            repeatStart = i;
            pass = 1;
        }
        cameBack = false;
        order.push_back(i);
        if (m.fine && afterJump) break;
        if (m.toCoda && afterJump) {
            int target = -1;
            for (int j = i + 1; j < n; ++j)
                if (ms[static_cast<size_t>(j)].coda) {
                    target = j;
                    break;
                }
            if (target >= 0) {
                i = target;
                continue;
            }
        }
        if (m.repeatTimes > 0 && !afterJump) {
            int& done = jumpsBack[i];
            if (done < m.repeatTimes - 1) {
                ++done;
                ++pass;
                i = repeatStart;
                cameBack = true;
                continue;
            }
            // The passage is done: a later end repeat without a start repeat goes back to here.
            done = 0;
            repeatStart = i + 1;
        }
        if ((m.daCapo || m.dalSegno) && !jumpsTaken.count(i)) {
            jumpsTaken.insert(i);
            afterJump = true;
            int target = 0;
            if (m.dalSegno) {
                for (int j = i; j >= 0; --j)
                    if (ms[static_cast<size_t>(j)].segno) {
                        target = j;
                        break;
                    }
            }
            i = target;
            continue;
        }
        ++i;
    }
    return order;
}

double Timeline::secondsAt(int64_t tick) const {
    auto it =
        std::upper_bound(tempo.begin(), tempo.end(), tick, [](int64_t t, const TempoPoint& p) { return t < p.tick; });
    const TempoPoint& p = it == tempo.begin() ? tempo.front() : *(it - 1);
    return p.secondsAtTick + static_cast<double>(tick - p.tick) / kTicksPerQuarter * 60.0 / p.quartersPerMinute;
}

double Timeline::tempoAt(int64_t tick) const {
    auto it =
        std::upper_bound(tempo.begin(), tempo.end(), tick, [](int64_t t, const TempoPoint& p) { return t < p.tick; });
    return it == tempo.begin() ? tempo.front().quartersPerMinute : (it - 1)->quartersPerMinute;
}

std::optional<Timeline> buildTimeline(Score score, const TimelineOptions& options, std::string& error) {
    Timeline t;
    t.score = std::move(score);
    t.headNum = std::clamp(options.headNum, 0, 64);
    t.linear = !options.nonLinear;
    t.writtenLength = writtenLengths(t.score.parts);
    t.tracks = buildTracks(t.score.parts, t.writtenLength);
    const std::vector<int> order =
        playingOrder(t.score.parts, t.writtenLength.size(), t.linear, options.maxPlayedMeasures);
    if (t.linear && order.empty()) {
        error = "the repeats play more than " + std::to_string(options.maxPlayedMeasures) + " measures";
        return std::nullopt;
    }
    // Every track holds every played measure: their product bounds the size of a render.
    constexpr size_t kMaxTrackMeasures = 400000;
    const size_t played = order.size() + static_cast<size_t>(t.headNum);
    if (played > options.maxPlayedMeasures || played * std::max<size_t>(t.tracks.size(), 1) > kMaxTrackMeasures) {
        error = "the score plays too many measures";
        return std::nullopt;
    }
    Player(t).play(order);
    return t;
}

} // namespace pellomar::score
