/*
 * Runs the screen of a media-block lesson: taps, slider moves and video events come in here and
 * become changes to the player's current event index and merged play time. The merged time counts
 * from the start of the whole lesson, while the video player counts from the start of its own
 * file, so a material's timeNode is subtracted before a seek. Moving to an event and firing it are
 * separate steps: the index changes first, then doBITEvent opens the material. Two flags decide
 * what the next press of play means: isFinishPlaying says the current video is over,
 * isPlayCurIndex says the current event has still to be opened.
 */
#include "lesson/player/rozeriruzuzid_uvaviv.h"

#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/timing/time_util.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/panels/event_node_scroll.h"
#include "lesson/resources/lesson_components.h"
#include "lesson/views/image_views.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/node_active.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/video/media_player.h"
#include "ui/input/listeners.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <cstdlib>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ROZEriruZuzidUvaviv";

// A null material counts as no video, so callers may pass the result of GetCurRes unchecked and
// use the material once this returns true.
bool isVideo(const BITMediaBlockResourcePtr& r) { return r && r->type == ResourceType_Video; }
} // namespace

void ROZEriruZuzidUvaviv::describe(Type<ROZEriruZuzidUvaviv>& type) {
    // The method is registered under a string, so callers that go by name depend on this spelling
    // and on the single bool argument.
    type.method("OnFFREWButtonClick", &ROZEriruZuzidUvaviv::OnFFREWButtonClick);
}

// The screen is passed twice, once as the lesson player's screen and once as the media-block
// shell. The player keeps a reference to the shell, so the screen must outlive it.
std::unique_ptr<LessonPlayer> ROZEriruZuzidUvaviv::makePlayer() {
    return std::make_unique<MediaBlockPlayer>(*this, *this);
}

void ROZEriruZuzidUvaviv::onCreated() {
    ZEZErizuz::onCreated();
    // Each lookup accepts a missing parent and leaves an empty reference, which is why the
    // bindings below test each node first.
    ffBtnObj = Ref<Node>(bottomControlNode ? bottomControlNode->find("ffBtn") : nullptr);
    rewBtnObj = Ref<Node>(bottomControlNode ? bottomControlNode->find("rewBtn") : nullptr);
    audioBtnObj = Ref<Node>(objectContentNode_ ? objectContentNode_->find("AudioBtn") : nullptr);
    // Hidden until showAudioButton is asked to show it.
    setActive(audioBtnObj, false);
    nextStepObj = Ref<Node>(controlContentNode ? controlContentNode->find("nextStepButton") : nullptr);
    setActive(nextStepObj, false);
    if (audioBtnObj && !(PlatformUtil::isIpad() || PlatformUtil::isLearningMachine()))
        GameObjectPanelExtend::setPosition(*audioBtnObj, -183, -55);
    if (ffBtnObj) EventTriggerListener::Get(*ffBtnObj).onClick = bind(this, &ROZEriruZuzidUvaviv::OnFFButtonClick);
    if (rewBtnObj) EventTriggerListener::Get(*rewBtnObj).onClick = bind(this, &ROZEriruZuzidUvaviv::OnREWButtonClick);
    if (audioBtnObj)
        EventTriggerListener::Get(*audioBtnObj).onClick = bind(this, &ROZEriruZuzidUvaviv::OnAudioBtnClick);
    if (stavePraticeNode)
        EventTriggerListener::Get(*stavePraticeNode).onClick = bind(this, &ZEZErizuz::OnVideoContentClick);
}

void ROZEriruZuzidUvaviv::onFrame() {
    ZEZErizuz::onFrame();
    showNextStep();
}

void ROZEriruZuzidUvaviv::showNextStep() {
    // The way on beside "replay" stays exactly as long as the lesson waits at a video's end.
    const bool wait = waitsAfterVideo();
    // This runs every frame, so the node is touched only when its state really has to change.
    if (nextStepObj && nextStepObj->activeSelf() != wait) nextStepObj->setActive(wait);
}

