/*
 * Runs the native parser and renderer through QVTParse and checks the plain tree they yield. Parse
 * leaves its result in static state that render then reads, so parse has to come first, and a
 * later parse replaces the score and the grouping callback. The tree is separate from the native
 * result, which a handle can keep alive. The VisibleRange tests need none of that state and call
 * the range helpers directly.
 */
#include "engines/score/qvt_parse.h"

#include "engines/native/ruvarozizi.h"
#include "tune_text.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

RenderInfor layout() {
    RenderInfor info;
    info.spaceHeight = 30;
    info.baseNoteWidth = 48;
    info.type = 1;
    info.viewWidth = 1334;
    info.viewHeight = 750;
    return info;
}

class QVTParseTest : public ::testing::Test {
protected:
    // The parsed score and the renderer are static, so they are dropped after each test; otherwise
    // the render-before-parse test could find an earlier score.
    void TearDown() override {
        QVTParse::qvt_freeQvtInfor();
        QVTParse::qvt_free();
    }
};

TEST_F(QVTParseTest, ParsesAndRendersIntoAPlainTree) {
    // The argument is headNum, so one empty lead-in measure is put before the music. Hence two
    // measures below for one written measure.
    QvtConfig config(1);
    QvtInfor info =
        QVTParse::parseStr(score::tuneToMusicXml("part: A\n| C4/4 E4/4 G4/2 |\npart: B\n| C3/1 |"), &config);
    ASSERT_EQ(info.trackNum, 2);
    EXPECT_EQ(info.measureRenderLength, 2);
    ASSERT_EQ(info.tuneArrArr.size(), 2u);
    EXPECT_EQ(info.tuneArrArr[0].count(), info.stringNumArr[0]);

    MusicScoreRender tree = QVTParse::render(layout(), Array<int>(), Array<int>(), -1, 1);
    ASSERT_EQ(tree.trackRenderArr.size(), 2u);
    const TrackRender& t = tree.trackRenderArr[0];
    EXPECT_EQ(tree.trackRenderArr[1].beatRenderLength, 0) << "only track 0 without an index array";
    // One empty beat for the lead-in plus the three notes of part A.
    ASSERT_EQ(t.beatRenderLength, 4);
    EXPECT_EQ(t.beatRenderArr[0].isEmpty, 1) << "the lead-in measure";
    EXPECT_TRUE(t.beatRenderArr[0].noteRenderArr.isNull());
    EXPECT_FALSE(t.beatRenderArr[0].noteRenderLinearArr.isNull());
    EXPECT_TRUE(t.beatRenderArr[0].pitchArr.isNull());
    EXPECT_EQ(t.beatRenderArr[1].pitchArr[0], 60);
    EXPECT_EQ(t.beatRenderArr[1].noteRenderLinearArr.size(), 1u);
    EXPECT_TRUE(t.beatRenderArr[1].fretArr.isNull()) << "no chord diagram";
    EXPECT_EQ(t.measureRenderArr[1].alterSplitPointArr.size(), 3u);
    EXPECT_EQ(t.measureRenderArr[1].borderSplitPointArr.size(), 2u);
    EXPECT_EQ(t.strYArr.count(), t.stringNum);
    // The second argument is the number of lead-in measures: one lasts 2.0, none lasts 0.
    EXPECT_FLOAT_EQ(QVTParse::getHeadMeasureTime(tree, 1), 2.0f);
    EXPECT_FLOAT_EQ(QVTParse::getHeadMeasureTime(tree, 0), 0.0f);
    EXPECT_NE(QVTParse::currentMSRenderPtr(), nullptr);
}

TEST_F(QVTParseTest, RenderBeforeParseIsEmptyAndCallsNothing) {
    MusicScoreRender tree = QVTParse::render(layout(), nullptr);
    EXPECT_TRUE(tree.trackRenderArr.isNull());
    EXPECT_EQ(tree.trackNum, 0);
    EXPECT_EQ(QVTParse::currentMSRenderPtr(), nullptr);
}

TEST_F(QVTParseTest, FailedParseGivesAnEmptySummary) {
    // The root element is never closed, so the parse fails. The summary is then all zero, and a
    // render after it gives an empty tree and no native pointer.
    QvtInfor info = QVTParse::parseStr("<score-partwise>");
    EXPECT_EQ(info.trackNum, 0);
    EXPECT_TRUE(info.instrumentArr.isNull());
    MusicScoreRender tree = QVTParse::render(layout(), nullptr);
    EXPECT_EQ(tree.trackNum, 0);
    EXPECT_EQ(QVTParse::currentMSRenderPtr(), nullptr);
}

