// The controls of the lesson screen: its bars, the organisation overlay, play and pause of the lesson and of its
// branches, and the game button over mini-games.
#include "lesson/player/zezerizuz.h"

#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/user_helper.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/panels/org_course_content.h"
#include "platform/anim/tween.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/node_active.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

namespace {
// Shows and hides the lesson's bars and the game button, and holds or resumes whatever is running,
// the main timeline or a branch. A press of play first goes through toggleRunning, which deals
// with a branch or a running lesson; only if that declines is the player started. The pausing and
// resuming methods set the running flags in LessonPlayer and then call setPlayControlStatus, which
// redraws the icon and the bars. Over a game that call also lets ResetGamePlayBtnStatus compare
// the flags with the game button, so the flags have to be right before the controls are refreshed.
constexpr const char* kTag = "ZEZErizuz";
} // namespace

// ---- Bars and buttons

void ZEZErizuz::changeControlNodeStatus(bool bVisible) {
    Log::i(kTag, "changeControlNodeStatus___________________" + std::string(bVisible ? "True" : "False"), false);
    BITBranchTimelineLayer* layer = branchTimelineLayer_.get();
    // In a game the argument has no say: setPlayControlStatus passes false, and the bars still
    // come if the game is held.
    const bool inGame = layer && layer->isInGame();
    // Over a game the bars come exactly while it stands still, and what of its play lies under them steps aside;
    // the top bar's back is then the way out.
    const bool visible = inGame ? !layer->isGamePlaying() : bVisible;
    // Switched before the rectangles are collected, because a bar is measured only while it is
    // active in the hierarchy.
    setActive(controlContentNode, visible);
    if (inGame) {
        std::vector<Rect> bars;
        for (const Ref<Node>& bar : {topControlNode, bottomControlNode})
            if (visible && bar && bar->activeInHierarchy()) bars.push_back(screenRectOf(*bar));
        // The list is handed over even when it is empty, which tells the layer that no bar covers
        // the game now.
        layer->clearForBars(bars);
    }
    if (visible) setActive(gameBackObj, false);
    if (IsORGTeacher()) OnSetContentVisible(visible);
}

void ZEZErizuz::OnCreateORGContent() {
    // A second call does nothing while the overlay exists, so callers need not check first.
    if (orgCourseContent || !ApplicationData::Instance().isShowEvaluation) return;
    // An organisation opens a lesson for one of its classes; the class is what the teacher evaluates.
    const SceneParams& params = ZqSceneManager::Instance()->currentParamsDict();
    if (auto it = params.find("classId"); it != params.end() && !it->second.empty())
        LessonData::Instance().org_classId = it->second;
    orgCourseContent = Ref<ORGCourseContent>(ORGCourseContent::Create(node()));
    if (!orgCourseContent) return;
    orgCourseContent->zezErizuz = Ref<ZEZErizuz>(this);
    // Starts hidden. From here on changeControlNodeStatus shows and hides it along with the bars,
    // for a teacher only.
    orgCourseContent->node().setActive(false);
    // Depends on the class id stored above, so the button stays disabled when neither the scene
    // parameters nor LessonData name a class.
    orgCourseContent->SetEvaluateBtnEnable(!LessonData::Instance().org_classId.empty());
}

void ZEZErizuz::OnSetContentVisible(bool show) {
    if (orgCourseContent) orgCourseContent->node().setActive(show);
}

void ZEZErizuz::FreeORGContent() {
    // The node is destroyed first and the reference dropped after it. OnCreateORGContent tests
    // that reference and can then build a new overlay.
    if (orgCourseContent) pellomar::destroy(orgCourseContent->node());
    orgCourseContent.reset();
}

bool ZEZErizuz::IsORGTeacher() const {
    return ApplicationData::Instance().isOrganisation() && UserHelper::Instance().profile().identity != 0;
}

// Turns the bars to the opposite of what they are now. A missing content node counts as hidden.
void ZEZErizuz::onContentClick() { changeControlNodeStatus(!(controlContentNode && controlContentNode->activeSelf())); }