// True only while the current material is a video that has finished, nothing is running or in a
// branch, and the lesson is neither ended nor closing. A finished flag left over while a picture
// is current does not count, because the material's type is checked too.
bool ROZEriruZuzidUvaviv::waitsAfterVideo() {
    MediaBlockPlayer& p = mediaBlock();
    return !ended_ && !closing_ && p.isFinishPlaying && isVideo(p.GetCurRes()) && !p._masterTimeLinePlaying &&
           !p._inBranchTimeLine && !p._inShowBranchTimeLine;
}

void ROZEriruZuzidUvaviv::onDestroyed() {
    // Set before the base class tears down, so that a practice returning during the teardown stops
    // in onBranchBackCallBack before it records a pass or fires an event.
    closing_ = true;
    ZEZErizuz::onDestroyed();
}

// ---- Play and pause

void ROZEriruZuzidUvaviv::OnPlayButtonClick() {
    MediaBlockPlayer& p = mediaBlock();
    // The order of the checks matters from here on: something running is toggled first, then an
    // unfinished video plays, then a waiting event opens, and only after that does the lesson move
    // on.
    if (toggleRunning()) return;
    const auto& events = p._bitEvents;
    if (events.empty() || p._curEventIndex < 0 || p._curEventIndex >= static_cast<int>(events.size())) return;
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (isVideo(m) && !p.isFinishPlaying) {
        p.Play(true);
        return;
    }
    // The index already stands on an event that was not opened, for instance after a tap in the
    // event list or when one practice follows another. Going on to the increment below would skip
    // it.
    if (isPlayCurIndex) {
        isPlayCurIndex = false;
        p.doBITEvent(events[static_cast<std::size_t>(p._curEventIndex)], p._curEventIndex);
        return;
    }
    // Checked before the increment, so the index stays within the event list.
    if (p.isLastEvent(p._curEventIndex)) {
        Log::E(kTag, "LessonPlayEnd~~~~~~", false);
        LessonPlayEnd();
        return;
    }
    // Read before the index moves: the views are reset to the time of the event being left, then
    // the new one is fired. With events at 0 and 60000 and index 0, the reset is to 0 and event 1
    // opens.
    const int at = events[static_cast<std::size_t>(p._curEventIndex)].absoluteTime;
    ++p._curEventIndex;
    p.isFinishPlaying = false;
    p.resetObjectsStatus(at);
    p.doBITEvent(events[static_cast<std::size_t>(p._curEventIndex)], p._curEventIndex);
    SetCurrentEventItem(p._curEventIndex, 2, false);
}

// Moves the index without firing the event or changing the play time; the caller does both. The
// previous view gets its exit animation only when both materials exist and their types differ. The
// index is not checked here, so the caller must pass a valid one.
void ROZEriruZuzidUvaviv::stepTo(int index, bool hidePrevious) {
    MediaBlockPlayer& p = mediaBlock();
    const int previous = p._curEventIndex;
    // GetCurRes follows _curEventIndex, so the old material has to be read before the index is
    // changed.
    const BITMediaBlockResourcePtr before = p.GetCurRes();
    p._curEventIndex = index;
    const BITMediaBlockResourcePtr now = p.GetCurRes();
    if (hidePrevious && index != previous && before && now && before->type != now->type)
        p.DoHidden(previous, kHideTime);
}

// Brings the video to _curPlayTime. If its file is already open the seek is immediate; otherwise
// the file is opened and the seek waits for the ReadyToPlay event. With a play time of 75000 and a
// material starting at 60000, the video goes to 15000.
void ROZEriruZuzidUvaviv::seekCurrentVideo() {
    MediaBlockPlayer& p = mediaBlock();
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (!isVideo(m) || !_mediaPlayer) return;
    const std::string path = p.GetCurLocalVideoPath();
    // The test for an empty path keeps a video without a local file from matching a player that
    // has nothing open.
    if (!path.empty() && path == _mediaPlayer->player().source()) {
        _mediaPlayer->seek(std::max(0, p._curPlayTime - m->timeNode));
        return;
    }
    if (path.empty()) Log::E(kTag, "！！！ 视频路径不存在 ：" + path, false);
    // Set before the open, so that the ready event finds the request however soon it comes.
    p.isNeedSeek = true;
    p.curPlayVideoIndex = p.GetVideoIndex(m->id);
    p.openBlockVideo(path);
}

