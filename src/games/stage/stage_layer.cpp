/*
 * Runs a child's take from opening video to result. Init resolves the nodes, SetData fills in the
 * material, and the host's Play starts the states None, PlayVideo, CountDown, Recording, Showing,
 * Result. With IsNewZqstage a demo video runs beside the take and its length sets the limit;
 * otherwise a clock is shown and the accompaniment's end can finish the take. Ending the capture
 * does not leave Recording: the layer waits there for onAndroidRecordFinish, then plays the file
 * back. isPlay gates the record and retake buttons, isPaused holds the clock, and takeFailed
 * blocks completing the take.
 */
#include "games/stage/stage_layer.h"

#include "bridge/api/api_request.h"
#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "content/lessons/lesson_data.h"
#include "content/lessons/lesson_util.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/state/user_helper.h"
#include "core/timing/time_util.h"
#include "core/timing/timer.h"
#include "game_kit/media/web_audio.h"
#include "game_kit/panels/count_down_panel.h"
#include "games/stage/stage_game.h"
#include "lesson/player/zezerizuz.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/data/json.h"
#include "platform/render/graphic.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "recording/capture/record_video.h"
#include "recording/hosts/homework_host.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <filesystem>

namespace pellomar::stage {

namespace {
constexpr float kCountDownSeconds = 3;
/// The start button of the record tip pulses after a second: to 1.3 and back, four times.
constexpr float kPulseDelay = 1, kPulseScale = 1.3f, kPulseSeconds = 0.3f;
constexpr int kPulseLoops = 4;
constexpr Color kDotRed{1, 0.24f, 0.24f, 1};
/// Where the result's way out stands beside "continue" (the template's second row).
constexpr float kSecondRowRightX = 135;

/// A host script of this type in any loaded scene (the lesson player or the homework scene), or null.
template <class T>
T* findHost() {
    // The first match in scene order wins, with a root's own script taken before one in its
    // children. The search walks whole node trees and nothing is cached, so it is used when the
    // result opens and on the back tap, not in onFrame.
    for (Scene* scene : engine().scenes().scenes())
        for (auto& root : scene->roots())
            if (T* found = root->get<T>() ? root->get<T>() : root->getInChildren<T>(true)) return found;
    return nullptr;
}
} // namespace

void StageLayer::describe(Type<StageLayer>& type) {
    type.method("Play", &StageLayer::Play).method("Pause", &StageLayer::Pause).method("Back", &StageLayer::Back);
}

// Nothing happens here because StageGame::onCreated calls Init itself once it has found this layer
// on its object.
void StageLayer::onCreated() {}

// ---- set-up ----

void StageLayer::findParts() {
    // Resolves all nodes in one pass. The templates differ, so a part may be missing and its Ref
    // stays empty; that is why the rest of the class tests a part before using it, or goes through
    // show(), which ignores null.
    Node& root = node();
    auto at = [&](std::string_view path) { return Ref<Node>(GameObjectPanelExtend::getChildByName(root, path)); };
    mask = at("Mask");
    maskCenter = at("Mask/center");
    center = at(looks.hasDemoMode ? "Center" : "center");
    left = at("left");
    biankuang = at("biankuang");
    biankuang2 = at("biankuang2");
    userState = at(looks.hasDemoMode ? "Mask/userState" : "biankuang/userState");
    if (Node* n = at("count/Image").get()) countParent = Ref<Node>(n->parent());
    volumeNode = at("Widgets/volume");
    playNode = at("Widgets/play");
    timeNode = at("Widgets/time");
    reBtn = at("Widgets/re");
    okBtn = at("Widgets/ok");
    xuanzhuan = at("Widgets/xuanzhuan");
    recordComplete = at("Widgets/RecordComplete");
    rotateCamera = at("Widgets/RotateCamera");
    btnReplay = at("Widgets/Btn_Replay");
    btnComplete = at("Widgets/Btn_Complete");
    result = at("Result");
    completeVideo = at("ZqStageCompleteVideo");
    recordTip = at("RecordTipPanel");
    recordBegin = at("RecordTipPanel/Bg/RecordBegin");
    demoVideo = at("DemoVideo");
    progressNode = at("Slider_Progress");
    if (Node* n = at("bgImage").get()) bgImage = Ref<Image>(n->get<Image>());
    if (biankuang) frameImage = Ref<Image>(biankuang->get<Image>());
    if (timeNode) timeText = Ref<Text>(timeNode->get<Text>());
    if (userState)
        if (Node* t = userState->find("Text")) userStateText = Ref<Text>(t->get<Text>());
    if (volumeNode) volumeTg = Ref<Toggle>(volumeNode->get<Toggle>());
    if (progressNode) progress = Ref<Slider>(progressNode->get<Slider>());
    mediaPlayer = Ref<MediaPlayer>(root.get<MediaPlayer>());
    audioSource = Ref<AudioSource>(root.get<AudioSource>());
    // The display under the mask is preferred. The wider search from the root is a fallback and
    // takes whichever VideoDisplay comes first there.
    if (maskCenter) stageDisplay = Ref<VideoDisplay>(maskCenter->getInChildren<VideoDisplay>(true));
    if (!stageDisplay) stageDisplay = Ref<VideoDisplay>(root.getInChildren<VideoDisplay>(true));
    if (demoVideo) demoDisplay = Ref<VideoDisplay>(demoVideo->getInChildren<VideoDisplay>(true));
    if (completeVideo) {
        if (Node* p = completeVideo->find("VideoPlayer")) resultPlayer = Ref<MediaPlayer>(p->get<MediaPlayer>());
        if (Node* d = completeVideo->find("VideoPlayerRawImage"))
            resultDisplay = Ref<VideoDisplay>(d->get<VideoDisplay>());
    }
    // The preview is the first RawImage found under the root, so putting another RawImage ahead of
    // it in a template would send the camera picture there. Its child "dot" is the recording light
    // that blinkDot drives.
    cameraPreview = Ref<RawImage>(root.getInChildren<RawImage>(true));
    if (cameraPreview) dot = Ref<Node>(cameraPreview->node().find("dot"));
}

void StageLayer::Init() {
    findParts();
    if (resultDisplay) resultDisplay->setEnabled(false);
    if (progress) progress->setValueWithoutNotify(0);
    for (Node* n : {demoVideo.get(), recordTip.get(), recordComplete.get(), rotateCamera.get(), btnReplay.get(),
                    btnComplete.get()})
        show(n, false);
    // The panel is created once but looks up playGameCallBack when the count ends. Each start of a
    // take can therefore set its own callback before calling Play(0), without making a new panel.
    if (auto* panel = CountDownPanel::Create(node(), {static_cast<int>(kCountDownSeconds), 1, bind(this, [this] {
                                                          if (playGameCallBack) playGameCallBack();
                                                      })}))
        countDown = Ref<CountDownPanel>(panel);
    if (mediaPlayer) mediaPlayer->onEvent.add(bind(this, &StageLayer::onMediaEvent));
    Instance = Ref<StageLayer>(this);
    saveOk = upLoadOk = false;
    if (volumeTg) {
        // The toggle is set without notifying, so the handler below does not run for the starting
        // value; the source's volume has to be set by hand to match. Muting works through the
        // volume, so the accompaniment keeps running and stays in step.
        volumeTg->setIsOnWithoutNotify(looks.accompanimentStartsOn);
        if (audioSource) audioSource->setVolume(looks.accompanimentStartsOn ? 1 : 0);
        volumeTg->onValueChanged.add(bind(this, [this](bool on) {
            if (audioSource) audioSource->setVolume(on ? 1 : 0);
        }));
    }
    bindButtons();
    show(xuanzhuan.get(), !PlatformUtil::isKirrow());
    show(userState.get(), false);
}

void StageLayer::bindButtons() {
    auto onTap = [this](Node* n, Callback<void()> action) {
        // Nodes absent from the current template are skipped, so one list of bindings serves both
        // looks.
        if (!n) return;
        ClickListener::Get(*n, 0).onClick = bind(this, [action](Node&) {
            if (action) action();
        });
    };
    onTap(reBtn.get(), bind(this, [this] {
              if (isPlay) OnReStartClick();
              if (looks.hasDemoMode) Timer::DelTimer(std::string(kSetVideoTimer));
          }));
    onTap(okBtn.get(), bind(this, [this] { OnOk2Click(); }));
    Node& root = node();
    onTap(root.find("Result/btns/continue"), bind(this, [this] { Submit(6); }));
    onTap(root.find("Result/btns/next"), bind(this, [this] { OnBackClick(); }));
    onTap(root.find("Result/btns/save"), bind(this, [this] { OnSaveBtnClick(); }));
    onTap(root.find(looks.hasDemoMode ? "Result/share" : "Result/btns/share"),
          bind(this, [this] { OnShareBtnClick(); }));
    onTap(playNode.get(), bind(this, [this] { OnPlayToggleClick(); }));
    onTap(xuanzhuan.get(), bind(this, [this] { OnXuanzhuanClick(); }));
    // This handler lasts until ShowResult assigns a new one to the same button, which chooses by
    // is_Job between handing in and reporting mode 5.
    onTap(root.find("Result/btns/btn_Submit"), bind(this, [this] { OnSubmit(); }));
}

void StageLayer::SetData(const StageMaterial& m, const std::string& materialId, const std::string& lessonId, bool isJob,
                         StageGame* entry) {
    game = Ref<StageGame>(entry);
    material = m;
    score_id = materialId;
    lesson_id = lessonId;
    // A job counts as one only if the look has a submit button; without it the layer would promise
    // a hand-in that its result cannot offer.
    is_Job = isJob && looks.hasSubmit;
    // Demo mode needs both the look and a demo video. A demo look given a material with an empty
    // demoVideoUrl runs the accompaniment flow instead, so later code tests IsNewZqstage for the
    // flow and looks.hasDemoMode for the template.
    IsNewZqstage = looks.hasDemoMode && !m.demoVideoUrl.empty();
    recordDuration = static_cast<float>(m.recordDuration);
    const std::string lesson = LessonData::Instance().getCurrentLessonId();
    auto local = [&](const std::string& url, bool isMp4 = false) {
        // An empty address stays empty instead of becoming a lesson path, because the checks
        // further on use emptiness to mean that the material has no such item.
        return url.empty() ? url : LessonUtil::URLtoLessonPath(url, lesson, isMp4);
    };
    std::string background = m.bg;
    // In demo mode the device's own picture replaces bg when there is one; padBg is not consulted.
    // For example, an iPad with an empty ipadBg keeps bg in demo mode, while in the other flow it
    // takes padBg if that is set.
    if (IsNewZqstage) {
        const std::string& device = PlatformUtil::isIpad() ? m.ipadBg : m.iPhonebg;
        if (!device.empty()) background = device;
    } else if (PlatformUtil::isIpad() && !m.padBg.empty()) {
        background = m.padBg;
    }
    if (bgImage && !background.empty()) ImageLoader::Instance().LoadImage(local(background), *bgImage);
    if (frameImage && !m.photoFrame.empty()) ImageLoader::Instance().LoadImage(local(m.photoFrame), *frameImage);
    loadMusic(local(m.bgMusic));
    material.resultAudio = local(m.resultAudio);

    currentAudioTime = 0;
    saveOk = isPlay = upLoadOk = false;
    takeFailed = false;
    videoQiniuKey.clear();
    FilmingCamera::curr_dir = 1;
    const std::string video = local(m.video, true);
    if (mediaPlayer && !video.empty()) mediaPlayer->open(video, false);
    // Back to None, so that the host's next Play starts with the opening video of the new
    // material.
    state = State::None;
    show(playNode.get(), false);
    show(timeNode.get(), false);
    hideResult();
    show(xuanzhuan.get(), !PlatformUtil::isKirrow());
    show(volumeNode.get(), true);
    setRawImageToCenter(false);
    createVideoProcess();
    show(countParent.get(), false);
    if (IsNewZqstage) {
        for (Node* n : {xuanzhuan.get(), volumeNode.get(), recordComplete.get(), rotateCamera.get(), btnReplay.get(),
                        btnComplete.get(), biankuang.get()})
            show(n, false);
        show(biankuang2.get(), true);
    } else {
        show(biankuang.get(), true);
        show(biankuang2.get(), false);
    }
}

void StageLayer::loadMusic(std::string path) {
    // Length and clip are cleared before loading and filled in by the callback. A take begun
    // before the clip has arrived, or after it failed to load, runs without music and without the
    // timer that would end it.
    totalAudioTime = 0;
    accompaniment.reset();
    if (path.empty()) return;
    WebAudio::load(path, bind(this, [this](std::shared_ptr<AudioClip> clip, std::string error) {
                       if (!clip) {
                           logError("the accompaniment cannot be loaded: {}", error);
                           return;
                       }
                       accompaniment = std::move(clip);
                       if (audioSource) audioSource->setClip(accompaniment.get());
                       totalAudioTime = accompaniment->length();
                   }));
}

void StageLayer::setRawImageToCenter(bool toCenter) {
    if (!cameraPreview) return;
    Node& preview = cameraPreview->node();
    Node* to = toCenter ? center.get() : left.get();
    // Preview and stage video take turns in the main place. In the center the preview covers the
    // stage, so the stage display is switched off; aside, the display returns and the preview
    // stays visible unless the look disables it.
    if (toCenter) {
        preview.setActive(true);
        if (stageDisplay) stageDisplay->node().setActive(false);
    } else {
        if (stageDisplay) stageDisplay->node().setActive(true);
        if (looks.disablesPreviewAside) preview.setActive(false);
    }
    if (to) preview.setParent(to, false);
    // The preview has just changed parent, so it is stretched again to fill the new one.
    if (auto* rt = preview.get<RectTransform>()) rt->stretch();
}

void StageLayer::createVideoProcess() {
    // A camera that is already open is kept, so a second SetData does not reopen it or reset
    // isVideoRecording under a running capture.
    if (camera.isOpen()) return;
    logInfo("createVideoProcess");
    isVideoRecording = false;
    camera.open(cameraPreview.get());
}

void StageLayer::stopVideoProcess() {
    logInfo("stopVideoProcess");
    if (!camera.isOpen()) return;
    isVideoRecording = false;
    camera.close();
}

void StageLayer::OnXuanzhuanClick() { FilmingCamera::switchCamera(); }

// ---- host notices ----

void StageLayer::onEnabled() {
    // Clearing first leaves this layer as the sole listener at this moment. Otherwise an earlier
    // layer would also react to the finish notice of this layer's take.
    NativeBridgeHelper::Instance().onAndroidRecordFinish.clear();
    NativeBridgeHelper::Instance().onAndroidRecordFinish.add(bind(this, &StageLayer::onAndroidRecordFinish));
}

void StageLayer::onDisabled() {
    // The camera is closed before the file is removed. The take lives no longer than the enabled
    // layer: disabling it deletes the recording, whether or not it was saved or uploaded.
    stopVideoProcess();
    deleteTakeFile();
    // The check keeps Instance() from being called when the helper is not there, as can happen
    // while everything is being torn down.
    if (NativeBridgeHelper::exists())
        NativeBridgeHelper::Instance().onAndroidRecordFinish.remove(bind(this, &StageLayer::onAndroidRecordFinish));
    Timer::DelTimer(std::string(kSetVideoTimer));
    deleteAccompanyTimer();
}

void StageLayer::onDestroyed() {
    // Another layer may have put itself into Instance in its own Init, and its entry must survive
    // the end of this one.
    if (Instance.get() == this) Instance = Ref<StageLayer>();
}

// ---- the take ----

void StageLayer::show(Node* n, bool on) {
    if (n) n->setActive(on);
}

void StageLayer::setRecordToggle(bool on) {
    recordToggleOn = on;
    // On: the button offers to record (a red circle); off: it offers to stop (a square).
    if (!playNode) return;
    if (Node* rec = playNode->find("record")) rec->setActive(on);
    if (Node* stop = playNode->find("stop")) stop->setActive(!on);
}

void StageLayer::blinkDot(bool on) {
    if (!dot) return;
    auto* graphic = dot->get<Graphic>();
    if (!graphic) return;
    // The old fade is stopped before the color is reset. Stopped halfway it would leave the dot
    // half transparent, so full red is restored in both cases, and the endless fade is added just
    // for a running capture.
    tween::kill(*graphic);
    Color c = kDotRed;
    graphic->setColor(c);
    if (on) tween::fade(*graphic, 0, 1).loops(-1, LoopType::Yoyo);
}

void StageLayer::StartVideo() {
    state = State::PlayVideo;
    if (!mediaPlayer) return;
    mediaPlayer->seek(0);
    mediaPlayer->play();
}

void StageLayer::onMediaEvent(MediaPlayer& player, VideoEvent event, VideoError) {
    if (IsNewZqstage && event == VideoEvent::MetaDataReady && state != State::Showing) player.play();
    // The same player later shows the child's own take, and the end of that playback must not
    // offer recording again; hence Showing is ignored.
    if (event != VideoEvent::FinishedPlaying || state == State::Showing) return;
    if (IsNewZqstage) {
        if (state == State::PlayVideo) ShowRecordTip();
        return;
    }
    if (state == State::PlayVideo) OnVideoEnd();
}

// Offers the record button and leaves state alone. It is reached after the opening video and from
// Play when a count was interrupted; in both cases a tap finds a state other than Recording and
// starts a take.
void StageLayer::OnVideoEnd() {
    if (timeText) timeText->setText("00:00");
    show(timeNode.get(), true);
    show(playNode.get(), true);
    setRecordToggle(true);
    setRawImageToCenter(true);
}

void StageLayer::OnPlayToggleClick() {
    // The one switch for starting and stopping. Besides the record button, the accompaniment
    // timer, the time limit in onFrame and the demo mode's complete button come through here, so
    // all of them end a take the same way. While the host has paused the game, nothing happens.
    if (!isPlay) return;
    if (state == State::Recording) {
        OnRecordOver();
        show(progressNode.get(), false);
        return;
    }
    deleteAccompanyTimer();
    if (IsNewZqstage) OnReStartClickNew();
    else OnReStartClick();
}

// Clears what the last take left behind, its file included, and counts down to a new one. In the
// accompaniment flow recording starts in the callback set below; in demo mode StartGame takes
// over.
void StageLayer::OnReStartClick() {
    Timer::DelTimer(std::string(kSetVideoTimer));
    if (resultDisplay) resultDisplay->setEnabled(false);
    saveOk = upLoadOk = isTimeOut = takeFailed = false;
    if (stageDisplay) stageDisplay->node().setActive(false);
    if (cameraPreview) cameraPreview->node().setActive(true);
    hideResult();
    show(xuanzhuan.get(), !PlatformUtil::isKirrow() && !IsNewZqstage);
    show(volumeNode.get(), true);
    show(reBtn.get(), false);
    show(okBtn.get(), false);
    show(playNode.get(), false);
    setRecordToggle(true);
    deleteTakeFile();
    setRawImageToCenter(true);
    if (mediaPlayer) mediaPlayer->pause();
    if (IsNewZqstage) {
        show(timeNode.get(), false);
        StartGame();
        return;
    }
    show(timeNode.get(), true);
    // CountDown is set before the count starts, so that Pause knows to stop it and Play knows that
    // it was cut short.
    state = State::CountDown;
    // Runs when the count reaches its end. Music, clock, capture and timer start together here, so
    // that the time shown, the recording and the end of the accompaniment belong to the same
    // moment.
    playGameCallBack = bind(this, [this] {
        StartRecored();
        show(timeNode.get(), true);
        if (timeText) timeText->setText("00:00");
        show(playNode.get(), true);
        setRecordToggle(false);
        currentAudioTime = 0;
        startVideoCapture();
        startAccompanyTimer();
    });
    if (countDown) countDown->Play(0);
}

void StageLayer::startAccompanyTimer() {
    // Without an accompaniment the take has no accompaniment timer: the record button or the limit ends it.
    if (totalAudioTime <= 0) return;
    // The timer runs for the clip's length, so a clip of 42.5 seconds ends the take 42.5 seconds
    // after the count. The button is first set back to "record", then the normal stop path runs,
    // which also deletes this timer.
    Timer::AddTimer(totalAudioTime, kAccompanyTimer, false, true)->OnCompleted(bind(this, [this] {
        setRecordToggle(true);
        OnPlayToggleClick();
    }));
}

void StageLayer::deleteAccompanyTimer() {
    if (Timer::HasTimer(kAccompanyTimer)) Timer::DelTimer(std::string(kAccompanyTimer));
}

void StageLayer::StartRecored() {
    // Shared by both flows. onFrame counts time only in this state, and onAndroidRecordFinish
    // accepts a notice only in this state.
    state = State::Recording;
    if (game) game->beginRun();
    isPaused = false;
    show(userState.get(), true);
    if (userStateText) userStateText->setText(UserHelper::Instance().getUserName() + looks.performing);
    if (audioSource && accompaniment) {
        // Stopping before playing makes the accompaniment begin at its start for a retake, even if
        // the previous take left it running or paused.
        audioSource->stop();
        audioSource->play();
    }
}

void StageLayer::ShowRecordTip() {
    // On the first visit state is still PlayVideo, and the demo uses the same player. If
    // onMediaEvent stayed attached, the end of the demo would bring up this tip again; onDemoEvent
    // takes its place.
    if (mediaPlayer) mediaPlayer->onEvent.remove(bind(this, &StageLayer::onMediaEvent));
    if (progress) progress->setValueWithoutNotify(0);
    show(recordTip.get(), true);
    if (recordBegin) {
        recordBegin->transform().setLocalScale({1, 1, 1});
        tween::scale(*recordBegin, kPulseScale, kPulseSeconds).delay(kPulseDelay).loops(kPulseLoops, LoopType::Yoyo);
    }
    // The demo plays on the demo panel, looping, while the tip is up.
    if (demoDisplay && mediaPlayer) demoDisplay->setPlayer(mediaPlayer.get());
    // One player feeds two displays. The stage display gives it up here and gets it back in
    // ShowMyVideo, where the take is played.
    if (stageDisplay) stageDisplay->setPlayer(nullptr);
    for (Node* n : {playNode.get(), xuanzhuan.get(), rotateCamera.get(), recordComplete.get()}) show(n, false);
    show(demoVideo.get(), true);
    if (demoDisplay) demoDisplay->node().setActive(true);
    if (mediaPlayer) {
        // The tip is shown again for each retake. Removing the handler first keeps it attached
        // once, so that one event is not handled twice.
        mediaPlayer->onEvent.remove(bind(this, &StageLayer::onDemoEvent));
        mediaPlayer->onEvent.add(bind(this, &StageLayer::onDemoEvent));
        mediaPlayer->open(material.demoVideoUrl, false);
    }
    setRawImageToCenter(true);
    auto onTap = [this](Node* n, Callback<void()> action) {
        if (n) ClickListener::Get(*n, 0).onClick = bind(this, [action](Node&) { action(); });
    };
    onTap(recordBegin.get(), bind(this, [this] { beginDemoTake(); }));
    onTap(recordComplete.get(), bind(this, [this] {
              if (mediaPlayer) mediaPlayer->pause();
              show(demoVideo.get(), false);
              OnPlayToggleClick();
          }));
    onTap(rotateCamera.get(), bind(this, [this] { OnXuanzhuanClick(); }));
    onTap(btnReplay.get(), bind(this, [this] {
              if (isPlay) OnReStartClickNew();
          }));
    onTap(btnComplete.get(), bind(this, [this] {
              show(btnReplay.get(), false);
              show(btnComplete.get(), false);
              OnOk2Click();
          }));
}

void StageLayer::onDemoEvent(MediaPlayer& player, VideoEvent event, VideoError) {
    if (event == VideoEvent::MetaDataReady) {
        // The demo's real length replaces the material's duration when the player knows it: 32500
        // ms gives a limit of 32.5 seconds. An unknown length of 0 leaves the material's value in
        // force.
        if (player.durationMs() > 0) recordDuration = static_cast<float>(player.durationMs()) / 1000.0f;
        logInfo("示范视频长度：{}", recordDuration);
        player.play();
    } else if (event == VideoEvent::FinishedPlaying) {
        logInfo("示范视屏播放完成");
        player.seek(0);
        player.play();
    }
}

void StageLayer::beginDemoTake() {
    if (recordBegin) {
        tween::kill(*recordBegin);
        recordBegin->transform().setLocalScale({1, 1, 1});
    }
    show(recordTip.get(), false);
    show(rotateCamera.get(), true);
    // With this handler gone the demo no longer loops: it runs once beside the take.
    if (mediaPlayer) mediaPlayer->onEvent.remove(bind(this, &StageLayer::onDemoEvent));
    state = State::CountDown;
    StartGame();
}

// Rewinds the demo and counts down from the start. Play comes here too after a count was
// interrupted, so a pause during the count costs the whole count, not just the rest of it.
void StageLayer::StartGame() {
    isPaused = false;
    show(rotateCamera.get(), true);
    if (mediaPlayer) {
        mediaPlayer->pause();
        mediaPlayer->seek(0);
    }
    state = State::CountDown;
    playGameCallBack = bind(this, [this] {
        // The demo was held at its beginning during the count and is released just before the
        // capture starts, so the child and the demo begin together.
        if (mediaPlayer) mediaPlayer->play();
        StartRecordedNew();
    });
    if (countDown) countDown->Play(0);
}

// The demo mode's counterpart of the callback in OnReStartClick. No accompaniment timer is
// started: the complete button or the demo's length ends the take.
void StageLayer::StartRecordedNew() {
    StartRecored();
    show(recordComplete.get(), true);
    if (timeText) timeText->setText("00:00");
    currentAudioTime = 0;
    show(progressNode.get(), true);
    startVideoCapture();
}

// A retake in demo mode goes back to the record tip instead of straight to the count. The state is
// not changed until the tip's start button is tapped, so until then the host's Play and Pause act
// on the demo video.
void StageLayer::OnReStartClickNew() {
    Timer::DelTimer(std::string(kSetVideoTimer));
    show(progressNode.get(), true);
    if (progress) progress->setValueWithoutNotify(0);
    if (resultDisplay) resultDisplay->setEnabled(false);
    saveOk = upLoadOk = isTimeOut = takeFailed = false;
    if (stageDisplay) stageDisplay->node().setActive(false);
    show(demoVideo.get(), true);
    if (cameraPreview) cameraPreview->node().setActive(true);
    hideResult();
    for (Node* n : {reBtn.get(), okBtn.get(), btnReplay.get(), btnComplete.get()}) show(n, false);
    deleteTakeFile();
    setRawImageToCenter(true);
    ShowRecordTip();
}

void StageLayer::startVideoCapture() {
    // isVideoRecording means that a capture has been started and not yet ended, paused or not.
    // After a pause the same file is continued; otherwise a new file is named after the current
    // time in milliseconds, so that takes do not share a name.
    if (isVideoRecording) {
        VideoProcess::resumeCapture();
        logInfo("videoProcessResumeCapture: {}", _recordVideoPath);
    } else {
        _recordVideoPath = newTakePath(TimeUtil::currentMillisecond());
        VideoProcess::startCaptureWithPath(_recordVideoPath);
        isVideoRecording = true;
        logError("startVideoCapture: {}", _recordVideoPath);
    }
    isPaused = false;
    blinkDot(true);
}

void StageLayer::pauseVideoCapture() {
    // isVideoRecording stays true, which is how startVideoCapture later knows to resume this
    // capture instead of opening a new file.
    if (isVideoRecording) {
        logInfo("pauseVideoCapture");
        VideoProcess::pauseCapture();
    }
    blinkDot(false);
}

void StageLayer::stopVideoCapture() {
    logInfo("stopVideoCapture: {}", _recordVideoPath);
    // The path is kept although the capture is over: playback, saving, uploading and deleting all
    // still read _recordVideoPath.
    isVideoRecording = false;
    isPaused = false;
    VideoProcess::endCapture();
    blinkDot(false);
}

void StageLayer::onFrame() {
    // Time is added up frame by frame rather than taken from a clock, so paused time does not
    // count. The isTimeOut and isVideoRecording checks also stop the counting while the layer
    // waits for the finished file.
    if (state != State::Recording || !isVideoRecording || isTimeOut || isPaused) return;
    currentAudioTime += Time::delta();
    if (IsNewZqstage) {
        // The bar shows the share of the limit used: 15 seconds of a 60 second limit give 0.25. A
        // limit of 0 is skipped, as it would divide by zero.
        if (progress && recordDuration > 0) progress->setValueWithoutNotify(currentAudioTime / recordDuration);
        if (takeTimedOut(currentAudioTime, recordDuration)) {
            isTimeOut = true;
            OnPlayToggleClick();
        }
        return;
    }
    if (timeText) timeText->setText(stageClock(currentAudioTime));
    if (takeTimedOut(currentAudioTime, recordDuration)) {
        // Set before stopping, because the state remains Recording afterwards and the next frames
        // must not stop the take again.
        isTimeOut = true;
        OnPlayToggleClick();
        PanelManager::Instance().ShowToast(1, "录制时间太长了哦 ~");
    }
}

// Ends the take on screen and asks for the file to be finished. The state must stay Recording:
// onAndroidRecordFinish drops a notice that comes in any other state, and the playback would never
// open. The buttons that could stop the take a second time are hidden meanwhile.
void StageLayer::OnRecordOver() {
    if (IsNewZqstage) {
        if (mediaPlayer) mediaPlayer->pause();
        if (progress) progress->setValueWithoutNotify(0);
    }
    if (audioSource && audioSource->isPlaying()) audioSource->stop();
    show(playNode.get(), false);
    show(timeNode.get(), false);
    show(userState.get(), false);
    show(recordComplete.get(), false);
    stopVideoCapture();
    deleteAccompanyTimer();
    logError("OnRecordOver处理中");
    PanelManager::Instance().ShowToast(2, "处理中。。。");
}

void StageLayer::onAndroidRecordFinish(const std::string& text) {
    logError("onAndroidRecordFinish  :{}", text);
    PanelManager::Instance().HideToast();
    // The toast is taken down for any notice, but one that does not belong to a waiting take, such
    // as a notice arriving after the result has opened, changes nothing else. The text "0" marks a
    // failed take; any other text counts as success.
    if (state != State::Recording) return;
    takeFailed = text == "0";
    if (takeFailed) PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
    ShowMyVideo();
}

void StageLayer::ShowMyVideo() {
    PanelManager::Instance().HideToast();
    // Set before the take is opened on the shared player, so that onMediaEvent does not mistake
    // its events for those of the opening video.
    state = State::Showing;
    if (IsNewZqstage) {
        show(demoVideo.get(), false);
        show(recordComplete.get(), false);
        show(rotateCamera.get(), false);
        if (stageDisplay && mediaPlayer) stageDisplay->setPlayer(mediaPlayer.get());
        if (demoDisplay) demoDisplay->setPlayer(nullptr);
    }
    if (stageDisplay) stageDisplay->node().setActive(true);
    if (cameraPreview) cameraPreview->node().setActive(false);
    show(timeNode.get(), false);
    show(playNode.get(), false);
    // A take that did not become a file can only be taken again: nothing plays, nothing is handed in.
    if (IsNewZqstage) {
        show(btnReplay.get(), true);
        show(btnComplete.get(), !takeFailed);
    } else {
        show(reBtn.get(), true);
        show(okBtn.get(), !takeFailed);
    }
    if (takeFailed || !mediaPlayer) return;
    mediaPlayer->open(_recordVideoPath, true);
}

void StageLayer::OnOk2Click() {
    if (isPlay && !takeFailed) OnGameOver();
    if (looks.hasDemoMode) Timer::DelTimer(std::string(kSetVideoTimer));
}

// Accepts the take and closes the stage player. The result is put up first and then reported as
// mode 7, after which StageGame::Submit is ready to count the child's one choice, mode 5 or 6.
void StageLayer::OnGameOver() {
    state = State::Result;
    show(reBtn.get(), false);
    show(okBtn.get(), false);
    if (stageDisplay) stageDisplay->node().setActive(false);
    if (mediaPlayer) {
        mediaPlayer->pause();
        mediaPlayer->player().close();
    }
    logError("ShowResult   {}   {}", _recordVideoPath,
             std::filesystem::is_regular_file(_recordVideoPath) ? "True" : "False");
    ShowResult();
    Submit(7);
}

// The path is not cleared, so calling this again simply finds no file. A removal that fails is
// passed over through ec instead of throwing.
void StageLayer::deleteTakeFile() {
    std::error_code ec;
    if (!_recordVideoPath.empty() && std::filesystem::is_regular_file(_recordVideoPath))
        std::filesystem::remove(_recordVideoPath, ec);
}

// ---- host controls ----

void StageLayer::Play() {
    // The timer is held and resumed together with the music, so that after a pause the take still
    // ends with the clip.
    if (Timer::HasTimer(kAccompanyTimer)) Timer::ResumTimer(kAccompanyTimer);
    isPlay = true;
    switch (state) {
    case State::None: StartVideo(); break;
    case State::CountDown:
        // A stopped count is not continued. Demo mode counts again from the top; the other flow
        // shows the record button and waits for a tap.
        if (IsNewZqstage) StartGame();
        else OnVideoEnd();
        break;
    case State::PlayVideo:
    case State::Showing:
        if (mediaPlayer) mediaPlayer->play();
        break;
    case State::Recording:
        if (IsNewZqstage) {
            show(recordComplete.get(), true);
            if (mediaPlayer) mediaPlayer->play();
        } else {
            show(playNode.get(), true);
            show(timeNode.get(), true);
            if (audioSource && accompaniment) audioSource->unPause();
        }
        // After Pause the capture is still marked as started, so this continues the same file and
        // also clears isPaused, which lets onFrame count again.
        startVideoCapture();
        break;
    case State::Result: break;
    }
}

void StageLayer::Pause() {
    if (Timer::HasTimer(kAccompanyTimer)) Timer::PauseTimer(kAccompanyTimer);
    // From here on the record, retake and confirm handlers ignore taps until Play sets this again.
    isPlay = false;
    switch (state) {
    case State::CountDown:
        if (countDown) countDown->Stop();
        break;
    case State::PlayVideo:
    case State::Showing:
        if (mediaPlayer) mediaPlayer->pause();
        break;
    case State::Recording:
        // The take's clock stops with the capture, in both modes.
        isPaused = true;
        pauseVideoCapture();
        if (IsNewZqstage) {
            show(recordComplete.get(), false);
            if (mediaPlayer) mediaPlayer->pause();
        } else {
            if (audioSource && accompaniment) audioSource->pause();
            show(playNode.get(), false);
            show(timeNode.get(), false);
        }
        break;
    default: break;
    }
}

// Without this the timer could still fire after the host has gone back and try to end the take.
void StageLayer::Back() { deleteAccompanyTimer(); }

// ---- the result ----

bool StageLayer::inLesson() const { return findHost<ZEZErizuz>() != nullptr; }
bool StageLayer::inHomework() const { return findHost<HomeWorkScene>() != nullptr; }

// Takes down both kinds of result and brings back what ShowResult hid through resultMarks, so
// SetData and the retake paths call it before showing the stage.
void StageLayer::hideResult() {
    show(result.get(), false);
    show(completeVideo.get(), false);
    resultMarks.show();
}

void StageLayer::ShowResult() {
    const bool lesson = inLesson(), homework = inHomework();
    // The stage, its frame and the host's pause wait under the result.
    resultMarks.hideGame(game ? game->node() : node());
    // The result video can still fall back to the plain panel, at once or after a playback error.
    // The buttons of the plain panel are therefore prepared below in demo mode as well.
    if (IsNewZqstage) {
        ShowResultVideo();
    } else {
        if (!material.resultAudio.empty()) AudioManager::Instance()->PlayMp3(material.resultAudio, {}, {}, 1);
        show(result.get(), true);
    }
    show(xuanzhuan.get(), false);
    show(volumeNode.get(), false);
    Node& root = node();
    if (Node* cont = root.find("Result/btns/continue")) {
        // A lesson wins over homework if both are found, and with neither the template's own
        // setting stays.
        if (lesson) cont->setActive(true);
        else if (homework) cont->setActive(false);
        // The way out stands alone in the middle of its row once "continue" is gone.
        if (auto* next = root.find<RectTransform>("Result/btns/next")) {
            const glm::vec2 at = next->anchoredPosition();
            // Only x changes: with y at 20, the button stands at (135, 20) beside "continue" and
            // at (0, 20) without it.
            next->setAnchoredPosition({cont->activeSelf() ? kSecondRowRightX : 0.f, at.y});
        }
    }
    show(root.find("Result/btns/save"), !_recordVideoPath.empty());
    if (Node* submit = root.find("Result/btns/btn_Submit")) {
        submit->setActive(looks.hasSubmit);
        // The button's word, not its picture.
        Node* word = submit->find("label") ? submit->find("label") : submit->find("Text");
        if (auto* label = word ? word->get<Text>() : nullptr) label->setText(is_Job ? "提交" : "完成");
        // Replaces the handler from bindButtons. A job must be uploaded and accepted before mode 5
        // is reported; otherwise a tap reports it directly.
        ClickListener::Get(*submit, 0).onClick = bind(this, [this](Node&) {
            if (is_Job) OnSubmit();
            else Submit(5);
        });
    }
}

void StageLayer::ShowResultVideo() {
    if (mediaPlayer) mediaPlayer->pause();
    show(completeVideo.get(), true);
    if (!resultPlayer) return resultVideoFallback();
    // The result may open again after a retake, so the handler is removed before it is added and
    // stays attached once.
    resultPlayer->onEvent.remove(bind(this, &StageLayer::onResultVideoEvent));
    resultPlayer->onEvent.add(bind(this, &StageLayer::onResultVideoEvent));
    logError("resultVideoPath:{}", material.resultVideoPath);
    if (material.resultVideoPath.empty()) {
        logError("不能播放");
        return resultVideoFallback();
    }
    resultPlayer->open(material.resultVideoPath, true);
    // completeVideo cannot be null here, since findParts looks for resultPlayer only inside it and
    // a missing player has already returned above.
    Node& panel = *completeVideo;
    auto onTap = [this](Node* n, Callback<void()> action) {
        if (n) ClickListener::Get(*n, 0).onClick = bind(this, [action](Node&) { action(); });
    };
    onTap(panel.find("Btn_Share"), bind(this, [this] { OnShareBtnClick(); }));
    onTap(panel.find("VideoPlayerRawImage/ButtonContent/Btn_Save"), bind(this, [this] { OnSaveBtnClick(); }));
    onTap(panel.find("VideoPlayerRawImage/ButtonContent/Btn_Submit"), bind(this, [this] { OnSubmit(); }));
    onTap(panel.find("VideoPlayerRawImage/ButtonContent/Btn_Continue"), bind(this, [this] { Submit(6); }));
    show(panel.find("VideoPlayerRawImage/ButtonContent/Btn_Save"), !_recordVideoPath.empty());
    if (Node* cont = panel.find("VideoPlayerRawImage/ButtonContent/Btn_Continue")) {
        if (inLesson()) cont->setActive(true);
        else if (inHomework()) cont->setActive(false);
    }
}

void StageLayer::onResultVideoEvent(MediaPlayer& player, VideoEvent event, VideoError error) {
    if (event == VideoEvent::Started) {
        // The picture is switched on only when playback has started, so nothing stale or blank is
        // shown before. The video is muted because the result audio is played separately and
        // starts at this same moment.
        if (resultDisplay) resultDisplay->setEnabled(true);
        player.setVolume(0);
        if (!material.resultAudio.empty()) AudioManager::Instance()->PlayMp3(material.resultAudio, {}, {}, 1);
    } else if (event == VideoEvent::Error) {
        logError("不能播放{}", videoErrorName(error));
        resultVideoFallback();
    }
}

// Reached when there is no result player, when the material has no result video and when playback
// fails. The audio is played here because in those cases the Started event may never come to play
// it.
void StageLayer::resultVideoFallback() {
    if (resultPlayer) resultPlayer->player().close();
    show(completeVideo.get(), false);
    show(result.get(), true);
    if (!material.resultAudio.empty()) AudioManager::Instance()->PlayMp3(material.resultAudio, {}, {}, 1);
}

// Modes used here are 7 for the result, 6 for continue and 5 for finished. The score fields are
// all 0 because a take is not judged; what is reported is its running time and whether the
// accompaniment was on.
void StageLayer::Submit(int mode) {
    if (game) {
        const bool banzou = volumeTg && volumeTg->isOn();
        game->Submit(0, 0, 0, 0, 0, mode, stageResultJson(currentAudioTime, banzou), "", 1, 3);
    }
    Timer::DelTimer(std::string(kSetVideoTimer));
}

void StageLayer::OnBackClick() {
    // The lesson player is asked first, and the homework scene only if there is no lesson.
    if (ZEZErizuz* lesson = findHost<ZEZErizuz>()) lesson->OnBackButtonClick();
    else if (HomeWorkScene* homework = findHost<HomeWorkScene>()) homework->onBackClick();
    Timer::DelTimer(std::string(kSetVideoTimer));
}

void StageLayer::OnSaveBtnClick() {
    const bool wasSaved = saveOk;
    VideoPublisher::saveTakeOnce(*this, _recordVideoPath, saveOk);
    if (wasSaved) return;
    Timer::DelTimer(std::string(kSetVideoTimer));
}

void StageLayer::UploadRecord(VideoPublisher::Intent intent) {
    // With no file there is nothing to send, so a waiting toast is removed and the request ends
    // quietly.
    if (!std::filesystem::is_regular_file(_recordVideoPath)) {
        PanelManager::Instance().HideToast();
        return;
    }
    // A second tap during an upload is dropped, whichever button it came from; the running upload
    // keeps its first intent.
    if (publisher.busy()) return;
    if (!looks.hasProgressPanel) PanelManager::Instance().ShowToast(2, "请稍等~");
    AudioInfoData::PlayAudio(AudioInfoData::Uploading);
    // The intent travels with the upload and comes back in onUploaded, which uses it to go on with
    // either sharing or handing in.
    publisher.upload(
        {_recordVideoPath, "students/play_score_upload_toke", {{"score_id", score_id}, {"lesson_id", lesson_id}}},
        intent, bind(this, &StageLayer::onUploaded), bind(this, &StageLayer::onUploadProgress));
}

void StageLayer::onUploadProgress(float fraction) {
    if (game && looks.hasProgressPanel) game->OnQiniuUploadProgressCallBack(fraction);
}

void StageLayer::onUploaded(bool ok, VideoPublisher::Intent intent, const UploadTokenReply& reply) {
    PanelManager::Instance().HideToast();
    AudioManager::Instance()->StopMp3();
    if (game) game->hideUploading();
    logInfo("七牛：上传  {}", ok ? "True" : "False");
    if (!ok) {
        upLoadOk = false;
        // A failed hand-in is always announced. A failed share is announced here only if the reply
        // itself was ok.
        if (reply.ok() || intent == VideoPublisher::Intent::Submit)
            PanelManager::Instance().ShowToast(1, "上传失败了，请再试一次");
        return;
    }
    // This must be set before OnSubmit is called below, or OnSubmit would start another upload
    // instead of handing in. The key, cover and link are also stored first, since the next step
    // reads them.
    upLoadOk = true;
    videoQiniuKey = reply.key;
    share_cover = reply.coverUrl;
    share_url = stageShareLink(reply.shareUrl, UserHelper::Instance().getUserName(), material.songName);
    if (intent == VideoPublisher::Intent::Share) OpenSharePanel();
    else OnSubmit();
}

void StageLayer::OnShareBtnClick() {
    // One upload serves the whole result: sharing again, or handing in after sharing, reuses it
    // until a retake or new material clears upLoadOk.
    if (upLoadOk) {
        logError("视频已经上传");
        OpenSharePanel();
    } else {
        logError("上传视频");
        UploadRecord(VideoPublisher::Intent::Share);
    }
    Timer::DelTimer(std::string(kSetVideoTimer));
}

void StageLayer::OpenSharePanel() {
    ShareTable table;
    table.title = material.title;
    table.content = material.content;
    table.cover = share_cover;
    table.link = share_url;
    openSharePanel(table);
}

// Usually runs twice for one tap. The first pass finds no upload and starts one; when that
// succeeds onUploaded calls it again, and the second pass hands in the stored key.
void StageLayer::OnSubmit() {
    if (!upLoadOk) {
        UploadRecord(VideoPublisher::Intent::Submit);
        return;
    }
    OnSubmitJob();
}

// Mode 5 is reported from the reply and not on the tap, because that report tells the host to move
// on and the hand-in must have been accepted by then.
void StageLayer::OnSubmitJob() {
    // A refused hand-in stays on the result: the child can hand it in again.
    VideoPublisher::submitJob(videoQiniuKey, score_id, bind(this, [this](bool ok) {
                                  if (ok) Submit(5);
                              }));
}

} // namespace pellomar::stage
