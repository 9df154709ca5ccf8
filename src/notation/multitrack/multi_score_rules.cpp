/*
 * Works out the layout of a multi-track score as plain functions over render data: which tracks
 * get a row and how tall it is, how measures break into lines and pages, and how positions, times
 * and measures map back to lines and micro-beats. The lookups by x, y and measure read the
 * LineInfor records in the form buildLines fills them, so a change to its index ranges or
 * positions reaches them too. Chord tabs take a separate path: chordTabBeats merges two tracks
 * into one beat list and chordTabLines cuts that list into lines. No state is kept between calls;
 * results depend on the arguments alone.
 */
#include "notation/multitrack/multi_score_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace pellomar::MultiScore {

namespace {

// Bounds-checked read: a negative or too large index gives the fallback instead of failing.
// Callers below rely on this for short arrays, so a missing entry usually reads as 0 and is judged
// as that value.
int at(const Array<int>& a, int i, int fallback = 0) { return i >= 0 && i < a.count() ? a[size_t(i)] : fallback; }

// Starts from 0, so the result is never negative and a track without beats gives 0. smallestY
// mirrors this and is never positive.
float largestY(const TrackRender& track) {
    float y = 0;
    for (const BeatRender& b : track.beatRenderArr) y = std::max({y, b.startY, b.endY});
    return y;
}

float smallestY(const TrackRender& track) {
    float y = 0;
    for (const BeatRender& b : track.beatRenderArr) y = std::min({y, b.startY, b.endY});
    return y;
}

// Copies the list of one effect kind into a common array so buildLines can treat all kinds in one
// loop. A kind without a case yields an empty array, which buildLines skips.
const Array<SpanRender> spansOf(const TrackRender& t, int kind) {
    std::vector<SpanRender> out;
    auto copy = [&out](const auto& arr) {
        for (const SpanRender& s : arr) out.push_back(s);
    };
    switch (static_cast<EffectKind>(kind)) {
    case EffectKind::OctaveAB: copy(t.octaveABRenderArr); break;
    case EffectKind::Crescendo: copy(t.crescendoRenderArr); break;
    case EffectKind::LetRing: copy(t.letRingRenderArr); break;
    case EffectKind::Vibrato: copy(t.vibratoRenderArr); break;
    case EffectKind::Trill: copy(t.trillRenderArr); break;
    case EffectKind::Torus: copy(t.torusRenderArr); break;
    }
    return Array<SpanRender>(std::move(out));
}

} // namespace

// Instruments below 11 are never tabs, which also covers a missing instrument entry since it reads
// as 0. From 24 to 32, and 106, are always tabs; the others depend on having fewer than 9 strings.
// Instrument 40 with 4 strings gives true, with 10 strings false.
bool showAsGuitarTabs(const QvtInfor& info, int trackIndex) {
    const int i = at(info.instrumentArr, trackIndex);
    if (i < 11) return false;
    if ((i >= 24 && i <= 32) || i == 106) return true;
    return at(info.stringNumArr, trackIndex) < 9;
}

