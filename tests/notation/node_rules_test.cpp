// The rules and glyph choices that both notation node families draw by.
#include "notation/glyphs/glyph_choice.h"
#include "notation/glyphs/mn_sprite_set.h"
#include "notation/rules/beat_rules.h"
#include "notation/rules/measure_marks.h"
#include "notation/rules/notation_rules.h"
#include "notation/rules/span_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pellomar {
namespace {

namespace rules = notationrules;
namespace choice = glyphchoice;

BeatRender beatOf(int duration, std::vector<int> positions, int direction = 1, bool rest = false) {
    BeatRender b;
    b.duration = duration;
    b.direction = static_cast<int8_t>(direction);
    b.isEmpty = rest ? 1 : 0;
    std::vector<NoteRender> notes;
    for (int p : positions) {
        NoteRender n;
        n.positionIndex = static_cast<int8_t>(p);
        notes.push_back(n);
    }
    b.length = static_cast<int>(notes.size());
    b.noteRenderArr = b.noteRenderLinearArr = Array<NoteRender>(notes);
    for (int p : positions) {
        b.maxPositionIndex = static_cast<int8_t>(std::max<int>(b.maxPositionIndex, p));
        b.minPositionIndex = static_cast<int8_t>(std::min<int>(b.minPositionIndex, p));
    }
    return b;
}

TEST(NodeRules, MeasureNumbersCountNeitherLeadInsNorWeakMeasures) {
    // A lead-in measure, a pick-up, two measures, the second split by a repeat into a measure and a weak rest of it,
    // and a last measure: numbered -, -, 1, 2, -, 3.
    std::vector<MeasureRender> list(6);
    for (int i = 0; i < 6; ++i) list[static_cast<size_t>(i)].measureRenderIndex = i;
    list[1].isWeak = list[4].isWeak = 1;
    const Array<MeasureRender> measures(list);
    const int expected[] = {0, 0, 1, 2, 0, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(rules::measureNumber(&measures, list[static_cast<size_t>(i)], 1), expected[i]) << i;
    // Without a lead-in or weak measures, each measure's number is its place.
    std::vector<MeasureRender> plain(3);
    for (int i = 0; i < 3; ++i) plain[static_cast<size_t>(i)].measureRenderIndex = i;
    const Array<MeasureRender> plainMeasures(plain);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rules::measureNumber(&plainMeasures, plain[static_cast<size_t>(i)], 0), i + 1);
}

TEST(NodeRules, AKeyChangeCancelsWhatTheNewKeyDoesNotAlter) {
    using K = rules::KeyAccidental;
    auto same = [](const std::vector<K>& a, const std::vector<K>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].kind != b[i].kind || a[i].position != b[i].position) return false;
        return true;
    };
    struct Case {
        const char* name;
        int key, previous, clef;
        std::vector<K> glyphs;
    } cases[] = {
        {"two sharps to one flat: naturals on F and C, then B flat", -1, 2, 1, {{0, 8}, {0, 5}, {-1, 4}}},
        {"two sharps to three: no naturals", 3, 2, 1, {{1, 8}, {1, 5}, {1, 9}}},
        {"two flats to one sharp", 1, -2, 1, {{0, 4}, {0, 7}, {1, 8}}},
        {"one sharp on the F clef sits two positions lower", 1, 0, 2, {{1, 6}}},
        {"no key after no key", 0, 0, 1, {}},
    };
    for (const Case& c : cases) EXPECT_TRUE(same(rules::keySignature(c.key, c.previous, c.clef), c.glyphs)) << c.name;
    // A key beyond seven accidentals draws seven rather than read past the tables.
    EXPECT_EQ(rules::keySignature(9, 0, 1).size(), 7u);
    EXPECT_EQ(rules::keySignature(-8, 9, 1).size(), 14u) << "seven naturals, seven flats";
}

