/*
 * Takes a graded take from the shared result record to the open result panel. Two free functions
 * choose the post's path, fields and timeout, or give none when the take has nowhere to go; the
 * class then either sends it and opens the panel on the reply, or opens the panel after a short
 * delay. `record` must come before `count`, because it resets the type, tip and verdict that
 * `count` writes. Posts carry the generation they were sent in, and `cancel` raises it so that
 * late replies are ignored.
 */
#include "game_kit/results/lesson_run_end.h"

#include "core/lua/panel_manager.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/routine.h"

namespace pellomar {

namespace {
// The hook's fields replace the lesson's own entirely, they are not merged; "is_pass", for one, is
// sent only if the hook adds it.
ApiParams hookedOr(const ScoreFieldsHook& hook, const RunPlace& place, const GradedTake& take, ApiParams own) {
    if (!hook) return own;
    return hook(std::to_string(take.score), take.levelText, place.lessonId, std::to_string(place.resourceId));
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by then.
Routine waitThen(float seconds, ResultData::ButtonCallback then) {
    co_await wait::seconds(seconds);
    if (then) then();
}
} // namespace

std::optional<LessonScorePost> lessonScorePost(const RunPlace& place, const GradedTake& take, bool passed,
                                         const ScoreFieldsHook& hook, const RunPostLook& look) {
    if (!place.inLesson()) return std::nullopt;
    const ApiParams own = lessonScoreFields(take, place.lessonId, passed);
    const std::string lessonPath = kLessonScorePath + std::to_string(place.resourceId);
    // For resource 42, mode 1 posts to the practice path without the id, while mode 2 and the
    // default append "42" to the lesson path. Only modes 1 and 2 consult the hook and the look,
    // and only they have their reply read as a practice list's.
    switch (place.practiceMode) {
    case 1:
        if (!hook && !look.listPostsWithoutHook) return std::nullopt;
        return LessonScorePost{kPracticeScorePath, hookedOr(hook, place, take, own), kScorePostSeconds,
                         ScoreReplyKind::PracticeList};
    case 2:
        if (!hook && !look.listPostsWithoutHook) return std::nullopt;
        return LessonScorePost{lessonPath, hookedOr(hook, place, take, own), kScorePostSeconds, ScoreReplyKind::PracticeList};
    default: return LessonScorePost{lessonPath, own, kScorePostSeconds, ScoreReplyKind::Lesson};
    }
}

std::optional<LessonScorePost> inClassScorePost(const std::string& sceneLessonId, const std::string& practiceId,
                                          int resourceId, const GradedTake& take) {
    if (sceneLessonId.empty() || practiceId.empty() || resourceId == -1) return std::nullopt;
    return LessonScorePost{kLessonScorePath + practiceId, inClassScoreFields(take, sceneLessonId), kInClassPostSeconds,
                     ScoreReplyKind::Lesson};
}

void LessonRunEnd::setRule(std::optional<PassRule> rule, int passedTimes) {
    rule_ = rule;
    // A negative count from the history becomes 0, and the verdict starts as not passed until
    // `count` runs.
    passedTimes_ = passesFromHistory(passedTimes);
    passed_ = false;
}

void LessonRunEnd::record(const GradedTake& take, const ResultButtons& buttons) {
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    r.playAgainButtonCallback = buttons.again;
    r.playNextButtonCallback = buttons.next;
    r.getHelpButtonCallback = buttons.help;
    r.sendTeacherButtonCallback = buttons.teacher;
    // An earlier screen's close action runs first; ours is added once, not again at every run.
    const bool ours = closeSet_ && r.onClosePanelCallback == closeSet_;
    if (!ours && !(buttons.close && r.onClosePanelCallback == buttons.close)) {
        closeSet_ = ResultData::chain(r.onClosePanelCallback, buttons.close);
        r.onClosePanelCallback = closeSet_;
    }
}

PassVerdict LessonRunEnd::count(int levelIndex, bool attemptsCount, bool inTransfer, bool played) {
    // Counting attempts needs a rule; without one the take goes to `countTake` even when
    // `attemptsCount` is set. `played` matters only to the first and `inTransfer` only to the
    // second.
    PassVerdict verdict = rule_ && attemptsCount ? countAttempt(*rule_, passedTimes_, levelIndex, played)
                                                 : countTake(rule_, passedTimes_, levelIndex, inTransfer);
    // Kept for the next run, so counts add up over the takes until `setRule` is called again.
    passedTimes_ = verdict.passedTimes;
    passed_ = verdict.passed;
    recordVerdict(ResultData::Instance(), verdict);
    return verdict;
}

void LessonRunEnd::send(const LessonScorePost& post, ResultData::ButtonCallback showPanel, ApiDataHook apiData,
                        std::function<void()> onPanelShown) {
    // Held in members, not in the request, so a second `send` also replaces the callbacks an
    // earlier reply would use.
    showPanel_ = std::move(showPanel);
    apiData_ = std::move(apiData);
    onPanelShown_ = std::move(onPanelShown);
    auto request = APIRequest::Create();
    request->SetTimeOut(post.timeoutSeconds);
    // Keeps a reference to the request until `cancel`; replies do not remove it from the list.
    requests_.push_back(request);
    const int generation = generation_;
    const ScoreReplyKind kind = post.reply;
    sendScorePost(*request, APIRequest::kHttpMethodGET, post.path, post.fields, owner_.node(),
                  bind(&owner_, [this, generation, kind](APIRequest&, bool ok, const std::string& text) {
                      if (generation == generation_) onReply(ok, text, kind);
                  }));
}

void LessonRunEnd::onReply(bool ok, const std::string& text, ScoreReplyKind kind) {
    const ScoreReply reply = readScoreReply(ok, text);
    // Written before the panel opens, which can then show the rank. A failed post still runs
    // `showPanel_`, so the child is not left waiting.
    ResultData::Instance().rankInt = reply.rank;
    if (showPanel_) showPanel_();
    if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
    // The data hook needs both a practice list's post and a good reply, unlike the panel and
    // `onPanelShown_`, which run on failure too.
    if (kind == ScoreReplyKind::PracticeList && reply.ok && apiData_) apiData_(reply.node, true, text);
    if (onPanelShown_) onPanelShown_();
}

void LessonRunEnd::panelLater(ResultData::ButtonCallback showPanel) {
    // The routine's name is the one `cancel` stops, so the two strings must stay equal.
    owner_.startRoutine(waitThen(kUnpostedPanelDelay, std::move(showPanel)), "LessonRunEnd.panel");
}

void LessonRunEnd::cancel() {
    // A post sent at generation 0 no longer matches once this is 1, even if its reply is already
    // on the way. The pass count is left as it is.
    ++generation_;
    requests_.clear();
    owner_.stopRoutine("LessonRunEnd.panel");
}

} // namespace pellomar
