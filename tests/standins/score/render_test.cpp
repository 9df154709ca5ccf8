#include "engraver.h"
#include "musicxml_reader.h"
#include "score_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace pellomar::score::testing {
namespace {

using namespace QVTParse_Internal;

// Extra voices are named by index, 0 the first: a voice list keeps those it names, none keeps them all, and the
// track lists every voice it has whether shown or not.
TEST(ScoreRender, AVoiceListKeepsTheExtraVoicesItNames) {
    const std::string tune = "| C5/1 |\n1.2: | E4/2 G4/2 |\n1.3: | A4/1 |\n";
    struct Case {
        const char* what;
        std::vector<int> voices;
        bool noList;
        std::vector<int> shown;
    };
    const std::vector<Case> cases = {
        {"no list", {}, true, {0, 1}},
        {"all hidden", {-1, -1, -1}, false, {}},
        {"the second voice", {0, -1, -1}, false, {0}},
        {"the third voice", {-1, 1, -1}, false, {1}},
        {"both", {0, 1, 2}, false, {0, 1}},
    };
    for (const Case& c : cases) {
        void* renderer = nullptr;
        qvtRender_new(&renderer);
        QvtConfig config{0, 0, 0, 0, 0};
        const std::string xml = tuneToMusicXml(tune);
        QvtInfor* infor = qvtRender_parseStr(renderer, xml.c_str(), &config);
        RenderInfor info{};
        info.spaceHeight = 30;
        info.baseNoteWidth = 48;
        info.type = 1;
        int32_t track = 0, one = 1, count = static_cast<int32_t>(c.voices.size());
        std::vector<int32_t> voices(c.voices.begin(), c.voices.end());
        MusicScoreRender* score = qvtRender_render(renderer, &info, nullptr, &track, &one,
                                                   c.noList ? nullptr : voices.data(), c.noList ? nullptr : &count,
                                                   nullptr, nullptr);
        ASSERT_NE(score, nullptr) << c.what;
        const TrackRender& t = score->trackRenderArr[0];
        const MeasureRender& m = t.measureRenderArr[0];
        std::vector<int> shown(m.voiceIndexArr, m.voiceIndexArr + m.voiceNum);
        EXPECT_EQ(shown, c.shown) << c.what;
        for (int v = 0; v < m.voiceNum; ++v)
            EXPECT_EQ(m.voiceArr[v].length, m.voiceIndexArr[v] == 0 ? 2 : 1) << c.what << ": the voice's own beats";
        EXPECT_EQ(std::vector<int>(t.voiceIndexArr, t.voiceIndexArr + t.voiceNum), (std::vector<int>{0, 1})) << c.what;
        qvtRender_free(score);
        qvtInfor_free(infor);
        qvtRender_free(renderer);
    }
}

TEST(ScoreRender, PitchesOnsetsAndStrings) {
    Rendered r("tempo: 120\n| C4/4 D4/4 E4/8 F#4/8 G4/4 | C4+E4+G4/1 |");
    ASSERT_NE(r.score, nullptr);
    const TrackRender& t = r.track(0);
    ASSERT_EQ(t.beatRenderLength, 6);
    const int pitches[] = {60, 62, 64, 66, 67};
    const float onsets[] = {0, 0.5f, 1.0f, 1.25f, 1.5f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(t.beatRenderArr[i].pitchArr[0], pitches[i]) << i;
        EXPECT_NEAR(t.beatRenderArr[i].beatOffsetTime, onsets[i], 1e-4) << i;
    }
    const BeatRender& chord = t.beatRenderArr[5];
    ASSERT_EQ(chord.length, 3);
    EXPECT_EQ(chord.duration, 1);
    for (int n = 0; n < chord.length; ++n) {
        int string = chord.soundArr[2 * n] - 1, fret = chord.soundArr[2 * n + 1];
        EXPECT_EQ(t.tuneArr[string] + fret + t.capo, chord.pitchArr[n]);
        EXPECT_EQ(chord.noteRenderLinearArr[n], &chord.noteRenderArr[n]);
    }
    EXPECT_NEAR(r.score->totalTime, 4.0f, 1e-4);
    EXPECT_EQ(t.beatRenderArr[3].noteRenderArr[0].isAsc1, 1) << "F# in C major shows its sharp";
    EXPECT_EQ(t.beatRenderArr[2].noteRenderArr[0].isAsc1, 0);
}

TEST(ScoreRender, StaffPositionsStemsAndNumbered) {
    Rendered r("key: G\n| E4/4 F#4/4 B4/4 D5/4 |");
    const TrackRender& t = r.track(0);
    // E4 sits on the bottom line, B4 on the middle line; F# belongs to the key and shows no sharp.
    EXPECT_EQ(t.beatRenderArr[0].noteRenderArr[0].positionIndex, 0);
    EXPECT_EQ(t.beatRenderArr[2].noteRenderArr[0].positionIndex, 4);
    EXPECT_EQ(t.beatRenderArr[1].noteRenderArr[0].isAsc1, 0);
    EXPECT_GE(t.beatRenderArr[0].direction, 1) << "low notes take stems up";
    EXPECT_LT(t.beatRenderArr[3].direction, 1) << "high notes take stems down";
    EXPECT_GT(t.beatRenderArr[0].endY, t.beatRenderArr[0].startY);
    EXPECT_LT(t.beatRenderArr[3].endY, t.beatRenderArr[3].startY);
    // In G major, G is 1: E4 is 6 of the lower octave, B4 is 3.
    EXPECT_EQ(t.beatRenderArr[0].numbered, 6);
    EXPECT_EQ(t.beatRenderArr[0].octave, -1);
    EXPECT_EQ(t.beatRenderArr[2].numbered, 3);
    EXPECT_EQ(t.measureRenderArr[0].key, 21);
}

TEST(ScoreRender, AccidentalsHoldToTheBarLine) {
    Rendered r("| C#4/4 C5/4 C#4/4 C4/4 | C4/4 Bb3/4 B3/4 Bb3/4 |");
    const TrackRender& t = r.track(0);
    struct Case {
        int beat, sharp, natural, flat;
    } cases[] = {
        {0, 1, 0, 0}, {1, 0, 0, 0}, // another octave is a staff degree of its own
        {2, 0, 0, 0}, {3, 0, 1, 0}, // a sharp holds for the measure, and a natural undoes it
        {4, 0, 0, 0}, {5, 0, 0, 1}, {6, 0, 1, 0}, {7, 0, 0, 1}, // the bar line clears them, and each change shows
    };
    for (const Case& c : cases) {
        const NoteRender& n = t.beatRenderArr[c.beat].noteRenderArr[0];
        EXPECT_EQ(n.isAsc1, c.sharp) << c.beat;
        EXPECT_EQ(n.isReset1, c.natural) << c.beat;
        EXPECT_EQ(n.isDesc1, c.flat) << c.beat;
    }
}

// A transposing instrument is written in a key of its own, and the staves of one part may differ too.
TEST(ScoreRender, EveryPartAndStaffKeepsItsOwnKey) {
    const std::string note = "<note><pitch><step>G</step><alter>1</alter><octave>4</octave></pitch>"
                             "<duration>4</duration><type>whole</type>";
    const std::string xml =
        "<score-partwise><part-list><score-part id=\"P1\"/><score-part id=\"P2\"/></part-list>"
        "<part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>2</fifths></key>"
        "<time><beats>4</beats><beat-type>4</beat-type></time></attributes>" +
        note + "</note></measure></part>"
               "<part id=\"P2\"><measure number=\"1\"><attributes><divisions>1</divisions><staves>2</staves>"
               "<key number=\"1\"><fifths>3</fifths></key><key number=\"2\"><fifths>-1</fifths></key>"
               "<time><beats>4</beats><beat-type>4</beat-type></time>"
               "<clef number=\"1\"><sign>G</sign><line>2</line></clef>"
               "<clef number=\"2\"><sign>G</sign><line>2</line></clef></attributes>" +
        note + "<staff>1</staff></note><backup><duration>4</duration></backup>" + note +
        "<staff>2</staff></note></measure></part></score-partwise>";
    Rendered r(MusicXml{xml}, {0, 1, 2});
    ASSERT_EQ(r.score->trackNum, 3);
    struct Case {
        int track, key, sharp;
    } cases[] = {{0, 22, 1}, {1, 23, 0}, {2, -21, 1}}; // G# belongs to A major alone
    for (const Case& c : cases) {
        EXPECT_EQ(r.track(c.track).measureRenderArr[0].key, c.key) << c.track;
        EXPECT_EQ(r.track(c.track).beatRenderArr[0].noteRenderArr[0].isAsc1, c.sharp) << c.track;
    }
}

// The tree holds one clef a measure: one that changes within a measure is drawn from the next bar line, and the
// notes before that stand where the clef that is drawn puts them.
TEST(ScoreRender, AClefChangedWithinAMeasureHoldsFromTheNextBarLine) {
    auto note = [](const char* step, int octave, const char* type) {
        return std::string("<note><pitch><step>") + step + "</step><octave>" + std::to_string(octave) +
               "</octave></pitch><duration>" + (std::string(type) == "half" ? "2" : "1") + "</duration><type>" + type +
               "</type></note>";
    };
    const std::string xml =
        "<score-partwise><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\"><measure number=\"1\">"
        "<attributes><divisions>1</divisions><time><beats>2</beats><beat-type>4</beat-type></time>"
        "<clef><sign>G</sign><line>2</line></clef></attributes>" +
        note("C", 5, "quarter") + "<attributes><clef><sign>F</sign><line>4</line></clef></attributes>" +
        note("C", 4, "quarter") + "</measure><measure number=\"2\">" + note("C", 4, "half") + "</measure></part>" +
        "</score-partwise>";
    Rendered r(MusicXml{xml});
    const TrackRender& t = r.track(0);
    ASSERT_EQ(t.beatRenderLength, 3);
    EXPECT_EQ(t.measureRenderArr[0].clef, 1);
    EXPECT_EQ(t.measureRenderArr[1].clef, 2);
    struct Case {
        int beat, position;
    } cases[] = {{0, 5}, {1, -2}, {2, 10}}; // C5 and C4 on the treble staff, then C4 above the bass staff
    for (const Case& c : cases) EXPECT_EQ(t.beatRenderArr[c.beat].noteRenderArr[0].positionIndex, c.position) << c.beat;
}

TEST(ScoreRender, BeamGroupsCoverTheMeasure) {
    Rendered r("| C5/8 D5/8 E5/8 F5/8 G4/4 r/8 A4/8 |");
    const MeasureRender& m = r.track(0).measureRenderArr[0];
    std::vector<int> groups(m.lineGroupArr, m.lineGroupArr + m.lineGroupLength);
    EXPECT_EQ(groups, (std::vector<int>{4, 1, 2}));
    const TrackRender& t = r.track(0);
    EXPECT_EQ(t.beatRenderArr[0].groupNum, t.beatRenderArr[3].groupNum);
    EXPECT_NE(t.beatRenderArr[3].groupNum, t.beatRenderArr[4].groupNum);
    EXPECT_EQ(t.beatRenderArr[0].endY, t.beatRenderArr[3].endY) << "a beam group shares one stem end";
}

TEST(ScoreRender, TupletsTiesGraceAndLyrics) {
    Rendered r("| 3{ C4/8 D4/8 E4/8 } F4/4~\"la\" F4/4 g:A4/16 G4/4 |");
    const TrackRender& t = r.track(0);
    const MeasureRender& m = t.measureRenderArr[0];
    ASSERT_EQ(m.tupletLength, 1);
    EXPECT_EQ(m.tupletArr[0], 3);
    EXPECT_EQ(m.tupletIndexArr[0], 0);
    EXPECT_EQ(m.tupletCountArr[0], 3);
    EXPECT_NEAR(t.beatTimeArr[0], 0.5f / 3, 1e-4); // a third of a quarter at 120
    EXPECT_EQ(t.beatRenderArr[4].noteRenderArr[0].isTied, 1);
    ASSERT_NE(t.beatRenderArr[5].graceRender, nullptr);
    EXPECT_EQ(t.beatRenderArr[5].graceRender->pitchArr[0], 69);
    // A grace note, slashed or not, leads into the beat it belongs to: it is drawn before that beat's head.
    ASSERT_NE(t.beatRenderArr[5].noteRenderArr[0].graceRender, nullptr);
    EXPECT_EQ(t.beatRenderArr[5].noteRenderArr[0].graceRender->transition, 0);
    EXPECT_EQ(t.lyricsRenderLength, 1);
    EXPECT_STREQ(t.lyricsRenderArr[0].data, "la");
    EXPECT_EQ(t.lyricsRenderArr[0].beatRenderIndex, 3);
}

// A word sung over several notes keeps its joining hyphens, one on every syllable a later one goes on with.
TEST(ScoreRender, ASyllableThatAWordGoesOnFromShowsItsHyphen) {
    auto note = [](const char* syllabic, const char* text) {
        return std::string("<note><pitch><step>C</step><octave>4</octave></pitch><duration>1</duration>"
                           "<type>quarter</type><lyric number=\"1\"><syllabic>") +
               syllabic + "</syllabic><text>" + text + "</text></lyric></note>";
    };
    const std::string xml =
        "<?xml version=\"1.0\"?><score-partwise><part-list><score-part id=\"P1\"/></part-list><part id=\"P1\">"
        "<measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
        "</time><clef><sign>G</sign><line>2</line></clef></attributes>" +
        note("begin", "Ely") + note("middle", "si") + note("end", "um,") + note("single", "lu-") +
        "</measure></part></score-partwise>";
    Rendered r(MusicXml{xml});
    const TrackRender& t = r.track(0);
    ASSERT_EQ(t.lyricsRenderLength, 4);
    const std::vector<std::string> shown = {t.lyricsRenderArr[0].data, t.lyricsRenderArr[1].data,
                                            t.lyricsRenderArr[2].data, t.lyricsRenderArr[3].data};
    EXPECT_EQ(shown, (std::vector<std::string>{"Ely-", "si-", "um,", "lu-"}));
}

TEST(ScoreRender, RepeatsUnrollUnlessNonLinear) {
    const char* tune = "|: C4/1 | D4/1 :| E4/1 |";
    Rendered unrolled(tune);
    Rendered written(tune, {}, 0, 1);
    EXPECT_EQ(unrolled.score->measureRenderLength, 5);
    EXPECT_EQ(written.score->measureRenderLength, 3);
    EXPECT_EQ(written.track(0).measureRenderArr[0].isBeginRepeat, 1);
    EXPECT_EQ(written.track(0).measureRenderArr[1].endRepeatNum, 2);
    std::vector<int> order(unrolled.score->linearIndexArr, unrolled.score->linearIndexArr + 5);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 2}));
}