// A trill's wave stops before what follows its span: the next head's lead, or the bar line and key change in front
// of a measure in a new key.
TEST(NodeRules, SpanLinesStopBeforeTheNextHeadOrBarLine) {
    const rules::KeyGlyphWidths keys{8, 10, 9};
    EXPECT_FLOAT_EQ(rules::keyChangeWidth(2, 1, 1, keys), 20) << "one sharp to two: two sharps";
    EXPECT_FLOAT_EQ(rules::keyChangeWidth(-1, 2, 1, keys), 8 + 8 + 9) << "two naturals, a flat";
    // Naturals that cancel a key stand apart from each other and further from the new key.
    const rules::KeyGlyphWidths spaced{8, 10, 9, 10};
    EXPECT_FLOAT_EQ(rules::keyChangeWidth(-1, 2, 1, spaced),
                    8 + 10 * rules::kNaturalGap + 8 + 10 * rules::kCancelGap + 9);
    EXPECT_FLOAT_EQ(rules::keyChangeWidth(0, 2, 1, spaced), 8 + 10 * rules::kNaturalGap + 8) << "nothing after them";
    EXPECT_FLOAT_EQ(rules::keyChangeWidth(3, 0, 1, spaced), 30) << "a key of its own has no gaps";
    std::vector<BeatRender> beats(4, beatOf(4, {4}));
    for (int i = 0; i < 4; ++i) beats[static_cast<size_t>(i)].measureRenderIndex = i / 2;
    const Array<BeatRender> track(beats);
    std::vector<MeasureRender> ms(2);
    ms[0].key = 1;
    ms[1].key = 1;
    const float lead = 24, sp = 16;
    SpanRender span;
    span.width = 100;
    struct Case {
        const char* name;
        int last, nextKey;
        float end;
    } cases[] = {
        {"the next head in the same measure", 0, 1, 100 - lead - 8},
        {"the next head after a plain bar line", 1, 1, 100 - lead - 8},
        {"a bar line and a change to two sharps", 1, 2, 100 - lead - 8 - 20 - rules::kChangeGap * sp},
        {"the track's last beat", 3, 1, 100 - lead - 8},
    };
    for (const Case& c : cases) {
        ms[1].key = c.nextKey;
        const Array<MeasureRender> measures(ms);
        span.beatRenderEndIndex = c.last;
        EXPECT_FLOAT_EQ(rules::spanLineEnd(span, track, &measures, lead, sp, keys), c.end) << c.name;
    }
    span.beatRenderEndIndex = 1;
    EXPECT_FLOAT_EQ(rules::spanLineEnd(span, track, nullptr, lead, sp, keys), 100 - lead - 8) << "no measures at hand";
}

// A rest that fills its measure stands centred between the measure's bar lines; other rests stand where a head
// would.
TEST(NodeRules, AWholeMeasureRestStandsInTheMiddleOfItsMeasure) {
    const BeatRender rest = beatOf(1, {}, 1, true), note = beatOf(1, {4});
    MeasureRender alone, shared;
    alone.length = 1;
    shared.length = 2;
    EXPECT_FLOAT_EQ(rules::restLeft(rest, alone, 20, -10, 190, false), 90 - 10) << "centred on 90";
    EXPECT_FLOAT_EQ(rules::restLeft(rest, shared, 20, -10, 190, false), 0) << "not alone in its measure";
    EXPECT_FLOAT_EQ(rules::restLeft(rest, alone, 20, -10, 190, true), 0) << "an extra voice's rest";
    EXPECT_FLOAT_EQ(rules::restLeft(note, alone, 20, -10, 190, false), 0) << "a note";
    EXPECT_FLOAT_EQ(rules::restLeft(rest, alone, 20, 0, 0, false), 0) << "bar lines not given";
}

TEST(NodeRules, SecondaryBeamsPointTowardsTheShorterNeighbour) {
    using P = rules::BeamPiece;
    struct Case {
        const char* name;
        std::vector<int> durations;
        int rest; // index of a rest, or -1
        bool restsAsEighths;
        std::vector<P> pieces; // at the sixteenth level
    } cases[] = {
        {"eighth, sixteenth, eighth: a stub to the right", {8, 16, 8}, -1, false, {P::None, P::Right, P::None}},
        {"eighth, two sixteenths: one full segment", {8, 16, 16}, -1, false, {P::None, P::Full, P::None}},
        {"a last sixteenth after an eighth: a stub to the left", {8, 8, 16}, -1, false, {P::None, P::None, P::Left}},
        {"a quarter before, an eighth after: towards the eighth", {4, 16, 8}, -1, false, {P::None, P::Right, P::None}},
        {"an eighth before, a quarter after: towards the eighth", {8, 16, 4}, -1, false, {P::None, P::Left, P::None}},
        {"a sixteenth rest counts by its duration", {16, 16, 16}, 1, false, {P::Full, P::Full, P::None}},
        {"or as an eighth", {16, 16, 16}, 1, true, {P::Right, P::None, P::Left}},
    };
    for (const Case& c : cases) {
        std::vector<BeatRender> beats;
        for (size_t i = 0; i < c.durations.size(); ++i)
            beats.push_back(beatOf(c.durations[i], {4}, 1, static_cast<int>(i) == c.rest));
        const Array<BeatRender> arr(beats);
        for (int i = 0; i < static_cast<int>(beats.size()); ++i)
            EXPECT_EQ(rules::beamPiece(arr, 0, static_cast<int>(beats.size()) - 1, i, 16, c.restsAsEighths),
                      c.pieces[static_cast<size_t>(i)])
                << c.name << ", beat " << i;
    }
}

