// Find the differences' rules: the first material of the lesson form, option labels, the shown size of a picture,
// the points after a miss, what a child tapping without looking would pass, and the record.
#include "games/cards/find_difference_rules.h"

#include "pellomar_dirs.h"
#include "platform/data/json.h"
#include "platform/io/files.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using namespace FindDifferences;

TEST(FindDifferenceRulesTest, OnlyTheGroupsFirstMaterialIsRead) {
    DifferenceData data;
    std::string error;
    ASSERT_TRUE(GetDifferenceData(R"({"game_group":{"game_data":[{"material_data":[
        {"type":"1","imgLeft":"l.png","imgRight":"r.png","tips_num":2,"count_down":"45","answer":1,
         "area":[{"x":0.1,"y":0.2,"width":0.3,"height":0.4,"isCorrect":1}],"options":["A",2,true]},
        {"type":"0"}]},{"material_data":[{"type":"0"}]}]}})",
                                  data, error))
        << error;
    EXPECT_EQ(data.variant(), Variant::Picture);
    EXPECT_EQ(data.imgLeft, "l.png");
    EXPECT_EQ(data.tips_num, 2);
    EXPECT_FLOAT_EQ(data.count_down, 45) << "numbers read from text";
    ASSERT_EQ(data.area.size(), 1u);
    EXPECT_FLOAT_EQ(data.area[0].height, 0.4f);
    EXPECT_EQ(data.options, (std::vector<std::string>{"A", "2", "true"})) << "a string option shows no quotes";

    for (const char* text : {"", "{}", R"({"game_data":[{"material_data":[{"type":"1"}]}]})",
                             R"({"game_group":{"game_data":[{"material_data":[]}]}})"}) {
        EXPECT_FALSE(GetDifferenceData(text, data, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(FindDifferenceRulesTest, VariantsByType) {
    DifferenceData data;
    const std::pair<const char*, Variant> cases[] = {
        {"0", Variant::Audio}, {"1", Variant::Picture}, {"2", Variant::Neither}, {"", Variant::Neither}};
    for (auto [type, variant] : cases) {
        data.type = type;
        EXPECT_EQ(data.variant(), variant) << type;
    }
}

TEST(FindDifferenceRulesTest, APictureKeepsItsRealShapeInItsFrame) {
    const glm::vec2 box{600, 400};
    EXPECT_EQ(fitPicture({900, 600}, box), glm::vec2(600, 400));
    EXPECT_EQ(fitPicture({1200, 400}, box), glm::vec2(600, 200)) << "wider than the frame";
    EXPECT_EQ(fitPicture({300, 600}, box), glm::vec2(200, 400)) << "a portrait picture has a width";
    EXPECT_EQ(fitPicture({500, 400}, box), glm::vec2(500, 400)) << "a ratio between one and two is kept";
    EXPECT_EQ(fitPicture({0, 600}, box), glm::vec2(0, 0));
}

TEST(FindDifferenceRulesTest, AMissTakesAHundredNeverBelowNothing) {
    EXPECT_EQ(scoreAfterMiss(300), 200);
    EXPECT_EQ(scoreAfterMiss(100), 0);
    EXPECT_EQ(scoreAfterMiss(50), 0);
    EXPECT_EQ(scoreAfterMiss(0), 0);
}

TEST(FindDifferenceRulesTest, DifferencesFoundByTappingEverywhereOrByTipsDoNotPass) {
    const SpotEnd clean = allFoundEnd({3, 3, 0, 0}, 300, "所有的不同都找到了！");
    EXPECT_EQ(clean.status, 0);
    EXPECT_EQ(clean.verdict.stars, 3);
    EXPECT_EQ(clean.verdict.words, "所有的不同都找到了！");
    const SpotEnd helped = allFoundEnd({3, 2, 1, 1}, 200, "所有的不同都找到了！");
    EXPECT_EQ(helped.status, 0);
    EXPECT_EQ(helped.verdict.stars, 2);
    EXPECT_EQ(helped.verdict.words, "所有的不同都找到了，点错了1次，用了1次提示");
    const SpotEnd tapped = allFoundEnd({3, 3, 12, 0}, 0, "所有的不同都找到了！");
    EXPECT_EQ(tapped.status, kGuessedStatus);
    EXPECT_FALSE(tapped.verdict.won);
    EXPECT_EQ(tapped.verdict.stars, 0);
    EXPECT_EQ(allFoundEnd({3, 0, 0, 3}, 300, "").status, kGuessedStatus) << "every difference shown by a tip";
    EXPECT_EQ(allFoundEnd({1, 0, 1, 0}, std::nullopt, "").status, kGuessedStatus) << "the music, answered wrong first";
}

// A child who taps the pictures without looking finds a difference as often as the differences cover of them. Three
// of 96 by 96 on a picture of 600 by 400, with one tip, are found in about one run in 21 with no more misses and tips
// than differences: so many slips cannot pass there. The sample has five, and lets a child who looks slip twice.
TEST(FindDifferenceRulesTest, MissesCostWhereTappingBlindlyWouldFindTheDifferences) {
    const Area wide{0, 0, 0.16f, 0.24f, 1};
    const std::vector<Area> three(3, wide);
    EXPECT_NEAR(blindPassChance(3, areaShareOf(three), 1, 3), 1.0 / 21, 0.003);
    EXPECT_NEAR(blindPassChance(3, areaShareOf(three), 0, 0), 0.16 * 0.24 * 3 * 0.16 * 0.24 * 2 * 0.16 * 0.24, 1e-9);
    EXPECT_EQ(slipsAllowed(three, 1), 0) << "one slip passes a blind tapper one run in " << 1 / blindPassChance(3, areaShareOf(three), 1, 1);
    EXPECT_EQ(slipsAllowed(std::vector<Area>(6, Area{0, 0, 0.02f, 0.02f, 1}), 1), 6) << "small differences: a slip a difference";
    // The tip button stays after use: a blind tapper may ask for every difference it does not hit.
    EXPECT_GT(blindPassChance(5, 0.16f * 0.24f, 5, 3), blindPassChance(5, 0.16f * 0.24f, 1, 3));

    const auto text = readTextFile(std::string(PELLOMAR_SOURCE_DIR) + "/samples/games/find-differences/material.json");
    ASSERT_TRUE(text);
    DifferenceData data;
    std::string error;
    const JsonNode root = JsonNode::parse(*text);
    ASSERT_TRUE(GetDifferenceData("{\"game_group\":" + root["data"]["data"][0].dump() + "}", data, error)) << error;
    const int items = static_cast<int>(data.area.size()), allowed = slipsAllowed(data.area, data.tips_num);
    EXPECT_GE(allowed, 2) << "a child who looks may slip twice";
    const double blind = blindPassChance(items, areaShareOf(data.area), items, allowed);
    EXPECT_LT(blind, kRarelyByLuck) << "a blind tapper passes one run in " << 1 / blind;

    const SpotEnd slipped = allFoundEnd({items, items, allowed, 0, allowed}, 100 * items, "所有的不同都找到了！");
    EXPECT_EQ(slipped.status, 0);
    EXPECT_TRUE(slipped.verdict.won);
    EXPECT_EQ(slipped.verdict.stars, 2);
    const SpotEnd tapped = allFoundEnd({items, items, allowed + 1, 0, allowed}, 0, "所有的不同都找到了！");
    EXPECT_EQ(tapped.status, kGuessedStatus);
    EXPECT_FALSE(tapped.verdict.won);
    EXPECT_EQ(tapped.verdict.words, "都找到了，点错了" + std::to_string(allowed + 1) + "次");
}

TEST(FindDifferenceRulesTest, TheRecordInItsOrder) {
    ResultCall record;
    EXPECT_EQ(record.text(), R"({"status":1,"score":0,"countDown":0})") << "a new record says the time ran out";
    record = {kFoundAllStatus, 300, 12.5f};
    EXPECT_EQ(record.text(), R"({"status":0,"score":300,"countDown":12.5})");
}

} // namespace
} // namespace pellomar