TEST(ScoreRender, MeasuresTheScoreDoesNotCountAreWeak) {
    // A pick-up, a measure, the rest of that measure after a repeat sign, and a full one: the two that the file
    // marks implicit are weak, whatever else they hold.
    auto measure = [](const char* attributes, const char* number, int quarters) {
        std::string xml = std::string("<measure number=\"") + number + "\"" + attributes + ">";
        if (std::string(number) == "0")
            xml += "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                   "<clef><sign>G</sign><line>2</line></clef></attributes>";
        for (int q = 0; q < quarters; ++q)
            xml += "<note><pitch><step>E</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type>"
                   "</note>";
        return xml + "</measure>";
    };
    const std::string xml = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<score-partwise version="3.1"><part-list><score-part id="P1"><part-name>Voice</part-name></score-part></part-list>
<part id="P1">)") + measure(" implicit=\"yes\"", "0", 1) + measure("", "1", 2) + measure(" implicit=\"yes\"", "X1", 2) +
                            measure("", "2", 4) + "</part></score-partwise>";
    Rendered r(MusicXml{xml});
    ASSERT_EQ(r.track(0).measureRenderLength, 4);
    const int weak[] = {1, 0, 1, 0};
    for (int m = 0; m < 4; ++m) EXPECT_EQ(r.track(0).measureRenderArr[m].isWeak, weak[m]) << m;
}