TEST(NodeRules, RestsLedgersDotsAndAccidentalsStandWhereTheStaffWantsThem) {
    const float sp = 16, H = 10;
    EXPECT_FLOAT_EQ(rules::restBottom(2, sp, H), 2 * sp);           // the half rest sits on the middle line
    EXPECT_FLOAT_EQ(rules::restBottom(1, sp, H), 3 * sp - H);       // the whole rest hangs from the fourth
    EXPECT_FLOAT_EQ(rules::restBottom(4, sp, H), (4 * sp - H) / 2); // the quarter rest centres
    EXPECT_FLOAT_EQ(rules::restBottom(64, sp, H), 4 * sp - H);

    EXPECT_EQ(rules::ledgerPositions(beatOf(4, {8})), std::vector<int>{});
    EXPECT_EQ(rules::ledgerPositions(beatOf(4, {-3, 12})), (std::vector<int>{10, 12, -2}));

    EXPECT_EQ(rules::dotPosition(8), 9); // a dot on a line moves into the space above
    EXPECT_EQ(rules::dotPosition(-3), -3);

    rules::AccidentalStack stack;
    EXPECT_FLOAT_EQ(stack.next(4, 7), 0);
    EXPECT_FLOAT_EQ(stack.next(4, 7), 7); // two on one position stand side by side
    EXPECT_FLOAT_EQ(stack.next(4, 5), 12);
    EXPECT_FLOAT_EQ(stack.next(6, 7), 0);

    EXPECT_FLOAT_EQ(rules::flagLift(8, sp), 0);
    EXPECT_FLOAT_EQ(rules::flagLift(32, sp), 0.75f * sp);
    EXPECT_FLOAT_EQ(rules::flagLift(128, sp), 1.5f * sp);
}

TEST(NodeRules, GameStemsShortenTowardsTheirHeadsWhereverTheyStand) {
    const float sp = 20;
    struct Case {
        float startY, endY;
        int direction;
        float expected;
    };
    // A stem loses 1.05 spaces (0.3 of a plain stem's 3.5) at any height, up or down, so a beam that shares an
    // end moves alike; one that would come out shorter than 2.5 spaces keeps 2.5.
    const Case cases[] = {
        {40, 120, 1, 99},     // up from the middle line
        {120, 40, -1, 61},    // down from a ledger line above the staff
        {-40, -120, -1, -99}, // down from below the staff: the end does not move towards the bottom line
        {40, 110, 1, 90},     // a plain 3.5-space stem comes out at 2.5 spaces
        {60, 10, -1, 10},     // as does one already shorter
    };
    for (const Case& c : cases) {
        BeatRender b = beatOf(8, {0}, c.direction);
        b.startY = c.startY, b.endY = c.endY;
        EXPECT_FLOAT_EQ(rules::shortenedStemEnd(b, sp, 0.7f), c.expected) << c.startY << " " << c.endY;
        EXPECT_FLOAT_EQ(rules::shortenedStemEnd(b, sp, 1), c.endY);
    }
    EXPECT_FLOAT_EQ(rules::gameStemThickness(10, 72), 10); // a large staff keeps its stem width
    EXPECT_FLOAT_EQ(rules::gameStemThickness(10, 22), 4.4f);
    // A beam is half a space on a score layer's staff, and no black bar on a wide one.
    EXPECT_FLOAT_EQ(rules::gameBeamThickness(10, 20), 10);
    EXPECT_FLOAT_EQ(rules::gameBeamThickness(10, 44), 15);
    EXPECT_FLOAT_EQ(rules::gameBeamThickness(10, 72), 15);
}

TEST(NodeRules, WideStavesThickenTheirLinesStemsAndBarLinesInTheirOrder) {
    // A score layer's staves (16 to 20 units a space) keep their lines; wider ones thicken them, staff lines
    // lightest and bar lines heaviest, as engraved music has it.
    for (float sp : {16.f, 20.f}) {
        EXPECT_FLOAT_EQ(rules::staffLineThickness(1.2f, sp), 1.2f) << sp;
        EXPECT_FLOAT_EQ(rules::barLineThickness(1.5f, sp), 1.5f) << sp;
    }
    for (float sp : {30.f, 44.f, 50.f}) {
        const float line = rules::staffLineThickness(1.2f, sp), stem = rules::stemThickness(1.6f, sp),
                    bar = rules::barLineThickness(1.5f, sp);
        EXPECT_GT(line, 1.2f) << sp;
        EXPECT_LT(line, stem) << sp;
        EXPECT_LT(stem, bar) << sp;
        EXPECT_LE(bar, 0.16f * sp) << sp;
    }
}

