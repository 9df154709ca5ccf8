/*
 * Turns a finished take into the text fields that the server posts carry, and turns the replies
 * back into a rank, an upload token and key or an error tip. A game score is first counted, then
 * graded, and that one graded take feeds the lesson, in-class, play-result and challenge builders,
 * so their score and level agree. Nothing is kept between calls: what must outlive one is written
 * into the ResultData or PlayData the caller passes in. The readers report a failure through the
 * value they return, so the caller can go on to its result screen either way.
 */
#include "game_kit/results/result_posts.h"

#include "bridge/share/play_data.h"
#include "content/records/result_data.h"
#include "core/tools/util_tools.h"
#include "engines/score/game_score.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace pellomar {

namespace {
/// A challenge take names no title of its own when the score has none.
constexpr const char* kChallengeTitle = "挑战赛里取title吧";
/// The score description type whose play-result names its collection and whose work names its own "mid".
constexpr int kCollectionScore = 2;

std::string text(int value) { return std::to_string(value); }

// Shared by the play-result and challenge posts, so that both name these four fields alike and in
// the same order. The state is worked out from the level text, not from the score.
void addOutcome(ApiParams& fields, const GradedTake& take, int duration) {
    fields.insert(fields.end(), {{"score", text(take.score)},
                                 {"level", take.levelText},
                                 {"state", std::string(playState(take.levelText))},
                                 {"duration", text(duration)}});
}

std::string errorTip(const JsonNode& code, const JsonNode& message) {
    return fmt::format("请求报错 error={},message={}", code.asString(), message.asString());
}
} // namespace

// The first three entries of the status array are read by position as early, late and perfect.
// Negative counts become 0. The judged total comes from involveCount and not from the sum of the
// three, so it can be larger than they are together.
BeatCounts countsOf(const GameScore& score) {
    BeatCounts c;
    const auto& counts = score.statusExclusiveCountArr;
    if (counts.count() < 3) return c;
    c.early = std::max(0, counts[0]);
    c.late = std::max(0, counts[1]);
    c.perfect = std::max(0, counts[2]);
    c.judged = std::max(0, score.involveCount);
    return c;
}

GradedTake gradeScore(const GameScore& score) { return gradeScore(score, GameScoreClass::LevelRuleArr); }

GradedTake gradeScore(const GameScore& score, const std::vector<std::vector<float>>& levelRules) {
    const BeatCounts counts = countsOf(score);
    // The total counts only when something was judged: a score holding 80 points with an
    // involveCount of 0 is graded with 0 points.
    return gradeTake(counts, counts.judged > 0 ? score.curTotalScore : 0, levelRules);
}

int durationSeconds(float seconds) {
    // The negated comparison also turns away NaN, which a plain "seconds <= 0" would let through
    // to the cast. A length of 61.2 gives 62.
    if (!(seconds > 0) || !std::isfinite(seconds)) return 0;
    return static_cast<int>(std::ceil(seconds));
}

ApiParams lessonScoreFields(const GradedTake& take, const std::string& lessonId, std::optional<bool> passed) {
    ApiParams fields{{"score", text(take.score)}, {"score_level", take.levelText}, {"lesson_id", lessonId}};
    // Without a verdict the field is left out altogether, which is not the same as posting "0".
    if (passed) fields.emplace_back("is_pass", *passed ? "1" : "0");
    return fields;
}

ApiParams inClassScoreFields(const GradedTake& take, const std::string& lessonId) {
    // Called without a verdict on purpose: passing one would put "is_pass" into the list twice,
    // once here and once on the next line.
    ApiParams fields = lessonScoreFields(take, lessonId);
    fields.emplace_back("is_pass", std::string(inClassPass(take.right)));
    return fields;
}

ApiParams playResultFields(const JsonNode& song, const GradedTake& take, int duration, PlayResultForm form,
                           int instrumentType) {
    // The song's "_id" travels as "mid" in every form; the collection's own id, when it is sent,
    // comes from "cid".
    ApiParams fields{{"pattern", "0"}, {"mid", song["_id"].asString()}, {"type", song["type"].asString()}};
    // Both conditions must hold: a type-2 song posted in the Score or Notation form carries no
    // "_id", and neither does a type-1 song in the Stave form.
    if (form == PlayResultForm::Stave && song["type"].asInt() == kCollectionScore)
        fields.emplace_back("_id", song["cid"].asString());
    fields.insert(fields.end(), {{"diff", song["diff"].asString()},
                                 {"tempo", song["song"]["tempo"].asString()},
                                 {"parts", song["parts"].asString()},
                                 {"part", "0"}});
    // Optional in the song, so the key is posted only when the description has it, instead of
    // going out with an empty value.
    if (song["aids"].exists()) fields.emplace_back("aids", song["aids"].asString());
    addOutcome(fields, take, duration);
    fields.emplace_back("points", "0");
    if (form == PlayResultForm::Notation) fields.emplace_back("instrument_type", text(instrumentType));
    return fields;
}

ApiParams challengeWorkFields(const std::string& scoreId, const std::string& cid, const JsonNode& song,
                              const GradedTake& take, int duration) {
    // The work takes the song's name as its title; the fixed title steps in only when that name is
    // empty.
    std::string title = song["name"].asString();
    if (title.empty()) title = kChallengeTitle;
    ApiParams fields{{"mid", scoreId}, {"type", "2"}, {"cid", cid}, {"title", title}};
    addOutcome(fields, take, duration);
    return fields;
}

