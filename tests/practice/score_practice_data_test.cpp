// The song practice data: reading a song's guide (and refusing a malformed one), the chord sequences of the chord
// games and the settings each game selects.
#include "platform/data/json.h"
#include "practice/chords/song/score_practice_data.h"

#include <gtest/gtest.h>

namespace pellomar {
namespace {

using Game = ScorePracticeData::ChordGameType;

// The guide shared by two tests below. Its chord X has no finger on any string. The flags of the
// four games differ so that the first three select a game type each and the fourth matches none.
const char* kGuide = R"({
  "title": "小星星", "collected": 1, "capo": 2, "tune_arr": [64, 59, 55, 50, 45, 40],
  "chords": [
    {"name": "C", "fretArr": [0, 1, 0, 2, 3, -1], "fingerArr": [-1, 1, -1, 2, 3, -1]},
    {"name": "X", "fretArr": [0, 0, 0, 0, 0, 0], "fingerArr": [-1, -1, -1, -1, -1, -1]},
    {"name": "G", "fretArr": [3, 0, 0, 0, 2, 3], "fingerArr": [4, -1, -1, -1, 1, 2]}
  ],
  "games": [
    {"step_title": "一", "target_title": "弹一遍", "has_3d": true, "has_pic": true, "has_bg": false,
     "has_timer": false, "pass_condition": [[2, 0, 0, 0, 0]]},
    {"has_3d": true, "has_pic": true, "has_bg": false, "has_timer": true, "pass_condition": [[0, 8, 0, 60, 0]]},
    {"has_3d": true, "has_pic": true, "has_bg": true, "has_timer": false, "pass_condition": [[0, 0, 60, 0, 0]]},
    {"has_3d": true, "has_pic": false, "has_bg": true, "has_timer": false}
  ]
})";

TEST(ScorePracticeDataTest, ReadsTheGuideAndDropsChordsWithoutFingers) {
    const auto p = ScorePracticeData::parseGuideData(JsonNode::parse(kGuide));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->title, "小星星");
    EXPECT_EQ(p->collection, 1);
    EXPECT_EQ(p->capo, 2);
    ASSERT_EQ(p->chords.size(), 2u);
    // G is third in the guide but second here, because X was dropped. chordInforArr leaves out the
    // same chord, so one index serves both lists.
    EXPECT_EQ(p->chords[1].chordName, "G");
    // The guide gives no base fret, so 1 is what the parser fills in.
    EXPECT_EQ(p->chordInforArr[1].baseFret, 1);
    EXPECT_EQ(p->chordInforArr[1].fretArr, (std::vector<int>{3, 0, 0, 0, 2, 3}));
    ASSERT_EQ(p->games.size(), 4u);
    // The limit is the fourth number of the second game's pass_condition, [0, 8, 0, 60, 0]. A
    // condition's numbers are told apart by position alone, and ruleSize is 5 for the five of
    // them.
    EXPECT_EQ(p->games[1].firstPass().limit_time, 60);
    EXPECT_EQ(p->games[0].ruleSize, 5);
    // A JSON null is no guide and is refused, while an object with nothing but a title is accepted
    // with empty lists.
    EXPECT_FALSE(ScorePracticeData::parseGuideData(JsonNode::parse("null")));
    const auto bare = ScorePracticeData::parseGuideData(JsonNode::parse(R"({"title": "t"})"));
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->chords.empty());
}

TEST(ScorePracticeDataTest, RefusesMalformedGuides) {
    // Four ways to be malformed: an object where the list of chords belongs, a pass condition of
    // three numbers instead of five, a fraction where a whole number is needed, and text that is
    // not a number.
    for (const char* bad : {
             R"({"chords": {"name": "C"}})",
             R"({"chords": [], "games": [{"pass_condition": [[1, 2, 3]]}]})",
             R"({"chords": [], "games": [{"rhythm": {"measureRhythmArr": [{"numerator": 2.5}]}}]})",
             R"({"chords": [], "games": [{"rhythm": {"measureLength": "x"}}]})",
         })
        EXPECT_FALSE(ScorePracticeData::parseGuideData(JsonNode::parse(bad))) << bad;
    // Numbers written as strings are accepted when they hold digits: "2" and "8" are read as 2 and
    // 8, unlike the "x" above.
    const auto ok = ScorePracticeData::parseGuideData(JsonNode::parse(
        R"({"chords": [], "games": [{"rhythm": {"measureLength": "2", "measureRhythmArr": [{"numerator": 4,
            "beatRhythmArr": [{"denominator": "8", "beatIndex": 3}]}]}}]})"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->games[0].rhythm.measureLength, 2);
    EXPECT_EQ(ok->games[0].rhythm.measureRhythmArr[0].beatRhythmArr[0].denominator, 8);
}

