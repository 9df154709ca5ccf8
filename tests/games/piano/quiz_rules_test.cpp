#include "games/piano/left_right_hand.h"
#include "games/piano/piano_quiz.h"

#include <gtest/gtest.h>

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
