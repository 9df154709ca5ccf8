/*
 * Runs a picture-strip score outside a lesson. On the first frame it passes the shared score
 * record's paths to the practice, settles the title, and hooks the layer's end event and result
 * buttons to the scene. After that, each toggle click asks the layer whether it is running and
 * sends play or pause to the practice, while the scene keeps its icons, top bar and play clock in
 * step. The end of a run returns through the layer's event, which puts the controls away until a
 * replay shows them again.
 */
#include "games/pictures/move_picture_play_game_scene.h"

#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "games/pictures/move_picture_play_game_layer.h"
#include "games/pictures/move_picture_play_game_practice.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"

namespace pellomar::pictures {

// The names are plain strings, so the compiler cannot notice when one no longer matches its user.
// The replay and next handlers are not listed because onFirstFrame binds them directly to the
// layer.
void MovePicturePlayGameScene::describe(Type<MovePicturePlayGameScene>& type) {
    type.field("_mppPractice", &MovePicturePlayGameScene::_mppPractice)
        .field("_mppLayer", &MovePicturePlayGameScene::_mppLayer)
        .field("topContentNode", &MovePicturePlayGameScene::topContentNode)
        .field("titleText", &MovePicturePlayGameScene::titleText)
        .field("playToggle", &MovePicturePlayGameScene::playToggle)
        .field("playIcon", &MovePicturePlayGameScene::playIcon)
        .field("pauseIcon", &MovePicturePlayGameScene::pauseIcon)
        .field("_titleStr", &MovePicturePlayGameScene::_titleStr)
        .method("OnPlayToggleClick", &MovePicturePlayGameScene::OnPlayToggleClick)
        .method("Back", &MovePicturePlayGameScene::Back)
        .method("GoToTuner", &MovePicturePlayGameScene::GoToTuner)
        .method("OnGameResultCloseClick", &MovePicturePlayGameScene::OnGameResultCloseClick);
}

void MovePicturePlayGameScene::onCreated() { current.reset(this); }

void MovePicturePlayGameScene::onFirstFrame() {
    MovePicturePlayGameLayer* layer = _mppLayer.get();
    MovePicturePlayGamePractice* practice = _mppPractice.get();
    // Returning here leaves the end event and both result buttons unhooked; later toggle clicks
    // also return early while either reference is missing.
    if (!layer || !practice) {
        logError("场景里没有游戏");
        return;
    }
    layer->initAudioWarp();
    layer->startAudioProcess();
    StavePracticeData& data = StavePracticeData::Instance();
    const std::string materialType = ZqSceneManager::GetParams("materialType", "");
    logWarning("qvtUrl={}", data.qvt_url);
    logWarning("musicUrl={}", data.mp3_url2);
    practice->SetData(data.qvt_url, data.mp3_url2, data.bg_Url, data.cursor_Url, "", materialType);
    std::string title = _titleStr;
    // With an empty scoreId the title stays what _titleStr already held, and the placeholder id
    // goes into the shared record, so the copy into ResultData below is not empty.
    if (!data.scoreId.empty()) {
        title = data.scoreName;
        _titleStr = title;
    } else {
        data.scoreId = kNoScoreId;
    }
    if (Text* t = titleText.get()) t->setText(title);
    ResultData::Instance().scoreId = data.scoreId;
    ResultData::Instance().staveName = title;
    setToggle(false);
    staveDuration = 0;
    practice->InitGameScoreChangedCallBack();
    // Clearing first drops every listener added so far, so this must come before the scene adds
    // its own.
    layer->onStaveGameOverEvent.clear();
    layer->onStaveGameOverEvent.add(bind(this, [this](const GameScore&) { OnGameOver(); }));
    layer->nextCallBack = bind(this, &MovePicturePlayGameScene::OnGameResultBackMusicClick);
    layer->rePlayCallBack = bind(this, &MovePicturePlayGameScene::OnGameResultPlayAgainClick);
}

void MovePicturePlayGameScene::onFrame() {
    // Sums frame time in seconds: 50 frames of 0.02 add about 1. A pause holds the sum; the end of
    // a run and a replay set it back to zero.
    if (isPlaying) staveDuration += Time::delta();
}

// Changes only the flag and the pictures. Callers start or stop play themselves and set isPlaying
// separately.
void MovePicturePlayGameScene::setToggle(bool on) {
    toggleOn = on;
    if (Node* n = playIcon.get()) n->setActive(!on);
    if (Node* n = pauseIcon.get()) n->setActive(on);
}

void MovePicturePlayGameScene::OnPlayToggleClick() {
    MovePicturePlayGameLayer* layer = _mppLayer.get();
    MovePicturePlayGamePractice* practice = _mppPractice.get();
    if (!layer || !practice) return;
    // The layer's run status picks the branch, not toggleOn or isPlaying, so the click follows
    // what the strip is really doing.
    if (layer->GetRunStatus()) {
        setToggle(false);
        isPlaying = false;
        if (Node* top = topContentNode.get()) top->setActive(true);
        practice->BranchPause();
        return;
    }
    setToggle(true);
    isPlaying = true;
    if (Node* top = topContentNode.get()) top->setActive(false);
    // OnGameOver sets this flag and ReStart clears it. The reset has to come before BranchPlay, so
    // that play starts on a strip already reset.
    if (needReStart) layer->ResetData();
    practice->BranchPlay();
}

void MovePicturePlayGameScene::OnGameOver() {
    needReStart = true;
    setToggle(false);
    isPlaying = false;
    if (Node* t = playToggle.get()) t->setActive(false);
    if (Node* top = topContentNode.get()) top->setActive(false);
    staveDuration = 0;
}

void MovePicturePlayGameScene::ReStart() {
    isPlaying = true;
    // The strip is reset right below, so the next toggle click need not do it again.
    needReStart = false;
    if (MovePicturePlayGameLayer* layer = _mppLayer.get()) layer->ResetData();
    staveDuration = 0;
    if (Node* t = playToggle.get()) t->setActive(true);
    if (Node* top = topContentNode.get()) top->setActive(true);
}

void MovePicturePlayGameScene::OnGameResultPlayAgainClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    ReStart();
}