// Fills the shown list in the order the rows are added, main row first and extras after it. A
// mainTrackIndex of -1 means none was given; the branches then pick a track themselves or fall
// back to track 0.
TrackSetUp trackSetUp(const QvtInfor& info, ScoreType scoreType, int mainTrackIndex, bool showJianpu,
                      bool showLyrics, int trainerTrack) {
    TrackSetUp s;
    const bool given = mainTrackIndex != -1;
    const int L = info.lyricsTrackIndex;
    auto add = [&s](int track, TrackType type) { s.shown.emplace_back(track, type); };
    auto tabExtras = [&] {
        if (L > 0 && showJianpu) add(L, TrackType::NumberedNotation);
        if (L != -1 && showLyrics) add(L, TrackType::Lyrics);
    };
    switch (scoreType) {
    case ScoreType::MusicalNotation: {
        std::vector<int> candidates;
        // A track without an instrument entry reads as 0 and so counts as a candidate.
        for (int i = 0; i < info.trackNum; ++i)
            if (at(info.instrumentArr, i) <= 9) candidates.push_back(i);
        for (int c : candidates)
            if (at(info.partArr, c) == 1) s.pianoParts.push_back(c);
        if (candidates.empty()) {
            add(0, TrackType::MusicalNotation);
            break;
        }
        s.mainTrack = candidates[0];
        // Tracks marked as part 1 take precedence over the other candidates, and at most two
        // staves are shown. With candidates 0, 2 and 3 of which 2 and 3 are marked, rows 2 and 3
        // are shown; with no marks it would be 0 and 2.
        const std::vector<int>& from = s.pianoParts.empty() ? candidates : s.pianoParts;
        for (size_t k = 0; k < std::min<size_t>(2, from.size()); ++k) add(from[k], TrackType::MusicalNotation);
        break;
    }
    case ScoreType::GuitarTabs:
        if (given) {
            s.mainTrack = mainTrackIndex;
            add(mainTrackIndex,
                showAsGuitarTabs(info, mainTrackIndex) ? TrackType::GuitarTabs : TrackType::MusicalNotation);
        } else {
            // Without a given track the first one that qualifies as tabs wins. If none does, track
            // 0 is shown as an ordinary staff and mainTrack keeps its default.
            int tab = -1;
            for (int i = 0; i < info.trackNum && tab < 0; ++i)
                if (showAsGuitarTabs(info, i)) tab = i;
            if (tab >= 0) {
                s.mainTrack = tab;
                add(tab, TrackType::GuitarTabs);
            } else {
                add(0, TrackType::MusicalNotation);
            }
        }
        tabExtras();
        break;
    case ScoreType::NumberedNotation:
        if (!given) {
            add(0, TrackType::NumberedNotation);
            break;
        }
        s.mainTrack = mainTrackIndex;
        add(mainTrackIndex, TrackType::NumberedNotation);
        if (L != -1 && showLyrics) add(L, TrackType::Lyrics);
        break;
    case ScoreType::ChordTabs:
        if (given) s.mainTrack = mainTrackIndex;
        add(s.mainTrack, TrackType::ChordName);
        // Here the lyrics row depends only on a lyrics track being present; showLyrics is not
        // consulted, unlike in the other score types.
        if (L != -1) add(L, TrackType::Lyrics);
        s.topMargin = 500;
        s.topTitlePosY = -150;
        break;
    case ScoreType::ZqTrainer:
        s.mainTrack = trainerTrack;
        add(trainerTrack, TrackType::GuitarTabs);
        s.topMargin = 30;
        s.topTitlePosY = -150;
        break;
    case ScoreType::JazzDrum:
        if (given) {
            s.mainTrack = mainTrackIndex;
            add(mainTrackIndex, TrackType::JazzDrum);
            if (L != -1 && showLyrics) add(L, TrackType::Lyrics);
        } else {
            add(0, TrackType::JazzDrum);
        }
        s.topMargin = 100;
        s.topTitlePosY = -50;
        break;
    }
    return s;
}