TEST_F(QVTParseTest, NativeResultOutlivesFreesAndLaterRenders) {
    QVTParse::parseStr(score::tuneToMusicXml("| D4/1 |"));
    QVTParse::render(layout(), nullptr);
    // The handle shares ownership of the first native result. The next render replaces the current
    // one, and only this handle then keeps the first alive for the pitch check, D4 being 62.
    NativeScoreHandle held = QVTParse::currentMSRenderHandle();
    QVTParse::render(layout(), nullptr);
    QVTParse::qvt_free();
    QVTParse::qvt_free(); // a second free does nothing
    auto* native = static_cast<QVTParse_Internal::MusicScoreRender*>(held.get());
    EXPECT_EQ(native->trackRenderArr[0].beatRenderArr[0].pitchArr[0], 62);
    EXPECT_NE(QVTParse::currentMSRenderPtr(), nullptr) << "still valid after the renderer is gone";
}

TEST_F(QVTParseTest, GroupingCallbackBeamsTheMeasure) {
    int calls = 0;
    // A grouping callback returns the group sizes and reports how many of them count through
    // outLen. Sizes are in quarter beats, so four groups of 1 over eight eighths become beams of
    // two notes: 2, 2, 2, 2.
    GenGroupCallback everyBeatAlone = [&](const Array<int>&, const Array<int>&, const Array<int>&, int length, int, int,
                                          int& outLen) {
        ++calls;
        outLen = 4;
        return Array<int>(std::vector<int>{1, 1, 1, 1});
    };
    std::string path = ::testing::TempDir() + "beams.musicxml";
    FILE* f = std::fopen(path.c_str(), "w");
    std::string xml = score::tuneToMusicXml("| C5/8 D5/8 E5/8 F5/8 G5/8 A5/8 B5/8 C6/8 |");
    std::fwrite(xml.data(), 1, xml.size(), f);
    std::fclose(f);
    QVTParse::parse(path, nullptr, {}, {}, {}, {}, everyBeatAlone, "everyBeatAlone");
    MusicScoreRender tree = QVTParse::render(layout(), nullptr);
    // The score has one measure and the callback ran once for it.
    EXPECT_EQ(calls, 1);
    const MeasureRender& m = tree.trackRenderArr[0].measureRenderArr[0];
    EXPECT_EQ(m.lineGroupArr.vector(), (std::vector<int>{2, 2, 2, 2}));
    QVTParse::parse(path);
    tree = QVTParse::render(layout(), nullptr);
    EXPECT_EQ(calls, 1) << "a parse without a callback clears it";
    // Standard grouping beams the same eighths by half measure, 4 and 4, so the result shows which
    // grouping was used.
    EXPECT_EQ(tree.trackRenderArr[0].measureRenderArr[0].lineGroupArr.vector(), (std::vector<int>{4, 4}));
}

TEST(VisibleRange, CreateArr) {
    // The result runs from the last entry starting at or before the offset to the last one
    // starting within offset plus size. Offset 150 with size 100 ends at 250: entry 1 starts at
    // 100 and entry 2 at 200, giving 1 and 2. An offset before the start begins at 0.
    Array<float> offsets(std::vector<float>{0, 100, 200, 300});
    // Two entries start at 100; the later one, index 2, is chosen.
    Array<float> repeated(std::vector<float>{0, 100, 100, 200});
    struct Case {
        const Array<float>& arr;
        float offset, size;
        std::vector<int> expected;
    } cases[] = {
        {offsets, 150, 100, {1, 2}}, {offsets, -50, 60, {0}}, {offsets, 250, 1000, {2, 3}},
        {offsets, 100, 0, {1}},      {repeated, 100, 0, {2}},
    };
    for (const Case& c : cases) EXPECT_EQ(QVTParse::reuse_createArr(c.offset, c.arr, c.size).vector(), c.expected);
}

TEST(VisibleRange, UnionAndEquality) {
    auto a = [](std::vector<int> v) { return Array<int>(std::move(v)); };
    // Despite the name, the result is the number of indexes both ranges share: 3 to 5 and 5 to 7
    // have just the 5 in common.
    EXPECT_EQ(QVTParse::reuse_calUnionLength(a({3, 4, 5}), a({5, 6, 7})), 1);
    EXPECT_EQ(QVTParse::reuse_calUnionLength(a({3, 4}), a({6, 7})), 0);
    EXPECT_EQ(QVTParse::reuse_calUnionLength(a({5, 6, 7}), a({3, 4, 5, 6})), 2);
    EXPECT_EQ(QVTParse::reuse_calUnionLength(Array<int>(), a({1})), 0);
    EXPECT_TRUE(QVTParse::reuse_isEqual(a({1, 2}), a({1, 2})));
    EXPECT_FALSE(QVTParse::reuse_isEqual(a({1, 2}), a({1, 2, 3})));
    // Two absent arrays do not count as equal, so a caller comparing them sees a change.
    EXPECT_FALSE(QVTParse::reuse_isEqual(Array<int>(), Array<int>()));
}

TEST(RenderLog, ArrayText) {
    // Each element is followed by a comma, the last one too, and an absent array prints as null.
    EXPECT_EQ(arrToString(Array<int>(std::vector<int>{0, 2})), "[0,2,]");
    EXPECT_EQ(arrToString(Array<int>()), "null");
    EXPECT_EQ(QvtConfig(2).toString(), "headNum=2,isNolinear=0,isGame=0,isTieLyrics=0");
}

} // namespace
} // namespace pellomar