void MovePicturePlayGameScene::OnGameResultBackMusicClick() { GoToSongMode(); }

void MovePicturePlayGameScene::GoToSongMode() { ZqSceneManager::Instance()->BackScene(); }

void MovePicturePlayGameScene::Back() { ZqSceneManager::Instance()->BackScene(); }

void MovePicturePlayGameScene::OnGameResultCloseClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    Reset();
}

void MovePicturePlayGameScene::Reset() {
    if (MovePicturePlayGameLayer* layer = _mppLayer.get()) layer->ResetData();
    if (MovePicturePlayGamePractice* practice = _mppPractice.get()) practice->BranchPause();
    setToggle(false);
    isPlaying = false;
}

void MovePicturePlayGameScene::GoToTuner() {
    const ApplicationData& app = ApplicationData::Instance();
    // An appType of 0 opens PLMTunerScene; any other value opens ORGTunerScene.
    const std::string scene = static_cast<int>(app.appType) != 0 ? "ORGTunerScene" : "PLMTunerScene";
    ZqSceneManager::Instance()->Open(scene, "instrument_type=" + app.instrumentTypeString());
}

// The result panel opens whether or not the post succeeded; isSuccess only affects how the reply
// is read.
void MovePicturePlayGameScene::postPlayResultCallback(bool isSuccess, const std::string& responseText) {
    Tipsmanager::Instance().HideTips();
    showPlayResultReply(readPlayResultReply(isSuccess, responseText), &node());
    showResultPanle();
}

void MovePicturePlayGameScene::showResultPanle() {
    Tipsmanager::Instance().HideTips();
    ResultData::Instance().hasRecordVideo = false;
    PanelManager::Instance().ShowPanel("PianoResultRankPanel");
}

void MovePicturePlayGameScene::OnGameResuleSaveWorkClick() { logError("OnGameResuleSaveWorkClick: 没有实现"); }
void MovePicturePlayGameScene::OnSubmitWorkClick() { logError("OnSubmitWorkClick: 没有实现"); }
void MovePicturePlayGameScene::OnGetHelpClick() { logError("OnGetHelpClick: 没有实现"); }

void MovePicturePlayGameScene::pauseForSignIn() {
    // A click on a stopped strip would start it, so the run flag is set first to steer the toggle
    // into its pause branch.
    if (MovePicturePlayGameLayer* layer = _mppLayer.get()) layer->isRun = 1;
    OnPlayToggleClick();
    if (MovePicturePlayGamePractice* practice = _mppPractice.get()) practice->Pause();
}

} // namespace pellomar::pictures