// Splits a row's height into the room above, the content and the room below. s is the distance
// between staff lines, and chordRoom replaces the plain top margin when the track has chords.
TrackHeights trackHeights(TrackType type, const TrackRender& track, ScoreType scoreType, float s, float chordRoom) {
    TrackHeights h;
    const bool chords = track.hasChord == 1;
    const bool numberedScore = scoreType == ScoreType::NumberedNotation;
    switch (type) {
    case TrackType::MusicalNotation:
    case TrackType::JazzDrum:
        h.lines = 5;
        h.content = 4 * s;
        // Notes above the staff need whatever exceeds its 4 gaps, but the margin never drops below
        // the chord room or one gap. With s = 10 and a largest y of 55 the notes need 15, so
        // without chords the top is max(15, 10) = 15.
        h.top = std::max(largestY(track) - 4 * s, chords ? chordRoom : s);
        if (type == TrackType::JazzDrum) h.top += 20;
        // Capping at -s before taking the absolute value keeps at least one gap below the staff.
        // With s = 10, a smallest y of -25 gives 25 and a smallest y of 0 gives 10.
        h.bottom = std::abs(std::min(smallestY(track), -s));
        break;
    case TrackType::GuitarTabs:
        h.lines = track.stringNum;
        h.content = static_cast<float>(track.stringNum - 1) * s;
        h.top = chords ? chordRoom * 0.75f : s;
        h.bottom = 2 * s;
        break;
    case TrackType::NumberedNotation: {
        h.lines = 2;
        int notes = 0;
        // The row must fit its fullest beat, so the largest note count decides and empty beats are
        // left out. Three notes give 90, or 120 in a numbered score with its extra 30.
        for (const BeatRender& b : track.beatRenderArr)
            if (!b.isEmpty) notes = std::max(notes, b.noteRenderArr.count());
        h.content = 30.f * static_cast<float>(notes) + (numberedScore ? 30 : 0);
        h.top = (chords ? chordRoom : 0) + (numberedScore ? 20 : 0);
        h.bottom = numberedScore ? 10 : 0;
        break;
    }
    case TrackType::ChordName:
        h.lines = 2;
        h.content = 30;
        break;
    case TrackType::Lyrics:
        h.lines = 2;
        h.content = 40;
        break;
    }
    return h;
}

// The flat list holds triples of track, voice and beat. The integer division drops an incomplete
// triple at the end, so 7 values give 2 entries.
MicroBeatEntries microBeatEntries(const Array<int>& list) {
    MicroBeatEntries e;
    const int n = list.count() / 3;
    for (int k = 0; k < n; ++k) {
        e.track.push_back(list[size_t(3 * k)]);
        e.voice.push_back(list[size_t(3 * k + 1)]);
        e.beat.push_back(list[size_t(3 * k + 2)]);
    }
    return e;
}

