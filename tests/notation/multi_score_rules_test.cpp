/*
 * Checks the score layout rules as plain functions, on hand-built data and without a scene or a
 * score file. A small track of eight beats goes through buildLines, and the resulting lines are
 * then asked for positions, scroll offsets and micro-beats. Track choice is checked from tables of
 * instruments and strings. Chord-tab line breaking is checked with strings of letters that are
 * turned into beats and back again, so a broken line reads directly in a failure. The tests share
 * helpers but no state: each builds its own data and may change it freely.
 */
#include "notation/multitrack/multi_score_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pellomar {
namespace {

using namespace MultiScore;

// The three vectors run in parallel, one entry per track. The track count comes from `instruments`
// alone, so `strings` and `parts` must be given at the same length.
QvtInfor infoOf(std::vector<int> instruments, std::vector<int> strings, std::vector<int> parts, int lyrics) {
    QvtInfor info;
    info.trackNum = static_cast<int>(instruments.size());
    info.instrumentArr = Array<int>(instruments);
    info.stringNumArr = Array<int>(strings);
    info.partArr = Array<int>(parts);
    info.lyricsTrackIndex = lyrics;
    return info;
}

TEST(MultiScoreTracks, TablatureGoesByInstrumentAndStrings) {
    // Neither number decides alone: six strings do not make instrument 0 a tablature, and
    // instrument 40 is one with 4 strings but not with 9.
    struct Case {
        int instrument, strings;
        bool tab;
    } cases[] = {{10, 6, false}, {0, 6, false}, {25, 12, true}, {106, 12, true}, {40, 4, true}, {40, 9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(showAsGuitarTabs(infoOf({c.instrument}, {c.strings}, {0}, -1), 0), c.tab) << c.instrument;
}

TEST(MultiScoreTracks, EachScoreTypeShowsItsTracks) {
    using T = TrackType;
    // Rows are filled by position, so a new field must be added to each row in the same place.
    // `main` is the requested main track, -1 in all rows here, while `mainTrack` is the one that
    // comes out: with three piano staves after another track it is 1, the first of the two shown,
    // not 0.
    struct Case {
        const char* name;
        QvtInfor info;
        ScoreType type;
        int main;
        bool jianpu, lyrics;
        std::vector<std::pair<int, TrackType>> shown;
        int mainTrack;
        float topMargin;
    } cases[] = {
        {"staff without a keyboard track", infoOf({40, 41}, {4, 4}, {0, 0}, -1), ScoreType::MusicalNotation, -1, false,
         true, {{0, T::MusicalNotation}}, 0, 90},
        {"three piano staves show two", infoOf({30, 0, 0, 0}, {6, 5, 5, 5}, {0, 1, 1, 1}, -1),
         ScoreType::MusicalNotation, -1, false, true, {{1, T::MusicalNotation}, {2, T::MusicalNotation}}, 1, 90},
        {"first tablature track", infoOf({0, 0, 25}, {5, 5, 6}, {0, 0, 0}, -1), ScoreType::GuitarTabs, -1, false,
         false, {{2, T::GuitarTabs}}, 2, 90},
        {"tab with its melody and words", infoOf({25, 0, 0, 0}, {6, 5, 5, 5}, {0, 0, 0, 0}, 3), ScoreType::GuitarTabs,
         -1, true, true, {{0, T::GuitarTabs}, {3, T::NumberedNotation}, {3, T::Lyrics}}, 0, 90},
        {"no numbered row for words on track 0", infoOf({25}, {6}, {0}, 0), ScoreType::GuitarTabs, -1, true, false,
         {{0, T::GuitarTabs}}, 0, 90},
        {"chord tabs always show the words", infoOf({25, 0}, {6, 5}, {0, 0}, 1), ScoreType::ChordTabs, -1, false,
         false, {{0, T::ChordName}, {1, T::Lyrics}}, 0, 500},
        {"drum kit", infoOf({0}, {5}, {0}, 0), ScoreType::JazzDrum, -1, false, true, {{0, T::JazzDrum}}, 0, 100},
    };
    for (const Case& c : cases) {
        const TrackSetUp s = trackSetUp(c.info, c.type, c.main, c.jianpu, c.lyrics, 0);
        // Compares order as well as content: the tablature must come before its numbered row and
        // its words, and one track may appear twice, as track 3 does there.
        EXPECT_EQ(s.shown, c.shown) << c.name;
        EXPECT_EQ(s.mainTrack, c.mainTrack) << c.name;
        EXPECT_EQ(s.topMargin, c.topMargin) << c.name;
    }
}

TEST(MultiScoreTracks, MicroBeatEntriesComeInTriples) {
    // In each triple the first number is the track and the third the beat: 0,0,4 is beat 4 of
    // track 0, and 1,0,3 is beat 3 of track 1. Two numbers alone do not fill a triple and count as
    // no entry.
    const auto two = microBeatEntries(Array<int>({0, 0, 4, 1, 0, 3}));
    EXPECT_EQ(two.count(), 2);
    EXPECT_EQ(two.beat, (std::vector<int>{4, 3}));
    EXPECT_EQ(two.track, (std::vector<int>{0, 1}));
    EXPECT_EQ(microBeatEntries(Array<int>({0, 0})).count(), 0);
}

/// Two lines of two measures each; offsets start again at 0 on each line. Beat b is in measure b / 2.
TrackRender twoLines() {
    TrackRender t;
    std::vector<BeatRender> beats;
    std::vector<float> micro;
    // Beat 5, for example, falls in measure 2, the first of the second line, and has offset 100
    // because 5 % 4 is 1.
    for (int b = 0; b < 8; ++b) {
        BeatRender br;
        br.beatRenderIndex = b;
        br.measureRenderIndex = b / 2;
        beats.push_back(br);
        micro.push_back(static_cast<float>((b % 4) * 100));
    }
    // The lengths are stored beside the arrays and are not derived from them, so a change to the
    // number of beats above must be carried into the beat, measure and micro-beat lengths too.
    t.beatRenderArr = Array<BeatRender>(beats);
    t.beatRenderLength = 8;
    t.measureRenderLength = 4;
    // The index array holds the first measure of each line: 0 and 2. Tests that want other breaks
    // replace the length and the array together.
    t.multipleLength = 2;
    t.multipleIndexArr = Array<int>({0, 2});
    t.microBeatRenderLength = 8;
    t.microBeatWidthOffsetArr = Array<float>(micro);
    ChordRender only;
    only.beatRenderIndex = 5;
    only.chordRenderIndex = 0;
    t.chordRenderArr = Array<ChordRender>({only});
    t.hasChord = 1;
    // Beats 3 and 4 lie on either side of the line break, while the torus below stays within the
    // first line's beats and ends on its last one.
    CrescendoRender across;
    across.index = 0;
    across.beatRenderStartIndex = 3;
    across.beatRenderEndIndex = 4;
    across.offsetWidth = 300;
    TorusRender endsAtLineEnd;
    endsAtLineEnd.beatRenderStartIndex = 2;
    endsAtLineEnd.beatRenderEndIndex = 3;
    endsAtLineEnd.offsetWidth = 200;
    t.crescendoRenderArr = Array<CrescendoRender>({across});
    t.torusRenderArr = Array<TorusRender>({endsAtLineEnd});
    return t;
}

TEST(MultiScoreLines, LinesHoldTheirMeasuresBeatsAndMarks) {
    const TrackRender t = twoLines();
    // Lines are 300 high, with 200 above the first and 200 below the last, and 1000 wide. The one
    // track is both the main track and the whole list, which is why the per-track arrays below are
    // read at [0].
    const Lines built = buildLines(t, {&t}, LineLayout{300, 200, 200, 1000, false, 750, 80});
    ASSERT_EQ(built.lines.size(), 2u);
    const LineInfor& a = built.lines[0];
    const LineInfor& b = built.lines[1];
    EXPECT_EQ(a.measureEndIndex, 1);
    EXPECT_EQ(b.measureStartIndex, 2);
    EXPECT_EQ(b.measureEndIndex, 3);
    EXPECT_EQ(a.microBeatStartIndex, 0);
    EXPECT_EQ(a.microBeatEndIndex, 3);
    EXPECT_EQ(b.microBeatStartIndex, 4);
    EXPECT_EQ(b.microBeatEndIndex, 7);
    EXPECT_EQ(a.beatEndIndexArr[0], 3);
    EXPECT_EQ(b.beatStartIndexArr[0], 4);
    // A line's only chord both starts and ends its range.
    EXPECT_EQ(a.chordStartIndexArr[0], -1);
    // The chord sits on beat 5, within this line's beats 4 to 7. The first line has no chord and
    // holds -1 instead of an index.
    EXPECT_EQ(b.chordStartIndexArr[0], 0);
    EXPECT_EQ(b.chordEndIndexArr[0], 0);
    // A hairpin over the break is drawn on both lines, shifted a line's width on the second; a torus ending on the
    // line's last beat goes on too.
    const int cres = static_cast<int>(EffectKind::Crescendo), torus = static_cast<int>(EffectKind::Torus);
    ASSERT_EQ(a.effectLists[cres][0].size(), 1u);
    ASSERT_EQ(b.effectLists[cres][0].size(), 1u);
    // The start lies one line width to the left of this line, so the offset is negative: -700.
    EXPECT_FLOAT_EQ(b.effectLists[cres][0][0].offsetWidth, 300 - 1000);
    EXPECT_EQ(b.effectLists[torus][0].size(), 1u);
    EXPECT_FLOAT_EQ(built.totalHeight, 200 + 2 * 300 + 200);
}

TEST(MultiScoreLines, PagesStartWhenALineWouldReachTheBottom) {
    TrackRender t = twoLines();
    t.multipleLength = 4;
    t.multipleIndexArr = Array<int>({0, 1, 2, 3});
    const Lines built = buildLines(t, {&t}, LineLayout{300, 200, 200, 1000, true, 1334, 80});
    ASSERT_EQ(built.lines.size(), 4u);
    EXPECT_EQ(built.lines[2].linePositionY, 800);
    EXPECT_EQ(built.lines[3].page, 1);
    EXPECT_EQ(built.lines[3].linePositionY, 80);
}

TEST(MultiScoreLines, PointsAndTimesFindTheirLineAndMicroBeat) {
    const TrackRender t = twoLines();
    const Lines built = buildLines(t, {&t}, LineLayout{300, 200, 200, 1000, false, 750, 80});
    // The second line's micro-beats 4 to 7 stand at 0, 100, 200 and 300. An x of 150 gives the
    // last one at or left of it, and an x beyond them all stays on the line's last micro-beat.
    EXPECT_EQ(microBeatOfX(built.lines[1], t.microBeatWidthOffsetArr, 150), 5);
    EXPECT_EQ(microBeatOfX(built.lines[1], t.microBeatWidthOffsetArr, 950), 7);
    EXPECT_EQ(lineOfY(built.lines, 100), 0);
    EXPECT_EQ(lineOfY(built.lines, 520), 1);
    EXPECT_EQ(lineOfMeasure(built.lines, 3, true), 1);
    // A time between two starts gives the earlier one: 1.2 lies between 1 and 1.5, so index 2.
    EXPECT_EQ(microBeatAtTime(Array<float>({0, 0.5f, 1, 1.5f}), 1.2f), 2);
    EXPECT_EQ(microBeatAtTime(Array<float>({0, 0.5f}), 0), 0);
}

TEST(MultiScoreLines, ALineMovedToTheTopLeavesNoPartOfALineAboveIt) {
    // Lines 300 high from 100 down, 200 below the last: ten lines make 3,300 of content in a view of 1,000.
    TrackRender t = twoLines();
    t.multipleLength = 10;
    // Only the line count, the positions and the total height matter here. The fixture still has
    // just four measures, so the beat ranges of these lines are not worth reading.
    t.multipleIndexArr = Array<int>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const Lines built = buildLines(t, {&t}, LineLayout{300, 100, 200, 1000, false, 1000, 80});
    ASSERT_EQ(built.lines.size(), 10u);
    struct Case {
        int line;
        float view, offset;
    } cases[] = {
        {0, 1000, 0},     // the title and margin stay over the first line
        {1, 1000, 400},   // the first line is gone whole, not half
        {5, 1000, 1600},  //
        {7, 1000, 2200},  // from here on the rest of the score shows whole ...
        {8, 1000, 2200},  // ... so the last lines keep it there rather than leave the page half empty
        {9, 1000, 2200},  //
        {3, 4000, 0},     // all of it fits: nothing scrolls
        {-1, 1000, 0},
        {10, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const float offset = lineToTopOffset(built.lines, c.line, c.view, built.totalHeight);
        EXPECT_FLOAT_EQ(offset, c.offset);
        // Exact comparison is fine here, as these whole numbers are held exactly in a float.
        EXPECT_TRUE(offset == 0 || std::any_of(built.lines.begin(), built.lines.end(),
                                               [&](const LineInfor& L) { return L.linePositionY == offset; }));
    }
}

TEST(MultiScoreLines, ALineInAShortenedViewScrollsOnUntilItShowsWhole) {
    // Lines 300 high from 100 down: the first line fills 100..400 of the content.
    TrackRender t = twoLines();
    const Lines built = buildLines(t, {&t}, LineLayout{300, 100, 200, 1000, false, 1000, 80});
    ASSERT_GE(built.lines.size(), 2u);
    struct Case {
        const char* what;
        int line;
        float offset, view, kept;
    } cases[] = {
        {"the line shows whole: nothing moves", 0, 0, 1000, 0},
        {"keys over the foot: on just until the line's foot shows", 0, 0, 350, 50},
        {"a view shorter than the line: its top at the view's top", 0, 0, 200, 100},
        {"a line scrolled further already stays", 1, 400, 350, 400},
        {"a later line under the keys rises too", 1, 100, 350, 350},
    };
    // The rows agree with one formula: the larger of the present offset and the smaller of (line
    // foot - view) and the line's top. For the first line in a view of 350 that is 400 - 350 = 50.
    // In a view of 200 it would be 200, but the line's top caps it at 100. The view never moves
    // back.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(lineKeptWhole(built.lines[size_t(c.line)], c.offset, c.view), c.kept) << c.what;
}

TEST(MultiScoreRules, ReadingScrollHoldsTempoAndSpeed) {
    // Tempo scales the speed up to 200 and is capped there: 40 gives a fifth of the full 100, and
    // 400 gives no more than 200 does.
    EXPECT_FLOAT_EQ(autoScrollSpeed(1000, 10, 40), 1000.f / 10 / 5);
    EXPECT_FLOAT_EQ(autoScrollSpeed(1000, 10, 200), 1000.f / 10);
    EXPECT_FLOAT_EQ(autoScrollSpeed(1000, 10, 400), autoScrollSpeed(1000, 10, 200));
    // A negative speed setting counts as 0, and a zero second argument gives a speed of 0 rather
    // than a division by zero.
    EXPECT_FLOAT_EQ(autoScrollSpeedOf(1000, 10, -3), autoScrollSpeedOf(1000, 10, 0));
    EXPECT_FLOAT_EQ(autoScrollSpeedOf(1000, 0, 0.5f), 0);
}

TEST(MultiScoreRules, KeysAndHands) {
    EXPECT_EQ(beatKey(1, 12), "1-12");
    EXPECT_EQ(voiceBeatKey(2, 0, 5, 1, 3), "2-0-5-1-3");
    // The first number is the track asked about, followed by the right hand's track and the left
    // hand's: track 0 is the right hand here, track 1 the left.
    EXPECT_TRUE(handPlays(HandMode::RightHand, 0, 0, 1));
    EXPECT_FALSE(handPlays(HandMode::RightHand, 1, 0, 1));
    EXPECT_TRUE(handPlays(HandMode::LeftHand, 1, 0, 1));
    EXPECT_TRUE(handPlays(HandMode::Hands, 1, 0, 1));
    const PercussionInfor kit = drumKitTable();
    ASSERT_EQ(kit.pitchArrArr.count(), 1);
    EXPECT_EQ(kit.pitchArrArr[0].count(), 30);
    EXPECT_EQ(kit.positionArrArr[0][2], 9);
}

/// Beats of a chord-tab score, four to a measure from measure 1: 'L' sung, '-' not sung, 'C' a chord name only, 'r' a
/// rest.
std::vector<BeatRender> tabBeats(const std::string& shape) {
    std::vector<BeatRender> beats;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        BeatRender b;
        b.beatRenderIndex = static_cast<int>(i);
        // Measures matter to the line breaking, so the length of a shape is significant: twelve
        // letters fill measures 1 to 3 exactly.
        b.measureRenderIndex = 1 + static_cast<int>(i) / 4;
        b.isEmpty = shape[i] == 'r' ? 1 : 0;
        if (shape[i] == 'L') b.lyrics = "la";
        if (shape[i] == 'C') b.markName = "G";
        beats.push_back(b);
    }
    return beats;
}

std::string shapeOf(const std::vector<std::vector<BeatRender>>& lines) {
    std::string out;
    for (const auto& line : lines) {
        if (!out.empty()) out += '|';
        // Reads a beat back in a fixed order: rest, sung, chord name. A beat with both a syllable
        // and a chord name would therefore show as 'L'.
        for (const BeatRender& b : line) out += b.isEmpty ? 'r' : !b.lyrics.empty() ? 'L' : !b.markName.empty() ? 'C' : '-';
    }
    return out;
}

TEST(MultiScoreChordTabs, LinesCloseAtRestsPausesAndLongLines) {
    struct Case {
        const char* beats;
        const char* lines;
        int before;
    } cases[] = {
        // One unsung beat, then five sung ones, after a line of five: a new line.
        {"LLLLL-LLLLL", "LLLLL|-LLLLL", 2},
        // The same pause after only three: the line goes on.
        {"LLL-LLLLL", "LLL-LLLLL", 1},
        // A rest after singing.
        {"LLLrLLL", "LLL|rLLL", 2},
        // Two unsung beats before three sung ones; a chord name counts as going on.
        {"LLL--LCL", "LLL|--LCL", 2},
        // A line with fewer than three syllables closes after its third measure; the leading unsung one is left out.
        {"------------LLL", "LLL", 2},
    };
    for (const Case& c : cases) {
        // Receives the number of lines before a leading unsung one is dropped. In the last row
        // twelve unsung beats and three sung ones make two lines, of which one is returned, yet
        // the count is 2. In the other rows it equals the lines returned.
        int before = 0;
        EXPECT_EQ(shapeOf(chordTabLines(tabBeats(c.beats), &before)), c.lines) << c.beats;
        EXPECT_EQ(before, c.before) << c.beats;
    }
    // Both look-ahead counts include the beat at the given index: beats 3 and 4 here, then beats 5
    // to 7 below, where the chord name counts as going on and the rest stops it. The count of
    // syllables already sung leaves chord names out, so "L-CL" gives 2.
    EXPECT_EQ(nextNoLyricsNoChordBeatCount(3, tabBeats("LLL--LCL")), 2);
    EXPECT_EQ(nextContinuouslyLyricsCount(5, tabBeats("LLL--LCLr")), 3);
    EXPECT_EQ(alreadyHasLyricsCount(tabBeats("L-CL")), 2);
}

TEST(MultiScoreChordTabs, BeatsTakeTheSyllableTrackAndTheChordName) {
    TrackRender main, lyrics;
    std::vector<BeatRender> mainBeats, lyricBeats;
    for (int i = 0; i < 2; ++i) {
        BeatRender b;
        b.beatRenderIndex = i;
        b.markName = i == 0 ? "C" : "";
        // The main track has text of its own so that the checks below can tell whether it leaks
        // through: beat 1, where only the main track starts, must come out with no words.
        b.lyrics = "main";
        mainBeats.push_back(b);
        BeatRender l;
        l.beatRenderIndex = i;
        l.lyrics = i == 0 ? "两" : "只";
        lyricBeats.push_back(l);
    }
    main.beatRenderArr = Array<BeatRender>(mainBeats);
    lyrics.beatRenderArr = Array<BeatRender>(lyricBeats);
    // Micro-beat 0: both tracks start a beat; 1: only the main track; 2: only the lyrics track.
    main.microBeatIndexArrArr = Array<Array<int>>(std::vector<Array<int>>{
        Array<int>(std::vector<int>{0, 0, 0, 1, 0, 0}), Array<int>(std::vector<int>{0, 0, 1}),
        Array<int>(std::vector<int>{1, 0, 1})});
    // Lengths count the numbers, not the triples: two triples are 6.
    main.microBeatIndexLenArr = Array<int>(std::vector<int>{6, 3, 3});
    const std::vector<BeatRender> beats = chordTabBeats(main, lyrics, 0, 1);
    // One beat comes out per micro-beat, including the last, where the lyrics track alone supplies
    // it.
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_EQ(beats[0].lyrics, "两");
    EXPECT_EQ(beats[0].markName, "C");
    EXPECT_EQ(beats[1].lyrics, "");
    EXPECT_EQ(beats[2].lyrics, "只");
}

} // namespace
} // namespace pellomar