// Goes to the last ten seconds of the previous material. The index must be above 0, which both
// callers check. A material at 60000 lasting 30000 is entered at 80000; one lasting 4000 would
// give 54000 and is held at 60000.
void ROZEriruZuzidUvaviv::stepBack() {
    MediaBlockPlayer& p = mediaBlock();
    stepTo(p._curEventIndex - 1, true);
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (!m) return;
    // Never before the material's own start: a short one has less than ten seconds.
    p._curPlayTime = std::max(m->timeNode, m->timeNode + m->duration - tenSecond);
    setSliderValue(p.fractionOf(p._curPlayTime));
    // A video can be entered near its end, so it is only sought; other materials have no such
    // position and are fired anew.
    if (isVideo(m)) seekCurrentVideo();
    else p.doBITEvent(p._bitEvents[static_cast<std::size_t>(p._curEventIndex)], p._curEventIndex);
}

// Within a video the step is ten seconds, and crossing either edge changes the material. For other
// materials the step is a whole event.
void ROZEriruZuzidUvaviv::OnFFREWButtonClick(bool isFF) {
    MediaBlockPlayer& p = mediaBlock();
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (!m) return;
    const int i = p._curEventIndex;
    const bool last = p.isLastEvent(i);
    if (isVideo(m)) {
        if (isFF) {
            p._curPlayTime += tenSecond;
            // Landing exactly on the end already counts as past it. In a video from 60000 to
            // 90000, a step from 85000 gives 95000, so the next event opens.
            if (p._curPlayTime < m->timeNode + m->duration) {
                if (_mediaPlayer) _mediaPlayer->seek(p._curPlayTime - m->timeNode);
            } else if (!last) {
                stepTo(i + 1, true);
                // The surplus of the step is dropped: the next material begins at its own start,
                // not 5000 into it.
                if (const BITMediaBlockResourcePtr next = p.GetCurRes()) p._curPlayTime = next->timeNode;
                p.doBITEvent(p._bitEvents[static_cast<std::size_t>(i + 1)], i + 1);
            } else {
                p._curPlayTime = m->timeNode + m->duration;
            }
        } else {
            p._curPlayTime -= tenSecond;
            // Reaching the start exactly also leaves the video: from 70000 in a video that starts
            // at 60000, the step goes back to the previous material unless this is the first.
            if (p._curPlayTime > m->timeNode) {
                if (_mediaPlayer) _mediaPlayer->seek(p._curPlayTime - m->timeNode);
            } else if (i == 0) {
                // Back to the start of the first video, never before it.
                p._curPlayTime = m->timeNode;
                if (_mediaPlayer) _mediaPlayer->seek(0);
            } else {
                stepBack();
                return;
            }
        }
        setSliderValue(p.fractionOf(p._curPlayTime));
        showPlayTime(p._curPlayTime);
    } else if (!isFF) {
        // There is nothing before the first material, so it is shown again from its beginning.
        if (i == 0) {
            p.doBITEvent(p._bitEvents.front(), 0);
        } else {
            stepBack();
            return;
        }
    } else if (!last) {
        stepTo(i + 1, true);
        p.doBITEvent(p._bitEvents[static_cast<std::size_t>(i + 1)], i + 1);
    }
    SetCurrentEventItem(p._curEventIndex, 2, false);
}

void ROZEriruZuzidUvaviv::OnAudioBtnClick(Node&, PointerEvent&) {
    MediaBlockPlayer& p = mediaBlock();
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    audio->StopMp3();
    // The slider decides which material is current, so the index is brought in line with it before
    // the sound is chosen.
    if (_videoSeekSlider) UpdateCurEventIndex(static_cast<int>(sliderValue() * p.getDuration()));
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (!m || m->type != Resourcetype_ImageAndAudio || m->audioUrl.empty()) return;
    audio->PlayMp3(LessonUtil::URLtoLessonPath(m->audioUrl, p.lessonId, false), {},
                   detached([] { Log::i(kTag, "audioPlayEdn", false); }));
}

