/*
 * Runs a tablature practice page around a score layer that plays and judges, and keeps the
 * teacher's video, the filming and the controls in step with it. Stand-alone, onCreated picks the
 * score and setUpAlone builds the layer; in a lesson, ShowAsBranchTimeline is handed both. Play
 * and Pause drive the layer, and the callbacks hooked in attachStave report back. A scored take
 * runs through OnGameOver and postResult to a post, whose reply opens the result panel; its
 * buttons lead to a new take or out. inBranchTimeline separates the two uses and must be set
 * before the page is activated.
 */
#include "practice/stave/stave_practice.h"

#include "bridge/api/api_request.h"
#include "bridge/ble/ble_helper.h"
#include "bridge/share/play_data.h"
#include "content/lessons/lesson_util.h"
#include "content/records/result_data.h"
#include "content/records/stave_practice_data.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/user_helper.h"
#include "engines/audio/audio_process.h"
#include "game_kit/results/pass_rule.h"
#include "game_kit/results/result_posts.h"
#include "game_kit/results/result_tips.h"
#include "lesson/resources/bit_video_player.h"
#include "notation/stave/view_preset.h"
#include "platform/base/log.h"
#include "platform/input/input.h"
#include "platform/io/files.h"
#include "platform/io/settings.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/dropdown.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/video/media_player.h"
#include "practice/chords/diagrams/chord_alert_panel.h"
#include "practice/stave/number_input.h"
#include "practice/stave/stave_page_parts.h"
#include "practice/stave/stave_page_rules.h"
#include "practice/stave/stave_setting_dialogs.h"
#include "utils/engine/template_copy.h"

#include <cmath>
#include <filesystem>