TEST(NodeRules, ColouredHeadsLeaveTheLinesRoundThemSeenOnAWideStaff) {
    // As wide as 1.7 spaces up to a score layer's spacing, so that the digit reads; on a wider staff one space, as
    // engraved, and never narrower than they are there.
    struct Case {
        float sp, width;
    } cases[] = {{16, 27.2f}, {20, 34}, {26, 34}, {30, 34}, {44, 44}, {50, 50}, {72, 72}};
    for (const Case& c : cases) {
        EXPECT_NEAR(rules::gameHeadWidth(c.sp), c.width, 0.01f) << c.sp;
        EXPECT_NEAR(c.sp + 2 * rules::gameHeadReach(c.sp), c.width, 0.01f) << c.sp;
    }
}

TEST(NodeRules, SlidesFingersAndVoices) {
    const float sp = 16, W = 10, stem = 2;
    BeatRender beat = beatOf(4, {4}), next = beatOf(4, {6});
    beat.beatOffsetWidth = 100, next.beatOffsetWidth = 160;
    const auto toNext = rules::slideLine({1, 4, 6}, beat, &next, W, stem, sp);
    ASSERT_TRUE(toNext);
    EXPECT_FLOAT_EQ(toNext->x, W + 5);
    EXPECT_FLOAT_EQ(toNext->dx, 160 - 5 - (100 + W + 5));
    EXPECT_FLOAT_EQ(toNext->dy, sp);
    EXPECT_FALSE(rules::slideLine({1, 4, 6}, beat, nullptr, W, stem, sp)) << "no next beat";
    EXPECT_FALSE(rules::slideLine({3, 4, 0}, beat, nullptr, W, stem, sp)) << "no such slide";
    next.beatOffsetWidth = 110;
    EXPECT_FALSE(rules::slideLine({2, 4, 6}, beat, &next, W, stem, sp)) << "beats too close for a line";
    const auto in = rules::slideLine({4, 4, 0}, beat, nullptr, W, stem, sp);
    ASSERT_TRUE(in);
    EXPECT_FLOAT_EQ(in->y, 3 * sp); // in from above, two positions higher
    EXPECT_FLOAT_EQ(in->dy, -sp);

    BeatRender chord = beatOf(4, {2, 4, 6});
    auto& notes = chord.noteRenderLinearArr;
    notes[0].fingerArr = Array<int8_t>(std::vector<int8_t>{-2, 1});
    notes[1].fingerArr = Array<int8_t>(std::vector<int8_t>{9}); // no glyph: left out
    notes[2].fingerArr = Array<int8_t>(std::vector<int8_t>{3});
    notes[2].direction = 1;
    const rules::Fingering f = rules::fingeringOf(chord);
    EXPECT_EQ(f.values, (std::vector<int>{1, 3}));
    EXPECT_FALSE(f.above) << "the last fingered note decides";
    EXPECT_TRUE(f.stemLeft);

    MeasureRender m;
    m.voiceNum = 1;
    m.voiceIndexArr = Array<uint8_t>(std::vector<uint8_t>{1});
    EXPECT_TRUE(rules::anyVoiceShown(m, {0, 0}));
    EXPECT_FALSE(rules::anyVoiceShown(m, {0, -1}));
    EXPECT_FALSE(rules::anyVoiceShown(m, {}));
    EXPECT_FALSE(rules::voiceShown({0, -1}, 1));
    EXPECT_TRUE(rules::voiceShown({}, 1)) << "a voice without an entry shows";

    MeasureRender two;
    two.voiceNum = 2;
    two.voiceIndexArr = Array<uint8_t>(std::vector<uint8_t>{0, 2});
    two.voiceArr = Array<MeasureRender1>(std::vector<MeasureRender1>(2));
    const auto shown = rules::shownVoices(two, {0, 0, -1});
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].index, 0);
    EXPECT_EQ(shown[0].voice, &two.voiceArr[0]);
    two.voiceNum = 1; // only as many voices as the measure says it has
    EXPECT_EQ(rules::shownVoices(two, {}).size(), 1u);
}