// The reply starts as a failure with rank 0, and the early returns hand it back like that. A
// refused reply still carries its parsed node, so a caller can read the server's reason, while a
// failed connection leaves the node as it was made.
ScoreReply readScoreReply(bool ok, const std::string& text) {
    ScoreReply reply;
    if (!ok) return reply;
    reply.node = JsonNode::parse(text);
    // A reply that is not an object, or names an error under either field, is a refusal.
    if (!reply.node.isObject() || reply.node["error"].asInt() != 0 || reply.node["errorcode"].asInt() != 0)
        return reply;
    reply.ok = true;
    reply.rank = reply.node["data"]["ranking"].asInt();
    // The coupon is kept only when the flag beside it is set, and stays JSON text so that it can
    // be handed on unparsed.
    if (reply.node["data"]["has_coupon"].asBool()) reply.coupon = reply.node["data"]["coupon"].dump();
    return reply;
}

// Each path fills exactly one of the two optionals: a tip for a failed, unreadable or refused
// reply, a rank otherwise. With both error fields 0 and a "totrank" of 12 the rank is 12 and there
// is no tip. showPlayResultReply relies on this to choose between showing and recording.
PlayResultReply readPlayResultReply(bool ok, const std::string& text) {
    PlayResultReply reply;
    if (!ok) {
        reply.tip = "请求报错 " + text;
        return reply;
    }
    const JsonNode node = JsonNode::parse(text);
    if (!node.isObject()) reply.tip = "请求报错 " + text;
    // Refused when either field says so: some replies carry the code under "errorcode", others only under "error".
    else if (node["errorcode"].asInt() != 0 || node["error"].asInt() != 0)
        reply.tip = errorTip(node["error"], node["message"]);
    else reply.rank = node["data"]["totrank"].asInt();
    return reply;
}

ChallengeReply readChallengeReply(bool ok, const std::string& text) {
    ChallengeReply reply;
    if (!ok) {
        reply.tip = "请求报错 " + text;
        return reply;
    }
    const JsonNode node = JsonNode::parse(text);
    // Success is a "result" of exactly 1 here, unlike the other two readers, where 0 in the error
    // fields means success. The object test comes first so that text of another shape is shown raw
    // in the last branch instead of as an error code.
    if (node.isObject() && node["result"].asInt() == 1) {
        reply.token = node["data"]["token"].asString();
        reply.key = node["data"]["key"].asString();
    } else if (node.isObject()) {
        reply.tip = errorTip(node["result"], node["message"]);
    } else {
        reply.tip = "请求报错 " + text;
    }
    return reply;
}

// Writes all three fields whatever the outcome, so a failed post replaces the token and key of an
// earlier take with empty ones.
void recordChallengeReply(ResultData& result, const ChallengeReply& reply) {
    result.rankInt = reply.rank;
    result.qiniuToken = reply.token;
    result.qiniuKey = reply.key;
}

JsonNode workRecord(const JsonNode& song, const WorkRecordInput& input) {
    JsonNode r = JsonNode::object();
    // Tested for presence and not for size, so a recorded file of 0 bytes is still marked as
    // media.
    if (input.videoBytes) {
        r.set("mediatype", "1");
        r.set("size", std::to_string(*input.videoBytes));
    }
    r.set("_id", input.recordFileId);
    r.set("mid", song["_id"].asString());
    r.set("save", "0");
    r.set("time", std::to_string(input.nowSeconds));
    r.set("nickname", input.nickname);
    r.set("avatar", input.avatar);
    const int type = song["type"].asInt();
    r.set("type", song["type"].asString());
    // The label depends on the type: type 0 carries "label3", types 1 to 3 carry "label4", and any
    // other type carries neither.
    if (type == 0) r.set("label3", song["label3"].asString());
    if (type >= 1 && type <= 3) r.set("label4", song["label4"].asString());
    // Must follow the general "_id" and "mid" above, because a collection song sets both again:
    // "_id" from its "cid" instead of the recorded file's id, and "mid" from its own "mid" instead
    // of its "_id".
    if (type == kCollectionScore) {
        r.set("_id", song["cid"].asString());
        r.set("mid", song["mid"].asString());
    }
    for (const char* key : {"label11", "label12", "label15", "parts"}) r.set(key, song[key].asString());
    r.set("part", "0");
    r.set("name", song["name"].asString());
    r.set("score", text(input.score));
    r.set("level", input.level);
    r.set("ranking", text(input.rank));
    r.set("state", std::string(playState(input.level)));
    r.set("duration", text(input.duration));
    r.set("diff", song["diff"].asString());
    r.set("tempo", song["song"]["tempo"].asString());
    r.set("thumb", song["thumb"].asString());
    r.set("imageUrl", song["thumb"].asString());
    return r;
}

std::string encodeWorkRecord(const JsonNode& record) { return UtilTools::base64String(record.dump()); }

int playTypeOf(const PlayPlace& place) { return place.inBranch ? 0 : 1; }

void recordPlace(PlayData& data, const PlayPlace& place) {
    // A branch overrides the mode given: 2 is written as 0 there. When no mode is given, the old
    // value stays even in a branch.
    if (place.gameMode) data.game_mode = place.inBranch ? 0 : *place.gameMode;
    if (place.musicOn) data.game_music_on = *place.musicOn;
    data.track_index = data.play_measure_start_index = data.play_beat_in_measure_index = data.play_beat_start = 0;
}

void postPlayStats(PlayData& data, const PlayPlace& place, int score, const std::string& level) {
    // The place goes in before the post, since postPlay is called on this same record and is
    // handed only the type, score and level.
    recordPlace(data, place);
    data.postPlay(playTypeOf(place), score, level);
}

} // namespace pellomar
