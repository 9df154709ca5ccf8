/*
 * Feeds hand-built scores and songs through the grading, field-list, reply-reading and
 * record-building functions behind a result screen, and checks what each one returns. Grading
 * turns a GameScore into a GradedTake, and the field builders combine that take with the song's
 * JSON into ordered key and value pairs. The reply readers go the other way, from a success flag
 * and raw text to ranks, tips and tokens, and failed or unreadable replies must still give a
 * usable value. Most checks are independent, but a few reuse one object across several calls, so
 * their order matters.
 */
#include "bridge/share/play_data.h"
#include "content/records/result_data.h"
#include "core/tools/util_tools.h"
#include "engines/score/game_score.h"
#include "game_kit/results/result_posts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pellomar {
namespace {

std::string field(const ApiParams& fields, const std::string& key) {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return "<none>";
}

// Keeps the order of the pairs, so comparing the result with a literal list pins the order of the
// fields as well as their presence.
std::vector<std::string> keys(const ApiParams& fields) {
    std::vector<std::string> out;
    for (const auto& [k, v] : fields) out.push_back(k);
    return out;
}

// An empty list leaves statusExclusiveCountArr as GameScore creates it, which makes "no counts at
// all" a different input from a list of zeros.
GameScore scoreOf(std::vector<int> counts, int involved, float total) {
    GameScore s;
    if (!counts.empty()) s.statusExclusiveCountArr = Array<int>(std::move(counts));
    s.involveCount = involved;
    s.curTotalScore = total;
    return s;
}

// The three ids differ (s42, c7, m9) so that a builder reading the wrong one is caught. Both
// label3 and label4 are present, so the type alone decides which of them a record takes.
JsonNode song(int type) {
    return JsonNode::parse(R"({"_id":"s42","type":)" + std::to_string(type) +
                           R"(,"cid":"c7","mid":"m9","diff":2,"song":{"tempo":96},"parts":1,"name":"小星星",
                              "label3":"l3","label4":"l4","label11":"a","label12":"b","label15":"c","thumb":"t.png"})");
}

TEST(ResultPostsTest, AScoreWithoutCountsJudgedNothing) {
    struct Case {
        const char* what;
        GameScore score;
        int judged;
        std::string level;
        int points;
    };
    // Without counts, the involved number 13 and the total 999 are both ignored. Counts that are
    // all zero also drop a total of 50 to no points. A real total is cut, not rounded: 92.7 gives
    // 92. The empty level in the last case means the level is not compared.
    const std::vector<Case> cases = {
        {"no counts: nothing invented", scoreOf({}, 13, 999), 0, "F", 0},
        {"counts but nothing judged", scoreOf({0, 0, 0}, 0, 50), 0, "F", 0},
        {"a real take", scoreOf({1, 1, 8}, 10, 92.7f), 10, "", 92},
    };
    for (const Case& c : cases) {
        const GradedTake take = gradeScore(c.score);
        EXPECT_EQ(countsOf(c.score).judged, c.judged) << c.what;
        if (!c.level.empty()) EXPECT_EQ(take.levelText, c.level) << c.what;
        EXPECT_EQ(take.score, c.points) << c.what;
        // With nothing judged, a plain share would be zero divided by zero, which is NaN in
        // floating point and would spread into every later sum.
        EXPECT_FALSE(std::isnan(take.right)) << c.what;
    }
    // The shares are taken of the 10 judged beats: one late beat gives 0.1 and the 8 in the last
    // place gives 0.8.
    const GradedTake good = gradeScore(scoreOf({1, 1, 8}, 10, 92.7f));
    EXPECT_FLOAT_EQ(good.lateRate, 0.1f) << "a late beat counts as late, not early";
    EXPECT_FLOAT_EQ(good.perfectRate, 0.8f);
}

TEST(ResultPostsTest, DurationRoundsUp) {
    // A started second counts whole, so 12.01 becomes 13 while 12 stays 12. Negative and NaN
    // lengths become 0; converting NaN straight to an integer is undefined in C++.
    EXPECT_EQ(durationSeconds(12.01f), 13);
    EXPECT_EQ(durationSeconds(12), 12);
    EXPECT_EQ(durationSeconds(0), 0);
    EXPECT_EQ(durationSeconds(-3), 0);
    EXPECT_EQ(durationSeconds(std::nanf("")), 0);
}

TEST(ResultPostsTest, LessonAndInClassFields) {
    GradedTake take;
    take.score = 81;
    take.levelText = "B+";
    take.right = 0.8f;
    // Leaving out the third argument leaves out is_pass altogether, while false sends it as "0".
    // The two calls are not interchangeable.
    EXPECT_EQ(keys(lessonScoreFields(take, "L1")), (std::vector<std::string>{"score", "score_level", "lesson_id"}));
    EXPECT_EQ(field(lessonScoreFields(take, "L1", true), "is_pass"), "1");
    EXPECT_EQ(field(lessonScoreFields(take, "L1", false), "is_pass"), "0");
    // 0.8f is slightly more than 0.8 once widened to double, so a plain "greater than" against a
    // double 0.8 would pass this take.
    EXPECT_EQ(field(inClassScoreFields(take, "L1"), "is_pass"), "0") << "exactly 80 percent is not a pass";
    take.right = 0.81f;
    EXPECT_EQ(field(inClassScoreFields(take, "L1"), "is_pass"), "1");
    EXPECT_EQ(field(inClassScoreFields(take, "L1"), "score"), "81");
}