namespace pellomar {

using namespace stave_page;

namespace {
constexpr const char* kTag = "StavePractice";
constexpr const char* kResultPanel = "NewResultRankPanel";
/// The branch event's sub-type that makes the child play for a score; the one that shows the teacher playing.
constexpr int kScoredBranch = 3;
constexpr int kTeacherBranch = 1;
/// The setting that sends the page back to the MIDI test instead of the scene below.
constexpr const char* kFromMidiTest = "fromMIDITest";
/// The play button fades while the score runs, so that it hides little of the band, and stays tappable.
constexpr float kPlayButtonFadedAlpha = 0.2f, kPlayButtonFadeSeconds = 5;
// Seconds before the fade begins. Play uses the longer delay, except when it resumes without a
// count-in.
constexpr float kFadeAfterCountdown = 6, kFadeWithoutCountdown = 2;
/// The audio session the host's player needs once a video started.
constexpr int kVideoAudioSession = 12;
/// With the teacher's video across the top, the tip stands in the strip under the band, off the teacher.
constexpr float kTipUnderBand = 48;

} // namespace

// The strings are the names by which lookups from outside find these members, so a renamed member
// and whatever refers to it by name have to change together.
void StavePractice::describe(Type<StavePractice>& type) {
    type.field("staveContentNode", &StavePractice::staveContentNode)
        .field("playButton", &StavePractice::playButton)
        .field("controlContentNode", &StavePractice::controlContentNode)
        .field("titleText", &StavePractice::titleText)
        .field("timeText", &StavePractice::timeText)
        .field("scoreText", &StavePractice::scoreText)
        .field("scoreContentNode", &StavePractice::scoreContentNode)
        .field("recordTimeNode", &StavePractice::recordTimeNode)
        .field("modeSettingPanel", &StavePractice::modeSettingPanel)
        .field("moreSettingPanel", &StavePractice::moreSettingPanel)
        .field("cycleSettingPanel", &StavePractice::cycleSettingPanel)
        .field("passTipsPanel", &StavePractice::passTipsPanel)
        .field("passTipsText", &StavePractice::passTipsText)
        .field("speedBlocker", &StavePractice::speedBlocker)
        .field("lianxiButton", &StavePractice::lianxiButton)
        .field("scoreButton", &StavePractice::scoreButton)
        .field("listenButton", &StavePractice::listenButton)
        .field("gameButton", &StavePractice::gameButton)
        .field("gameText", &StavePractice::gameText)
        .field("rePlayButton", &StavePractice::rePlayButton)
        .field("modeChangeButton", &StavePractice::modeChangeButton)
        .field("cycleButton", &StavePractice::cycleButton)
        .field("moreButton", &StavePractice::moreButton)
        .field("videoRecordButton", &StavePractice::videoRecordButton)
        .field("tunerButton", &StavePractice::tunerButton)
        .field("bluetoothButton", &StavePractice::bluetoothButton)
        .field("expandButton", &StavePractice::expandButton)
        .field("backButton", &StavePractice::backButton)
        .field("metronomeButton", &StavePractice::metronomeButton)
        .field("bgAudioButton", &StavePractice::bgAudioButton)
        .field("playTrackText", &StavePractice::playTrackText)
        .field("playTrackButton", &StavePractice::playTrackButton)
        .field("trackHint", &StavePractice::trackHint)
        .field("trackListDown", &StavePractice::trackListDown)
        .field("speedSlider", &StavePractice::speedSlider)
        .field("cycleToggle", &StavePractice::cycleToggle)
        .field("cycleStartNumberInput", &StavePractice::cycleStartNumberInput)
        .field("cycleEndNumberInput", &StavePractice::cycleEndNumberInput)
        .field("practiceSetting", &StavePractice::practiceSetting)
        .field("recognizeSetting", &StavePractice::recognizeSetting)
        .field("_videoRecordDispalyNode", &StavePractice::_videoRecordDispalyNode)
        .field("_videoRecordDot", &StavePractice::_videoRecordDot)
        .field("_videoRecordDisplayBg", &StavePractice::_videoRecordDisplayBg)
        .field("_videoRecordDispalyImage", &StavePractice::_videoRecordDispalyImage)
        .field("_videoRecordDisplayBgImage", &StavePractice::_videoRecordDisplayBgImage)
        .field("_videoPlayer", &StavePractice::_videoPlayer)
        .field("videoNode", &StavePractice::videoNode)
        .field("alwaysCountdown", &StavePractice::alwaysCountdown)
        .field("bit_stave_play", &StavePractice::bit_stave_play)
        .field("bit_stave_pause", &StavePractice::bit_stave_pause)
        .field("bit_stave_record", &StavePractice::bit_stave_record)
        .field("bit_stave_recording", &StavePractice::bit_stave_recording)
        .method("OnPlayButtonClick", &StavePractice::OnPlayButtonClick)
        .method("onPracticeModeClick", &StavePractice::onPracticeModeClick)
        .method("onScoreModeClick", &StavePractice::onScoreModeClick)
        .method("onListenModeClick", &StavePractice::onListenModeClick)
        .method("onGameModeClick", &StavePractice::onGameModeClick)
        .method("OnModeChangeButtonClick", &StavePractice::OnModeChangeButtonClick)
        .method("onPassTipsOkClick", &StavePractice::onPassTipsOkClick)
        .method("onBackClick", &StavePractice::onBackClick)
        .method("onSpeedPressed", &StavePractice::onSpeedPressed)
        .method("onSpeedChanged", &StavePractice::onSpeedChanged)
        .method("onLoopButtonClick", &StavePractice::onLoopButtonClick)
        .method("onMoreButtonClick", &StavePractice::onMoreButtonClick)
        .method("OnVideoRecordButtonClick", &StavePractice::OnVideoRecordButtonClick)
        .method("onVideoRecordButtonTap", &StavePractice::onVideoRecordButtonTap)
        .method("onLoopToggle", &StavePractice::onLoopToggle)
        .method("onMetronomeClick", &StavePractice::onMetronomeClick)
        .method("onBackgroundAudioClick", &StavePractice::onBackgroundAudioClick)
        .method("OnReplayButtonClick", &StavePractice::OnReplayButtonClick)
        .method("OnExpandButtonClick", &StavePractice::OnExpandButtonClick)
        .method("OnTunerButtonClick", &StavePractice::OnTunerButtonClick)
        .method("OnBluetoothButtonClick", &StavePractice::OnBluetoothButtonClick)
        .method("OnVideoContentClick", &StavePractice::OnVideoContentClick)
        .method("OnStaveVerticalClick", &StavePractice::OnStaveVerticalClick)
        .method("onPlayTrackTextClick", &StavePractice::onPlayTrackTextClick)
        .method("onPlayTrackButtonClick", &StavePractice::onPlayTrackButtonClick)
        .method("onTrackChosen", &StavePractice::onTrackChosen)
        .method("onGoalButtonClick", &StavePractice::onGoalButtonClick)
        .method("onListenerButtonClick", &StavePractice::onListenerButtonClick);
}

// The copy is inactive, which leaves time to set the page up first: ShowAsBranchTimeline raises
// its flag and then activates the node.
StavePractice* StavePractice::Create(Node* parent) {
    return inactiveCopyOf<StavePractice>(kTemplate, kTag, "stave practice page", parent);
}

// Hooks the inputs that both uses of the page share, then picks the score and video for the
// stand-alone one. A branch stops halfway, because ShowAsBranchTimeline brings its own resource,
// title and video.
void StavePractice::onCreated() {
    BLEHelper::instance().TurnAllLight(false);
    if (cycleStartNumberInput)
        cycleStartNumberInput->onValueChanged.add(bind(this, [this](int n) {
            logInfo("OnCycleBeginNumberChanged = {}", n);
            // Raising the start past the end takes the end along: a start of 8 with an end of 5
            // sets the end to 8. That raises the end's own event, whose test 8 < 8 fails, so the
            // two handlers do not chase each other.
            if (cycleEndNumberInput && cycleEndNumberInput->GetNumer() < n) cycleEndNumberInput->SetNumber(n);
            if (cycleToggle && cycleToggle->isOn()) onLoopToggle(true);
        }));
    if (cycleEndNumberInput)
        cycleEndNumberInput->onValueChanged.add(bind(this, [this](int n) {
            logInfo("OnCycleEndNumberChanged = {}", n);
            // The mirror case: an end of 3 with a start of 6 pulls the start down to 3.
            if (cycleStartNumberInput && n < cycleStartNumberInput->GetNumer()) cycleStartNumberInput->SetNumber(n);
            if (cycleToggle && cycleToggle->isOn()) onLoopToggle(true);
        }));
    if (trackListDown) trackListDown->node().setActive(false);
    if (practiceSetting)
        practiceSetting->setStavePracticeSettingCallback(
            bind(this, [this](int resKey, int lock, int times, int level, int voff) {
                // setPassRule drops a rule meant for another resource, but the mute choice after
                // it is applied either way; a `voff` of 1 silences the teacher's video.
                setPassRule(0, resKey, {lock, times, level});
                if (_videoPlayer && hasVideo) _videoPlayer->setMuteAudio(voff == 1);
                refreshPassTips();
            }));
    if (recognizeSetting)
        recognizeSetting->setRecognizeCallback(bind(this, [this](int, int index, int) {
            const ListenChoice choice = listenChoice(index, _curGameMode);
            // A mode of -1 skips the switch, so the dialog can change recognition alone.
            if (choice.mode >= 0) changeGameMode(static_cast<GameMode>(choice.mode));
            if (staveLayer) staveLayer->setRecognizeEnable(choice.recognise);
        }));
    if (inBranchTimeline) return;
    // Stand-alone: the score to play is the one the loading scene downloaded.
    _qvtName = "demo.qvt";
    // Test parameters win over the stored practice data. Both "test" and "qvtName" have to be
    // present; a test without a name falls through to the stored score.
    const auto test = ZqSceneManager::Instance()->GetParams("test");
    StavePracticeData& data = StavePracticeData::Instance();
    if (test && ZqSceneManager::Instance()->GetParams("qvtName")) {
        _qvtName = *ZqSceneManager::Instance()->GetParams("qvtName");
        _qvtPath = ZqSceneManager::GetParams("qvtPath", "");
        _titleStr = _qvtName;
    } else if (!data.scoreId.empty()) {
        _qvtName = _qvtPath = data.qvt_url;
        _titleStr = data.scoreName;
        // The mere presence of the parameter makes this a class practice, even if its value is
        // empty; postInClass checks the value before it posts.
        inClassPractice = ZqSceneManager::Instance()->GetParams("practiceId").has_value();
        if (inClassPractice) {
            show(gameButton, false);
            show(gameText, false);
        }
        const auto challenge = ZqSceneManager::GetParams("challenge", "");
        const auto challengeId = ZqSceneManager::GetParams("challenge_id", "");
        // Both the flag and the id are needed, because postChallenge sends the id along with the
        // work.
        if (challenge == "1" && !challengeId.empty()) {
            isChallenge = true;
            cid = challengeId;
            show(_verticalModeButton, false);
        }
    }
    initVideo(data.video_url);
}

// In the stand-alone case the layer has to be built and loaded before refreshTime, which reads the
// score's length from it and keeps it. Without a layer the time text is left alone.
void StavePractice::onFirstFrame() {
    if (!inBranchTimeline) setUpAlone();
    writeTitle();
    refreshTime();
    if (ScreenResolution::isiPhoneX())
        if (auto* rt = playButton ? RectTransform::of(*playButton) : nullptr)
            rt->setAnchoredPosition({50, rt->anchoredPosition().y});
}

void StavePractice::onEnabled() {
    // The device's button shares the handler of the on-screen one, so both toggle on isPlaying.
    // onDisabled removes the same binding, which keeps a hidden page from answering the device.
    BLEHelper::instance().onDevicePlayButtonPressed.add(bind(this, &StavePractice::OnPlayButtonClick));
}

void StavePractice::onDisabled() {
    BLEHelper::instance().onDevicePlayButtonPressed.remove(bind(this, &StavePractice::OnPlayButtonClick));
    // Tests the layer because setUpAlone sends "pageBegin" only once it has one; this keeps the
    // two page events paired.
    if (!inBranchTimeline && staveLayer) analyticsPage("pageEnd", kPageName);
}

void StavePractice::onFrame() {
    // The clock of the take and of the filming follow the score while it runs.
    if (isPlaying && staveLayer) {
        const int second = static_cast<int>(staveLayer->curPlayTime);
        // Rewrites the text when the whole second changes rather than on every frame. Play sets
        // shownSecond_ to -1, so the first frame of a run writes it as well.
        if (second != shownSecond_) {
            shownSecond_ = second;
            setText(timeText, minutesSeconds(staveLayer->curPlayTime) + " / " + staveDurationStr);
        }
    }
    // The slider tells of every step; the speed is kept once the finger lets go.
    if (speedChanging_ && Input::touchCount() == 0) onSpeedReleased();
    // A negative captureStarted_ means that no stretch of filming is running. The time shown is
    // that of the earlier stretches plus the current one: 12 seconds before, started at 100 and
    // now at 105, gives "00:17".
    if (captureStarted_ >= 0)
        setText(recordTimeNode, minutesSeconds(capturedBefore_ + static_cast<float>(Time::now()) - captureStarted_));
}

// In a branch only the flag is noted. Stand-alone, the camera follows the app out and back, while
// a running score is paused and is not started again on return; the child has to press play.
void StavePractice::onPause(bool paused) {
    logInfo("APP_________________________OnApplicationPause {}", paused ? "True" : "False");
    isPaused = paused;
    if (inBranchTimeline) return;
    if (isVideoRecordEnable) {
        if (paused) camera().pauseProcess();
        else camera().resumeProcess();
    }
    if (isPlaying) Pause(false);
}

// Open requests are cancelled so that no reply arrives for a page that is gone. The layer is
// cleared only if setUpAlone created it; one lent by a lesson is not this page's to clear.
void StavePractice::onDestroyed() {
    if (isVideoRecordEnable) releaseCamera();
    for (auto& r : requests_)
        if (r) r->Cancel();
    if (ownsStave_ && staveLayer) staveLayer->Clear();
}

// Builds the layer, loads the score, adds the audio tracks, hooks the callbacks and sets the mode,
// in that order. It gives up at once without a layer, which is why other methods test staveLayer
// before they use it.
void StavePractice::setUpAlone() {
    BLEHelper::instance().TurnOffAllLight();
    CCStaveLayer* layer = CCStaveLayer::Create(staveContentNode.get());
    if (!layer) return;
    staveLayer = layer;
    ownsStave_ = true;
    // A chord symbol of the score, tapped, pops up its diagram and the hand that frets it, unless the score runs.
    layer->onChordClickEvent = bind(this, [this](const ChordNodeInfor& chord) {
        if (isPlaying) return;
        // The panel is made on the first tap and reused for later ones.
        if (!_chordAlertPanel) _chordAlertPanel.reset(ChordAlertPanel::Create(node()));
        if (_chordAlertPanel) _chordAlertPanel->ShowChord(chord);
    });
    layer->node().setActive(true);
    layer->initAudioWarp();
    if (!fileExists(_qvtPath)) {
        // A missing score is not replaced by a made-up one whose result would be posted.
        Log::E(kTag, "没有曲谱文件: " + _qvtPath, false);
    } else {
        layer->initData(_qvtName, _qvtPath, defaultRenderInfo());
    }
    layer->setStaveShowStyle(StaveShowStyle::FullScreen);
    fillTrackList();
    // The accompaniment, when the score has one (downloaded, or kept from an earlier run); without it the metronome
    // keeps time.
    const StavePracticeData& data = StavePracticeData::Instance();
    std::string current = data.mp3_url1, backing = data.mp3_url2;
    // The kept copies are tried only when neither given path exists. `kept` takes the part after
    // the last slash and looks in the writable folder's "audio": "a/b/song.mp3" becomes
    // "audio/song.mp3" there. A name without a slash is used whole.
    if (!fileExists(current) && !fileExists(backing)) {
        const auto kept = [](const std::string& url) {
            const auto slash = url.find_last_of('/');
            return url.empty() ? url : folders().writable + "/audio/" + url.substr(slash == std::string::npos ? 0 : slash + 1);
        };
        current = kept(current);
        backing = kept(backing);
    }
    layer->clearAllTracks();
    // One of the two files is enough to use backing audio, so each is tested again before it is
    // added.
    hasBgAudio = fileExists(current) || fileExists(backing);
    if (hasBgAudio) {
        if (fileExists(current)) layer->addAudioTrackName(current, TrackAudioType::CurrentPlay);
        if (fileExists(backing)) layer->addAudioTrackName(backing, TrackAudioType::Accompaniment);
        layer->setBackAudioEnable(true);
        layer->turnOffMetronome();
    } else {
        setUsable(bgAudioButton, false);
        layer->setBackAudioEnable(false);
        layer->turnOnMetronome();
    }
    attachStave();
    layer->startAudioProcess();
    // Running the click handler with the flag set lays the page out at the start by the same route
    // as a tap.
    isExpand = true;
    OnExpandButtonClick();
    refreshTrackView();
    if (isChallenge) {
        changeGameMode(GameMode_Challenge);
    } else {
        changeGameMode(GameMode_Score);
        selectModeButton(scoreButton);
    }
    analytics("stave-100");
    analyticsPage("pageBegin", kPageName);
}

// Connects the layer to the page. ShowAsBranchTimeline calls this only when it is handed a layer
// other than the one it holds, which keeps the handlers from being added again to the same layer.
void StavePractice::attachStave() {
    if (!staveLayer) return;
    staveLayer->onStaveGameOverEvent.add(bind(this, &StavePractice::OnGameOver));
    staveLayer->onGameScoreChanged.add(bind(this, [this](const GameScore& s) {
        // The score is cut towards zero, not rounded: 87.9 shows as 87.
        setText(scoreText, std::to_string(static_cast<int>(std::trunc(s.curTotalScore))));
    }));
    // Pause(true) stops the score but leaves the filming to the next step, which ends it.
    // Pause(false) would pause the camera as well.
    staveLayer->registerEndCallback(bind(this, [this](ZIR::IBITResourceObject&) {
        if (isPlaying) Pause(true);
        if (isVideoRecording) endCapture(false);
    }));
    staveLayer->registerScrollCallback(
        bind(this, [this](ZIR::IBITResourceObject&, float x, float) { onStaveScroll(x); }));
    staveLayer->registerPlayAfterCountdownCallback(
        // Filming follows the page's own mode: the layer does not name one.
        bind(this, [this](ZIR::IBITResourceObject&, float, int, float, int) {
            // Play leaves the video standing when a count-in comes first, so it is started here,
            // together with the score. A video that already runs is left alone, unless the loop or
            // alwaysCountdown is on.
            const bool videoWaits = _videoPlayer && hasVideo && !_videoPlayer->isPlaying;
            if (alwaysCountdown || (cycleToggle && cycleToggle->isOn()) || videoWaits) playVideo(true);
            const bool scored = _curGameMode == GameMode_Score || _curGameMode == GameMode_Challenge;
            // Starting here rather than in Play keeps the count-in out of the film.
            if (scored && isVideoRecordEnable) startCapture();
        }));
}

void StavePractice::onStaveScroll(float xPercent) {
    // Only a drag of the band while it stands moves the video with it.
    if (isPlaying || !staveLayer) return;
    // Pulling the band back past its beginning gives a negative share, which counts as the
    // beginning.
    const float p = std::max(0.f, xPercent);
    playingProgress = p;
    // The offset is in milliseconds and the score's length in seconds. An offset of 3000 and a
    // score of 120 seconds dragged to 0.25 give 3 + 30 = 33 seconds, so the video seeks to 33000.
    playingTimeMs = videoOffsetTime / 1000 + staveLayer->totalTime * p;
    seekVideo(playingTimeMs * 1000);
    playVideo(false);
}

void StavePractice::writeTitle() { setText(titleText, _titleStr); }

// The length is read from the layer once and kept until something sets staveDuration back to 0. A
// score of 90 seconds at half its length shows "00:45 / 01:30".
void StavePractice::refreshTime() {
    if (!staveLayer) return;
    if (staveDuration <= 0) {
        staveDuration = staveLayer->totalTime;
        staveDurationStr = minutesSeconds(staveDuration);
    }
    setText(timeText, minutesSeconds(staveDuration * playingProgress) + " / " + staveDurationStr);
}

// ---------------------------------------------------------------------------------------------------------------
// The teacher's video

void StavePractice::initVideo(const std::string& path) {
    _videoUrl = path;
    // Needs both the file and a player. playVideo and seekVideo test this flag, so Play, Pause and
    // Reset can call them without asking whether there is a video.
    hasVideo = fileExists(path) && _videoPlayer;
    show(videoNode, hasVideo);
    // The button needs a picture to lay out: the teacher's video or the one from the camera.
    setUsable(expandButton, hasVideo || isVideoRecordEnable);
    if (!hasVideo) {
        if (_videoPlayer) _videoPlayer->setEnabled(false);
        return;
    }
    _videoPlayer->setEnabled(true);
    _videoPlayer->Load(path);
    _videoPlayer->Seek(static_cast<int>(videoOffsetTime));
    if (MediaPlayer* player = _videoPlayer->_mediaPlayer.get()) {
        // The same player takes the video of each new resource, so the handler is removed before
        // it is added; otherwise events would reach it more than once.
        player->onEvent.remove(bind(this, &StavePractice::OnVideoEvent));
        player->onEvent.add(bind(this, &StavePractice::OnVideoEvent));
    }
}

void StavePractice::OnVideoEvent(MediaPlayer&, VideoEvent event, VideoError) {
    logInfo("OnVideoEvent: {}", videoEventName(event));
    if (!_videoPlayer) return;
    switch (event) {
    // Loading goes on after initVideo has returned, so the start offset is sought again at each of
    // these stages, in addition to the seek made there.
    case VideoEvent::MetaDataReady:
    case VideoEvent::FirstFrameReady: seekVideo(videoOffsetTime); break;
    case VideoEvent::ReadyToPlay:
        seekVideo(videoOffsetTime);
        if (_curGameMode == GameMode_Score) _videoPlayer->setMuteAudio(true);
        break;
    case VideoEvent::Started: AudioProcess::resetAudioSession(kVideoAudioSession); break;
    default: break;
    }
}

void StavePractice::playVideo(bool play) {
    if (!hasVideo || !_videoPlayer) return;
    if (play) _videoPlayer->Play();
    else _videoPlayer->Pause();
}

void StavePractice::seekVideo(float ms) {
    if (hasVideo && _videoPlayer) _videoPlayer->Seek(static_cast<int>(ms));
}

// ---------------------------------------------------------------------------------------------------------------
// Playing

void StavePractice::OnPlayButtonClick() {
    if (isPlaying) Pause(false);
    else Play();
}

// Starts from the beginning, resumes with a count-in or resumes at once, depending on the stored
// progress and the mode. In the first two cases the video waits for the count-in, if there is one,
// and is started by the callback from attachStave.
void StavePractice::Play() {
    if (!staveLayer) return;
    show(_verticalModeButton, false);
    // Reset sets the progress to 0, which sends a finished take down the branch that starts from
    // the beginning.
    if (isGameOver) {
        Reset();
        isGameOver = false;
    }
    const GameMode m = _curGameMode;
    const bool countsFromStart = m == GameMode_Practice || m == GameMode_Score || m == GameMode_Challenge ||
                                 m == GameMode_ErrorWait1 || m == GameMode_TeacherPlay || alwaysCountdown;
    // GameMode_ErrorWait1 and GameMode_TeacherPlay are missing here: they count in at the
    // beginning but resume at once. alwaysCountdown forces a count-in in both cases.
    const bool countsOnResume = m == GameMode_Practice || m == GameMode_Score || m == GameMode_Challenge || alwaysCountdown;
    float fadeDelay = kFadeAfterCountdown;
    // The exact comparison holds because Reset assigns a plain 0 and onStaveScroll clamps to it;
    // after a pause the value is the layer's own progress.
    if (playingProgress == 0) {
        seekVideo(videoOffsetTime);
        staveLayer->Play(countsFromStart, 0, -1);
        if (!countsFromStart) playVideo(true);
    } else if (countsOnResume) {
        staveLayer->Play(true, -1, -1);
    } else {
        playVideo(true);
        staveLayer->Play(false, -1, -1);
        fadeDelay = kFadeWithoutCountdown;
    }
    setPlayPicture(true);
    // The previous fade is ended first, so that a quick pause and play does not leave two of them
    // working on one button.
    playFade_.kill();
    if (playButton) playFade_ = fadeGroup(*playButton, kPlayButtonFadedAlpha, kPlayButtonFadeSeconds).delay(fadeDelay);
    // OnVideoEvent mutes only in score mode and only when the video becomes ready. This covers the
    // challenge and a mode chosen after that moment.
    if (hasVideo && _videoPlayer && (m == GameMode_Score || m == GameMode_Challenge)) _videoPlayer->setMuteAudio(true);
    isPlaying = true;
    shownSecond_ = -1;
    closePanels();
    show(controlContentNode, false);
}

// Stops the score, video and filming clock, and brings the controls back. `isStop` is true when
// the score has run out; the camera is then not paused, since the end callback finishes the film
// itself.
void StavePractice::Pause(bool isStop) {
    if (!inClassPractice && !isChallenge) show(_verticalModeButton, true);
    playVideo(false);
    if (staveLayer) {
        staveLayer->Pause();
        // Read after the layer has stopped, so it marks the place where Play resumes. A progress
        // other than 0 keeps Play from starting over.
        playingProgress = staveLayer->getPlayProgress();
    }
    isPlaying = false;
    if (isVideoRecording && !isStop) {
        logInfo("pauseVideoCapture");
        camera().pauseCapture();
        // The clock stops with the camera, so the time spent paused does not count as filmed time.
        pauseRecordClock();
        blinkDot(false);
    }
    setPlayPicture(false);
    // The fade has to end before the alpha is set, or it would go on dimming the button.
    playFade_.kill();
    if (playButton) setGroupAlpha(*playButton, 1);
    // In a branch the lesson's own controls stay the only ones.
    if (!inBranchTimeline) show(controlContentNode, true);
    refreshTime();
}

// Puts the score, video and shown results back to the beginning without starting anything. It
// touches neither isPlaying nor isGameOver, so a caller that wants a new take calls Play
// afterwards.
void StavePractice::Reset() {
    playingProgress = 0;
    seekVideo(videoOffsetTime);
    if (staveLayer) staveLayer->Reset();
    BLEHelper::instance().TurnOffAllLight();
    if (isVideoRecording) {
        endCapture(true);
        AudioProcess::resetWriteRecordFile();
    }
    refreshTime();
    PlayData::Instance().play_score = 0;
    setText(scoreText, "0");
}

// ---------------------------------------------------------------------------------------------------------------
// Game over and the result

std::shared_ptr<APIRequest> StavePractice::request(int timeoutSeconds) {
    // Each request is also kept in requests_, where onDestroyed can reach it to cancel it. A
    // timeout of 0 or less sets none.
    auto r = APIRequest::Create();
    if (timeoutSeconds > 0) r->SetTimeOut(timeoutSeconds);
    requests_.push_back(r);
    return r;
}

// Teacher play leaves the branch ungraded, and modes other than score and challenge end without a
// result. For those two the take is graded, written to the shared ResultData with the panel's
// callbacks, and posted.
void StavePractice::OnGameOver(const GameScore& score) {
    // Set in every mode, so that the next Play begins from the start even when nothing was graded.
    isGameOver = true;
    if (_curGameMode == GameMode_TeacherPlay) {
        leaveBranch(false);
        return;
    }
    if (_curGameMode != GameMode_Score && _curGameMode != GameMode_Challenge) return;
    const GradedTake take = gradeScore(score);
    logInfo("onStaveGameOver statusExclusiveCountArr.length={}, score={}, levelIndex={},level={}, perfect={},later={},"
            "early={},totalCount={}",
            score.statusExclusiveCountArr.count(), take.score, take.levelIndex, take.levelText, take.perfectRate,
            take.lateRate, take.earlyRate, countsOf(score).judged);
    ResultData& r = ResultData::Instance();
    recordTake(r, take);
    r.playAgainButtonCallback = bind(this, &StavePractice::OnGameResultPlayAgainClick);
    r.getHelpButtonCallback = bind(this, &StavePractice::OnGameResultHelpClick);
    r.onClosePanelCallback = bind(this, &StavePractice::OnGameResultCloseClick);
    // ResultData is shared between screens, so this callback is emptied rather than left with
    // whatever an earlier screen put there.
    r.sendTeacherButtonCallback = {};
    // An earlier screen's next action never survives into this result.
    r.playNextButtonCallback = bind(this, &StavePractice::OnGameResultSaveWorkClick);
    postResult(take);
    PlayData& p = PlayData::Instance();
    postPlayStats(p,
                  {.inBranch = inBranchTimeline,
                   .gameMode = _curGameMode == GameMode_Score ? 2 : 1,
                   .musicOn = staveLayer && staveLayer->BgMusicOn()},
                  r.scoreInt, r.levelStr);
}

// Chooses one route for the take: lesson branch, class practice, challenge or free practice, in
// that order. Each ends in the result panel, opened by the reply to a post or, when there is
// nothing to post to, by openPanelLater.
void StavePractice::postResult(const GradedTake& take) {
    ResultData& r = ResultData::Instance();
    if (inBranchTimeline) {
        // The count of passing takes goes in and is stored back, so it carries over from take to
        // take until ShowAsBranchTimeline clears it. practicePassed later decides whether the next
        // button may leave the branch.
        const PassVerdict verdict = countTake(PassRule::of(ruleArr), passedTimes, take.levelIndex, bIsPassPractice);
        passedTimes = verdict.passedTimes;
        practicePassed = verdict.passed;
        recordVerdict(r, verdict);
        // Replaces the save action that OnGameOver set: in a lesson the button moves on instead.
        r.playNextButtonCallback = bind(this, &StavePractice::OnGameResultPlayNextClick);
        if (!lessonId.empty() && resourceId != -1) postLessonScore(take);
        else openPanelLater();
        return;
    }
    // A goal the child set counts the takes that reach it; the panel tells how far along it is.
    if (const auto goal = PassRule::of(ruleArr)) {
        // Only the count is taken from the verdict. practicePassed stays as it was, so a goal set
        // outside a lesson holds nobody back.
        passedTimes = countTake(goal, passedTimes, take.levelIndex, false).passedTimes;
        r.tipstr = passTip(*goal, passedTimes);
        refreshPassTips();
    }
    if (inClassPractice) return postInClass(take);
    if (isChallenge) return postChallenge(take);
    postFreePractice(take);
}

// Posts the score of a lesson branch. A pass practice asks resultCallback for the fields first,
// because its answer is what gets sent; otherwise the post carries the lesson's own fields, and
// the callback is merely told about the take. Both hand over the detailed result without waiting
// for the reply.
void StavePractice::postLessonScore(const GradedTake& take) {
    const std::string res = std::to_string(resourceId);
    const ApiParams fields = lessonScoreFields(take, lessonId);
    if (bIsPassPractice && resultCallback) {
        const ApiParams own = resultCallback(std::to_string(take.score), take.levelText, lessonId, res);
        sendScorePost(
            *request(kScorePostSeconds), APIRequest::kHttpMethodGET, kPracticeScorePath, own, node(),
            bind(this, [this](APIRequest&, bool ok, const std::string& text) { onScoreReply(ok, text, true); }));
        handResultData(take);
        return;
    }
    sendScorePost(*request(kScorePostSeconds), APIRequest::kHttpMethodGET, kLessonScorePath + res, fields, node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) { onScoreReply(ok, text, false); }));
    if (resultCallback) resultCallback(std::to_string(take.score), take.levelText, lessonId, res);
    handResultData(take);
}

