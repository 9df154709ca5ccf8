/*
 * Checks the fruit game's rules through tables of inputs and expected results, without a scene.
 * They cover which fruit and sign a note value gets, where it hangs and how wide it is, how long
 * it can be caught, when a play passes, and how bottle, basket and recording behave. Most calls
 * stand alone; the exception is the count of sixteenths, where nextGrapeCount returns a value the
 * caller must hand back for the next note and a step that goes into fruitSign.
 */
#include "games/fruit/fruit_looks.h"
#include "games/fruit/fruit_rules.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar::fruit {
namespace {

TEST(FruitRules, EachNoteValueHasItsFruitAndSign) {
    struct Case {
        int duration;
        bool pairSecond;
        int grapeStep;
        FruitPicture picture;
        // For sixteenths groupStep is the grape step plus 2, since 1 and 2 belong to the two
        // cherries of a pair of eighths.
        int signDuration, groupStep;
        float signX;
    };
    const Case cases[] = {
        {1, false, 1, FruitPicture::Whole, 1, 0, 0},     {2, false, 1, FruitPicture::Peach, 2, 0, 0},
        {4, false, 1, FruitPicture::Pear, 4, 0, 0},      {8, false, 1, FruitPicture::Cherry1, 8, 1, 22},
        {8, true, 1, FruitPicture::Cherry2, 8, 2, -30},  {16, false, 1, FruitPicture::Grape, 16, 3, 0},
        {16, false, 2, FruitPicture::Grape, 16, 4, -52}, {16, false, 3, FruitPicture::Grape, 16, 5, -100},
        {16, false, 4, FruitPicture::Grape, 16, 6, -145}, {32, false, 1, FruitPicture::None, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const FruitSign sign = fruitSign(c.duration, c.pairSecond, c.grapeStep);
        EXPECT_EQ(sign.picture, c.picture) << c.duration;
        EXPECT_EQ(sign.signDuration, c.signDuration) << c.duration;
        EXPECT_EQ(sign.groupStep, c.groupStep) << c.duration;
        EXPECT_FLOAT_EQ(sign.signX, c.signX) << c.duration;
    }
}

TEST(FruitRules, SixSixteenthsInAGroupStartTheirStepsAgainAfterTheFourth) {
    int stored = 0;
    std::vector<int> steps;
    for (int i = 0; i < 6; ++i) {
        // The count passes through stored from note to note, and the flag is set just for the
        // first note of a group. The steps run 1, 2, 3, 4, 1, 2, which fruitSign turns into 3 to 6
        // and then 3 and 4.
        const GrapeCount next = nextGrapeCount(stored, i == 0);
        steps.push_back(fruitSign(16, false, next.step).groupStep);
        stored = next.stored;
    }
    EXPECT_EQ(steps, (std::vector<int>{3, 4, 5, 6, 3, 4}));
    EXPECT_EQ(nextGrapeCount(2, true).step, 1) << "a new group starts at the first step";
}

TEST(FruitRules, SignSpritesPositionsAndWidths) {
    // Each entry is a sign duration with its group step, then the sprite index. An unknown step
    // gives an eighth no sprite (-1), but a sixteenth falls back to sprite 4.
    const std::pair<std::pair<int, int>, int> sprites[] = {{{1, 0}, 0}, {{2, 0}, 0},  {{4, 0}, 1}, {{8, 1}, 5},
                                                           {{8, 2}, 6}, {{8, 9}, -1}, {{16, 3}, 7}, {{16, 6}, 10},
                                                           {{16, 9}, 4}, {{32, 0}, -1}};
    for (const auto& [sign, index] : sprites)
        EXPECT_EQ(beatSignSprite(sign.first, sign.second), index) << sign.first << "/" << sign.second;
    EXPECT_EQ(fruitNodePosition(true, 4, true), glm::vec2(-40, 104)) << "the dog sits lower";
    EXPECT_EQ(fruitNodePosition(true, 4, false), glm::vec2(-40, 130));
    EXPECT_EQ(fruitNodePosition(false, 4, false), glm::vec2(-28, 143));
    EXPECT_EQ(fruitNodePosition(false, 16, false), glm::vec2(-26, 143));
    EXPECT_EQ(fruitNodePosition(false, 8, false), glm::vec2(-40, 143));
    EXPECT_EQ(fruitNodePosition(false, 2, false), glm::vec2(0, 143));
    EXPECT_FLOAT_EQ(fruitNodeWidth(false, 8, 64), 64) << "an eighth is as wide as its beat";
    EXPECT_FLOAT_EQ(fruitNodeWidth(false, 4, 64), kBaseBeatWidth);
    // The first flag outweighs the note value: an eighth takes the base width here, not the 64 of
    // its beat.
    EXPECT_FLOAT_EQ(fruitNodeWidth(true, 8, 64), kBaseBeatWidth);
}

TEST(FruitRules, TheCatchWindowAndTheEnd) {
    EXPECT_FLOAT_EQ(missDelay(0.5f, 110), 0.5f);
    // The window grows as the beat narrows: 0.5 at a width of 110 becomes 0.5 * 110 / 55 = 1.0 at
    // half of it.
    EXPECT_FLOAT_EQ(missDelay(0.5f, 55), 1.0f);
    EXPECT_FLOAT_EQ(missDelay(0.5f, 0), 0) << "a beat without width has no window";

    EXPECT_FLOAT_EQ(scorePercent(70, 10), 70);
    // State 0 means passed and 1 means failed. A caught note is worth 10 points, so 70 points over
    // 10 notes are 70 per cent, and reaching the pass rate exactly is enough.
    EXPECT_EQ(passState(70, 10, 70), 0) << "seven of ten passes 70";
    EXPECT_EQ(passState(50, 10, 70), 1) << "five of ten does not";
    EXPECT_EQ(passState(0, 10, 0), 0) << "a pass rate of 0 passes anything";
    EXPECT_FLOAT_EQ(scorePercent(0, 0), 0) << "rests only: a share of 0, not NaN";
    EXPECT_EQ(passState(0, 0, 0), 1) << "and nothing to pass";

    // Halves go to the even number: 29 of 40 is 72.5 and gives 72, 147 of 200 is 73.5 and gives
    // 74. No notes at all give 0.
    const std::tuple<int, int, int> rates[] = {{7, 10, 70}, {29, 40, 72}, {147, 200, 74}, {1, 3, 33},
                                               {2, 3, 67},  {0, 10, 0},   {3, 0, 0},      {10, 10, 100}};
    for (const auto& [right, all, rate] : rates) EXPECT_EQ(correctRate(right, all), rate) << right << "/" << all;
}

TEST(FruitRules, JuiceBasketAndLooks) {
    EXPECT_FLOAT_EQ(juiceLevel(0.2f, 0.08f), 0.28f);
    float level = 0.2f;
    for (int i = 0; i < 10; ++i) level = juiceLevel(level, 0.8f / 10);
    // The tolerance is wider than one step of 0.08, because rounding can put the tenth step just
    // past 1, and then it is not taken.
    EXPECT_NEAR(level, 1.0f, 0.11f) << "every fruit caught fills the bottle";
    EXPECT_FLOAT_EQ(juiceLevel(0.95f, 0.08f), 0.95f) << "a step past the top is not taken";

    // A new fruit shows at each odd count: 15 gives (15 - 1) / 2 = 7, the last one. Even counts, 0
    // and 17 give -1, no new fruit.
    const std::pair<int, int> shown[] = {{1, 0}, {2, -1}, {3, 1}, {15, 7}, {16, -1}, {17, -1}, {0, -1}};
    for (const auto& [count, fruit] : shown) EXPECT_EQ(basketFruit(count), fruit) << count;

    EXPECT_TRUE(fruitLook(58).bottle);
    EXPECT_TRUE(fruitLook(94).bottle);
    EXPECT_TRUE(fruitLook(95).basket);
    EXPECT_EQ(fruitLook(95).background, 1);
    EXPECT_EQ(fruitLook(7).background, -1) << "another type keeps the template's scene";
}

TEST(FruitRules, RecordingIsOffForZeroAndOnlyOnWhenAsked) {
    // Text is compared without regard to case, and "0", "false" and an empty text are off, while
    // other text such as "yes" is on. A null or missing value is off too.
    const std::pair<const char*, bool> values[] = {
        {R"({"v":true})", true},   {R"({"v":false})", false}, {R"({"v":1})", true},     {R"({"v":0})", false},
        {R"({"v":"TRUE"})", true}, {R"({"v":"False"})", false}, {R"({"v":"0"})", false}, {R"({"v":""})", false},
        {R"({"v":null})", false},  {R"({})", false},          {R"({"v":"yes"})", true},
    };
    for (const auto& [text, on] : values) EXPECT_EQ(recordWanted(JsonNode::parse(text)["v"]), on) << text;
}

} // namespace
} // namespace pellomar::fruit
