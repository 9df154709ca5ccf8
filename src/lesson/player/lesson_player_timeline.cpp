// The lesson player's timeline: which events are due as the video plays, the views they show and hide, the branches
// they open, and the rebuild of every view after a jump.
#include "lesson/player/lesson_player.h"

#include "content/lessons/lesson_data.h"
#include "core/lua/panel_manager.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/player/lesson_player_screen.h"
#include "platform/io/settings.h"
#include "platform/scene/node.h"
#include "platform/scene/time.h"
#include "platform/video/media_player.h"
#include "utils/log/log.h"

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = LessonPlayer::tag_;

/// Practices that take the whole screen as a game does, so that the lesson's own bars stay away: the game's pause
/// button (and, paused, its play and back buttons) stand in for them.
bool takesTheScreen(ResourceType type) {
    return type == ResourceType_MusicalBasisGame || type == ResourceType_ZqGamePractice;
}
} // namespace

// ---- Dispatch.

const std::vector<BITEvent>& LessonPlayer::getCurrentEventArr() const {
    // A reference to a member, not a copy. Code that may switch items while it works must copy the
    // event it needs first, as fireDueEvent does.
    return isCombineMode ? items.curEventArr : _bitEvents;
}
// Outside combine mode this is the same list that getCurrentEventArr gives. In combine mode the
// two differ, so times and indexes from one must not be used on the other.
const std::vector<BITEvent>& LessonPlayer::getAllEventArr() const {
    return isCombineMode ? items.allEventArr : _bitEvents;
}
const ResourceMap& LessonPlayer::getCurrentResMap() const { return isCombineMode ? items.curResMap : _bitResources; }
const ResourceMap& LessonPlayer::getAllResMap() const { return isCombineMode ? items.allResMap : _bitResources; }

// Views are kept one per resource type. If the type is not found while some views are still
// postponed, those are made on the spot and the map is searched again, so a call can be slow and
// can change _bitResourceObjects. Returns null if there is still no view, which callers must
// expect.
IBITResourceObject* LessonPlayer::objectFor(ResourceType type) {
    auto it = _bitResourceObjects.find(type);
    if (it == _bitResourceObjects.end() && !laterViews_.empty()) {
        makeLaterViews();
        it = _bitResourceObjects.find(type);
    }
    return it == _bitResourceObjects.end() ? nullptr : it->second.get();
}

// Looks in the current item's map, so in combine mode the event must come from the current item
// too. An unknown resource id gives null.
BITResourcePtr LessonPlayer::resourceOf(const BITEvent& event) const {
    const ResourceMap& map = getCurrentResMap();
    auto it = map.find(event.resourceId);
    return it == map.end() ? nullptr : it->second;
}

void LessonPlayer::update() {
    // Stands before the playing check, so postponed views go on being made while the lesson is
    // paused. Nothing happens until the frame count reaches laterViewsFrom_.
    if (!laterViews_.empty() && Time::frameCount() >= laterViewsFrom_) makeLaterViews(1);
    if (!_masterTimeLinePlaying) return;
    MediaPlayer* media = screen_.mediaPlayer();
    // With no player or a duration of 0 the slider, the time label and _curPlayTime keep their
    // last values.
    if (media && media->durationMs() > 0) {
        const int position = getCurrentPosition();
        const float duration = getDuration();
        // A ratio above 1 leaves the slider where it was: 61000 / 60000 is about 1.017 and is
        // skipped, while 60000 / 60000 still moves it to the end. This matters beyond the display,
        // because Play works out its start time from the slider.
        if (duration > 0 && position / duration <= 1.0f) {
            _setVideoSeekSliderValue = position / duration;
            screen_.setSliderValue(_setVideoSeekSliderValue);
        }
        screen_.showPlayTime(position);
        // Taken from the video's own clock, not from the position shown on the slider.
        _curPlayTime = static_cast<int>(media->currentTimeMs());
    }
    // The slider and label above follow the video even while it is paused, but events need it
    // running.
    if (!media || !media->isPlaying()) return;
    // One event at most is dispatched per update, so two events with the same time go out in two
    // successive updates, in list order.
    fireDueEvent(static_cast<float>(media->currentTimeMs()));
}