void ROZEriruZuzidUvaviv::OnReStartButtonClick(Node& button, PointerEvent& event) {
    MediaBlockPlayer& p = mediaBlock();
    // Cleared first: with the flag still set, a press of play would go on to the next material
    // instead of resuming this video.
    p.isFinishPlaying = false;
    Log::E(kTag,
           "OnReStartButtonClick - " + std::to_string(p._branchTimeLineType) + ", - " + std::to_string(p.curBranchType),
           false);
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (isVideo(m)) {
        p._curPlayTime = m->timeNode;
        setSliderValue(p.fractionOf(m->timeNode));
        if (_mediaPlayer) _mediaPlayer->seek(0);
        p.Play(true);
        return;
    }
    ZEZErizuz::OnReStartButtonClick(button, event);
}

void ROZEriruZuzidUvaviv::playAgainCallback() {
    MediaBlockPlayer& p = mediaBlock();
    ended_ = false;
    p._curPlayTime = 0;
    showPlayTime(0);
    if (_mediaPlayer) _mediaPlayer->seek(0);
    setSliderValue(0);
    // Again from the first material: the play that follows starts it, not the one after the end.
    p._curEventIndex = 0;
    p._eventsEnd = false;
    p.isFinishPlaying = false;
    p.resetObjectsStatus(0);
    // Needs the index already at 0. If the first material is a video, the next play runs it as
    // unfinished; if not, this flag makes play open event 0 instead of stepping on to event 1.
    isPlayCurIndex = !isVideo(p.GetCurRes());
}

// ---- The slider

PracticeBook ROZEriruZuzidUvaviv::makePracticeBook() const {
    const PracticeProgress progress = storedProgress();
    if (!progress.statusText.empty()) Log::i(kTag, "PracticeStatusKey value = " + progress.statusText, false);
    return buildMediaBlockPracticeBook(player_->getAllEventArr(), player_->getAllResMap(), progress);
}

void ROZEriruZuzidUvaviv::buildSliderDots() {
    ZEZErizuz::buildSliderDots();
    // The list is hidden but the pointer stays set, so CheckEventScrollItemNeedPaurse still gives
    // its answer.
    if (eventNodeScroll) eventNodeScroll->Hide();
}

void ROZEriruZuzidUvaviv::OnSliderValueChange(float value) {
    MediaBlockPlayer& p = mediaBlock();
    // A value equal to the one the player recorded is taken as the code's own move of the slider,
    // not a drag, and must not cause a seek.
    if (!_mediaPlayer || !_videoSeekSlider || value == p._setVideoSeekSliderValue) return;
    const int t = static_cast<int>(value * p.getDuration());
    // No exit animation while dragging; resetObjectsStatus at the end brings the views in line
    // with the new time. For a duration of 120000, a value of 0.5 gives 60000 and the last event
    // not after it.
    stepTo(p.eventIndexAt(t), false);
    p._curPlayTime = t;
    p._masterTimeLinePlaying = false;
    _mediaPlayer->pause();
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (isVideo(m) && t >= m->timeNode && t <= m->timeNode + m->duration) {
        // A drag back into a finished video makes it playable again, so the next play resumes it
        // rather than passing it.
        p.isFinishPlaying = false;
        seekCurrentVideo();
    }
    Pause(true);
    showPlayTime(t);
    p.resetObjectsStatus(t);
}

void ROZEriruZuzidUvaviv::OnSliderPointerUp(Node&, PointerEvent&) {
    MediaBlockPlayer& p = mediaBlock();
    UpdateCurEventIndex(static_cast<int>(sliderValue() * p.getDuration()));
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    // A material that is only a sound leaves the game controls as they are.
    if (m && (isShownMaterial(m->type) || isVideo(m)) && m->type != ResourceType_Audio) showGameControl(false, false);
    if (!m || m->type != Resourcetype_ImageAndAudio) showAudioButton(false);
}