TEST(ScorePracticeDataTest, SequencesRepeatTheChords) {
    BeatDic chords;
    for (int n : {1, 3, 4, 11, 15}) {
        chords.clear();
        for (int i = 1; i <= n; ++i) chords[i] = ChordData{0, {}, {}, "c" + std::to_string(i)};
        // The size is whole rounds of the chords that fit into the target, but at least two
        // rounds. For 11 chords, 120 / 11 gives 10 rounds and 110 entries, while 20 / 11 gives 1,
        // raised to 2, and 22 entries. So the result can fall short of the target or go past it.
        const std::pair<int, int> asks[] = {{120, std::max(2, 120 / n) * n}, {20, std::max(2, 20 / n) * n}};
        for (auto [target, size] : asks)
            EXPECT_EQ(static_cast<int>(ScorePracticeData::InitSimPleRhythmArr2(chords, target).size()), size);
    }
    // With no chords there is no count to divide the target by, so the answer is an empty
    // sequence.
    EXPECT_TRUE(ScorePracticeData::InitSimPleRhythmArr2({}, 20).empty());
    PracticeData song;
    song.chords = {ChordData{0, {}, {}, "C"}, ChordData{0, {}, {}, "G"}};
    const BeatDic twice = ScorePracticeData::InitSimPleRhythmArr(&song, 2);
    ASSERT_EQ(twice.size(), 4u);
    // Keys start at 1. Two rounds of C and G make 1: C, 2: G, 3: C, 4: G.
    EXPECT_EQ(twice.at(3).chordName, "C");
    EXPECT_TRUE(ScorePracticeData::InitSimPleRhythmArr(&song, 0).empty());
    // Despite its name, the function returns the largest denominator, which stands for the
    // shortest note: 8 out of 8, 4 and 4.
    EXPECT_EQ(ScorePracticeData::InitMinDenominator({{0, 0, 8}, {0, 0, 4}, {0, 0, 4}}), 8);
}

// Walks one data object through the games in order. The checks build on each other, since the mode
// and sequence of one step can carry over into the next.
TEST(ScorePracticeDataTest, EachGameSelectsItsSettings) {
    ScorePracticeData data;
    data.practiceData = ScorePracticeData::parseGuideData(JsonNode::parse(kGuide));
    data.simplebeatRhythmDic = ScorePracticeData::InitSimPleRhythmArr(data.practiceData.get(), 1);
    // Game numbers start at 1, so this selects the first entry of games. Its sequence is the one
    // prepared in the line above: one round of two chords.
    data.GotoNextLevel(1);
    EXPECT_EQ(data.currentGameType, Game::SimpleTests);
    EXPECT_EQ(data.currentBeatDic.size(), 2u);
    EXPECT_EQ(data.hasLoadTime, 1);
    // A negative number means the game after the current one, here from 1 to 2.
    data.GotoNextLevel(-1);
    EXPECT_EQ(data.gameType, 2);
    EXPECT_EQ(data.currentGameType, Game::TimeTrial);
    // Two chords fill the target of 120 exactly, in 60 rounds. The third game below has a target
    // of 20, so 10 rounds.
    EXPECT_EQ(data.currentBeatDic.size(), 120u);
    EXPECT_EQ(data.hasTime, 1);
    data.GotoNextLevel(3);
    EXPECT_EQ(data.currentGameType, Game::PrecisionRate);
    EXPECT_EQ(data.tapo, 60);
    EXPECT_EQ(data.currentBeatDic.size(), 20u);
    // The sequence of 20 holds each of the two chords 10 times, and the result list starts with
    // that count.
    EXPECT_EQ(*data.chordResultList.find("C"), 10);
    EXPECT_EQ(data.chordResultList.keys().front(), "C");
    // Flags that no game type has keep the mode and sequence; the game and counters move on.
    data.AddToResultChord("C", true);
    data.GotoNextLevel(4);
    EXPECT_EQ(data.gameType, 4);
    EXPECT_EQ(data.currentGameType, Game::PrecisionRate);
    // The answer recorded for C before the switch is not carried into the new game.
    EXPECT_EQ(data.totalRealChord, 0);
    // The guide has four games, so nothing follows the fourth.
    EXPECT_FALSE(data.HasNext());
    data.GotoNextLevel(0);
    EXPECT_EQ(data.currentGameType, Game::NULL_);
    EXPECT_EQ(data.isCanDrag, 1);
    data.AddToResultChord("", true);
    data.AddToResultChord("G", false);
    // In the mode of game 0 neither call above adds to the total.
    EXPECT_EQ(data.totalRealChord, 0);
}

