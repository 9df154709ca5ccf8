// What a scored practice sends to the server at the end of a take, and what it reads back, as plain functions over
// records. A practice grades the take (pass_rule.h), then picks its route and sends the fields built here:
//
//   const GradedTake take = gradeScore(gameScore);
//   ...
//   request->Send(POST, kPlayResultPath, playResultFields(song, take, durationSeconds(total), {}), bind(this, ...));
//   // in the reply:
//   showPlayResultReply(readPlayResultReply(ok, text));          // result_tips.h
//
// No reply blocks a result: every reader gives the rank to show (0 after a failed score post, -1 after a failed
// play-result or challenge post) and the error tip, if any, that comes before the panel.
#pragma once

#include "bridge/api/api_request.h"
#include "game_kit/results/pass_rule.h"
#include "platform/data/json.h"

#include <optional>
#include <string>

namespace pellomar {

struct GameScore;
class PlayData;

/// The routes of a result, on the API base of their edition.
inline constexpr const char* kLessonScorePath = "students/play_score/";
inline constexpr const char* kPracticeScorePath = "students/practice_score_new";
/// The notation practice's play-result post.
inline constexpr const char* kPlayResultPath = "score/playresult";
/// The stave practice page's play-result post.
inline constexpr const char* kFreePlayResultPath = "score/play_result";
inline constexpr const char* kChallengeWorkPath = "challenge/work";
/// Seconds a lesson or practice-list score post may take.
inline constexpr int kScorePostSeconds = 5;
/// Seconds an in-class score post may take.
inline constexpr int kInClassPostSeconds = 10;
/// Seconds the result panel waits when nothing is posted, so that the last beat is seen.
inline constexpr float kUnpostedPanelDelay = 2;

/// The beats of a game score. A score that carries no per-status counts judged nothing: its take grades "F" with
/// every share 0, and nothing made up is posted for it.
BeatCounts countsOf(const GameScore& score);
/// Grades a game score: its counts and, when something was judged, its total.
GradedTake gradeScore(const GameScore& score);
/// The same by a practice's own level rows.
GradedTake gradeScore(const GameScore& score, const std::vector<std::vector<float>>& levelRules);

/// Whole seconds of a score's length, rounded up; 0 for a length that is not a positive number.
int durationSeconds(float seconds);

/// The lesson score post: "score", "score_level", "lesson_id", and "is_pass" when given.
ApiParams lessonScoreFields(const GradedTake& take, const std::string& lessonId,
                            std::optional<bool> passed = std::nullopt);

/// The in-class score post: the lesson fields with "is_pass" from the share of right beats.
ApiParams inClassScoreFields(const GradedTake& take, const std::string& lessonId);

/// Which play-result post: the plain score form, the notation practice's that carries the instrument, or the stave
/// page's that names a type-2 score's collection under "_id".
enum class PlayResultForm { Score, Notation, Stave };

/// The play-result fields from the score description (`StavePracticeData::jsonNode`): "pattern", "mid", "type",
/// ("_id"), "diff", "tempo", "parts", "part", ("aids"), "score", "level", "state", "duration", "points",
/// ("instrument_type").
ApiParams playResultFields(const JsonNode& song, const GradedTake& take, int duration, PlayResultForm form,
                           int instrumentType = 0);

/// The challenge post: "mid", "type" "2", "cid", "title", "score", "level", "state", "duration".
ApiParams challengeWorkFields(const std::string& scoreId, const std::string& cid, const JsonNode& song,
                              const GradedTake& take, int duration);

/// A score post's reply ("students/play_score/", "students/practice_score_new").
struct ScoreReply {
    bool ok = false;
    /// 0 when the post failed or was refused.
    int rank = 0;
    /// The coupon that came with the score, as JSON text for the script side.
    std::optional<std::string> coupon;
    JsonNode node;
};
ScoreReply readScoreReply(bool ok, const std::string& text);

/// A play-result reply: a rank on success, else the error tip; the rank then stays as it was (-1).
struct PlayResultReply {
    std::optional<int> rank;
    std::optional<std::string> tip;
};
PlayResultReply readPlayResultReply(bool ok, const std::string& text);

/// A challenge reply: the upload token and key of the take's video on "result" 1, else the error tip.
struct ChallengeReply {
    int rank = -1;
    std::string token, key;
    std::optional<std::string> tip;
};
ChallengeReply readChallengeReply(bool ok, const std::string& text);

/// Writes a challenge reply: rank, token and key.
void recordChallengeReply(ResultData& result, const ChallengeReply& reply);

/// What a saved work names besides its score description.
struct WorkRecordInput {
    /// The recorded take, when recording was on and the file exists; its size in bytes.
    std::optional<long long> videoBytes;
    std::string recordFileId;
    long long nowSeconds = 0;
    std::string nickname, avatar;
    int score = 0;
    std::string level;
    int rank = -1;
    int duration = 0;
};
/// The work record as JSON, its keys in the order the receiver reads them.
JsonNode workRecord(const JsonNode& song, const WorkRecordInput& input);
/// The record as it travels: Base64 of its UTF-8 JSON text.
std::string encodeWorkRecord(const JsonNode& record);

/// Where a take was played, for the play statistics.
struct PlayPlace {
    bool inBranch = false;
    /// 2 a scored take, 1 any other, 0 in a branch; left alone when not given.
    std::optional<int> gameMode;
    std::optional<bool> musicOn;
};
/// The statistics type of a take: 0 in a branch, else 1.
int playTypeOf(const PlayPlace& place);
/// Writes where a take was played and that it started at the first beat of the first track.
void recordPlace(PlayData& data, const PlayPlace& place);
/// Records the place and posts the statistics of a finished take (`PlayData::postPlay`: only while someone is signed
/// in).
void postPlayStats(PlayData& data, const PlayPlace& place, int score, const std::string& level);

} // namespace pellomar
