/*
 * Runs the numbered score's practice screen: it loads the current song, turns button taps into
 * calls on the practice object, and keeps the play button and top bar in step with playback. The
 * isPlaying flag, the button picture and the bar's position are one state, so the play, reset and
 * tuner handlers and the result panel's callback change all three together. Pausing or resetting
 * shows the bar, and playing hides it.
 */
#include "notation/numbered/ns_scene_ui_manager.h"

#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "notation/numbered/numbered_score_layer.h"
#include "notation/numbered/numbered_score_practice.h"
#include "platform/ui/kit_icons.h"
#include "platform/anim/tween.h"
#include "platform/render/text.h"
#include "platform/scene/scene.h"
#include "platform/script/type.h"
#include "platform/ui/rect_transform.h"

namespace pellomar {

namespace {
constexpr float kBarSlide = 0.5f;
constexpr float kBarHidden = 140;

// The top bar's rectangle slides to a height, after any slide still running has been finished.
void slideBar(Node& bar, float y) {
    RectTransform* rect = RectTransform::of(bar);
    if (!rect) return;
    // Two slides would otherwise drive the same axis. If a show interrupts a hide, the bar jumps
    // to 140 and then slides back to 0.
    tween::complete(*rect);
    tween::anchorPosAxis(*rect, 1, y, kBarSlide);
}
} // namespace

// The strings are the names by which members are looked up, so they must stay as they are even if
// a member is renamed.
void NSSceneUIManager::describe(Type<NSSceneUIManager>& type) {
    type.field("nSPrectice", &NSSceneUIManager::nSPrectice)
        .field("topContentNodeTrans", &NSSceneUIManager::topContentNodeTrans)
        .field("nsLayer", &NSSceneUIManager::nsLayer)
        .field("titleLb", &NSSceneUIManager::titleLb)
        .field("playBtnImg", &NSSceneUIManager::playBtnImg)
        .method("OnPlayAndStopClick", &NSSceneUIManager::OnPlayAndStopClick)
        .method("OnResetBtnClick", &NSSceneUIManager::OnResetBtnClick)
        .method("OnBackBtnClick", &NSSceneUIManager::OnBackBtnClick)
        .method("OnTunerClick", &NSSceneUIManager::OnTunerClick);
}

void NSSceneUIManager::onCreated() {
    ScreenResolution::SetAppropriateResolution(true);
    if (nSPrectice) nSPrectice->initAudioWarp();
    if (Node* result = node().scene() ? node().scene()->findByName("resultParent") : nullptr)
        result->setParent(&node(), false);
}

void NSSceneUIManager::onFirstFrame() {
    isPlaying = false;
    // The song record has to be filled before this scene's first frame, since its addresses and
    // title are read once here.
    const StavePracticeData& song = StavePracticeData::Instance();
    if (nSPrectice) {
        nSPrectice->initData(song.qvt_url, song.mp3_url2, "");
        nSPrectice->resetShowStyle(NSShowStyle::MusicScore);
    }
    if (nsLayer) {
        nsLayer->CombineTrack(1);
        nsLayer->setEnableSelectBeat(true);
    }
    if (Text* t = titleLb ? titleLb->get<Text>() : nullptr) t->setText(song.scoreName);
    // Closing the result panel does the same as the reset button, so the next tap on play takes
    // the play branch.
    ResultData::Instance().onClosePanelCallback = bind(this, [this] {
        if (nSPrectice) nSPrectice->Reset();
        isPlaying = false;
        ShowTopContentNodeTrans();
        setPlayPicture(playSp);
    });
    setPlayPicture(playSp);
}

void NSSceneUIManager::setPlayPicture(const std::string& picture) {
    if (playBtnImg) showKitIcon(playBtnImg->find("icon"), picture);
}

void NSSceneUIManager::OnPlayAndStopClick() {
    if (!nSPrectice) return;
    // The flag is this class's own and is not asked of the practice object, so code that stops
    // playback must clear it, or the next tap would pause instead of play.
    if (isPlaying) {
        nSPrectice->BranchPause();
        setPlayPicture(playSp);
        isPlaying = false;
        ShowTopContentNodeTrans();
    } else {
        nSPrectice->BranchPlay();
        setPlayPicture(pauseSp);
        isPlaying = true;
        HideTopContentNodeTrans();
    }
}

void NSSceneUIManager::OnResetBtnClick() {
    if (nSPrectice) nSPrectice->Reset();
    isPlaying = false;
    setPlayPicture(playSp);
    ShowTopContentNodeTrans();
}

void NSSceneUIManager::OnBackBtnClick() { ZqSceneManager::Instance()->BackScene(); }

void NSSceneUIManager::OnTunerClick() {
    // Pauses rather than resets before the tuner scene opens.
    if (nSPrectice) nSPrectice->BranchPause();
    setPlayPicture(playSp);
    isPlaying = false;
    ShowTopContentNodeTrans();
    ZqSceneManager::Instance()->Open("KalimbaTunerScene", "");
}

void NSSceneUIManager::ShowTopContentNodeTrans() {
    if (!topContentNodeTrans) return;
    slideBar(*topContentNodeTrans, 0);
}

void NSSceneUIManager::HideTopContentNodeTrans() {
    if (!topContentNodeTrans) return;
    slideBar(*topContentNodeTrans, kBarHidden);
}

} // namespace pellomar
