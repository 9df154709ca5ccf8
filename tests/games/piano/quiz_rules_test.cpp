#include "games/piano/left_right_hand.h"
#include "games/piano/piano_quiz.h"
#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

TEST(PianoQuizRules, AccuracyIsRightAnswersOverPressesRoundedHalfToEven) {
    const struct {
        int clicks, wrong, percent;
    } cases[] = {{4, 1, 75}, {3, 0, 100}, {8, 1, 88}, {8, 3, 62}, {0, 0, 0}, {200, 1, 100}};
    for (auto c : cases) EXPECT_EQ(DiffLeftRightHand::percentageOf(c.clicks, c.wrong), c.percent) << c.clicks;
}

TEST(PianoQuizRules, ResultsKeepTheirKeyOrder) {
    DiffLeftRightHand::ResultCall result;
    result.score = 30;
    result.total_time = 8;
    result.percentage = 75;
    result.clickNum = 4;
    result.wrongNum = 1;
    EXPECT_EQ(result.toJson(), R"({"status":0,"score":30,"total_time":8,"percentage":75,"game_type":79,)"
                               R"("clickNum":4,"wrongNum":1})");
    EXPECT_EQ(quizResultJson(60, 12.5), R"({"score":60,"percentage":100,"total_time":12})");
    EXPECT_EQ(quizResultJson(30, 13.5), R"({"score":30,"percentage":100,"total_time":14})");
}

} // namespace
} // namespace pellomar

#include "games/piano/lighten_piano_key.h"

namespace pellomar {
namespace {

TEST(PianoQuizRules, EachKeyOfTheThreeOctavesAnswersTheMarkerOverItsGroup) {
    const struct {
        int pitch, group, marker;
    } cases[] = {{60, 1, 0}, {61, 1, 0}, {64, 1, 0}, {65, 2, 1}, {71, 2, 1}, {72, 1, 2},
                 {77, 2, 3}, {84, 1, 4}, {95, 2, 5}};
    for (auto c : cases) {
        const LightenTarget t = lightenTargetOf(c.pitch);
        EXPECT_EQ(t.group, c.group) << c.pitch;
        EXPECT_EQ(t.marker, c.marker) << c.pitch;
    }
}

} // namespace
} // namespace pellomar

#include "games/piano/know_fingering.h"

namespace pellomar {
namespace {

TEST(PianoQuizRules, FingerListsKeepEachUsableFingerOnce) {
    const std::pair<const char*, std::vector<int>> cases[] = {
        {R"(["1","3"])", {0, 2}},
        {R"(["5","5","2"])", {4, 1}},          // a finger listed twice has one pair of hats
        {R"(["0","6","x","",3,null,"4"])", {3}}, // out of range, not a number, not a string
        {R"([])", {}},
        {R"("1")", {}},
    };
    for (const auto& [json, fingers] : cases) EXPECT_EQ(fingerOptionsOf(JsonNode::parse(json)), fingers) << json;
}

TEST(PianoQuizRules, TheSampleHandsAreSeldomPassedByACoinAndPassedWithOneSlip) {
    // The left-or-right quiz's sample: each hand a coin toss for a child who guesses. Every way the first presses can
    // go, as the quiz judges them (a coin's share, and a pass only beyond what luck gets one run in two hundred); the
    // sample asks enough hands that a coin passes it fewer than one run in a thousand.
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/left-right-hand/material.json");
    ASSERT_TRUE(text);
    const int hands =
        JsonNode::parse(*text)["data"]["data"][0]["game_data"][0]["material_data"][0]["group_num"].asInt();
    ASSERT_GT(hands, 0);
    ASSERT_LT(hands, 20);
    double passing = 0;
    for (int right = 0; right <= hands; ++right) {
        const TriedRun run{hands, right, hands - right};
        if (!knewAnswers(run, 0.5f, kRarelyByLuck)) continue;
        passing += std::tgamma(hands + 1) / (std::tgamma(right + 1) * std::tgamma(hands - right + 1)) /
                   std::pow(2.0, hands);
    }
    EXPECT_LT(passing, 1.0 / 1000) << "a coin passes one run in " << 1 / passing;
    EXPECT_TRUE(knewAnswers({hands, hands - 1, 1}, 0.5f, kRarelyByLuck)) << "one slip still passes";
}

} // namespace
} // namespace pellomar
