/*
 * Checks how a score at the end of a practice part picks what comes next. The rules are JSON: a
 * list of parts with a mode and score thresholds, each leading to another part or to the end. A
 * small harness records the two callbacks as text, so each test compares one string, in which an
 * empty result means that neither callback ran.
 */
#include "game_kit/rules/rule_control.h"

#include <gtest/gtest.h>

#include <string>

namespace pellomar {
namespace {

class Practice : public Trackable {
public:
    explicit Practice(const char* rules) {
        control.DealGameData = bind(this, [this](int index, int previous, int mode) {
            said += "deal(" + std::to_string(index) + "," + std::to_string(previous) + "," + std::to_string(mode) + ")";
        });
        control.GameOver = bind(this, [this](bool over, bool result) {
            said += std::string("over(") + (over ? "1" : "0") + "," + (result ? "1" : "0") + ")";
        });
        control.setJsonNode(JsonNode::parse(rules));
    }
    std::string after(float score) {
        // Clearing first keeps each result to its own score; the callbacks only append, so a
        // second call would show up in the string.
        said.clear();
        control.GameOverCallback(score);
        return said;
    }
    RuleControl control;
    std::string said;
};

constexpr const char* kThresholds = R"({"parts":[
    {"mode":3,"data":{"part_index":-1},"next":[{"precent":0,"index":1},{"precent":80,"index":2}]},
    {"mode":1,"index":2},{"mode":2}]})";

TEST(RuleControlTest, ThresholdsPickTheHighestReached) {
    // All four scores are judged by part 0's thresholds, so a deal does not itself move the
    // current part.
    Practice p(kThresholds);
    EXPECT_EQ(p.after(85), "deal(2,1,0)");
    EXPECT_EQ(p.after(50), "deal(1,1,0)");
    EXPECT_EQ(p.after(80), "deal(2,1,0)") << "a score equal to a threshold reaches it";
    EXPECT_EQ(p.after(0), "") << "mode 3 does nothing without a score";
}

TEST(RuleControlTest, ModeFourWithAPartIndex) {
    Practice p(
        R"({"parts":[{"mode":4,"data":{"part_index":0},"next":[{"precent":0,"index":1},{"precent":80,"index":2}]},
        {"mode":1},{"mode":1}]})");
    EXPECT_EQ(p.after(85), "deal(2,4,0)");
    // Unlike mode 3, mode 4 still deals on a score of 0, and the other two arguments change with
    // it.
    EXPECT_EQ(p.after(0), "deal(1,1,1)");
}

TEST(RuleControlTest, EndsAndSequences) {
    struct Case {
        const char* rules;
        int index;
        float score;
        const char* said;
    } cases[] = {
        {R"({"parts":[{"mode":3,"next":[{"precent":0,"index":-1}]},{"mode":1}]})", 0, 99, "over(1,0)"},
        {R"({"parts":[{"mode":1},{"mode":3}]})", 1, 50, "over(1,1)"},
        {R"({"parts":[{"mode":3,"next":[{"precent":0,"index":1}]},{"mode":5}]})", 0, 90, "deal(0,3,3)"},
        {R"({"parts":[{"mode":5,"next":[{"precent":0,"index":1}]},{"mode":2}]})", 0, 0, "deal(1,2,2)"},
        {R"({"parts":[{"mode":2,"next":[{"precent":50,"index":-1}]},{"mode":1}]})", 0, 10, "deal(0,2,2)"},
        {R"({"parts":[{"mode":1}]})", 3, 50, ""},
        {R"({})", 0, 50, ""},
    };
    for (const auto& c : cases) {
        Practice p(c.rules);
        // Setting the index directly starts in a later part, or beyond the list, as with index 3
        // of one part, where nothing is called. A next index of -1 ends the game with a false
        // result, while a last part without a next list ends it with a true one. A score below the
        // only threshold, 10 against 50, deals part 0 again.
        p.control.curModeIndex = c.index;
        EXPECT_EQ(p.after(c.score), c.said) << c.rules;
    }
}

} // namespace
} // namespace pellomar
