// The card game's rules: reading the stages, what a card's strings hold, swipes and judgements, the pass mark, the
// final score's multiplier, the time text, the score's digits and the tilt under the finger.
#include "games/cards/card_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace Cards;

// The first form has its stages directly under "game_data", the second nests them under "data".
// Both are read into the same parallel lists, indexed by stage and then by card.
TEST(CardRulesTest, StagesReadTheirCountOfCardsInBothForms) {
    CardGameData data;
    std::string error;
    ASSERT_TRUE(GetData(JsonNode::parse(R"({"rate":61,"is_homework":1,"game_data":[
        {"count":2,"material_data":[{"topic":"a.png","answer":"A","respondence":"B","status":"true"},
                                    {"topic":"b.mp3","status":"True"},{"topic":"unread"}]},
        {"count":1,"material_data":[{"topic":"c"}]}]})"),
                        data, error))
        << error;
    EXPECT_EQ(data.Rate, 61);
    EXPECT_EQ(data.Is_Work, 1);
    EXPECT_EQ(data.Count, (std::vector<int>{2, 1}));
    EXPECT_EQ(data.TopicUrl[0], (std::vector<std::string>{"a.png", "b.mp3"})) << "only the first count entries";
    EXPECT_EQ(data.AnswerUrl[0][0], "A");
    EXPECT_EQ(data.RespondUrl[0][0], "B");
    // The strings are stored as written. "True" survives here, and rowOf later takes it as wrong
    // because only lower-case "true" is right.
    EXPECT_EQ(data.Status[0], (std::vector<std::string>{"true", "True"}));

    // The same data object is used again, so the second reading must replace the first: the rate
    // drops from 61 to 0 even though this JSON says 50.
    ASSERT_TRUE(GetGameData(JsonNode::parse(R"({"rate":50,"data":{"data":[
        {"game_data":[{"count":1,"material_data":[{"topic":"x","status":"true"}]}]}]}})"),
                            data, error))
        << error;
    EXPECT_EQ(data.Rate, 0) << "this form has no pass mark";
    EXPECT_EQ(data.TopicUrl[0][0], "x");
}

