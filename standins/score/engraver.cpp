#include "engraver.h"

#include "chords.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <unordered_map>

namespace pellomar::score {
namespace {

// A note's dynamic as the renderers read it, 1 ppp to 8 fff, from the velocity it sounds at (the MIDI velocities
// of the marks: 16, 33, 49, 64, 80, 96, 112, 127).
uint8_t dynamicLevel(int velocity) {
    static const int upTo[] = {24, 41, 56, 72, 88, 104, 120};
    uint8_t level = 1;
    for (int limit : upTo)
        if (velocity > limit) ++level;
    return level;
}


using namespace QVTParse_Internal;

constexpr int64_t kWhole = kTicksPerQuarter * 4;
constexpr int kSharpOrder[7] = {3, 0, 4, 1, 5, 2, 6}; // F C G D A E B
constexpr int kFlatOrder[7] = {6, 2, 5, 1, 4, 0, 3};  // B E A D G C F
constexpr int kStepSemitone[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMiddleLine = 4;
constexpr float kStemSpaces = 3.5f;

int keyAlter(int fifths, int step) {
    for (int i = 0; i < std::min(fifths, 7); ++i)
        if (kSharpOrder[i] == step) return 1;
    for (int i = 0; i < std::min(-fifths, 7); ++i)
        if (kFlatOrder[i] == step) return -1;
    return 0;
}

// Tonic of a key as (diatonic step, pitch class): the major tonic, or the minor one for a minor key.
std::pair<int, int> tonicOf(int fifths, bool minor) {
    static const int majorStep[15] = {0, 4, 1, 5, 2, 6, 3, 0, 4, 1, 5, 2, 6, 3, 0}; // Cb … C#
    static const int majorPc[15] = {11, 6, 1, 8, 3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1};
    int i = std::clamp(fifths, -7, 7) + 7;
    int step = majorStep[i], pc = majorPc[i];
    if (minor) {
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

// Diatonic number (octave * 7 + step) of the bottom staff line.
int bottomLine(const Clef& c) {
    int ref = 32, refLine = c.line; // G4
    if (c.sign == 'F') ref = 24;    // F3
    else if (c.sign == 'C') ref = 28; // C4
    else if (c.sign == 'T' || c.sign == 'P') {
        ref = 32;
        refLine = 2;
    }
    return ref - 2 * (std::clamp(refLine, 1, 5) - 1) + 7 * c.octaveChange;
}

int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Note value as a divisor of a whole note, with its dots, from the written type or else from the duration.
struct Value {
    int divisor = 4, dots = 0;
};
Value valueOf(const Beat& b) {
    const Note* lead = b.lead();
    if (lead && lead->measureRest) return {1, 0};
    if (lead && lead->type > 0) return {lead->type, lead->dots};
    int64_t d = b.duration;
    if (lead && lead->tupletActual > 0 && lead->tupletNormal > 0) d = d * lead->tupletActual / lead->tupletNormal;
    for (int div = 1; div <= 128; div *= 2) {
        int64_t plain = kWhole / div;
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

struct Span {
    int value = 0, start = -1, end = -1;
};

// Everything that one rendered track needs while it is written out.
struct TrackWork {
    int index = 0;
    const Track* track = nullptr;
    const Part* part = nullptr;
    int stringNum = 5;
    std::vector<int> tuning;
    int capo = 0;
    // Played measure, voice slot (0 own voice), beat of that voice measure.
    struct BeatRef {
        int measure, slot, beat;
    };
};

class Engraver {
public:
    Engraver(const Timeline& t, const RenderRequest& r, RenderResult& out) : tl(t), req(r), out(out), a(out.arena) {}

    void run() {
        sp = req.spaceHeight > 0 ? req.spaceHeight : 30;
        bnw = req.baseNoteWidth > 0 ? req.baseNoteWidth : 48;
        layoutX();
        MusicScoreRender& s = out.score;
        const int trackNum = static_cast<int>(tl.tracks.size());
        s.trackNum = trackNum;
        s.trackLength = static_cast<int32_t>(req.tracks.size());
        s.trackRenderArr = a.make<TrackRender>(static_cast<size_t>(trackNum));
        s.indexArr = a.copy(req.tracks);
        s.indexLength = static_cast<int32_t>(req.tracks.size());
        std::vector<int> linear;
        for (const PlayedMeasure& pm : tl.played) linear.push_back(pm.written);
        s.linearIndexArr = a.copy(linear);
        s.linearLength = static_cast<int32_t>(linear.size());
        s.measureRenderLength = static_cast<int32_t>(tl.played.size());
        s.measureInforLength = static_cast<int32_t>(tl.writtenLength.size());
        s.totalTime = static_cast<float>(tl.totalSeconds);
        s.totalWidth = totalWidth;
        s.speed = 1;
        s._type = req.type;
        s.tempo = static_cast<int32_t>(std::lround(tl.tempo.front().quartersPerMinute));
        const PlayedMeasure* first = firstWritten();
        s.key = static_cast<int8_t>(first ? keyCode(first->fifths, first->minor) : 20);
        s.velocita = 100;
        const Score& sc = tl.score;
        s.title = a.text(sc.title);
        s.subtitle = a.text(sc.subtitle);
        s.author = a.text(sc.composer);
        s.interpret = a.text(sc.lyricist);
        s.album = a.text(sc.source);
        s.copyright = a.text(sc.copyright);
        s.tablatureAuthor = a.text(sc.arranger);
        s.version = a.text("3.1");
        s.lyricsTrackIndex = -1;
        for (int t : req.tracks) {
            writeTrack(t, s.trackRenderArr[t]);
            if (s.lyricsTrackIndex < 0 && s.trackRenderArr[t].lyricsRenderLength > 0) s.lyricsTrackIndex = t;
        }
        if (s.lyricsTrackIndex < 0) s.lyricsTrackIndex = 0;
        s.lyrics = a.text(allLyrics);
    }

private:
    const PlayedMeasure* firstWritten() const {
        for (const PlayedMeasure& pm : tl.played)
            if (pm.written >= 0) return &pm;
        return tl.played.empty() ? nullptr : &tl.played.front();
    }

    // The beats of one voice slot of a played measure; lead-in measures hold one rest.
    const std::vector<Beat>& beatsOf(const Track& track, int measure, int slot) {
        const PlayedMeasure& pm = tl.played[static_cast<size_t>(measure)];
        if (pm.written < 0) {
            if (slot > 0) return noBeats;
            auto& lead = leadIn[pm.length];
            if (lead.empty()) lead.push_back(Beat{0, pm.length, {}, {}, nullptr});
            return lead;
        }
        const TrackMeasure& tm = track.measures[static_cast<size_t>(pm.written)];
        if (static_cast<size_t>(slot) >= tm.voices.size()) return noBeats;
        return tm.voices[static_cast<size_t>(slot)].beats;
    }

    // An extra voice counts in a measure when it is shown and has a note there.
    bool voiceSounds(const Track& track, int measure, int slot) {
        if (!slotShown(slot)) return false;
        for (const Beat& b : beatsOf(track, measure, slot))
            if (!b.notes.empty()) return true;
        return false;
    }

    bool slotShown(int slot) const {
        if (slot == 0) return true;
        if (!req.voices) return true;
        return std::find(req.voices->begin(), req.voices->end(), slot) != req.voices->end();
    }

    // Shared horizontal layout: every onset of every rendered track and voice is a point on one axis, so that
    // tracks rendered together share x at equal times. A segment between two onsets is as wide as the widest
    // demand of the beats that cover it, each beat asking for its natural width in proportion to the time covered.
    void layoutX() {
        std::vector<int64_t> points;
        points.reserve(tl.played.size() * 8);
        for (const PlayedMeasure& pm : tl.played) points.push_back(pm.start);
        points.push_back(tl.totalTicks);
        struct Demand {
            int64_t start, duration;
            float width, gracePad;
        };
        std::vector<Demand> demands;
        for (int t : req.tracks) {
            const Track& track = tl.tracks[static_cast<size_t>(t)];
            for (size_t m = 0; m < tl.played.size(); ++m) {
                const PlayedMeasure& pm = tl.played[m];
                for (int slot = 0; slot <= kMaxExtraVoices; ++slot) {
                    if (!slotShown(slot)) continue;
                    for (const Beat& b : beatsOf(track, static_cast<int>(m), slot)) {
                        points.push_back(pm.start + b.start);
                        float w = widthScale(valueOf(b).divisor) * bnw;
                        for (const Note* n : b.notes)
                            if (!n->lyric.empty()) w = std::max(w, static_cast<float>(lyricUnits(n->lyric)) * bnw);
                        float pad = b.grace.empty() ? 0.f : 0.6f * bnw;
                        demands.push_back({pm.start + b.start, b.duration, w, pad});
                    }
                }
            }
        }
        std::sort(points.begin(), points.end());
        points.erase(std::unique(points.begin(), points.end()), points.end());
        onsets = points;
        std::vector<float> widths(points.size() > 0 ? points.size() - 1 : 0, 0.f);
        for (const Demand& d : demands) {
            size_t s = static_cast<size_t>(std::lower_bound(points.begin(), points.end(), d.start) - points.begin());
            int64_t end = d.start + d.duration;
            if (d.gracePad > 0 && s > 0) widths[s - 1] = std::max(widths[s - 1], d.gracePad + 0.5f * bnw);
            for (size_t k = s; k + 1 < points.size() && points[k] < end; ++k) {
                float share = d.width * static_cast<float>(points[k + 1] - points[k]) / static_cast<float>(d.duration);
                widths[k] = std::max(widths[k], share);
            }
        }
        // A key or time signature that changes at a bar line needs room before the measure's first note.
        for (size_t m = 1; m < tl.played.size(); ++m) {
            const PlayedMeasure &pm = tl.played[m], &before = tl.played[m - 1];
            const bool keyChange = pm.fifths != before.fifths, timeChange = pm.beats != before.beats ||
                                                                           pm.beatType != before.beatType;
            if (!keyChange && !timeChange) continue;
            const size_t s = static_cast<size_t>(std::lower_bound(points.begin(), points.end(), pm.start) - points.begin());
            if (s == 0 || s > widths.size()) continue;
            // Naturals for what the old key altered, then the new key's accidentals.
            const int accidentals = keyChange ? std::abs(before.fifths) + std::abs(pm.fifths) : 0;
            widths[s - 1] += static_cast<float>(accidentals) * 0.75f * sp + (timeChange ? 1.4f * sp : 0.f) + 0.6f * sp;
        }
        xs.assign(points.size(), 0.f);
        float x = 0;
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            xs[k] = x;
            // A segment no beat asks for (a gap between voices) still gets room in proportion to its time.
            float w = widths[k] > 0 ? widths[k]
                                    : bnw * static_cast<float>(points[k + 1] - points[k]) / kTicksPerQuarter * 0.5f;
            x += std::max(w, 1.0f);
        }
        if (!xs.empty()) xs.back() = x;
        totalWidth = x;
    }

    float xAt(int64_t tick) const {
        auto it = std::lower_bound(onsets.begin(), onsets.end(), tick);
        if (it == onsets.end()) return totalWidth;
        return xs[static_cast<size_t>(it - onsets.begin())];
    }

    int stringCount() const { return 0; }

    void writeTrack(int ti, TrackRender& tr);

    const Timeline& tl;
    const RenderRequest& req;
    RenderResult& out;
    Arena& a;
    float sp = 30, bnw = 48, totalWidth = 0;
    std::vector<int64_t> onsets;
    std::vector<float> xs;
    std::map<int64_t, std::vector<Beat>> leadIn;
    const std::vector<Beat> noBeats;
    std::string allLyrics;
};

// ---- per-track writing ---------------------------------------------------------------------------------------

struct NoteInfo {
    int string = 0, fret = 0;
    int position = 0;
    int accidental = 0; // 0 none; 1 sharp, -1 flat, 2 double sharp, -2 double flat, 3 natural
    int shift = 0;
};

struct BeatGeometry {
    int direction = 0;
    int maxPos = 0, minPos = 0;
    float startY = 0, endY = 0;
};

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

// A chord name without a diagram on a fretted track gets the easiest fingering of that chord.
void diagramFor(Harmony& h, const std::vector<int>& tuning, int capo) {
    int root = 0;
    std::vector<int> intervals;
    if (!parseChordSymbol(h.name, root, intervals)) return;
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
    h.firstFret = low > 3 ? low : 1;
}

void Engraver::writeTrack(int ti, TrackRender& tr) {
    const Track& track = tl.tracks[static_cast<size_t>(ti)];
    const Part& part = tl.score.parts[static_cast<size_t>(track.part)];
    const int measures = static_cast<int>(tl.played.size());

    const std::vector<int>& tuning = track.tuning;
    const int capo = track.capo;
    const bool fretted = track.fretted;
    const int stringNum = static_cast<int>(tuning.size());
    const int diagramStrings = std::max(stringNum, 6);

    tr.trackIndex = ti;
    tr.voiceIndex = 0;
    tr.stringNum = stringNum;
    tr.tuneArr = a.make<uint8_t>(static_cast<size_t>(stringNum));
    tr.strYArr = a.make<float>(static_cast<size_t>(stringNum));
    tr.yArr = a.make<float>(static_cast<size_t>(stringNum));
    for (int s = 0; s < stringNum; ++s) {
        tr.tuneArr[s] = static_cast<uint8_t>(std::clamp(tuning[static_cast<size_t>(s)], 0, 127));
        tr.strYArr[s] = tr.yArr[s] = static_cast<float>(s) * sp;
    }
    tr.capo = static_cast<uint8_t>(capo);
    std::string name = part.name;
    if (part.staves > 1) name += " " + std::to_string(track.staff);
    tr.name = a.text(name.empty() ? part.id : name);
    tr.instrument = tr.preset = part.percussion ? 0 : part.program;
    tr.bank = part.percussion ? 128 : part.bank;
    tr.volume = static_cast<uint8_t>(part.volume);
    tr.channel = tr.channelE = part.percussion ? 9 : part.channel;
    tr.part = static_cast<uint8_t>(track.part);
    tr.majorTempo = out.score.tempo;
    tr.totalWidth = totalWidth;

    // Count beats first so that every array is allocated once.
    int beatTotal = 0;
    std::vector<int> beatOffset(static_cast<size_t>(measures) + 1, 0);
    for (int m = 0; m < measures; ++m) {
        beatOffset[static_cast<size_t>(m)] = beatTotal;
        beatTotal += static_cast<int>(beatsOf(track, m, 0).size());
    }
    beatOffset[static_cast<size_t>(measures)] = beatTotal;
    tr.beatRenderLength = beatTotal;
    tr.beatRenderArr = a.make<BeatRender>(static_cast<size_t>(beatTotal));
    tr.beatWidthArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.beatWidthOffsetArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.beatTimeArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.beatTimeOffsetArr = a.make<float>(static_cast<size_t>(beatTotal));
    tr.data1 = a.make<int32_t>(static_cast<size_t>(beatTotal));
    tr.measureRenderLength = measures;
    tr.measureRenderArr = a.make<MeasureRender>(static_cast<size_t>(measures));
    tr.measureWidthArr = a.make<float>(static_cast<size_t>(measures));
    tr.measureWidthOffsetArr = a.make<float>(static_cast<size_t>(measures));

    std::vector<ChordRender> chords;
    std::vector<LyricsRender> lyrics;
    std::vector<std::string> lyricTexts;
    std::vector<int> chordBeat;
    std::vector<SpanRender> spans[6]; // octave, crescendo, let ring, vibrato, trill, torus
    Span open[6];
    std::vector<bool> voiceUsed(kMaxExtraVoices + 1, false);
    int minUnit = 1;
    int groupCounter = 0;
    Clef clef = static_cast<size_t>(track.staff - 1) < part.firstClefs.size()
                    ? part.firstClefs[static_cast<size_t>(track.staff - 1)]
                    : Clef{};
    int dynamic = 80;
    int octaveShift = 0;
    bool crescendo = false, diminuendo = false;

    auto closeSpan = [&](int kind, int endBeat) {
        Span& s = open[kind];
        if (s.start < 0) return;
        SpanRender r{};
        r.value = static_cast<uint8_t>(s.value);
        r.index = static_cast<int32_t>(spans[kind].size());
        r.beatRenderStartIndex = s.start;
        r.beatRenderEndIndex = std::max(s.start, endBeat);
        r.offsetWidth = tr.beatWidthOffsetArr[s.start];
        r.width = tr.beatWidthOffsetArr[r.beatRenderEndIndex] + tr.beatWidthArr[r.beatRenderEndIndex] - r.offsetWidth;
        spans[kind].push_back(r);
        s = Span{};
    };
    // Runs of beats that carry a note mark become spans of their own.
    auto markRun = [&](int kind, bool on, int beat) {
        if (on && open[kind].start < 0) open[kind] = Span{1, beat, beat};
        else if (on) open[kind].end = beat;
        else if (open[kind].start >= 0) closeSpan(kind, open[kind].end);
    };

    std::vector<int32_t> pulses;
    const std::vector<Direction> noDirections;
    // Whether a jump back ends at a fine or goes on to a coda decides how it is named.
    bool scoreFine = false, scoreCoda = false;
    for (const Measure& om : tl.score.parts[0].measures) {
        scoreFine |= om.fine;
        scoreCoda |= om.toCoda;
    }
    for (int m = 0; m < measures; ++m) {
        const PlayedMeasure& pm = tl.played[static_cast<size_t>(m)];
        const Measure* written = pm.written >= 0 && static_cast<size_t>(pm.written) < part.measures.size()
                                     ? &part.measures[static_cast<size_t>(pm.written)]
                                     : nullptr;
        const Measure* lead = pm.written >= 0 && static_cast<size_t>(pm.written) < tl.score.parts[0].measures.size()
                                  ? &tl.score.parts[0].measures[static_cast<size_t>(pm.written)]
                                  : nullptr;
        const int fifths = pm.fifths;
        MeasureRender& mr = tr.measureRenderArr[m];
        const float mx = xAt(pm.start), mEnd = xAt(pm.start + pm.length);

        // Clef at the measure's start, and changes within it.
        std::vector<ClefChange> changes;
        if (written)
            for (const ClefChange& c : written->clefChanges)
                if (c.staff == track.staff) changes.push_back(c);
        for (const ClefChange& c : changes)
            if (c.start == 0) clef = c.clef;
        auto clefAt = [&](int64_t at) {
            Clef c = clef;
            for (const ClefChange& ch : changes)
                if (ch.start <= at) c = ch.clef;
            return c;
        };

        // Accidentals to draw, over all voices of the staff in time order.
        std::unordered_map<const Note*, int> accidentalOf;
        {
            std::vector<const Note*> all;
            for (int slot = 0; slot <= kMaxExtraVoices; ++slot)
                for (const Beat& b : beatsOf(track, m, slot)) {
                    for (const Note* n : b.grace) all.push_back(n);
                    for (const Note* n : b.notes) all.push_back(n);
                }
            std::stable_sort(all.begin(), all.end(), [](const Note* x, const Note* y) { return x->start < y->start; });
            std::unordered_map<int, int> state;
            for (const Note* n : all) {
                if (n->unpitched) continue;
                int d = n->octave * 7 + n->step;
                auto it = state.find(d);
                int expected = it != state.end() ? it->second : keyAlter(fifths, n->step);
                int shown = 0;
                if (n->alter != expected || (n->accidentalShown && !n->tieStop)) {
                    shown = n->alter == 0 ? 3 : std::clamp(n->alter, -2, 2);
                }
                if (n->tieStop && n->alter == expected) shown = 0;
                accidentalOf[n] = shown;
                state[d] = n->alter;
            }
        }
        auto [tonicStep, tonicPc] = tonicOf(fifths, pm.minor);

        // Numbered-notation reading of a note: degree, octave and the accidental against the key's scale.
        auto numberedOf = [&, tonicStep = tonicStep, tonicPc = tonicPc](const Note* n, uint8_t& numbered,
                                                                      int8_t& octave, int& accidental) {
            int rel = (n->octave * 7 + n->step) - (4 * 7 + tonicStep);
            numbered = static_cast<uint8_t>(((rel % 7) + 7) % 7 + 1);
            octave = static_cast<int8_t>(std::clamp(floorDiv(rel, 7), -4, 4));
            static const int major[7] = {0, 2, 4, 5, 7, 9, 11};
            int expectedPc = (tonicPc + major[numbered - 1]) % 12;
            int pc = ((kStepSemitone[n->step] + n->alter) % 12 + 12) % 12;
            int diff = ((pc - expectedPc) % 12 + 12) % 12;
            accidental = diff == 1 ? 1 : diff == 11 ? -1 : diff == 2 ? 2 : diff == 10 ? -2 : 0;
        };

        // Beam groups of each voice of the measure, as beat counts, and the tuplets.
        struct VoiceLayout {
            std::vector<int> groups;
            std::vector<int> tuplets, tupletIndex, tupletCount;
            std::vector<BeatGeometry> geometry;
            std::vector<std::vector<NoteInfo>> notes;
        };
        auto layoutVoice = [&](const std::vector<Beat>& beats, int slot, bool hasVoices) {
            VoiceLayout vl;
            const size_t n = beats.size();
            vl.geometry.resize(n);
            vl.notes.resize(n);
            std::vector<int> num(n), den(n), empty(n);
            for (size_t i = 0; i < n; ++i) {
                auto [nu, de] = reduced(beats[i].duration);
                num[i] = nu;
                den[i] = de;
                empty[i] = beats[i].empty() ? 1 : 0;
            }
            std::vector<int> spans;
            if (req.group && n > 0) {
                int32_t outLen = 0;
                int32_t* res = req.group(num.data(), den.data(), empty.data(), static_cast<int32_t>(n), pm.beats,
                                         pm.beatType, &outLen);
                if (res) {
                    for (int k = 0; k < std::clamp(outLen, 0, 64); ++k) spans.push_back(std::clamp(res[k], 0, 64));
                    std::free(res);
                }
            }
            if (spans.empty()) spans = standardGroups(num, den, pm.beats, pm.beatType);
            int64_t pulse = kWhole / std::max(pm.beatType, 1);
            if (pm.beatType == 8 && pm.beats % 3 == 0 && pm.beats > 3) pulse *= 3;
            // Span boundaries in ticks: given spans in quarters, and pulses after them.
            std::vector<int64_t> bounds;
            int64_t at = 0;
            for (int q : spans) {
                at += q * kTicksPerQuarter;
                bounds.push_back(at);
            }
            while (at < pm.length) {
                at += std::max<int64_t>(pulse, 1);
                bounds.push_back(at);
            }
            size_t i = 0, bi = 0;
            while (i < n) {
                while (bi < bounds.size() && bounds[bi] <= beats[i].start) ++bi;
                int64_t limit = bi < bounds.size() ? bounds[bi] : pm.length;
                bool beamable = valueOf(beats[i]).divisor >= 8;
                if (!beamable) {
                    vl.groups.push_back(1);
                    ++i;
                    continue;
                }
                size_t j = i + 1;
                while (j < n && beats[j].start < limit && valueOf(beats[j]).divisor >= 8) ++j;
                vl.groups.push_back(static_cast<int>(j - i));
                i = j;
            }
            // Tuplets: runs of beats with the same ratio, closed where the file closes one.
            for (size_t k = 0; k < n;) {
                const Note* l = beats[k].lead();
                if (!l || l->tupletActual <= 0 || l->tupletActual == l->tupletNormal) {
                    ++k;
                    continue;
                }
                size_t e = k;
                int64_t covered = 0;
                int64_t full = beats[k].duration * l->tupletActual;
                while (e < n) {
                    const Note* le = beats[e].lead();
                    if (!le || le->tupletActual != l->tupletActual) break;
                    covered += beats[e].duration;
                    ++e;
                    if (le->tupletStop || covered >= full) break;
                }
                vl.tuplets.push_back(l->tupletActual);
                vl.tupletIndex.push_back(static_cast<int>(k));
                vl.tupletCount.push_back(static_cast<int>(e - k));
                k = e;
            }
            // Positions, head shifts and natural stems.
            for (size_t k = 0; k < n; ++k) {
                const Beat& b = beats[k];
                auto& infos = vl.notes[k];
                infos.resize(b.notes.size());
                if (b.notes.empty()) {
                    vl.geometry[k] = {0, 4, 4, 2 * sp, 2 * sp};
                    continue;
                }
                assignStrings(b, tuning, capo, fretted, infos);
                Clef c = clefAt(b.start);
                for (size_t q = 0; q < b.notes.size(); ++q) {
                    const Note* note = b.notes[q];
                    int pos = note->octave * 7 + note->step - bottomLine(c);
                    if (part.percussion) {
                        auto it = req.drumPositions.find(note->pitch);
                        if (it != req.drumPositions.end()) pos = it->second;
                    }
                    infos[q].position = std::clamp(pos, -40, 60);
                    auto it = accidentalOf.find(note);
                    infos[q].accidental = it != accidentalOf.end() ? it->second : 0;
                }
                BeatGeometry& g = vl.geometry[k];
                g.minPos = infos.front().position;
                g.maxPos = infos.front().position;
                for (auto& ni : infos) {
                    g.minPos = std::min(g.minPos, ni.position);
                    g.maxPos = std::max(g.maxPos, ni.position);
                }
                if (hasVoices) g.direction = slot == 0 ? 1 : -1;
                else g.direction = (g.maxPos - kMiddleLine) > (kMiddleLine - g.minPos) ? -1 : 1;
            }
            // One direction for a beamed group, chosen by the note farthest from the middle line.
            size_t start = 0;
            for (int len : vl.groups) {
                if (len >= 2 && !hasVoices) {
                    int far = 0;
                    for (size_t k = start; k < start + static_cast<size_t>(len); ++k) {
                        if (beats[k].notes.empty()) continue;
                        int up = vl.geometry[k].maxPos - kMiddleLine, down = kMiddleLine - vl.geometry[k].minPos;
                        if (std::abs(up) > std::abs(far)) far = up;
                        if (std::abs(down) > std::abs(far)) far = -down;
                    }
                    int dir = far > 0 ? -1 : 1;
                    for (size_t k = start; k < start + static_cast<size_t>(len); ++k)
                        if (!beats[k].notes.empty()) vl.geometry[k].direction = dir;
                }
                start += static_cast<size_t>(len);
            }
            // Stem ends; a beamed group gets one level for its beam.
            auto half = [this](int p) { return static_cast<float>(p) * sp / 2; };
            for (size_t k = 0; k < n; ++k) {
                BeatGeometry& g = vl.geometry[k];
                if (beats[k].notes.empty()) continue;
                int div = valueOf(beats[k]).divisor;
                float extra = div >= 32 ? (div >= 64 ? 1.5f : 0.75f) * sp : 0;
                if (g.direction >= 1) {
                    g.startY = half(g.minPos);
                    g.endY = std::max(half(g.maxPos) + kStemSpaces * sp + extra, half(kMiddleLine));
                } else {
                    g.startY = half(g.maxPos);
                    g.endY = std::min(half(g.minPos) - kStemSpaces * sp - extra, half(kMiddleLine));
                }
            }
            start = 0;
            for (int len : vl.groups) {
                if (len >= 2) {
                    float level = 0;
                    bool up = true, any = false;
                    for (size_t k = start; k < start + static_cast<size_t>(len); ++k) {
                        if (beats[k].notes.empty()) continue;
                        const BeatGeometry& g = vl.geometry[k];
                        if (!any) {
                            up = g.direction >= 1;
                            level = g.endY;
                            any = true;
                        }
                        level = up ? std::max(level, g.endY) : std::min(level, g.endY);
                    }
                    for (size_t k = start; k < start + static_cast<size_t>(len); ++k)
                        if (!beats[k].notes.empty()) vl.geometry[k].endY = level;
                }
                start += static_cast<size_t>(len);
            }
            // Seconds in a chord: the upper head moves right of an up stem, the lower left of a down stem.
            for (size_t k = 0; k < n; ++k) {
                auto& infos = vl.notes[k];
                if (infos.size() < 2) continue;
                std::vector<size_t> order(infos.size());
                std::iota(order.begin(), order.end(), 0);
                std::stable_sort(order.begin(), order.end(),
                                 [&](size_t x, size_t y) { return infos[x].position < infos[y].position; });
                if (vl.geometry[k].direction >= 1) {
                    for (size_t q = 1; q < order.size(); ++q)
                        if (infos[order[q]].position - infos[order[q - 1]].position == 1 && infos[order[q - 1]].shift == 0)
                            infos[order[q]].shift = -1;
                } else {
                    for (size_t q = order.size() - 1; q-- > 0;)
                        if (infos[order[q + 1]].position - infos[order[q]].position == 1 && infos[order[q + 1]].shift == 0)
                            infos[order[q]].shift = 1;
                }
            }
            return vl;
        };

        bool hasVoices = false;
        for (int slot = 1; slot <= kMaxExtraVoices; ++slot) hasVoices |= voiceSounds(track, m, slot);

        // Writes one beat record; `globalIndex` is its place in the track for the own voice, or in the voice.
        auto writeBeat = [&](BeatRender& br, const Beat& b, const BeatGeometry& g, const std::vector<NoteInfo>& infos,
                             int beatInMeasure, int beatIndex, int groupNum, bool grace) {
            Value v = valueOf(b);
            auto [nu, de] = reduced(b.duration);
            br.isEmpty = b.notes.empty() ? 1 : 0;
            br.numerator = nu;
            br.denominator = de;
            br.measureInforIndex = pm.written;
            br.measureRenderIndex = m;
            br.beatInMeasureIndex = beatInMeasure;
            br.beatRenderIndex = beatIndex;
            const float x = xAt(pm.start + b.start);
            const float w = std::max(xAt(pm.start + b.start + b.duration) - x, 1.0f);
            br.beatOffsetWidth = x;
            br.beatWidth = w;
            br.beatOffsetMeasureWidth = x - mx;
            br.point = {x, 0};
            br.leftX = x;
            br.midX = x + w / 2;
            br.rightX = x + w;
            br.midScaleX = 0.5f;
            br.beatOffsetTime = static_cast<float>(tl.secondsAt(pm.start + b.start));
            br.beatTime = std::max(static_cast<float>(tl.secondsAt(pm.start + b.start + b.duration)) - br.beatOffsetTime,
                                   1e-4f);
            br.duration = v.divisor;
            br.isDotted = v.dots == 1;
            br.isDoubleDotted = v.dots >= 2;
            const Note* l = b.lead();
            br.nTuplet = static_cast<uint8_t>(l && l->tupletActual != l->tupletNormal ? l->tupletActual : 0);
            br.direction = br.directionValue = static_cast<int8_t>(g.direction);
            br.maxPositionIndex = static_cast<int8_t>(std::clamp(g.maxPos, -100, 100));
            br.minPositionIndex = static_cast<int8_t>(std::clamp(g.minPos, -100, 100));
            br.startY = g.startY;
            br.endY = g.endY;
            br.groupNum = groupNum;
            br.octaveAB = static_cast<uint8_t>(octaveShift);
            br.isCrescendo = crescendo;
            br.isDiminendo = diminuendo;
            const int len = static_cast<int>(b.notes.size());
            br.length = len;
            br._isMono = len == 1;
            if (len > 0) {
                br.noteRenderArr = a.make<NoteRender>(static_cast<size_t>(len));
                br.noteRenderLinearArr = a.make<NoteRender*>(static_cast<size_t>(len));
                br.soundArr = a.make<int32_t>(static_cast<size_t>(2 * len));
                br.pitchArr = a.make<int32_t>(static_cast<size_t>(len));
                br.dynamicArr = a.make<int32_t>(static_cast<size_t>(len));
            }
            for (int q = 0; q < len; ++q) {
                const Note* n = b.notes[static_cast<size_t>(q)];
                const NoteInfo& ni = infos[static_cast<size_t>(q)];
                NoteRender& nr = br.noteRenderArr[q];
                br.noteRenderLinearArr[q] = &nr;
                nr.fret = static_cast<int8_t>(std::clamp(ni.fret, -128, 127));
                nr.index = static_cast<uint8_t>(ni.string);
                int vel = n->velocity > 0 ? n->velocity : dynamic;
                nr.dynamic = dynamicLevel(vel);
                nr.fingerArr = a.make<int8_t>(2);
                // No fingering is written for a note: -1 in both slots (0 is the first finger).
                nr.fingerArr[0] = nr.fingerArr[1] = -1;
                nr.isTied = n->tieStop;
                nr.isLeftHandTapping = n->tap;
                nr.isHammerOnOrPullOff = n->hammerOn || n->pullOff;
                nr.hammerOnOrPullOffStatus = n->hammerOn ? 1 : n->pullOff ? 2 : 0;
                nr.isPalmMute = n->palmMute;
                nr.isDead = n->dead;
                nr.xStatus = n->dead;
                nr.isStaccato = n->staccato;
                nr.isAccented = n->accent;
                nr.isHeavyAccented = n->strongAccent;
                nr.isTremoloPicking = n->tremolo;
                nr.isLetRing = n->letRing;
                nr.trill = n->trill;
                nr.slide = n->slide;
                nr.slideStatus = n->slide;
                nr.isGhost = n->ghost;
                nr.isLeftHandVibrato = n->vibrato;
                nr.harmonic = n->harmonic;
                if (n->bend) {
                    nr.bendRender = a.make<BendRender>();
                    nr.bendRender->type = 'b';
                }
                if (q == 0 && !b.grace.empty() && !grace) {
                    const Note* gn = b.grace.back();
                    nr.graceRender = a.make<GraceRender>();
                    int gf = gn->pitch - tuning[static_cast<size_t>(ni.string)] - capo;
                    nr.graceRender->fret = static_cast<uint8_t>(std::clamp(gf, 0, 255));
                    nr.graceRender->dynamic = dynamicLevel(vel);
                    nr.graceRender->transition = gn->graceSlash ? 1 : 0;
                    nr.graceRender->duration = gn->type > 0 ? gn->type : 8;
                }
                const float y = static_cast<float>(ni.position) * sp / 2;
                const float head = 1.2f * sp;
                nr.leftPoint = {x, y};
                nr.midPoint = {x + head / 2, y};
                nr.rightPoint = {x + head, y};
                nr.positionIndex = static_cast<int8_t>(ni.position);
                nr.direction = static_cast<int8_t>(ni.shift);
                nr.isAsc1 = ni.accidental == 1;
                nr.isDesc1 = ni.accidental == -1;
                nr.isReset1 = ni.accidental == 3;
                nr.isHeavyAsc1 = ni.accidental == 2;
                nr.isHeavyDesc1 = ni.accidental == -2;
                nr._isInflexion = ni.accidental != 0;
                int numAcc = 0;
                numberedOf(n, nr.numbered, nr.octave, numAcc);
                nr.numbered1 = nr.numbered;
                nr.octave1 = nr.octave;
                nr._numbered = nr.numbered;
                nr._octave = static_cast<uint8_t>(nr.octave);
                nr.isAsc = numAcc == 1;
                nr.isDesc = numAcc == -1;
                nr.isHeavyAsc = numAcc == 2;
                nr.isHeavyDesc = numAcc == -2;
                br.soundArr[2 * q] = ni.string + 1; // strings count from 1 here, as the audio side reads them
                br.soundArr[2 * q + 1] = ni.fret;
                br.pitchArr[q] = n->pitch;
                br.dynamicArr[q] = vel;
                br.upStroke |= n->upStroke;
                br.downStroke |= n->downStroke;
                br.upArpeggio |= n->arpeggioUp;
                br.downArpeggio |= n->arpeggioDown;
                br.isTapping |= n->tap;
                br.isTorus |= n->tremolo;
                br.Fermata |= n->fermata;
                br.isTenuto |= n->tenuto;
                br.isBreath |= n->breath;
                br.acc |= n->accent || n->strongAccent;
                br._isTie |= n->tieStop;
                br._isDead |= n->dead;
                br._isX |= n->dead;
            }
            if (len > 0) {
                // The beat reads as its highest note in numbered notation.
                const NoteRender& top = br.noteRenderArr[len - 1];
                br.numbered = top.numbered;
                br.octave = top.octave;
                br.isAsc = top.isAsc;
                br.isDesc = top.isDesc;
                br.isHeavyAsc = top.isHeavyAsc;
                br.isHeavyDesc = top.isHeavyDesc;
                br.isReset = 0;
            }
            br._isGroup = 0;
        };

        // The grace beat in front of a beat.
        auto writeGrace = [&](BeatRender& br, const Beat& b) {
            if (b.grace.empty()) return;
            Beat gb;
            gb.start = b.start;
            gb.duration = kWhole / std::max(b.grace.back()->type > 0 ? b.grace.back()->type : 8, 1);
            gb.notes = b.grace;
            std::vector<NoteInfo> infos(gb.notes.size());
            assignStrings(gb, tuning, capo, fretted, infos);
            Clef c = clefAt(b.start);
            BeatGeometry g;
            for (size_t q = 0; q < gb.notes.size(); ++q) {
                infos[q].position = std::clamp(gb.notes[q]->octave * 7 + gb.notes[q]->step - bottomLine(c), -40, 60);
                auto it = accidentalOf.find(gb.notes[q]);
                infos[q].accidental = it != accidentalOf.end() ? it->second : 0;
            }
            g.minPos = g.maxPos = infos.front().position;
            for (auto& ni : infos) {
                g.minPos = std::min(g.minPos, ni.position);
                g.maxPos = std::max(g.maxPos, ni.position);
            }
            g.direction = 1;
            g.startY = static_cast<float>(g.minPos) * sp / 2;
            g.endY = static_cast<float>(g.maxPos) * sp / 2 + 2.5f * sp;
            br.graceRender = a.make<BeatRender>();
            writeBeat(*br.graceRender, gb, g, infos, br.beatInMeasureIndex, br.beatRenderIndex, 0, true);
            // A grace beat takes no time and stands just before its beat.
            br.graceRender->beatTime = 0;
            br.graceRender->beatOffsetTime = br.beatOffsetTime;
            br.graceRender->beatWidth = 0.6f * bnw;
            br.graceRender->beatOffsetWidth = br.beatOffsetWidth - 0.6f * bnw;
            br.graceRender->duration = gb.notes.back()->type > 0 ? gb.notes.back()->type : 8;
        };

        const std::vector<Beat>& own = beatsOf(track, m, 0);
        VoiceLayout vl = layoutVoice(own, 0, hasVoices);
        const int first = beatOffset[static_cast<size_t>(m)];
        const int count = static_cast<int>(own.size());

        // Directions of this staff in this measure, applied from the beat they fall in.
        const std::vector<Direction>& dirs = written ? written->directions : noDirections;
        auto beatAt = [&](int64_t tick) {
            int idx = first;
            for (int k = 0; k < count; ++k)
                if (own[static_cast<size_t>(k)].start <= tick) idx = first + k;
            return idx;
        };
        std::vector<std::pair<int, const Direction*>> pending;
        for (const Direction& d : dirs)
            if (d.staff == 0 || d.staff == track.staff) pending.emplace_back(beatAt(d.start), &d);

        int groupStart = 0, gi = 0, groupLeft = vl.groups.empty() ? 0 : vl.groups[0];
        int groupNum = ++groupCounter;
        for (int k = 0; k < count; ++k) {
            const int bi = first + k;
            for (auto& [at, d] : pending) {
                if (at != bi) continue;
                switch (d->kind) {
                case DirectionKind::CrescendoStart:
                case DirectionKind::DiminuendoStart:
                    closeSpan(1, bi > 0 ? bi - 1 : 0);
                    open[1] = Span{d->kind == DirectionKind::CrescendoStart ? 1 : 2, bi, bi};
                    crescendo = d->kind == DirectionKind::CrescendoStart;
                    diminuendo = !crescendo;
                    break;
                case DirectionKind::WedgeStop: {
                    int end = bi;
                    if (own[static_cast<size_t>(k)].start >= d->start && bi > open[1].start && open[1].start >= 0 &&
                        d->start == own[static_cast<size_t>(k)].start && d->start > 0)
                        end = bi - 1;
                    closeSpan(1, end);
                    crescendo = diminuendo = false;
                    break;
                }
                case DirectionKind::OctaveStart: {
                    int size = static_cast<int>(std::abs(d->value));
                    octaveShift = d->value > 0 ? (size >= 15 ? 3 : 1) : (size >= 15 ? 4 : 2);
                    closeSpan(0, bi);
                    open[0] = Span{octaveShift, bi, bi};
                    break;
                }
                case DirectionKind::OctaveStop:
                    closeSpan(0, bi);
                    octaveShift = 0;
                    break;
                case DirectionKind::Dynamic: dynamic = std::clamp(static_cast<int>(d->value), 1, 127); break;
                default: break;
                }
            }
            if (groupLeft == 0) {
                groupStart = k;
                ++gi;
                groupLeft = gi < static_cast<int>(vl.groups.size()) ? vl.groups[static_cast<size_t>(gi)] : 1;
                groupNum = ++groupCounter;
            }
            --groupLeft;
            (void)groupStart;
            const Beat& b = own[static_cast<size_t>(k)];
            BeatRender& br = tr.beatRenderArr[bi];
            writeBeat(br, b, vl.geometry[static_cast<size_t>(k)], vl.notes[static_cast<size_t>(k)], k, bi, groupNum,
                      false);
            br._isGroup = (gi < static_cast<int>(vl.groups.size()) && vl.groups[static_cast<size_t>(gi)] >= 2) ? 1 : 0;
            for (auto& [at, d] : pending)
                if (at == bi && (d->kind == DirectionKind::PedalStart || d->kind == DirectionKind::PedalStop)) {
                    if (d->kind == DirectionKind::PedalStart) br.isPedalStart = 1;
                    else br.isPedalStop = 1;
                }
            writeGrace(br, b);
            tr.beatWidthArr[bi] = br.beatWidth;
            tr.beatWidthOffsetArr[bi] = br.beatOffsetWidth;
            tr.beatTimeArr[bi] = br.beatTime;
            tr.beatTimeOffsetArr[bi] = br.beatOffsetTime;
            tr.data1[bi] = b.notes.empty() ? -1 : b.notes.back()->pitch;
            minUnit = std::max(minUnit, br.duration);
            if (open[1].start >= 0) open[1].end = bi;
            if (open[0].start >= 0) open[0].end = bi;

            bool vib = false, tri = false, ring = false, trem = false;
            for (const Note* n : b.notes) {
                vib |= n->vibrato;
                tri |= n->trill;
                ring |= n->letRing;
                trem |= n->tremolo;
            }
            markRun(2, ring, bi);
            markRun(3, vib, bi);
            markRun(4, tri, bi);
            markRun(5, trem, bi);

            for (const Note* n : b.notes)
                if (!n->lyric.empty()) {
                    std::string text = n->lyric;
                    br.lyrics = a.text(text);
                    LyricsRender lr{};
                    lr.data = br.lyrics;
                    lr.lyricsRenderIndex = static_cast<int32_t>(lyrics.size());
                    lr.beatRenderIndex = bi;
                    lr.lyricsOffsetWidth = br.beatOffsetWidth;
                    lr.lyricsWidth = br.beatWidth;
                    lyrics.push_back(lr);
                    lyricTexts.push_back(text);
                    if (!allLyrics.empty()) allLyrics += ' ';
                    allLyrics += text;
                    break;
                }
        }
        // Chord names and diagrams stand on the beat they fall in.
        if (written) {
            for (const Harmony& h : written->harmonies) {
                if (h.staff != track.staff) continue;
                int bi = beatAt(h.start);
                if (bi >= beatTotal || count == 0) continue;
                BeatRender& br = tr.beatRenderArr[bi];
                ChordRender cr{};
                cr.markName = a.text(h.name);
                br.chordName = br.markName = br.rawName = cr.markName;
                Harmony shaped = h;
                if (shaped.frets.empty() && fretted && (stringNum == 6 || stringNum == 4)) diagramFor(shaped, tuning, capo);
                if (!shaped.frets.empty()) {
                    const Harmony& h = shaped;
                    cr.baseFret = static_cast<uint8_t>(h.firstFret);
                    cr.fretArr = a.make<int8_t>(static_cast<size_t>(diagramStrings));
                    cr.fingerArr = a.make<int8_t>(static_cast<size_t>(diagramStrings));
                    for (int s = 0; s < diagramStrings; ++s) {
                        bool has = static_cast<size_t>(s) < h.frets.size();
                        cr.fretArr[s] = static_cast<int8_t>(has ? h.frets[static_cast<size_t>(s)] : -1);
                        cr.fingerArr[s] = static_cast<int8_t>(has ? h.fingers[static_cast<size_t>(s)] : 0);
                    }
                    br.fretArr = cr.fretArr;
                    br.fingerArr = cr.fingerArr;
                }
                br.chordWidth = 2.2f * bnw;
                cr.chordRenderIndex = static_cast<int32_t>(chords.size());
                cr.beatRenderIndex = bi;
                cr.chordOffsetWidth = br.beatOffsetWidth;
                cr.chordWidth = br.beatWidth;
                chords.push_back(cr);
            }
        }

        // The measure record.
        mr.measureInforIndex = pm.written;
        mr.measureRenderIndex = m;
        mr.numerator = std::max(pm.beats, 1);
        mr.denominator = std::max(pm.beatType, 1);
        mr.numerator1 = static_cast<uint8_t>(mr.numerator);
        mr.denominator1 = static_cast<uint8_t>(mr.denominator);
        mr.tempo = static_cast<int32_t>(std::lround(tl.tempoAt(pm.start)));
        mr.clef = static_cast<uint8_t>(part.percussion ? 1 : clefCode(clef));
        mr.point = {mx, 0};
        mr.scaleX = mr.scaleY = 1;
        mr.key = static_cast<int8_t>(keyCode(fifths, pm.minor));
        mr.length = count;
        mr.beatOffsetLength = first;
        mr.measureOffsetWidth = mx;
        mr.measureWidth = std::max(mEnd - mx, 1.0f);
        mr.measureOffsetTime = static_cast<float>(tl.secondsAt(pm.start));
        mr.measureTime = std::max(static_cast<float>(tl.secondsAt(pm.start + pm.length)) - mr.measureOffsetTime, 1e-4f);
        const int pulsesHere = (mr.denominator == 8 && mr.numerator % 3 == 0 && mr.numerator > 3) ? mr.numerator / 3
                                                                                                  : mr.numerator;
        const int64_t pulseTicks = pm.length > 0 ? std::max<int64_t>(pm.length / std::max(pulsesHere, 1), 1) : 1;
        mr.alterSplitPointArr = a.make<QVTPoint>(static_cast<size_t>(mr.numerator - 1));
        for (int k = 1; k < mr.numerator; ++k) {
            int64_t at = pm.start + pm.length * k / mr.numerator;
            mr.alterSplitPointArr[k - 1] = {xAt(at), 0};
        }
        mr.borderSplitPointArr = a.make<QVTPoint>(2);
        mr.borderSplitPointArr[0] = {mx, 0};
        mr.borderSplitPointArr[1] = {mEnd, 0};
        for (int64_t at = 0; at < pm.length; at += pulseTicks) pulses.push_back(static_cast<int32_t>(pm.start + at));
        mr.lineGroupArr = a.copy(vl.groups);
        mr.lineGroupLength = static_cast<int32_t>(vl.groups.size());
        mr.tupletArr = a.copy(vl.tuplets);
        mr.tupletIndexArr = a.copy(vl.tupletIndex);
        mr.tupletCountArr = a.copy(vl.tupletCount);
        mr.tupletLength = static_cast<int32_t>(vl.tuplets.size());
        mr.triplet = vl.tuplets.empty() ? 0 : 1;
        if (count > 0) {
            mr.numArr = a.make<int32_t>(static_cast<size_t>(count));
            mr.denArr = a.make<int32_t>(static_cast<size_t>(count));
            mr.durationArr = a.make<int32_t>(static_cast<size_t>(count));
            mr.directionArr = a.make<int32_t>(static_cast<size_t>(count));
            mr.beatRenderArr = a.make<BeatRender>(static_cast<size_t>(count));
            mr.beatWidthArr = tr.beatWidthArr + first;
            mr.beatWidthOffsetArr = tr.beatWidthOffsetArr + first;
            mr.beatTimeArr = tr.beatTimeArr + first;
            mr.beatTimeOffsetArr = tr.beatTimeOffsetArr + first;
        }
        int valid = 0, notes = 0;
        bool chord = false;
        for (int k = 0; k < count; ++k) {
            const BeatRender& br = tr.beatRenderArr[first + k];
            mr.beatRenderArr[k] = br;
            mr.numArr[k] = br.numerator;
            mr.denArr[k] = br.denominator;
            mr.durationArr[k] = br.duration;
            mr.directionArr[k] = br.direction;
            valid += br.isEmpty ? 0 : 1;
            notes = std::max(notes, br.length);
            chord |= br.chordName != nullptr;
        }
        // A copied beat points at the same notes, so the table of note pointers stays right.
        mr.validLength = valid;
        mr.isEmpty = valid == 0;
        mr.isMono = valid > 0 && notes == 1;
        mr.isChord = chord;
        tr.emptyMeasureLength += mr.isEmpty;
        tr.monoMeasureLength += mr.isMono;
        tr.chordMeasureLength += mr.isChord;
        tr.validBeatLength += valid;
        tr.standardBeatLength += count;
        if (lead) {
            mr.isBeginRepeat = lead->repeatForward;
            mr.endRepeatNum = static_cast<uint8_t>(std::min(lead->repeatTimes, 255));
            std::vector<uint8_t> endings(lead->endings.begin(), lead->endings.end());
            mr.alternateNumArr = a.copy(endings);
            mr.alternateNumLength = static_cast<uint8_t>(endings.size());
            std::vector<uint8_t> starts, ends;
            if (lead->fine) starts.push_back(1);
            if (lead->segno) starts.push_back(2);
            if (lead->coda) starts.push_back(4);
            if (lead->daCapo) ends.push_back(scoreFine ? 31 : scoreCoda ? 11 : 1);
            if (lead->dalSegno) ends.push_back(scoreFine ? 32 : scoreCoda ? 12 : 2);
            if (lead->toCoda) ends.push_back(4);
            mr.jumpStartArr = a.copy(starts);
            mr.jumpStartLength = static_cast<uint8_t>(starts.size());
            mr.jumpEndArr = a.copy(ends);
            mr.jumpEndLength = static_cast<uint8_t>(ends.size());
        }
        mr.isTie = count > 0 && tr.beatRenderArr[first]._isTie;

        // Extra voices, each a measure of its own beats.
        std::vector<int> shownSlots;
        for (int slot = 1; slot <= kMaxExtraVoices; ++slot)
            if (voiceSounds(track, m, slot)) shownSlots.push_back(slot);
        if (!shownSlots.empty()) {
            mr.voiceNum = static_cast<uint8_t>(shownSlots.size());
            mr.voiceArr = a.make<MeasureRender>(shownSlots.size());
            mr.voiceIndexArr = a.make<uint8_t>(shownSlots.size());
            for (size_t vi = 0; vi < shownSlots.size(); ++vi) {
                const int slot = shownSlots[vi];
                voiceUsed[static_cast<size_t>(slot)] = true;
                const auto& vb = beatsOf(track, m, slot);
                VoiceLayout vv = layoutVoice(vb, slot, true);
                MeasureRender& vm = mr.voiceArr[vi];
                mr.voiceIndexArr[vi] = static_cast<uint8_t>(slot);
                vm = mr;
                vm.voiceNum = 0;
                vm.voiceArr = nullptr;
                vm.voiceIndexArr = nullptr;
                const int vc = static_cast<int>(vb.size());
                vm.length = vc;
                vm.beatOffsetLength = 0;
                vm.lineGroupArr = a.copy(vv.groups);
                vm.lineGroupLength = static_cast<int32_t>(vv.groups.size());
                vm.tupletArr = a.copy(vv.tuplets);
                vm.tupletIndexArr = a.copy(vv.tupletIndex);
                vm.tupletCountArr = a.copy(vv.tupletCount);
                vm.tupletLength = static_cast<int32_t>(vv.tuplets.size());
                vm.beatRenderArr = a.make<BeatRender>(static_cast<size_t>(vc));
                vm.beatWidthArr = a.make<float>(static_cast<size_t>(vc));
                vm.beatWidthOffsetArr = a.make<float>(static_cast<size_t>(vc));
                vm.beatTimeArr = a.make<float>(static_cast<size_t>(vc));
                vm.beatTimeOffsetArr = a.make<float>(static_cast<size_t>(vc));
                vm.numArr = a.make<int32_t>(static_cast<size_t>(vc));
                vm.denArr = a.make<int32_t>(static_cast<size_t>(vc));
                vm.durationArr = a.make<int32_t>(static_cast<size_t>(vc));
                vm.directionArr = a.make<int32_t>(static_cast<size_t>(vc));
                int vvalid = 0;
                int vgroup = 0, vleft = vv.groups.empty() ? 0 : vv.groups[0], vgn = ++groupCounter;
                for (int k = 0; k < vc; ++k) {
                    if (vleft == 0) {
                        ++vgroup;
                        vleft = vgroup < static_cast<int>(vv.groups.size()) ? vv.groups[static_cast<size_t>(vgroup)] : 1;
                        vgn = ++groupCounter;
                    }
                    --vleft;
                    BeatRender& br = vm.beatRenderArr[k];
                    writeBeat(br, vb[static_cast<size_t>(k)], vv.geometry[static_cast<size_t>(k)],
                              vv.notes[static_cast<size_t>(k)], k, k, vgn, false);
                    writeGrace(br, vb[static_cast<size_t>(k)]);
                    vm.beatWidthArr[k] = br.beatWidth;
                    vm.beatWidthOffsetArr[k] = br.beatOffsetWidth;
                    vm.beatTimeArr[k] = br.beatTime;
                    vm.beatTimeOffsetArr[k] = br.beatOffsetTime;
                    vm.numArr[k] = br.numerator;
                    vm.denArr[k] = br.denominator;
                    vm.durationArr[k] = br.duration;
                    vm.directionArr[k] = br.direction;
                    vvalid += br.isEmpty ? 0 : 1;
                }
                vm.validLength = vvalid;
                vm.isEmpty = vvalid == 0;
            }
        }
        tr.measureWidthArr[m] = mr.measureWidth;
        tr.measureWidthOffsetArr[m] = mr.measureOffsetWidth;
    }
    for (int k = 0; k < 6; ++k) closeSpan(k, open[k].end >= 0 ? open[k].end : beatTotal - 1);
    // Spans that the runs above closed with their last beat keep it; the wedge spans were tracked beat by beat.

    tr.minUnitDuration = minUnit;
    std::stable_sort(chords.begin(), chords.end(),
                     [](const ChordRender& x, const ChordRender& y) { return x.beatRenderIndex < y.beatRenderIndex; });
    for (size_t k = 0; k < chords.size(); ++k) chords[k].chordRenderIndex = static_cast<int32_t>(k);
    tr.chordRenderLength = static_cast<int32_t>(chords.size());
    tr.chordRenderArr = a.copy(chords);
    tr.hasChord = !chords.empty();
    tr.chordWidthArr = a.make<float>(chords.size());
    tr.chordWidthOffsetArr = a.make<float>(chords.size());
    for (size_t k = 0; k < chords.size(); ++k) {
        tr.chordWidthArr[k] = chords[k].chordWidth;
        tr.chordWidthOffsetArr[k] = chords[k].chordOffsetWidth;
    }
    tr.lyricsRenderLength = static_cast<int32_t>(lyrics.size());
    tr.lyricsRenderArr = a.copy(lyrics);
    tr.lyricsWidthArr = a.make<float>(lyrics.size());
    tr.lyricsWidthOffsetArr = a.make<float>(lyrics.size());
    for (size_t k = 0; k < lyrics.size(); ++k) {
        tr.lyricsWidthArr[k] = lyrics[k].lyricsWidth;
        tr.lyricsWidthOffsetArr[k] = lyrics[k].lyricsOffsetWidth;
    }
    auto putSpans = [&](const std::vector<SpanRender>& list, SpanRender*& arr, int32_t& length, float*& widths,
                        float*& offsets, int32_t& has) {
        length = static_cast<int32_t>(list.size());
        arr = a.copy(list);
        widths = a.make<float>(list.size());
        offsets = a.make<float>(list.size());
        for (size_t k = 0; k < list.size(); ++k) {
            widths[k] = list[k].width;
            offsets[k] = list[k].offsetWidth;
        }
        has = !list.empty();
    };
    putSpans(spans[0], tr.octaveABRenderArr, tr.octaveABRenderLength, tr.octaveABWidthArr, tr.octaveABWidthOffsetArr,
             tr.hasOctaveAB);
    putSpans(spans[1], tr.crescendoRenderArr, tr.crescendoRenderLength, tr.crescendoWidthArr,
             tr.crescendoWidthOffsetArr, tr.hasCrescendo);
    putSpans(spans[2], tr.letRingRenderArr, tr.letRingRenderLength, tr.letRingWidthArr, tr.letRingWidthOffsetArr,
             tr.hasLetRing);
    putSpans(spans[3], tr.vibratoRenderArr, tr.vibratoRenderLength, tr.vibratoWidthArr, tr.vibratoWidthOffsetArr,
             tr.hasLetVibrato);
    putSpans(spans[4], tr.trillRenderArr, tr.trillRenderLength, tr.trillWidthArr, tr.trillWidthOffsetArr, tr.hasTrill);
    putSpans(spans[5], tr.torusRenderArr, tr.torusRenderLength, tr.torusWidthArr, tr.torusWidthOffsetArr, tr.hasTorus);

    // Tempo marks: one at every pulse of the metre.
    tr.tempoRenderLength = static_cast<int32_t>(pulses.size());
    tr.tempoWidthOffsetArr = a.make<float>(pulses.size());
    for (size_t k = 0; k < pulses.size(); ++k) tr.tempoWidthOffsetArr[k] = xAt(pulses[k]);

    // Micro-beats: every onset of every rendered track, with the beats that start there.
    {
        struct Entry {
            int64_t tick;
            int track, voice, beat;
        };
        std::vector<Entry> entries;
        for (int t : req.tracks) {
            const Track& other = tl.tracks[static_cast<size_t>(t)];
            int beatBase = 0;
            for (int m = 0; m < measures; ++m) {
                const PlayedMeasure& pm = tl.played[static_cast<size_t>(m)];
                const auto& ownBeats = beatsOf(other, m, 0);
                for (size_t k = 0; k < ownBeats.size(); ++k)
                    entries.push_back({pm.start + ownBeats[k].start, t, 0, beatBase + static_cast<int>(k)});
                beatBase += static_cast<int>(ownBeats.size());
                // Voices count in the order the measure lists them.
                int listed = 0;
                for (int slot = 1; slot <= kMaxExtraVoices; ++slot) {
                    if (!voiceSounds(other, m, slot)) continue;
                    const auto& vb = beatsOf(other, m, slot);
                    ++listed;
                    for (size_t k = 0; k < vb.size(); ++k)
                        entries.push_back({pm.start + vb[k].start, t, listed, static_cast<int>(k)});
                }
            }
        }
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.tick < y.tick; });
        std::vector<int64_t> ticks;
        for (const Entry& e : entries)
            if (ticks.empty() || ticks.back() != e.tick) ticks.push_back(e.tick);
        const size_t n = ticks.size();
        tr.microBeatRenderLength = static_cast<int32_t>(n);
        tr.microBeatWidthArr = a.make<float>(n);
        tr.microBeatWidthOffsetArr = a.make<float>(n);
        tr.microBeatTimeArr = a.make<float>(n);
        tr.microBeatTimeOffsetArr = a.make<float>(n);
        tr.microBeatIndexLenArr = a.make<int32_t>(n);
        tr.microBeatIndexArrArr = a.make<int32_t*>(n);
        size_t e = 0;
        for (size_t k = 0; k < n; ++k) {
            int64_t end = k + 1 < n ? ticks[k + 1] : tl.totalTicks;
            tr.microBeatWidthOffsetArr[k] = xAt(ticks[k]);
            tr.microBeatWidthArr[k] = std::max(xAt(end) - xAt(ticks[k]), 1.0f);
            tr.microBeatTimeOffsetArr[k] = static_cast<float>(tl.secondsAt(ticks[k]));
            tr.microBeatTimeArr[k] =
                std::max(static_cast<float>(tl.secondsAt(end)) - tr.microBeatTimeOffsetArr[k], 1e-4f);
            size_t s = e;
            while (e < entries.size() && entries[e].tick == ticks[k]) ++e;
            tr.microBeatIndexLenArr[k] = static_cast<int32_t>(3 * (e - s));
            int32_t* row = a.make<int32_t>(3 * (e - s));
            for (size_t q = s; q < e; ++q) {
                row[3 * (q - s)] = entries[q].track;
                row[3 * (q - s) + 1] = entries[q].voice;
                row[3 * (q - s) + 2] = entries[q].beat;
            }
            tr.microBeatIndexArrArr[k] = row;
        }
    }

    // Lines, when a line width is given: whole measures, as many as fit.
    if (req.lineWidth > 0 && measures > 0) {
        std::vector<int> lines = {0};
        float used = 0;
        for (int m = 0; m < measures; ++m) {
            float w = tr.measureWidthArr[m];
            if (used > 0 && used + w > req.lineWidth) {
                lines.push_back(m);
                used = 0;
            }
            used += w;
        }
        if (req.noTail && lines.size() > 1 && used < req.lineWidth / 3) lines.pop_back();
        tr.multipleLength = static_cast<int32_t>(lines.size());
        tr.multipleIndexArr = a.copy(lines);
    }

    std::vector<int> voices;
    for (int slot = 1; slot <= kMaxExtraVoices; ++slot)
        if (voiceUsed[static_cast<size_t>(slot)]) voices.push_back(slot);
    tr.voiceNum = static_cast<int32_t>(voices.size());
    tr.voiceIndexArr = a.copy(voices);
}

} // namespace

std::vector<int> standardGroups(const std::vector<int>& num, const std::vector<int>& den, int beats, int beatType) {
    const size_t n = num.size();
    auto eighth = [&](size_t i) { return num[i] * 8 == den[i]; };
    if (beats == 4 && beatType == 4) {
        std::vector<int> g = {1, 1, 1, 1};
        int len = 4;
        if (n >= 4) {
            if (eighth(0) && eighth(1) && eighth(2) && eighth(3)) {
                g[0] = 2;
                len = 3;
            }
            if (eighth(n - 1) && eighth(n - 2) && eighth(n - 3) && eighth(n - 4)) {
                g[g[0] == 2 ? 1 : 2] = 2;
                --len;
            }
        }
        g.resize(static_cast<size_t>(len));
        return g;
    }
    if (beats == 2 && beatType == 4) return n == 4 ? std::vector<int>{2} : std::vector<int>{1, 1};
    return {};
}

std::unique_ptr<RenderResult> engrave(const Timeline& timeline, const RenderRequest& request) {
    auto result = std::make_unique<RenderResult>();
    Engraver engraver(timeline, request, *result);
    engraver.run();
    return result;
}

QvtInfor* summarize(const Timeline& t, Arena& a) {
    QvtInfor* info = a.make<QvtInfor>();
    const int n = static_cast<int>(t.tracks.size());
    info->trackNum = n;
    info->measureRenderLength = static_cast<int32_t>(t.played.size());
    info->measureInforLength = static_cast<int32_t>(t.writtenLength.size());
    info->totalTime = static_cast<float>(t.totalSeconds);
    info->tempo = static_cast<int32_t>(std::lround(t.tempo.front().quartersPerMinute));
    int fifths = 0;
    bool minor = false;
    for (const PlayedMeasure& pm : t.played)
        if (pm.written >= 0) {
            fifths = pm.fifths;
            minor = pm.minor;
            break;
        }
    info->key = keyCode(fifths, minor);
    info->instrumentArr = a.make<int32_t>(static_cast<size_t>(n));
    info->presetArr = a.make<int32_t>(static_cast<size_t>(n));
    info->bankArr = a.make<int32_t>(static_cast<size_t>(n));
    info->partArr = a.make<int32_t>(static_cast<size_t>(n));
    info->capoArr = a.make<int32_t>(static_cast<size_t>(n));
    info->stringNumArr = a.make<int32_t>(static_cast<size_t>(n));
    info->tuneArrArr = a.make<int32_t*>(static_cast<size_t>(n));
    info->lyricsTrackIndex = 0;
    bool lyricsFound = false;
    for (int i = 0; i < n; ++i) {
        const Track& tr = t.tracks[static_cast<size_t>(i)];
        const Part& p = t.score.parts[static_cast<size_t>(tr.part)];
        info->instrumentArr[i] = info->presetArr[i] = p.percussion ? 0 : p.program;
        info->bankArr[i] = p.percussion ? 128 : p.bank;
        info->partArr[i] = tr.part;
        info->capoArr[i] = tr.capo;
        info->stringNumArr[i] = static_cast<int32_t>(tr.tuning.size());
        info->tuneArrArr[i] = a.copy(tr.tuning);
        if (!lyricsFound)
            for (const TrackMeasure& tm : tr.measures)
                for (const Beat& b : tm.voices.empty() ? std::vector<Beat>{} : tm.voices[0].beats)
                    for (const Note* note : b.notes)
                        if (!note->lyric.empty() && !lyricsFound) {
                            info->lyricsTrackIndex = i;
                            lyricsFound = true;
                        }
    }
    return info;
}

} // namespace pellomar::score