// Relies on postResult having stored the verdict: practicePassed goes out with the data.
void StavePractice::handResultData(const GradedTake& take) {
    if (!resultDataCallback) return;
    ZIR::ResultStaveData data;
    data.pass = practicePassed;
    data.res_type = _curBITResource ? _curBITResource->type : ZIR::ResourceType_Null;
    data.lesson_id = lessonId;
    data.res_id = std::to_string(resourceId);
    data.level_name = take.levelText;
    data.early = take.earlyRate;
    data.late = take.lateRate;
    data.perfect = take.perfectRate;
    data.error = take.errorRate;
    data.level = take.levelIndex;
    data.score = take.score;
    data.data_arr = PlayData::Instance().play_beats_status_arr;
    resultDataCallback(lessonId, data.res_id, data);
}

// Takes both ids from the scene's parameters, not from the page's lessonId, which belongs to the
// branch. The panel type is set first because the panel opens on either path, with a post or
// without one.
void StavePractice::postInClass(const GradedTake& take) {
    ResultData& r = ResultData::Instance();
    r.resultTypeInt = static_cast<int>(ResultPanelType::InClassPractice);
    const std::string practiceId = ZqSceneManager::GetParams("practiceId", "");
    const std::string sceneLesson = ZqSceneManager::GetParams("lessonId", "");
    r.scoreId = practiceId;
    if (practiceId.empty() || sceneLesson.empty()) return openPanelLater();
    sendScorePost(*request(kInClassPostSeconds), APIRequest::kHttpMethodGET, kLessonScorePath + practiceId,
                  inClassScoreFields(take, sceneLesson), node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) { onScoreReply(ok, text, false); }));
}

