// The end of a take of the notation practice lesson resource: reported to a live class, moving a teacher's
// demonstration on, or graded, counted against the branch's rule, posted and shown on the result panel.
#include "bridge/share/play_data.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "lesson/overlay/item_operate.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "practice/notation/musical_notation_bit.h"
#include "practice/notation/musical_notation_bit_rules.h"
#include "practice/notation/musical_notation_layer.h"

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kResultPanel = "NewResultRankPanel";
constexpr const char* kNotPassed = "你还没有过关！！";
/// The end of a live-class take: the score stands at its end.
constexpr float kEndOfScore = 1.0f;
} // namespace

// The flag goes up and the video stops before endCallback runs, so a listener already finds the
// take over. takeEnd then picks one ending, with the live class ahead of a demonstration: a
// teacher's take in live mode 2 is reported to the class and does not move the lesson on.
void MusicalNotationBIT::OnGameOver(const GameScore& gameScore) {
    isGameOver = true;
    playVideo(false);
    if (endCallback) endCallback(*this);
    switch (takeEnd(inLiveMode, isTeacherPlayMode)) {
    case TakeEnd::Live:
        raisePause(kEndOfScore);
        if (onGameOverEventCallback) onGameOverEventCallback(*this);
        if (curItemOperate) curItemOperate->setPlayStatus(0);
        return;
    case TakeEnd::TeacherDemo:
        // A demonstration has no grade, so it is marked passed here, before _playNextCallback runs
        // and may ask passed().
        practicePassed = true;
        if (_playNextCallback) _playNextCallback();
        return;
    case TakeEnd::Graded: gradeTake(gameScore); return;
    }
}

void MusicalNotationBIT::gradeTake(const GameScore& gameScore) {
    const MusicalNotationLayer* layer = mnLayer.get();
    // A score that never loaded was never played: nothing is graded, counted or posted for it.
    if (!layer || layer->trackNum() == 0) {
        logError("MusicalNotationBIT: no score on show for resource {}, the take is not graded", resourceId);
        return;
    }
    // The counts are the judge's: a take in which nothing was judged grades "F" with every share 0.
    const BeatCounts counts = layer ? beatCountsOf(layer->judge()) : BeatCounts{};
    // Without a judged beat the running score is dropped: a curTotalScore of 12 with judged at 0
    // is graded as score 0.
    const GradedTake take = ::pellomar::gradeTake(counts, counts.judged > 0 ? gameScore.curTotalScore : 0);
    ResultData& r = ResultData::Instance();
    // ResultData is one shared record that outlives this take, so the fields and button actions
    // left by an earlier screen are replaced here before the panel opens.
    recordTake(r, take);
    r.playAgainButtonCallback = bind(this, &MusicalNotationBIT::OnGameResultPlayAgainClick);
    r.playNextButtonCallback = bind(this, &MusicalNotationBIT::OnGameResultPlayNextClick);
    // Added to the close action of the screen underneath, once.
    if (!closeAction_ || !(r.onClosePanelCallback == closeAction_)) {
        // Chaining keeps the action that was there and adds this resource's own. The copy in
        // closeAction_ is what the test above compares with: without it a second take would wrap
        // the chain again and play the click sound twice. If another screen has set its own action
        // since, the comparison fails and a new chain is built on that one.
        closeAction_ =
            ResultData::chain(r.onClosePanelCallback, bind(this, &MusicalNotationBIT::OnGameResultCloseClick));
        r.onClosePanelCallback = closeAction_;
    }
    r.sendTeacherButtonCallback = {};
    logInfo("MusicalNotationBIT over: level {} score {} judged {}", take.levelText, take.score, counts.judged);
    // The count so far goes in and the new count comes back, so retries of one showing add up in
    // passedTimes. The verdict has to be settled before postScore, whose lesson fields carry
    // practicePassed.
    const PassVerdict verdict = countTake(PassRule::of(ruleArr), passedTimes, take.levelIndex, bInTransfer);
    passedTimes = verdict.passedTimes;
    practicePassed = verdict.passed;
    recordVerdict(r, verdict);
    postScore(take);
    // The stats take score and level from ResultData, so this must follow recordTake.
    collectPlayData();
}

// The handle is also kept in requests_, so this object shares ownership while the reply is
// awaited. A timeout of 0 leaves the request's own limit untouched.
std::shared_ptr<APIRequest> MusicalNotationBIT::request(int timeoutSeconds) {
    auto r = APIRequest::Create();
    if (timeoutSeconds > 0) r->SetTimeOut(timeoutSeconds);
    requests_.push_back(r);
    return r;
}