TEST(ScoreRender, LeadInMeasuresComeFirst) {
    Rendered r("tempo: 60\n| C4/1 |", {}, 2);
    ASSERT_EQ(r.score->measureRenderLength, 3);
    EXPECT_EQ(r.track(0).beatRenderArr[0].isEmpty, 1);
    EXPECT_NEAR(r.track(0).beatRenderArr[2].beatOffsetTime, 8.0f, 1e-3);
}

// A tempo mark stands at every pulse, also where a note is held over it: inside the note, where the cursor is at that
// pulse's time, not at the next note, which a game would then wait for a pulse too late.
TEST(ScoreRender, APulseInsideAHeldNoteLiesWhereTheCursorIsThen) {
    struct Case {
        const char* tune;
        int mark, from, to; // the mark, and the beats whose onsets it lies between
        float share;        // how far from the first onset to the second
    };
    const Case cases[] = {
        {"| C4/4 D4/2 E4/4 |", 2, 1, 2, 0.5f},
        {"| C4/1 | D4/1 |", 1, 0, 1, 0.25f},
        {"| C4/1 | D4/1 |", 3, 0, 1, 0.75f},
        {"| C4/4 C4/4 G4/4 G4/4 | A4/4 A4/4 G4/2 |", 7, 6, -1, 0.5f}, // the last note: its end is the score's end
    };
    for (const Case& c : cases) {
        Rendered r(c.tune);
        const TrackRender& t = r.track(0);
        ASSERT_LT(c.mark, t.tempoRenderLength) << c.tune;
        const float x0 = t.beatWidthOffsetArr[c.from];
        const float x1 = c.to < 0 ? t.totalWidth : t.beatWidthOffsetArr[c.to];
        EXPECT_NEAR(t.tempoWidthOffsetArr[c.mark], x0 + (x1 - x0) * c.share, 0.01f) << c.tune << " mark " << c.mark;
        EXPECT_FLOAT_EQ(t.tempoWidthOffsetArr[0], t.beatWidthOffsetArr[0]) << c.tune << ": a pulse on a note is at it";
    }
}