// The reply is written to ResultData before the panel opens, so that the panel can find it there.
// A failed request takes the same path, with `ok` false, and still leads to the panel.
void StavePractice::postChallenge(const GradedTake& take) {
    ResultData::Instance().resultTypeInt = static_cast<int>(ResultPanelType::Challenge);
    const StavePracticeData& data = StavePracticeData::Instance();
    sendScorePost(*request(), APIRequest::kHttpMethodPOST, kChallengeWorkPath,
                  challengeWorkFields(data.scoreId, cid, data.jsonNode, take, durationSeconds(staveDuration)), node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      const ChallengeReply reply = readChallengeReply(ok, text);
                      recordChallengeReply(ResultData::Instance(), reply);
                      if (reply.tip) Tipsmanager::Instance().ShowTips(TipType::none, nullptr, *reply.tip);
                      showResultPanle();
                  }));
}

void StavePractice::postFreePractice(const GradedTake& take) {
    const StavePracticeData& data = StavePracticeData::Instance();
    const std::string sceneScore = ZqSceneManager::GetParams("scoreId", "");
    // Posts only when the stored score is the one this scene was opened for. With "41" stored and
    // "57" in the scene, the panel opens without a post, so the take is not booked under the wrong
    // score.
    if (data.scoreId.empty() || data.scoreId != sceneScore) return openPanelLater();
    sendScorePost(*request(), APIRequest::kHttpMethodPOST, kFreePlayResultPath,
                  playResultFields(data.jsonNode, take, durationSeconds(staveDuration), PlayResultForm::Stave), node(),
                  bind(this, [this](APIRequest&, bool ok, const std::string& text) {
                      showPlayResultReply(readPlayResultReply(ok, text));
                      showResultPanle();
                  }));
}

