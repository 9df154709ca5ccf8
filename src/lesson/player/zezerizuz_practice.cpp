// The practices of a lesson from the screen's side: opening one for the panel between practices, what happens when
// one hands control back, the buttons of an open practice, and the rule that keeps the learner from moving past a
// practice that is not passed yet.
#include "lesson/player/zezerizuz.h"

#include "bridge/host/native_bridge_helper.h"
#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/state/user_helper.h"
#include "core/tools/device_services.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/panels/event_node_scroll.h"
#include "lesson/resources/lesson_components.h"
#include "platform/scene/node_active.h"
#include "platform/scene/routine.h"
#include "platform/ui/controls/slider.h"
#include "platform/video/media_player.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ZEZErizuz";
constexpr const char* kNotPassed = "通过本练习，才能继续学习本课后面的内容。";
constexpr const char* kPassFirst = "请先通过本练习，才能继续学习后面的内容！";

} // namespace

// Ends a branch practice in one of three ways. A click on the timeline rebuilds the objects at the
// current time and returns with nothing stored and no play. A practice that must be passed and was
// not shows the tip and keeps the lesson stopped. Otherwise the lesson plays on, and the pass is
// stored when needPass asked for one.
void ZEZErizuz::onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) {
    LessonPlayer& p = *player_;
    // The practice index counts within the current item in combine mode, while book_ and
    // branchPracticeObj are keyed by the index over the whole lesson, so it is converted first.
    const int key = p.isCombineMode ? p.items.subIndex2AllIndex(p.items.currentItemIndex, p._currentPracticeIndex)
                                    : p._currentPracticeIndex;
    // The branch flags are cleared before any of the exits below, so that none of them leaves the
    // lesson marked as inside a practice.
    leaveBranchState();
    if (timelineClick) {
        p.resetObjectsStatus(p._curPlayTime);
        return;
    }
    if (needPass && !passed) {
        p.resetObjectsStatus(p._curPlayTime);
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kNotPassed);
        setPlayControlStatus(false, false);
        return;
    }
    if (needPass && passed) {
        Log::E(kTag, "onBranchBackCallBack_______________________" + std::to_string(passStatus), false);
        storePracticePass(key, passStatus);
        if (ApplicationData::Instance().appType != Appersion::OrganizationNursery) checkAndSendLessonComplete();
    }
    p.Play(true);
}

// Undoes what showBranchPractice and showStavePractice set up: the three branch flags go down
// together, the video content comes back, and the buttons of the practice are hidden.
// practiceOnScreen and leaveBranch read _inBranchTimeLine, so a flag left up would keep the event
// list hidden.
void ZEZErizuz::leaveBranchState() {
    LessonPlayer& p = *player_;
    p.curBranchSubType = BITEventType_Hidden;
    p._inBranchTimeLine = p._inShowBranchTimeLine = p._branchTimeLinePlaying = false;
    changeControlNodeStatus(true);
    setActive(videoContentNode_, true);
    setActive(expandButtonObj, false);
    setActive(videoBuutonObj, false);
    setActive(gamePlayObj, false);
    setActive(gamePauseObj, false);
}

// Records a pass under the lesson-wide event index: in book_ for this session, in prefs for later
// ones, and in the colour of the dot. The three parts are independent, so a key unknown to one of
// them is passed over there and still handled by the others. A passStatus of 0 is a clean pass,
// any other value one with a fault.
void ZEZErizuz::storePracticePass(int key, int passStatus) {
    if (auto it = book_._practiceEventPassedDict.find(key); it != book_._practiceEventPassedDict.end()) {
        // A skip passes the practice as the lesson's rules ask, but the end card tells it from one played; a skip of
        // one already passed changes nothing.
        const bool skipped = branchTimelineLayer_ && branchTimelineLayer_->closingBySkip();
        if (!skipped) book_.skippedPractices.erase(key);
        else if (!it->second) book_.skippedPractices.insert(key);
        // Set after the skip test above, which needs to know whether the practice had been passed
        // before this time.
        it->second = true;
        SetCurrentEventItem(key, 3, false);
    }
    if (const int n = book_.practiceNumber(key); n > 0) {
        const std::string statusKey = practiceStatusKey(UserHelper::Instance().UID(), LessonData::Instance().lessonId);
        const std::string text = progressAfterPass(prefs::GetString(statusKey), book_._allPracticeCount, n);
        Log::i(kTag, "PracticeStatusKey = " + std::to_string(key) + "  value= " + text, false);
        prefs::SetString(statusKey, text);
        // The count does not go down when an earlier practice is repeated: passing number 2 after
        // number 4 leaves it at 4.
        book_.passedCount = std::max(book_.passedCount, n);
        prefs::Save();
        // The key ends with the number of practices and the number of this one, so practice 2 of 5
        // is stored under the status key plus "-5-2". storedProgress reads the same form, and the
        // two must change together.
        const std::string practiceKey =
            statusKey + "-" + std::to_string(book_._allPracticeCount) + "-" + std::to_string(n);
        // A clean pass stays; a pass with a fault is kept until a clean one comes.
        if (prefs::GetInt(practiceKey, -1) != 0) prefs::SetInt(practiceKey, passStatus);
        prefs::Save();
    }
    if (auto dot = branchPracticeObj.find(key); dot != branchPracticeObj.end() && dot->second)
        _setDotColor(*dot->second, passStatus != 0 ? DotColour::Red : DotColour::Green);
}