// Walks the lines once, top to bottom, handing each one its measures, micro-beats, beats, chords,
// syllables and span marks. The breaks come from the first track; the others are cut at the same
// measures. The pointers in tracks are dereferenced unchecked, so none may be null.
Lines buildLines(const TrackRender& first, const std::vector<const TrackRender*>& tracks, const LineLayout& layout) {
    Lines out;
    const int lineCount = first.multipleLength;
    const int n = static_cast<int>(tracks.size());
    const float h = layout.lineHeight;
    float y = layout.topMargin;
    int page = 0, k = 0;
    const int micro = first.microBeatRenderLength;
    // One cursor per track, kept across lines: each line resumes where the previous one stopped.
    // The lines must therefore be built in order.
    std::vector<int> beatCursor(size_t(n), 0), chordCursor(size_t(n), 0), lyricCursor(size_t(n), 0);
    std::vector<std::array<int, kEffectKinds>> spanCursor(tracks.size());
    std::vector<std::array<Array<SpanRender>, kEffectKinds>> spans(tracks.size());
    for (int t = 0; t < n; ++t) {
        spanCursor[size_t(t)].fill(0);
        for (int kind = 0; kind < kEffectKinds; ++kind) spans[size_t(t)][size_t(kind)] = spansOf(*tracks[size_t(t)], kind);
    }
    for (int i = 0; i < lineCount; ++i) {
        // A line whose bottom would touch or pass the view's bottom opens a new page. With a view
        // of 1000, a top margin of 100 and lines of 300, lines sit at 100 and 400; the third would
        // end at exactly 1000 and moves to pageTop on the next page.
        if (layout.pages && layout.viewHeight <= y + h) {
            ++page;
            y = layout.pageTop;
        }
        LineInfor L;
        L.page = page;
        L.index = i;
        L.lineHeight = h;
        L.linePositionY = y;
        L.measureStartIndex = at(first.multipleIndexArr, i);
        // A line ends one measure before the next line begins; the last line runs to the track's
        // final measure.
        L.measureEndIndex = i + 1 < lineCount ? at(first.multipleIndexArr, i + 1) - 1 : first.measureRenderLength - 1;
        // A micro-beat offset that is not above 0 marks the start of a new line. For offsets 0,
        // 40, 80, 0, 50 the first line covers 0 to 2 and k moves to 3, then the second covers 3 to
        // 4.
        L.microBeatStartIndex = L.microBeatEndIndex = k;
        int next = k + 1;
        while (next < micro && first.microBeatWidthOffsetArr[size_t(next)] > 0) L.microBeatEndIndex = next++;
        if (next < micro) k = next;
        L.beatStartIndexArr.assign(size_t(n), 0);
        L.beatEndIndexArr.assign(size_t(n), 0);
        // -1 marks a line without chords or syllables on that track; range overwrites it only when
        // it finds one.
        L.chordStartIndexArr.assign(size_t(n), -1);
        L.chordEndIndexArr.assign(size_t(n), -1);
        L.lyricsStartIndex.assign(size_t(n), -1);
        L.lyricsEndIndex.assign(size_t(n), -1);
        // Each effect has 2n lists: the first n hold what each track shows on this line, the
        // second n hold the remainders waiting for the next line. Hence the index t + n below.
        for (auto& lists : L.effectLists) lists.assign(size_t(2 * n), {});
        for (int t = 0; t < n; ++t) {
            const TrackRender& tr = *tracks[size_t(t)];
            const size_t T = size_t(t);
            // Beats of the line's measures.
            L.beatStartIndexArr[T] = beatCursor[T];
            int& bc = beatCursor[T];
            int last = -1;
            for (int b = bc; b < tr.beatRenderArr.count(); ++b) {
                const BeatRender& beat = tr.beatRenderArr[size_t(b)];
                if (beat.measureRenderIndex > L.measureEndIndex) break;
                last = beat.beatRenderIndex;
                L.beatEndIndexArr[T] = last;
            }
            // The cursor is an array position but is advanced from beatRenderIndex, so each beat's
            // index must equal its place in the array. A line without beats leaves the cursor
            // where it was.
            if (last >= 0) bc = last + 1;
            const int b0 = L.beatStartIndexArr[T], b1 = L.beatEndIndexArr[T];
            // Chords and syllables on those beats; the first one found also ends the range.
            auto range = [&](const auto& items, int& cursor, int& start, int& end, auto beatOf, auto indexOf) {
                if (cursor >= items.count()) return;
                const int beat0 = beatOf(items[size_t(cursor)]);
                // If the next item lies outside this line's beats, the cursor stays put and the
                // range keeps its -1 values.
                if (beat0 < b0 || beat0 > b1) return;
                start = cursor;
                for (int c = cursor; c < items.count() && beatOf(items[size_t(c)]) <= b1; ++c) {
                    end = indexOf(items[size_t(c)]);
                    // Like the beat cursor, this needs every item's own index to match its
                    // position in the array.
                    cursor = end + 1;
                }
            };
            if (tr.hasChord || !tr.chordRenderArr.empty())
                range(tr.chordRenderArr, chordCursor[T], L.chordStartIndexArr[T], L.chordEndIndexArr[T],
                      [](const ChordRender& c) { return c.beatRenderIndex; },
                      [](const ChordRender& c) { return c.chordRenderIndex; });
            range(tr.lyricsRenderArr, lyricCursor[T], L.lyricsStartIndex[T], L.lyricsEndIndex[T],
                  [](const LyricsRender& l) { return l.beatRenderIndex; },
                  [](const LyricsRender& l) { return l.lyricsRenderIndex; });
            // Span marks: those the line before carried over, then the ones that start here.
            for (int kind = 0; kind < kEffectKinds; ++kind) {
                const Array<SpanRender>& arr = spans[T][size_t(kind)];
                if (arr.empty()) continue;
                auto& lists = L.effectLists[size_t(kind)];
                // Remainders are placed ahead of the line's own spans, then cleared from the
                // previous line so that they are held in one place only. From the second line on,
                // out.lines is never empty, so back() is valid.
                if (i > 0) {
                    auto& carried = out.lines.back().effectLists[size_t(kind)][size_t(t + n)];
                    lists[T].insert(lists[T].end(), carried.begin(), carried.end());
                    carried.clear();
                }
                int& sc = spanCursor[T][size_t(kind)];
                const bool torus = static_cast<EffectKind>(kind) == EffectKind::Torus;
                while (sc < arr.count()) {
                    const SpanRender& span = arr[size_t(sc)];
                    if (span.beatRenderStartIndex > b1 || span.beatRenderStartIndex < b0) break;
                    lists[T].push_back(span);
                    ++sc;
                    // A span ending exactly on the line's last beat is finished, except for a
                    // torus, which also gets a remainder in that case.
                    if (span.beatRenderEndIndex > b1 || (torus && span.beatRenderEndIndex >= b1)) {
                        SpanRender rest = span;
                        // Shifts the start into the next line's coordinates. With a line width of
                        // 1000, a span starting at 900 continues there at -100, left of the line's
                        // beginning.
                        rest.offsetWidth -= layout.multipleWidth;
                        lists[size_t(t + n)].push_back(rest);
                        break;
                    }
                }
            }
        }
        // Stored before y advances, so offsets[i] equals the linePositionY of line i.
        out.offsets.push_back(y);
        out.lines.push_back(std::move(L));
        y += h;
    }
    out.totalHeight = y + layout.bottomMargin;
    return out;
}