TEST(ScorePracticeDataTest, RankingRowsAndSegments) {
    const auto rows = ScorePracticeData::ParseRankingData(JsonNode::parse(
        R"({"rank": [{"rank": 1, "score": "98", "nickname": "小明", "plevel": "A+"}, {"rank": 2}]})"));
    // The second entry has only a rank. It still gets a row, so missing fields do not shorten the
    // list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].score, 98);
    EXPECT_EQ(rows[0].nickname, "小明");
    const auto parts = ScorePracticeData::ParsePartData(R"([{"title": "段落1", "start": 0, "end": 3}])");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].end, 3);
    EXPECT_TRUE(ScorePracticeData::ParsePartData("").empty());
}

} // namespace
} // namespace pellomar

#include "practice/chords/song/ranking_script.h"
#include "practice/chords/song/score_practice.h"

namespace pellomar {
namespace {

TEST(SongPathTest, ResultButtonsAndSpeeds) {
    using namespace songpath;
    struct Case {
        bool passed;
        float speed;
        bool whole;
        const char* button;
        float next;
    } cases[] = {
        {true, 1, false, "继续章节", 1},     {true, 1, true, "退出章节", 1},   {true, 0.75f, false, "提速练习", 1},
        {false, 1, false, "降速练习", 0.75f}, {false, 0.5f, true, "降速练习", 0.25f},
        {false, 0.25f, false, "再来一次", 0.25f},
    };
    // A failed take goes down by 0.25, so 0.5 becomes 0.25, and it stays at 0.25 once there. A
    // pass at 0.75 goes back to 1. Whether the whole song was played changes the button only for a
    // pass at full speed.
    for (const Case& c : cases) {
        EXPECT_EQ(resultButton(c.passed, c.speed, c.whole), c.button) << c.speed;
        EXPECT_FLOAT_EQ(nextSpeed(c.passed, c.speed), c.next) << c.speed;
    }
    EXPECT_EQ(speedText(0.75f), "0.75");
    EXPECT_EQ(speedText(1), "1");
    EXPECT_EQ(pointCaptions(0), (std::vector<std::string>{"和弦练习", "全曲"}));
    // With two segments the second one is at index 2, so a single caption comes before the
    // segments.
    EXPECT_EQ(pointCaptions(2)[2], "段落2");
    // The argument is a code, not a truth value: 1 is a pass and 2, though not zero, is none.
    EXPECT_TRUE(passed(1));
    EXPECT_FALSE(passed(2));
}

// The arguments are the total and the number already loaded. A total of 0 asks for a full page of
// 20. With 45 in total and 20 loaded, 25 are left and the page is capped at 20; with 40 loaded
// only 5 are left.
TEST(SongPathTest, RankingPagesAskForWhatIsLeft) {
    EXPECT_EQ(rankingPageCount(0, 0), 20);
    EXPECT_EQ(rankingPageCount(45, 20), 20);
    EXPECT_EQ(rankingPageCount(45, 40), 5);
}

// The last argument is the state before the request. A failed request, an error code or a reply
// that is not JSON gives nullopt, so the caller can tell "no change known" from "now off".
TEST(SongPathTest, TheFavouriteFollowsTheReply) {
    EXPECT_EQ(favouriteAfter(true, R"({"error":0,"data":{"collected":1}})", 1), 1) << "as the reply says";
    EXPECT_EQ(favouriteAfter(true, R"({"error":0,"data":{"collected":0}})", 0), 0);
    EXPECT_EQ(favouriteAfter(true, R"({"error":0,"data":{}})", 0), 1) << "turned over when the reply does not say";
    EXPECT_EQ(favouriteAfter(true, R"({"error":1,"msg":"没有这首曲子"})", 0), std::nullopt);
    EXPECT_EQ(favouriteAfter(true, "<html>", 0), std::nullopt);
    EXPECT_EQ(favouriteAfter(false, "", 1), std::nullopt);
}

TEST(SongPathTest, TheGuideReplyFillsTheSharedData) {
    const std::string reply = R"({"error": 0, "data": {"title": "歌", "chords": [
        {"name": "C", "fretArr": [0, 1, 0, 2, 3, -1], "fingerArr": [-1, 1, -1, 2, 3, -1]}],
        "parts": [{"title": "a", "start": 0, "end": 1}, {"title": "b", "start": 2, "end": 3}]}})";
    ASSERT_TRUE(ScorePractice::readGuide(reply, "/songs/x.qvt"));
    // readGuide returns only success or failure. What it read goes into the shared instance, which
    // outlives this test.
    const ScorePracticeData& d = ScorePracticeData::Instance();
    EXPECT_EQ(d.partList.size(), 2u);
    EXPECT_EQ(d.partList[1].start, 2);
    EXPECT_EQ(d.qvtPath, "/songs/x.qvt");
    EXPECT_FALSE(ScorePractice::readGuide(R"({"data": {"chords": 3}})", ""));
}

} // namespace
} // namespace pellomar