TEST(ResultPostsTest, PlayResultFieldsOfBothForms) {
    GradedTake take;
    take.score = 64;
    take.levelText = "E";
    // The field called mid carries the song's _id, s42, and not its own mid, m9. The last argument
    // comes back as instrument_type, the final key of this form.
    const ApiParams notation = playResultFields(song(1), take, 31, PlayResultForm::Notation, 2);
    EXPECT_EQ(keys(notation), (std::vector<std::string>{"pattern", "mid", "type", "diff", "tempo", "parts", "part",
                                                        "score", "level", "state", "duration", "points",
                                                        "instrument_type"}));
    EXPECT_EQ(field(notation, "mid"), "s42");
    EXPECT_EQ(field(notation, "tempo"), "96");
    EXPECT_EQ(field(notation, "state"), "0") << "E fails";
    EXPECT_EQ(field(notation, "instrument_type"), "2");

    // C+ gives state "1" where E gave "0". Two inputs change the key list here: type 2 adds _id,
    // filled from cid, and the aids set on the song appear between part and score. The same form
    // with a type 1 song has no _id.
    take.levelText = "C+";
    JsonNode withAids = song(2);
    withAids.set("aids", "a1");
    const ApiParams stave = playResultFields(withAids, take, 31, PlayResultForm::Stave);
    EXPECT_EQ(keys(stave), (std::vector<std::string>{"pattern", "mid", "type", "_id", "diff", "tempo", "parts", "part",
                                                     "aids", "score", "level", "state", "duration", "points"}));
    EXPECT_EQ(field(stave, "_id"), "c7") << "a collection score names its collection";
    EXPECT_EQ(field(stave, "mid"), "s42") << "and still the score's own id";
    EXPECT_EQ(field(stave, "state"), "1");
    EXPECT_EQ(field(playResultFields(song(1), take, 3, PlayResultForm::Stave), "_id"), "<none>");
}

TEST(ResultPostsTest, ChallengeFieldsTakeATitle) {
    GradedTake take;
    take.score = 70;
    take.levelText = "C";
    // The song is of type 1 but the type field must read "2", so it is not copied from the song. A
    // song without a name gets a fixed text as its title.
    const ApiParams fields = challengeWorkFields("s42", "c7", song(1), take, 20);
    EXPECT_EQ(keys(fields), (std::vector<std::string>{"mid", "type", "cid", "title", "score", "level", "state",
                                                      "duration"}));
    EXPECT_EQ(field(fields, "type"), "2");
    EXPECT_EQ(field(fields, "title"), "小星星");
    EXPECT_EQ(field(challengeWorkFields("s42", "c7", JsonNode::object(), take, 20), "title"), "挑战赛里取title吧");
}