// Returns true just when an event was dispatched. False covers the rest: lesson stopped, events
// used up, empty list, index out of range, event not yet due, or a pause asked for by the screen.
bool LessonPlayer::fireDueEvent(float videoMs) {
    if (!_masterTimeLinePlaying || _eventsEnd) return false;
    const std::vector<BITEvent>& events = getCurrentEventArr();
    if (events.empty() || _curEventIndex < 0 || _curEventIndex >= static_cast<int>(events.size())) return false;
    // Asked before the due time is looked at, so the check runs on updates where no event fires as
    // well.
    screen_.checkPracticePassStatus(true, isCombineMode ? items.currentItemIndex : 0);
    if (!_masterTimeLinePlaying) return false; // the check stopped the lesson before an unpassed practice
    const int index = _curEventIndex;
    // Copied by value, so the event stays valid even if a call below replaces the list that the
    // reference points to.
    const BITEvent e = events[static_cast<std::size_t>(index)];
    // An event at 5000 waits while the video is at 4999 and fires from 5000 on. A late update
    // still fires it, since there is no upper limit.
    if (videoMs < static_cast<float>(e.absoluteTime)) return false;
    // Leaves before the index moves on, so this same event is looked at again once the lesson
    // plays on.
    if (screen_.CheckEventScrollItemNeedPaurse(e, index, true)) {
        screen_.Pause(true);
        return false;
    }
    // The index never runs past the list: with three events it goes 0, 1, 2 and stays at 2, and
    // _eventsEnd then stops further dispatch. Both are set before doBITEvent, so an index set by
    // something the event triggers is not moved again afterwards.
    if (index == static_cast<int>(events.size()) - 1) _eventsEnd = true;
    else ++_curEventIndex;
    doBITEvent(e, index, static_cast<int>(videoMs));
    return true;
}

// Applies one event to the view of its resource type. The index serves the branch code and the
// log; the rebuild passes -1 because it repeats an earlier event and is not at a place in the
// list.
void LessonPlayer::doBITEvent(const BITEvent& e, int index, int curTime) {
    _curPlayTime = curTime;
    const BITResourcePtr r = resourceOf(e);
    if (!r) {
        Log::E(kTag, "事件的资源不存在，跳过: res " + std::to_string(e.resourceId), false);
        return;
    }
    // Set for whatever kind of event arrives; a Hidden event sets it back to ResourceType_Null
    // further down.
    curBranchType = r->type;
    IBITResourceObject* o = objectFor(r->type);
    // Tested before the missing view, because a branch is opened even when its resource has no
    // view; the null is then handed on to the branch layer or score practice.
    if (e.type == BITEventType_BranchTimeline) {
        openBranch(e, index);
    } else if (!o) {
        Log::E(kTag, "资源没有视图，跳过: " + r->name + " type " + std::to_string(r->type), false);
        // The branch state is cleared even without a view to hide, or it would go on naming a
        // resource that has ended.
        if (e.type == BITEventType_Hidden) {
            curBranchType = ResourceType_Null;
            curBranchSubType = BITEventType_Hidden;
        }
    } else {
        switch (e.type) {
        case BITEventType_Show: {
            const auto* show = e.payload<BITEvent_Show>();
            // One coordinate other than -1 is enough for Master: x = -1 with y = 40 gives Master,
            // while -1 for both, or no payload, gives Reserve0.
            const BITShowMode mode =
                show && (show->x != -1 || show->y != -1) ? BITShowMode_Master : BITShowMode_Reserve0;
            o->ShowEvent(screen_.objectContentNode(), r, mode, e);
            // Has to follow ShowEvent, because showWithAnimation has the last word: for kinds it
            // does not list, it hides the view again.
            showWithAnimation(*o, *r);
            break;
        }
        case BITEventType_Hidden:
            curBranchType = ResourceType_Null;
            curBranchSubType = BITEventType_Hidden;
            hideWithAnimation(*o, *r);
            break;
        case BITEventType_Play:
            o->BITPlay(e, _curPlayTime, true, _bitPlaySpeed);
            // Remembered so that Play can start the view again after a pause. The table is keyed
            // by type, so a later Play event of the same type replaces this one.
            tables._resetNeedToPlayEvent[r->type] = e;
            break;
        case BITEventType_Pause:
            o->BITPause(&e, false);
            // Without this, the next Play would restart a view that the lesson itself had paused.
            tables._resetNeedToPlayEvent.erase(r->type);
            break;
        case BITEventType_Scroll:
        case BITEventType_Drag:
            o->Move(e, _curPlayTime, true);
            tables._resetNeedToMove[r->type] = e;
            break;
        case BITEventType_TunerData:
        case BITEventType_ChordData:
        case BITEventType_StaveData:
            // Gets the event's own time, where the rebuild and PlayNeedToPlayObjects pass the time
            // the lesson stands at.
            o->PlaybackData(e, e.absoluteTime, true);
            tables._resetNeedToPlaybackData[r->type] = e;
            break;
        default: o->DoEvent(e, _curPlayTime); break;
        }
    }
    Log::i(kTag,
           "BITEvent index:" + std::to_string(index) + "  " + std::to_string(e.absoluteTime) + " / " +
               std::to_string(_curPlayTime) + "  " + e.debug + " type:" + std::to_string(e.type) + " res:[" + r->name +
               "] data: type " + std::to_string(r->type) + " sub_type " + std::to_string(r->sub_type),
           false);
}