void ROZEriruZuzidUvaviv::onSliderEventItemClick(Node& dot) {
    MediaBlockPlayer& p = mediaBlock();
    lastEventDotClickTime = TimeUtil::getTimeStamp();
    leaveBranch(false);
    const float width = dotLayerWidth();
    // The dot's place on its layer gives the time: x of 300 on a width of 600 is 0.5, or 60000 of
    // 120000. A layer without width gives 0 instead of a division by zero.
    const float f = width > 0 ? GameObjectPanelExtend::getPosition(dot).x / width : 0;
    p._curPlayTime = static_cast<int>(f * p.getDuration());
    setSliderValue(f);
    // The dot's name is the event index as text. A name that does not start with a number is read
    // as 0, the first event.
    const int k = std::atoi(dot.name().c_str());
    if (k < 0 || k >= static_cast<int>(p._bitEvents.size())) return;
    p.resetObjectsStatus(p._curPlayTime);
    stepTo(k, true);
    p._eventsEnd = false;
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (m && (m->type == ResourceType_Image || isVideo(m) || m->type == Resourcetype_ImageAndAudio)) {
        p._inBranchTimeLine = false;
        showGameControl(false, false);
    }
    if (m && m->type != Resourcetype_ImageAndAudio) showAudioButton(false);
    if (isVideo(m)) {
        p.isFinishPlaying = false;
        if (_mediaPlayer) _mediaPlayer->seek(0);
        const std::string path = p.GetCurLocalVideoPath();
        // An empty path also differs from an open file, so a video not yet on the device goes to
        // openBlockVideo, which fetches it.
        if (_mediaPlayer && path != _mediaPlayer->player().source()) {
            p.curPlayVideoIndex = p.GetVideoIndex(m->id);
            p.openBlockVideo(path);
        }
        p.Play(false);
        return;
    }
    Pause(false);
    // The next video is made ready while the child is busy with this material.
    const auto& materials = p.timeline().bitMaterialsNodeArr;
    // Starts at the material with the event's own number, so this relies on materials and events
    // running in the same order. Only the nearest video is considered, and only if its file is
    // already on the device.
    for (std::size_t i = static_cast<std::size_t>(k); i < materials.size(); ++i) {
        if (materials[i]["type"].asString() != "video") continue;
        const std::string path = p.localVideoPath(materials[i]["id"].asInt());
        if (_mediaPlayer && !path.empty() && path != _mediaPlayer->player().source()) {
            _mediaPlayer->seek(0);
            p.curPlayVideoIndex = p.GetVideoIndex(materials[i]["id"].asInt());
            p.openBlockVideo(path);
        }
        break;
    }
    p.doBITEvent(p._bitEvents[static_cast<std::size_t>(k)], k);
}

// The fraction is ignored: the move is made as a tap on the dot of this event, so time, index and
// views change along the same path as for a real tap.
void ROZEriruZuzidUvaviv::MoveToSliderPercent(float, int index) {
    Pause(true);
    auto it = branchPracticeObj.find(index);
    if (it != branchPracticeObj.end() && it->second) onSliderEventItemClick(*it->second);
    if (BITMediaBlockResourcePtr m = mediaBlock().GetCurRes()) SetCurrentEventItemByResId(m->id, 2, false);
}

void ROZEriruZuzidUvaviv::onEventItemClick(int, int eventIndex, float xPercent) {
    lastEventDotClickTime = TimeUtil::getTimeStamp();
    MoveToSliderPercent(xPercent, eventIndex);
    // The next press of play opens the chosen event instead of going on to the one after it.
    isPlayCurIndex = true;
    changeControlNodeStatus(true);
    _showAllBranchDot(true, true);
}

bool ROZEriruZuzidUvaviv::CheckEventScrollItemNeedPaurse(const BITEvent& event, int index, bool fromUpdate) {
    if (!eventNodeScroll || index == -1) return false;
    // Show events are answered in either case, branch events only when the per-frame step asks.
    // The answer is the material's autoNextStep, and false when the event has no material.
    if (event.type == BITEventType_Show || (fromUpdate && event.type == BITEventType_BranchTimeline)) {
        const BITMediaBlockResourcePtr r = mediaBlock().materialOf(event);
        return r && r->autoNextStep;
    }
    return false;
}

// ---- Practices

