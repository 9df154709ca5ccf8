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

} // namespace
} // namespace pellomar