// With needPass false no pass is stored, and with timelineClick false the lesson goes back to
// playing.
void ZEZErizuz::onPracticeBack() {
    Log::i(kTag, "onPracticeBack____________________", false);
    onBranchBackCallBack(false, true, false, 0);
}

// Closes the practice of an item and moves the lesson on. For the last item, index 2 of 3 for
// instance, last is handed over as timelineClick, so that the callback returns before it starts
// play, and the lesson is paused instead. The item badges are refreshed at the end because they
// are drawn from isFinished.
void ZEZErizuz::onPracticeFinish() {
    LessonPlayer& p = *player_;
    const bool last = p.items.currentItemIndex + 1 == p.items.itemTopicCount;
    onBranchBackCallBack(false, true, last, 0);
    if (last) Pause(false);
    onItemLessonEnd(true);
    updateCombineItemLessonForSlider();
}

// Starts play after a transfer, unless the gesture tips are still visible or the master timeline
// is already running.
void ZEZErizuz::onTransferLoaded() {
    Log::i(kTag, "onTransferLoaded____________________", false);
    if (!(gestureTipsObj && gestureTipsObj->activeInHierarchy()) && !player_->_masterTimeLinePlaying)
        player_->Play(false);
}

void ZEZErizuz::showBranchPractice(BITResourcePtr res) {
    if (!res) return;
    LessonPlayer& p = *player_;
    IBITResourceObject* object = p.objectFor(res->type);
    p.curBranchSubType = BITEventType_Play;
    if (branchTimelineLayer_)
        branchTimelineLayer_->ShowPractice(objectContentNode(), object, res,
                                           bind(this, &ZEZErizuz::onBranchBackCallBack), 1);
    // The type tells the other methods who owns the open practice. leaveBranch closes type 0
    // through branchTimelineLayer_ and type 1 through stavePratice, and OnReStartButtonClick
    // answers type 2 with BranchPlay(true) instead of a call to stavePratice.
    p._branchTimeLineType = 0;
    if (res->type == ResourceType_DrumGamePractice || res->type == ResourceType_DrumStavePractice ||
        res->type == ResourceType_MusicalNotationVideo) {
        p._branchTimeLineType = 2;
        p.curBranchType = res->type;
    }
    p._branchTimeLinePlaying = p._inBranchTimeLine = true;
    // The branch starts one second after the practice is shown, while the flags above already
    // count it as open.
    startRoutine(afterSeconds(1, bind(this, [this] { BranchPlay(false); })));
}

void ZEZErizuz::showStavePractice(BITResourcePtr res) {
    if (!res) return;
    LessonPlayer& p = *player_;
    if (stavePratice) {
        BITEvent none;
        stavePratice->ShowAsBranchTimeline(objectContentNode(), p.objectFor(res->type), res, none,
                                           bind(this, &ZEZErizuz::onBranchBackCallBack),
                                           LessonData::Instance().getCurrentLessonId(), false);
        stavePratice->setPlayStatesChange(bind(this, &ZEZErizuz::onBranchPlayStatesChange));
    }
    // The video button is shown and the lesson's video content hidden for as long as the stave
    // practice is open; leaveBranchState reverses both.
    setActive(videoBuutonObj, true);
    if (videoContentNode_ && videoContentNode_->activeSelf()) videoContentNode_->setActive(false);
    p._branchTimeLineType = 1;
    p._branchTimeLinePlaying = p._inBranchTimeLine = true;
    if (res->type == ResourceType_VideoStaveInternal || res->type == ResourceType_VideoStaveExternal)
        setActive(expandButtonObj, false);
    p.curBranchSubType = BITEventType_Play;
    BranchPlay(false);
}

// Sets the practice material of one item. A negative practiceMid is ignored, and so is an index
// past the end. A negative index means the first item that is not finished, and if all are
// finished nothing changes.
void ZEZErizuz::updateCurrentPracticeRes(int practiceMid, int index) {
    if (practiceMid < 0) return;
    auto& items = player_->items.playerDataArr;
    if (index >= 0) {
        if (index < static_cast<int>(items.size()))
            items[static_cast<std::size_t>(index)].curPracticeMaterialId = practiceMid;
        return;
    }
    for (ZEZErizuzData& item : items)
        if (!item.isFinished) {
            item.curPracticeMaterialId = practiceMid;
            return;
        }
}

// The reported state is not used: a change of play state inside the stave practice is handled as a
// press of the lesson's play button, after which the controls are refreshed.
void ZEZErizuz::onBranchPlayStatesChange(bool) {
    OnPlayButtonClick();
    changeControlNodeStatus(true);
    ResetGamePlayBtnStatus();
}

