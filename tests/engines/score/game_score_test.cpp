/*
 * Plays sequences of beat judgements into GameScoreClass and checks the points, streaks and totals
 * it reports, then checks the letter grades. The scorer and its update callback are static, so the
 * tests share them: init comes first, addRule adds the streak bonuses, each update scores one
 * beat, and free ends the game. CalGameLevel is tested apart from that state, from two shares
 * alone.
 */
#include "engines/score/game_score.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

class GameScoreTest : public ::testing::Test {
protected:
    // Both are static and would reach the next test. The callback must go too, since it can hold a
    // reference to a local of the finished test.
    void TearDown() override {
        GameScoreClass::free();
        GameScoreClass::OnGameScoreUpdate = nullptr;
    }
    static Array<float> statuses() { return Array<float>(std::vector<float>{20, 40, 60}); }
    // In each row the second number is the streak length from which it applies, and the last three
    // are the points for statuses 20, 40 and 60 in that order. From five hits on, a 20 earns 30.
    static Array<Array<float>> rules() {
        return Array<Array<float>>(std::vector<Array<float>>{Array<float>(std::vector<float>{1, 5, 30, 40, 70}),
                                                             Array<float>(std::vector<float>{1, 10, 35, 45, 70})});
    }
};

TEST_F(GameScoreTest, StreaksRaiseThePoints) {
    GameScoreClass::init(statuses());
    GameScoreClass::addRule(rules(), 0);
    GameScore last;
    GameScoreClass::OnGameScoreUpdate = [&](const GameScore& s) { last = s; };
    // Four perfect beats score their own value; from the fifth hit on the first row's points apply.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(GameScoreClass::update(60), 60);
    EXPECT_FLOAT_EQ(GameScoreClass::update(60), 70);
    EXPECT_FLOAT_EQ(GameScoreClass::update(20), 30);
    EXPECT_FLOAT_EQ(GameScoreClass::update(0), 0) << "a miss scores nothing and ends the streak";
    EXPECT_FLOAT_EQ(GameScoreClass::update(40), 40);
    // The miss counts as a judged beat, 8 in all, but belongs to none of the three status counts,
    // which add up to 7.
    EXPECT_EQ(last.involveCount, 8);
    EXPECT_EQ(last.statusExclusiveCountArr.vector(), (std::vector<int>{1, 1, 5}));
    EXPECT_FLOAT_EQ(last.curTotalScore, 60 * 4 + 70 + 30 + 40);
    EXPECT_EQ(last.continueRuleArr.vector(), (std::vector<float>{5, 10}));
    // The 40 after the miss began a new streak, so these twelve bring it to 13. Both rows pay 70
    // for a 60; the 40 that follows is what tells them apart, 45 against 40.
    for (int i = 0; i < 12; ++i) GameScoreClass::update(60);
    EXPECT_FLOAT_EQ(last.curScore, 70);
    EXPECT_FLOAT_EQ(GameScoreClass::update(40), 45) << "from ten hits the second row applies";
}

TEST_F(GameScoreTest, InitTwiceResetsAndKeepsTheFirstList) {
    GameScoreClass::init(statuses());
    GameScoreClass::update(60);
    // The second init clears the counts, but its two statuses are ignored. Changing the list takes
    // a free first.
    GameScoreClass::init(Array<float>(std::vector<float>{1, 2}));
    GameScore s = GameScoreClass::convertGameScore(GameScoreClass::gameScorePtr);
    EXPECT_EQ(s.involveCount, 0);
    EXPECT_EQ(s.statusRuleArr.vector(), (std::vector<float>{20, 40, 60}));
}

TEST_F(GameScoreTest, WithoutAScorerNothingReachesTheLibrary) {
    EXPECT_FLOAT_EQ(GameScoreClass::update(60), 0);
    GameScoreClass::addRule(rules(), 0);
    GameScoreClass::resetData();
    GameScoreClass::free();
    GameScore zero = GameScoreClass::convertGameScore(nullptr);
    EXPECT_TRUE(zero.statusRuleArr.isNull());
    EXPECT_EQ(zero.involveCount, 0);
}

// A right share of 0.95 needs a perfect share of 0.6 for the plus; 0.59 falls one level to a plain
// A. The D row shows that a full perfect share adds no plus there.
TEST(GameLevel, Table) {
    struct Case {
        float right, perfect;
        const char* text;
        int level;
    } cases[] = {
        {0.95f, 0.6f, "A+", 0},
        {0.95f, 0.59f, "A", 1},
        {0.9f, 0.0f, "A", 1},
        {0.85f, 0.7f, "B+", 2},
        {0.8f, 0.1f, "B", 3},
        {0.65f, 1.0f, "D", 6},
        {0.4f, 0.0f, "E", 7},
        {0.1f, 0.0f, "F", 8},
        // Shares outside 0..1 are held to it; not a number (no beat judged) is the lowest grade.
        {1.2f, 0.0f, "A", 1},
        {-0.1f, 0.0f, "F", 8},
        {std::nanf(""), 0.0f, "F", 8},
    };
    for (const Case& c : cases) {
        int level = 0;
        EXPECT_EQ(GameScoreClass::CalGameLevel(c.right, c.perfect, level), c.text) << c.right;
        EXPECT_EQ(level, c.level) << c.right;
    }
}

} // namespace
} // namespace pellomar
