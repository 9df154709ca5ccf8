/*
 * Checks the score helpers of QVTUtil: key names, fraction comparison, ties, beam grouping, text
 * and beat widths, and the layout of a score into lines. The first groups work on hand-made
 * values. The VerticalLayout tests parse and render a tune through the static QVTParse state, then
 * let the layout fill the line list and set the offsets in the tree. That state is freed after
 * each of them.
 */
#include "engines/score/qvt_util.h"

#include "engines/score/qvt_parse.h"
#include "tune_text.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

Array<int> ints(std::vector<int> v) { return Array<int>(std::move(v)); }

TEST(QVTUtil, KeyNames) {
    // The last digit is the number of sharps, or of flats when the code is negative; a tens digit
    // of 2 means major and 1 minor. So -27 is major with seven flats, Cb, and -11 is minor with
    // one flat, Dm. Eight sharps (18) or a negative code without flats (-20) have no name and give
    // an empty string.
    const std::pair<int, const char*> cases[] = {{20, "1=C"},   {-27, "1=Cb"}, {17, "1=A#m"},
                                                 {-11, "1=Dm"}, {18, ""},      {-20, ""}};
    for (auto [code, name] : cases) EXPECT_EQ(QVTUtil::GetKeyName(code), name) << code;
}

TEST(QVTUtil, DurationsCompareAsFractions) {
    // 2/8 and 1/4 are the same length though neither number matches. The answer is an int, 1 or 0.
    EXPECT_EQ(QVTUtil::duration_isEqual(2, 8, 1, 4), 1);
    EXPECT_EQ(QVTUtil::duration_isEqual(3, 8, 1, 4), 0);
}