// Stops the lesson for a practice. Sub types 1 and 3 show a branch view, 11 goes on with what is
// already there, and a missing payload counts as 0, which opens no view. The index must be the
// event's place in the current list, since voiceFollows looks at the event after it.
void LessonPlayer::openBranch(const BITEvent& e, int index) {
    const auto* branch = e.payload<BITEvent_BranchTimeline>();
    const int sub = branch ? branch->subType : 0;
    _inShowBranchTimeLine = true;
    // No view is opened here. The practice is taken to be the event just before this one, so index
    // 8 records 7, and the branch starts at once without a transition.
    if (sub == 11) {
        _inBranchTimeLine = true;
        _currentPracticeIndex = index - 1;
        screen_.Pause(false);
        screen_.BranchPlay(false);
        return;
    }
    if (sub != 1 && sub != 3) return;
    _currentPracticeIndex = index;
    // Must come before the video is hidden and the branch view appears, as the picture now on
    // screen is lost after that.
    screen_.keepPictureBeforeTransition();
    screen_.Pause(false);
    // If a voice-over is the next event, the lesson's own timeline has to run on behind the branch
    // to reach it. So _inBranchTimeLine stays unset, and the transition ends in Play instead of
    // BranchPlay.
    const bool hasVoice = voiceFollows(index);
    if (!hasVoice) _inBranchTimeLine = true;
    if (Node* video = screen_.videoContentNode()) video->setActive(false);
    const BITResourcePtr b = resourceOf(e);
    IBITResourceObject* s = b ? objectFor(b->type) : nullptr;
    const bool isStave = b && isStaveFamily(b->type);
    if (!isStave) {
        showTimelineBranch(e, b, s, sub);
    } else if (!showStaveBranch(e, b, s, sub)) {
        // No score practice is installed: the branch cannot be shown, and the lesson must not stop for it.
        Log::E(kTag, "没有乐谱练习，跳过分支", false);
        // Takes back what was set above: both flags, the hidden video and the pause. Returning
        // here also skips the transition.
        _inBranchTimeLine = false;
        _inShowBranchTimeLine = false;
        if (Node* video = screen_.videoContentNode()) video->setActive(true);
        Play(false);
        return;
    }
    screen_.setPlayControlStatus(true, false);
    // Worked out now and captured as a plain bool, because the callback runs after this method has
    // returned and its locals are gone.
    const bool tunerWithGuide =
        b && b->type == ResourceType_Tuner && b->dataAs<TunerData>() && b->dataAs<TunerData>()->guideType == 1;
    // Playing waits for the end of the transition. curBranchSubType is not captured but read at
    // that moment, so it has the value the member holds then.
    screen_.runTransition(bind(this, [this, isStave, hasVoice, tunerWithGuide] {
        // For a score branch of sub type 3 the button guide comes first, unless its setting is
        // already 1. The branch is held paused meanwhile, and the guide's callback makes the same
        // choice between Play and BranchPlay as the code below.
        if (isStave && curBranchSubType == 3 && Settings::shared().getInt(buttonTipsFlag) != 1) {
            screen_.BranchPause(false);
            screen_.showButtonGuide(bind(this, [this, hasVoice] {
                if (hasVoice) Play(false);
                else screen_.BranchPlay(false);
            }));
        } else if (hasVoice) {
            Play(false);
        } else if (!tunerWithGuide) {
            screen_.BranchPlay(false); // a tuner with guide videos stays paused
        }
    }));
}