TEST(NodeRules, GraceNotesHangTheirStemAndSlurFromTheirHeads) {
    const float sp = 16;
    BeatRender1 grace = beatOf(8, {2, 6}, 1);
    const rules::StemEnds up = rules::graceStem(grace, sp);
    EXPECT_FLOAT_EQ(up.root, 2 * sp / 2);
    EXPECT_FLOAT_EQ(up.tip, 6 * sp / 2 + 2 * sp);
    grace.direction = 0;
    const rules::StemEnds down = rules::graceStem(grace, sp);
    EXPECT_FLOAT_EQ(down.root, 6 * sp / 2);
    EXPECT_FLOAT_EQ(down.tip, 2 * sp / 2 - 2 * sp);
    grace.duration = 1;
    grace.startY = 3, grace.endY = 5;
    EXPECT_FLOAT_EQ(rules::graceStem(grace, sp).root, 3) << "a whole-note grace has no stem of its own";

    BeatRender beat = beatOf(4, {4});
    EXPECT_EQ(rules::graceTransition(beat), 0);
    beat.noteRenderLinearArr[0].graceRender.duration = 8;
    beat.noteRenderLinearArr[0].graceRender.transition = 2;
    EXPECT_EQ(rules::graceTransition(beat), 2);
    // After the note, a slur with no room between the note and its grace notes is not drawn.
    EXPECT_FALSE(rules::graceSlur(beat, up, 2, 2, 0.5f, 10, 2, sp));
    const auto slur = rules::graceSlur(beat, up, 0, -10, 0.5f, 10, 2, sp);
    ASSERT_TRUE(slur);
    EXPECT_FLOAT_EQ(slur->run, 15);
}

TEST(NodeRules, GlyphsFollowDurationsAndMarks) {
    const MNSpriteSet& set = MNSpriteSet::Instance();
    EXPECT_EQ(choice::headFor(set, 1), set.noteHeadWhole);
    EXPECT_EQ(choice::headFor(set, 16), set.noteHeadQuarter);
    NoteRender harmonic;
    harmonic.harmonic = 1;
    EXPECT_EQ(choice::noteHeadFor(set, 2, harmonic), set.harmonic1);
    EXPECT_EQ(choice::noteHeadFor(set, 8, harmonic), set.harmonic);
    EXPECT_EQ(choice::flagFor(set, 16, true), set.noteTailSixteenthDown) << "a stem up carries a flag hanging down";
    EXPECT_EQ(choice::flagFor(set, 16, false), set.noteTailSixteenthUp);
    EXPECT_EQ(choice::restFor(set, 3), nullptr);
    EXPECT_EQ(choice::dynamicFor(set, 0), set.dynamic_mf);
    EXPECT_EQ(choice::jumpFor(set, 6), nullptr);
    EXPECT_EQ(choice::digitsFor(set.indexSpriteMap, "1-2").size(), 2u);

    BeatRender b = beatOf(4, {4});
    b.noteRenderLinearArr[0].isStaccato = 1;
    b.Fermata = 1;
    b.isPedalStop = 1;
    const auto marks = rules::beatMarks(set, b);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].sprite, set.dotted);
    EXPECT_EQ(marks[1].direction, 1) << "a fermata always stands above";
    EXPECT_FLOAT_EQ(rules::pedalMark(set, b, true)->det, 65) << "clear of a dynamic";
    EXPECT_TRUE(rules::beatMarks(set, beatOf(4, {})).empty()) << "a rest carries no marks";
}

TEST(NodeRules, SyllablesKeepAWordSpaceOnTheirRow) {
    struct Case {
        const char* what;
        std::vector<LyricSlot> slots;
        std::vector<LyricPlace> places;
    };
    // A gap of 8 and a nudge of at most 10.
    const std::vector<Case> cases = {
        {"room to spare", {{0, 30}, {50, 30}, {100, 30}}, {{0, false}, {0, false}, {0, false}}},
        {"touching words move apart", {{0, 40}, {40, 30}}, {{0, false}, {8, false}}},
        {"a long one sends the next a row lower", {{0, 80}, {40, 30}}, {{0, false}, {0, true}}},
        {"back up once the row is clear", {{0, 80}, {40, 30}, {90, 20}}, {{0, false}, {0, true}, {0, false}}},
        {"the row under keeps its gap too", {{0, 80}, {40, 30}, {60, 20}}, {{0, false}, {0, true}, {18, true}}},
        {"both rows full: the one that moves it least", {{0, 200}, {10, 100}, {50, 10}}, {{0, false}, {0, true}, {68, true}}},
    };
    for (const Case& c : cases) {
        const std::vector<LyricPlace> got = lyricPlaces(c.slots, 8, 10);
        ASSERT_EQ(got.size(), c.places.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].dx, c.places[i].dx) << c.what << ", syllable " << i;
            EXPECT_EQ(got[i].lower, c.places[i].lower) << c.what << ", syllable " << i;
        }
    }
}

} // namespace
} // namespace pellomar