void ZEZErizuz::setPlayControlStatus(bool isPlay, bool isAnimation) {
    Log::i(kTag,
           std::string("setPlayControlStatus______________") + (isPlay ? "True" : "False") + " " +
               (isAnimation ? "True" : "False"),
           false);
    // The icon shows what a press will do, so running play gets the pause picture. If that sprite
    // is missing, the old picture stays.
    if (const auto& look = isPlay ? bitPauseSprite : bitPlaySprite; playIconImage && look)
        playIconImage->setSprite(look);
    const bool inGame = branchTimelineLayer_ && branchTimelineLayer_->isInGame();
    // A countdown left from an earlier play is stopped on every call. Otherwise a lesson paused
    // within kBarsStay seconds would lose its bars while it stands still.
    if (hideBars_.valid()) stopRoutine(hideBars_);
    hideBars_ = {};
    if (inGame) {
        changeControlNodeStatus(false);
        // The bars' play button plays and holds the game too: the game's own button follows.
        ResetGamePlayBtnStatus();
    } else if (isPlay) hideBars_ = startRoutine(delayHiddenControlerNode(), "delayHiddenControlerNode");
    setActive(topControlNode, true);
    // A practice's number grows above the bar, where a held game keeps its lowest row: over a game it stays small.
    _showAllBranchDot(!isPlay && !inGame, isAnimation);
}

Routine ZEZErizuz::delayHiddenControlerNode() {
    co_await wait::seconds(kBarsStay);
    changeControlNodeStatus(false);
}

void ZEZErizuz::beforePlay() {
    setActive(helpButtonObj, false);
    setActive(reStartButtonObj, false);
    setActive(speedPanel, false);
}

// The way back goes with the play button and not with the pause button: it is offered while the
// game is held.
void ZEZErizuz::showGameControl(bool pause, bool play) {
    setActive(gamePauseObj, pause);
    setActive(gamePlayObj, play);
    setActive(gameBackObj, play);
}

void ZEZErizuz::setVideoButtonActive(bool active) { setActive(videoBuutonObj, active); }
void ZEZErizuz::setExpandButtonActive(bool active) { setActive(expandButtonObj, active); }

void ZEZErizuz::setHelpTeacher(bool showGetHelp, const std::string&) { player_->showGetHelp = showGetHelp; }

// Returns true when the press has been used up by holding or resuming something. False means that
// nothing was running, and OnPlayButtonClick goes on to start the lesson.
bool ZEZErizuz::toggleRunning() {
    LessonPlayer& p = *player_;
    const bool overlayOpen = branchTimelineLayer_ && branchTimelineLayer_->node().activeSelf();
    // A branch of type 1 runs in stavePratice and not in the layer, so it counts even while the
    // layer is closed. Any other branch needs the layer open; without it the press falls through
    // to the main timeline.
    if (p._inBranchTimeLine && (overlayOpen || p._branchTimeLineType == 1)) {
        if (p._branchTimeLinePlaying) BranchPause(true);
        else BranchPlay(true);
        return true;
    }
    if (!p._masterTimeLinePlaying) return false;
    Pause(true);
    return true;
}

void ZEZErizuz::OnPlayButtonClick() {
    LessonPlayer& p = *player_;
    if (toggleRunning()) return;
    // After the end, play means from the beginning: playAgainCallback rewinds before the player
    // starts.
    if (ended_) {
        ended_ = false;
        playAgainCallback();
    }
    p.Play(true);
}

// Only ever holds and never resumes, unlike toggleRunning. A second call changes nothing, which
// matters when OnBackButton has already paused and the confirmed answer leads to
// OnBackButtonClick.
void ZEZErizuz::doPause() {
    LessonPlayer& p = *player_;
    if (p._inBranchTimeLine) {
        if (p._branchTimeLinePlaying) BranchPause(true);
    } else if (p._masterTimeLinePlaying) {
        Pause(true);
    }
}

// The counterpart of doPause: what already runs is left alone, and it does not rewind a lesson
// that has ended.
void ZEZErizuz::doPlay() {
    LessonPlayer& p = *player_;
    if (p._inBranchTimeLine) {
        if (!p._branchTimeLinePlaying) BranchPlay(true);
    } else if (!p._masterTimeLinePlaying) {
        p.Play(true);
    }
}