// Each micro-beat owns the stretch from its offset up to, but not including, the next one. With
// offsets 0, 40 and 80, x = 50 gives the second micro-beat and x = 80 the third.
int microBeatOfX(const LineInfor& line, const Array<float>& offsets, float x) {
    int lastAtOrBefore = -1;
    for (int i = line.microBeatStartIndex; i <= line.microBeatEndIndex && i < offsets.count(); ++i) {
        if (offsets[size_t(i)] > x) continue;
        lastAtOrBefore = i;
        // The last micro-beat takes everything to its right. The entry after it belongs to the
        // next line, where offsets start over, so comparing with it would be meaningless.
        const bool lastOfLine = i == line.microBeatEndIndex || i + 1 >= offsets.count();
        if (lastOfLine || x < offsets[size_t(i + 1)]) return i;
    }
    return std::max(lastAtOrBefore, 0);
}

int lineOfY(const std::vector<LineInfor>& lines, float y) {
    int found = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].linePositionY > y) continue;
        found = static_cast<int>(i);
        if (i + 1 == lines.size() || lines[i + 1].linePositionY > y) return found;
    }
    return found;
}

// Finds the scroll offset that puts a line at the top without leaving needless blank space after
// the last line. Returns 0 for the first line, an index out of range, or content that fits the
// view.
float lineToTopOffset(const std::vector<LineInfor>& lines, int line, float viewHeight, float totalHeight) {
    if (line <= 0 || line >= static_cast<int>(lines.size()) || totalHeight <= viewHeight) return 0;
    const float lastBottom = lines.back().linePositionY + lines.back().lineHeight;
    float offset = lines[size_t(line)].linePositionY;
    for (int i = line; i > 0 && lines[size_t(i)].linePositionY + viewHeight >= lastBottom; --i)
        offset = lines[size_t(i)].linePositionY;
    return offset;
}

// Raises the offset just enough to show the line's bottom and never lowers it. For a line from 700
// to 1000 in a view of 600, an offset of 200 becomes 400 while 500 stays. The inner min keeps a
// line taller than the view aligned to its top instead of scrolling past it.
float lineKeptWhole(const LineInfor& line, float offset, float viewHeight) {
    return std::max(offset, std::min(line.linePositionY + line.lineHeight - viewHeight, line.linePositionY));
}

int microBeatAtTime(const Array<float>& startTimes, float time) {
    int found = 0;
    for (int i = 0; i < startTimes.count() && startTimes[size_t(i)] < time; ++i) found = i;
    return found;
}

