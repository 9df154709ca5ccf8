// The plain rules under the tablature views: beam groups, the ball's hops, glyph runs, tunings, chord frames, fret
// lights and the mesh tables.
#include "engines/score/render_tree.h"
#include "notation/glyphs/glyph_digits.h"
#include "notation/rules/ball_arc.h"
#include "notation/rules/beam_groups.h"
#include "notation/rules/fret_lights.h"
#include "notation/tablature/cc_calculation_manager.h"
#include "notation/tablature/tab_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

using Seg = BeamSegment;
using K = BeamSegment::Kind;

TEST(BeamGroups, RestsAtAGroupsEndsStandAlone) {
    struct Case {
        const char* what;
        std::vector<int> lengths;
        std::vector<bool> notes;
        std::vector<BeamGroup> groups;
    };
    const std::vector<Case> cases{
        {"notes at both ends stay whole", {4}, {true, false, true, true}, {{0, 4}}},
        {"rests at both ends", {4}, {false, true, true, false}, {{0, 1}, {1, 2}, {3, 1}}},
        {"all rests", {3}, {false, false, false}, {{0, 1}, {1, 1}, {2, 1}}},
        {"two groups", {2, 2}, {true, true, false, true}, {{0, 2}, {2, 1}, {3, 1}}},
        {"groups past the beats are cut", {2, 5}, {true, true, true}, {{0, 2}, {2, 1}}},
        {"beats past the groups stand alone", {1}, {true, true}, {{0, 1}, {1, 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(beamGroups(c.lengths, c.notes), c.groups) << c.what;
}

TEST(BeamGroups, HalfBeamsPointToTheShorterNeighbourOrAwayFromTheEnd) {
    // A sixteenth then an eighth: a right half beam; an eighth then a sixteenth at the end: a left one.
    EXPECT_EQ(secondaryBeams({16, 8}), (std::vector<Seg>{{16, 0, K::HalfRight}}));
    EXPECT_EQ(secondaryBeams({8, 16}), (std::vector<Seg>{{16, 1, K::HalfLeft}}));
    // Two sixteenths share a beam; a 32nd between eighths gets a half beam on both levels.
    EXPECT_EQ(secondaryBeams({16, 16, 8}), (std::vector<Seg>{{16, 0, K::ToNext}}));
    EXPECT_EQ(secondaryBeams({8, 32, 16}),
              (std::vector<Seg>{{16, 1, K::ToNext}, {32, 1, K::HalfRight}}));
    EXPECT_EQ(secondaryBeams({16, 32, 8}), (std::vector<Seg>{{16, 0, K::ToNext}, {32, 1, K::HalfLeft}}));
    EXPECT_TRUE(secondaryBeams({16}).empty());
    EXPECT_EQ(flagCount(4), 0);
    EXPECT_EQ(flagCount(8), 1);
    EXPECT_EQ(flagCount(64), 4);
}

TEST(BallArc, HopsArcOverTheirNotesAndLandOnTheNext) {
    const float h = 20;
    BallArc arc;
    // Quarter on string 3 up to string 1, an eighth jumping 3 strings, a 32nd one string, and the last beat.
    arc.build({{3, false, 4, 100, 0.5f, 0}, {1, false, 8, 60, 0.25f, 100}, {4, false, 32, 30, 0.1f, 160},
               {3, false, 4, 100, 0.5f, 190}},
              h);
    const auto& hops = arc.hops();
    EXPECT_FLOAT_EQ(hops[0].parallax, 40);
    EXPECT_FLOAT_EQ(hops[0].arc, 20);
    EXPECT_FLOAT_EQ(hops[1].arc, 0) << "an eighth jumping more than two strings goes straight";
    EXPECT_FLOAT_EQ(hops[1].time1, 0);
    EXPECT_FLOAT_EQ(hops[1].time2, 0.25f);
    EXPECT_FLOAT_EQ(hops[2].arc, 0) << "a 32nd one string away goes straight";
    EXPECT_FLOAT_EQ(hops[3].parallax, 0);
    EXPECT_FLOAT_EQ(hops[3].arc, 20) << "the last beat keeps its arc";
    EXPECT_FLOAT_EQ(hops[3].width1, 50);
    // The first hop peaks at arc + rise above its note and lands on the next note.
    EXPECT_NEAR(arc.liftAt(0, hops[0].width1), 60, 1e-3);
    EXPECT_NEAR(arc.liftAt(0, 100), 40, 1e-3);
    EXPECT_NEAR(arc.liftAt(0, 0), 0, 1e-6);

    float a = -1;
    EXPECT_EQ(arc.beatAt(170, 0, a), 2);
    EXPECT_FLOAT_EQ(a, 10);
    EXPECT_EQ(arc.beatAt(-5, 0, a), 0) << "a point before the score";
    EXPECT_FLOAT_EQ(a, 0);
}

TEST(BallArc, BeatsOfNoLengthLeaveTheBallStill) {
    BallArc arc;
    arc.build({{1, false, 4, 40, 0, 0}, {2, true, 4, 0, 0, 40}}, 20);
    for (const BallHop& hop : arc.hops()) {
        EXPECT_TRUE(std::isfinite(hop.gravity));
        EXPECT_TRUE(std::isfinite(hop.width1) && std::isfinite(hop.width2));
    }
    EXPECT_TRUE(std::isfinite(arc.liftAt(0, 30)));
    EXPECT_FLOAT_EQ(arc.liftAt(5, 30), 0);
    BallArc none;
    none.build({}, 20);
    float a = 0;
    EXPECT_EQ(none.beatAt(10, 0, a), 0);
}

float widthOf(const std::string& k) { return k == "1" ? 10 : k == "=" ? 14 : 20; }

TEST(GlyphDigits, RunsAreLeftAlignedOrCentredInReadingOrder) {
    const GlyphRun left = layOutGlyphs("=120", widthOf, 5, GlyphAlign::Left, 1);
    ASSERT_EQ(left.glyphs.size(), 4u);
    EXPECT_FLOAT_EQ(left.width, 64);
    EXPECT_FLOAT_EQ(left.glyphs[1].x, 19);
    EXPECT_FLOAT_EQ(left.glyphs[3].x, 49);

    // Three glyphs: the middle one centred on x, the others abutting it.
    const GlyphRun odd = layOutGlyphs("212", widthOf, 100, GlyphAlign::Centre, 1);
    EXPECT_EQ(odd.glyphs[1].pivot, glm::vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(odd.glyphs[1].x, 100);
    EXPECT_FLOAT_EQ(odd.glyphs[0].x, 75);
    EXPECT_FLOAT_EQ(odd.glyphs[2].x, 105);
    // Two glyphs meet at x; at half scale too.
    const GlyphRun even = layOutGlyphs("12", widthOf, 100, GlyphAlign::Centre, 0.5f);
    EXPECT_FLOAT_EQ(even.glyphs[0].x, 95);
    EXPECT_FLOAT_EQ(even.glyphs[1].x, 100);
    EXPECT_FLOAT_EQ(even.width, 15);
    EXPECT_TRUE(layOutGlyphs("", widthOf, 0, GlyphAlign::Centre, 1).glyphs.empty());

    // A gap stands between neighbours, never before the first or after the last.
    const GlyphRun spaced = layOutGlyphs("=120", widthOf, 5, GlyphAlign::Left, 1, 4);
    EXPECT_FLOAT_EQ(spaced.glyphs[0].x, 5);
    EXPECT_FLOAT_EQ(spaced.glyphs[1].x, 23);
    EXPECT_FLOAT_EQ(spaced.glyphs[3].x, 61);
    EXPECT_FLOAT_EQ(spaced.width, 76);
    const GlyphRun spacedOdd = layOutGlyphs("212", widthOf, 100, GlyphAlign::Centre, 1, 4);
    EXPECT_FLOAT_EQ(spacedOdd.glyphs[1].x, 100);
    EXPECT_FLOAT_EQ(spacedOdd.glyphs[0].x, 71);
    EXPECT_FLOAT_EQ(spacedOdd.glyphs[2].x, 109);
    const GlyphRun spacedEven = layOutGlyphs("12", widthOf, 100, GlyphAlign::Centre, 0.5f, 2);
    EXPECT_FLOAT_EQ(spacedEven.glyphs[0].x, 94);
    EXPECT_FLOAT_EQ(spacedEven.glyphs[1].x, 101);
    EXPECT_FLOAT_EQ(spacedEven.width, 17);
    EXPECT_EQ(glyphKeys("1=♯"), (std::vector<std::string>{"1", "=", "♯"}));
}

TEST(GlyphDigits, FretsOfTwoDigitsStandEitherSideOfTheirPoint) {
    const auto one = fretDigits(7, widthOf, 50);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].x, 50);
    const auto twelve = fretDigits(12, widthOf, 50);
    ASSERT_EQ(twelve.size(), 2u);
    EXPECT_EQ(twelve[0].key, "1");
    EXPECT_FLOAT_EQ(twelve[0].x, 45);
    EXPECT_FLOAT_EQ(twelve[1].x, 60);
    EXPECT_TRUE(fretDigits(-1, widthOf, 0).empty());
}

TEST(TabRules, TuningNamesAndTheBoxForNonStandardTunings) {
    using namespace tablature;
    EXPECT_EQ(tuneName(64), "E4");
    EXPECT_EQ(tuneName(59), "B3");
    EXPECT_EQ(tuneName(40), "E2");
    EXPECT_EQ(tuneName(28), "E1");
    EXPECT_EQ(tuneName(20), "Ab0");
    EXPECT_EQ(standardTuning(24, 6), (std::vector<int>{64, 59, 55, 50, 45, 40}));
    EXPECT_EQ(standardTuning(25, 4), (std::vector<int>{76, 69, 62, 55}));
    EXPECT_EQ(standardTuning(33, 5), (std::vector<int>{43, 38, 33, 28, 23}));
    EXPECT_EQ(standardTuning(0, 6), (std::vector<int>{0}));
    EXPECT_TRUE(needShowTuning({64, 59, 55, 50, 45, 38}, 24, 6)) << "drop D";
    EXPECT_FALSE(needShowTuning({64, 59, 55, 50, 45, 40}, 24, 6)) << "standard";
    EXPECT_FALSE(needShowTuning({64, 59, 55, 50, 0, 38}, 24, 6)) << "a 0 entry";
    EXPECT_FALSE(needShowTuning({67, 60, 64, 69}, 0, 4)) << "no standard tuning to compare";
}

TEST(TabRules, ChordFramesAndBeatTextParameters) {
    using namespace tablature;
    const ChordGrid c = chordGrid({0, 1, 0, 2, 3, -1}, 1);
    EXPECT_EQ(c.lo, 1);
    EXPECT_EQ(c.hi, 3);
    EXPECT_EQ(c.lines, 4);
    EXPECT_EQ(c.startFret, 1);
    const ChordGrid barre = chordGrid({5, 5, 6, 7, 7, 5}, 5);
    EXPECT_EQ(barre.rows, 3);
    EXPECT_EQ(barre.startFret, 5);
    const ChordGrid wide = chordGrid({5, 6, 8, 7, 5, 5}, 5);
    EXPECT_EQ(wide.rows, 4);
    EXPECT_EQ(wide.lines, 5);
    EXPECT_EQ(chordGrid({0, 0, 0, 0}, 1).lo, -1);

    EXPECT_EQ(beatTextParam("A:1;COLOR:RED;COLOR:BLUE", "COLOR"), "RED");
    EXPECT_FALSE(beatTextParam("COLORS:RED", "COLOR"));
    EXPECT_EQ(markColor("RED"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(markColor("00FF0080")->a, 128 / 255.0f);
    EXPECT_FALSE(markColor("purple"));
}

TEST(TabRules, StringLinesStandInTheMiddleOfTheirSpacesAndTheFirstStringOnTop) {
    using namespace tablature;
    const std::vector<float> ys = stringLineYs(4, 20);
    EXPECT_EQ(ys, (std::vector<float>{10, 30, 50, 70}));
    EXPECT_TRUE(stringLineYs(-1, 20).empty()) << "a stave with no strings laid out yet";
    // String 0 is the first string, the top line; an index off the stave takes its middle.
    const struct {
        int string;
        float y;
    } cases[] = {{0, 70}, {1, 50}, {3, 10}, {4, 40}, {-1, 40}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(stringLineY(ys, 4, 20, c.string), c.y) << "string " << c.string;
    EXPECT_FLOAT_EQ(stringLineY({}, 6, 20, 0), 60) << "lines not laid out yet";
}

TEST(FretLights, AChordIsHeldForItsMeasureAndAnyNoteOffItIsLitApart) {
    // Beat 0 holds a chord; beat 1 lies on it; beat 2 has one note off it (its first, not its last); beat 3 opens
    // the next measure.
    const std::vector<std::int8_t> c{0, 0, 0, 3};
    std::vector<LightBeat> beats{{false, 0, c, {4, 3}},
                                 {false, 0, {}, {1, 0, 4, 3}},
                                 {false, 0, {}, {2, 2, 4, 3}},
                                 {false, 1, {}, {1, 5}}};
    FretLights lights;
    EXPECT_EQ(lights.lookAhead(beats, 0), (LightCommand{LightCommand::Kind::Chord, c, {}, true})) << "at the start";
    auto first = lights.cursorAt(beats, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].kind, LightCommand::Kind::Chord);
    EXPECT_EQ(first[1], LightCommand{}) << "the next beat lies on the held chord: nothing flashes";
    auto second = lights.cursorAt(beats, 1);
    EXPECT_EQ(second[0], (LightCommand{LightCommand::Kind::Chord, c, {}, false}));
    EXPECT_EQ(second[1], (LightCommand{LightCommand::Kind::Notes, {}, {2, 2}, true}));
    EXPECT_EQ(lights.extraNotes(), (std::vector<int>{2, 2}));
    auto third = lights.cursorAt(beats, 2);
    EXPECT_EQ(third[1], (LightCommand{LightCommand::Kind::Notes, {}, {1, 5}, true})) << "a new measure drops the chord";
    EXPECT_EQ(lights.chordMeasure(), 1);
    EXPECT_EQ(lights.chordIndex(), -1);

    EXPECT_EQ(FretLights::selected(beats, 2).frets, c) << "a tap takes the chord earlier in the measure";
    EXPECT_EQ(FretLights::selected(beats, 3).kind, LightCommand::Kind::Notes);
    beats[3].empty = true;
    EXPECT_EQ(FretLights::selected(beats, 3).kind, LightCommand::Kind::Off);
}

TEST(FretLights, ANoteAgainstTheChordTellsOfItsLastNoteAndListsEveryNoteOffIt) {
    const std::vector<std::int8_t> c{0, 0, 0, 3};
    const struct {
        std::vector<int> sounds;
        std::vector<std::int8_t> chord;
        bool lastOnChord;
        std::vector<int> off;
    } cases[] = {
        {{1, 0, 4, 3}, c, true, {}},
        {{2, 2, 4, 3}, c, true, {2, 2}},   // the first off, the last on: still listed
        {{4, 3, 2, 2}, c, false, {2, 2}},
        {{9, 1}, c, false, {9, 1}},         // a string the chord has not
        {{}, c, false, {}},
        {{1, 0}, {}, false, {}},
    };
    for (const auto& k : cases) {
        std::vector<int> off{7, 7};
        EXPECT_EQ(FretLights::_checkNoteInChord(k.sounds, k.chord, off), k.lastOnChord) << k.sounds.size();
        EXPECT_EQ(off, k.off);
    }
}

// A measure of `durations` (0 for a rest), one note on string index 0 each, 50 apart.
struct MeshScore {
    std::vector<BeatRender> beats;
    std::vector<MeasureRender> measures;
    MeshScore(std::vector<std::vector<int>> bars, std::vector<std::vector<int>> groups) {
        float x = 0;
        for (std::size_t m = 0; m < bars.size(); ++m) {
            MeasureRender mr;
            mr.measureRenderIndex = static_cast<int>(m);
            mr.beatOffsetLength = static_cast<int>(beats.size());
            mr.length = static_cast<int>(bars[m].size());
            mr.measureOffsetWidth = x;
            mr.lineGroupArr = Array<int>(groups[m]);
            mr.lineGroupLength = static_cast<int>(groups[m].size());
            for (int d : bars[m]) {
                BeatRender b;
                b.beatRenderIndex = static_cast<int>(beats.size());
                b.duration = d ? d : 4;
                b.denominator = d ? d : 4;
                b.isEmpty = d == 0;
                if (d) b.noteRenderArr = Array<NoteRender>(std::vector<NoteRender>{NoteRender{}});
                b.length = d ? 1 : 0;
                b.beatWidth = 50;
                b.beatOffsetMeasureWidth = x - mr.measureOffsetWidth;
                b.beatOffsetWidth = x;
                x += 50;
                beats.push_back(b);
            }
            mr.measureWidth = x - mr.measureOffsetWidth;
            measures.push_back(mr);
        }
    }
};

void setUpTables() {
    using C = CCCalculationManager;
    C::spaceHeight = 20;
    C::stringNum = 4;
    C::stringYArr = {10, 30, 50, 70};
    C::radius = 20;
    C::noteBackgroundSize = {30, 30};
    C::unitBarSize = {1, 1};
}

TEST(TabMeshes, NoteBackgroundsInThreeColourSetsAndNoneForRests) {
    using C = CCCalculationManager;
    setUpTables();
    MeshScore s({{4, 0}}, {{2}});
    C::CalNoteBackNodeUVI(Array<BeatRender>(s.beats));
    ASSERT_EQ(C::beatBackVertexArr.size(), 2u);
    EXPECT_TRUE(C::beatBackVertexArr[1].empty()) << "a rest has no mesh";
    ASSERT_EQ(C::beatBackVertexArr[0].size(), 4u);
    // The first string is the top line: centre (20, 70), in units of 100 pixels.
    EXPECT_FLOAT_EQ(C::beatBackVertexArr[0][0].x, 0.05f);
    EXPECT_FLOAT_EQ(C::beatBackVertexArr[0][2].y, 0.85f);
    EXPECT_EQ(C::beatBackIndexArr[0], (std::vector<std::uint32_t>{0, 3, 1, 3, 2, 1}));
    EXPECT_EQ(C::beatBackRightColorArr[0][3], C::kRight);
    EXPECT_EQ(C::beatBackWrongColorArr[0][0], C::kWrong);
}

// The quads of a measure mesh whose height is that of a beam.
int beamQuads(const CCCalculationManager::Vertices& v) {
    int n = 0;
    for (std::size_t q = 0; q + 3 < v.size(); q += 4)
        if (std::abs((v[q + 2].y - v[q].y) - 0.04f) < 1e-5f && v[q + 1].x != v[q].x) ++n;
    return n;
}

TEST(TabMeshes, MeasuresGetBarLinesStemsAndBeamsAndGrowWhenTheEstimateIsShort) {
    using C = CCCalculationManager;
    setUpTables();
    // A group of four that starts and ends with rests, then one of four 64ths whose lengths, as the layout gives
    // them, are quarters: the estimate counts by length and grants too few quads for their beams.
    MeshScore s({{0, 8, 8, 0}, {64, 64, 64, 64}}, {{4}, {4}});
    for (int i = 4; i < 8; ++i) s.beats[static_cast<std::size_t>(i)].denominator = 4;
    EXPECT_EQ(C::measureBeatSize(Array<BeatRender>(s.beats), 4, 4), 6);
    C::CalMeasureNodeUVI(Array<MeasureRender>(s.measures), Array<BeatRender>(s.beats), 30, false);
    ASSERT_EQ(C::measureNodeVertexArr.size(), 2u);
    // One bar line, two stems, one main beam; the rests draw nothing.
    EXPECT_EQ(beamQuads(C::measureNodeVertexArr[0]), 1);
    EXPECT_EQ(C::measureNodeVertexArr[0].size(), 4u * C::measureBeatSize(Array<BeatRender>(s.beats), 0, 4) + 4);
    // The last measure closes with a second bar line at its width, and its main beam and three levels of secondary
    // beams all fit: the mesh grew.
    const auto& last = C::measureNodeVertexArr[1];
    EXPECT_EQ(beamQuads(last), 1 + 3 * 3);
    EXPECT_EQ(last.size(), 4u * (2 + 4 + 10));
    EXPECT_EQ(C::measureNodeIndexArr[1].size(), last.size() / 4 * 6);
    bool closing = false;
    for (const auto& v : last) closing = closing || std::abs(v.x - (200 + 1.5f) / 100) < 1e-5f;
    EXPECT_TRUE(closing);
    for (std::uint32_t i : C::measureNodeIndexArr[1]) EXPECT_LT(i, last.size());
}

TEST(TabMeshes, OverhangingLyricsAlternateRowsOrShiftRight) {
    using C = CCCalculationManager;
    MeshScore s({{4, 4, 4, 4}}, {{4}});
    std::vector<LyricsRender> lyrics;
    const std::vector<std::string> words{"looooong", "looooong", "a", "short6"};
    for (int i = 0; i < 4; ++i) lyrics.push_back({words[static_cast<std::size_t>(i)], i, i, 50.f * i, 0});
    auto measure = [](const std::string& t) { return t == "a" ? 10.f : t == "short6" ? 55.f : 70.f; };
    C::CalLyricsSpan(measure, Array<BeatRender>(s.beats), Array<LyricsRender>(lyrics));
    EXPECT_EQ(C::lyricsTopSpan, (std::vector<float>{0, -30, 0, 0}));
    EXPECT_EQ(C::lyricsLeftSpan, (std::vector<float>{0, 0, 0, 0}));
    lyrics[2].data = "short6";
    lyrics[3].data = "a";
    lyrics[1].data = "";
    C::CalLyricsSpan(measure, Array<BeatRender>(s.beats), Array<LyricsRender>(lyrics));
    EXPECT_EQ(C::lyricsTopSpan[3], 0);
    EXPECT_EQ(C::lyricsLeftSpan[3], 12) << "an overhang under 10 after a lyric on row 0 moves right";
    EXPECT_EQ(C::lyricsWidth[1], 0) << "no text";
}

} // namespace
} // namespace pellomar