// A tune engraved by the engraver itself, broken into lines of `kLineWidth`.
constexpr float kLineWidth = 600;
struct InLines {
    explicit InLines(const std::string& tune) {
        ReadResult read = readMusicXml(tuneToMusicXml(tune));
        std::string error;
        if (read.score) timeline = buildTimeline(*read.score, {}, error);
        if (!timeline) return;
        RenderRequest request;
        request.tracks = {0};
        request.lineWidth = kLineWidth;
        result = engrave(*timeline, request);
    }
    std::optional<Timeline> timeline;
    std::unique_ptr<RenderResult> result;
};

// Broken into lines, a note held at a line's end holds its pulses on that line, before its end.
TEST(ScoreRender, APulseHeldAtALineEndStaysOnThatLine) {
    std::string tune;
    for (int m = 0; m < 8; ++m) tune += "| C4/4 D4/4 E4/2 ";
    tune += "|";
    InLines lines(tune);
    ASSERT_TRUE(lines.result);
    const TrackRender& t = lines.result->score.trackRenderArr[0];
    ASSERT_EQ(t.tempoRenderLength, 32);
    int heldAtEnds = 0;
    for (int m = 0; m + 1 < 8; ++m) {
        const float held = t.beatWidthOffsetArr[3 * m + 2], next = t.beatWidthOffsetArr[3 * m + 3];
        const float mark = t.tempoWidthOffsetArr[4 * m + 3];
        if (next > held) {
            EXPECT_GT(mark, held) << "measure " << m;
            EXPECT_LT(mark, next) << "measure " << m;
        } else {
            // The next measure begins a line: the pulse is halfway to this line's end.
            ++heldAtEnds;
            EXPECT_GT(mark, held) << "measure " << m;
            EXPECT_LE(mark, kLineWidth + 0.5f) << "measure " << m;
        }
    }
    EXPECT_GT(heldAtEnds, 0) << "a line ends on a held note";
}