// The position flag chooses between the place in the vector and the line's own index; for lines
// straight from buildLines the two are equal. A measure found in no line gives 0.
int lineOfMeasure(const std::vector<LineInfor>& lines, int measure, bool position) {
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].measureStartIndex <= measure && measure <= lines[i].measureEndIndex)
            return position ? static_cast<int>(i) : lines[i].index;
    return 0;
}

float autoScrollSpeedOf(float contentHeight, float totalTime, float speed) {
    // Written as a negation so that a NaN duration is rejected along with zero and negative ones.
    if (!(totalTime > 0)) return 0;
    const float s = std::clamp(speed, 0.f, 1.f);
    // The divisor falls from 5 at speed 0 to 1 at speed 1. A height of 6000 over 60 seconds
    // scrolls at 20 per second at the slowest and 100 at the fastest.
    return contentHeight / totalTime / (6 - (s * 4 + 1));
}

// Maps tempos 40 to 200 onto speeds 0 to 1 and clamps the rest. Tempo 120 gives 0.5, hence a
// divisor of 3.
float autoScrollSpeed(float contentHeight, float totalTime, int tempo) {
    const float t = static_cast<float>(std::clamp(tempo, 40, 200));
    return autoScrollSpeedOf(contentHeight, totalTime, (t - 40) / 160);
}

// Returns how far to move left from the start of measure m, as a value that is normally negative,
// using the room after the last beat of the measure before. The first measure and indices out of
// range give 0.
float splitX(const TrackRender& track, int m, float baseNoteWidth, float w, const std::vector<int>& voiceShowArr) {
    if (m < 0 || m >= track.measureRenderArr.count()) return 0;
    const MeasureRender& M = track.measureRenderArr[size_t(m)];
    if (M.measureRenderIndex == 0) return 0;
    const int before = M.beatOffsetLength - 1;
    if (before < 0 || before >= track.beatRenderArr.count()) return 0;
    const BeatRender& L = track.beatRenderArr[size_t(before)];
    float c = L.beatWidth - w;
    const float d = L.beatOffsetWidth;
    const int p = M.measureRenderIndex - 1;
    if (p >= 0 && p < track.measureRenderArr.count()) {
        const MeasureRender& P = track.measureRenderArr[size_t(p)];
        for (int v = 0; v < P.voiceNum && v < P.voiceArr.count() && v < P.voiceIndexArr.count(); ++v) {
            const int voice = P.voiceIndexArr[size_t(v)];
            // Voices that are out of range or have a negative entry in voiceShowArr have no say in
            // the available room.
            if (voice < 0 || voice >= static_cast<int>(voiceShowArr.size()) || voiceShowArr[size_t(voice)] < 0) continue;
            const auto& beats = P.voiceArr[size_t(v)].beatRenderArr;
            if (beats.empty()) continue;
            const auto& V = beats[beats.size() - 1];
            if (d < P.measureOffsetWidth + V.beatOffsetMeasureWidth) c = V.beatWidth - w;
        }
    }
    // Uses the note width when it fits in half the room, otherwise half the room. With a note
    // width of 20 and w = 10, a beat 50 wide leaves 40 and gives -20; one 30 wide leaves 20 and
    // gives -10.
    return baseNoteWidth <= c / 2 ? -baseNoteWidth : -c / 2;
}

PercussionInfor drumKitTable() {
    // Each pair is a pitch and its position. Some pitches appear twice with the same position, so
    // a search from either end finds the same answer; keep the repeats equal when editing.
    static const int pairs[][2] = {{36, 1}, {38, 5}, {42, 9},  {45, 3},  {48, 6}, {50, 7}, {51, 8}, {55, 10},
                                   {37, 5}, {91, 5}, {92, 9},  {46, 9},  {44, -1}, {35, 0}, {36, 1}, {50, 7},
                                   {48, 6}, {47, 4}, {45, 3},  {43, 2},  {93, 8}, {51, 8}, {53, 8}, {55, 10},
                                   {52, 11}, {49, 10}, {57, 9}, {99, 7}, {56, 8}, {102, 9}};
    std::vector<int> pitches, positions;
    for (const auto& p : pairs) {
        pitches.push_back(p[0]);
        positions.push_back(p[1]);
    }
    PercussionInfor kit;
    kit.instrumentArr = Array<int>({118});
    kit.presetArr = Array<int>({118});
    kit.bankArr = Array<int>({0});
    kit.stringNumArr = Array<int>({5});
    // The nested arrays hold a single kit at index 0, matching the single entries of the arrays
    // above; pitch and position at the same inner index belong together.
    kit.pitchArrArr = Array<Array<int>>({Array<int>(pitches)});
    kit.positionArrArr = Array<Array<int>>({Array<int>(positions)});
    return kit;
}