// The result panel waits for the reply: the handler of each posting route opens it, whether the
// post succeeded or not. The route that posts nothing opens it after a short delay instead.
void MusicalNotationBIT::postScore(const GradedTake& take) {
    const StavePracticeData& data = StavePracticeData::Instance();
    const std::string id = std::to_string(resourceId);
    const ScoreRoute route =
        scoreRoute(lessonId, resourceId, practiceMode, UserHelper::Instance().isLogin(), data.scoreId);
    // The practice list may supply its own fields, with the score passed as text. Without its
    // callback the lesson's fields are sent.
    auto listFields = [&] {
        if (resultCallback) return resultCallback(std::to_string(take.score), take.levelText, lessonId, id);
        return lessonScoreFields(take, lessonId, practicePassed);
    };
    switch (route) {
    case ScoreRoute::PracticeList:
        sendScorePost(
            *request(kScorePostSeconds), APIRequest::kHttpMethodGET, kPracticeScorePath, listFields(), node(),
            bind(this, [this](APIRequest&, bool ok, const std::string& text) { onPracticeScoreCallback(ok, text); }));
        return;
    case ScoreRoute::PracticeListAsLesson:
        sendScorePost(
            *request(kScorePostSeconds), APIRequest::kHttpMethodGET, kLessonScorePath + id, listFields(), node(),
            bind(this, [this](APIRequest&, bool ok, const std::string& text) { onPracticeScoreCallback(ok, text); }));
        return;
    case ScoreRoute::LessonBranch:
        sendScorePost(
            *request(kScorePostSeconds), APIRequest::kHttpMethodGET, kLessonScorePath + id,
            lessonScoreFields(take, lessonId, practicePassed), node(),
            bind(this, [this](APIRequest&, bool ok, const std::string& text) { postGameScoreCallback(ok, text); }));
        return;
    case ScoreRoute::PlayResult: {
        // Set before gradeTake reaches collectPlayData, which hands the same PlayData record to
        // the stats post.
        PlayData::Instance().id = data.scoreId;
        const MusicalNotationLayer* layer = mnLayer.get();
        const int seconds = durationSeconds(layer ? layer->totalTime() : 0);
        // This post alone asks for no time limit; the other three use kScorePostSeconds.
        sendScorePost(*request(), APIRequest::kHttpMethodPOST, kPlayResultPath,
                      playResultFields(data.jsonNode, take, seconds, PlayResultForm::Notation,
                                       ApplicationData::Instance().instrumentTypeInt()),
                      node(), bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                          postPlayResultCallback(ok, text);
                      }));
        return;
    }
    case ScoreRoute::None: showResultLater(); return;
    }
}

// The rank is stored before the panel opens, and the panel opens on a failed reply too. The list's
// apiDataCallback is stricter: it needs a good reply and a take started from the list, so it is
// never called with a failure.
void MusicalNotationBIT::onPracticeScoreCallback(bool isSuccess, const std::string& responseText) {
    const ScoreReply reply = readScoreReply(isSuccess, responseText);
    ResultData::Instance().rankInt = reply.rank;
    showResultPanle();
    if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
    if (reply.ok && bInTransfer && apiDataCallback) apiDataCallback(reply.node, true, responseText);
    if (bInTransfer && onResultPanelShow) onResultPanelShow();
}

void MusicalNotationBIT::postGameScoreCallback(bool isSuccess, const std::string& responseText) {
    // A failed report never keeps the child from the result.
    const ScoreReply reply = readScoreReply(isSuccess, responseText);
    ResultData::Instance().rankInt = reply.rank;
    showResultPanle();
    if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
    if (bInTransfer && onResultPanelShow) onResultPanelShow();
}

void MusicalNotationBIT::postPlayResultCallback(bool isSuccess, const std::string& responseText) {
    showPlayResultReply(readPlayResultReply(isSuccess, responseText));
    showResultPanle();
}

void MusicalNotationBIT::showResultLater() {
    // The object is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while the lambda and its captures are gone once this statement ends, long
    // before the wait is over.
    startRoutine([](MusicalNotationBIT* self) -> Routine {
        co_await wait::seconds(kUnpostedPanelDelay);
        self->showResultPanle();
    }(this));
}

void MusicalNotationBIT::showResultPanle() {
    Tipsmanager::Instance().HideTips();
    ResultData::Instance().inLiveMode = inLiveMode;
    Node* parent = node().scene() ? node().scene()->findByName("resultParent") : nullptr;
    // What is hidden here comes back through underResult.show() when the child picks again or
    // next.
    if (sheetNode) underResult.hide(*sheetNode);
    if (_videoPlayerNode) underResult.hide(*_videoPlayerNode);
    try {
        PanelManager::Instance().ShowPanel(kResultPanel, parent);
    } catch (const std::exception& e) { logError("MusicalNotationBIT: no result panel: {}", e.what()); }
}

void MusicalNotationBIT::collectPlayData() {
    if (!UserHelper::Instance().isLogin()) return;
    const ResultData& r = ResultData::Instance();
    postPlayStats(PlayData::Instance(), PlayPlace{.inBranch = inBranchTimeline}, r.scoreInt, r.levelStr);
}

// ---- The result panel's actions ----

void MusicalNotationBIT::OnGameResultPlayAgainClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    PanelManager::Instance().PopPanel();
    underResult.show();
    // A take from the practice list is restarted by its host. Otherwise the resource restarts
    // itself: Reset first returns the score to its start, then the over flag falls, then the
    // count-in begins.
    if (bInTransfer) {
        if (retryPractice) retryPractice();
        return;
    }
    Reset();
    isGameOver = false;
    BranchPlay();
}

void MusicalNotationBIT::OnGameResultPlayNextClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    // The practice list has no pass rule, so next moves on whatever the verdict was.
    if (bInTransfer) {
        PanelManager::Instance().PopPanel();
        underResult.show();
        if (goNextPractice) goNextPractice();
        return;
    }
    // A refusal leaves the panel open, so the child can still choose to play again.
    if (!mayLeaveBranch(PassRule::of(ruleArr), practicePassed)) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, kNotPassed);
        return;
    }
    PanelManager::Instance().PopPanel();
    underResult.show();
    Back();
}

// Just the click sound: this runs as a link of the chain built in gradeTake, beside the action
// that was set before it.
void MusicalNotationBIT::OnGameResultCloseClick() { AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open); }

} // namespace pellomar
