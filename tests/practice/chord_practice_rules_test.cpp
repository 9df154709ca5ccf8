// The strumming practice's document and scoring, and the lap rule of the chord practice.
#include "platform/data/json.h"
#include "practice/chords/lesson/chord_practice.h"
#include "practice/chords/lesson/chord_practice_rhythm.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

// The first document gives the optional fields proper values and expects them back unchanged. The
// last one gives values that could not be played, and expects a usable document rather than a
// refusal.
TEST(StrumDocumentTest, ReadsTheDocumentAndRefusesWhatCannotBePlayed) {
    const auto doc = parseStrumDocument(JsonNode::parse(R"({"chords":[{"name":"C","frets":[0,1,0,2,3,-1],
        "fingers":[-1,1,-1,2,3,-1]},{"name":"G","frets":[3,0,0,0,2,3],"fingers":[4,-1,-1,-1,1,2]}],
        "tune_arr":[64,59,55,50,45,40],"capo":2,"describe":"扫弦","show_chord":true,"numerator":3,"denominator":4,
        "tap_tempo":90,"repeat":2,"metronome_index":5,"chord_pass":[50,49]})"));
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->chords.size(), 2u);
    EXPECT_EQ(doc->chords[1].fingerArr, (std::vector<int>{4, -1, -1, -1, 1, 2}));
    // Neither chord names a base fret, so it falls back to 1, the top of the neck.
    EXPECT_EQ(doc->chords[0].baseFret, 1);
    EXPECT_EQ(doc->capo, 2);
    EXPECT_TRUE(doc->showChord);
    EXPECT_EQ(doc->numerator, 3);
    EXPECT_EQ(doc->taptempo, 90);
    EXPECT_EQ(doc->repeat, 2);
    EXPECT_EQ(doc->tempoNameIndex, 5);
    EXPECT_EQ(doc->passConditions, (std::vector<int>{50, 49}));

    EXPECT_FALSE(parseStrumDocument(JsonNode::parse(R"({"chords":[]})"))) << "no chords, nothing to strum";
    EXPECT_FALSE(parseStrumDocument(JsonNode::parse("not json")));

    // Zero tempo and beats, a sound set out of range, no repeat and short pass rows are settled, not divided by.
    const auto odd = parseStrumDocument(JsonNode::parse(R"({"chords":[{"name":"C","frets":[0,1,0,2,3,-1]},
        {"name":"G","frets":[3,0,0,0,2,3]}],"numerator":0,"tap_tempo":0,"repeat":-3,"metronome_index":40,
        "chord_pass":[10]})"));
    // The document still parses, and the bad numbers are replaced one by one: a numerator of 0
    // becomes 4, a tempo of 0 becomes 60, a repeat of -3 rises to 1 and a metronome index of 40
    // comes down to 16.
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->numerator, 4);
    EXPECT_EQ(odd->taptempo, 60);
    EXPECT_EQ(odd->repeat, 1);
    EXPECT_EQ(odd->tempoNameIndex, 16);
    // Two chords with one condition: the list is filled up with 0, so that there is a condition
    // for each chord.
    EXPECT_EQ(odd->passConditions, (std::vector<int>{10, 0}));
    EXPECT_TRUE(odd->chords[0].fingerArr.empty()) << "no fingers: grey dots";
}

// A chord's share is its right strums times 100 over the repeats, in whole numbers, and must be
// strictly above the condition at the same position. The total adds the right strums of all
// chords, while success needs every chord to pass.
TEST(StrumScoreTest, AChordPassesAboveItsCondition) {
    struct Case {
        // One row a chord, with 1 for a right strum and 0 for a wrong one.
        std::vector<std::vector<int>> results;
        int repeat;
        std::vector<int> pass;
        std::vector<int> percent, passed;
        int total;
        bool success;
    };
    const Case cases[] = {
        // C and G right once in two: 50 % each; 50 is not above 50, 49 is below it.
        {{{1, 0}, {0, 1}}, 2, {50, 49}, {50, 50}, {0, 1}, 2, false},
        {{{1, 1}, {1, 1}}, 2, {50, 49}, {100, 100}, {1, 1}, 4, true},
        // Three repetitions: two right is 66 %, truncated.
        {{{1, 1, 0}}, 3, {66}, {66}, {0}, 2, false},
        {{{0}}, 1, {}, {0}, {0}, 0, false},
    };
    for (const Case& c : cases) {
        const StrumScore s = scoreStrums(c.results, c.repeat, c.pass);
        EXPECT_EQ(s.resultPerArr, c.percent);
        EXPECT_EQ(s.resultArr, c.passed);
        EXPECT_EQ(s.totalRightChordNum, c.total);
        EXPECT_EQ(s.issuccess, c.success);
    }
}

// Reaching the rule is enough, unlike a chord's share, which has to exceed its condition: 3 laps
// of 3 pass.
TEST(ChordPracticeRuleTest, LapsPassOnceTheRuleIsMet) {
    EXPECT_FALSE(ChordPractice::lapsPassed(2, 3));
    EXPECT_TRUE(ChordPractice::lapsPassed(3, 3));
    EXPECT_TRUE(ChordPractice::lapsPassed(1, 0)) << "a rule of 0 laps is met by the first";
}

} // namespace
} // namespace pellomar
