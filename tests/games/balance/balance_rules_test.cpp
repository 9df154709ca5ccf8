#include "games/balance/balance_rules.h"
#include "pellomar_dirs.h"
#include "platform/io/files.h"

#include "platform/data/json.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace pellomar {
namespace {

const BalanceLook& classic() { return balanceLook(4); }
const BalanceLook& fresh() { return balanceLook(34); }
const BalanceLook& nested() { return balanceLook(103); }

TEST(BalanceRounds, ReadsEachLooksShape) {
    const JsonNode flat = JsonNode::parse(R"({"guide_video":"v.mp4","game_data":[
        {"count":2,"material_data":[{"url":"a","value":2},{"url":"b","value":"2"},{"url":"c","value":1},
                                    {"url":"d","value":3,"idx":4},{"url":"e","value":1.25}]}]})");
    const BalanceRounds classicRounds = readBalanceRounds(classic(), flat, true);
    ASSERT_EQ(classicRounds.rounds.size(), 1u);
    const BalanceRound& round = classicRounds.rounds[0];
    EXPECT_EQ(round.count, 2);
    EXPECT_EQ(round.freeCount(), 3);
    EXPECT_FLOAT_EQ(round.materials[1].value, 2); // a numeric string reads as the number
    EXPECT_EQ(round.materials[3].idx, 0);         // only the coloured look reads "idx"
    EXPECT_EQ(readBalanceRounds(fresh(), flat, true).rounds[0].materials[3].idx, 4);

    const JsonNode grouped = JsonNode::parse(R"({"game_group":{"game_data":[{"material_data":[
        {"count":1,"bg":"bg1.png","materials":[{"url":"a","value":0.5},{"url":"b","value":0.25},{"url":"c","value":0.25}]}]},
        {"material_data":[{"count":1,"bg":"bg2.png","materials":[{"url":"a","value":1},{"url":"b","value":1}]}]}]}})");
    const BalanceRounds nestedRounds = readBalanceRounds(nested(), grouped, true);
    ASSERT_EQ(nestedRounds.rounds.size(), 2u);
    EXPECT_EQ(nestedRounds.rounds[0].count, 1);
    EXPECT_EQ(nestedRounds.rounds[0].materials.size(), 3u);
    EXPECT_EQ(nestedRounds.background, "bg2.png"); // the last round's
    // This look's lesson rounds come only from the group; top-level rounds are not its shape.
    EXPECT_TRUE(readBalanceRounds(nested(), flat, true).rounds.empty());
    // The coloured look falls back to the group when "game_data" is empty text.
    const JsonNode fallback = JsonNode::parse(R"({"game_data":"","guide_video":"g","game_group":{"game_data":[
        {"count":1,"material_data":[{"url":"a","value":1},{"url":"b","value":1}]}]}})");
    EXPECT_EQ(readBalanceRounds(fresh(), fallback, true).rounds.size(), 1u);
    EXPECT_EQ(readBalanceRounds(fresh(), fallback, true).guideVideo, "g");
    EXPECT_TRUE(readBalanceRounds(fresh(), JsonNode::parse(R"({"x":1})"), true).malformed);
}

TEST(BalanceRounds, BringsCountsAndIndexesIntoRange) {
    struct Case {
        const char* round;
        int count;
        int firstIdx;
    };
    const Case cases[] = {
        {R"({"count":9,"material_data":[{"value":1},{"value":1}]})", 2, 0},                // more than materials
        {R"({"count":-3,"material_data":[{"value":1},{"value":1}]})", 0, 0},               // negative
        {R"({"count":7,"material_data":[{},{},{},{},{},{},{},{}]})", kBalancePanSlots, 0}, // more than a pan holds
        {R"({"count":1,"material_data":[{"value":1,"idx":9},{"value":1}]})", 1, 0},        // colour out of range
        {R"({"count":1,"material_data":[{"value":1,"idx":-1},{"value":1}]})", 1, 0},
        {R"({"count":1,"material_data":[{"value":1,"idx":2},{"value":1}]})", 1, 2},
    };
    for (const Case& c : cases) {
        const JsonNode doc = JsonNode::parse(std::string(R"({"game_data":[)") + c.round + "]}");
        const BalanceRounds read = readBalanceRounds(fresh(), doc, true);
        ASSERT_EQ(read.rounds.size(), 1u) << c.round;
        EXPECT_EQ(read.rounds[0].count, c.count) << c.round;
        EXPECT_EQ(read.rounds[0].materials[0].idx, c.firstIdx) << c.round;
    }
    // A round without materials is left out; an absent or empty array has none.
    const JsonNode empty = JsonNode::parse(R"({"game_data":[{"count":1,"material_data":[]},{"count":1}]})");
    EXPECT_TRUE(readBalanceRounds(classic(), empty, true).rounds.empty());
    EXPECT_TRUE(readBalanceRounds(classic(), JsonNode::parse("{}"), false).rounds.empty());
}