#include "platform/render/graphic.h"
#include "platform/render/texture.h"
#include "platform/script/template.h"
#include "support/layer_world.h"

#include <filesystem>

namespace pellomar {
namespace {

TEST(SongRankingTest, ARowShowsThePlayersPictureAndAReusedRowForgetsIt) {
    testing::LayerWorld<testing::Layer::Practice> world(PELLOMAR_BINARY_DIR);
    Node& panel = TemplateLibrary::global().instantiate("practice/chords/ranking_panel.lua", &world.scene().addRoot("Ui"));
    auto* ranking = panel.get<RankingScript>();
    ASSERT_NE(ranking, nullptr);
    Node* row = panel.find("Rank&Preview/RankingView/RankingScorll/Row");
    ASSERT_NE(row, nullptr);
    Image* avatar = row->find("Avatar/Avatar")->get<Image>();
    const std::string picture = folders().writable + "/ranking_avatar.png";
    ASSERT_TRUE(Texture(6, 6, Color::rgb(0xFFC845)).savePng(picture));
    auto& rows = ScorePracticeData::Instance().rankingList;
    // The ranking list belongs to the shared instance, so the test fills it here and clears it at
    // the end to leave no rows for others.
    rows.assign(2, RankingData{});
    rows[0].nickname = "小明";
    rows[0].avatar = picture;
    rows[1].nickname = "小红";
    ranking->InitRankItem(*row, 0);
    // The picture is not in place as soon as InitRankItem returns, so frames are run until the
    // sprite is set and is no longer the placeholder.
    ASSERT_TRUE(world.until([&] { return avatar->sprite() && avatar->sprite() != ranking->noAvatarSprite.get(); }));
    // The same row node is filled again, as a scrolling list does. No frame runs before the check,
    // so the placeholder must be back at once rather than after a load.
    ranking->InitRankItem(*row, 1);
    EXPECT_EQ(avatar->sprite(), ranking->noAvatarSprite.get()) << "the next player has no picture of their own";
    rows.clear();
    std::filesystem::remove(picture);
}

} // namespace
} // namespace pellomar
