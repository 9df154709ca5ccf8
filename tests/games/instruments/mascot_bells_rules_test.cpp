/*
 * Turns a track into a table of measures to answer, works out which bells or keys each measure
 * accepts, and decides whether a run passed. The table skips measures of rests but keeps each
 * measure's own index, and the extra answers from the material are looked up by that index, not by
 * the row. The pass rules and end words work on plain counts. The last test covers the layout of
 * the piano keys, which depends only on the first pitch, the number of white keys and their width.
 */
#include "games/instruments/mascot_bells/bell_round_rules.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::instruments {
namespace {

using namespace mascot_bells;

// A note is given twice, as a degree for the bells and as pitches for the keys: 1 with {60}, 3
// with {64}. The two are not checked against each other here, so they have to be kept in step by
// hand.
BeatRender beat(int numbered, std::vector<int> pitches, bool empty = false) {
    BeatRender b;
    b.numbered = static_cast<std::uint8_t>(numbered);
    b.pitchArr = Array<int>(std::move(pitches));
    b.isEmpty = empty ? 1 : 0;
    return b;
}

MeasureRender measure(int firstBeat, int length, float offset, float seconds) {
    MeasureRender m;
    m.beatOffsetLength = firstBeat;
    m.length = length;
    m.measureOffsetTime = offset;
    m.measureTime = seconds;
    return m;
}

/// Three measures: C E, two rests, G with a rest before it.
TrackRender threeMeasures() {
    TrackRender t;
    t.beatRenderArr = Array<BeatRender>(
        {beat(1, {60}), beat(3, {64}), beat(0, {}, true), beat(0, {}, true), beat(0, {}, true), beat(5, {67})});
    // Each measure has two beats and lasts two seconds, so first beats and start times both run 0,
    // 2, 4.
    t.measureRenderArr = Array<MeasureRender>({measure(0, 2, 0, 2), measure(2, 2, 2, 2), measure(4, 2, 4, 2)});
    return t;
}

TEST(MascotBellRules, TheTableLeavesOutMeasuresOfRestsAndKeepsTheirIndexes) {
    const auto table = CalculateMeasureTime(threeMeasures());
    ASSERT_EQ(table.size(), 2u);
    EXPECT_EQ(table[0].measureIndex, 0);
    EXPECT_EQ(table[0].List_BeatRenderIndex.size(), 2u);
    EXPECT_EQ(table[1].measureIndex, 2) << "the empty measure still counts";
    EXPECT_FLOAT_EQ(table[1].startTime, 4);
    // The end is the offset plus the length of the measure, 4 + 2.
    EXPECT_FLOAT_EQ(table[1].endTime, 6);
    // The index range takes in the whole measure, both ends included, with the rest at 4. The list
    // of answers below holds only the G at 5.
    EXPECT_EQ(table[1].startRenderIndex, 4);
    EXPECT_EQ(table[1].endRenderIndex, 5);
    ASSERT_EQ(table[1].List_BeatRenderIndex.size(), 1u) << "the rest before the G is no answer";
    EXPECT_EQ(table[1].List_BeatRenderIndex[0].numbered, 5);

    // A measure that claims beats the track does not have takes those it has.
    TrackRender cut = threeMeasures();
    // Beats 5 to 8 are claimed in a track of six, so only beat 5 is there to take.
    cut.measureRenderArr = Array<MeasureRender>({measure(5, 4, 0, 2)});
    ASSERT_EQ(CalculateMeasureTime(cut).size(), 1u);
    EXPECT_EQ(CalculateMeasureTime(cut)[0].List_BeatRenderIndex.size(), 1u);
    EXPECT_TRUE(CalculateMeasureTime(TrackRender{}).empty());
}

TEST(MascotBellRules, ExtraAnswersComeFromTheMaterialAndTheFirstEntryOfAnIndexCounts) {
    MixMap mix;
    AddMixRenderIndex(mix, JsonNode::parse(R"({"mixRenderArr": [{"index": 2, "mixData": [4, 6]},
                                                                  {"index": 2, "mixData": [7]},
                                                                  {"index": 0, "mixData": [3, 1]}]})"));
    EXPECT_EQ(mix[2], (std::vector<int>{4, 6}));
    // Material without extras leaves the map as it was, still with entries for 2 and 0.
    AddMixRenderIndex(mix, JsonNode::parse(R"({"qvt": ""})"));
    EXPECT_EQ(mix.size(), 2u);

