/*
 * Breaks one track of a score into lines of whole measures and gives its beats, measures, lyrics
 * and chord diagrams their places; smaller helpers read score text, name keys, group beams and
 * compare durations. layoutMusicScoreRenderToVertical checks the track index and calls
 * layoutBeatsWithTrackRendere, which runs breakIntoLines, spreadLines and placeLyricsAndChords in
 * that order, since each step reads what the one before it wrote. The first two steps both measure
 * beats with calBeatWidthScale, so the fit test and the final widths agree. The track is changed
 * in place, while the lines are handed back separately.
 */
#include "engines/score/qvt_util.h"

#include "core/tools/util_tools.h"
#include "platform/base/log.h"
#include "platform/io/files.h"

#include <map>

namespace pellomar {

std::optional<std::string> QVTUtil::readScoreFile(const std::string& path) {
    if (!path.empty() && path.front() == '/') return readTextFile(path);
    // When the join yields no path, nothing is read and the result is empty, the same answer as
    // for a file that cannot be read.
    if (auto full = safeJoin(folders().packaged, path)) return readTextFile(*full);
    return std::nullopt;
}
namespace {

// Layout allowances in the units of the render info.
constexpr float kTempoKeyWidth = 50;
// Added to a line's top once, however many of its beats checkTopEffect accepts.
constexpr float kTopEffectHeight = 40;
constexpr float kLyricsHeight = 40;
constexpr float kChordHeight = 115;
constexpr float kExtraBottom = 20;
constexpr float kFirstLineExtra = 100;
// A floor for the width scale of a beat whose successor also carries a chord diagram.
constexpr float kChordPairScale = 2.2f;

// A beat has a chord diagram when its fret array is present; the contents are not looked at.
bool hasChord(const BeatRender& b) { return static_cast<bool>(b.fretArr); }

// UTF-16 units of a UTF-8 text: a character beyond the basic plane takes two.
std::vector<uint32_t> utf16Units(const std::string& s) {
    std::vector<uint32_t> units;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length. A byte that fits no lead pattern, such as a
        // stray continuation byte, counts as a unit of its own, so the loop moves on even in
        // malformed text.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // The mask strips the length bits from the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        uint32_t cp = len == 1 ? c : c & (0x3F >> (len - 1));
        // The bound on `i + k` stops a sequence cut off by the end of the text from reading past
        // it.
        for (size_t k = 1; k < len && i + k < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        if (cp >= 0x10000) {
            // These are the bare surrogate bases, not the real pair for the character.
            // calLyricsWidth needs just the number of units and whether each is above 127, so a
            // caller that wants the text itself cannot use them.
            units.push_back(0xD800);
            units.push_back(0xDC00);
        } else {
            units.push_back(cp);
        }
    }
    return units;
}

} // namespace

std::string QVTUtil::GetKeyName(int key) {
    static const std::map<int, std::string> keyNameMap = {
        {20, "1=C"},   {21, "1=G"},   {22, "1=D"},   {23, "1=A"},    {24, "1=E"},    {25, "1=B"},
        {26, "1=F#"},  {27, "1=C#"},  {-21, "1=F"},  {-22, "1=Bb"},  {-23, "1=Eb"},  {-24, "1=Ab"},
        {-25, "1=Db"}, {-26, "1=Gb"}, {-27, "1=Cb"}, {10, "1=Am"},   {11, "1=Em"},   {12, "1=Bm"},
        {13, "1=F#m"}, {14, "1=C#m"}, {15, "1=G#m"}, {16, "1=D#m"},  {17, "1=A#m"},  {-11, "1=Dm"},
        {-12, "1=Gm"}, {-13, "1=Cm"}, {-14, "1=Fm"}, {-15, "1=Bbm"}, {-16, "1=Ebm"}, {-17, "1=Abm"}};
    auto it = keyNameMap.find(key);
    return it == keyNameMap.end() ? std::string() : it->second;
}

// Starts from one group per quarter and merges two quarters into a group of 2 where four eighths
// stand together. `outLen` drops by one per merge, and array entries beyond it do not count.
Array<int> QVTUtil::standardGroupCallback1(const Array<int>& numArr, const Array<int>& denArr, const Array<int>&,
                                           int length, int num, int den, int& outLen) {
    logInfo("use QVTUtil_standardGroupCallback1 ");
    // The lambda below indexes both arrays, so the length is cut to the shorter of them first.
    length = std::min({length, numArr.count(), denArr.count()});
    // True for a fraction equal to 1/8, reduced or not: 2/16 passes because 2 * 8 == 16.
    auto eighth = [&](int i) { return numArr[static_cast<size_t>(i)] * 8 == denArr[static_cast<size_t>(i)]; };
    if (num == 4 && den == 4) {
        std::vector<int> groups = {1, 1, 1, 1};
        outLen = 4;
        if (length >= 4) {
            if (eighth(0) && eighth(1) && eighth(2) && eighth(3)) {
                groups[0] = 2;
                outLen = 3;
            }
            if (eighth(length - 1) && eighth(length - 2) && eighth(length - 3) && eighth(length - 4)) {
                // The second half's group sits at index 1 if the first half was merged, otherwise
                // at index 2. Eight eighths give {2, 2} with `outLen` 2; two quarters and four
                // eighths give {1, 1, 2} with `outLen` 3.
                groups[groups[0] == 2 ? 1 : 2] = 2;
                outLen -= 1;
            }
        }
        return Array<int>(groups);
    }
    if (num == 2 && den == 4) {
        std::vector<int> groups = {1, 1};
        outLen = 2;
        if (length == 4) {
            groups[0] = 2;
            outLen = 1;
        }
        return Array<int>(groups);
    }
    return {};
}

// Compares fractions by cross multiplication, so no division or reduction is needed: 1/4 and 2/8
// are equal because 1 * 8 == 4 * 2.
int QVTUtil::duration_isEqual(int num1, int den1, int num2, int den2) {
    // 32-bit products, wrapping as the callers' arithmetic does.
    auto product = [](int a, int b) {
        // Multiplying as unsigned makes the wrap well defined; signed overflow would be undefined
        // behaviour.
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    };
    return product(num1, den2) == product(den1, num2) ? 1 : 0;
}

// Width in full-size characters, rounded up: a unit up to 127 counts a third, others a whole.
// "love" gives (4 + 2) / 3 = 2, two Chinese characters give (6 + 2) / 3 = 2, and empty text gives
// 0. A character beyond the basic plane is two units and so counts 2.
int QVTUtil::calLyricsWidth(const std::string& lyrics) {
    std::vector<uint32_t> units = utf16Units(lyrics);
    if (units.size() == 1) return 1;
    int sum = 0;
    for (uint32_t u : units) sum += u <= 127 ? 1 : 3;
    return (sum + 2) / 3;
}

// Returns a multiple of the base note width. In play mode the scale follows the duration alone,
// from 8 for a whole note down to 1 for an eighth, and an empty beat is as wide as a sounding one.
// In reading mode the steps are flatter, and lyrics and chord diagrams can widen a beat.
float QVTUtil::calBeatWidthScale(const BeatRender& beat, const Array<BeatRender>& beatRenderArr, bool playMode) {
    float value;
    if (!beat.isEmpty || playMode) {
        switch (beat.duration) {
        case 1: value = playMode ? 8 : 4; break;
        case 2: value = playMode ? 4 : 2.5f; break;
        case 4: value = playMode ? 2 : 1.5f; break;
        case 8:
        case 16:
        case 32: value = playMode ? 1 : 1.2f; break;
        case 64: value = 1; break;
        default: value = 1.2f; break;
        }
    } else {
        // Empty beats in reading mode are kept narrow: even a whole one takes 2 instead of 4.
        value = beat.duration == 1 ? 2 : (beat.duration == 64 && beat.lyrics.empty()) ? 1 : 1.2f;
    }
    if (!playMode) {
        // Lyrics can widen a beat but never narrow it: a quarter scaled 1.5 under a
        // three-character text becomes 3.
        if (!beat.lyrics.empty()) value = std::max(value, static_cast<float>(calLyricsWidth(beat.lyrics)));
        int next = beat.beatRenderIndex + 1;
        // `beatRenderIndex` must be the beat's position in `beatRenderArr`. The `next > 0` test
        // rejects negative indices before the cast to size_t.
        if (hasChord(beat) && next < beatRenderArr.count() && next > 0 &&
            hasChord(beatRenderArr[static_cast<size_t>(next)]))
            value = std::max(value, kChordPairScale);
    }
    return value;
}

// breakIntoLines and spreadLines apply this allowance with their own conditions, so a change here
// has to be repeated there.
float QVTUtil::calTempoKeyWidth(const BeatRender& beat, const Array<MeasureRender>&) {
    return beat.beatInMeasureIndex == 0 && beat.measureRenderIndex == 0 && hasChord(beat) ? kTempoKeyWidth : 0;
}

// Tests the beat it is given, not the one after it; the caller picks the beat.
bool QVTUtil::nextBeatHasChord(const BeatRender& beat) { return hasChord(beat); }

// Tells whether a beat needs extra room above the line. Only notes with index 0 matter: a bend is
// enough, while a slide or a hammer-on or pull-off needs a note with index 0 and a different fret
// in the next beat.
bool QVTUtil::checkTopEffect(const BeatRender& beat, const Array<BeatRender>& beatRenderArr) {
    if (beat.isEmpty || !beat.noteRenderArr || beat.noteRenderArr.empty()) return false;
    const int next = beat.beatRenderIndex + 1;
    for (const NoteRender& note : beat.noteRenderArr) {
        if (note.index != 0) continue;
        if (note.bendRender.type != 0) return true;
        if (note.slide || note.isHammerOnOrPullOff) {
            // On the last beat there is no target note to lead to, so no room is taken.
            if (next >= beatRenderArr.count() || next < 1) return false;
            const BeatRender& after = beatRenderArr[static_cast<size_t>(next)];
            if (!after.noteRenderArr) return false;
            for (const NoteRender& other : after.noteRenderArr)
                if (other.index == 0 && other.fret != note.fret) return true;
            return false;
        }
    }
    return false;
}

// Searches forward from `lastLineIndex`, which makes a run of ascending lookups cheap. A measure
// on an earlier line is not found and gives -1; pass 0 or less to search from the start. Both ends
// of a line's range are inclusive.
int QVTUtil::lineIndexOfMeasureRenderIndex(const Array<LineRender>& lines, int measureRenderIndex, int lastLineIndex) {
    for (int i = std::max(lastLineIndex, 0); i < lines.count(); ++i) {
        const LineRender& l = lines[static_cast<size_t>(i)];
        if (l.measureStartIndex <= measureRenderIndex && measureRenderIndex <= l.measureEndIndex) return i;
    }
    return -1;
}

// The line's top, bottom, lyrics and chord heights must already be final, because the sum is taken
// from them as they stand.
float QVTUtil::calLineHeight(const LineRender& line, const TrackRender& track, const RenderInfor& info) {
    float h = info.detMargin + line.topHeight + info.spaceHeight * static_cast<float>(track.stringNum) +
              line.bottomHeight + line.lyricsHeight + line.chordHeight;
    return line.lineIndex == 0 ? h + kFirstLineExtra : h;
}

namespace {

/// How a track is laid out: the line width to fill, the narrowest a beat may be, the margin at a line's start, and
/// whether beats are spaced for play rather than for reading.
struct LineLayout {
    float maxLineWidth;
    float minNoteWidth;
    float margin;
    bool playMode;
};

/// Breaks a track into lines of whole measures, each as full as it fits.
std::vector<LineRender> breakIntoLines(const RenderInfor& info, const TrackRender& track, const LineLayout& layout) {
    const float maxLineWidth = layout.maxLineWidth, minNoteWidth = layout.minNoteWidth, margin = layout.margin;
    const bool playMode = layout.playMode;
    const Array<BeatRender>& beats = track.beatRenderArr;
    const Array<MeasureRender>& measures = track.measureRenderArr;
    const int B = beats.count(), M = measures.count();
    // One slot per measure is enough, as a line takes at least one whole measure; the spare slots
    // are cut off at the end.
    std::vector<LineRender> lines(static_cast<size_t>(std::max(M, 1)));
    int L = 0;
    auto writeLine = [&](int line, int startMeasure, int startBeat, int endMeasure) {
        LineRender& r = lines[static_cast<size_t>(line)];
        r = LineRender{};
        r.lineIndex = line;
        r.measureStartIndex = startMeasure;
        r.measureEndIndex = endMeasure;
        r.measureLength = endMeasure - startMeasure + 1;
        r.beatStartIndex = startBeat;
        const MeasureRender& end = measures[static_cast<size_t>(endMeasure)];
        // A measure's last beat is its offset plus its length minus one: offset 8 and length 4 end
        // at beat 11.
        r.beatEndIndex = end.beatOffsetLength + end.length - 1;
        r.beatLength = r.beatEndIndex - r.beatStartIndex + 1;
        r.topHeight = info.top;
        r.bottomHeight = info.bottom;
        // Stays -1 on a line that receives no lyrics in placeLyricsAndChords.
        r.lyricsStartIndex = r.lyricsEndIndex = -1;
    };
    // Line breaking: whole measures while they fit; a measure alone on a line stays there even when too wide.
    if (B >= 1 && M >= 1) {
        float w = margin;
        // `c` counts the measures begun on the current line and `w` is the width used so far,
        // margin included.
        int c = 0, lineStartMeasure = beats[0].measureRenderIndex, lineStartBeat = 0;
        for (int j = 0; j < B; ++j) {
            const BeatRender& b = beats[static_cast<size_t>(j)];
            // Keeps the index valid for `measures` even if a beat carries a measure number out of
            // range.
            int m = std::clamp(b.measureRenderIndex, 0, M - 1);
            if (b.beatInMeasureIndex == 0) {
                c += 1;
                if (hasChord(b) && m == 0) w += kTempoKeyWidth;
            }
            // The fit is tested at the minimum width. With margin 10, minimum 20 and limit 200, a
            // reading-mode measure of four quarters takes 4 * 1.5 * 20 = 120, so the first reaches
            // 130 and the second overflows at its third beat with 220. The line then ends after
            // the first measure.
            w += QVTUtil::calBeatWidthScale(b, beats, playMode) * minNoteWidth;
            if (w > maxLineWidth) {
                int end = m;
                // The log message says that a single measure alone is still too wide. Such a
                // measure is kept whole; moving it on would leave an empty line and overflow
                // again.
                if (c == 1) logInfo("只有一节还超宽了。。 measureRenderIndex={} lineIndex={}", m, L);
                else end = m - 1;
                writeLine(L, lineStartMeasure, lineStartBeat, end);
                if (end >= M - 1) break;
                ++L;
                lineStartMeasure = end + 1;
                lineStartBeat = measures[static_cast<size_t>(end + 1)].beatOffsetLength;
                w = margin;
                c = 0;
                if (lineStartBeat >= B) break;
                j = lineStartBeat - 1; // the beats of a measure pushed to the next line are measured again
                continue;
            }
            // Runs on each beat of the last measure, so the final line is recorded without an
            // overflow to trigger it. If a later beat of that measure does overflow, the slot is
            // rewritten with the shorter range.
            if (m == M - 1) writeLine(L, lineStartMeasure, lineStartBeat, m);
        }
    }
    // A track without beats or measures still yields one default line.
    lines.resize(static_cast<size_t>(L + 1));
    logInfo("lineIndex={}", L);
    return lines;
}

/// Fills each line: its heights, the base width that spreads its beats across it, and the places and widths of its
/// beats and measures, also in the track's width arrays.
void spreadLines(std::vector<LineRender>& lines, const RenderInfor& info, TrackRender& track,
                 const LineLayout& layout) {
    const float maxLineWidth = layout.maxLineWidth, minNoteWidth = layout.minNoteWidth, margin = layout.margin;
    const bool playMode = layout.playMode;
    Array<BeatRender>& beats = track.beatRenderArr;
    Array<MeasureRender>& measures = track.measureRenderArr;
    const int B = beats.count(), M = measures.count();
    const float k0 = B > 0 && beats[0].beatInMeasureIndex == 0 && beats[0].measureRenderIndex == 0 && hasChord(beats[0])
                         ? kTempoKeyWidth
                         : 0;
    float y = 0;
    for (LineRender& line : lines) {
        if (B == 0) break;
        const float k = line.lineIndex == 0 ? k0 : 0;
        float s = 0;
        for (int j = line.beatStartIndex; j <= line.beatEndIndex && j < B; ++j) {
            const BeatRender& b = beats[static_cast<size_t>(j)];
            s += QVTUtil::calBeatWidthScale(b, beats, playMode);
            if (!b.lyrics.empty()) line.lyricsHeight = kLyricsHeight;
            if (hasChord(b)) line.chordHeight = kChordHeight;
            // Once the top has been raised the comparison fails, which spares the remaining beats
            // the check.
            if (line.topHeight == info.top && QVTUtil::checkTopEffect(b, beats))
                line.topHeight = info.top + kTopEffectHeight;
        }
        line.stringNum = track.stringNum;
        // Replaces the plain bottom height set by breakIntoLines and must come before
        // calLineHeight.
        line.bottomHeight = info.bottom + kExtraBottom;
        // A line of empty measures only has no beats to spread; it keeps the minimum width.
        line.beatBaseWidth = s > 0 ? (maxLineWidth - margin - k) / s : minNoteWidth;
        // A lone measure that is too wide would get a base below the minimum; it keeps the minimum
        // instead and runs past the line width.
        const float applied = std::max(line.beatBaseWidth, minNoteWidth);
        // `x` is the position in the line, `o` the start of the current measure in the line and
        // `d` the position inside that measure.
        float x = margin, o = 0, d = 0;
        for (int j = line.beatStartIndex, p = 0; j <= line.beatEndIndex && j < B; ++j, ++p) {
            BeatRender& b = beats[static_cast<size_t>(j)];
            b.beatWidth = applied * QVTUtil::calBeatWidthScale(b, beats, playMode);
            if (j == 0) x += k;
            b.beatOffsetWidth = x;
            // The first measure of a line includes the margin in its width, so it starts at 0
            // while its first beat starts at the margin. Later measures on the line start directly
            // at their first beat.
            if (b.beatInMeasureIndex == 0) d = p == 0 ? margin : 0;
            if (j == 0) d += k;
            b.beatOffsetMeasureWidth = d;
            d += b.beatWidth;
            x += b.beatWidth;
            // The track's arrays are filled as far as they reach; the records themselves always
            // get the values.
            if (static_cast<size_t>(j) < track.beatWidthArr.size())
                track.beatWidthArr[static_cast<size_t>(j)] = b.beatWidth;
            if (static_cast<size_t>(j) < track.beatWidthOffsetArr.size())
                track.beatWidthOffsetArr[static_cast<size_t>(j)] = b.beatOffsetWidth;
            const int mi = b.measureRenderIndex;
            if (mi >= 0 && mi < M) {
                MeasureRender& m = measures[static_cast<size_t>(mi)];
                // Only at a measure's last beat is `d` its full width; `o` then moves on to where
                // the next measure starts.
                if (j == m.beatOffsetLength + m.length - 1) {
                    m.measureWidth = d;
                    m.measureOffsetWidth = o;
                    if (static_cast<size_t>(mi) < track.measureWidthArr.size())
                        track.measureWidthArr[static_cast<size_t>(mi)] = d;
                    if (static_cast<size_t>(mi) < track.measureWidthOffsetArr.size())
                        track.measureWidthOffsetArr[static_cast<size_t>(mi)] = o;
                    o += d;
                }
            }
        }
        line.lineHeight = QVTUtil::calLineHeight(line, track, info);
        line.lineWidth = x;
        // Lines are stacked, so `y` can advance only after this line's height is known.
        line.offsetY = y;
        y += line.lineHeight;
    }
}

/// Lyrics and chord diagrams take the place of their beats and mark the lines they fall on.
void placeLyricsAndChords(Array<LineRender>& result, TrackRender& track) {
    const Array<BeatRender>& beats = track.beatRenderArr;
    const int B = beats.count();
    // Walks lyrics or chords in order, with `r` as the last line found. The items should follow
    // beat order, since the search does not go back: one on an earlier line gets its place but
    // marks no line.
    auto place = [&](auto& items, int count, auto setPlace, auto setRange) {
        int r = 0;
        for (int e = 0; e < count; ++e) {
            auto& item = items[static_cast<size_t>(e)];
            int bi = item.beatRenderIndex;
            // An item that points at no beat is skipped and keeps the offsets it had.
            if (bi < 0 || bi >= B) continue;
            const BeatRender& b = beats[static_cast<size_t>(bi)];
            setPlace(e, b);
            int line = QVTUtil::lineIndexOfMeasureRenderIndex(result, b.measureRenderIndex, r);
            if (line < 0) continue;
            setRange(result[static_cast<size_t>(line)], e, e == 0 || line != r);
            r = line;
        }
    };
    place(
        track.lyricsRenderArr, std::min(track.lyricsRenderLength, track.lyricsRenderArr.count()),
        [&](int e, const BeatRender& b) {
            track.lyricsRenderArr[static_cast<size_t>(e)].lyricsOffsetWidth = b.beatOffsetWidth;
            track.lyricsRenderArr[static_cast<size_t>(e)].lyricsWidth = b.beatWidth;
            // The offset array's size guards both writes, so the width array must be at least as
            // long; the chord arrays below follow the same rule.
            if (static_cast<size_t>(e) < track.lyricsWidthOffsetArr.size()) {
                track.lyricsWidthOffsetArr[static_cast<size_t>(e)] = b.beatOffsetWidth;
                track.lyricsWidthArr[static_cast<size_t>(e)] = b.beatWidth;
            }
        },
        [](LineRender& l, int e, bool first) {
            if (first) l.lyricsStartIndex = e;
            l.lyricsEndIndex = e;
        });
    place(
        track.chordRenderArr, std::min(track.chordRenderLength, track.chordRenderArr.count()),
        [&](int e, const BeatRender& b) {
            track.chordRenderArr[static_cast<size_t>(e)].chordOffsetWidth = b.beatOffsetWidth;
            track.chordRenderArr[static_cast<size_t>(e)].chordWidth = b.beatWidth;
            if (static_cast<size_t>(e) < track.chordWidthOffsetArr.size()) {
                track.chordWidthOffsetArr[static_cast<size_t>(e)] = b.beatOffsetWidth;
                track.chordWidthArr[static_cast<size_t>(e)] = b.beatWidth;
            }
        },
        [](LineRender& l, int e, bool first) {
            if (first) l.chordStartIndex = e;
            l.chordEndIndex = e;
        });
}

} // namespace

Array<LineRender> QVTUtil::layoutBeatsWithTrackRendere(const RenderInfor& info, TrackRender& track, float maxLineWidth,
                                                       float minNoteWidth, float margin, bool playMode) {
    const LineLayout layout{maxLineWidth, minNoteWidth, margin, playMode};
    std::vector<LineRender> lines = breakIntoLines(info, track, layout);
    // Writes the beat positions and widths that placeLyricsAndChords copies, so it has to run
    // before it.
    spreadLines(lines, info, track, layout);
    Array<LineRender> result(std::move(lines));
    placeLyricsAndChords(result, track);
    return result;
}

MusicScoreRender& QVTUtil::layoutMusicScoreRenderToVertical(MusicScoreRender& msRender, const RenderInfor& info,
                                                            Array<LineRender>& outLineRenderArr, bool playMode,
                                                            int trackIndex) {
    // A bad index empties the output lines, so the caller does not keep those of an earlier
    // layout, and leaves the score as it was.
    if (trackIndex < 0 || trackIndex >= msRender.trackRenderArr.count()) {
        logWarning("layoutMusicScoreRenderToVertical: no track {}", trackIndex);
        outLineRenderArr = {};
        return msRender;
    }
    // `detMargin` serves here as the horizontal margin, and calLineHeight adds the same value to
    // each line's height, so changing it moves both.
    outLineRenderArr = layoutBeatsWithTrackRendere(info, msRender.trackRenderArr[static_cast<size_t>(trackIndex)],
                                                   info.baseWidth, info.baseNoteWidth, info.detMargin, playMode);
    return msRender;
}

namespace {
// Copies just the fields named here into the record that UtilTools works on, which keeps the tie
// rule in one place.
UtilTools::BeatRenderView tieView(const BeatRender& beat) {
    UtilTools::BeatRenderView view;
    view.isEmpty = beat.isEmpty;
    view.length = beat.length;
    for (const NoteRender& note : beat.noteRenderArr)
        view.noteRenderArr.push_back({note.fret, note.index, note.isTied});
    return view;
}
} // namespace

bool isTieBeat(const BeatRender& beat, const BeatRender& previous) {
    return UtilTools::isTieBeatRender(tieView(beat), tieView(previous));
}

} // namespace pellomar