TEST(ScoreRender, TracksRenderedTogetherShareX) {
    const char* tune = "part: Right\n| C5/8 D5/8 E5/4 F5/2 |\npart: Left\n| C3/2 G2/4 C3/16 D3/16 E3/8 |";
    Rendered both(tune, {0, 1});
    ASSERT_EQ(both.score->trackNum, 2);
    const TrackRender& a = both.track(0);
    const TrackRender& b = both.track(1);
    // Both tracks have a beat at half a measure (beat 3 of the right hand, beat 1 of the left).
    EXPECT_FLOAT_EQ(a.beatWidthOffsetArr[3], b.beatWidthOffsetArr[1]);
    // Micro-beats hold every onset of both tracks: 0, 1/8, 1/4, 1/2, 3/4, 13/16, 7/8, and each track lists them all.
    EXPECT_EQ(a.microBeatRenderLength, 7);
    ASSERT_EQ(b.microBeatRenderLength, 7);
    for (int k = 0; k < 7; ++k) {
        EXPECT_FLOAT_EQ(b.microBeatWidthOffsetArr[k], a.microBeatWidthOffsetArr[k]) << k;
        ASSERT_EQ(b.microBeatIndexLenArr[k], a.microBeatIndexLenArr[k]) << k;
        for (int q = 0; q < a.microBeatIndexLenArr[k]; ++q)
            EXPECT_EQ(b.microBeatIndexArrArr[k][q], a.microBeatIndexArrArr[k][q]) << k;
    }
    Rendered second(tune, {1});
    EXPECT_EQ(second.score->trackRenderArr[0].beatRenderLength, 0) << "a subset render keeps score track slots";
    EXPECT_EQ(second.score->trackRenderArr[1].beatRenderLength, 5);
}