void ZEZErizuz::Pause(bool setControlAnimation) {
    LessonPlayer& p = *player_;
    Log::i(kTag, "=========== ZIR Pause at CurrentTimeMs=" + std::to_string(p._curPlayTime), false);
    // The help button gives way to the tuner, whether the tuner runs as the current branch or
    // inside the branch layer.
    const bool tunerShowing = (p.curBranchType == ResourceType_Tuner && p._inShowBranchTimeLine) ||
                              (branchTimelineLayer_ && branchTimelineLayer_->isTunerShowing());
    setActive(helpButtonObj, !tunerShowing && p.showGetHelp);
    setActive(reStartButtonObj, false);
    // Cleared before setPlayControlStatus is called, since over a game the button is chosen from
    // this flag.
    p._masterTimeLinePlaying = false;
    if (_mediaPlayer) {
        // Paused first and read afterwards, so the kept position is the one at which the video
        // really stands.
        _mediaPlayer->pause();
        keepPausedPosition();
    }
    p.PauseAllObjects();
    setPlayControlStatus(false, setControlAnimation);
    // A branch that still counts as running is held as well. Its flag is cleared on the way, so a
    // later pause does not hold it again.
    if (p._inBranchTimeLine && p._branchTimeLinePlaying) BranchPause(true);
}

void ZEZErizuz::keepPausedPosition() {
    if (_mediaPlayer) player_->_curPlayTime = static_cast<int>(_mediaPlayer->currentTimeMs());
}

void ZEZErizuz::BranchPause(bool anim) {
    Log::i(kTag, "=========== ZIR Branch Pause", false);
    doBranchPause();
    setPlayControlStatus(false, anim);
}

void ZEZErizuz::BranchPlay(bool anim) {
    Log::i(kTag, "=========== ZIR Branch Play", false);
    doBranchPlay();
    setPlayControlStatus(true, anim);
}

void ZEZErizuz::doBranchPause() {
    LessonPlayer& p = *player_;
    setActive(helpButtonObj, false);
    p._branchTimeLinePlaying = false;
    BITBranchTimelineLayer* layer = branchTimelineLayer_.get();
    // Type 0 only holds the layer, if that is open, and returns before the restart button is
    // offered.
    if (p._branchTimeLineType == 0) {
        if (layer && layer->node().activeSelf()) layer->BranchPause();
        return;
    }
    // Type 2 is held through the layer and type 1 through stavePratice. Both then get the restart
    // button, whose label depends on whether the branch demonstrates or practises; any other
    // subtype keeps the label it had.
    if (p._branchTimeLineType == 2 && layer) layer->BranchPause();
    if (p._branchTimeLineType == 1 && stavePratice) stavePratice->BranchPause();
    setActive(reStartButtonObj, true);
    if (p.curBranchSubType == BITEventType_Show && reStartTipText) reStartTipText->setText("重新示范");
    if (p.curBranchSubType == BITEventType_Play && reStartTipText) reStartTipText->setText("重新练习");
}

void ZEZErizuz::doBranchPlay() {
    LessonPlayer& p = *player_;
    setActive(helpButtonObj, false);
    setActive(reStartButtonObj, false);
    p._branchTimeLinePlaying = true;
    BITBranchTimelineLayer* layer = branchTimelineLayer_.get();
    // Resuming sends type 1 to stavePratice and all other types to the layer, and only while the
    // layer is open. The running flag is set in any case.
    if (p._branchTimeLineType != 1 && layer && layer->node().activeSelf()) layer->BranchPlay();
    if (p._branchTimeLineType == 1 && stavePratice) stavePratice->BranchPlay();
}

// ---- The game button over mini-games

void ZEZErizuz::initGameContrl() {
    // The height is changed before the positions are read below, so both ends of the button's path
    // are taken from the final layout.
    if (ScreenResolution::isiPhoneX() && gamePlayObj) GameObjectPanelExtend::setContentSizeY(*gamePlayObj, 90);
    // The places of the play and the pause button become the two ends of the path along which the
    // game button travels.
    if (gamePlayObj) startV2 = GameObjectPanelExtend::getPosition(*gamePlayObj);
    if (gamePauseObj) endV2 = GameObjectPanelExtend::getPosition(*gamePauseObj);
    startPosY = startV2.y;
    endPosY = endV2.y;
}

