// The end of a scored run of a lesson practice that follows a score (the cursor fish, the drum and djembe
// practices): the take is graded, written to the shared result record with the panel's buttons, counted toward the
// branch's rule, posted where the practice runs, and the one result panel opens once the reply is in.
//
//   const GradedTake take = scorer.grade(gameScore);                 // notation/judge/status_scorer.h
//   runEnd.record(take, {.again = bind(this, &P::again), .next = ..., .close = ..., .help = ...});
//   const PassVerdict verdict = runEnd.count(take.levelIndex);        // the branch's rule, when it has one
//   if (auto post = lessonScorePost(place, take, verdict.passed, resultCallback, look))
//       runEnd.send(*post, bind(this, &P::showResultPanel));
//   else runEnd.panelLater(bind(this, &P::showResultPanel));
//
// Every reply opens the panel: the rank is the reply's `data.ranking`, 0 when the post failed or the reply names an
// error (under "error" or "errorcode"); a reply's coupon goes to the coupon script first. Nothing judged grades "F"
// with every share 0 and posts what was played, never made-up counts. Main thread only.
#pragma once

#include "bridge/api/api_request.h"
#include "content/records/result_data.h"
#include "game_kit/results/pass_rule.h"
#include "platform/data/json.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pellomar {

class Behaviour;
class Node;

/// Where a practice runs: a lesson (its id and the resource's), a practice list (`practiceMode` 1 or 2) or neither.
struct RunPlace {
    std::string lessonId;
    /// -1 when there is no resource.
    int resourceId = -1;
    /// 1 posts to the practice list, 2 to the lesson with the list's fields, any other the lesson's own fields.
    int practiceMode = 0;
    bool inLesson() const { return !lessonId.empty() && resourceId != -1; }
    /// A practice sequence of the practice list.
    bool inTransfer() const { return practiceMode != 0; }
};

/// Builds the practice list's own fields for a take: (score, level text, lesson id, resource id).
using ScoreFieldsHook = std::function<ApiParams(const std::string& score, const std::string& level,
                                                const std::string& lessonId, const std::string& resourceId)>;

/// Which reader a post's reply goes to: the practice list's (coupon, the list's data hook) or the lesson's.
enum class ScoreReplyKind { PracticeList, Lesson };

/// One score post, ready to send as a GET.
struct LessonScorePost {
    std::string path;
    ApiParams fields;
    int timeoutSeconds = 0;
    ScoreReplyKind reply = ScoreReplyKind::Lesson;
};

/// How the practices differ in what they post.
struct RunPostLook {
    /// Modes 1 and 2 post the lesson's fields when the host gave no fields hook (the cursor fish); else nothing.
    bool listPostsWithoutHook = true;
};

/// A lesson take's post: mode 1 "students/practice_score_new", mode 2 and any other "students/play_score/<res>",
/// each within 5 s, with "score", "score_level", "lesson_id" and "is_pass" (or the hook's fields in modes 1 and 2).
/// None outside a lesson, or in modes 1 and 2 without hook when the look posts nothing then.
std::optional<LessonScorePost> lessonScorePost(const RunPlace& place, const GradedTake& take, bool passed,
                                         const ScoreFieldsHook& hook, const RunPostLook& look = {});
/// A take outside a lesson, in class: "students/play_score/<practiceId>" within 10 s with the scene's lesson and
/// "is_pass" above 80 % right. None when either id is empty or there is no resource.
std::optional<LessonScorePost> inClassScorePost(const std::string& sceneLessonId, const std::string& practiceId,
                                          int resourceId, const GradedTake& take);

/// The result panel's buttons a practice offers.
struct ResultButtons {
    ResultData::ButtonCallback again, next, close, help, teacher;
};

class LessonRunEnd {
public:
    using ApiDataHook = std::function<void(const JsonNode& reply, bool ok, const std::string& text)>;

    /// `owner` is the practice: requests and the panel's delay die with it.
    explicit LessonRunEnd(Behaviour& owner) : owner_(owner) {}

    /// The branch's rule and its count so far (from the lesson's history). Without a rule every take passes.
    void setRule(std::optional<PassRule> rule, int passedTimes);
    const std::optional<PassRule>& rule() const { return rule_; }
    int passedTimes() const { return passedTimes_; }
    bool passed() const { return passed_; }
    /// Whether the next button may leave: without a lock, or once passed.
    bool mayLeave() const { return mayLeaveBranch(rule_, passed_); }

    /// Writes the take (rank -1, type 1, level, score, shares) and the buttons. The close button keeps an earlier
    /// screen's action before its own, and is registered once however many runs end.
    void record(const GradedTake& take, const ResultButtons& buttons);
    /// Counts the take toward the rule: every attempt (`attemptsCount`, `countAttempt`) or only takes at the level
    /// (`countTake`); writes `passed`, and the branch's type and tip when there is a rule. Without a rule the take
    /// passes, and in a practice sequence shows the pass-practice type and no tip. A take the child played nothing
    /// in (`played` false) is no attempt.
    PassVerdict count(int levelIndex, bool attemptsCount, bool inTransfer, bool played = true);

    /// Shows the waiting tip and sends the post; the reply writes the rank, `showPanel` runs, a coupon goes to the
    /// coupon script, a practice list's good reply to `apiData`, and last `onPanelShown` (a practice sequence's).
    void send(const LessonScorePost& post, ResultData::ButtonCallback showPanel, ApiDataHook apiData = {},
              std::function<void()> onPanelShown = {});
    /// Opens the panel after a short wait without a post, so that the last beat is seen.
    void panelLater(ResultData::ButtonCallback showPanel);
    /// Drops replies still to come (a new run began).
    void cancel();

private:
    void onReply(bool ok, const std::string& text, ScoreReplyKind kind);

    Behaviour& owner_;
    std::optional<PassRule> rule_;
    int passedTimes_ = 0;
    bool passed_ = false;
    ResultData::ButtonCallback closeSet_, showPanel_;
    ApiDataHook apiData_;
    std::function<void()> onPanelShown_;
    std::vector<std::shared_ptr<APIRequest>> requests_;
    int generation_ = 0;
};

} // namespace pellomar
