/*
 * Checks the fishstrip rules as plain functions on hand-built render data, with no scene and no
 * score file. The helpers nest: notes go into a beat and beats into a track, and each step fills
 * the arrays, lengths and indices that a rule may read. Tables of cases then hold inputs beside
 * expected results, and most messages print the inputs so that a failing row can be found.
 */
#include "engines/score/render_tree.h"
#include "notation/fish/fish_strip_rules.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace fishstrip;

// The string counts from 0. Index and fret are narrowed to eight bits, so a fret has to stay
// within -128 to 127.
NoteRender note(int string, int fret, bool tied = false) {
    NoteRender n;
    n.index = static_cast<uint8_t>(string);
    n.fret = static_cast<int8_t>(fret);
    n.isTied = tied ? 1 : 0;
    return n;
}

// Besides the notes, the beat gets its sounds as a flat list of string and fret pairs with strings
// counted from 1: note(0, 3) becomes 1, 3. isEmpty keeps its default even without notes, so a test
// that wants it sets it.
BeatRender beat(std::vector<NoteRender> notes, float offsetTime = 0, float time = 0.5f) {
    BeatRender b;
    std::vector<int> sounds;
    for (const NoteRender& n : notes) {
        sounds.push_back(n.index + 1);
        sounds.push_back(n.fret);
    }
    // This moves the notes away, so the sounds have to be collected before it.
    b.noteRenderArr = Array<NoteRender>(std::move(notes));
    b.soundArr = Array<int>(std::move(sounds));
    b.beatOffsetTime = offsetTime;
    b.beatTime = time;
    return b;
}

TrackRender track(std::vector<BeatRender> beats) {
    TrackRender t;
    // Each beat's index becomes its place in the track, replacing whatever it held.
    for (std::size_t i = 0; i < beats.size(); ++i) beats[i].beatRenderIndex = static_cast<int>(i);
    // The length has to be read before the next line moves the beats out.
    t.beatRenderLength = static_cast<int>(beats.size());
    t.beatRenderArr = Array<BeatRender>(std::move(beats));
    return t;
}

TEST(FishStripRulesTest, StringsLieCentredWithTheirThickness) {
    // The values fit strings 50 apart around zero: three gaps for four strings put the first at
    // 75, five gaps for six at 125.
    EXPECT_FLOAT_EQ(stringY(4, 0), 75);
    EXPECT_FLOAT_EQ(stringY(4, 3), -75);
    EXPECT_FLOAT_EQ(stringY(6, 0), 125);
    struct Case {
        int strings;
        std::vector<float> thickness;
    };
    for (const Case& c : {Case{4, {4, 8, 12, 6}}, Case{6, {6, 8, 10, 12, 14, 16}}, Case{3, {3, 3, 3}}})
        for (int k = 0; k < c.strings; ++k)
            EXPECT_FLOAT_EQ(stringThickness(c.strings, k), c.thickness[static_cast<std::size_t>(k)])
                << c.strings << " strings, line " << k;
}

TEST(FishStripRulesTest, ANoteShowsItsFretOrTheChordToneMark) {
    // Beat 0 carries the bar's fingering (a C chord on the ukulele); beat 1 is later in that bar.
    BeatRender chord = beat({note(0, 3), note(1, 0)});
    // Fingering is listed by string: fret 3 on string 0, open strings after it.
    chord.fretArr = Array<int8_t>(std::vector<int8_t>{3, 0, 0, 0});
    chord.fingerArr = Array<int8_t>(std::vector<int8_t>{3, 0, 0, 0});
    BeatRender inChord = beat({note(2, 0)});
    // The place in the bar leads back to the fingering: track beat 1 less 1 is beat 0, and so is
    // beat 2 less 2 below.
    inChord.beatInMeasureIndex = 1;
    BeatRender offChord = beat({note(2, 2)});
    offChord.beatInMeasureIndex = 2;
    BeatRender plain = beat({note(0, 7)});
    BeatRender high = beat({note(0, 12)});
    const TrackRender t = track({chord, inChord, offChord, plain, high});
    struct Case {
        int beat, fret;
        FretMark::Kind kind;
        int sprite;
    };
    // Beat 2 plays fret 2 on a string the fingering leaves open, so it gets no mark, not even its
    // number. Fret 12 gives sprite 2, so a sprite has to be read together with its kind.
    for (const Case& c : {Case{0, 3, FretMark::Kind::ChordTone, 10}, Case{1, 0, FretMark::Kind::ChordTone, 10},
                          Case{2, 2, FretMark::Kind::None, 0}, Case{3, 7, FretMark::Kind::OneDigit, 7},
                          Case{4, 12, FretMark::Kind::TwoDigit, 2}}) {
        const FretMark m = fretMark(t, c.beat, c.fret);
        EXPECT_EQ(m.kind, c.kind) << "beat " << c.beat;
        EXPECT_EQ(m.sprite, c.sprite) << "beat " << c.beat;
    }
    EXPECT_EQ(fretMark(t, 9, 1).kind, FretMark::Kind::None) << "no beat, no mark";
}

