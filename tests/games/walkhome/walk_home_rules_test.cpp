// The walk-home quiz's rules: reading the game data, the letters of audio cards, the cards' cell size, the road's
// scrolling and stones, the finished game's status and its record.
#include "games/walkhome/walk_home_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace WalkHome;

// Reading goes through the JSON parser and then GetCreationCard, which returns an empty optional
// and fills the error when it refuses the data. The caller's text is overwritten on success too,
// so a reason left from an earlier call cannot linger.
std::optional<LoloGoHomeJson> read(const std::string& text, std::string* why = nullptr) {
    std::string error;
    auto game = GetCreationCard(JsonNode::parse(text), error);
    if (why) *why = error;
    return game;
}

// The record is pasted in as it stands, so a test can pass one object, several separated by
// commas, or something that is no object at all, such as 3.
std::string material(const std::string& record) {
    return R"({"game_data":[{"material_data":[)" + record + "]}]}";
}

// A second material with an empty question list follows the first. Finding two questions therefore
// shows that the first material was taken, neither the last nor a merge of both. Ids given as the
// numbers 7 and 1 come back as the texts "7" and "1".
TEST(WalkHomeRulesTest, TheFirstMaterialIsReadWithNumbersForTexts) {
    auto game = read(material(R"({"selectList":[
        {"id":7,"question":"q.mp3","answer":2,"options":[{"id":1,"type":1,"option":"a.mp3"},{"option":"b.png"},
                                                         {"type":-1,"option":"4拍"}]},
        {"options":[]}]},{"selectList":[]})"));
    ASSERT_TRUE(game);
    ASSERT_EQ(game->selectList.size(), 2u);
    const ListSelect& first = game->selectList[0];
    EXPECT_EQ(first.id, "7");
    EXPECT_EQ(first.question, "q.mp3");
    EXPECT_EQ(first.answer, 2);
    ASSERT_EQ(first.options.size(), 3u);
    EXPECT_EQ(first.options[0].id, "1");
    EXPECT_EQ(kindOf(first.options[0].type), CardKind::Audio);
    EXPECT_EQ(kindOf(first.options[1].type), CardKind::Picture); // no type: a picture
    EXPECT_EQ(first.options[2].option, "4拍");
    // A question without an answer has its first card right, and no audio.
    EXPECT_EQ(game->selectList[1].answer, 0);
    EXPECT_EQ(game->selectList[1].question, "");
}

