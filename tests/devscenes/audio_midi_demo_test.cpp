/*
 * Checks the rules behind the audio and MIDI demo scenes without opening a scene: the text made
 * from tuning results, the event sent for a beat, the track log, typed numbers and the calls into
 * native test libraries. Inputs are built by hand and the returned text or values compared, so the
 * wording of the log lines is part of what is fixed here. Absent input has its own expected result
 * in several tests, be it an empty result list, a missing beat or a missing library.
 */
#include "devscenes/audio/audio_demo_rules.h"
#include "devscenes/music/midi_demos.h"
#include "devscenes/utility/utility_demos.h"
#include "utils/text/typed_number.h"

#include <gtest/gtest.h>

using namespace pellomar;
using namespace pellomar::devscenes;

namespace {

TEST(AudioDemoRules, ListsAreWrittenWithACommaAfterEveryElement) {
    EXPECT_EQ(arrToString(Array<int>::emptyArray()), "[]");
    EXPECT_EQ(arrToString(Array<int>(std::vector<int>{7})), "[7,]");
    EXPECT_EQ(arrToString(Array<float>(std::vector<float>{261.5f, 392.f})), "[261.5,392,]");
}

TEST(AudioDemoRules, TheChordSummaryReadsTheFirstResultAndSaysSoWhenThereIsNone) {
    // A chord_validStatus of 0 counts as a match and 1 does not; chord_status is 1 in both
    // records, so it cannot be what decides.
    ToneData matched;
    matched.chord_status = 1;
    matched.chord_validStatus = 0;
    matched.chord_freArr = Array<float>(std::vector<float>{261.63f});
    ToneData other = matched;
    other.chord_validStatus = 1;
    struct Case {
        std::vector<ToneData> tones;
        bool matched;
        const char* line;
        const char* result;
    };
    // Swapping the two records shows that only the first is read. The status in the log line
    // follows the match, so it is 0 in the second case, while the result text shows the stored
    // chord_status of 1. An empty list writes no status at all.
    const std::vector<Case> cases = {
        {{matched, other}, true, "chordTuneCallback 成功 status=1  freArr=[261.63,]", "status=1 valid=0 freArr=[261.63,]"},
        {{other, matched}, false, "chordTuneCallback 失败 status=0  freArr=[261.63,]", "status=1 valid=1 freArr=[261.63,]"},
        {{}, false, "chordTuneCallback 失败 没有结果", "没有结果"},
    };
    for (const Case& c : cases) {
        const ChordSummary s = chordSummary(Array<ToneData>(c.tones));
        EXPECT_EQ(s.matched, c.matched) << c.result;
        EXPECT_EQ(s.logLine, c.line);
        EXPECT_EQ(s.result, c.result);
    }
}

TEST(AudioDemoRules, TheDispatchedEventIsACMajorChordWithItsBeatNumber) {
    for (int beat : {1, 2, 3}) {
        const AudioEvent e = demoAudioEvent(beat, 99);
        EXPECT_EQ(e.beatIndex, beat);
        EXPECT_EQ(e.sfft_isFirst, beat == 1 ? 1 : 0);
        // Pairs of string and fret: string 1 at fret 3, the other three open.
        EXPECT_EQ(e.soundArr.vector(), (std::vector<int>{1, 3, 2, 0, 3, 0, 4, 0}));
        // Null means that no list was set, which is not the same as an empty one.
        EXPECT_TRUE(e.sfft_tieFreArr.isNull()) << "no list from the tuning alone";
        // Four strings sound but three frequencies remain. The size is asserted because the lines
        // below index into the array.
        ASSERT_EQ(e.sfft_referFreArr.size(), 3u) << "C5 left out as the octave of C4";
        EXPECT_NEAR(e.sfft_referFreArr[0], 261.63f, 0.01f);
        EXPECT_NEAR(e.sfft_referFreArr[2], 392.00f, 0.01f);
    }
}

TEST(MidiDemos, TheTrackLogReadsBeatIOfTrackIOnlyWhereTheTrackHasIt) {
    MusicScoreRender score;
    TrackRender longTrack, shortTrack;
    BeatRender beat;
    beat.startY = 4;
    beat.endY = 9;
    beat.pitchArr = Array<int>(std::vector<int>{60});
    longTrack.name = "Voice";
    longTrack.beatRenderArr = Array<BeatRender>(std::vector<BeatRender>{beat, beat});
    shortTrack.name = "Piano";
    // Track 0 reads beat 0 and track 1 reads beat 1. Piano has only beat 0, so its positions must
    // come out as 0 rather than 4 and 9.
    shortTrack.beatRenderArr = Array<BeatRender>(std::vector<BeatRender>{beat}); // no beat 1 for track 1
    score.trackRenderArr = Array<TrackRender>(std::vector<TrackRender>{longTrack, shortTrack});
    const std::vector<std::string> lines = trackDebugLines(score);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find("trackName=Voice,宽度=0,开始位置=4,结束位置=9"), std::string::npos) << lines[1];
    // Found by name, so the test doesn't depend on how many lines the first track writes.
    const auto piano = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.find("trackName=Piano") != std::string::npos; });
    ASSERT_NE(piano, lines.end());
    EXPECT_NE(piano->find("开始位置=0,结束位置=0"), std::string::npos) << *piano;
}

TEST(TypedNumbers, OnlyAWholeTextIsANumber) {
    EXPECT_EQ(wholeNumber("60"), 60);
    EXPECT_EQ(wholeNumber("-3"), -3);
    // 9999999999 is above 2147483647, the largest 32-bit int, and must be refused rather than
    // wrapped.
    for (const char* bad : {"", " 1", "1 ", "1.5", "x", "9999999999"}) EXPECT_FALSE(wholeNumber(bad)) << bad;
    EXPECT_EQ(decimalNumber("0.5"), 0.5f);
    // The standard float parsers accept "inf" and "nan", so these need a refusal of their own.
    for (const char* bad : {"", "abc", "1,5", "inf", "nan"}) EXPECT_FALSE(decimalNumber(bad)) << bad;
}

TEST(NativeTestLibraries, AMissingLibraryFailsTheCallInsteadOfPassingItsBuffer) {
    // Starts as true, so the false below can only come from the call. The buffer passed in isn't
    // empty either, so an empty result shows that it was not handed back.
    bool ok = true;
    EXPECT_TRUE(CCpp::S_callCpp3(std::vector<uint8_t>(8, 1), &ok).empty());
    EXPECT_FALSE(ok);
    EXPECT_FALSE(CCpp::S_callCpp());
    EXPECT_FALSE(CCpp::S_callCpp2());
}

} // namespace