void ROZEriruZuzidUvaviv::recordPass(int key, int passStatus) {
    // Events found in neither table are ignored, so nothing is stored for them and no completion
    // check follows.
    if (!book_._practiceEventsDict.count(key) && !book_._practiceEventPassedDict.count(key)) return;
    storePracticePass(key, passStatus);
    // Status 0 colours the dot green, any other value red.
    if (auto dot = branchPracticeObj.find(key); dot != branchPracticeObj.end() && dot->second)
        _setDotColor(*dot->second, passStatus != 0 ? DotColour::Red : DotColour::Green);
    if (ApplicationData::Instance().appType != Appersion::OrganizationNursery) checkAndSendLessonComplete();
}

void ROZEriruZuzidUvaviv::materialShown(int eventIndex) {
    // Pictures and sounds are in the pass table but have nothing to practise: seeing one passes it.
    auto it = book_._practiceEventPassedDict.find(eventIndex);
    // An entry already passed is left alone, so showing a picture again does not record it a
    // second time.
    if (it == book_._practiceEventPassedDict.end() || it->second) return;
    recordPass(eventIndex, 0);
}

void ROZEriruZuzidUvaviv::onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) {
    MediaBlockPlayer& p = mediaBlock();
    // Read before the branch is left, since leaving it may change which practice is current.
    const int key = p._currentPracticeIndex;
    leaveBranchState();
    if (closing_) return;
    // The child left by tapping the timeline: the views follow the play time, with no pass
    // recorded and no step forward.
    if (timelineClick) {
        p.resetObjectsStatus(p._curPlayTime);
        return;
    }
    // The pass is recorded before anything else, so that a practice that ends the lesson still completes it. A
    // practice that was passed counts whether or not the lesson asked for a pass: the tuner tells only that.
    const bool counts = passed && (needPass || book_._practiceEventPassedDict.count(key));
    if (counts) {
        Log::E(kTag, "onBranchBackCallBack_______________________" + std::to_string(passStatus), false);
        recordPass(key, passStatus);
    }
    if (p.isLastEvent(p._curEventIndex)) {
        Log::E(kTag, "LessonPlayEnd~~~~~~", false);
        LessonPlayEnd();
        return;
    }
    ++p._curEventIndex;
    const BITMediaBlockResourcePtr m = p.GetCurRes();
    if (needPass && !passed) {
        p.resetObjectsStatus(p._curPlayTime);
        return;
    }
    Pause(true);
    const bool media = m && (isShownMaterial(m->type) || isVideo(m));
    // Pictures, sounds and videos open at once after the practice; another practice waits for a
    // press of play.
    if (media) {
        p.doBITEvent(p._bitEvents[static_cast<std::size_t>(p._curEventIndex)], p._curEventIndex);
        SetCurrentEventItem(p._curEventIndex, 2, false);
    } else {
        // A practice right after a practice: the next play opens it rather than going past it.
        isPlayCurIndex = true;
        // The waiting practice is marked current if the one before it counted, otherwise it stays
        // marked as ahead.
        SetCurrentEventItem(p._curEventIndex, counts ? 2 : 1, false);
    }
}

void ROZEriruZuzidUvaviv::showAudioButton(bool visible) {
    setActive(audioBtnObj, visible);
    // Last among its siblings, so that the button is drawn over material views added before it.
    if (visible && audioBtnObj) audioBtnObj->setAsLastSibling();
}

void ROZEriruZuzidUvaviv::registerAllCallback(IBITResourceObject& view, const BITResourcePtr& resource) {
    if (!resource || (resource->type != ResourceType_Image && resource->type != Resourcetype_ImageAndAudio)) return;
    view.registerRemoveCallback(nullptr, bind(this, &ROZEriruZuzidUvaviv::onRemoveView));
    // Only picture views have a tap callback to set; a tap on the picture then acts like a tap on
    // the lesson's content.
    if (auto* image = dynamic_cast<BITImage*>(&view))
        image->OnClickCallback = bind(this, [this](Node*, PointerEvent*) { onContentClick(); });
}

// ---- The video

void ROZEriruZuzidUvaviv::videoUnplayable(const std::string& message) {
    // The lesson stands as at the end of the video: the next play goes on to the material after it.
    PanelManager::Instance().ShowToast(1, message);
    // Has to come before showNextStep, which reads this flag to decide whether the way on is
    // visible.
    mediaBlock().isFinishPlaying = true;
    Pause(true);
    showNextStep();
    changeControlNodeStatus(true);
}