bool LessonPlayer::voiceFollows(int index) const {
    const std::vector<BITEvent>& events = getCurrentEventArr();
    // Guards both ends: with 5 events, index 4 has no successor and gives false, and so does the
    // -1 used by the rebuild.
    if (index < 0 || index + 1 >= static_cast<int>(events.size())) return false;
    return isVoiceOverBranch(events[static_cast<std::size_t>(index + 1)]);
}

void LessonPlayer::showTimelineBranch(const BITEvent& e, const BITResourcePtr& b, IBITResourceObject* s, int sub) {
    if (BITBranchTimelineLayer* layer = screen_.branchTimelineLayer())
        layer->ShowSubObject(screen_.objectContentNode(), s, b, e, bind(this, &LessonPlayer::onBranchBack), 0);
    // The state is set even when there is no layer to show the branch. Type 0 is the plain case, 2
    // marks the kinds listed below and 1 is used for score practices; curBranchSubType changes
    // here just for those marked 2.
    _branchTimeLineType = 0;
    if (b && (b->type == ResourceType_DrumGamePractice || b->type == ResourceType_DrumStavePractice ||
              b->type == ResourceType_MusicalNotationVideo)) {
        _branchTimeLineType = 2;
        curBranchSubType = static_cast<BITEventType>(sub);
    }
    _branchTimeLinePlaying = true;
    if (b && takesTheScreen(b->type)) screen_.showGameControl(true, false);
}

// Needs a non-null resource: openBranch calls it for the stave family alone, which it has already
// tested together with the pointer.
bool LessonPlayer::showStaveBranch(const BITEvent& e, const BITResourcePtr& b, IBITResourceObject* s, int sub) {
    IStaveBranchPractice* practice = screen_.stavePractice();
    // Leaves before any state is touched, so the caller has nothing to undo but its own changes.
    if (!practice) return false;
    practice->ShowAsBranchTimeline(screen_.objectContentNode(), s, b, e, bind(this, &LessonPlayer::onBranchBack),
                                   LessonData::Instance().getCurrentLessonId(), false);
    practice->setPlayStatesChange(bind(this, &LessonPlayer::onBranchPlayStates));
    if (sub == 3) screen_.setVideoButtonActive(false);
    curBranchSubType = static_cast<BITEventType>(sub);
    _branchTimeLineType = 1;
    _branchTimeLinePlaying = true;
    if (b->type == ResourceType_VideoStaveInternal || b->type == ResourceType_VideoStaveExternal)
        screen_.setExpandButtonActive(false);
    return true;
}

// Bound as the back callback by live opening and by the rebuild, so leaving a practice takes the
// same path whichever way it was opened.
void LessonPlayer::onBranchBack(bool needPass, bool passed, bool timelineClick, int passStatus) {
    screen_.onBranchBackCallBack(needPass, passed, timelineClick, passStatus);
}

void LessonPlayer::onBranchPlayStates(bool playing) { screen_.onBranchPlayStatesChange(playing); }

// The resource type decides, not the view. A new kind that should appear on the video has to be
// added to this list, or the default case hides it right after it was shown.
void LessonPlayer::showWithAnimation(IBITResourceObject& view, const ZIR::BITResource& resource) {
    switch (resource.type) {
    case ResourceType_Image:
    case ResourceType_Audio:
    case ResourceType_Video:
    case ResourceType_BlueTooth:
    case ResourceType_Chord:
    case ResourceType_Tuner:
    case ResourceType_Metronome:
    case ResourceType_Ex:
    case ResourceType_TipsText:
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_NumberedScore:
    case ResourceType_StaveGame:
    case ResourceType_MusicalNotation:
        screen_.animateShow(view, resource.type);
        // Score kinds also change the video's layout. The same four tests stand in
        // hideWithAnimation and must be kept in step, or the layout would not be put back.
        if (isStaveFamily(resource.type) || resource.type == ResourceType_NumberedScore ||
            resource.type == ResourceType_StaveGame || resource.type == ResourceType_MusicalNotation)
            screen_.resetVideoDisplayUI(true, resource.type);
        break;
    default: view.Hidden(); break; // kinds that are not shown on the video: markers, branches, quizzes, games
    }
}

