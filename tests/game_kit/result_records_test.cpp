/*
 * Checks how a result record takes its defaults from a static challenge switch, and that a live
 * answer writes its JSON fields in a fixed order.
 */
#include "game_kit/base/game_result_info.h"
#include "game_kit/hosts/music_challenge_scene.h"
#include "platform/data/json.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

TEST(ResultRecordsTest, DefaultsFollowTheChallengeSwitch) {
    // The switch is read while a GameResultInfo is being constructed, so it has to be set before
    // each object is declared. Changing it later leaves existing objects alone.
    LoadNextGameData::isChallenge = false;
    GameResultInfo plain;
    EXPECT_TRUE(plain.isShowDefaultPanel);
    EXPECT_FALSE(plain.isCanNext);
    EXPECT_FALSE(plain.doReMi());
    LoadNextGameData::isChallenge = true;
    GameResultInfo challenge;
    // Put back before the checks, because the switch is static and would otherwise carry over into
    // later tests in the same process.
    LoadNextGameData::isChallenge = false;
    EXPECT_FALSE(challenge.isShowDefaultPanel);
    EXPECT_TRUE(challenge.isCanNext);
    EXPECT_TRUE(challenge.doReMi());
    challenge.isDoReMi.reset();
    EXPECT_TRUE(challenge.doReMi()) << "a removed value counts as set";
    EXPECT_TRUE(plain.isPostToServer && challenge.isPostToServer);
    EXPECT_EQ(plain.showIntegralTime, -1);
}

TEST(ResultRecordsTest, LiveAnswersAsJsonInFieldOrder) {
    LiveGameData live;
    live.timeCost = 2.5f;
    live.userOptions = {"A"};
    live.percentOfPass = 1;
    live.options = {"A", "B"};
    live.stem = "哪个是高音？";
    live.count = 1;
    // Parsing the text back lets the key order be compared without depending on how floats are
    // printed.
    const JsonNode json = JsonNode::parse(live.toJson());
    EXPECT_EQ(json.keys(), (std::vector<std::string>{"timeCost", "userOptions", "percentOfPass", "options", "name",
                                                     "stem", "count"}));
    EXPECT_EQ(json["options"][1].asString(), "B");
    EXPECT_EQ(json["stem"].asString(), "哪个是高音？");
}

} // namespace
} // namespace pellomar