TEST(BalanceRules, LayoutCountAndHomeSlots) {
    EXPECT_EQ(balanceLayoutCount(0), 2);
    EXPECT_EQ(balanceLayoutCount(1), 2);
    EXPECT_EQ(balanceLayoutCount(2), 2);
    EXPECT_EQ(balanceLayoutCount(9), 9);
    EXPECT_EQ(balanceLayoutCount(10), 2);
    // Three balls with rotation 2 take slots 2, 0, 1 of the odd row.
    EXPECT_EQ(balanceHomeSlot(3, 2, 0), 2);
    EXPECT_EQ(balanceHomeSlot(3, 2, 1), 0);
    EXPECT_EQ(balanceHomeSlot(3, 2, 2), 1);
    EXPECT_FALSE(balanceUsesEvenRow(3));
    EXPECT_TRUE(balanceUsesEvenRow(2));
}

TEST(BalanceRules, WeightsBalanceDespiteRounding) {
    // 0.1 + 0.2 is not 0.3 in floats; the pans must still balance.
    float right = 0.1f;
    right += 0.2f;
    EXPECT_TRUE(balanceWeightsEqual(0.3f, right));
    EXPECT_TRUE(balanceWeightsEqual(3.5f, 2.5f + 1.0f));
    EXPECT_FALSE(balanceWeightsEqual(1.0f, 1.25f));
    EXPECT_FALSE(balanceWeightsEqual(4.0f, 3.5f));
    EXPECT_TRUE(balanceWeightsEqual(0, 0));
}

TEST(BalanceRules, ClockAndGrades) {
    EXPECT_EQ(balanceClockText(3, 0), "00:30");
    EXPECT_EQ(balanceClockText(2, 9.98f), "00:29");
    EXPECT_EQ(balanceClockText(2, 0.4f), "00:20");
    EXPECT_EQ(balanceClockText(0, 0), "00:00");
    struct Case {
        int tens, points;
        std::string word, first, second;
    };
    const Case cases[] = {{2, 10, "perfect", "star4", "star5"},
                          {1, 8, "great", "star4", "star7"},
                          {0, 5, "good", "star6", "star7"},
                          {3, 5, "good", "star6", "star7"}};
    for (const Case& c : cases) {
        const BalanceGrade grade = balanceGradeFor(c.tens);
        EXPECT_EQ(grade.points, c.points) << c.tens;
        EXPECT_EQ(grade.word, c.word);
        EXPECT_EQ(grade.firstStar, c.first);
        EXPECT_EQ(grade.secondStar, c.second);
    }
}

TEST(BalanceRules, ResultDocument) {
    EXPECT_EQ(balanceResultDocument({{0, 1}, {1, 1}, {2, 0}}, 95.7f), R"({"resultArr":[1,1,0],"time_consumed":[95]})");
    EXPECT_EQ(balanceResultDocument({}, 0.2f), R"({"resultArr":[],"time_consumed":[0]})");
}

TEST(BalanceRules, VerdictCountsRoundsBalancedStraightNotRoundsReached) {
    const std::map<int, int> allBalanced{{0, 1}, {1, 1}, {2, 1}};
    struct Case {
        const char* what;
        int status;
        std::map<int, int> passed;
        int score;
        BalanceTries tries;
        bool won;
        int stars;
        int posted;
        std::string words;
    };
    const Case cases[] = {
        // A child who never touched a ball: the first round timed out, posted as one round reached of three.
        {"idle", 1, {{0, 0}}, 0, {0, 0, 3}, false, 0, 1, ""},
        // Two rounds balanced, the third timed out: lost, with the points earned.
        {"last round lost", 1, {{0, 1}, {1, 1}, {2, 0}}, 40, {2, 0, 3}, false, 1, 1, ""},
        {"every round straight", 0, allBalanced, 90, {3, 0, 0}, true, 3, 0, ""},
        // One ball too heavy, taken off again: still won, but not with three stars.
        {"one slip", 0, allBalanced, 90, {2, 1, 0}, true, 2, 0, ""},
        {"one time-out", 0, allBalanced, 70, {2, 0, 1}, true, 2, 0, ""},
        // Balls dropped at random balance a pan now and then: every round balanced, but by trying.
        {"tried its way", 0, allBalanced, 60, {1, 4, 1}, false, 1, 1, "放重了4次，超时1次，再来一次吧"},
        {"too many slips", 0, allBalanced, 60, {2, 4, 0}, false, 1, 1, "放重了4次，再来一次吧"},
    };
    for (const Case& c : cases) {
        const GameVerdict v = balanceVerdict(c.status, c.passed, 3, c.score, c.tries);
        EXPECT_EQ(v.won, c.won) << c.what;
        EXPECT_EQ(v.stars, c.stars) << c.what;
        EXPECT_EQ(v.score, c.score > 0 ? std::optional<int>(c.score) : std::nullopt) << c.what;
        EXPECT_EQ(v.words, c.words) << c.what;
        EXPECT_EQ(balancePostedStatus(c.status, v), c.posted) << c.what;
    }
}