// The separator keeps keys distinct: track 1 beat 12 gives "1-12", track 11 beat 2 gives "11-2".
std::string beatKey(int track, int beat) { return std::to_string(track) + "-" + std::to_string(beat); }

std::string voiceBeatKey(int line, int track, int measure, int voice, int beat) {
    return std::to_string(line) + "-" + std::to_string(track) + "-" + std::to_string(measure) + "-" +
           std::to_string(voice) + "-" + std::to_string(beat);
}

bool handPlays(HandMode hand, int track, int upperTrack, int lowerTrack) {
    switch (hand) {
    case HandMode::RightHand: return track == upperTrack;
    case HandMode::LeftHand: return track == lowerTrack;
    case HandMode::Hands: return true;
    }
    // Reached only by a value outside the listed hands, which is treated like both hands.
    return true;
}

// ---- Chord-tab lines.

bool isNoLyricsNoChordBeat(const BeatRender& beat) { return beat.lyrics.empty(); }

// Counts the unbroken run starting at pos itself, so a sung beat at pos gives 0. Only the lyrics
// are tested: a beat with just a chord name still counts towards the run. A negative pos is taken
// as 0, and one past the end gives 0.
int nextNoLyricsNoChordBeatCount(int pos, const std::vector<BeatRender>& beats) {
    int n = 0;
    for (int i = std::max(pos, 0); i < static_cast<int>(beats.size()) && isNoLyricsNoChordBeat(beats[size_t(i)]); ++i)
        ++n;
    return n;
}

// Here a chord name alone keeps the run going, while an empty beat ends it whatever it carries.
int nextContinuouslyLyricsCount(int pos, const std::vector<BeatRender>& beats) {
    int n = 0;
    for (int i = std::max(pos, 0); i < static_cast<int>(beats.size()); ++i) {
        const BeatRender& b = beats[size_t(i)];
        if (b.isEmpty == 1 || (b.lyrics.empty() && b.markName.empty())) break;
        ++n;
    }
    return n;
}

// Counts over the whole line, gaps included, rather than a consecutive run.
int alreadyHasLyricsCount(const std::vector<BeatRender>& beats) {
    return static_cast<int>(std::count_if(beats.begin(), beats.end(), [](const BeatRender& b) {
        return !isNoLyricsNoChordBeat(b);
    }));
}

