/*
 * Checks three builders of text for the developer scenes: a scene title, a pair of homework
 * records in JSON and a one-line game report. Each test calls free functions with fixed arguments
 * and needs no scene or host. Titles and reports are compared as whole strings, while the records
 * are parsed again and read by path.
 */
#include "devscenes/game_report.h"
#include "devscenes/harness/harness_scripts.h"
#include "devscenes/notation/test_scene.h"
#include "notation/choice/choice_topics.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

using namespace pellomar;

namespace {

TEST(TestScene, TheTitleNamesTheKindAndTheWordsAndOnlyAChordQuestionItsChord) {
    struct Case {
        TopicType type;
        const char* want;
    };
    const Case cases[] = {
        {TopicType::Text, "题目类型是：Text, 文字：哪一个是四分音符"},
        {TopicType::Stave, "题目类型是：Stave, 文字：哪一个是四分音符"},
        {TopicType::Chord, "题目类型是：Chord, 文字：哪一个是四分音符, 题目的和弦是 Am"},
        {TopicType::Unknow, "题目类型是：Unknow, 文字：哪一个是四分音符"},
    };
    for (const Case& c : cases) {
        TopicInfor topic;
        topic.type = c.type;
        topic.text = "哪一个是四分音符";
        EXPECT_EQ(testSceneTitle(topic, "Am"), c.want);
    }
}

TEST(TestSi, BothRecordsReadAsHomeworkWithTheirGameAndScoreOnTheGivenBase) {
    const TestSiRecords records = testSiRecords("/stored/guard_home.qvt", "/stored/frere.qvt", "http://content.test/");
    struct Case {
        // A reference into the records object, so that object has to be declared before the table
        // and outlive it.
        const std::string& text;
        int rootType, gameType, countdown, passRate;
        const char* qvt;
    };
    // The first number is the game_type at the root and the second the one inside game_data, for
    // example 48 outside and 111 inside, so swapping the two levels fails.
    const Case cases[] = {
        {records.bounce, 48, 111, 1, 1, "/stored/guard_home.qvt"},
        {records.crocodile, 83, TestSi::kCrocodileType, 60, 70, "/stored/frere.qvt"},
    };
    for (const Case& c : cases) {
        const JsonNode root = JsonNode::parseStrict(c.text);
        const JsonNode& group = root["game_group"];
        EXPECT_FALSE(root["game_data"].exists()) << "material form: the levels sit under the group";
        EXPECT_EQ(root["game_type"].asInt(), c.rootType);
        EXPECT_EQ(group["countdown"].asInt(), c.countdown);
        EXPECT_EQ(group["passRate"].asInt(), c.passRate);
        EXPECT_EQ(group["game_data"][0]["game_type"].asInt(), c.gameType);
        EXPECT_EQ(group["game_data"][0]["difficulty"].asInt(), 60);
        EXPECT_EQ(group["game_data"][0]["material_data"][0]["qvt"].asString(), c.qvt);
    }
    EXPECT_EQ(JsonNode::parseStrict(records.crocodile)["guide_audio"].asString(),
              "http://content.test/games/snow-monster/guide.mp3");
}

TEST(GameReport, TheLineCarriesLevelAndDataOnlyWhereTheHostHasThem) {
    EXPECT_EQ(reportLine(2, {0, 90, 3, 1, 2, 0, "{\"a\":1}"}),
              "报告 2：status 0 · score 90 · level 3 · passCut 1 · allCut 2 · mode 0 · {\"a\":1}");
    // Level and data are not given here and both drop out of the line, while a score of 0 and a
    // mode of -1 are still printed.
    EXPECT_EQ(reportLine(1, {.status = 2, .passCut = 0, .allCut = 0, .mode = -1}),
              "报告 1：status 2 · score 0 · passCut 0 · allCut 0 · mode -1");
}

} // namespace
