/*
 * Checks how sung note names are recognised, graded and queued. Beats are grouped into measures, a
 * recognizer answer brings a list of codes for one block, and the codes are aligned with the
 * degrees of that measure's beats to give a 1 or 0 for each beat. Those results, the pitch
 * statuses and the timing offsets become shares, then points and a level. The queue of sample
 * blocks is the one part used from two threads.
 */
#include "game_kit/rhythm/singing_check.h"

#include <gtest/gtest.h>

#include <thread>

namespace pellomar::rhythm {
namespace {

TEST(SingingCheckRules, CodesStandForTheirDegreesOrAClassOfLookAlikes) {
    struct Case {
        int code;
        std::vector<int> degrees; // the degrees it accepts
    };
    const Case cases[] = {{1, {1}}, {4, {4}}, {7, {7}}, {8, {1, 5}}, {9, {2, 3, 7}}, {10, {4, 6}},
                          {0, {}},  {-1, {}}, {11, {}}};
    for (const Case& c : cases)
        for (int degree = 0; degree <= 7; ++degree) {
            // Degree 0 is tried as well, so code 0 must not match it merely by being equal.
            const bool want = std::find(c.degrees.begin(), c.degrees.end(), degree) != c.degrees.end();
            EXPECT_EQ(syllableMatches(c.code, degree), want) << "code " << c.code << " degree " << degree;
        }
}

TEST(SingingCheckRules, SyllablesAlignWithTheBeatsOfAMeasure) {
    struct Case {
        std::vector<int> degrees, codes, want;
        const char* why;
    };
    // The result has one entry for each beat, whatever the number of codes, and a code serves one
    // beat at most: two 8s against four 5s give two hits. With equal counts a wrong code uses up
    // its beat, so 1, 5, 3 against 1, 2, 3 still gets the third right.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, {1, 1, 1}, "one code a beat"},
        {{1, 2, 3}, {1, 5, 3}, {1, 0, 1}, "one code a beat, one wrong"},
        {{1, 2}, {9}, {0, 1}, "a missing syllable: the code serves the second beat"},
        {{1, 2}, {1, 4, 2}, {1, 1}, "an extra syllable is skipped"},
        {{3, 3}, {0}, {0, 0}, "nothing recognised"},
        {{1, 2, 3}, {}, {0, 0, 0}, "no codes"},
        {{5, 5, 5, 5}, {8, 8}, {1, 1, 0, 0}, "two of four sung"},
        {{1}, {2, 2, 1}, {1}, "the beat finds its code two places on"},
        {{}, {1, 2}, {}, "no beats"},
    };
    for (const Case& c : cases) EXPECT_EQ(alignSyllables(c.degrees, c.codes), c.want) << c.why;
}

TEST(SingingCheckRules, GradesAddUpPointsAndNeverDivideByZero) {
    GameScore score;
    // Pitch and rhythm are shares of these 10, not of the entries supplied: (4 + 3 + 1) / 10 =
    // 0.8, and the offsets 0, 4, -4 and 2 give 4 / 10 = 0.4 although six are listed. Names divide
    // by their own entries, 2 / 4.
    score.involveCount = 10;
    score.statusExclusiveCountArr = Array<int>({4, 3, 1, 2});
    const std::map<int, int> names = {{0, 1}, {1, 1}, {2, 0}, {3, 0}};
    const std::map<int, int> offsets = {{0, 0}, {1, 4}, {2, -4}, {3, 5}, {4, -9}, {5, 2}};
    const SingingShares shares = singingShares(names, score, offsets);
    EXPECT_FLOAT_EQ(shares.names, 0.5f);
    EXPECT_FLOAT_EQ(shares.pitch, 0.8f) << "the first three statuses count as in tune";
    EXPECT_FLOAT_EQ(shares.rhythm, 0.4f) << "offsets below 5 either way, and never the not-heard mark";
    const SingingGrade grade = gradeSinging(shares);
    // Pitch and rhythm weigh 35 points each and names 20: 0.8 * 35 = 28, 0.4 * 35 = 14 and 0.5 *
    // 20 = 10. With 8 for completeness the total is 60, just inside B.
    EXPECT_FLOAT_EQ(grade.pitch, 28);
    EXPECT_FLOAT_EQ(grade.rhythm, 14);
    EXPECT_FLOAT_EQ(grade.names, 10);
    EXPECT_FLOAT_EQ(grade.completeness, 8);
    EXPECT_FLOAT_EQ(grade.total, 60);
    EXPECT_EQ(grade.level, "B");

    // The offset of 0 would count as in time, but a default score has no notes to divide by, so
    // the share must come out as 0.
    const SingingShares none = singingShares({}, GameScore{}, {{1, 0}});
    EXPECT_EQ(none.names, 0);
    EXPECT_EQ(none.pitch, 0);
    EXPECT_EQ(none.rhythm, 0);
    EXPECT_EQ(gradeSinging(none).level, "E");
}

TEST(SingingCheckRules, LevelsByTotal) {
    // 19, 59 and 80 still belong to the lower level. Totals are compared unrounded, since 80.1 is
    // already an A.
    const std::pair<float, const char*> cases[] = {{0, "E"},  {19, "E"},  {19.5f, "D"}, {39, "D"}, {40, "C"},
                                                   {59, "C"}, {59.5f, "B"}, {80, "B"},   {80.1f, "A"}};
    for (const auto& [total, level] : cases) EXPECT_EQ(singingLevel(total), level) << total;
}

TEST(SingingCheckRules, SoundingBeatsGroupByMeasureOrInThrees) {
    std::vector<BeatRender> beats(7);
    const int measures[] = {0, 0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 7; ++i) {
        beats[static_cast<std::size_t>(i)].beatRenderIndex = i;
        beats[static_cast<std::size_t>(i)].measureRenderIndex = measures[i];
    }
    // A rest is left out but keeps its place in the count: the first three are beats 0, 1 and 2,
    // giving {0, 2} rather than {0, 2, 3}.
    beats[1].isEmpty = 1;
    const Array<BeatRender> list(beats);
    EXPECT_EQ(groupBeats(list, true), (std::map<int, std::vector<int>>{{0, {0, 2}}, {1, {3, 4, 5}}, {2, {6}}}));
    EXPECT_EQ(groupBeats(list, false), (std::map<int, std::vector<int>>{{1, {0, 2}}, {2, {3, 4, 5}}, {3, {6}}}))
        << "in threes the first group has key 1";
}

TEST(SingingCheckRules, RecognizerAnswersAreReadAndMeasuresWithoutOneScoreZero) {
    // Codes may arrive as numbers or as quoted numbers; "9" is read as 9.
    const auto answer = parseRecognizerAnswer(R"({"error":0,"status":1,"index":2,"guess_list":[1,"9",3]})");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->index, 2);
    EXPECT_EQ(answer->codes, (std::vector<int>{1, 9, 3}));
    EXPECT_FALSE(parseRecognizerAnswer("not json"));
    EXPECT_FALSE(parseRecognizerAnswer(R"({"guess_list":[1]})")) << "an answer names its block";