TEST(ScoreRender, TablatureKeepsTheFileFrets) {
    Rendered r("tab: E4 B3 G3 D3 A2 E2\n| G3/4@3:0 B3/4@3:4 D4/2@2:3 |");
    const TrackRender& t = r.track(0);
    EXPECT_EQ(t.stringNum, 6);
    EXPECT_EQ(t.beatRenderArr[1].noteRenderArr[0].index, 2);
    EXPECT_EQ(t.beatRenderArr[1].noteRenderArr[0].fret, 4);
    EXPECT_EQ(t.beatRenderArr[2].soundArr[0], 2);
    EXPECT_EQ(t.beatRenderArr[2].soundArr[1], 3);
}

TEST(ScoreRender, ChordDiagramsHaveAtLeastSixStrings) {
    Rendered r("program: 24\n| [C:x32010] C4/2 [G:320003] G3/2 |");
    const TrackRender& t = r.track(0);
    ASSERT_EQ(t.chordRenderLength, 2);
    EXPECT_STREQ(t.chordRenderArr[0].markName, "C");
    // First (highest) string first: x32010 read from the lowest string up.
    const int8_t expected[] = {0, 1, 0, 2, 3, -1};
    for (int s = 0; s < 6; ++s) EXPECT_EQ(t.chordRenderArr[0].fretArr[s], expected[s]) << s;
    EXPECT_EQ(t.beatRenderArr[0].fretArr, t.chordRenderArr[0].fretArr);
}

TEST(ScoreRender, SpansCoverTheirBeats) {
    Rendered r("| < C4/4 D4/4 E4/4 ! F4/4 |");
    const TrackRender& t = r.track(0);
    ASSERT_EQ(t.crescendoRenderLength, 1);
    EXPECT_EQ(t.crescendoRenderArr[0].beatRenderStartIndex, 0);
    EXPECT_EQ(t.crescendoRenderArr[0].beatRenderEndIndex, 2);
    EXPECT_FLOAT_EQ(t.crescendoRenderArr[0].width, t.beatWidthOffsetArr[3]);
}

// An octave span holds exactly the beats written under its shift.
TEST(ScoreRender, OctaveSpansHoldTheShiftedBeats) {
    struct Case {
        const char* tune;
        std::vector<std::pair<int, int>> spans; // first and last beat
    } cases[] = {
        {"| 8va C5/4 D5/4 8off E5/4 F5/4 |", {{0, 1}}},
        {"| 8va C5/4 8vb D5/4 E5/4 8off F5/4 |", {{0, 0}, {1, 2}}},
        {"| C5/4 8va D5/4 E5/4 F5/4 | 8off G5/1 |", {{1, 3}}},
        {"| 8va C5/4 D5/4 E5/2 |", {{0, 2}}},
    };
    for (const Case& c : cases) {
        Rendered r(c.tune);
        const TrackRender& t = r.track(0);
        ASSERT_EQ(t.octaveABRenderLength, static_cast<int>(c.spans.size())) << c.tune;
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(t.octaveABRenderArr[i].beatRenderStartIndex, c.spans[i].first) << c.tune;
            EXPECT_EQ(t.octaveABRenderArr[i].beatRenderEndIndex, c.spans[i].second) << c.tune;
        }
        for (int b = 0; b < t.beatRenderLength; ++b) {
            bool inSpan = false;
            for (const auto& [first, last] : c.spans) inSpan |= b >= first && b <= last;
            EXPECT_EQ(t.beatRenderArr[b].octaveAB != 0, inSpan) << c.tune << " beat " << b;
        }
    }
}

