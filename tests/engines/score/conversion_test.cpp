/*
 * Fills native render records by hand and converts them to the plain value tree, checking which
 * arrays come out null, which come out empty and how many elements each gets. The PtrConvert tests
 * cover the element and string copies first. The RenderConversion tests then convert whole
 * records; two of them build on NativeScore, whose members are the memory that the native pointers
 * refer to. No parser or renderer runs here, so the counts and pointers set in the records are the
 * whole input.
 */
#include "engines/native/ruvarozizi.h"
#include "engines/score/ptr_convert.h"
#include "engines/score/qvt_parse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace pellomar {
namespace {

namespace N = QVTParse_Internal;

// A null pointer and a zero count both give a null array, even when the other argument looks
// usable. A null string differs: it becomes an empty string.
TEST(PtrConvert, ReadingGivesNullForNoData) {
    int32_t values[] = {1, 2, 3};
    EXPECT_TRUE(PtrConvert::convertIntArr(values, 0).isNull());
    EXPECT_TRUE(PtrConvert::convertFloatArr(nullptr, 3).isNull());
    EXPECT_TRUE((PtrConvert::convertGenericArr<int32_t>(values, 0).isNull()));
    EXPECT_EQ(PtrConvert::convertIntArr(values, 3).vector(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(PtrConvert::convertString(nullptr), "");
    EXPECT_EQ(PtrConvert::convertString("la"), "la");
    // Add is plain address arithmetic, so null plus 24 is the address 24 and nothing is read.
    EXPECT_EQ(reinterpret_cast<intptr_t>(PtrConvert::Add(nullptr, 24)), 24);
}

// The output element (int) and the native element (SpanRender) differ in size, and the converter
// sees only a const void*. Stepping by the size of int would put the second read inside spans[0]
// and miss the 9.
TEST(PtrConvert, ConverterStepsByTheNativeSize) {
    N::SpanRender spans[2] = {};
    spans[0].index = 4;
    spans[1].index = 9;
    Array<int> indexes = PtrConvert::convertGenericArr<int, N::SpanRender>(
        spans, 2, [](const void* p) { return static_cast<const N::SpanRender*>(p)->index; });
    EXPECT_EQ(indexes.vector(), (std::vector<int>{4, 9}));
}

TEST(PtrConvert, NativeCopiesOfArraysAndRows) {
    // The caller owns the returned block and releases it with free.
    int32_t* empty = PtrConvert::unConvertArr(Array<int>::emptyArray());
    EXPECT_NE(empty, nullptr) << "an empty array still gets a block to free";
    std::free(empty);
    Array<Array<int>> rows(
        std::vector<Array<int>>{Array<int>(std::vector<int>{1, 2}), Array<int>(), Array<int>(std::vector<int>{3})});
    int32_t** table = PtrConvert::unConvertArrArr(rows);
    EXPECT_EQ(table[0][0], 1);
    EXPECT_EQ(table[0][1], 2);
    // A null row stays a null pointer in the table, so a reader must test each row before indexing
    // it.
    EXPECT_EQ(table[1], nullptr);
    EXPECT_EQ(table[2][0], 3);
    // The table carries no length, so the row count, 3 here, has to be handed back to free it.
    PtrConvert::freeArrArr(table, 3);
}

// A small native track: a 4-string instrument, one beat of three notes with a diagram and a lyric, one empty beat.
struct NativeScore {
    // The pointers set below lead into this object's own arrays. A copy would still point into the
    // original, so build it in place and keep it alive while its score is in use.
    N::NoteRender notes[3] = {};
    N::NoteRender* linear[3] = {&notes[0], &notes[1], &notes[2]};
    // Six entries although the instrument has four strings: diagrams are read to at least six, so
    // shorter arrays would be read past their end.
    int8_t frets[6] = {0, 0, 0, 3, -1, -1}, fingers[6] = {0, 0, 0, 3, 0, 0};
    int8_t noteFingers[3][2] = {{1, 0}, {2, 0}, {3, 0}};
    // Sound holds two entries per note, six for three notes; pitch and dynamic hold one per note.
    int32_t sound[6] = {1, 0, 2, 0, 3, 0}, pitch[3] = {69, 64, 60}, dynamic[3] = {80, 80, 80};
    char lyric[8] = "la+la_";
    N::BeatRender beats[2] = {};
    N::QVTPoint alter[3] = {}, border[2] = {};
    N::MeasureRender measure = {};
    float strY[4] = {0, 30, 60, 90};
    uint8_t tune[4] = {69, 64, 60, 67};
    // tracks[0] is left all zero, so a test can tell a skipped track from a converted one.
    N::TrackRender tracks[2] = {};
    N::MusicScoreRender score = {};

    NativeScore() {
        for (int i = 0; i < 3; ++i) notes[i].fingerArr = noteFingers[i];
        N::BeatRender& b = beats[0];
        b.length = 3;
        b.noteRenderArr = notes;
        b.noteRenderLinearArr = linear;
        b.soundArr = sound;
        b.pitchArr = pitch;
        b.dynamicArr = dynamic;
        b.fretArr = frets;
        b.fingerArr = fingers;
        b.lyrics = lyric;
        // Not zero on purpose of the check: the converted beat must show 0 here, which proves the
        // value was not copied.
        b.baseFret = 7;
        beats[1].isEmpty = 1;
        measure.numerator = 4;
        measure.denominator = 4;
        measure.alterSplitPointArr = alter;
        measure.borderSplitPointArr = border;
        measure.length = 2;
        measure.beatRenderArr = beats;
        N::TrackRender& t = tracks[1];
        t.stringNum = 4;
        t.strYArr = t.yArr = strY;
        t.tuneArr = tune;
        t.beatRenderArr = beats;
        t.beatRenderLength = 2;
        t.measureRenderArr = &measure;
        t.measureRenderLength = 1;
        score.trackNum = 2;
        score.trackRenderArr = tracks;
        score.lyrics = lyric;
    }
};

TEST(RenderConversion, TreeFollowsTheCounts) {
    NativeScore native;
    // Track 1 is listed twice and track 0 not at all. The tree still has a record for both native
    // tracks, so indexes into it match the native ones.
    MusicScoreRender s = QVTParse::convertMusicScoreRender(&native.score, Array<int>(std::vector<int>{1, 1}), false);
    ASSERT_EQ(s.trackRenderArr.size(), 2u);
    EXPECT_TRUE(s.trackRenderArr[0].beatRenderArr.isNull()) << "a track not listed stays all zero";
    const TrackRender& t = s.trackRenderArr[1];
    EXPECT_EQ(t.strYArr.size(), 4u);
    EXPECT_EQ(t.tuneArr.size(), 4u);
    const BeatRender& b = t.beatRenderArr[0];
    EXPECT_EQ(b.fretArr.size(), 6u) << "a diagram has at least six entries";
    EXPECT_EQ(b.fretArr[3], 3);
    EXPECT_EQ(b.soundArr.size(), 6u);
    EXPECT_EQ(b.noteRenderLinearArr.size(), 3u);
    EXPECT_EQ(b.noteRenderArr[1].fingerArr.vector(), (std::vector<int8_t>{2, 0}));
    EXPECT_EQ(b.baseFret, 0) << "the beat's own base fret is not carried";
    // Both '+' and '_' in native lyrics come out as spaces, so "la+la_" becomes "la la " with its
    // trailing space kept.
    EXPECT_EQ(b.lyrics, "la la ");
    EXPECT_EQ(s.lyrics, "la la ");
    // The native beat has no grace record, yet graceRender can be dereferenced: it leads to a zero
    // record.
    EXPECT_TRUE(b.graceRender->noteRenderArr.isNull());
    EXPECT_EQ(b.graceRender->length, 0);
    const BeatRender& rest = t.beatRenderArr[1];
    EXPECT_TRUE(rest.noteRenderArr.isNull());
    // For an empty beat the linear array is present with no elements, while the note and diagram
    // arrays are null. Code that tests isNull sees the two differently.
    EXPECT_FALSE(rest.noteRenderLinearArr.isNull());
    EXPECT_TRUE(rest.noteRenderLinearArr.empty());
    EXPECT_TRUE(rest.fretArr.isNull());
    const MeasureRender& m = t.measureRenderArr[0];
    EXPECT_EQ(m.alterSplitPointArr.size(), 3u);
    EXPECT_EQ(m.borderSplitPointArr.size(), 2u);
    EXPECT_EQ(m.beatRenderArr.size(), 2u);
    EXPECT_EQ(t.flag2, 0);
    EXPECT_TRUE(t.data2.isNull());
}

TEST(RenderConversion, WideInstrumentsWidenTheDiagrams) {
    NativeScore native;
    int8_t eight[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    float strY[8] = {};
    uint8_t tune[8] = {};
    // The diagram size is the larger of six and the string count: four strings gave 6 above, eight
    // give 8. Both diagram arrays therefore need eight entries here.
    native.beats[0].fretArr = native.beats[0].fingerArr = eight;
    native.tracks[1].stringNum = 8;
    native.tracks[1].strYArr = native.tracks[1].yArr = strY;
    native.tracks[1].tuneArr = tune;
    TrackRender t = QVTParse::convertTrackRender(&native.tracks[1], false);
    EXPECT_EQ(t.beatRenderArr[0].fretArr.size(), 8u);
    EXPECT_EQ(t.strYArr.size(), 8u);
}

TEST(RenderConversion, NullGivesZeroRecords) {
    EXPECT_EQ(QVTParse::convertMusicScoreRender(nullptr, Array<int>(), false).trackNum, 0);
    EXPECT_EQ(QVTParse::convertQvtInfor(nullptr).trackNum, 0);
    EXPECT_EQ(QVTParse::convertBendRender(nullptr).type, 0);
    EXPECT_EQ(QVTParse::convertGraceRender(nullptr).duration, 0);
}

TEST(RenderConversion, VoiceMeasuresReadTheirMarksAsBytes) {
    // Two bytes must become two ints. Read as 32-bit values they would run together and past the
    // end of the array.
    uint8_t endings[2] = {1, 2};
    N::MeasureRender voice = {};
    voice.numerator = 2;
    voice.alternateNumArr = endings;
    voice.alternateNumLength = 2;
    voice.durationArr = nullptr;
    MeasureRender1 v = QVTParse::convertMeasureRender1(&voice);
    EXPECT_EQ(v.alternateNumArr.vector(), (std::vector<int>{1, 2}));
    EXPECT_TRUE(v.durationArr.isNull());
    EXPECT_EQ(v.voiceNum, 0);
}

} // namespace
} // namespace pellomar