TEST(WalkHomeRulesTest, DataWithoutTheMaterialOrOfTheWrongFormIsRefused) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no data", "{}"},
        {"no material", R"({"game_data":[{"material_data":[]}]})"},
        {"a material that is no object", material("3")},
        {"questions that are no list", material(R"({"selectList":{"a":1}})")},
        {"an answer that is no whole number", material(R"({"selectList":[{"answer":"zwei"}]})")},
        {"an answer with a fraction", material(R"({"selectList":[{"answer":1.5}]})")},
        {"an option that is no object", material(R"({"selectList":[{"options":["a.png"]}]})")},
        {"a text that is a list", material(R"({"selectList":[{"question":["a"]}]})")},
    };
    // A refusal has two halves that callers may rely on: no game and a reason that is not empty. A
    // new way of refusing data has to set the error as well, or the second check fails.
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(read(c.text, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    // An answer given as a numeric text is a number.
    auto game = read(material(R"({"selectList":[{"answer":"1"}]})"));
    ASSERT_TRUE(game);
    EXPECT_EQ(game->selectList[0].answer, 1);
}

// The letter is the character with code 64 + n, so 1 gives 65, "A", and 27 gives 91, "[", because
// the count runs on past "Z" without wrapping. Numbers from 1 to 36 are accepted, 36 giving "d";
// 0, 37 and -1 give the message text instead of a letter.
TEST(WalkHomeRulesTest, AudioCardsAreLetteredFromA) {
    const std::pair<int, std::string> cases[] = {
        {1, "A"}, {2, "B"}, {26, "Z"}, {27, "["}, {36, "d"}, {0, "数字不在转换范围内"}, {37, "数字不在转换范围内"},
        {-1, "数字不在转换范围内"}};
    for (const auto& [n, letter] : cases) EXPECT_EQ(NunberToChar(n), letter) << n;
}

// Mixed lists show that the earlier cards have no say: 1, -1, 0 ends in a 0 and gets the wide 300
// by 150 cell, while 0, 0, 1 gets 200 by 150. An unknown type such as 5 and an empty list also get
// the narrow cell.
TEST(WalkHomeRulesTest, TheLastCardDecidesTheCellSize) {
    auto cards = [](std::initializer_list<int> types) {
        std::vector<Option> out;
        for (int t : types) out.push_back({"", t, ""});
        return out;
    };
    EXPECT_EQ(cellSize(cards({0, 0})), glm::vec2(300, 150));
    EXPECT_EQ(cellSize(cards({1, -1, 0})), glm::vec2(300, 150));
    EXPECT_EQ(cellSize(cards({0, 0, 1})), glm::vec2(200, 150));
    EXPECT_EQ(cellSize(cards({0, 5})), glm::vec2(200, 150));
    EXPECT_EQ(cellSize({}), glm::vec2(200, 150));
}

// The position is twice the question's index over the count, held at 1. With four questions, index
// 1 gives 2/4 = 0.5, and index 3 would give 1.5 but stays at 1, so the road stands still for the
// second half.
TEST(WalkHomeRulesTest, TheRoadScrollsTwiceAsFastAsTheQuestionsGo) {
    EXPECT_FLOAT_EQ(roadPosition(0, 4), 0);
    EXPECT_FLOAT_EQ(roadPosition(1, 4), 0.5f);
    EXPECT_FLOAT_EQ(roadPosition(2, 4), 1);
    EXPECT_FLOAT_EQ(roadPosition(3, 4), 1);
    EXPECT_FLOAT_EQ(roadPosition(1, 3), 2.f / 3);
    EXPECT_FLOAT_EQ(roadPosition(0, 0), 1); // nothing to ask divides nothing
}

// The 185 and 330 are the margins kept free at the left and right ends. Twenty stones more than
// 100 apart span over 1900, which with 515 of margins exceeds 2000, so that road has to grow. Nine
// stones would need only a little over 1315.
TEST(WalkHomeRulesTest, StonesLieInOrderBetweenLoloAndHomeAndALongGameLengthensTheRoad) {
    for (int n : {1, 3, 8, 9, 20}) {
        const RoadLayout road = roadLayout(n, 2000, 185, 330);
        ASSERT_EQ(road.stones.size(), static_cast<std::size_t>(n));
        EXPECT_GT(road.stones.front(), 185) << n;
        EXPECT_LT(road.stones.back(), road.width - 330) << n;
        for (int i = 1; i < n; ++i) EXPECT_GT(road.stones[i] - road.stones[i - 1], 100) << n;
        if (n <= kShortRoad) EXPECT_EQ(road.width, 2000) << n;
    }
    EXPECT_GT(roadLayout(20, 2000, 185, 330).width, 2000);
    EXPECT_TRUE(roadLayout(0, 2000, 185, 330).stones.empty());
}

TEST(WalkHomeRulesTest, AGameIsPassedWhenEveryLatestAnswerIsRight) {
    EXPECT_EQ(gameStatus({}), 0);
    EXPECT_EQ(gameStatus({{1, true}, {2, true}}), 0);
    EXPECT_EQ(gameStatus({{1, true}, {2, false}}), 1);
}

// The whole text is compared, so swapping the fields or writing a null gemCount would fail even
// though the JSON would mean much the same.
TEST(WalkHomeRulesTest, TheRecordKeepsItsFieldOrderAndTheGemsOnlyWhereCounted) {
    EXPECT_EQ(resultJson(0, 30, std::nullopt), R"({"status":0,"score":30})");
    EXPECT_EQ(resultJson(0, 30, 1), R"({"status":0,"score":30,"gemCount":1})");
}

TEST(WalkHomeRulesTest, TheEndWordsTellOfTheWrongCards) {
    EXPECT_EQ(endWords(0).find("答错"), std::string::npos);
    EXPECT_NE(endWords(2).find("答错2次"), std::string::npos);
}

// A run lists the questions, those right at the first touch, and the wrong cards touched. The
// first argument is 0 in all three calls, yet the last walk ends with status 1: the run alone can
// turn a pass into a fail.
TEST(WalkHomeRulesTest, AWalkHomeByWrongCardsBeforeRightOnesIsNotPassed) {
    // Three questions, each scoring 10 only when its first card was right.
    const WalkEnd clean = walkEnd(0, {3, 3, 0}, 30);
    EXPECT_EQ(clean.status, 0);
    EXPECT_TRUE(clean.verdict.won);
    EXPECT_EQ(clean.verdict.stars, 3);
    EXPECT_EQ(clean.verdict.score, 30);

    const WalkEnd slip = walkEnd(0, {3, 2, 1}, 20);
    EXPECT_EQ(slip.status, 0);
    EXPECT_TRUE(slip.verdict.won);
    EXPECT_EQ(slip.verdict.stars, 2);
    EXPECT_EQ(slip.verdict.score, 20);
    EXPECT_NE(slip.verdict.words.find("答错1次"), std::string::npos);

    const WalkEnd guessed = walkEnd(0, {3, 0, 3}, 0);
    EXPECT_EQ(guessed.status, 1) << "the record tells that a question went wrong";
    EXPECT_FALSE(guessed.verdict.won);
    EXPECT_EQ(guessed.verdict.stars, 0);
    EXPECT_EQ(guessed.verdict.score, 0);
    EXPECT_EQ(guessed.verdict.words, "答错3次，洛洛才回到家");
}

TEST(WalkHomeRulesTest, TheSampleWalksAreSeldomPassedByGuessingAndPassedWithOneSlip) {
    // Every way a guess can go on each sample's questions, right at the first touch one card in as many as the
    // question has, or after wrong ones: the chance that such a walk passes is the chance a child who guesses has.
    for (const char* sample : {"walk-home", "walk-home-new"}) {
        const auto text =
            readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/" + sample + "/material.json");
        ASSERT_TRUE(text) << sample;
        std::string error;
        // The sample files wrap the game in a reply envelope, so the part GetCreationCard expects
        // is the first entry of the inner data list.
        const auto game = GetCreationCard(JsonNode::parse(*text)["data"]["data"][0], error);
        ASSERT_TRUE(game) << sample << ": " << error;
        std::vector<int> options;
        for (const ListSelect& q : game->selectList) options.push_back(static_cast<int>(q.options.size()));
        const float guessShare = guessShareOf(options);
        // Adds up the chances of those runs that walkEnd passes, each scored 10 per question right
        // at first touch.
        double passing = 0;
        for (const GuessedRun& g : guessedRuns(options))
            if (walkEnd(0, g.run, 10 * g.run.firstTry, guessShare).status == 0) passing += g.chance;
        // The message is built only when the check fails, and passing is then at least 0.005, so
        // the division never meets a zero.
        EXPECT_LT(passing, 1.0 / 200) << sample << ": a guesser passes one walk in " << 1 / passing;
        const int n = static_cast<int>(options.size());
        const WalkEnd slip = walkEnd(0, {n, n - 1, 1}, 10 * (n - 1), guessShare);
        EXPECT_EQ(slip.status, 0) << sample << ": one slip still gets Lolo home";
        EXPECT_EQ(slip.verdict.stars, 2) << sample;
        EXPECT_EQ(walkEnd(0, {n, n, 0}, 10 * n, guessShare).status, 0) << sample << ": a child who knows passes";
    }
}

} // namespace
} // namespace pellomar
