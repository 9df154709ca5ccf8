/*
 * Plays one score outside a lesson by steering a practice and its fish strip. The first frame
 * picks the score or the demo, hands it to the practice, then hooks the toggle and the strip's end
 * event. Toggle clicks go through OnPlayToggleClick to the practice. When a run ends, OnGameOver
 * grades it, fills the shared ResultData and either posts the take, with the panel opening on the
 * reply, or opens the panel directly. The panel's buttons return through callbacks stored in that
 * record, and needReStart makes the next press of play begin from the top.
 */
#include "games/cursor_fish/cursor_fish_game_scene.h"

#include "bridge/api/api_request.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "games/cursor_fish/cursor_fish_practice.h"
#include "platform/base/log.h"
#include "platform/io/files.h"
#include "platform/render/text.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "ui/input/click_listener.h"

#include <cmath>
#include <fmt/core.h>

namespace pellomar {

namespace {
/// The score the scene plays when none was chosen.
constexpr const char* kDemoScore = "qvt/xiaoxingxing.qvt";
constexpr const char* kDemoMusic = "mp3/gameNum1.mp3";

void show(const Ref<Node>& n, bool on) {
    if (n) n->setActive(on);
}
} // namespace

void CursorFishGameScene::describe(Type<CursorFishGameScene>& type) {
    type.field("practice", &CursorFishGameScene::practice)
        .field("titleText", &CursorFishGameScene::titleText)
        .field("playToggle", &CursorFishGameScene::playToggle)
        .field("topPanel", &CursorFishGameScene::topPanel)
        .field("songModeBtnObj", &CursorFishGameScene::songModeBtnObj)
        .method("Back", &CursorFishGameScene::Back)
        .method("GoToSongMode", &CursorFishGameScene::GoToSongMode)
        .method("GoToTuner", &CursorFishGameScene::GoToTuner)
        .method("Reset", &CursorFishGameScene::Reset)
        .method("ReStart", &CursorFishGameScene::ReStart);
}

void CursorFishGameScene::onCreated() {
    current = Ref<CursorFishGameScene>(this);
    // Set before the practice's own first frame, which hides the camera button of a scene.
    if (practice) practice->isGameScene = true;
}

void CursorFishGameScene::onDestroyed() {
    // A newer scene may already have put itself in current; the test keeps this one's end from
    // clearing the other's entry.
    if (current.get() == this) current.reset();
}

void CursorFishGameScene::onFirstFrame() {
    const StavePracticeData& data = StavePracticeData::Instance();
    // Both the id and the score file are needed. An id without a file falls back to the demo, and
    // nothing is posted.
    hasScore = !data.scoreId.empty() && !data.qvt_url.empty();
    if (hasScore) {
        _qvtPath = data.qvt_url;
        _musicPath = data.mp3_url1.empty() ? data.mp3_url2 : data.mp3_url1;
        _titleStr = data.scoreName;
        logError("{}   {}", _titleStr, _musicPath);
    } else {
        // No score chosen: the packaged demo plays, and nothing of it is posted as a score.
        _qvtPath = packagedFile(kDemoScore);
        _musicPath = packagedFile(kDemoMusic);
        _titleStr = "小星星";
    }
    if (titleText) titleText->setText(_titleStr);
    ResultData& r = ResultData::Instance();
    // Emptied for the demo, so an id left in the shared record by an earlier score does not stay
    // there.
    r.scoreId = hasScore ? data.scoreId : "";
    r.staveName = _titleStr;
    CursorFishGamePractice* p = practice.get();
    if (!p) {
        logError("cursorFishGameScene: no practice in the scene");
        return;
    }
    p->isGameScene = true;
    // The empty third argument means no video, so the practice gives the strip the whole height.
    // This call also hooks the strip, which is why it comes before the callbacks below.
    p->SetData(_qvtPath, _musicPath, "");
    if (Toggle* t = playToggle.get()) {
        t->onValueChanged.clear();
        // This listener only swaps the two pictures. Starting and pausing hang on the click
        // listener below, so setPlaying can turn the toggle without starting a run.
        t->onValueChanged.add(bind(this, [this](bool on) {
            if (Node* play = playToggle ? playToggle->node().find("Play") : nullptr) play->setActive(!on);
            if (Node* pause = playToggle ? playToggle->node().find("Pause") : nullptr) pause->setActive(on);
        }));
        // No notification is sent here, so the two pictures are set by hand right after.
        t->setIsOnWithoutNotify(false);
        if (Node* play = t->node().find("Play")) play->setActive(true);
        if (Node* pause = t->node().find("Pause")) pause->setActive(false);
        ClickListener::Get(t->node()).onClick = bind(this, [this](Node&) { OnPlayToggleClick(); });
    }
    if (FishStrip* l = p->layer()) {
        // The scene grades the run itself; the strip's own report has nobody to go to.
        l->gameResultCallback = [](int, int, int, int, int, int, const std::string&, const std::string&, int, int) {};
        p->InitGameScoreChangedCallBack();
        // Clearing leaves this scene as the one listener, so the practice's own grading and
        // posting do not run beside it. The practice's separate gameOverAction stays hooked and
        // still stops its video.
        l->onStaveGameOverEvent.clear();
        l->onStaveGameOverEvent.add(bind(this, &CursorFishGameScene::OnGameOver));
    }
    staveDuration = 0;
}

void CursorFishGameScene::onFrame() {
    // Adds up the time the toggle stands on play, counted from the press; pauses are left out.
    if (isPlaying) staveDuration += Time::delta();
}

// Changes only what is shown and the isPlaying flag. The strip is not touched, so each caller
// starts or pauses the practice itself.
void CursorFishGameScene::setPlaying(bool playing) {
    if (Toggle* t = playToggle.get()) t->setIsOn(playing);
    isPlaying = playing;
    show(topPanel, !playing);
    show(songModeBtnObj, !playing);
}

void CursorFishGameScene::OnPlayToggleClick() {
    CursorFishGamePractice* p = practice.get();
    FishStrip* l = p ? p->layer() : nullptr;
    if (!p || !l) return;
    // The strip's own state decides between pausing and playing, not the scene's isPlaying.
    if (l->GetRunStatus()) {
        setPlaying(false);
        p->BranchPause();
        return;
    }
    setPlaying(true);
    // After a finished run the strip still stands at its end, so the first press takes it back to
    // the start.
    if (needReStart) {
        needReStart = false;
        l->Restart();
    }
    p->BranchPlay();
}

void CursorFishGameScene::pauseForSignIn() {
    CursorFishGamePractice* p = practice.get();
    FishStrip* l = p ? p->layer() : nullptr;
    // Needed because the shared click path toggles: called while the run waits, it would start it.
    if (!l || !isPlaying) return;
    l->isRun = true;
    OnPlayToggleClick();
}

void CursorFishGameScene::OnGameOver(const GameScore& score) {
    // Read by the next press of the toggle; ReStart and Reset clear it because they rewind the
    // strip themselves.
    needReStart = true;
    setPlaying(false);
    logError("_____");
    CursorFishGamePractice* p = practice.get();
    FishStrip* l = p ? p->layer() : nullptr;
    const GradedTake take = l ? l->grade(score) : GradedTake{};
    logError("onStaveGameOver statusExclusiveCountArr.length={}, score={}, levelIndex={},level={}, perfect={},later={},early={},totalCount={}",
             score.statusExclusiveCountArr.count(), take.score, take.levelIndex, take.levelText, take.perfectRate,
             take.lateRate, take.earlyRate, score.involveCount);
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    // The fish's lowest grades are passing letters: the card tells a take as the post does, by its share right.
    r.passed = playState(take) == "1";
    // Overwrites whatever rank an earlier run left in the shared record.
    r.rankInt = -1;
    r.playAgainButtonCallback = bind(this, &CursorFishGameScene::OnGameResultPlayAgainClick);
    // A free practice has no teacher to ask or hand a take to: the panel shows no help and no sending.
    r.getHelpButtonCallback = {};
    r.onClosePanelCallback = bind(this, &CursorFishGameScene::OnGameResultCloseClick);
    r.sendTeacherButtonCallback = {};
    r.playNextButtonCallback = bind(this, &CursorFishGameScene::OnGameResuleSaveWorkClick);
    // With a score the panel waits for the reply. The demo has no reply to wait for and shows it
    // at once.
    if (hasScore) postPlayResult(take);
    else showResultPanle();
    // Zeroed only now, because postPlayResult has just put the duration into its form.
    staveDuration = 0;
}

void CursorFishGameScene::postPlayResult(const GradedTake& take) {
    ApiParams form = playResultFields(StavePracticeData::Instance().jsonNode, take, durationSeconds(staveDuration),
                                      PlayResultForm::Score);
    // The fish's lowest grades are "C+" and "C", no "E" or "F": a take is told failed by its share right.
    for (auto& [key, value] : form)
        if (key == "state") value = std::string(playState(take));
    auto request = APIRequest::Create();
    // The list shares ownership, so the request lives on after this function returns.
    requests_.push_back(request);
    sendScorePost(*request, APIRequest::kHttpMethodPOST, kFreePlayResultPath, form, node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      // A failed reply takes the same way, so the child gets the panel even when
                      // the post did not get through.
                      showPlayResultReply(readPlayResultReply(ok, text));
                      showResultPanle();
                  }));
}