void ZEZErizuz::OnReStartButtonClick(Node&, PointerEvent&) {
    LessonPlayer& p = *player_;
    if (p._branchTimeLineType != 2) {
        if (stavePratice) stavePratice->OnReplayButtonClick();
        return;
    }
    // The drum and notation video practices of the overlay offer no restart to the lesson layer: the branch plays on.
    Log::i(kTag, "重新开始 " + std::to_string(p.curBranchType), false);
    BranchPlay(true);
}

void ZEZErizuz::OnVideoButtonClick() {
    if (player_->curBranchType == ResourceType_MusicalBasisGame) {
        Log::i(kTag, "录制按钮 " + std::to_string(player_->curBranchType), false);
        if (BITBranchTimelineLayer* layer = branchTimelineLayer_.get()) layer->onVideoButtonClick();
        return;
    }
    if (stavePratice) stavePratice->OnVideoRecordButtonClick();
}

void ZEZErizuz::OnExpandButtonClick() {
    if (stavePratice) stavePratice->OnExpandButtonClick();
}

bool ZEZErizuz::_checkEventHasBranchRecognize(int index) const {
    return followedByRecognition(player_->getAllEventArr(), index);
}

// Returns true when the lesson may go on from the current time. On false the move has already been
// corrected: _curPlayTime, the time label and the objects are back at the blocking practice, so
// the caller just has to stop. With goPlay false the slider and the video are moved there too.
bool ZEZErizuz::_checkPractivePassStatus(bool goPlay, int itemIndex) {
    LessonPlayer& p = *player_;
    if (NativeBridgeHelper::isNativeDebugBuild() ||
        (prefs::HasKey("isBITDragMode") && prefs::GetInt("isBITDragMode") == 1) || p.bIsTeacher)
        return true;
    // The blocking rule works on lesson-wide time, so in combine mode the time within the item is
    // converted first.
    const int ms = p.isCombineMode ? p.items.subTime2AllTime(p._curPlayTime, itemIndex) : p._curPlayTime;
    if (p.isPreview || LessonData::Instance().completed || book_._practiceTimesArr.empty()) return true;
    // While the lesson plays on, a practice whose event has not fired yet is one it is coming to.
    const int next =
        p.isCombineMode ? p.items.subIndex2AllIndex(p.items.currentItemIndex, p._curEventIndex) : p._curEventIndex;
    const auto target = book_.blockingTarget(p.getAllEventArr(), ms, goPlay && !p._eventsEnd, next);
    if (!target) return true;
    // While the slider is held the check can run for many small moves, so the tip comes once per
    // hold. OnSliderPointerDown clears passTipShown_ for the next one. Without a hold, every
    // refusal shows it.
    if (!sliderHeld_ || !passTipShown_) Tipsmanager::Instance().ShowTips(TipType::none, &node(), kPassFirst);
    passTipShown_ = true;
    const float duration = p.getDuration();
    if (p.isCombineMode) {
        int k = 0;
        // The target is lesson time, but _curPlayTime counts within an item in combine mode. The
        // slider, the label and seekTo below still take the lesson-wide value.
        p._curPlayTime = p.items.allTime2SubTime(*target, k);
        if (!goPlay) {
            setSliderValue(duration > 0 ? static_cast<float>(*target) / duration : 0);
            p.seekTo(*target, false, false);
        }
    } else {
        p._curPlayTime = *target;
        if (!goPlay) {
            setSliderValue(duration > 0 ? static_cast<float>(*target) / duration : 0);
            if (_mediaPlayer) _mediaPlayer->seek(*target);
        }
    }
    if (goPlay && p._masterTimeLinePlaying) Pause(false);
    showPlayTime(*target);
    p.resetObjectsStatus(p._curPlayTime);
    return false;
}

// ---- The screen transition

void ZEZErizuz::keepPictureBeforeTransition() {
    // The whole screen as it is, before the practice covers it.
    pictureBeforeTransition_ = DeviceServices::CaptureScreen(Rect{});
}

// Fades from the kept picture to the practice and then calls done. If either transition node is
// missing there is no fade: the picture is dropped and done runs at once, so the caller's next
// step does not depend on the nodes being there.
void ZEZErizuz::runTransition(Callback<void()> done) {
    if (!TransitionViewQuad || !TransitionViewBG) {
        pictureBeforeTransition_ = nullptr;
        if (done) done();
        return;
    }
    TransitionAnimation* fade = node().get<TransitionAnimation>();
    if (!fade) fade = &node().add<TransitionAnimation>();
    // A fade still running on this component is stopped before the new one starts on the same two
    // nodes.
    fade->Stop();
    // Without a picture (nothing could be drawn) the fade goes through black alone.
    fade->DoTransition(std::move(pictureBeforeTransition_), nullptr,
                       bind(this,
                            [this, done] {
                                // The transition nodes are hidden before done runs, so that they
                                // no longer cover whatever it shows.
                                setActive(TransitionViewQuad, false);
                                setActive(TransitionViewBG, false);
                                if (done) done();
                            }),
                       *TransitionViewQuad, *TransitionViewBG);
}

} // namespace pellomar