// A span is as wide as its beats, also when it closes on a beat that is written after the mark that closes it: an
// octave shift stopped or restarted on a beat, a wedge stopped on a bar line or inside a beat.
TEST(ScoreRender, SpansAreAsWideAsTheirBeats) {
    const char* tunes[] = {
        "| 8va C5/4 D5/4 8off E5/4 F5/4 |",
        "| 8va C5/4 8vb D5/4 8off E5/2 |",
        "| < C4/4 D4/4 E4/4 F4/4 | ! G4/1 |",
        "| > C4/2 D4/2 | E4/1 ! |",
    };
    for (const char* tune : tunes) {
        Rendered r(tune);
        const TrackRender& t = r.track(0);
        ASSERT_GT(t.octaveABRenderLength + t.crescendoRenderLength, 0) << tune;
        auto check = [&](const SpanRender* spans, int count) {
            for (int i = 0; i < count; ++i) {
                const SpanRender& s = spans[i];
                const int a = s.beatRenderStartIndex, b = s.beatRenderEndIndex;
                EXPECT_FLOAT_EQ(s.offsetWidth, t.beatWidthOffsetArr[a]) << tune << " span " << i;
                EXPECT_FLOAT_EQ(s.width, t.beatWidthOffsetArr[b] + t.beatWidthArr[b] - t.beatWidthOffsetArr[a])
                    << tune << " span " << i;
                EXPECT_GT(s.width, 0) << tune << " span " << i;
            }
        };
        check(t.octaveABRenderArr, t.octaveABRenderLength);
        check(t.crescendoRenderArr, t.crescendoRenderLength);
    }
}

// "let ring" holds to where its dashes stop, or to the end of its measure when it has none; the beats it holds
// form one span and their notes ring.
TEST(ScoreRender, LetRingSpansHoldTheirBeats) {
    const std::string words = "<direction><direction-type><words>let ring</words></direction-type>";
    const std::string dashed = words + "<direction-type><dashes type=\"start\"/></direction-type></direction>";
    const std::string stop = "<direction><direction-type><dashes type=\"stop\"/></direction-type></direction>";
    struct Case {
        std::vector<std::string> before; // inserted before the note of the same index (beats 0 to 7)
        std::vector<std::pair<int, int>> spans;
    } cases[] = {
        {{"", dashed, "", stop}, {{1, 2}}},
        {{"", "", words + "</direction>"}, {{2, 3}}},
        {{"", "", dashed, "", "", stop}, {{2, 4}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        std::string xml = tuneToMusicXml("| C4/4 D4/4 E4/4 F4/4 | G4/4 A4/4 B4/4 C5/4 |");
        size_t at = 0;
        for (size_t n = 0; n < 8; ++n) {
            at = xml.find("<note>", at);
            ASSERT_NE(at, std::string::npos);
            if (n < c.before.size()) {
                xml.insert(at, c.before[n]);
                at += c.before[n].size();
            }
            at += 1;
        }
        Rendered r(MusicXml{xml});
        const TrackRender& t = r.track(0);
        ASSERT_EQ(t.letRingRenderLength, static_cast<int>(c.spans.size())) << xml;
        EXPECT_EQ(t.hasLetRing != 0, !c.spans.empty());
        for (size_t i = 0; i < c.spans.size(); ++i) {
            EXPECT_EQ(t.letRingRenderArr[i].beatRenderStartIndex, c.spans[i].first) << i;
            EXPECT_EQ(t.letRingRenderArr[i].beatRenderEndIndex, c.spans[i].second) << i;
            EXPECT_EQ(t.letRingRenderArr[i].value, 1);
            EXPECT_GT(t.letRingRenderArr[i].width, 0);
        }
        for (int b = 0; b < t.beatRenderLength; ++b) {
            bool inSpan = false;
            for (const auto& [first, last] : c.spans) inSpan |= b >= first && b <= last;
            EXPECT_EQ(t.beatRenderArr[b].noteRenderArr[0].isLetRing != 0, inSpan) << "beat " << b;
        }
    }
}

} // namespace
} // namespace pellomar::score::testing