// The shared end of the lesson, pass practice and class posts. The rank is stored before the panel
// opens, a failed post still opens it, and apiDataCallback hears only of successful pass practice
// posts. onResultPanelShow comes last, once the panel has been asked for.
void StavePractice::onScoreReply(bool ok, const std::string& text, bool practiceList) {
    const pellomar::ScoreReply reply = readScoreReply(ok, text);
    ResultData::Instance().rankInt = reply.rank;
    showResultPanle();
    if (reply.coupon) CouponManager::Instance().SetOnBackSceneCall(*reply.coupon);
    if (practiceList && reply.ok && apiDataCallback) apiDataCallback(reply.node, true, text);
    if (bIsPassPractice && onResultPanelShow) onResultPanelShow();
}

// Stands in for a reply when nothing was posted, so the child still gets the panel after a short
// wait.
void StavePractice::openPanelLater() { startRoutine(panelAfter(kUnpostedPanelDelay)); }

Routine StavePractice::panelAfter(float seconds) {
    co_await wait::seconds(seconds);
    showResultPanle();
}

void StavePractice::showResultPanle() {
    if (isVideoRecordEnable) camera().pauseProcess();
    Tipsmanager::Instance().HideTips();
    ResultData& r = ResultData::Instance();
    // A film is offered only if filming is on and its file is there.
    r.hasRecordVideo = isVideoRecordEnable && captureExists();
    r.videoPath = _recordVideoPath;
    r.inLiveMode = inLiveMode;
    // The nodes are hidden through underResult, whose show() in closeResult and
    // OnGameResultCloseClick brings them back. A node added to the page that should not stand
    // under the panel belongs in this list.
    for (const Ref<Node>& n : {staveContentNode, videoNode, scoreContentNode, _videoRecordDispalyNode, recordTimeNode,
                               _videoRecordDisplayBg, controlContentNode, playButton, _verticalModeButton})
        if (n) underResult.hide(*n);
    // This runs from request replies and from a routine, so an exception from opening the panel is
    // stopped and logged here.
    try {
        PanelManager::Instance().ShowPanel(kResultPanel);
    } catch (const std::exception& e) { Log::E(kTag, std::string("没有结果面板: ") + e.what(), false); }
}