    const std::map<int, std::vector<int>> beats = {{0, {0, 1}}, {1, {2, 3}}};
    // Measure 1 has beats but no answer, so beats 2 and 3 are present with 0 instead of being
    // absent.
    const std::map<int, int> degrees = {{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    EXPECT_EQ(nameResults(beats, {{0, {1, 2}}, {5, {3}}}, degrees),
              (std::map<int, int>{{0, 1}, {1, 1}, {2, 0}, {3, 0}}))
        << "an answer for a measure without beats is kept out";
}

TEST(SingingCheckRules, TheBlockQueueHandsOutItsHeadInOrder) {
    SampleBlockQueue queue;
    // push returns true only when the block became the head, which tells the caller to send it.
    // After that, processAudioBytes(true) drops the answered head and returns the key of the next
    // block to send.
    EXPECT_TRUE(queue.push({1, 2}, 4)) << "the first block goes to the recognizer at once";
    EXPECT_FALSE(queue.push({3}, 5));
    EXPECT_EQ(queue.head()->key, 4);
    EXPECT_EQ(queue.processAudioBytes(false), 4) << "without an answer the head stays";
    EXPECT_EQ(queue.processAudioBytes(true), 5);
    EXPECT_EQ(queue.processAudioBytes(true), std::nullopt);
    EXPECT_EQ(queue.processAudioBytes(true), std::nullopt) << "an answer with nothing queued changes nothing";
    EXPECT_EQ(queue.size(), 0);

    // Workers queue while the main thread takes answers: nothing is lost or doubled.
    std::thread worker([&] {
        for (int i = 0; i < 1000; ++i) queue.push({static_cast<std::uint8_t>(i)}, i);
    });
    int taken = 0;
    // Only this thread removes blocks, so a head seen here is still there when it is taken. The
    // loop ends once 1000 have been taken, and a doubled block would show as a size above 0.
    while (taken < 1000) {
        if (queue.head()) {
            queue.processAudioBytes(true);
            ++taken;
        }
    }
    worker.join();
    EXPECT_EQ(queue.size(), 0);
}

} // namespace
} // namespace pellomar::rhythm