// Goes through the main track's micro-beats and emits at most one beat for each. The recorded
// length counts integers, three per entry, so 6 to 8 means two beats and 3 to 5 means one; other
// lengths emit nothing.
std::vector<BeatRender> chordTabBeats(const TrackRender& mainTrack, const TrackRender& lyricsTrack, int mainIndex,
                                      int lyricsIndex) {
    std::vector<BeatRender> out;
    auto beatOf = [&](int track, int beat) -> const BeatRender* {
        // Any track other than these two resolves to null. When both indices are the same, the
        // lyrics track is the one read.
        const TrackRender* t = track == lyricsIndex ? &lyricsTrack : track == mainIndex ? &mainTrack : nullptr;
        if (!t || beat < 0 || beat >= t->beatRenderArr.count()) return nullptr;
        return &t->beatRenderArr[size_t(beat)];
    };
    for (int m = 0; m < mainTrack.microBeatIndexArrArr.count(); ++m) {
        const Array<int>& list = mainTrack.microBeatIndexArrArr[size_t(m)];
        const int c = m < mainTrack.microBeatIndexLenArr.count() ? mainTrack.microBeatIndexLenArr[size_t(m)]
                                                                  : list.count();
        const MicroBeatEntries e = microBeatEntries(list);
        // The recorded length may disagree with the list itself, so the entry count is checked as
        // well before two entries are read.
        if (c >= 6 && c <= 8 && e.count() >= 2) {
            // Two beats start here: the lyrics track's gives the beat, the other its chord name.
            const int base = e.track[0] == lyricsIndex ? 0 : 1;
            const BeatRender* beat = beatOf(e.track[size_t(base)], e.beat[size_t(base)]);
            const BeatRender* chord = beatOf(e.track[size_t(1 - base)], e.beat[size_t(1 - base)]);
            if (!beat) continue;
            BeatRender item = *beat;
            // A missing chord beat only leaves the name blank, whereas a missing lyrics beat drops
            // the whole item.
            item.markName = chord ? chord->markName : std::string();
            out.push_back(std::move(item));
        } else if (c >= 3 && c <= 5 && e.count() >= 1) {
            const BeatRender* beat = beatOf(e.track[0], e.beat[0]);
            if (!beat) continue;
            BeatRender item = *beat;
            // The main track's syllables are not the singer's, unless it is the lyrics track itself.
            if (e.track[0] != lyricsIndex) item.lyrics.clear();
            out.push_back(std::move(item));
        }
    }
    return out;
}

// Cuts the beats in one pass, deciding before each beat whether the line so far is complete. A
// beat that triggers a cut therefore opens the next line. linesBefore may be null; otherwise it
// receives the line count before leading unsung lines are removed.
std::vector<std::vector<BeatRender>> chordTabLines(const std::vector<BeatRender>& beats, int* linesBefore) {
    std::vector<std::vector<BeatRender>> lines;
    std::vector<BeatRender> line;
    int lineStart = 1;
    bool sung = false;
    auto close = [&](int measure) {
        // The clear after the move brings line back to a known empty state before it is filled
        // again.
        lines.push_back(std::move(line));
        line.clear();
        lineStart = measure;
        sung = false;
    };
    for (int i = 0; i < static_cast<int>(beats.size()); ++i) {
        const BeatRender& b = beats[size_t(i)];
        if (b.isEmpty == 1) {
            // An empty beat ends a line only if something was sung since the last cut, so
            // consecutive empty beats gather on one line instead of making one each.
            if (sung) close(b.measureRenderIndex);
            line.push_back(b);
            sung = false;
            continue;
        }
        const int gap = nextNoLyricsNoChordBeatCount(i, beats);
        const int had = alreadyHasLyricsCount(line);
        bool closes = false;
        // On a sung beat, or with fewer than 3 sung beats so far, only length matters: a line
        // begun in measure 1 is cut at measure 4.
        if (gap == 0 || had < 3) {
            closes = b.measureRenderIndex > lineStart + 2;
        } else {
            const int run = nextContinuouslyLyricsCount(i + gap, beats);
            // After a pause the cut depends on what follows. A single silent beat needs a long
            // line: with 6 sung beats, a following run of 4 stays and 5 cuts. A longer pause is
            // cut once 3 beats follow.
            closes = gap == 1 ? (had >= 10 && run >= 3) || (had >= 5 && run >= 5) : run >= 3;
        }
        if (closes) close(b.measureRenderIndex);
        line.push_back(b);
        if (!b.lyrics.empty()) sung = true;
    }
    // The open line is added even when empty, so an empty beat list reports 1 line and then
    // returns none.
    lines.push_back(std::move(line));
    if (linesBefore) *linesBefore = static_cast<int>(lines.size());
    // Only the lines before the first sung one are dropped; unsung lines further down stay. Of 8
    // lines with 2 unsung at the start, linesBefore gets 8 and 6 are returned. If nothing is sung,
    // the result is empty.
    std::size_t first = 0;
    while (first < lines.size() && alreadyHasLyricsCount(lines[first]) == 0) ++first;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
    return lines;
}

} // namespace pellomar::MultiScore