// Some callers, such as ShowAsBranchTimeline and Hidden, run this without knowing whether the
// panel is open.
void StavePractice::closeResult() {
    PanelManager::Instance().ClosePanel(kResultPanel);
    underResult.show();
}

void StavePractice::OnGameResultPlayAgainClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    closeResult();
    // In a pass practice the caller that registered the callbacks decides how a retry goes; the
    // page neither resets nor plays by itself.
    if (bIsPassPractice) {
        if (retryPractice) retryPractice();
        return;
    }
    Reset();
    // Undoes the camera pause made when the result panel opened.
    if (isVideoRecordEnable) camera().resumeProcess();
    // In a branch a new take starts at once only while the lesson has it playing; otherwise the
    // page waits, reset, for BranchPlay.
    if (isBranchPlaying || !inBranchTimeline) Play();
    analytics(inBranchTimeline ? "course-407" : "stave-120");
}

void StavePractice::OnGameResultCloseClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    // The panel has closed itself.
    underResult.show();
    // Closing the panel moves a pass practice on, as the next button does, but without closing
    // this page.
    if (bIsPassPractice) {
        if (goNextPractice) goNextPractice();
        return;
    }
    if (isVideoRecordEnable) camera().resumeProcess();
    if (inBranchTimeline && onBranchPlayStatesChange) onBranchPlayStatesChange(false);
    analytics("stave-121");
}