TEST(FishStripRulesTest, StrumsAndArpeggiosGetTheirArrows) {
    struct Case {
        int up, down;
        StrokeArrow arrow;
    };
    // A stroke of 20 is a plain strum either way, while 5 up and 16 down are arpeggios; 17 to 19
    // are not covered.
    for (const Case& c : {Case{20, 0, {true, false, false}}, Case{0, 20, {true, true, false}},
                          Case{5, 0, {true, false, true}}, Case{0, 16, {true, true, true}},
                          Case{0, 0, {false, false, false}}}) {
        BeatRender b;
        b.upStroke = static_cast<uint8_t>(c.up);
        b.downStroke = static_cast<uint8_t>(c.down);
        const StrokeArrow a = strokeArrow(b);
        EXPECT_EQ(a.shown, c.arrow.shown) << c.up << "/" << c.down;
        EXPECT_EQ(a.down, c.arrow.down) << c.up << "/" << c.down;
        EXPECT_EQ(a.arpeggio, c.arrow.arpeggio) << c.up << "/" << c.down;
    }
}

TEST(FishStripRulesTest, ARunPassesOnRightBeatsOverCountedBeats) {
    struct Case {
        int right, counted;
        float pass;
        int before;
        int status;
        int after;
    };
    // Status 0 is a pass and 3 a miss, but a count of 2 before the run overrides both: three of
    // three right still reports 2. Passed runs raise the count too. 37 of 60 is about 0.617, just
    // above the share.
    for (const Case& c : {
             Case{37, 60, 0.6f, 0, 0, 1},  // above the share: passed
             Case{36, 60, 0.6f, 0, 3, 1},  // exactly at it: not passed
             Case{1, 3, 0.6f, 1, 3, 2},    // one chord of three right is a third, however many notes it had
             Case{3, 3, 0.6f, 2, 2, 0},    // the third run reports 2 and starts the count again
             Case{1, 0, 0.6f, 0, 0, 1},    // nothing counted: a right beat passes
             Case{0, 0, 0.6f, 0, 3, 1},    // and none does not
         }) {
        const RunVerdict v = judgeRun(c.right, c.counted, c.pass, c.before);
        EXPECT_EQ(v.status, c.status) << c.right << "/" << c.counted << " after " << c.before;
        EXPECT_EQ(v.playTimes, c.after) << c.right << "/" << c.counted << " after " << c.before;
    }
    // The text is compared whole, so key order and the lack of spaces matter.
    EXPECT_EQ(resultJson(120), R"({"score":120,"percentage":-1,"time_consumed":-1})");
}

TEST(FishStripRulesTest, CountedBeatsAreThoseWithNotes) {
    BeatRender rest = beat({});
    BeatRender empty = beat({note(0, 1)});
    // One beat has no notes, the other has a note but is flagged empty; either reason keeps a beat
    // out of the count. The two-note beat adds one, which makes 2.
    empty.isEmpty = 1;
    EXPECT_EQ(countedBeats(track({beat({note(0, 1)}), rest, empty, beat({note(1, 2), note(2, 3)})})), 2);
}

TEST(FishStripRulesTest, EarlierBeatsThatStillRingAreSentAlong) {
    // A long beat: the beats that started within 0.75 s before it ring; beat 0 is never looked at.
    const TrackRender t = track({beat({note(0, 5)}, 0, 0.5f), beat({note(1, 1)}, 0.5f, 0.5f),
                                 beat({note(2, 2)}, 1.0f, 0.5f), beat({note(0, 3)}, 1.5f, 0.5f)});
    // Beat 3 starts at 1.5 and beat 2 at 1.0, half a second earlier, so string index 2 with fret 2
    // comes back as 3, 2.
    EXPECT_EQ(ringingPairs(t, 3, 4), (std::vector<int>{3, 2})) << "beat 1 began a second before: no longer";
    // The same sounds as this beat's do not count as ringing; the walk goes on past them.
    const TrackRender same = track({beat({note(0, 5)}, 0, 0.5f), beat({note(1, 1)}, 0.6f, 0.5f),
                                    beat({note(0, 3)}, 0.8f, 0.5f), beat({note(0, 3)}, 1.1f, 0.5f)});
    // Beat 2 has the pair 1, 3 just like beat 3 and is skipped; beat 1, half a second before 1.1,
    // gives 2, 1.
    EXPECT_EQ(ringingPairs(same, 3, 4), (std::vector<int>{2, 1}));
    EXPECT_TRUE(ringingPairs(t, 0, 4).empty());
    EXPECT_TRUE(ringingPairs(t, 7, 4).empty()) << "no beat, nothing rings";
}

} // namespace
} // namespace pellomar