TEST(CardRulesTest, DataWithoutAPlayableStageIsRefused) {
    // In turn: no stage list, an empty list, a stage of no cards, a count of 3 with two entries,
    // and materials that are not an array.
    for (const char* text : {R"({})", R"({"game_data":[]})", R"({"game_data":[{"count":0,"material_data":[{}]}]})",
                             R"({"game_data":[{"count":3,"material_data":[{},{}]}]})",
                             R"({"game_data":[{"count":1,"material_data":"x"}]})"}) {
        // Made anew for each text, so an error left by one case cannot satisfy the check of the
        // next.
        CardGameData data;
        std::string error;
        EXPECT_FALSE(GetData(JsonNode::parse(text), data, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(CardRulesTest, ContentIsTestedSoundFirstAndCaseCounts) {
    const std::pair<const char*, Content> cases[] = {
        {"http://x/a.mp3", Content::Sound}, {"a.png.mp3", Content::Sound}, {"b.mp3?c.png", Content::Sound},
        {"c.jpg", Content::Picture},        {"d.jpeg", Content::Picture},  {"e.png", Content::Picture},
        {"F.PNG", Content::Text},           {"四分音符", Content::Text},    {"", Content::Text},
    };
    for (auto [text, kind] : cases) EXPECT_EQ(contentOf(text), kind) << text;
    EXPECT_EQ(rowOf("true"), CardRoW::right);
    for (const char* wrong : {"false", "True", "", "1"}) EXPECT_EQ(rowOf(wrong), CardRoW::wrong) << wrong;
}

// The distance itself is not enough in either direction: 300 is no swipe and 301 is. Left answers
// a right card and right a wrong one, while no swipe is never a correct judgement, not even for a
// wrong card.
TEST(CardRulesTest, OnlyATravelBeyondTheDistanceIsASwipe) {
    EXPECT_EQ(swipeOf(300, 300), SlideVector::nullVector);
    EXPECT_EQ(swipeOf(301, 300), SlideVector::left);
    EXPECT_EQ(swipeOf(-300, 300), SlideVector::nullVector);
    EXPECT_EQ(swipeOf(-301, 300), SlideVector::right);
    EXPECT_TRUE(judgedRight(SlideVector::left, CardRoW::right));
    EXPECT_FALSE(judgedRight(SlideVector::right, CardRoW::right));
    EXPECT_TRUE(judgedRight(SlideVector::right, CardRoW::wrong));
    EXPECT_FALSE(judgedRight(SlideVector::left, CardRoW::wrong));
    EXPECT_FALSE(judgedRight(SlideVector::nullVector, CardRoW::wrong));
}

TEST(CardRulesTest, ThePassMarkIsExceededStrictly) {
    EXPECT_TRUE(passMarkExceeded(2, 3, 61));  // 66.7
    // Two of three is 66.7 percent, which beats 61 but not 67.
    EXPECT_FALSE(passMarkExceeded(2, 3, 67));
    EXPECT_TRUE(passMarkExceeded(3, 3, 67));
    EXPECT_FALSE(passMarkExceeded(3, 4, 75)); // exactly the mark
    // A share cannot go above 100 percent, so a mark of 100 is out of reach even with every card
    // right.
    EXPECT_FALSE(passMarkExceeded(3, 3, 100));
    EXPECT_FALSE(passMarkExceeded(1, 0, 0)) << "a stage of no card divides nothing";
}

// The first number is divided by the cards: 100 / 4 = 25 seconds gives 8 and 130 / 4 = 32.5 gives
// 5. At 15 and at 20 seconds the result is 10, and so it is with no cards, where there is nothing
// to divide by.
TEST(CardRulesTest, TheMultiplierFollowsTheSecondsACardTook) {
    EXPECT_EQ(timeMultiplier(100, 4), 8);
    EXPECT_EQ(timeMultiplier(130, 4), 5);
    EXPECT_EQ(timeMultiplier(60, 4), 10);
    EXPECT_EQ(timeMultiplier(80, 4), 10);
    EXPECT_EQ(timeMultiplier(80, 0), 10);
}

TEST(CardRulesTest, TimeText) {
    EXPECT_EQ(TimeFormat(7), "07");
    // Sixty still shows as bare seconds; the minutes form begins at 61. Minutes do not roll over
    // into hours: 3725 = 62 × 60 + 5.
    EXPECT_EQ(TimeFormat(60), "60");
    EXPECT_EQ(TimeFormat(61), "01 : 01");
    EXPECT_EQ(TimeFormat(3725), "62 : 05");
    EXPECT_EQ(LeadingZero(9), "09");
    EXPECT_EQ(LeadingZero(10), "10");
}

TEST(CardRulesTest, AScoreOfTenOrMoreIsComposedOfDigits) {
    EXPECT_EQ(scoreDigits(0), std::vector<int>{0});
    EXPECT_EQ(scoreDigits(7), std::vector<int>{7});
    EXPECT_EQ(scoreDigits(10), (std::vector<int>{1, 0}));
    EXPECT_EQ(scoreDigits(123), (std::vector<int>{1, 2, 3}));
    // A negative score is shown as a single 0, so there is always at least one digit to draw.
    EXPECT_EQ(scoreDigits(-4), std::vector<int>{0});
}

TEST(CardRulesTest, TheCardLeansTowardTheFingerWithinItsLimit) {
    const glm::vec2 card{600, 400};
    EXPECT_FLOAT_EQ(cardTilt({600, 600}, card, 30, 20), 0) << "straight above";
    EXPECT_FLOAT_EQ(cardTilt({600, 400}, card, 30, 20), 0) << "on the card's pivot";
    // The finger is 1 to the right and 200 above, an angle of atan(1 / 200) = 0.2865 degrees.
    // Times 30 that is about 8.6, inside the limit of 20, and negative because clockwise is
    // negative.
    EXPECT_NEAR(cardTilt({601, 600}, card, 30, 20), -30 * 0.2865f, 0.01f) << "a little to the right turns clockwise";
    // Straight left is 90 degrees from upright, and 90 × 30 is far beyond the limit, so the tilt
    // stops at 20.
    EXPECT_FLOAT_EQ(cardTilt({300, 400}, card, 30, 20), 20) << "to the left, counter-clockwise, held";
    EXPECT_FLOAT_EQ(cardTilt({900, 100}, card, 30, 20), -20);
}

TEST(CardRulesTest, TheLostCardIsNotTheWonOne) {
    // The outer numbers are the stages and the stages passed. The inner ones begin with the cards
    // and those right at the first try; the third can exceed the misses between them, as 4, 3, 4
    // below shows.
    const GameVerdict won = cardsVerdict({3, 3, {12, 11, 1}}, std::nullopt);
    const GameVerdict lost = cardsVerdict({1, 0, {4, 3, 4}}, std::nullopt);
    EXPECT_TRUE(won.won);
    EXPECT_EQ(won.stars, 2);
    EXPECT_EQ(won.words, "第一次就判断对了11张卡片，一共12张");
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.stars, 0) << "no stage passed";
    EXPECT_EQ(lost.words, "有1关没有过，第一次对了3张，一共4张");
    EXPECT_EQ(cardsVerdict({2, 1, {8, 7, 2}}, 70).stars, 1) << "one of two stages passed";
    // A score handed in is passed through unchanged, whatever the stars say.
    EXPECT_EQ(cardsVerdict({2, 1, {8, 7, 2}}, 70).score, 70);
}

TEST(CardRulesTest, ASwiperAtRandomRarelyReachesThePassLine) {
    // Seven of eight is what a coin gets one run in twenty-eight, eleven of twelve one in three hundred.
    struct Case {
        int cards, firstTry;
        // A faultless run wins even where luck is not rare, since four of four comes one time in
        // sixteen. Ten of twelve loses, and a run of no cards is never won.
        bool won;
    } cases[] = {{8, 7, false}, {8, 8, true}, {4, 3, false}, {4, 4, true}, {12, 10, false}, {12, 11, true},
                 {0, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(cardsVerdict({1, 1, {c.cards, c.firstTry, c.cards - c.firstTry}}, std::nullopt).won, c.won)
            << c.firstTry << " of " << c.cards;
}

TEST(CardRulesTest, TheSampleIsSeldomPassedByASwiperAtRandomAndPassedWithOneSlip) {
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/cards/material.json");
    ASSERT_TRUE(text);
    CardGameData data;
    std::string error;
    const JsonNode sample = JsonNode::parse(*text);
    // The sample's stages sit one level down, so the inner object is handed to GetData directly,
    // which also reads its pass mark if it has one.
    ASSERT_TRUE(GetData(sample["data"]["data"][0], data, error)) << error;
    const int stages = static_cast<int>(data.stages());
    std::vector<int> cards;
    // Adds one entry of value 2 for each card, so a count of 4 appends four. The length of the
    // list is later used as the number of cards.
    for (int count : data.Count) cards.insert(cards.end(), static_cast<std::size_t>(count), 2);
    double passing = 0;
    // Adds up the chances of the guessed runs that would win. All stages are given as passed, so
    // only the first tries can make a run lose.
    for (const GuessedRun& g : guessedRuns(cards))
        if (cardsVerdict({stages, stages, g.run}, std::nullopt).won) passing += g.chance;
    EXPECT_LT(passing, kRarelyByLuck) << "a swiper passes one run in " << 1 / passing;
    const int n = static_cast<int>(cards.size());
    // No slip earns 3 stars. The next line allows exactly one, so the sample must be long enough
    // to make luck rare and still forgive a mistake.
    EXPECT_EQ(cardsVerdict({stages, stages, {n, n, 0}}, std::nullopt).stars, 3);
    EXPECT_TRUE(cardsVerdict({stages, stages, {n, n - 1, 1}}, std::nullopt).won) << "one slip passes";
}

TEST(CardRulesTest, EveryCardJudgedWrongBeforeRightPassesNoGame) {
    // The pile dealt again until nothing is wrong passes its stage, but the first deal was all wrong.
    const GameVerdict guessed = cardsVerdict({1, 1, {4, 0, 4}}, std::nullopt);
    // One of one stages is passed here, so the loss comes from having no card right at the first
    // try.
    EXPECT_FALSE(guessed.won);
    EXPECT_EQ(guessed.stars, 0);
}

} // namespace
} // namespace pellomar