void StavePractice::OnGameResultPlayNextClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    if (bIsPassPractice) {
        closeResult();
        // The page closes before the next practice is asked for, so its layer is already paused
        // and hidden by then.
        close();
        if (goNextPractice) goNextPractice();
        return;
    }
    if (inBranchTimeline) analytics("course-408");
    // A refusal returns before closeResult, which keeps the panel open with its button for another
    // try.
    if (!mayLeaveBranch(PassRule::of(ruleArr), practicePassed)) {
        Tipsmanager::Instance().ShowTips(TipType::none, nullptr, kNotPassed);
        return;
    }
    closeResult();
    leaveBranch(false);
}

void StavePractice::OnGameResultHelpClick() {
    AudioManager::Instance()->PlaySoundEffect(SoundEffect::Open);
    analytics("course-409");
}

// Gathers the take, the user and the film's details into a work record and keeps its encoded text
// in savedWork. Nothing is sent from here.
void StavePractice::OnGameResultSaveWorkClick() {
    const ResultData& r = ResultData::Instance();
    const UserHelper& user = UserHelper::Instance();
    WorkRecordInput in;
    // file_size throws for a missing file, so the film's existence is checked first. Without a
    // film the size keeps its default.
    if (isVideoRecordEnable && captureExists())
        in.videoBytes = static_cast<long long>(std::filesystem::file_size(_recordVideoPath));
    in.recordFileId = camera().recordFileId;
    in.nowSeconds = Time::wallClockMs() / 1000;
    in.nickname = user.getUserName();
    in.avatar = user.getUserAvatar();
    in.score = r.scoreInt;
    in.level = r.levelStr;
    in.rank = r.rankInt;
    in.duration = durationSeconds(staveDuration);
    // The saved work stays with the page, which hands it on to the share panel.
    savedWork = encodeWorkRecord(workRecord(StavePracticeData::Instance().jsonNode, in));
    logInfo("StavePractice: the work is saved ({} bytes)", savedWork.size());
    PanelManager::Instance().ShowToast(1, "作品已保存");
}

// ---------------------------------------------------------------------------------------------------------------
// The lesson branch

void StavePractice::registerResultCallback(StavePracticeResultCallback result, StavePracticeApiCallback api,
                                           ZIR::StaveResultDataCallback data) {
    resultCallback = std::move(result);
    apiDataCallback = std::move(api);
    resultDataCallback = std::move(data);
}

void StavePractice::registerActionCallback(Callback<void()> retry, Callback<void()> goNext,
                                           Callback<void()> resultShown) {
    retryPractice = std::move(retry);
    goNextPractice = std::move(goNext);
    onResultPanelShow = std::move(resultShown);
}

// Registers both groups of callbacks and marks the page as a pass practice, which hands retry and
// next over to the caller. The third result callback is emptied, so handResultData does nothing on
// this route.
void StavePractice::registerTransferCallbacks(ResultParams result, ScoreReply reply, Callback<void()> again,
                                              Callback<void()> next, Callback<void()> resultShown) {
    registerResultCallback(std::move(result), std::move(reply), {});
    registerActionCallback(std::move(again), std::move(next), std::move(resultShown));
    bIsPassPractice = true;
}

// Takes over a rule of lock mode, number of passing takes and level: {1, 3, 2} gives lockMode 1,
// passTimes 3 and passLevel 2. A rule with fewer than three values, or one for another resource,
// is ignored. Takes already counted stay counted.
void StavePractice::setPassRule(int, int resId, const std::vector<int>& rule) {
    const int current = _curBITResource ? _curBITResource->id : resourceId;
    if (rule.size() <= 2 || resId != current) return;
    lockMode = rule[0];
    passTimes = rule[1];
    passLevel = rule[2];
    // The whole list is kept beside the three fields: PassRule::of reads the list for grading,
    // while leaveBranch reads lockMode.
    ruleArr = rule;
}