void LessonPlayer::hideWithAnimation(IBITResourceObject& view, const ZIR::BITResource& resource) {
    const ResourceType t = resource.type;
    // The layout is reset before the hiding animation starts. Unlike the showing side, this does
    // not filter by kind: whatever view is passed in gets animated away.
    if (isStaveFamily(t) || t == ResourceType_NumberedScore || t == ResourceType_StaveGame ||
        t == ResourceType_MusicalNotation)
        screen_.resetVideoDisplayUI(false, t);
    screen_.animateHide(view, t);
}

// ---- Seeking and rebuild.

void LessonPlayer::seekTo(int ms, bool needPlay, bool showTransferLoading) {
    // In combine mode ms counts along the joined lessons and is split into an item index and a
    // time inside that item. Otherwise the two times are the same and the index stays 0.
    int index = 0;
    const int sub = isCombineMode ? items.allTime2SubTime(ms, index) : ms;
    // A negative index means no item holds this time, so the seek is repeated for the end of the
    // last item.
    if (isCombineMode && index < 0) {
        index = items.itemTopicCount - 1;
        return seekTo(items.subTime2AllTime(items.durArr.empty() ? 0 : items.durArr.back(), index), needPlay,
                      showTransferLoading);
    }
    _curPlayTime = sub;
    screen_.showPlayTime(ms);
    MediaPlayer* media = screen_.mediaPlayer();
    // The target lies in the lesson already open, so no file is loaded and the views can be
    // rebuilt straight away.
    if (!isCombineMode || index == items.currentItemIndex) {
        resetObjectsStatus(_curPlayTime);
        if (media) {
            // Paused before and after the seek, so that the video stands still at the new place
            // until Play starts it.
            media->pause();
            media->seek(sub);
            media->pause();
        }
        // Play reads its time from the slider, not from sub, and nothing in this method moves the
        // slider.
        if (needPlay) Play(false);
        return;
    }
    LessonData& lesson = LessonData::Instance();
    const ZEZErizuzData& item = items.playerDataArr[static_cast<std::size_t>(index)];
    items.curLessonId = item.lessonId;
    lesson.currentLessonId = item.lessonId;
    if (!item.subtitle.empty()) openItemSubtitles(item.subtitle);
    // Must come before the rebuild below, which reads the current item's events and resources.
    items.switchToItem(index);
    // The old index belongs to the previous item's list and could lie outside the new one.
    _curEventIndex = 0;
    _eventsEnd = false;
    if (items.pathArr.empty()) return;
    const std::string name = item.lessonName;
    if (showTransferLoading) {
        // The lesson's own tip text wins; the lesson name is used just when there is none. The
        // plain tip below names the lesson only if it has a name and will not start playing by
        // itself.
        screen_.showTransferLoading(item.lessonTips.empty() ? "正在加载" + name : item.lessonTips, 3.0f);
    } else {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr,
                                         needPlay || name.empty() ? "正在加载" : "正在加载:" + name);
    }
    // The seek has to wait until the new video can take it, so it is kept as a callback, and it is
    // stored before openVideo is called. The times are captured by value because this call will
    // have ended.
    readyToPlay = [this, sub, needPlay] {
        if (MediaPlayer* m = screen_.mediaPlayer()) {
            m->seek(sub);
            m->pause();
        }
        Tipsmanager::Instance().HideTips();
        if (needPlay) Play(false);
    };
    openVideo(item.videoPath);
    resetObjectsStatus(_curPlayTime);
    items.currentItemIndex = index;
}

