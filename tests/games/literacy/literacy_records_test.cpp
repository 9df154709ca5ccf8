#include "games/literacy/literacy_records.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(LiteracyRecords, GroupsKeepTheirOptionsInOrderUpToTheFirstMissing) {
    auto groups = readLiteracyGroups(JsonNode::parse(R"([
        {"id":"a","bg":"bg.png","contentAudio":"ask.mp3","answer":1,
         "option1":{"img":"1.png","audio":"1.mp3"},"option2":{"img":"2.png"},"option4":{"img":"4.png"}},
        {"answer":-1}])"));
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].options.size(), 2u) << "option4 without option3 is not an option";
    EXPECT_EQ(groups[0].options[1].img, "2.png");
    EXPECT_EQ(groups[0].answer, 1);
    EXPECT_EQ(groups[1].answer, -1);
    EXPECT_EQ(chosenOption(groups[0], 1), &groups[0].options[1]);
    EXPECT_EQ(chosenOption(groups[0], 2), nullptr) << "a choice outside the options is checked";
    EXPECT_EQ(chosenOption(groups[0], -1), nullptr);
    EXPECT_TRUE(readLiteracyGroups(JsonNode::parse(R"({"id":"a"})")).empty());
}

TEST(LiteracyRecords, ReviewPassesAskTheWrongAnswersAgainInTheOrderGiven) {
    // Each row: the questions answered wrong, as they come; the order the questions are asked in.
    struct Case {
        int count;
        std::vector<int> wrongWhenAsked; // a question index is wrong the first n times it is asked
        std::vector<int> asked;
    } cases[] = {
        {3, {0, 2, 0}, {0, 1, 2, 1, 1}},       // the second question wrong twice
        {3, {0, 0, 0}, {0, 1, 2}},             // no review
        {3, {1, 0, 1}, {0, 1, 2, 0, 2}},       // two wrong, asked again in the order answered
        {1, {0}, {0}},
    };
    for (const Case& c : cases) {
        LiteracyPasses passes;
        std::vector<int> wrongLeft = c.wrongWhenAsked, asked{0};
        for (int guard = 0; guard < 20; ++guard) {
            const int q = passes.currentIndex;
            if (wrongLeft[static_cast<std::size_t>(q)] > 0) {
                --wrongLeft[static_cast<std::size_t>(q)];
                passes.errorIndexList.push_back(q);
            }
            auto next = nextLiteracyQuestion(passes, c.count);
            if (!next) break;
            asked.push_back(*next);
        }
        EXPECT_EQ(asked, c.asked) << c.count;
        EXPECT_FALSE(passes.isCheckError);
    }
    LiteracyPasses none;
    EXPECT_FALSE(nextLiteracyQuestion(none, 0)) << "no questions end at once";
}

TEST(LiteracyRecords, ARightAnswerAndTheChooseList) {
    EXPECT_TRUE(literacyChoiceRight(-1, 0));
    EXPECT_TRUE(literacyChoiceRight(-1, 1));
    EXPECT_TRUE(literacyChoiceRight(1, 1));
    EXPECT_FALSE(literacyChoiceRight(0, 1));
    EXPECT_EQ(literacyChooseList({2, 0, 1}), "0,3,1,2,4");
    EXPECT_EQ(literacyChooseList({}), "0,1");
}

TEST(LiteracyRecords, TheResultRecordKeepsItsKeysInOrder) {
    const std::string text = literacyResultJson(2.5, 26, {"", 1}, {{"resultArr", {2, 0}}});
    const auto at = [&](const char* key) { return text.find(std::string("\"") + key + "\""); };
    ASSERT_NE(at("phone"), std::string::npos) << text;
    EXPECT_LT(at("total_time"), at("game_type"));
    EXPECT_LT(at("game_type"), at("game_id"));
    EXPECT_LT(at("game_id"), at("mode"));
    EXPECT_LT(at("mode"), at("uid"));
    EXPECT_LT(at("uid"), at("token"));
    EXPECT_LT(at("token"), at("phone"));
    EXPECT_LT(at("phone"), at("resultArr"));
    EXPECT_NE(text.find(R"("resultArr":[2,0])"), std::string::npos) << text;
    EXPECT_NE(literacyResultJson(NAN, 25, {}, {}).find(R"("total_time":0)"), std::string::npos);
}