void CursorFishGameScene::showResultPanle() {
    Tipsmanager::Instance().HideTips();
    // The record is shared with the lesson practice, which may have left a film marked; this scene
    // has none to show.
    ResultData::Instance().hasRecordVideo = false;
    try {
        PanelManager::Instance().ShowPanel("NewResultRankPanel");
    } catch (const std::exception& e) { logError("cursorFishGameScene: no result panel: {}", e.what()); }
}

void CursorFishGameScene::OnGameResultPlayAgainClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    PanelManager::Instance().ClosePanel("NewResultRankPanel");
    ReStart();
}

void CursorFishGameScene::OnGameResultCloseClick() {
    if (AudioManager* sounds = AudioManager::Instance()) sounds->PlayOpenSound();
    Reset();
}

void CursorFishGameScene::OnGameResuleSaveWorkClick() { logError("cursorFishGameScene: saving a work is not offered"); }
void CursorFishGameScene::OnSubmitWorkClick() { logError("cursorFishGameScene: sending to a teacher is not offered"); }
void CursorFishGameScene::OnGetHelpClick() { logError("cursorFishGameScene: help is not offered"); }

// Rewinds and plays at once, while Reset rewinds and stays paused. Clearing needReStart keeps the
// next press of the toggle from rewinding a run that is under way.
void CursorFishGameScene::ReStart() {
    setPlaying(true);
    needReStart = false;
    CursorFishGamePractice* p = practice.get();
    if (FishStrip* l = p ? p->layer() : nullptr) l->Restart();
    staveDuration = 0;
    if (p) p->BranchPlay();
}

void CursorFishGameScene::Reset() {
    PanelManager::Instance().ShowToast(1, "重新开始");
    CursorFishGamePractice* p = practice.get();
    if (FishStrip* l = p ? p->layer() : nullptr) l->Restart();
    needReStart = false;
    if (p) p->BranchPause();
    setPlaying(false);
}

void CursorFishGameScene::Back() { ZqSceneManager::Instance()->BackScene(); }

void CursorFishGameScene::GoToSongMode() {
    // Copied before leaving, since the id is needed after BackScene has been called.
    const std::string scoreId = StavePracticeData::Instance().scoreId;
    ZqSceneManager::Instance()->BackScene();
    ZqSceneManager::Instance()->Open("LoadResourceScene", "redirect=StavePractice&scoreId=" + scoreId);
}

void CursorFishGameScene::GoToTuner() {
    const ApplicationData& app = ApplicationData::Instance();
    const std::string scene = static_cast<int>(app.appType) != 0 ? "ORGTunerScene" : "PLMTunerScene";
    // Opened without going back first, unlike the song mode above.
    ZqSceneManager::Instance()->Open(scene, "instrument_type=" + app.instrumentTypeString());
}

} // namespace pellomar