// Brings the views to the state they would have at playTime. The replay collects per resource type
// what was last shown, played, moved or paused; the loop then applies that to the views, and
// branches follow at the end.
void LessonPlayer::resetObjectsStatus(int playTime) {
    const std::vector<BITEvent>& events = getCurrentEventArr();
    const ResourceMap& resources = getCurrentResMap();
    ObjectStateTables::Replay replay = tables.replay(events, resources, playTime, [this](const BITEvent& e) {
        screen_.CheckEventScrollItemNeedPaurse(e, _curEventIndex, false);
    });
    // With an empty list the index and the end flag keep their old values.
    if (!events.empty()) {
        _curEventIndex = replay.curEventIndex;
        _eventsEnd = replay.eventsEnd;
    }
    if (replay.sawHidden) {
        curBranchType = ResourceType_Null;
        curBranchSubType = BITEventType_Hidden;
    }
    // Done before the loop, which walks _bitResourceObjects: objectFor is called inside it and
    // would otherwise add views to the map in the middle of the walk.
    makeLaterViews();
    Node& content = screen_.objectContentNode();
    auto objectOfEvent = [this](const BITEvent& e) -> IBITResourceObject* {
        BITResourcePtr r = resourceOf(e);
        return r ? objectFor(r->type) : nullptr;
    };
    for (const auto& [k, ref] : _bitResourceObjects) {
        IBITResourceObject* o = ref.get();
        if (!o) continue;
        // The view is shown or hidden first. The play, pause, move and data steps below act on it
        // after it has been given its resource.
        if (tables.shown(k)) {
            BITResourcePtr marked = tables._resetObjectsActiveResources[k];
            auto show = tables._resetNeedToShowEvent.find(k);
            if (marked) {
                // The remembered Show event is preferred because it carries its own payload; the
                // plain Show has just the resource.
                if (show != tables._resetNeedToShowEvent.end()) {
                    o->ShowEvent(content, marked, BITShowMode_Master, show->second);
                    if (BITResourcePtr cur = o->GetBITResource()) screen_.SetCurrentEventItemByResId(cur->id, 2);
                } else {
                    o->Show(content, marked, BITShowMode_Master);
                }
            }
            screen_.resetVideoDisplayUI(true, k);
        } else {
            screen_.resetVideoDisplayUI(false, k);
            o->Hidden();
        }
        // Sent through the normal dispatch, which leaves _curEventIndex alone, so repeating old
        // events does not move the lesson's place.
        if (auto it = tables._resetNeedToSetIndex.find(k); it != tables._resetNeedToSetIndex.end())
            doBITEvent(it->second, -1, playTime);
        if (auto it = tables._resetNeedToSetRecognize.find(k); it != tables._resetNeedToSetRecognize.end())
            doBITEvent(it->second, -1, playTime);
        // Sent with false and speed 1.0 for now. When the lesson starts, PlayNeedToPlayObjects
        // sends the same event with true and the chosen speed.
        if (auto it = tables._resetNeedToPlayEvent.find(k); it != tables._resetNeedToPlayEvent.end())
            if (IBITResourceObject* p = objectOfEvent(it->second)) p->BITPlay(it->second, playTime, false, 1.0f);
        if (auto it = tables._resetNeedToPauseEvent.find(k); it != tables._resetNeedToPauseEvent.end())
            if (IBITResourceObject* p = objectOfEvent(it->second)) p->BITPause(&it->second, false);
        if (auto it = tables._resetNeedToMove.find(k); it != tables._resetNeedToMove.end())
            if (IBITResourceObject* p = objectOfEvent(it->second)) p->Move(it->second, playTime, false);
        if (auto it = tables._resetNeedToPlaybackData.find(k); it != tables._resetNeedToPlaybackData.end())
            if (IBITResourceObject* p = objectOfEvent(it->second)) p->PlaybackData(it->second, playTime, false);
    }
    // Comes after the loop on purpose: the loop may have just hidden the very view that the branch
    // is about to use.
    if (const BITEvent* pending = tables.pendingBranch()) showBranchAtRebuild(*pending);
    else closeBranchesAtRebuild();
}