TEST(ResultPostsTest, RepliesNeverBlockTheResult) {
    struct ScoreCase {
        const char* what;
        bool ok;
        std::string text;
        int rank;
        bool coupon;
    };
    // Failure, refusal and unparseable text all end as rank 0 without a coupon, so a caller needs
    // no separate error path. The ranking is accepted as a number, 12, or as text, "4".
    const std::vector<ScoreCase> scores = {
        {"network failure", false, "未连接网络", 0, false},
        {"refused", true, R"({"error":3,"msg":"no"})", 0, false},
        {"not JSON", true, "<html>", 0, false},
        {"ranked", true, R"({"error":0,"data":{"ranking":12}})", 12, false},
        {"with a coupon", true, R"({"error":0,"data":{"ranking":"4","has_coupon":true,"coupon":{"v":5}}})", 4, true},
    };
    for (const ScoreCase& c : scores) {
        const ScoreReply reply = readScoreReply(c.ok, c.text);
        EXPECT_EQ(reply.rank, c.rank) << c.what;
        EXPECT_EQ(reply.coupon.has_value(), c.coupon) << c.what;
    }
    // Reads the last entry of the table, so the coupon case has to stay last. The coupon is kept
    // as compact JSON text, not as a parsed node.
    EXPECT_EQ(*readScoreReply(true, scores.back().text).coupon, R"({"v":5})");

    // Unlike the score reply, this one explains itself: whenever there is no rank, a tip holds the
    // reason.
    const PlayResultReply failed = readPlayResultReply(false, "timeout");
    EXPECT_FALSE(failed.rank);
    EXPECT_EQ(*failed.tip, "请求报错 timeout");
    const PlayResultReply refused = readPlayResultReply(true, R"({"errorcode":5,"error":"5","message":"bad"})");
    EXPECT_EQ(*refused.tip, "请求报错 error=5,message=bad");
    // A refusal may come under errorcode or under error alone, and both must be noticed. Codes may
    // also be text, so "0" below is a success and "12" is read as rank 12.
    const PlayResultReply refusedUnderError = readPlayResultReply(true, R"({"error":3,"message":"no"})");
    EXPECT_FALSE(refusedUnderError.rank);
    EXPECT_EQ(*refusedUnderError.tip, "请求报错 error=3,message=no");
    const PlayResultReply ranked = readPlayResultReply(true, R"({"errorcode":0,"data":{"totrank":7}})");
    EXPECT_EQ(ranked.rank, 7);
    EXPECT_FALSE(ranked.tip);
    const PlayResultReply rankedAsText = readPlayResultReply(true, R"({"error":"0","data":{"totrank":"12"}})");
    EXPECT_EQ(rankedAsText.rank, 12);
    EXPECT_FALSE(rankedAsText.tip);
    const PlayResultReply unreadable = readPlayResultReply(true, "<html>");
    EXPECT_FALSE(unreadable.rank);
    EXPECT_EQ(*unreadable.tip, "请求报错 <html>");

    ResultData result;
    // Success is result 1 here, the reverse of the replies above, where a code of 0 means success.
    recordChallengeReply(result, readChallengeReply(true, R"({"result":1,"data":{"token":"T","key":"K"}})"));
    EXPECT_EQ(result.rankInt, -1);
    EXPECT_EQ(result.qiniuToken, "T");
    EXPECT_EQ(result.qiniuKey, "K");
    const ChallengeReply other = readChallengeReply(true, R"({"result":0,"message":"late"})");
    EXPECT_EQ(*other.tip, "请求报错 error=0,message=late");
    // Uses the same ResultData, which still holds token T from the accepted reply. Recording the
    // refusal must overwrite it, otherwise the old token would remain.
    recordChallengeReply(result, other);
    EXPECT_EQ(result.qiniuToken, "") << "no token survives a refused post";
    EXPECT_EQ(*readChallengeReply(false, "down").tip, "请求报错 down");
}

TEST(ResultPostsTest, WorkRecordKeysAndOverrides) {
    WorkRecordInput in;
    in.videoBytes = 2048;
    in.recordFileId = "rec1";
    in.nowSeconds = 1700000000;
    in.nickname = "Mia";
    in.score = 88;
    in.level = "B";
    in.rank = 3;
    in.duration = 40;
    // With a video size the record opens with mediatype and size, and its _id is the recording's
    // file id. A type 0 song contributes label3 and not label4.
    const JsonNode plain = workRecord(song(0), in);
    EXPECT_EQ(plain.keys(), (std::vector<std::string>{"mediatype", "size", "_id", "mid", "save", "time", "nickname",
                                                      "avatar", "type", "label3", "label11", "label12", "label15",
                                                      "parts", "part", "name", "score", "level", "ranking", "state",
                                                      "duration", "diff", "tempo", "thumb", "imageUrl"}));
    EXPECT_EQ(plain["size"].asString(), "2048");
    EXPECT_EQ(plain["_id"].asString(), "rec1");

    // Without a video, mediatype goes. For type 2 the collection id c7 takes the place of rec1 as
    // _id, although recordFileId is still set, and mid is the song's own m9.
    in.videoBytes.reset();
    const JsonNode collection = workRecord(song(2), in);
    EXPECT_FALSE(collection.has("mediatype"));
    EXPECT_TRUE(collection.has("label4"));
    EXPECT_FALSE(collection.has("label3"));
    EXPECT_EQ(collection["_id"].asString(), "c7");
    EXPECT_EQ(collection["mid"].asString(), "m9");
    EXPECT_EQ(encodeWorkRecord(collection), UtilTools::base64String(collection.dump()));
}

TEST(ResultPostsTest, PlayStatisticsPlace) {
    PlayData data;
    data.track_index = 3;
    data.game_mode = 7;
    // Being in a branch wins over the mode given with it: 2 is passed but 0 is stored. The old
    // track index 3 is cleared as well.
    recordPlace(data, {.inBranch = true, .gameMode = 2, .musicOn = true});
    EXPECT_EQ(data.game_mode, 0);
    EXPECT_TRUE(data.game_music_on);
    EXPECT_EQ(data.track_index, 0);
    recordPlace(data, {.inBranch = false, .gameMode = 2});
    EXPECT_EQ(data.game_mode, 2);
    // Depends on the call before it having stored 2; an empty place must not reset the mode to 0.
    recordPlace(data, {});
    EXPECT_EQ(data.game_mode, 2) << "a place without a mode leaves it";
    EXPECT_EQ(playTypeOf({.inBranch = true}), 0);
    EXPECT_EQ(playTypeOf({}), 1);
}

} // namespace
} // namespace pellomar