TEST(QVTUtil, ABeatContinuesATieOnlyWhereEachNoteIsTiedToTheSameNoteBefore) {
    struct Note {
        int fret, string, tied;
    };
    // A rest made here keeps its notes. The rest case below would pass as a tie by its notes
    // alone, so it shows that isEmpty decides.
    const auto beat = [](std::vector<Note> notes, bool rest = false) {
        BeatRender b;
        b.isEmpty = rest ? 1 : 0;
        std::vector<NoteRender> arr;
        for (const Note& n : notes) {
            NoteRender r;
            r.fret = static_cast<int8_t>(n.fret);
            // The index is the string, and the earlier note is looked up by it: the same fret on
            // another string is no tie.
            r.index = static_cast<uint8_t>(n.string);
            r.isTied = static_cast<uint8_t>(n.tied);
            arr.push_back(r);
        }
        b.noteRenderArr = Array<NoteRender>(arr);
        b.length = static_cast<int>(arr.size());
        return b;
    };
    struct Case {
        const char* what;
        BeatRender now, before;
        bool tie;
    } cases[] = {
        {"one note tied to the same note", beat({{3, 0, 1}}), beat({{3, 0, 0}}), true},
        {"tied to another fret", beat({{3, 0, 1}}), beat({{5, 0, 0}}), false},
        {"tied, with nothing on its string before", beat({{3, 0, 1}}), beat({{3, 1, 0}}), false},
        {"a chord whose every note is tied", beat({{3, 0, 1}, {2, 1, 1}}), beat({{3, 0, 0}, {2, 1, 0}}), true},
        {"a chord whose first note only is tied", beat({{3, 0, 1}, {2, 1, 0}}), beat({{3, 0, 0}, {2, 1, 0}}), false},
        {"not tied", beat({{3, 0, 0}}), beat({{3, 0, 0}}), false},
        {"a rest", beat({{3, 0, 1}}, true), beat({{3, 0, 0}}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(isTieBeat(c.now, c.before), c.tie) << c.what;
}

TEST(QVTUtil, StandardGrouping) {
    auto group = [](std::vector<int> dens, int num, int den) {
        std::vector<int> nums(dens.size(), 1);
        // A start value no grouping would report, so a callback that declines can be told from one
        // that answers with zero groups.
        int outLen = -7;
        Array<int> g = QVTUtil::standardGroupCallback1(ints(nums), ints(dens), ints({}), static_cast<int>(dens.size()),
                                                       num, den, outLen);
        // Only the first outLen entries are groups. The clamp keeps the end iterator inside the
        // array, and turns an untouched -7 into an empty list.
        std::vector<int> used(g.begin(), g.begin() + std::max(0, std::min(outLen, g.count())));
        return std::make_pair(used, outLen);
    };
    // Group sizes count quarter beats, not notes: eight eighths in 4/4 give two groups of 2, one
    // for each half of the measure.
    EXPECT_EQ(group({8, 8, 8, 8, 8, 8, 8, 8}, 4, 4), std::make_pair(std::vector<int>{2, 2}, 2));
    EXPECT_EQ(group({4, 4, 4, 4}, 4, 4), std::make_pair(std::vector<int>{1, 1, 1, 1}, 4));
    // The halves are decided apart: the eighths in the first join into a 2, the quarters in the
    // second stay 1 and 1.
    EXPECT_EQ(group({8, 8, 8, 8, 4, 4}, 4, 4), std::make_pair(std::vector<int>{2, 1, 1}, 3));
    EXPECT_EQ(group({4, 4, 8, 8, 8, 8}, 4, 4), std::make_pair(std::vector<int>{1, 1, 2}, 3));
    EXPECT_EQ(group({16, 16, 16, 16}, 2, 4), std::make_pair(std::vector<int>{2}, 1));
    EXPECT_EQ(group({4, 4, 4}, 3, 4).second, -7) << "other metres decline and leave outLen alone";
}

TEST(QVTUtil, LyricsAndBeatWidths) {
    EXPECT_EQ(QVTUtil::calLyricsWidth("a"), 1);
    // Two Latin letters share one unit and a single one still takes a whole unit: "ab" is 1,
    // "abcd" is 2.
    EXPECT_EQ(QVTUtil::calLyricsWidth("ab"), 1);
    EXPECT_EQ(QVTUtil::calLyricsWidth("abcd"), 2);
    // Width goes by character, not by byte: each of these takes three bytes in UTF-8 but one unit.
    EXPECT_EQ(QVTUtil::calLyricsWidth("小星"), 2);
    EXPECT_EQ(QVTUtil::calLyricsWidth(""), 0);
    BeatRender quarter;
    quarter.duration = 4;
    Array<BeatRender> beats(std::vector<BeatRender>{quarter});
    EXPECT_FLOAT_EQ(QVTUtil::calBeatWidthScale(quarter, beats, false), 1.5f);
    EXPECT_FLOAT_EQ(QVTUtil::calBeatWidthScale(quarter, beats, true), 2.0f);
    BeatRender chord = quarter, next = quarter;
    // Both neighbours carry a chord diagram, so the first beat needs at least 2.2 instead of the
    // plain 1.5 to keep the diagrams apart.
    chord.fretArr = next.fretArr = Array<int8_t>(std::vector<int8_t>(6, 0));
    next.beatRenderIndex = 1;
    Array<BeatRender> pair(std::vector<BeatRender>{chord, next});
    EXPECT_GE(QVTUtil::calBeatWidthScale(chord, pair, false), 2.2f);
}

class VerticalLayout : public ::testing::Test {
protected:
    // parseStr and render leave their score in static state, which would otherwise pass to the
    // next test.
    void TearDown() override {
        QVTParse::qvt_freeQvtInfor();
        QVTParse::qvt_free();
    }
    static MusicScoreRender render(const std::string& tune) {
        QVTParse::parseStr(score::tuneToMusicXml(tune));
        RenderInfor info;
        info.spaceHeight = 30;
        info.baseNoteWidth = 48;
        return QVTParse::render(info, nullptr);
    }
    static RenderInfor page() {
        RenderInfor info;
        info.baseWidth = 600;
        info.baseNoteWidth = 48;
        info.detMargin = 20;
        info.top = 10;
        info.bottom = 10;
        info.spaceHeight = 30;
        return info;
    }
};

TEST_F(VerticalLayout, LinesHoldWholeMeasures) {
    std::string tune = "|";
    for (int i = 0; i < 12; ++i) tune += " C4/4 D4/4 E4/4 F4/4 |";
    MusicScoreRender score = render(tune);
    Array<LineRender> lines;
    // The layout fills lines and also writes the beat offsets into the score it is given, which is
    // why the tree is read after this call.
    QVTUtil::layoutMusicScoreRenderToVertical(score, page(), lines, false, 0);
    ASSERT_GT(lines.count(), 1);
    const TrackRender& t = score.trackRenderArr[0];
    int next = 0;
    for (const LineRender& l : lines) {
        // Lines follow on without gap or overlap: measureEndIndex is inclusive, so the next line
        // starts one after it, and the last must end at the final measure.
        EXPECT_EQ(l.measureStartIndex, next);
        EXPECT_EQ(l.beatStartIndex, t.measureRenderArr[static_cast<size_t>(l.measureStartIndex)].beatOffsetLength);
        next = l.measureEndIndex + 1;
        // The half unit allows for rounding when the float beat widths are added up.
        EXPECT_LE(l.lineWidth, 600.5f) << "every line is spread to the full width";
    }
    EXPECT_EQ(next, t.measureRenderLength);
    EXPECT_FLOAT_EQ(lines[0].lineHeight - lines[1].lineHeight, 100.0f) << "the first line is taller";
    EXPECT_FLOAT_EQ(lines[1].offsetY, lines[0].lineHeight);
    EXPECT_FLOAT_EQ(t.beatRenderArr[0].beatOffsetWidth, 20.0f) << "a line starts at the margin";
}

TEST_F(VerticalLayout, AChordOnTheFirstBeatMakesRoomForTempoAndKey) {
    MusicScoreRender score = render("program: 24\n| [C:x32010] C4/4 E4/4 G4/2 | C4/1 |");
    Array<LineRender> lines;
    QVTUtil::layoutMusicScoreRenderToVertical(score, page(), lines, false, 0);
    const TrackRender& t = score.trackRenderArr[0];
    // The margin of 20 plus 50 more for the tempo and key ahead of the chord puts the first beat
    // at 70.
    EXPECT_FLOAT_EQ(t.beatRenderArr[0].beatOffsetWidth, 20.0f + 50.0f);
    EXPECT_FLOAT_EQ(lines[0].chordHeight, 115.0f);
    EXPECT_EQ(lines[0].chordStartIndex, 0);
    // The chord takes the offset of its beat, so it moves along with the extra room.
    EXPECT_FLOAT_EQ(t.chordRenderArr[0].chordOffsetWidth, t.beatRenderArr[0].beatOffsetWidth);
}

TEST_F(VerticalLayout, AMeasureWiderThanALineStaysWhole) {
    // Sixteen 32nds and a half rest fill one 4/4 measure. It does not fit in 200, and since a line
    // breaks only between measures, the single line runs wider than the page.
    MusicScoreRender score = render("| C4/32 D4/32 E4/32 F4/32 G4/32 A4/32 B4/32 C5/32 C4/32 D4/32 E4/32 F4/32 "
                                    "G4/32 A4/32 B4/32 C5/32 r/2 |");
    RenderInfor narrow = page();
    narrow.baseWidth = 200;
    Array<LineRender> lines;
    QVTUtil::layoutMusicScoreRenderToVertical(score, narrow, lines, false, 0);
    ASSERT_EQ(lines.count(), 1);
    EXPECT_GT(lines[0].lineWidth, 200.0f);
}

} // namespace
} // namespace pellomar