TEST(LiteracyRecords, TheQuizPassesOnlyAboveWhatGuessingTwoPicturesGets) {
    struct Case {
        std::vector<LiteracyAnswered> answered;
        int status;
        int stars;
    };
    const Case cases[] = {
        {{{1, false}, {1, false}, {1, true}}, 0, 3},
        {{{1, false}, {1, false}, {1, false}, {2, false}}, 2, 0}, // three of four: a coin's one run in three
        {{{1, false}, {1, false}, {1, false}, {1, false}}, 0, 3}, // four of four
        {{{1, false}, {1, false}, {2, false}}, 2, 0},             // two of three
        {{{1, false}, {2, false}, {1, true}}, 2, 0},              // one of two: what a coin gets
        {{{1, true}, {1, true}}, 0, 3},                           // favourites alone
    };
    for (const Case& c : cases) {
        const LiteracyChoiceEnd end = literacyChoiceEnd(c.answered);
        EXPECT_EQ(end.status, c.status) << c.answered.size();
        EXPECT_EQ(end.verdict.stars, c.stars) << c.answered.size();
    }
}

TEST(LiteracyRecords, ALongQuizPassesOnlyWhereALuckyGuesserRarelyGetsAsFar) {
    // A guess is right half the time: seven of eight at the first try comes one run in twenty-eight by luck, eleven
    // of twelve one run in three hundred.
    auto run = [](int items, int wrongFirst) {
        std::vector<LiteracyAnswered> answered(static_cast<std::size_t>(items), LiteracyAnswered{1, false});
        for (int i = 0; i < wrongFirst; ++i) answered[static_cast<std::size_t>(i)].clickTimes = 2;
        return answered;
    };
    struct Case {
        std::vector<LiteracyAnswered> answered;
        int status;
        int stars;
    };
    const Case cases[] = {
        {run(8, 0), 0, 3},
        {run(8, 1), 2, 0},
        {run(12, 1), 0, 2},
        {run(12, 2), 2, 0},
    };
    for (const Case& c : cases) {
        const LiteracyChoiceEnd end = literacyChoiceEnd(c.answered);
        EXPECT_EQ(end.status, c.status) << c.answered.size();
        EXPECT_EQ(end.verdict.stars, c.stars) << c.answered.size();
    }
}

TEST(LiteracyRecords, TheSampleQuizIsSeldomPassedByGuessing) {
    // Every way a guess can go on the sample's questions, each right at the first try or only in a review pass, as
    // likely as the other: the share of them that pass is the chance a child who guesses has.
    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/literacy-choice/material.json");
    ASSERT_TRUE(text);
    const JsonNode quiz = JsonNode::parse(*text)["data"]["data"][0]["game_data"][0]["material_data"][0];
    const std::vector<LiteracyGroup> groups = readLiteracyGroups(quiz["groupArr"]);
    std::vector<std::size_t> judged;
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (groups[i].answer >= 0) judged.push_back(i);
    ASSERT_LT(judged.size(), 16u);
    const unsigned ways = 1u << judged.size();
    unsigned passed = 0;
    for (unsigned way = 0; way < ways; ++way) {
        std::vector<LiteracyAnswered> answered(groups.size(), LiteracyAnswered{1, true});
        for (std::size_t j = 0; j < judged.size(); ++j)
            answered[judged[j]] = {(way >> j & 1u) ? 1 : 2, false};
        if (literacyChoiceEnd(answered).status == 0) ++passed;
    }
    EXPECT_LT(passed * 1000, ways) << passed << " of " << ways << " ways of guessing pass";
    // A child who knows and slips once, on any question, still passes: with a star less, the slip named.
    for (std::size_t j = 0; j < judged.size(); ++j) {
        std::vector<LiteracyAnswered> answered(groups.size(), LiteracyAnswered{1, true});
        for (std::size_t k = 0; k < judged.size(); ++k) answered[judged[k]] = {k == j ? 3 : 1, false};
        const LiteracyChoiceEnd end = literacyChoiceEnd(answered);
        EXPECT_EQ(end.status, 0) << "a slip on question " << judged[j] + 1;
        EXPECT_EQ(end.verdict.stars, 2);
        EXPECT_NE(end.verdict.words.find("答错了2次"), std::string::npos) << end.verdict.words;
    }
}

} // namespace
} // namespace pellomar