namespace pellomar::score::testing {
namespace {

TEST(ScoreRender, ChordNamesOnAGuitarGetTheirEasiestDiagram) {
    Rendered r("program: 24\n| [G] G3/2 [Am] A3/2 |");
    const auto& t = r.track(0);
    ASSERT_EQ(t.chordRenderLength, 2);
    ASSERT_NE(t.chordRenderArr[0].fretArr, nullptr);
    const int8_t g[] = {3, 0, 0, 0, 2, 3};
    const int8_t am[] = {0, 1, 2, 2, 0, -1};
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(t.chordRenderArr[0].fretArr[s], g[s]) << s;
        EXPECT_EQ(t.chordRenderArr[1].fretArr[s], am[s]) << s;
    }
    Rendered piano("| [G] G3/1 |");
    EXPECT_EQ(piano.track(0).chordRenderArr[0].fretArr, nullptr) << "a piano shows the name only";
}

// Broken into lines, a wedge that goes on over a line break is drawn as one piece on each line, each as wide as its
// beats there, and the pieces hold every beat of the wedge once.
TEST(ScoreRender, SpansOverALineBreakArePiecesOnEachLine) {
    std::string tune = "| < C4/4 D4/4 E4/4 F4/4 |";
    for (int m = 0; m < 7; ++m) tune += " G4/4 A4/4 B4/4 C5/4 |";
    tune += " ! C5/1 |";
    InLines lines(tune);
    ASSERT_TRUE(lines.result);
    const TrackRender& t = lines.result->score.trackRenderArr[0];
    ASSERT_GT(t.crescendoRenderLength, 1) << "the wedge crosses at least one line break";
    int next = 0;
    for (int i = 0; i < t.crescendoRenderLength; ++i) {
        const SpanRender& s = t.crescendoRenderArr[i];
        EXPECT_EQ(s.index, i);
        EXPECT_EQ(s.beatRenderStartIndex, next) << "piece " << i;
        EXPECT_GT(s.width, 0) << "piece " << i;
        EXPECT_LE(s.offsetWidth + s.width, kLineWidth + 0.5f) << "piece " << i;
        next = s.beatRenderEndIndex + 1;
    }
    EXPECT_GE(next, 32) << "the wedge holds at least the first eight measures";
}

} // namespace
} // namespace pellomar::score::testing

namespace pellomar::score::testing {

// A hand drum's fingering marks say which hand strikes: "R" the right (-2), "L" the left (-3); a number is a finger,
// and a note without a mark keeps -1 in both slots.
TEST(ScoreRender, FingeringMarksReachTheFirstFingerSlot) {
    const auto note = [](const char* fingering) {
        std::string mark = fingering ? std::string("<notations><technical><fingering>") + fingering +
                                           "</fingering></technical></notations>"
                                     : "";
        return "<note><pitch><step>C</step><octave>5</octave></pitch><duration>4</duration><type>quarter</type>" +
               mark + "</note>";
    };
    const MusicXml file{"<?xml version=\"1.0\"?><score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                        "<part-name>Djembe</part-name></score-part></part-list><part id=\"P1\"><measure number=\"1\">"
                        "<attributes><divisions>4</divisions><time><beats>4</beats><beat-type>4</beat-type></time>"
                        "</attributes>" +
                        note("R") + note("L") + note("3") + note(nullptr) + "</measure></part></score-partwise>"};
    Rendered r(file);
    const auto& track = r.track(0);
    const std::vector<int> expected = {-2, -3, 3, -1};
    ASSERT_GE(track.beatRenderLength, 4);
    for (int i = 0; i < 4; ++i) {
        const auto& beat = track.beatRenderArr[i];
        ASSERT_GE(beat.length, 1) << i;
        EXPECT_EQ(beat.noteRenderArr[0].fingerArr[0], expected[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(beat.noteRenderArr[0].fingerArr[1], -1) << i;
    }
}

} // namespace pellomar::score::testing