void ROZEriruZuzidUvaviv::OnVideoEvent(MediaPlayer&, VideoEvent eventType, VideoError errorCode) {
    MediaBlockPlayer& p = mediaBlock();
    Log::i(kTag, std::string("OnVideoEvent: ") + videoEventName(eventType), false);
    // While a picture or practice is current, the next video may be opened in advance; its ready
    // event stops here, so it does not start playing behind that material.
    if (!isVideo(p.GetCurRes())) return;
    switch (eventType) {
    case VideoEvent::ReadyToPlay: {
        const BITMediaBlockResourcePtr m = p.GetCurRes();
        // Kept in a local because the member is cleared just below, while the start condition
        // still needs to know that a seek was pending.
        const bool seek = p.isNeedSeek;
        if (seek) {
            if (_mediaPlayer) _mediaPlayer->seek(std::max(0, p._curPlayTime - m->timeNode));
            p.isNeedSeek = false;
            firstPlay = false;
        }
        // A video opened by play starts once ready; so does the lesson's first one.
        if (firstPlay && !p._masterTimeLinePlaying && !seek) break;
        firstPlay = true;
        p.isFinishPlaying = false;
        p.Play(true);
        // The gesture tips cover the video, so it is started and then paused until they are gone.
        if (gestureTipsObj && gestureTipsObj->activeInHierarchy()) Pause(true);
        break;
    }
    case VideoEvent::FinishedPlaying:
        // Makes the next press of play go on to the following material, and lets showNextStep
        // below show the way on.
        p.isFinishPlaying = true;
        Pause(true);
        // Replay stands where the paused lesson's help button stands: at a video's end it takes that place.
        setActive(helpButtonObj, false);
        setActive(reStartButtonObj, true);
        if (reStartTipText) reStartTipText->setText("重新播放");
        showNextStep();
        changeControlNodeStatus(true);
        break;
    case VideoEvent::Error:
        reportVideoError(errorCode);
        videoUnplayable("视频无法播放");
        break;
    default: break;
    }
}

// ---- The end

void ROZEriruZuzidUvaviv::LessonPlayEnd() {
    org_lessonEndTime = TimeUtil::getTimeStamp();
    OnSendTimeStampToServer();
    // A preview sends its time stamp but goes no further: it is not marked as ended and reports no
    // completion.
    if (player_->isPreview) return;
    // From here waitsAfterVideo is false, so the next-step button goes away; playAgainCallback
    // clears the flag.
    ended_ = true;
    setPlayControlStatus(false, false);
    OnStudentLessonCompleted("", "");
}

void ROZEriruZuzidUvaviv::loadResource(const std::string& id, bool combined) {
    ScreenResolution::resetRealRatio();
    ZqSceneManager::Instance()->BackScene();
    // The loading scene gets this scene as its redirect target. For lesson 42 the combined form
    // holds "mode=play&combine=1&lessonId=42" and the course id; the plain form ends at the lesson
    // id.
    const std::string params = combined ? std::string("redirect=") + kScene + "&mode=play&combine=1&lessonId=" + id +
                                              "&courseId=" + LessonData::Instance().getCourserId()
                                        : std::string("redirect=") + kScene + "&mode=play&lessonId=" + id;
    ZqSceneManager::Instance()->Open("LoadResourceScene", params);
}

void ROZEriruZuzidUvaviv::setHelpTeacher(bool showGetHelp, const std::string& avatarUrl) {
    ZEZErizuz::setHelpTeacher(showGetHelp, avatarUrl);
    Node* avatar = helpButtonObj ? helpButtonObj->find("Mask/Avatar") : nullptr;
    // The picture is loaded only when help is being shown, the avatar node exists and the address
    // is not empty; otherwise the present image stays.
    if (showGetHelp && avatar && !avatarUrl.empty())
        if (auto* image = avatar->get<Image>()) ImageLoader::Instance().LoadImage(avatarUrl, *image, false, {}, true);
}

} // namespace pellomar