// Puts the button at the start of its path and crossfades its two icons. With pauseLook 1 the
// background and the pause icon go from 0 to 1 while the play icon goes from 1 to 0; with 0 it
// runs the other way. The images and gamePlayObj must exist, which both callers test beforehand.
void ZEZErizuz::fadeGameButton(glm::vec2 from, float pauseLook) {
    // Tweens from an earlier press are finished first, so they do not pull against the new start
    // values.
    for (Graphic* g : {static_cast<Graphic*>(bgImg.get()), static_cast<Graphic*>(playImg.get()),
                       static_cast<Graphic*>(pauseImg.get())})
        tween::complete(*g);
    tween::complete(*gamePlayObj);
    GameObjectPanelExtend::setPosition(*gamePlayObj, from.x, from.y);
    GameObjectPanelExtend::setAlpha(bgImg->node(), 1 - pauseLook);
    GameObjectPanelExtend::setAlpha(pauseImg->node(), 1 - pauseLook);
    GameObjectPanelExtend::setAlpha(playImg->node(), pauseLook);
    tween::fade(*bgImg, pauseLook, animDur);
    tween::fade(*pauseImg, pauseLook, animDur);
    tween::fade(*playImg, 1 - pauseLook, animDur);
}

void ZEZErizuz::showGamePauseBtnAnim() {
    Log::E(kTag, "------ showGamePauseBtnAnim", false);
    // The node that moves is gamePlayObj, which carries both icons. It travels to the place of the
    // pause button and changes its look on the way; gamePauseObj takes over only on arrival.
    setActive(gamePlayObj, true);
    setActive(gamePauseObj, false);
    setActive(gameBackObj, false);
    if (!gamePlayObj || !bgImg || !playImg || !pauseImg) return;
    fadeGameButton(startV2, 1);
    if (auto* rect = RectTransform::of(*gamePlayObj))
        tween::anchorPos(*rect, endV2, animDur).onComplete(bind(this, [this] {
            setActive(gamePauseObj, true);
            setActive(gamePlayObj, false);
        }));
}

// Moves the button back to the play look. With onlyResetStatus the play has already stopped and
// just the button follows; without it this call also holds the branch and refreshes the controls.
void ZEZErizuz::showGamePlayBtnAnim(bool onlyResetStatus) {
    Log::E(kTag, "------ showGamePlayBtnAnim", false);
    setActive(gamePauseObj, false);
    setActive(gamePlayObj, true);
    // Where the bars do not come over the held practice, the way out stands where its pause button was.
    const bool barsCome = (branchTimelineLayer_ && branchTimelineLayer_->isInGame()) ||
                          (controlContentNode && controlContentNode->activeSelf());
    setActive(gameBackObj, !barsCome);
    if (!gamePlayObj || !bgImg || !playImg || !pauseImg) return;
    fadeGameButton(endV2, 0);
    // The game stops at once, while the bars wait until the button has arrived.
    if (!onlyResetStatus) doBranchPause();
    if (auto* rect = RectTransform::of(*gamePlayObj))
        tween::anchorPos(*rect, startV2, animDur).onComplete(bind(this, [this, onlyResetStatus] {
            // Left out on a mere reset, because that one comes from setPlayControlStatus by way of
            // ResetGamePlayBtnStatus and would call back into it.
            if (!onlyResetStatus) setPlayControlStatus(false, true);
        }));
    tag1 = 1;
    startRoutine(afterSeconds(1.6f, bind(this, [this] {
                                  if (backButtonnObj) tag1 = 0;
                              })));
}

void ZEZErizuz::onGamePlayClick() {
    OnPlayButtonClick();
    showGamePauseBtnAnim();
}

void ZEZErizuz::onGamePauseClick() { showGamePlayBtnAnim(false); }

void ZEZErizuz::ResetGamePlayBtnStatus() {
    const LessonPlayer& p = *player_;
    const bool playing = p._masterTimeLinePlaying || p._branchTimeLinePlaying;
    // Acts only when the button shown disagrees with the flags. If play is running and
    // gamePauseObj is already active, nothing moves.
    if (playing && !(gamePauseObj && gamePauseObj->activeSelf())) showGamePauseBtnAnim();
    else if (!playing && !(gamePlayObj && gamePlayObj->activeSelf())) showGamePlayBtnAnim(true);
}

Routine ZEZErizuz::afterSeconds(float seconds, Callback<void()> action) {
    co_await wait::seconds(seconds);
    if (action) action();
}

} // namespace pellomar