// Gives the page to a lesson's resource, on its first showing or on a later one. The title, rule,
// callback and layer are renewed each time; the video, backing track and mode are loaded only if
// the resource is new or the page was hidden.
void StavePractice::ShowAsBranchTimeline(Node& parent, ZIR::IBITResourceObject* layer,
                                         const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                                         ZIR::OnBranchBackCallBack backCallback, const std::string& curLessonId,
                                         bool isOnLive) {
    // Has to come before the node is activated below, because onCreated and onFirstFrame would
    // otherwise set up the stand-alone page.
    inBranchTimeline = true;
    lessonId = curLessonId;
    // A later call with `isOnLive` false keeps the earlier value, so a page that went live stays
    // live.
    inLiveMode = isOnLive ? 1 : inLiveMode;
    // Both facts are taken before the node is activated and resourceId is replaced; read later,
    // they would describe the new state. An id of 0 stands for no resource and does not count as
    // the same one.
    const bool wasActive = node().activeSelf();
    const bool sameResource = resource && resourceId != 0 && resource->id == resourceId;
    _curBITResource = resource;
    if (resource) {
        PlayData& p = PlayData::Instance();
        p.id = std::to_string(resource->id);
        p.title = resource->name;
        if (const auto* d = resource->dataAs<ZIR::StaveData>()) p.qvt_src = d->qvtName;
        else if (const auto* v = resource->dataAs<ZIR::VideoStaveData>()) p.qvt_src = v->qvtName;
        ResultData::Instance().scoreId = std::to_string(resource->id);
        ResultData::Instance().staveName = resource->name;
    }
    // Every resource starts with its own rule and no counted takes.
    lockMode = passTimes = passLevel = passedTimes = 0;
    ruleArr.clear();
    practicePassed = true;
    onBranchBackCallBack = std::move(backCallback);
    _titleStr = resource ? resource->name : std::string();
    // A layer of another type gives null here and leaves the current one in place. A lent layer
    // clears ownsStave_, so onDestroyed does not clear it.
    if (auto* stave = dynamic_cast<CCStaveLayer*>(layer); stave && stave != staveLayer.get()) {
        staveLayer = stave;
        ownsStave_ = false;
        attachStave();
    }
    node().setParent(&parent, false);
    node().setActive(true);
    writeTitle();
    if (staveLayer && resource && staveContentNode) {
        staveLayer->Show(*staveContentNode, resource, ZIR::BITShowMode_Branch);
        staveLayer->setBackAudioEnable(true);
    }
    closeResult();
    const auto* branch = event.payload<ZIR::BITEvent_BranchTimeline>();
    // An event without this payload is treated as scored play, but then there is no rule to copy
    // below.
    const int subType = branch ? static_cast<int>(branch->subType) : kScoredBranch;
    if (subType == kTeacherBranch) setUsable(modeChangeButton, false);
    if (subType == kScoredBranch) selectModeButton(scoreButton);
    if (subType == kScoredBranch && branch) {
        ruleArr = branch->ruleArr;
        // A list that PassRule does not accept leaves the three fields at the zeros set above, so
        // lockMode stays 0 and leaveBranch reports no lock.
        if (const auto rule = PassRule::of(ruleArr)) {
            lockMode = rule->lockMode;
            passTimes = rule->passTimes;
            passLevel = rule->passLevel;
        }
    }
    // Showing the same resource on a visible page ends here, which keeps its video, backing track
    // and mode as they are.
    if (sameResource && wasActive) return;
    resourceId = resource ? resource->id : 0;
    // The lesson's own copies of the backing track and of the teacher's video (types 7 and 8 have one).
    std::string video, backing;
    // Cleared so that a resource without a video does not inherit the last one's offset. It must
    // have its new value before initVideo, which seeks to it.
    videoOffsetTime = 0;
    if (resource) {
        if (const auto* v = resource->dataAs<ZIR::VideoStaveData>()) {
            video = LessonUtil::URLtoLessonPath(v->videoUrl, lessonId, true);
            backing = LessonUtil::URLtoLessonPath(v->accompaniment_url, lessonId, false);
            videoOffsetTime = static_cast<float>(v->offsetTime);
        } else if (const auto* d = resource->dataAs<ZIR::StaveData>()) {
            backing = LessonUtil::URLtoLessonPath(d->accompaniment_url, lessonId, false);
        }
    }
    initVideo(video);
    hasBgAudio = fileExists(backing);
    if (!hasBgAudio) {
        setUsable(bgAudioButton, false);
        setSelected(bgAudioButton, false);
    }
    if (staveLayer) {
        // Teacher play goes without recognition being started here. For the child's turn the
        // processing flag is raised before the processing starts.
        if (subType == kTeacherBranch) {
            changeGameMode(GameMode_TeacherPlay);
        } else {
            staveLayer->enableAudioProcess = true;
            staveLayer->startAudioProcess();
            changeGameMode(GameMode_Score);
        }
    }
    // A length of 0 makes refreshTime read the new score's; otherwise the previous resource's
    // length would stay on show.
    staveDuration = 0;
    refreshTime();
    resetStaveAndVideoUI();
    // The lesson's own controls drive the page in a branch.
    show(playButton, false);
    show(controlContentNode, false);
}

void StavePractice::BranchPlay() {
    const GameMode mode = _curGameMode;
    Play();
    // The expand button's flag names the layout it leads to: clear, the video is laid out large, across the top.
    const bool teacherAcrossTop = hasVideo && !isExpand;
    if (mode != GameMode_TeacherPlay)
        Tipsmanager::Instance().ShowTips(TipType::none, &node(), kYourTurn, teacherAcrossTop ? kTipUnderBand : 0);
    // Read when the child asks for another take: in a branch it starts at once only while this is
    // set. BranchPause clears it.
    isBranchPlaying = true;
}

void StavePractice::BranchPause() {
    Pause(false);
    isBranchPlaying = false;
}

// Puts the page out of sight without leaving the branch: unlike leaveBranch, it neither tells the
// lesson through the back callback nor releases the camera.
void StavePractice::Hidden() {
    BLEHelper::instance().TurnAllLight(false);
    if (inBranchTimeline && staveLayer) staveLayer->BITPause(nullptr, true);
    node().setActive(false);
    closeResult();
    PanelManager::Instance().ClosePanel("BluePanel");
}

// Stand-alone, this turns the lights off and releases the camera but leaves the page standing;
// changing the scene is up to OnBackButtonClick. In a branch it also pauses and hides the layer
// and switches the page off.
void StavePractice::close() {
    BLEHelper::instance().TurnAllLight(false);
    if (isVideoRecordEnable) releaseCamera();
    if (!inBranchTimeline) return;
    if (staveLayer) {
        staveLayer->BITPause(nullptr, true);
        staveLayer->Hidden();
    }
    node().setActive(false);
}

// The page is closed before the lesson hears of it, so the lesson goes on with the layer already
// paused and hidden.
void StavePractice::leaveBranch(bool timelineClick) {
    close();
    if (!inBranchTimeline) return;
    if (!onBranchBackCallBack) return;
    // A live lesson is told neither of a lock nor of a pass. Otherwise a lockMode of 1 with a rule
    // not yet met hands over true and false, and the lesson decides what follows.
    if (inLiveMode == 1) onBranchBackCallBack(false, false, false, 0);
    else onBranchBackCallBack(lockMode > 0, practicePassed, timelineClick, 0);
}

void StavePractice::OnBackButtonClick(bool timelineClick) {
    closeResult();
    if (inBranchTimeline) return leaveBranch(timelineClick);
    if (isVideoRecordEnable) releaseCamera();
    if (Settings::shared().getInt(kFromMidiTest) == 1) {
        // The setting is cleared as it is used, so it serves for one return; the next one goes to
        // the scene below.
        Settings::shared().setInt(kFromMidiTest, 0);
        ZqSceneManager::Instance()->Open("MIDITest");
        return;
    }
    ZqSceneManager::Instance()->BackScene();
}

} // namespace pellomar
