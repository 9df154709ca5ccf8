// The tablature band as a lesson's stave resource: shown, played, paused and scrolled by the lesson timeline, with
// recorded results replayed on its beats, and its overlay of play, listen and close buttons.
#include "notation/tablature/cc_stave_layer.h"

#include "content/lessons/lesson_util.h"
#include "content/lessons/lesson_data.h"
#include "lesson/overlay/item_operate.h"
#include "engines/audio/audio_process.h"
#include "platform/base/log.h"
#include "platform/render/canvas.h"
#include "platform/scene/engine.h"
#include "platform/scene/time.h"
#include "platform/ui/controls/scroll_view.h"
#include "platform/ui/rect_transform.h"
#include "ui/input/click_listener.h"

#include <algorithm>

namespace pellomar {

namespace {

// A null node is skipped, so callers may pass an optional control. The action is assigned, so a
// second call on the same node replaces the earlier tap handler instead of adding to it.
void onTap(Node* n, Callback<void()> action) {
    if (n) ClickListener::Get(*n).onClickAction = std::move(action);
}

// Serves the log line in Show alone; a mode without a case of its own, BITShowMode_Reserve0 among
// them, is printed as the reserve name.
const char* showModeName(ZIR::BITShowMode m) {
    switch (m) {
    case ZIR::BITShowMode_Record: return "BITShowMode_Record";
    case ZIR::BITShowMode_Master: return "BITShowMode_Master";
    case ZIR::BITShowMode_Branch: return "BITShowMode_Branch";
    case ZIR::BITShowMode_Editor: return "BITShowMode_Editor";
    case ZIR::BITShowMode_Player: return "BITShowMode_Player";
    default: return "BITShowMode_Reserve";
    }
}

// A lesson's band stands along the bottom of the screen, its background wholly on it, under the video that the
// lesson raises above it.
void standAlongBottom(Node& band, const Node* background, float bandHeight) {
    RectTransform* rt = RectTransform::of(band);
    if (!rt) return;
    const RectTransform* bg = background ? RectTransform::of(*background) : nullptr;
    // Half of the background's extra height hangs below the band, so the band is raised by that
    // much. A 400 high background on a 300 high band gives 50; a background lower than the band
    // gives 0, never a negative shift.
    const float below = bg ? std::max(0.f, (bg->sizeDelta().y - bandHeight) / 2) : 0.f;
    rt->setAnchors({0.5f, 0}, {0.5f, 0});
    rt->setPivot({0.5f, 0});
    rt->setAnchoredPosition({0, below});
}

} // namespace

// Puts the band under the parent and switches it on, then either reuses the score it already holds
// or loads the resource's score and accompaniment. Resources are made on the first call, when
// there is no sprite set yet. A null resource returns before any state changes.
void CCStaveLayer::Show(Node& parent, const ZIR::BITResourcePtr& resource, ZIR::BITShowMode mode) {
    logInfo("CCStaveLayer Show BITShowMode {}", showModeName(mode));
    if (!resource) return;
    isGameOver = false;
    // Read before setActive(true) below, which would otherwise make it true every time and break
    // the test for a band that is already on screen.
    const bool wasActive = node().activeSelf();
    node().setParent(&parent, false);
    node().setActive(true);
    if (!spriteSet) initResource();
    // The same resource shown again keeps its loaded score. If the band was already on screen,
    // nothing more happens and a running play is not disturbed; if it was hidden, it is rewound,
    // its colours are cleared and the mode is applied anew. With inLiveFlag or inRUREzurari set,
    // the score is loaded again each time.
    if (!inLiveFlag && !inRUREzurari && _curBITResource && _curBITResource->id == resource->id) {
        if (wasActive) return;
        setPlayProgress(0);
        clearBeatNodeStatus();
        resetShowMode(mode, resource->type);
        if (mode == ZIR::BITShowMode_Master) setStaveShowStyle(StaveShowStyle::BottomHalfScreen);
        if (mode != ZIR::BITShowMode_Branch) standAlongBottom(node(), backgroundNode.get(), contentSize.y);
        return;
    }
    _curBITResource = resource;
    std::string scoreName, accompaniment;
    const std::string lessonId = LessonData::Instance().getCurrentLessonId();
    if (resource->type == ZIR::ResourceType_Stave) {
        if (const auto* d = resource->dataAs<ZIR::StaveData>()) {
            scoreName = LessonUtil::URLtoLessonPath(d->qvtName, lessonId, false);
            accompaniment = LessonUtil::URLtoLessonPath(d->accompaniment_url, lessonId, false);
            MeasureStartIndex = d->startIndex;
            MeasureEndIndex = d->endIndex;
        }
    } else if (resource->type == ZIR::ResourceType_VideoStaveInternal ||
               resource->type == ZIR::ResourceType_VideoStaveExternal) {
        if (const auto* d = resource->dataAs<ZIR::VideoStaveData>()) {
            scoreName = LessonUtil::URLtoLessonPath(d->qvtName, lessonId, false);
            accompaniment = LessonUtil::URLtoLessonPath(d->accompaniment_url, lessonId, false);
            MeasureStartIndex = d->startIndex;
            MeasureEndIndex = d->endIndex;
        }
    }
    qvtPath = LessonUtil::findQvtPath(scoreName);
    logInfo("QvtFile___________{}", qvtPath);
    // Another resource is another run: the verdicts of the last one do not colour its beats.
    beatResultDict.clear();
    // A verdict still on its way for the previous score finds no waiting beat and is dropped, so
    // it cannot colour a beat of the new score that has the same index.
    awaiting_.clear();
    initData(scoreName, qvtPath, renderInfor);
    // The previous resource's audio tracks go before the new accompaniment is added, or both would
    // stay registered.
    clearAllTracks();
    addAudioTrackName(accompaniment, TrackAudioType::Accompaniment);
    setBackAudioEnable(true);
    resetShowMode(mode, resource->type);
    setStaveShowStyle(StaveShowStyle::BottomHalfScreen);
    // Over the lesson's video; a branch's practice page that shows the band places it itself.
    if (mode != ZIR::BITShowMode_Branch) standAlongBottom(node(), backgroundNode.get(), contentSize.y);
}

// Turns a show mode into switches for scrolling, MIDI, beat selection, recognition and the control
// buttons. Playback marks and the selected beat are dropped for every mode, also for those that
// reach the default case and leave the other switches as they were.
void CCStaveLayer::resetShowMode(ZIR::BITShowMode mode, ZIR::ResourceType type) {
    showPlaybackData = false;
    setSelectedBeatIndex(-1);
    // With an internal video, Record and Editor lock scrolling and beat selection. Editor also
    // listens in that case alone: on a plain stave it scrolls and selects but does not listen.
    const bool internalVideo = type == ZIR::ResourceType_VideoStaveInternal;
    auto controls = [&](bool on) {
        if (controlContentNode) controlContentNode->setActive(on);
    };
    auto listen = [&](bool on) {
        enableAudioProcess = on;
        if (on) {
            showPlaybackData = false;
            startAudioProcess();
        } else {
            stopAudioProcess();
        }
    };
    switch (mode) {
    case ZIR::BITShowMode_Record:
        SetScrollEnable(!internalVideo);
        enableMIDIPlay = true;
        setEnableSelectBeat(!internalVideo);
        listen(true);
        controls(true);
        _turnOffAllTrack();
        // In mode 0 onRecognizeClick judges by isRun, so a change of recognition is refused while
        // the band itself is playing.
        recongnizeMode = 0;
        break;
    case ZIR::BITShowMode_Master:
        SetScrollEnable(false);
        enableMIDIPlay = true;
        setEnableSelectBeat(false);
        listen(false);
        controls(false);
        break;
    case ZIR::BITShowMode_Branch:
        // Sets the flag directly, while the other cases go through SetScrollEnable.
        enableScroll = true;
        enableMIDIPlay = true;
        setEnableSelectBeat(false);
        listen(true);
        controls(false);
        _turnOffAllTrack();
        break;
    case ZIR::BITShowMode_Editor:
        SetScrollEnable(!internalVideo);
        enableMIDIPlay = true;
        setEnableSelectBeat(!internalVideo);
        listen(internalVideo);
        controls(true);
        _turnOffAllTrack();
        break;
    case ZIR::BITShowMode_Reserve0:
        SetScrollEnable(!internalVideo);
        enableMIDIPlay = false;
        setEnableSelectBeat(false);
        listen(false);
        controls(false);
        _turnOffAllTrack();
        break;
    default: return;
    }
}

// Returns the lesson state to its defaults and switches the node off. The resource is kept, and
// inLiveFlag is cleared, so showing the same resource again can skip the load. Pause comes while
// the node is still active, since the test before it would fail afterwards.
void CCStaveLayer::Hidden() {
    setPlayStatus(0);
    setInSyncFlag(false);
    recongnizeMode = 2;
    inLiveFlag = false;
    isGameOver = false;
    if (node().activeInHierarchy()) Pause();
    enableAudioProcess = false;
    stopAudioProcess();
    node().setActive(false);
}

// The layer is already hidden and out of live mode when the lesson's callback runs.
void CCStaveLayer::onClose() {
    Hidden();
    if (removeCallback) removeCallback(*this);
}

bool CCStaveLayer::isShowing() { return node().activeInHierarchy(); }

// Brings the band to where the timeline says it should be, so a lesson can be entered or sought at
// any moment. The play callback hears the event first, even one that carries no play payload.
void CCStaveLayer::BITPlay(const ZIR::BITEvent& event, int t, bool isPlay, float speed) {
    if (!node().activeInHierarchy()) return;
    if (onPlayEventCallback) onPlayEventCallback(*this, event, t, isPlay, speed);
    const auto* play = event.payload<ZIR::BITEvent_Play>();
    if (!play) return;
    // Event times are in milliseconds, the count-down and totalTime in seconds. A negative t
    // counts as no time passed.
    const float elapsed = t < 0 ? 0 : static_cast<float>(t - event.absoluteTime) / 1000.f;
    const float countdown = static_cast<float>(std::max(0, play->countdown));
    const bool countingDown = elapsed < countdown;
    float position = play->x;
    // Progress is a share of the whole score, so the time since the count-down ended is divided by
    // totalTime. With x 0.2, 15 s elapsed, a count-down of 5 and a total of 100 s, the position is
    // 0.2 + 10 / 100 = 0.3.
    if (!countingDown && totalTime > 0) position = play->x + (elapsed - countdown) / totalTime;
    if (!isPlay) {
        // Free play does not advance with the timeline, so a seek into it stays at the recorded x.
        setPlayProgress(play->mode == ZIR::BITPlayMode_FreePlay ? play->x : position);
        return;
    }
    if (countingDown) {
        // A child's own play listens from the first beat, also when the lesson comes in during the count-down.
        if (play->mode == ZIR::BITPlayMode_StudentPlay) setRecognizeEnable(true);
        setPlayProgress(play->x);
        // Counts down just the part that is left: 4 s with 1.5 s elapsed gives 2.5 s.
        CountdontWithTime(countdown - elapsed);
        return;
    }
    switch (play->mode) {
    case ZIR::BITPlayMode_StudentPlay:
        setRecognizeEnable(true);
        [[fallthrough]];
    case ZIR::BITPlayMode_TeacherPlay:
    case ZIR::BITPlayMode_ModelPlay:
        // A play from the very start after a finished run needs a reset first; a play from further
        // in leaves the finished state alone.
        if (position == 0 && isGameOver) {
            Reset();
            isGameOver = false;
        }
        Play(false, position, speed);
        break;
    // Free play does not start the score; it hands the band over with scrolling, listening and the
    // buttons on, at normal speed.
    case ZIR::BITPlayMode_FreePlay:
        setSpeed(1);
        SetScrollEnable(true);
        setRecognizeEnable(true);
        if (controlContentNode) controlContentNode->setActive(true);
        break;
    default: break;
    }
}

// The band is moved only when the event carries a pause payload. The callback receives a newly
// built event with the current resource's id, and x is 0 if no payload gave a position.
void CCStaveLayer::BITPause(const ZIR::BITEvent* event, bool) {
    if (!node().activeInHierarchy()) return;
    Pause();
    float x = 0;
    if (event)
        if (const auto* p = event->payload<ZIR::BITEvent_Pause>()) {
            x = p->x;
            setPlayProgress(x);
        }
    if (onPauseEventCallback) {
        ZIR::BITEvent e;
        e.type = ZIR::BITEventType_Pause;
        e.resourceId = _curBITResource ? _curBITResource->id : 0;
        ZIR::BITEvent_Pause data;
        data.resourceId = e.resourceId;
        data.x = x;
        e.obj = data;
        onPauseEventCallback(*this, e, x);
    }
}

// Scroll events come in three ways: playing with a negative t steps through the moves by frame,
// playing with a real t joins the script at that time, and a seek jumps straight to a position.
void CCStaveLayer::Move(const ZIR::BITEvent& event, int t, bool isPlay) {
    if (!node().activeInHierarchy() || event.type != ZIR::BITEventType_Scroll) return;
    const auto* scroll = event.payload<ZIR::BITEvent_Scroll>();
    if (!scroll || scroll->children.empty()) return;
    const auto& children = scroll->children;
    if (isPlay && t < 0) {
        stopRoutines();
        scrollMoves_.startEachFrame(children);
        return;
    }
    if (isPlay) {
        scrollMoves_.start(children, event.absoluteTime, t);
        return;
    }
    const float x = ZIR::TimedMoves::dueAt(children, event.absoluteTime, t);
    if (!inLiveFlag) {
        setPlayProgress(x);
    } else {
        // Live mode ignores the timing and takes the last recorded position. Past 0.996 it counts
        // as the end of the score: 0.997 sets isGameOver, 0.99 clears it.
        setPlayProgress(children.back().x);
        isGameOver = children.back().x > 0.996f;
    }
}

void CCStaveLayer::runScrollScript(float dt) {
    if (!scrollMoves_.running() || !scrollView) return;
    // The step takes whole milliseconds, so a frame of 0.0167 s advances the script by 16. The
    // view stays put when no position comes back.
    if (auto x = scrollMoves_.step(static_cast<int>(dt * 1000))) scrollView->setHorizontalNormalizedPosition(*x);
}

void CCStaveLayer::PlaybackData(const ZIR::BITEvent& event, int, bool isPlay) {
    if (!node().activeInHierarchy()) return;
    const auto* data = event.payload<ZIR::BITEvent_StaveData>();
    if (!data) return;
    // Live results arrive in portions, so they are merged into those already held and painted at
    // once. An empty live list falls through to the code below and clears the records.
    if (inLiveFlag && !data->children.empty()) {
        showPlaybackData = true;
        for (const auto& c : data->children) {
            _beatStatusMap[c.beatIndex] = {c.beatIndex, c.status};
            changeBeatNode(*this, c.status, c.beatIndex);
        }
        return;
    }
    _beatStatusMap.clear();
    for (const auto& c : data->children)
        // A recorded result for a beat the score does not have is ignored.
        if (c.beatIndex >= 0 && c.beatIndex < beatCount) _beatStatusMap[c.beatIndex] = {c.beatIndex, c.status};
    showPlaybackData = !_beatStatusMap.empty();
    // While playing, the marks are not painted here; a seek has to show them right away.
    if (!isPlay) showPlaybackMarks();
}

void CCStaveLayer::showPlaybackMarks() {
    for (const BeatRender& b : beatRenderArr) {
        const int i = b.beatRenderIndex;
        // Beats out of view have no node in the row, so they are skipped.
        if (!beatContentNode || !beatContentNode->find("ccNode-" + std::to_string(i))) continue;
        const auto it = _beatStatusMap.find(i);
        // A beat after the cursor gets -1 even if it has a record: with curBeatIndex 5, a result
        // for beat 7 is held back while one for beat 5 shows.
        changeBeatNode(*this, i > curBeatIndex || it == _beatStatusMap.end() ? -1 : it->second.status, i);
    }
}

void CCStaveLayer::DoEvent(const ZIR::BITEvent& event, int) {
    if (const auto* set = event.payload<ZIR::BITEvent_SetIndex>()) {
        // The track is changed before the beat is selected, since the beat index counts in the new
        // track. A negative index or the current one keeps the track.
        if (set->index >= 0 && set->index != curTrackIndex) {
            _changeTrack(set->index);
            setStaveShowStyle(_staveShowStyle);
        }
        if (node().activeInHierarchy()) setSelectedBeatIndex(set->beatIndex);
    } else if (const auto* rec = event.payload<ZIR::BITEvent_SetRecognize>()) {
        setRecognizeEnable(rec->isTurn == 1);
    }
}

// Listening and showing recorded results exclude each other, so turning recognition on ends
// playback marks. The audio process is set up on first need, before it is started.
void CCStaveLayer::setRecognizeEnable(bool enable) {
    enableAudioProcess = enable;
    if (enable) {
        showPlaybackData = false;
        if (!AudioProcess::AudioPtr()) initAudioWarp();
        startAudioProcess();
    } else {
        stopAudioProcess();
    }
}

void CCStaveLayer::setRecognizeMode(int mode) {
    logInfo("CCStaveLayer setRecognizeMode____________________{}", mode);
    recongnizeMode = mode;
}

// Scroll callbacks add up, while the other register methods keep just the latest one.
void CCStaveLayer::registerScrollCallback(ZIR::onScrollCallBack callback) { scrollCallbacks.push_back(std::move(callback)); }

void CCStaveLayer::registerRemoveCallback(Node* closeButton, ZIR::onResRemoveCallBack callback) {
    if (closeButton) {
        closeButton->setParent(&node(), false);
        if (auto* rt = RectTransform::of(*closeButton)) rt->setAnchors({0, 1}, {0, 1});
        onTap(closeButton, bind(this, &CCStaveLayer::onClose));
    }
    // Stored even without a button, because onClose can be reached from other controls.
    // registerOpreateCallback writes the same member, so the later call wins.
    removeCallback = std::move(callback);
}

void CCStaveLayer::registerOpreateCallback(Node*, ItemOperate* overlay, ZIR::onResRemoveCallBack remove,
                                           ZIR::onRecognizeClickCallback recognize) {
    if (overlay) {
        // This comes before setPlayStatus, which passes the status on to whatever overlay
        // curItemOperate holds.
        overlay->replace(curItemOperate);
        setPlayStatus(0);
        overlay->addToItem(node(), ZIR::ResourceType_Stave, ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot, {0, 0});
        overlay->onButtons(bind(this, &CCStaveLayer::onClose), bind(this, &CCStaveLayer::onPlayClick),
                           bind(this, &CCStaveLayer::onRecognizeClick));
    }
    removeCallback = std::move(remove);
    recognizeClickCallback = std::move(recognize);
}

// A null overlay just drops the current one and its node.
void CCStaveLayer::setOperater(ItemOperate* overlay) {
    curItemOperate.reset(overlay);
    setPlayStatus(0);
    if (Node* old = node().find("itemOprateObj")) ::pellomar::destroy(*old);
    if (!overlay) return;
    overlay->addCloseToItem(node(), ItemOperate::kAboveAnchors, ItemOperate::kAbovePivot, {0, 0});
    onTap(overlay->removeObj.get(), bind(this, &CCStaveLayer::Hidden));
}

void CCStaveLayer::setOperaterObj(Node* closeObject) {
    if (!closeObject) return;
    closeObject->setParent(&node(), false);
    if (auto* rt = RectTransform::of(*closeObject)) {
        rt->setAnchors({1, 1}, {1, 1});
        rt->setAnchoredPosition({0, 0});
    }
    onTap(closeObject, bind(this, &CCStaveLayer::onClose));
}

// Set this before Show, which reads it to decide on a reload. It also changes how Move,
// PlaybackData and onPlayClick act, and Hidden clears it.
void CCStaveLayer::setInLiveFlag(bool flag) {
    logInfo("CCStaveLayer setInLiveFlag {}", flag);
    inLiveFlag = flag;
}

// Makes Show reload a resource it already holds. Unlike inLiveFlag, it survives Hidden.
void CCStaveLayer::setInRUREzurari(bool flag) {
    logInfo("CCStaveLayer setInRUREzurari {}", flag);
    inRUREzurari = flag;
}

void CCStaveLayer::setInSyncFlag(bool flag) {
    logInfo("CCStaveLayer setInSyncFlag {}", flag);
    inSyncByStudentFlag = flag;
    // Clearing the flag turns scrolling on whatever the show mode chose, so a mode that locks
    // scrolling has to be applied afterwards.
    SetScrollEnable(!flag);
}

void CCStaveLayer::setPlayStatus(int status) {
    logInfo("CCStaveLayer setPlayStatus {}", status);
    playStatus = status;
    if (curItemOperate) curItemOperate->setPlayStatus(status);
}

void CCStaveLayer::setStaveData(const ZIR::PracticeStaveData& data) {
    showPlaybackData = true;
    _beatStatusMap[data.beatIndex] = {data.beatIndex, data.status};
    changeBeatNode(*this, data.status, data.beatIndex);
}

// With clearColors false the records are forgotten but the beats keep the colours they have.
void CCStaveLayer::clearStaveData(bool clearColors) {
    showPlaybackData = false;
    _beatStatusMap.clear();
    if (clearColors) clearBeatNodeStatus();
}

void CCStaveLayer::onPlayClick() {
    logInfo("CCStaveLayer onPlayClick live {} mode {} sync {} running {}", inLiveFlag, recongnizeMode,
            inSyncByStudentFlag, isRun);
    // Here the lesson drives the play: the tap only sends callbacks and does not start or stop the
    // band itself. During a synced play the tap asks for a pause instead.
    if (inLiveFlag && recongnizeMode == 1) {
        if (inSyncByStudentFlag) {
            if (pauseCallback) pauseCallback(*this, getPlayProgress());
            return;
        }
        float position = getPlayProgress();
        if (isGameOver) {
            Reset();
            isGameOver = false;
            position = 0;
        }
        if (playCallback) playCallback(*this, speedValue, 1, position, 0);
        if (onClearDataEventCallback) onClearDataEventCallback(*this);
        return;
    }
    if (isRun == 1) {
        _pause();
        // In live mode a local pause is not reported to the lesson.
        if (!inLiveFlag && pauseCallback) pauseCallback(*this, getPlayProgress());
        setPlayStatus(0);
        return;
    }
    if (isGameOver) Reset();
    if (inLiveFlag) {
        if (onClearDataEventCallback) onClearDataEventCallback(*this);
    } else if (playCallback) {
        // Called before _play so that the reported progress is the point the play starts from.
        playCallback(*this, speedValue, 1, getPlayProgress(), 0);
    }
    _play();
    setPlayStatus(1);
}

void CCStaveLayer::onRecognizeClick() {
    logInfo("CCStaveLayer onRecognizeClick mode {} status {} running {}", recongnizeMode, playStatus, isRun);
    // Recognition may not change during a run. Mode 1 judges that by playStatus, mode 0 by the
    // band's own isRun; a finished score lifts the block. The mode itself is not switched here,
    // the callback is told of the tap.
    if (!isGameOver && ((recongnizeMode == 1 && playStatus == 1) || (recongnizeMode == 0 && isRun == 1))) {
        logInfo("不可切换识别状态！！！");
        return;
    }
    if (recognizeClickCallback) recognizeClickCallback(*this, ZIR::ResourceType_Stave, recongnizeMode);
}

} // namespace pellomar