// The quiet counterpart of openBranch: no transition, no call to Play or BranchPlay, and
// _currentPracticeIndex is left as it was.
void LessonPlayer::showBranchAtRebuild(const BITEvent& event) {
    if (Node* video = screen_.videoContentNode()) video->setActive(false);
    const BITResourcePtr b = resourceOf(event);
    if (!b) return;
    IBITResourceObject* s = objectFor(b->type);
    const auto* branch = event.payload<BITEvent_BranchTimeline>();
    const int sub = branch ? branch->subType : 0;
    if (!isStaveFamily(b->type)) {
        if (BITBranchTimelineLayer* layer = screen_.branchTimelineLayer()) {
            layer->ShowSubObject(screen_.objectContentNode(), s, b, event, bind(this, &LessonPlayer::onBranchBack), 0);
            // Follows ShowSubObject, so that the branch it has just put up starts with recognition
            // off.
            layer->setBranchRecognizeEnable(false);
        }
        _branchTimeLineType = 0;
        const ResourceType t = b->type;
        if (t == ResourceType_ZqGamePractice || t == ResourceType_NumberedScoreVideo ||
            t == ResourceType_DrumGamePractice || t == ResourceType_DrumStavePractice ||
            t == ResourceType_MusicalNotationVideo) {
            _branchTimeLineType = 2;
            curBranchSubType = static_cast<BITEventType>(sub);
        }
        _branchTimeLinePlaying = true;
        if (takesTheScreen(t)) screen_.showGameControl(true, false);
    } else if (IStaveBranchPractice* practice = screen_.stavePractice()) {
        practice->ShowAsBranchTimeline(screen_.objectContentNode(), s, b, event,
                                       bind(this, &LessonPlayer::onBranchBack),
                                       LessonData::Instance().getCurrentLessonId(), false);
        practice->setPlayStatesChange(bind(this, &LessonPlayer::onBranchPlayStates));
        curBranchSubType = static_cast<BITEventType>(sub);
        _branchTimeLineType = 1;
        // False here but true when the branch is opened live, since a rebuilt score practice has
        // not been started.
        _branchTimeLinePlaying = false;
    }
}

void LessonPlayer::closeBranchesAtRebuild() {
    // The practice and the layer are hidden just when they are active, so a rebuild with no branch
    // open leaves them alone. The video comes back because opening a branch had switched it off.
    if (IStaveBranchPractice* practice = screen_.stavePractice())
        if (practice->isActive()) practice->Hidden();
    if (BITBranchTimelineLayer* layer = screen_.branchTimelineLayer())
        if (layer->node().activeSelf()) layer->Hidden();
    if (Node* video = screen_.videoContentNode())
        if (!video->activeSelf()) video->setActive(true);
    _branchTimeLinePlaying = false;
    screen_.showGameControl(false, false);
}

void LessonPlayer::Play(bool setControlAnimation) {
    screen_.beforePlay();
    int k = 0;
    // The slider is the source of the start time: 0.25 of a 120000 ms lesson gives 30000. In
    // combine mode that is turned into the time inside its item; the item index k is not needed
    // here.
    const int lessonMs = static_cast<int>(screen_.sliderValue() * getDuration());
    _curPlayTime = isCombineMode ? items.allTime2SubTime(lessonMs, k) : lessonMs;
    // A failed check returns before the views, the flag and the video are touched, so the lesson
    // stays as it was.
    if (!screen_.checkPracticePassStatus(true, isCombineMode ? items.currentItemIndex : 0)) return;
    PlayNeedToPlayObjects(_curPlayTime);
    // update and fireDueEvent do nothing until this is set, even if the video is running.
    _masterTimeLinePlaying = true;
    if (MediaPlayer* media = screen_.mediaPlayer()) media->play();
    Log::i(kTag, "=========== ZIR Play at CurrentTimeMs=" + std::to_string(_curPlayTime), false);
    screen_.setPlayControlStatus(true, setControlAnimation);
}

void LessonPlayer::PlayNeedToPlayObjects(int time) {
    auto objectOfEvent = [this](const BITEvent& e) -> IBITResourceObject* {
        BITResourcePtr r = resourceOf(e);
        return r ? objectFor(r->type) : nullptr;
    };
    // Data goes out before the play calls, so a view that needs both has its data when it starts.
    // Types whose Play entry was erased by a Pause event are not started.
    for (const auto& [k, e] : tables._resetNeedToPlaybackData)
        if (IBITResourceObject* o = objectOfEvent(e)) o->PlaybackData(e, time, true);
    for (const auto& [k, e] : tables._resetNeedToPlayEvent)
        if (IBITResourceObject* o = objectOfEvent(e)) o->BITPlay(e, time, true, _bitPlaySpeed);
}

void LessonPlayer::PauseAllObjects() {
    makeLaterViews();
    // The null event marks a pause of the whole player, not one from the timeline. The tables are
    // left untouched, which is how Play knows what to start again.
    for (const auto& [k, ref] : _bitResourceObjects)
        if (IBITResourceObject* o = ref.get()) o->BITPause(nullptr, true);
}

} // namespace pellomar