TEST(BalanceGuess, TheShareOfOrdersThatBalanceStraight) {
    const auto round = [](int count, std::vector<float> values) {
        BalanceRound r;
        r.count = count;
        for (float v : values) r.materials.push_back({"", v, 0});
        return r;
    };
    // Two quarters balance a half, unless the whole comes before them: one order in three.
    EXPECT_FLOAT_EQ(balanceGuessShare({round(1, {2, 1, 1, 4})}), 1.f / 3);
    // Only the half first balances two quarters: the eighths let it pass them.
    EXPECT_FLOAT_EQ(balanceGuessShare({round(2, {1, 1, 0.5f, 4, 2, 0.5f})}), 0.25f);
    EXPECT_FLOAT_EQ(balanceGuessShare({round(1, {2, 1, 1, 4}), round(2, {1, 1, 0.5f, 4, 2, 0.5f})}), 7.f / 24);
    EXPECT_FLOAT_EQ(balanceGuessShare({}), 0);
    EXPECT_FLOAT_EQ(balanceGuessShare({round(3, {1, 1, 1})}), 0); // no free ball
}

// A child who drops the free balls on the pan in any order, takes them all off when the pan is too heavy and tries
// again, until the round balances.
TEST(BalanceGuess, TheSamplesAreNotPassedByBallsDroppedAtRandom) {
    struct Sample {
        const char* folder;
        const BalanceLook& look;
    };
    for (const Sample& sample :
         {Sample{"balance", classic()}, Sample{"balance_colours", fresh()}, Sample{"balance_new", nested()}}) {
        SCOPED_TRACE(sample.folder);
        const auto text =
            readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + sample.folder + "/material.json");
        ASSERT_TRUE(text);
        const BalanceRounds read = readBalanceRounds(sample.look, JsonNode::parse(*text)["data"]["data"][0], false);
        const int rounds = static_cast<int>(read.rounds.size());
        ASSERT_EQ(rounds, 5);
        const float guess = balanceGuessShare(read.rounds);
        std::mt19937 roll(85);
        constexpr int kRuns = 20000;
        int passed = 0;
        std::map<int, int> allBalanced;
        for (int r = 0; r < rounds; ++r) allBalanced[r] = 1;
        for (int run = 0; run < kRuns; ++run) {
            BalanceTries tries;
            for (const BalanceRound& round : read.rounds) {
                float left = 0;
                for (int i = 0; i < round.count; ++i) left += round.materials[static_cast<std::size_t>(i)].value;
                std::vector<float> free;
                for (std::size_t i = static_cast<std::size_t>(round.count); i < round.materials.size(); ++i)
                    free.push_back(round.materials[i].value);
                for (bool first = true;; first = false) {
                    std::shuffle(free.begin(), free.end(), roll);
                    float right = 0;
                    bool balanced = false;
                    for (float v : free) {
                        right += v;
                        if ((balanced = balanceWeightsEqual(right, left)) || right > left) break;
                    }
                    if (balanced) {
                        tries.straight += first;
                        break;
                    }
                    ++tries.tooHeavy;
                }
            }
            passed += balanceVerdict(0, allBalanced, rounds, 60, tries, guess).won;
        }
        // Each round balances straight one order in ten: a run passes by luck fewer than one time in a thousand.
        EXPECT_LT(passed, kRuns / 1000) << passed << " of " << kRuns << " runs passed";
        const GameVerdict clean = balanceVerdict(0, allBalanced, rounds, 90, {rounds, 0, 0}, guess);
        EXPECT_TRUE(clean.won);
        EXPECT_EQ(clean.stars, 3);
        const GameVerdict slip = balanceVerdict(0, allBalanced, rounds, 90, {rounds - 1, 1, 0}, guess);
        EXPECT_TRUE(slip.won) << "one ball too heavy in five rounds is a slip";
        EXPECT_EQ(slip.stars, 2);
        const GameVerdict slips = balanceVerdict(0, allBalanced, rounds, 90, {rounds - 2, 2, 0}, guess);
        EXPECT_FALSE(slips.won);
        EXPECT_EQ(slips.words, "放重了2次，再来一次吧");
    }
}

} // namespace
} // namespace pellomar
