#include "games/rhythm/bells/press_clock_game_over.h"

#include "content/records/result_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "games/rhythm/bells/rhythm_press_clock_new2.h"
#include "platform/anim/tween.h"
#include "platform/render/text.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"
#include "utils/log/log.h"

namespace pellomar {

namespace {
bool flag(const ValueList& v, std::size_t i) { return i < v.size() && v[i].kind() == Value::Kind::Bool && v[i].asBool(); }
std::string textOf(const ValueList& v, std::size_t i) {
    return i < v.size() && v[i].kind() == Value::Kind::Text ? v[i].asText() : std::string();
}
} // namespace

PressClockGameOver::PressClockGameOver(RhythmPressClockNew2* game) : MyGameOverBase(game), gameManager(game) {
    InitInfo();
}

void PressClockGameOver::log(const std::string& text) const { Log::i(_tag, text, false); }

void PressClockGameOver::InitPanel() {
    RhythmPressClockNew2* game = gameManager.get();
    if (!game) return;
    Node& root = game->node();
    videoPlayBackPanel = root.find("VideoPlayBackPanel");
    resultObj = root.find("Result");
    if (Node* r = resultObj.get()) {
        againBtnObj = r->find("btns/again");
        saveBtnObj = r->find("btns/save");
        shareBtnObj = r->find("btns/share");
        continueBtnObj = r->find("btns/continue");
        videoTipTextObj = r->find("Image/videoTipText");
    }
}

void PressClockGameOver::InitEvent() {
    auto clicks = [this](Node* button, void (PressClockGameOver::*action)()) {
        if (button) ClickListener::Get(*button, 0).onClick = bind(this, [this, action](Node&) { (this->*action)(); });
    };
    clicks(againBtnObj.get(), &PressClockGameOver::OnClickAgainBtn);
    clicks(saveBtnObj.get(), &PressClockGameOver::OnClickSaveBtn);
    clicks(shareBtnObj.get(), &PressClockGameOver::OnClickShareBtn);
    clicks(continueBtnObj.get(), &PressClockGameOver::OnClickContinueBtn);
    ResultData& data = ResultData::Instance();
    data.playNextButtonCallback = bind(this, [this] {
        AudioManager::Instance()->StopMp3();
        if (RhythmPressClockNew2* g = gameManager.get()) g->RewindmnPracticeHierarchy();
        OnClickContinueBtn();
    });
    data.playAgainButtonCallback = bind(this, [this] {
        AudioManager::Instance()->StopMp3();
        if (RhythmPressClockNew2* g = gameManager.get()) g->RewindmnPracticeHierarchy();
        OnClickAgainBtn();
    });
    data.shareButtonCallBack = bind(this, &PressClockGameOver::OnClickShareBtn);
    data.playBackMusicButtonCallBack = bind(this, &PressClockGameOver::togglePlayBack);
}

void PressClockGameOver::Init(const ValueList& objs) {
    isSubmitJobType = isSubmit = isUploadOk = false;
    if (objs.empty()) return;
    isRecord = flag(objs, 0);
    isreplayKit = flag(objs, 2);
    replayPath = textOf(objs, 3);
    gameName = textOf(objs, 4);
    if (objs.size() < 6) isShowNewPanel = false;
    else {
        isShowNewPanel = flag(objs, 5);
        if (objs.size() >= 7 && isShowNewPanel) recordMp3Path = textOf(objs, 6);
    }
    log("没有录屏");
    if (isShowNewPanel) ShowNewPanel();
    else if (resultObj) resultObj->setActive(true);
    for (Node* n : {saveBtnObj.get(), shareBtnObj.get(), videoTipTextObj.get()})
        if (n) n->setActive(false);
}

void PressClockGameOver::ShowNewPanel() {
    if (RhythmPressClockNew2* g = gameManager.get()) g->ShowPianoResultPanelNew();
}

void PressClockGameOver::OnToOverPanelBtn() {
    if (videoPlayBackPanel) videoPlayBackPanel->setActive(false);
    if (isShowNewPanel) ShowNewPanel();
    else if (resultObj) resultObj->setActive(true);
}

void PressClockGameOver::OnClickAgainBtn() {
    if (resultObj && resultObj->activeSelf()) resultObj->setActive(false);
    PanelManager::Instance().ClosePanel("PianoResultRankPanel");
    if (videoPlayBackPanel && videoPlayBackPanel->activeSelf()) videoPlayBackPanel->setActive(false);
    if (RhythmPressClockNew2* g = gameManager.get()) g->ReStartGame2();
}

void PressClockGameOver::OnClickContinueBtn() {
    if (resultObj) resultObj->setActive(false);
    PanelManager::Instance().ClosePanel("PianoResultRankPanel");
    if (RhythmPressClockNew2* g = gameManager.get()) {
        g->BranchBack();
        // Going on leaves the game: the host says where to.
        if (g->nextCallBack) g->nextCallBack();
    }
}

void PressClockGameOver::OnClickSaveBtn() {
    // Only a recorded video can be saved; a play without one has nothing to keep.
    if (replayPath.empty()) return;
}

void PressClockGameOver::OnClickShareBtn() {
    if (!isUploadOk) {
        OnSubmitVideo();
        return;
    }
}

void PressClockGameOver::OnSubmitVideo() {
    if (replayPath.empty()) OnToOverPanelBtn();
}

void PressClockGameOver::togglePlayBack() {
    if (recordMp3Path.empty()) return;
    AudioManager& audio = *AudioManager::Instance();
    if (audio.isPlaying()) audio.StopMp3();
    else audio.PlayMp3(recordMp3Path, {}, {}, 1);
}

void PressClockGameOver::ShowIntegralCount(int integralTotalCount, int integralCount, bool hasIntegral) {
    Node* panel = pianoResultRankPanelObj.get();
    if (!panel) return;
    Node* counter = panel->find("Bg/Integral");
    Node* badge = panel->find("Bg/BG");
    Text* counterText = counter ? counter->find<Text>("Text") : nullptr;
    Text* badgeText = badge ? badge->find<Text>("Text") : nullptr;
    if (counterText) counterText->setText(std::to_string(integralTotalCount));
    if (badgeText) badgeText->setText(std::to_string(integralCount));
    if (badge) badge->setActive(hasIntegral);
    if (counter) counter->setActive(integralTotalCount > 0);
}

} // namespace pellomar