    const auto table = CalculateMeasureTime(threeMeasures());
    // Bells: the measure's degrees, then the extras not among them.
    EXPECT_EQ(allowedDegrees(table[0], mix), (std::vector<int>{1, 3}));
    // Row 1 of the table is measure 2. A lookup by row would find no extras at all.
    EXPECT_EQ(allowedDegrees(table[1], mix), (std::vector<int>{5, 4, 6})) << "keyed by the measure's own index";
    // Keys: the extras first, then the measure's pitches.
    MixMap keys{{0, {72, 60}}};
    // 60 is both an extra and a pitch of the measure and comes out once, in the place of the
    // extra.
    EXPECT_EQ(allowedPitches(table[0], keys), (std::vector<int>{72, 60, 64}));
}

TEST(MascotBellRules, ThreeMeasuresOfFivePass) {
    // A status of 0 means passed and 1 not passed. A run without measures does not pass.
    struct Case {
        int right, measures, status;
    } cases[] = {{3, 5, 0}, {2, 5, 1}, {5, 5, 0}, {0, 1, 1}, {0, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(passStatus(c.right, c.measures), c.status) << c.right << "/" << c.measures;
}

TEST(MascotBellRules, MeasuresFoundByRingingEveryBellInTurnDoNotPass) {
    // Five measures; rung back, rung straight, wrong bells.
    struct Case {
        const char* what;
        BellRun run;
        bool passed;
    } cases[] = {
        {"all straight", {5, 5, 5, 0}, true},
        {"three straight, two let go by", {5, 3, 3, 0}, true},
        {"one slip, its measure rung again", {5, 3, 2, 1}, true},
        {"two slips", {5, 5, 3, 2}, true},
        {"most measures found only on a second go", {5, 4, 1, 3}, false},
        {"more wrong bells than measures", {5, 5, 4, 6}, false},
        {"every measure found by trying", {5, 3, 0, 16}, false},
        {"two of five", {5, 2, 2, 0}, false},
        {"no measures", {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(bellRunPassed(c.run), c.passed) << c.what;
}

TEST(MascotBellRules, TheCardNamesTheWrongBells) {
    // The part about wrong bells is left out when there were none, and a lost run adds the call to
    // try again.
    EXPECT_EQ(endWords(true, 3, 0), "你跟着洛洛敲对了3段！");
    EXPECT_EQ(endWords(true, 5, 17), "你跟着洛洛敲对了5段，敲错了17次");
    EXPECT_EQ(endWords(false, 2, 4), "你敲对了2段，敲错了4次，再来一次吧！");
    EXPECT_EQ(endWords(false, 2, 0), "你敲对了2段，再来一次吧！");
}

TEST(MascotBellRules, AKeyboardFromMiddleCHasTheBlackKeysOfAPiano) {
    std::vector<int> white, black;
    for (const KeySpec& k : keyboardKeys(60, 8)) (k.black ? black : white).push_back(k.pitch);
    EXPECT_EQ(white, (std::vector<int>{60, 62, 64, 65, 67, 69, 71, 72}));
    // The last white key, 72, brings its black key 73 with it. Fourteen white keys end on 83, a B
    // with no black key after it, so 14 + 10 = 24.
    EXPECT_EQ(black, (std::vector<int>{61, 63, 66, 68, 70, 73}));
    EXPECT_EQ(keyboardKeys(60, 14).size(), 24u);
    // Eight keys 80 wide with 3 between them: 667 units, centred.
    EXPECT_FLOAT_EQ(keyboardWidth(80, 8), 667);
    EXPECT_FLOAT_EQ(whiteKeyX(80, 8, 0), -3 - 333.5f + 40);
    // Neighbouring keys lie one width and one gap apart, 80 + 3.
    EXPECT_FLOAT_EQ(whiteKeyX(80, 8, 7) - whiteKeyX(80, 8, 6), 83);
    EXPECT_FLOAT_EQ(progressWidth(10, 8), 522);
}

} // namespace
} // namespace pellomar::instruments
