/*
 * Turns a timeline and a render request into one score record whose strings and arrays live in the
 * result's arena, and can also summarize a timeline without any layout. The engraver first fixes
 * one horizontal axis: it collects onsets, gives each segment between two onsets a width, adds the
 * widths up and, when a line width is given, cuts the axis into lines. The track writers look
 * their positions up on that axis, so the layout has to be finished before the first track is
 * written. Onsets and their x values are parallel arrays sorted by tick, and every change must
 * keep them in step.
 */
#include "engraver.h"

#include "engraving.h"
#include "notation_rules.h"
#include "track_writer.h"

#include <algorithm>
#include <cmath>

namespace pellomar::score {

using namespace QVTParse_Internal;

// Keeps references to all three arguments, so they must outlive the engraver. The arena is the one
// inside the result, which lets the records live on after the engraver is gone.
Engraver::Engraver(const Timeline& timeline, const RenderRequest& request, RenderResult& out)
    : timeline(timeline), request(request), arena(out.arena), out(out) {}

void Engraver::run() {
    space = request.spaceHeight > 0 ? request.spaceHeight : 30;
    noteWidth = request.baseNoteWidth > 0 ? request.baseNoteWidth : 48;
    layoutX();
    MusicScoreRender& s = out.score;
    Arena& a = arena;
    const int trackNum = static_cast<int>(timeline.tracks.size());
    s.trackNum = trackNum;
    s.trackLength = static_cast<int32_t>(request.tracks.size());
    // Indexed by timeline track number, not by place in the request: asking for tracks 0 and 2 of
    // three leaves record 1 as the arena made it, with trackNum 3 and trackLength 2.
    s.trackRenderArr = a.make<TrackRender>(static_cast<size_t>(trackNum));
    s.indexArr = a.copy(request.tracks);
    s.indexLength = static_cast<int32_t>(request.tracks.size());
    std::vector<int> linear;
    for (const PlayedMeasure& pm : timeline.played) linear.push_back(pm.written);
    s.linearIndexArr = a.copy(linear);
    s.linearLength = static_cast<int32_t>(linear.size());
    s.measureRenderLength = static_cast<int32_t>(timeline.played.size());
    s.measureInforLength = static_cast<int32_t>(timeline.writtenLength.size());
    s.totalTime = static_cast<float>(timeline.totalSeconds);
    s.totalWidth = totalWidth;
    s.speed = 1;
    s._type = request.type;
    // Needs at least one tempo entry in the timeline.
    s.tempo = static_cast<int32_t>(std::lround(timeline.tempo.front().quartersPerMinute));
    const PlayedMeasure* first = firstWritten();
    s.key = static_cast<int8_t>(first ? keyCode(first->fifths, first->minor) : 20);
    s.velocita = 100;
    const Score& sc = timeline.score;
    s.title = a.text(sc.title);
    s.subtitle = a.text(sc.subtitle);
    s.author = a.text(sc.composer);
    s.interpret = a.text(sc.lyricist);
    s.album = a.text(sc.source);
    s.copyright = a.text(sc.copyright);
    s.tablatureAuthor = a.text(sc.arranger);
    s.version = a.text("3.1");
    // The value -1 means "not found yet" during the loop, so the first requested track with lyrics
    // wins. Afterwards it becomes 0, which therefore also stands for a score without lyrics.
    s.lyricsTrackIndex = -1;
    for (int t : request.tracks) {
        TrackWriter(*this, t, s.trackRenderArr[t]).write();
        if (s.lyricsTrackIndex < 0 && s.trackRenderArr[t].lyricsRenderLength > 0) s.lyricsTrackIndex = t;
    }
    if (s.lyricsTrackIndex < 0) s.lyricsTrackIndex = 0;
    // Has to follow the loop, since the track writers append to allLyrics as they go.
    s.lyrics = a.text(allLyrics);
}

// Skips lead-in measures, whose written index is negative. If nothing else is played the first of
// them is returned, and null only when nothing is played at all.
const PlayedMeasure* Engraver::firstWritten() const {
    for (const PlayedMeasure& pm : timeline.played)
        if (pm.written >= 0) return &pm;
    return timeline.played.empty() ? nullptr : &timeline.played.front();
}

// The returned reference stays valid while the engraver lives: lead-in rests are cached by length
// in a std::map, whose entries do not move when others are added. A slot that the measure lacks
// gives the shared empty list, so callers can loop without checking.
const std::vector<Beat>& Engraver::beatsOf(const Track& track, int measure, int slot) const {
    const PlayedMeasure& pm = timeline.played[static_cast<size_t>(measure)];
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

// A voice made of rests alone does not count here, although gatherOnsets still gives its beats a
// place on the axis.
bool Engraver::voiceSounds(const Track& track, int measure, int slot) const {
    if (!slotShown(slot)) return false;
    for (const Beat& b : beatsOf(track, measure, slot))
        if (!b.notes.empty()) return true;
    return false;
}

// An absent list shows every extra voice, while an empty list hides them all. The list {1} shows
// slot 2 besides the main voice.
bool Engraver::slotShown(int slot) const {
    if (slot == 0) return true;
    if (!request.voices) return true;
    // The list names extra voices by index: 0 is the first extra voice (slot 1).
    return std::find(request.voices->begin(), request.voices->end(), slot - 1) != request.voices->end();
}

namespace {

// What a beat asks of the horizontal axis: its natural width over the time it covers, and room in front for its
// grace notes.
struct Demand {
    // Ticks, with the start counted from the beginning of the piece and not of the measure.
    int64_t start, duration;
    float width, gracePad;
};

// Every onset of every rendered track and voice, bar lines and the end included, and what each beat asks.
std::vector<int64_t> gatherOnsets(const Engraver& e, std::vector<Demand>& demands) {
    const Timeline& timeline = e.timeline;
    const float noteWidth = e.noteWidth;
    std::vector<int64_t> points;
    points.reserve(timeline.played.size() * 8);
    // Bar lines are points even where no beat starts, so that looking up a measure's start finds
    // exactly that tick.
    for (const PlayedMeasure& pm : timeline.played) points.push_back(pm.start);
    points.push_back(timeline.totalTicks);
    for (int t : e.request.tracks) {
        const Track& track = timeline.tracks[static_cast<size_t>(t)];
        for (size_t m = 0; m < timeline.played.size(); ++m) {
            const PlayedMeasure& pm = timeline.played[m];
            for (int slot = 0; slot <= kMaxExtraVoices; ++slot) {
                if (!e.slotShown(slot)) continue;
                for (const Beat& b : e.beatsOf(track, static_cast<int>(m), slot)) {
                    points.push_back(pm.start + b.start);
                    float w = widthScale(valueOf(b).divisor) * noteWidth;
                    for (const Note* n : b.notes)
                        if (!n->lyric.empty()) w = std::max(w, static_cast<float>(lyricUnits(n->lyric)) * noteWidth);
                    float pad = b.grace.empty() ? 0.f : 0.6f * noteWidth;
                    demands.push_back({pm.start + b.start, b.duration, w, pad});
                }
            }
        }
    }
    // Beats that start together in several tracks become one point; unique drops only equal
    // neighbours, hence the sort before it.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

// A segment between two onsets is as wide as the widest demand of the beats that cover it, each beat asking for
// its natural width in proportion to the time covered.
std::vector<float> segmentWidths(const std::vector<int64_t>& points, const std::vector<Demand>& demands,
                                 float noteWidth) {
    std::vector<float> widths(points.size() > 0 ? points.size() - 1 : 0, 0.f);
    for (const Demand& d : demands) {
        // Every demand's start was also pushed as a point, so this finds the onset itself.
        size_t s = static_cast<size_t>(std::lower_bound(points.begin(), points.end(), d.start) - points.begin());
        int64_t end = d.start + d.duration;
        // Grace notes stand before their beat, so their room widens the segment in front of it. A
        // beat at the very first onset has no such segment and gets none.
        if (d.gracePad > 0 && s > 0) widths[s - 1] = std::max(widths[s - 1], d.gracePad + 0.5f * noteWidth);
        // A beat 96 wide that lasts 960 ticks and is split after 240 asks 24 of the first segment
        // and 72 of the second. A beat of no duration never enters the loop, which also keeps the
        // division below from dividing by zero.
        for (size_t k = s; k + 1 < points.size() && points[k] < end; ++k) {
            float share = d.width * static_cast<float>(points[k + 1] - points[k]) / static_cast<float>(d.duration);
            widths[k] = std::max(widths[k], share);
        }
    }
    return widths;
}

// A key or time signature that changes at a bar line needs room before the measure's first note.
void addSignatureRoom(const Timeline& timeline, const std::vector<int64_t>& points, std::vector<float>& widths,
                      float space) {
    // Every staff of every part has a key of its own: the room is that of the widest change.
    struct KeyRoom {
        // The first adds up the signs of the old and the new key; the second counts just those old
        // signs that are cancelled.
        int accidentals = 0, naturals = 0;
    };
    // The comparison is between neighbours in played order, so a jump back to a measure in another
    // key gets room as well.
    auto keyAccidentals = [&timeline](const PlayedMeasure& pm, const PlayedMeasure& before) {
        KeyRoom most;
        for (const Part& part : timeline.score.parts) {
            const auto at = [&part](int w) -> const Measure* {
                return w >= 0 && static_cast<size_t>(w) < part.measures.size() ? &part.measures[static_cast<size_t>(w)]
                                                                               : nullptr;
            };
            const Measure *now = at(pm.written), *was = at(before.written);
            // A lead-in measure, or one past the part's end, has no key to compare.
            if (!now || !was) continue;
            for (int staff = 1; staff <= part.staves; ++staff) {
                const int a = was->fifthsOf(staff), b = now->fifthsOf(staff);
                // Naturals for what the old key altered, then the new key's accidentals.
                if (a == b) continue;
                // From three sharps to one cancels two, from three sharps to two flats cancels
                // three, and from one sharp to three cancels none.
                const int naturals =
                    (a > 0) == (b > 0) && b != 0 ? std::max(0, std::abs(a) - std::abs(b)) : std::abs(a);
                if (std::abs(a) + std::abs(b) > most.accidentals) most = {std::abs(a) + std::abs(b), naturals};
            }
        }
        return most;
    };
    for (size_t m = 1; m < timeline.played.size(); ++m) {
        const PlayedMeasure &pm = timeline.played[m], &before = timeline.played[m - 1];
        const KeyRoom key = keyAccidentals(pm, before);
        const bool timeChange = pm.beats != before.beats || pm.beatType != before.beatType;
        if (key.accidentals == 0 && !timeChange) continue;
        const size_t s = static_cast<size_t>(std::lower_bound(points.begin(), points.end(), pm.start) - points.begin());
        if (s == 0 || s > widths.size()) continue;
        // Cancelling naturals stand a little apart, and further from the key after them.
        const float naturalGaps = key.naturals > 0 ? 0.2f * static_cast<float>(key.naturals - 1) + 0.6f : 0.f;
        // The room comes on top of the widths already found, in the segment that ends at the bar
        // line. Two sharps giving way to one flat count 3 signs and 2 naturals: 2.25 + 0.8 + 0.6 =
        // 3.65 staff spaces, or 5.05 if the metre changes too.
        widths[s - 1] += (static_cast<float>(key.accidentals) * 0.75f + naturalGaps) * space +
                         (timeChange ? 1.4f * space : 0.f) + 0.6f * space;
    }
}

} // namespace

// Shared horizontal layout: every onset of every rendered track and voice is a point on one axis, so that
// tracks rendered together share x at equal times.
void Engraver::layoutX() {
    std::vector<Demand> demands;
    onsets = gatherOnsets(*this, demands);
    std::vector<float> widths = segmentWidths(onsets, demands, noteWidth);
    addSignatureRoom(timeline, onsets, widths, space);
    xs.assign(onsets.size(), 0.f);
    float x = 0;
    for (size_t k = 0; k + 1 < onsets.size(); ++k) {
        xs[k] = x;
        // A segment no beat asks for (a gap between voices) still gets room in proportion to its time.
        float w = widths[k] > 0 ? widths[k]
                                : noteWidth * static_cast<float>(onsets[k + 1] - onsets[k]) / kTicksPerQuarter * 0.5f;
        // The floor of 1 keeps xs strictly rising before any line breaks, so different onsets do
        // not fall on one x. A quarter-long gap at a note width of 48 comes to 24.
        x += std::max(w, 1.0f);
    }
    if (!xs.empty()) xs.back() = x;
    totalWidth = x;
    // Reads the unbroken xs and totalWidth, so both must be complete by now.
    breakLines();
}

// Lines, when a line width is given: whole measures, as many as fit. Every line's x starts again at 0, and a line
// that is not the last is spread to the full width.
void Engraver::breakLines() {
    const auto& played = timeline.played;
    if (!(request.lineWidth > 0) || played.empty() || onsets.empty()) return;
    const size_t n = played.size();
    std::vector<float> mx(n + 1);
    // Taken before xs is rewritten below: these are the bar lines' places on the unbroken axis.
    for (size_t m = 0; m < n; ++m) mx[m] = xAt(played[m].start);
    mx[n] = totalWidth;
    lineStartMeasures = {0};
    float used = 0;
    for (size_t m = 0; m < n; ++m) {
        const float w = mx[m + 1] - mx[m];
        // Testing used first lets a measure wider than the line stand on a line by itself instead
        // of leaving an empty line before it. With a width of 700, three measures of 300 break
        // into two and one.
        if (used > 0 && used + w > request.lineWidth) {
            lineStartMeasures.push_back(static_cast<int>(m));
            used = 0;
        }
        used += w;
    }
    // A tail narrower than a third of the line joins the line before. That line is then the last
    // one and keeps its natural width, beyond lineWidth.
    if (request.noTail && lineStartMeasures.size() > 1 && used < request.lineWidth / 3) lineStartMeasures.pop_back();
    const size_t lines = lineStartMeasures.size();
    lineStartTicks.clear();
    lineEnds.clear();
    std::vector<float> starts, scales;
    for (size_t l = 0; l < lines; ++l) {
        const size_t m0 = static_cast<size_t>(lineStartMeasures[l]);
        const size_t m1 = l + 1 < lines ? static_cast<size_t>(lineStartMeasures[l + 1]) : n;
        const float natural = mx[m1] - mx[m0];
        // A line of 600 on a width of 900 is stretched by 1.5, and a single measure of 1200 is
        // squeezed by 0.75.
        const float scale = l + 1 < lines && natural > 0 ? request.lineWidth / natural : 1.f;
        lineStartTicks.push_back(played[m0].start);
        starts.push_back(mx[m0]);
        scales.push_back(scale);
        lineEnds.push_back(natural * scale);
    }
    for (size_t k = 0; k < onsets.size(); ++k) {
        // Finds the last line that starts at or before the onset, so an onset on a break belongs
        // to the new line, at x 0. Code that needs the right edge of the line before has to ask
        // xEndAt.
        size_t l = static_cast<size_t>(std::upper_bound(lineStartTicks.begin(), lineStartTicks.end(), onsets[k]) -
                                       lineStartTicks.begin());
        l = l == 0 ? 0 : l - 1;
        xs[k] = (xs[k] - starts[l]) * scales[l];
    }
    // Lookups past the last onset return totalWidth, so it must be in the last line's coordinates.
    totalWidth = lineEnds.back();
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
    // Without a written measure the key stays at no accidentals, major.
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
        // Percussion gets preset 0 in bank 128, whatever program and bank the part names.
        info->instrumentArr[i] = info->presetArr[i] = p.percussion ? 0 : p.program;
        info->bankArr[i] = p.percussion ? 128 : p.bank;
        info->partArr[i] = tr.part;
        info->capoArr[i] = tr.capo;
        info->stringNumArr[i] = static_cast<int32_t>(tr.tuning.size());
        info->tuneArrArr[i] = a.copy(tr.tuning);
        // The first track with a lyric in its main voice wins, out of all tracks and not just
        // rendered ones. The index stays 0 when there is none.
        if (!lyricsFound)
            for (const TrackMeasure& tm : tr.measures) {
                if (tm.voices.empty()) continue;
                for (const Beat& b : tm.voices[0].beats)
                    for (const Note* note : b.notes)
                        if (!note->lyric.empty() && !lyricsFound) {
                            info->lyricsTrackIndex = i;
                            lyricsFound = true;
                        }
            }
    }
    return info;
}

} // namespace pellomar::score
