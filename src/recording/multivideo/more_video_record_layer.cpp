/*
 * Runs the screen on which a child records several short videos, one per numbered window. The
 * scene's JSON is read at creation and fills the windows; choosing a window loads its material,
 * and the take is then made either alone, after a countdown, or while a game runs. Takes come from
 * the camera or from the screen recorder, and the host or the recorder reports later whether the
 * file is usable. The game reaches the layer through the relay callbacks, which are set on the
 * first frame. Flags such as `isVideoRecording`, `isStopCapture` and `isNeedAloneRecord` are
 * shared by nearly every step and decide which recorder a call acts on.
 */
#include "recording/multivideo/more_video_record_layer.h"

#include "bridge/api/api_request.h"
#include "bridge/api/result_outbox.h"
#include "bridge/host/native_bridge_helper.h"
#include "content/images/image_loader.h"
#include "core/audio/audio_manager.h"
#include "core/lua/panel_manager.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/timing/time_util.h"
#include "core/timing/timer.h"
#include "engines/audio/audio_process.h"
#include "game_kit/media/web_audio.h"
#include "platform/anim/tween.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/render/texture.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "recording/hosts/more_video_home_work.h"
#include "recording/multivideo/record_video_game_data.h"
#include "ui/input/click_listener.h"
#include "utils/engine/platform_util.h"

#include <filesystem>

namespace pellomar {

namespace {

// Timers are looked up by these strings, so a timer must be added under exactly the same text for
// the cleanup in `onDisabled`, `onDestroyed` and `back` to find it.
constexpr const char* kTimer = "timer";
constexpr const char* kNextTimer = "ResetNextRecordStatus";
// Value the countdown is reset to after use. From 3 it ticks to 2, 1 and 0 with a picture at each,
// and the fourth tick starts the take.
constexpr int kCountDownFrom = 3;

// Accepts null, so the result of a `find` can be passed straight in and a template without that
// node is simply left alone.
void show(Node* n, bool on) {
    if (n) n->setActive(on);
}

// Null in gives null out, which lets lookups be chained with `show` and `bindDisplay` without a
// check between them.
Node* childOf(Node* n, std::string_view path) { return n ? n->find(path) : nullptr; }

// Assigns the handler instead of adding it, so binding the same node again replaces the earlier
// action and a click never runs twice.
void onClick(Node* n, ClickListener::EventHandler handler) {
    if (n) ClickListener::Get(*n).onClick = std::move(handler);
}

} // namespace

// Registers members under string names for use from outside C++. The strings do not follow a
// rename of the member, so a changed string breaks whoever looks up the old name.
void MoreVideoRecordLayer::describe(Type<MoreVideoRecordLayer>& type) {
    using L = MoreVideoRecordLayer;
    type.field("rawImage", &L::rawImage)
        .field("countDownImg", &L::countDownImg)
        .field("countDownSpriteArr", &L::countDownSpriteArr)
        .field("recordSwitchBtnObj", &L::recordSwitchBtnObj)
        .field("recordSwitchImg", &L::recordSwitchImg)
        .field("onSprite", &L::onSprite)
        .field("offSprite", &L::offSprite)
        .field("mask2", &L::mask2)
        .field("selectSprite", &L::selectSprite)
        .field("playVideoSprite", &L::playVideoSprite)
        .field("pauseVideoSprite", &L::pauseVideoSprite)
        .field("duihaoIconSprite", &L::duihaoIconSprite)
        .field("shareIconSprite", &L::shareIconSprite)
        .field("guideBgPathArr", &L::guideBgPathArr)
        .field("recordVideoGameData", &L::recordVideoGameData)
        .field("moreVideoHomeWork", &L::moreVideoHomeWork)
        .field("mediaPlayer", &L::mediaPlayer)
        .field("audioSource", &L::audioSource)
        .method("Play", &L::Play)
        .method("Pause", &L::Pause)
        .method("stopVideoProcess", &L::stopVideoProcess)
        .method("pauseVideoProcess", &L::pauseVideoProcess)
        .method("resumeVideoProcess", &L::resumeVideoProcess)
        .method("SetGuideBg", &L::SetGuideBg)
        .method("ResetData", &L::ResetData)
        .method("ClearVideo", &L::ClearVideo)
        .method("onCompoundCallBack", &L::onCompoundCallBack);
}

// ---- the scene data ----

void MoreVideoRecordLayer::onCreated() { SetData(); }

// Runs from `onCreated`, before `InitObject`, which already needs `recordVideoType` and `isJob`.
// The order inside matters too: type and first window are settled before `InitRecordWindow` builds
// the windows from them.
void MoreVideoRecordLayer::SetData() {
    ZqSceneManager& scenes = *ZqSceneManager::Instance();
    // Kept as text. The value "2" lets `back` leave without asking, and `RecordEnd` sets the same
    // value after a take.
    isComplete = scenes.GetParams("isComplete").value_or("");
    const JsonNode json = JsonNode::parse(scenes.GetParams("jsonData").value_or(""));
    // Without a JSON object the layer stays up but has no windows, no materials and no guide
    // video; `window` then answers null for every number.
    if (!json.isObject()) {
        logError("ERROR：数据异常！");
        return;
    }
    const JsonNode& stage = json["data"]["zq_stage"];
    if (stage["teacher_video_url_arr"].size() > 0)
        for (const JsonNode& url : stage["teacher_video_url_arr"].items()) teacherVideoUrlArr.push_back(url.asString());
    initVideoIndex = stage["init_video_index"].asInt();
    recordVideoType = stage["record_video_type"].asInt();
    guideVideoUrl = stage["guide_video_url"].asString();
    showCameraPosition = stage["show_camera_position"].asInt();
    isJob = stage["is_job"].asBool();
    gameMaterialJsonArray = json["data"]["materials"];
    lesson_id = gameMaterialJsonArray[0]["lesson_id"].asString();
    // Only a starting value; `chooseWindow` sets both the duration and this remaining time again
    // from the chosen material.
    curRecordTime = recordDuration;
    const WindowGroup group = windowGroupFor(recordVideoType);
    // The type is replaced by the one of the group found, so the path array, the windows and the
    // later tests for type 0 all work with the same value.
    recordVideoType = group.recordType;
    // One empty path per slot: type 2 gives three slots. The play handlers index with window
    // number minus one, so the group's window count must not exceed type plus one.
    recordVideoPathArr.assign(static_cast<std::size_t>(recordVideoType + 1), std::string());
    // Has to be settled before `InitRecordWindow`, which marks progress points up to this index
    // and ends by making this window the current one.
    initVideoIndex = firstWindow(initVideoIndex, group.count);
    recordWindowIndex = initVideoIndex;
    InitRecordWindow(recordVideoType);
    PlayGuideVideo();
}

// Windows are numbered from 1 while the array starts at 0. With three windows, `window(3)` is
// element 2, and 0 or 4 gives null, so callers may pass a number past the end.
Node* MoreVideoRecordLayer::window(int n) const {
    if (n < 1 || n > static_cast<int>(recordWinddowArr.size())) return nullptr;
    return recordWinddowArr[static_cast<std::size_t>(n - 1)].get();
}

// Rebuilds the window list from the group's name and count, binds the buttons, then sets the
// looks. The looks come last because the current window overrides what the waiting look has just
// hidden.
void MoreVideoRecordLayer::InitRecordWindow(int recordType) {
    const WindowGroup group = windowGroupFor(recordType);
    recordWinddowArr.clear();
    // A window the scene lacks still takes its place in the array, so the later ones keep their
    // numbers; the binding loop below skips the empty entry.
    for (int n = 1; n <= group.count; ++n)
        recordWinddowArr.emplace_back(node().find("Center/" + group.name + "/Record" + std::to_string(n)));
    curRecordType = recordType;
    recordWindowParent = Ref<Node>(node().find("Center/" + group.name));
    show(recordWindowParent.get(), true);
    recordWindowObj = Ref<Node>(node().find("Center/RecordWindow"));
    for (int n = 1; n <= group.count; ++n) {
        Node* w = window(n);
        if (!w) continue;
        onClick(w->find("RecordBtn"), bind(this, [this, n](Node&) { chooseWindow(n); }));
        // The windows share one media player, so a click first loads this window's take, then
        // moves the video display into this window, and only then plays.
        onClick(w->find("DisplayUGUI/PlayObj"), bind(this, [this, n](Node&) {
                    Node* win = window(n);
                    if (!recordVideoPathArr.empty()) SetVideo(recordVideoPathArr[static_cast<std::size_t>(n - 1)]);
                    bindDisplay(childOf(win, "DisplayUGUI"));
                    if (mediaPlayer) mediaPlayer->play();
                }));
    }
    // Type 0 has no progress line and skips the waiting look; its windows keep the template's
    // state until `SetClickWindow`.
    if (recordType != 0) {
        InitPlanPoint(group.count);
        for (int n = 1; n <= group.count; ++n) waitingLook(window(n));
    }
    SetClickWindow(initVideoIndex);
}

// Look of a window whose turn has not come: just the text, with no button, frame or video.
void MoreVideoRecordLayer::waitingLook(Node* w) {
    if (!w) return;
    show(w->find("Text"), true);
    for (const char* part : {"RecordBtn", "GreenFrame", "DisplayUGUI", "DisplayUGUI/PlayObj"}) show(w->find(part), false);
}

// Turns a waiting window into the one to record next. It leaves `DisplayUGUI` alone, since hiding
// that is the work of `waitingLook`.
void MoreVideoRecordLayer::currentLook(Node* w) {
    if (!w) return;
    show(w->find("GreenFrame"), true);
    show(w->find("Text"), false);
    show(w->find("RecordBtn"), true);
}

// Look of a window that has its take. `PlayObj` sits inside `DisplayUGUI`, so the parent has to be
// switched on for the play button to be seen.
void MoreVideoRecordLayer::recordedLook(Node* w, int) {
    if (!w) return;
    for (const char* part : {"Text", "RecordBtn", "GreenFrame"}) show(w->find(part), false);
    show(w->find("DisplayUGUI"), true);
    show(w->find("DisplayUGUI/PlayObj"), true);
}

// Moves the progress to window `index`. With three windows, index 2 shows window 1 as recorded,
// window 2 as current and marks point 2; index 4 means that every window is done and leads to the
// finishing step instead.
void MoreVideoRecordLayer::SetClickWindow(int index) {
    const int count = static_cast<int>(recordWinddowArr.size());
    if (index >= count + 1) {
        // Several takes first need their paths collected, while the single take of type 0 goes on
        // directly with `recordVideoPath`.
        if (recordVideoType != 0) {
            GetVideoPathData();
        } else {
            show(completeRecord.get(), false);
            SetCompoundStatus(recordVideoPath);
        }
        return;
    }
    currentLook(window(index));
    for (int n = 1; n < index; ++n) recordedLook(window(n), n);
    if (recordVideoType != 0)
        if (auto* point = node().find<Image>("RecordPlan/Line/Point" + std::to_string(index)); point && selectSprite)
            point->setSprite(Sprite::held(selectSprite.get()));
}

// Shows one point per window and marks those before the starting window. Starting at window 3
// marks points 1 and 2; point 3 is marked by `SetClickWindow`, which must therefore run
// afterwards.
void MoreVideoRecordLayer::InitPlanPoint(int count) {
    if (auto* grid = node().find<GridLayoutGroup>("RecordPlan/Line")) grid->cellSpacing = planPointSpacing(count);
    for (int n = 1; n <= count; ++n) {
        auto* point = node().find("RecordPlan/Line/Point" + std::to_string(n));
        show(point, true);
        if (n < initVideoIndex && point && selectSprite)
            if (auto* image = point->get<Image>()) image->setSprite(Sprite::held(selectSprite.get()));
    }
}

// Does nothing without a guide address. The running music is stopped first so that it does not
// sound under the video.
void MoreVideoRecordLayer::PlayGuideVideo() {
    if (guideVideoUrl.empty()) return;
    AudioManager::Instance()->StopMp3();
    // The panel is handed a callable that does nothing, because the layer has no step waiting for
    // the end of the guide video.
    auto nothing = scriptCallable([](std::span<const Value>) { return Value(); }, "GuideVideoBack");
    ValueEntries table{{"video_url", Value(guideVideoUrl)}, {"is_advertising", Value(false)},
                       {"advertising_type", Value(1)},      {"skipbtn_type", Value(3)},
                       {"close_panel", Value(1)},           {"onBackCall", Value(nothing)}};
    PanelManager::Instance().ShowPanel("PlayVideoPanel", &node(), Value(std::move(table)));
}

// Two checks: the index must lie in 0 to 2, and it must also exist in the configured array, which
// may hold fewer pictures. Otherwise the background stays as it is.
void MoreVideoRecordLayer::SetGuideBg(int bgIndex) {
    if (bgIndex > 2 || bgIndex < 0 || guideBgPathArr.empty()) return;
    if (static_cast<std::size_t>(bgIndex) >= guideBgPathArr.size()) return;
    if (auto* image = node().find<Image>("GuideBg"))
        ImageLoader::Instance().LoadImage(guideBgPathArr[static_cast<std::size_t>(bgIndex)], *image);
}

// Hides the picture before the player is closed, so that no stale frame remains visible on the
// finished-take view.
void MoreVideoRecordLayer::ClearVideo() {
    show(node().find("Center/CompleteRecord/DisplayUGUI"), false);
    if (mediaPlayer) {
        mediaPlayer->pause();
        mediaPlayer->player().close();
    }
}

// ---- the layer's life ----

void MoreVideoRecordLayer::onEnabled() {
    NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
    // Clearing before adding leaves exactly one handler even when the layer is enabled again, but
    // it also removes handlers that others have added to this event.
    bridge.onAndroidRecordFinish.clear();
    bridge.onAndroidRecordFinish.add(bind(this, &MoreVideoRecordLayer::onAndroidRecordFinish));
    // The host sends text; "1" becomes 1 and everything else counts as 0, so an unknown answer is
    // treated as not succeeded.
    bridge.onCompoundCallBack.add(bind(this, [this](const std::string& text) {
        onCompoundCallBack(text == "1" ? 1 : 0);
    }));
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    kit.addStateHandler(bind(this, &MoreVideoRecordLayer::DidRecordingStateChange));
    // The recorder is initialised only where this layer records the screen; elsewhere
    // `isRecordingAPIAvailable` keeps its earlier value.
    if (screenRecording()) {
        isRecordingAPIAvailable = kit.isRecordingAvailable();
        kit.initialise(bind(this, [](InitialiseState state, const std::string& message) {
            logInfo("录屏初始化: {} {}", static_cast<int>(state), message);
        }));
    }
}

// `InitObject` comes first, since the event binding and the later steps use the nodes it looks up.
// The camera is created last, when its picture already has its place in the layout.
void MoreVideoRecordLayer::onFirstFrame() {
    Instance = Ref<MoreVideoRecordLayer>(this);
    InitObject();
    InitEvent();
    cameraUnder(node().find(showCameraPosition != 0 ? "TopLeft/LeftRawImageParent" : "Left/LeftRawImageParent"));
    // The game talks to the layer through this relay alone, so each slot must be filled before the
    // game is shown. Here its requests for start, pause, save and replay are tied to the layer's
    // own methods.
    if (recordVideoGameData) {
        RecordVideoGameData& relay = *recordVideoGameData;
        relay.onRecordEnd = bind(this, &MoreVideoRecordLayer::RecordEnd);
        relay.onCompleteCapture = bind(this, &MoreVideoRecordLayer::OnSaveBtnClick);
        relay.onReplayCapture = bind(this, &MoreVideoRecordLayer::OnReplayCapture);
        relay.onBackGameRefresh = bind(this, &MoreVideoRecordLayer::OnBackGameRefreshCallBack);
        relay.onStartCapture = bind(this, &MoreVideoRecordLayer::StartRecored);
        relay.onPauseCapture = bind(this, &MoreVideoRecordLayer::PauseRecord);
        relay.onStopCapture = bind(this, &MoreVideoRecordLayer::stopVideoCapture);
        relay.onSetGameStatus = bind(this, &MoreVideoRecordLayer::SetGameStatus);
    }
    if (moreVideoHomeWork) {
        moreVideoHomeWork->InitAudio();
        // The points earned in the game arrive here and are merely stored; `postScore` sends them
        // when the take ends.
        moreVideoHomeWork->onGetIntegralAction = bind(this, [this](int showTime, int points) {
            showIntegralTime = showTime;
            integral = points;
        });
    }
    createVideoProcess();
}

// Both steps count in `currentTime`. The countdown sets it to zero after starting the take, so the
// take's first second does not inherit time left from the countdown.
void MoreVideoRecordLayer::onFrame() {
    countDownStep(Time::delta());
    aloneLengthStep(Time::delta());
}

void MoreVideoRecordLayer::onDisabled() {
    if (NativeBridgeHelper::exists()) {
        NativeBridgeHelper& bridge = NativeBridgeHelper::Instance();
        // Removal uses a newly made callback, so it relies on two binds of the same object and
        // method comparing equal. The compound handler was a lambda and is dropped by clearing the
        // whole event.
        bridge.onAndroidRecordFinish.remove(bind(this, &MoreVideoRecordLayer::onAndroidRecordFinish));
        bridge.onCompoundCallBack.clear();
    }
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    kit.removeStateHandler(bind(this, &MoreVideoRecordLayer::DidRecordingStateChange));
    // A running recording is stopped before the next line discards it. Disabling the layer
    // therefore always gives up the current take.
    if (screenRecording() && kit.isRecording()) kit.stopRecording();
    deleteRecordVideoFile();
    if (Timer::HasTimer(kTimer)) Timer::DelTimer(std::string(kTimer));
}

// Ends the timers, the camera and the audio engine with the layer. The named timers are looked up
// first, as `onDisabled` may already have removed one of them.
void MoreVideoRecordLayer::onDestroyed() {
    if (Timer::HasTimer(kTimer)) Timer::DelTimer(std::string(kTimer));
    if (Timer::HasTimer(kNextTimer)) Timer::DelTimer(std::string(kNextTimer));
    stopVideoProcess();
    // `stopVideoProcess` returns early when no camera process was enabled, so the camera is
    // released here as well; releasing has to bear being called twice.
    camera.release();
    AudioProcess::pause();
    AudioProcess::free();
    // Cleared only while it still points to this layer, so that a newer layer that has registered
    // itself in the meantime keeps its entry.
    if (Instance.get() == this) Instance = {};
}

// The audio engine is paused while the app is in the background. On return the audio session is
// reset before the engine starts again.
void MoreVideoRecordLayer::onFocus(bool focused) {
    if (!focused) {
        AudioProcess::pause();
        return;
    }
    AudioProcess::resetAudioSession(12);
    AudioProcess::start();
}

// ---- layout and buttons ----

void MoreVideoRecordLayer::InitObject() {
    // Looks up the layout nodes by path and fits them to the device and the scene data. A path
    // that is not found gives an empty reference, which `show` and `onClick` accept.
    auto at = [this](std::string_view path) { return Ref<Node>(node().find(path)); };
    back_ = at("Back");
    guideBg = at("GuideBg");
    center = at("Center");
    bg1 = at("Center/bg1");
    bg2 = at("Center/bg2");
    completeRecord = at("Center/CompleteRecord");
    compound = at("Center/Compoun");
    recordPlan = at("RecordPlan");
    productionView = at("MyProductionScrollView");
    hotView = at("HotScrollView");
    left = at("Left");
    topLeft = at("TopLeft");
    adjusting = at("Adjusting");
    gameContent = at("GameContent");
    uploadingProgress = at("UploadingProgress");
    uploadSlider = Ref<Slider>(node().find<Slider>("UploadingProgress/Slider"));
    uploadText = Ref<Text>(node().find<Text>("UploadingProgress/ProgressText"));
    const bool pad = PlatformUtil::isIpad();
    // On a tablet the offset follows the screen: a width of 2048 gives -1024. Other devices use
    // the fixed -164.
    if (auto* next = node().find<RectTransform>("GuideBg/NextBtn"))
        next->setAnchoredPosition(pad ? glm::vec2{-Screen::size().x * 0.5f, 80} : glm::vec2{-164, 80});
    if (auto* plan = recordPlan ? recordPlan->get<RectTransform>() : nullptr) {
        glm::vec2 p = plan->anchoredPosition();
        plan->setAnchoredPosition({p.x, pad ? -74.f : -47.f});
    }
    for (const char* b : {"Center/CompleteRecord/Buttons/ReplayRecordBtn", "Center/CompleteRecord/Buttons/CompleteBtn"})
        if (auto* rt = node().find<RectTransform>(b)) rt->setAnchoredPosition({rt->anchoredPosition().x, pad ? -65.f : -24.f});
    // Only the height changes and follows the screen: at a height of 1334 the mask becomes 584
    // high.
    if (auto* rt = mask2 ? mask2->get<RectTransform>() : nullptr)
        rt->setSizeDelta({rt->sizeDelta().x, Screen::size().y - 750});
    // With type 0 there is no series of windows, so neither the progress line nor the hot list
    // button is offered.
    if (recordVideoType == 0) {
        show(recordPlan.get(), false);
        show(node().find("Right/HotBtn"), false);
    }
    // For a job the main button reads "submit" and the separate share button is shown below;
    // otherwise the main button itself reads "share" and the second one stays hidden.
    if (auto* label = node().find<Text>("Center/Compoun/Buttons/submitBtn/Text (1)")) label->setText(isJob ? "提交" : "分享");
    if (auto* icon = node().find<Image>("Center/Compoun/Buttons/submitBtn/Image (1)")) {
        Sprite* sprite = isJob ? duihaoIconSprite.get() : shareIconSprite.get();
        if (sprite) icon->setSprite(Sprite::held(sprite));
    }
    show(node().find("Center/Compoun/Buttons/shareBtn"), isJob);
    show(recordSwitchBtnObj.get(), false);
}

// Must run after `InitObject`, because an empty `back_` would be skipped without a message and the
// button would stay dead.
void MoreVideoRecordLayer::InitEvent() {
    if (mediaPlayer) {
        // The player's event list is emptied first so that `OnMediaEventCall` is registered once.
        mediaPlayer->onEvent.clear();
        mediaPlayer->onEvent.add(bind(this, &MoreVideoRecordLayer::OnMediaEventCall));
    }
    onClick(back_.get(), bind(this, [this](Node&) { back(); }));
    onClick(node().find("GuideBg/NextBtn"), bind(this, [](Node&) {}));
    onClick(node().find("Right/HotBtn"), bind(this, [this](Node&) { show(hotView.get(), true); }));
    onClick(node().find("Right/ProductionBtn"), bind(this, [this](Node&) { showProductionList(); }));
    onClick(node().find("Adjusting/Close"), bind(this, [this](Node&) {
                show(adjusting.get(), false);
                show(recordWindowParent.get(), true);
            }));
    // `EnterRecordScene` runs before the adjusting view is hidden, since it moves the camera
    // picture out of that view to where the recording shows it.
    onClick(node().find("Adjusting/NextBtn"), bind(this, [this](Node&) {
                EnterRecordScene();
                show(adjusting.get(), false);
            }));
    // Two views have a play button with the same behaviour; the clicked button is passed on so
    // that `togglePlay` can tell them apart.
    for (const char* b : {"Center/CompleteRecord/Buttons/VideoPlayBtn", "Center/Compoun/Buttons/VideoPlayBtn"})
        onClick(node().find(b), bind(this, [this](Node& button) { togglePlay(&button); }));
    onClick(node().find("Center/CompleteRecord/ClickBg2"), bind(this, [this](Node&) {
                showPlayButtonAWhile(node().find("Center/CompleteRecord/Buttons/VideoPlayBtn"));
            }));
    onClick(node().find("Center/Compoun/ClickBg"), bind(this, [this](Node&) {
                showPlayButtonAWhile(node().find("Center/Compoun/Buttons/VideoPlayBtn"));
            }));
    onClick(node().find("Center/CompleteRecord/Buttons/ReplayRecordBtn"), bind(this, [this](Node&) {
                playIcon(node().find("Center/CompleteRecord/Buttons/VideoPlayBtn"), false);
                OnReplayCapture();
            }));
    // Playback is paused before saving starts, so the preview does not run on during the upload or
    // compound steps.
    onClick(node().find("Center/CompleteRecord/Buttons/CompleteBtn"), bind(this, [this](Node&) {
                if (mediaPlayer) mediaPlayer->pause();
                OnSaveBtnClick();
            }));
    onClick(node().find("MyProductionScrollView/Back"), bind(this, [this](Node&) { show(productionView.get(), false); }));
    onClick(node().find("HotScrollView/Back"), bind(this, [this](Node&) { show(hotView.get(), false); }));
    onClick(node().find("Center/Compoun/Buttons/submitBtn"), bind(this, [this](Node&) { onSubmitClick(); }));
    onClick(node().find("Center/Compoun/Buttons/shareBtn"), bind(this, [this](Node&) { onShareClick(); }));
    onClick(node().find("Center/Compoun/Buttons/ReplayRecordBtn"), bind(this, [this](Node&) {
                if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
                playIcon(node().find("Center/Compoun/Buttons/VideoPlayBtn"), false);
                onDeleteAllVideoPath();
            }));
    // The camera picture can be switched only while the game plays, that is after
    // `SetGameStatus(true)`. Recording itself is not touched; only the picture's visibility and
    // the button's sprite change.
    onClick(recordSwitchBtnObj.get(), bind(this, [this](Node&) {
                if (!isPlaying) return;
                isOpenCamera = !isOpenCamera;
                show(rawImage ? &rawImage->node() : nullptr, isOpenCamera);
                Sprite* sprite = isOpenCamera ? onSprite.get() : offSprite.get();
                if (recordSwitchImg && sprite) recordSwitchImg->setSprite(Sprite::held(sprite));
            }));
}

// Leaves at once when `isComplete` is "2"; otherwise a panel asks first and its answer decides.
void MoreVideoRecordLayer::back() {
    // The pending timer is removed before the scene changes, so it cannot fire for a window that
    // is going away.
    auto leave = [] {
        if (Timer::HasTimer(kNextTimer)) Timer::DelTimer(std::string(kNextTimer));
        ZqSceneManager::Instance()->BackScene();
    };
    if (isComplete == "2") {
        leave();
        return;
    }
    // The answer arrives later, so the callback tests this reference again before it acts.
    Ref<MoreVideoRecordLayer> alive(this);
    ValueList data{scriptCallable(
        [alive, leave](std::span<const Value> args) {
            // Only the number 1 means leave. No argument, another type or another number keeps the
            // child on this screen.
            if (alive && !args.empty() && args[0].isNumber() && static_cast<int>(args[0].asNumber()) == 1) leave();
            return Value();
        },
        "CourseNotCompleteTip")};
    PanelManager::Instance().ShowPanel("CourseNotCompleteTipPanel", nullptr, Value(std::move(data)));
}

// ---- choosing a window ----

void MoreVideoRecordLayer::chooseWindow(int n) {
    // Window n uses material n - 1, so window 1 reads the first entry of the materials.
    const JsonNode& m = gameMaterialJsonArray[n - 1];
    const JsonNode& p = m["property"];
    game_id = m["game_id"].asString();
    material_id = m["id"].asString();
    video_type = m["game_type"].asInt();
    const bool aloneRecord = p["is_need_alone_record"].asBool();
    // A load still running for an earlier window is stopped by its name before the next one
    // starts, so there is one music routine at a time.
    stopRoutine("music");
    startRoutine(LoadMusic(p["bg_music"].asString()), "music");
    adjustType = p["adjust_type"].asInt();
    isNeedAloneVideo = p["is_need_alone_video"].asBool();
    // The raw duration passes through `aloneTakeSeconds` first; the remaining time set further
    // down must be copied after this line.
    recordDuration = static_cast<float>(aloneTakeSeconds(p["record_duration"].asFloat()));
    isHaveAdjusting = p["is_have_adjusting"].asBool();
    isShowVideoWindow = p["is_show_video_window"].asBool();
    lessonId = m["lesson_id"].asString();
    materialId = m["id"].asString();
    curRecordTime = recordDuration;
    // Without the screen recorder a game take can only come from the camera, so the material's own
    // setting is overridden. This has to follow the line that reads that setting.
    if (!ApplicationData::Instance().isOpenReplayKit()) isNeedAloneVideo = true;
    isNeedAloneRecord = aloneRecord;
    saveOk = false;
    // The picture is put into the adjusting view even if that view is not used; `EnterRecordScene`
    // then moves it on in either case.
    cameraUnder(node().find("Adjusting/RecordArea"));
    show(recordWindowParent.get(), false);
    SetAdjusting(adjustType);
    // Has to be set before `EnterRecordScene`, because the relay reads the chosen material at the
    // moment it is switched on.
    if (recordVideoGameData) recordVideoGameData->material_Index = n - 1;
    if (isHaveAdjusting) show(adjusting.get(), true);
    else EnterRecordScene();
}

Routine MoreVideoRecordLayer::LoadMusic(std::string path) {
    if (path.empty()) co_return;
    // The lower-case copy serves only the test for a web address, so "HTTP" is recognised too,
    // while the path that is loaded keeps its original spelling. Anything else is taken as a local
    // file.
    std::string lower = path;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("http", 0) != 0) path = "file://" + path;
    WebAudio::load(path, bind(this, [this](std::shared_ptr<AudioClip> clip, std::string error) {
        // A failed load is logged and ends here; the take can still be recorded, as the play calls
        // first check for a clip.
        if (!clip) {
            logError("the stage's music cannot be loaded: {}", error);
            return;
        }
        // The audio source receives a bare pointer, so `music_` has to keep the clip alive for as
        // long as the source uses it.
        music_ = std::move(clip);
        if (audioSource) audioSource->setClip(music_.get());
    }));
}

void MoreVideoRecordLayer::SetAdjusting(int type) {
    // The tablet and phone outlines are separate nodes; the other one is hidden so that the two
    // never overlap.
    Node* variant = node().find(PlatformUtil::isIpad() ? "Adjusting/Pad" : "Adjusting/Mobile");
    show(node().find(PlatformUtil::isIpad() ? "Adjusting/Mobile" : "Adjusting/Pad"), false);
    show(variant, true);
    if (!variant) return;
    if (type == 3) {
        show(variant->find("WholeBoby"), true);
        show(variant->find("Head"), false);
    } else if (type == 2) {
        show(variant->find("HalfBoby"), true);
        show(variant->find("Head"), false);
    } else if (type == 1) {
        show(variant->find("Head"), true);
    }
}

// Two ways into a take. A take made alone shows the countdown, which starts the recording itself;
// otherwise the game is shown and starts the recording through the relay.
void MoreVideoRecordLayer::EnterRecordScene() {
    if (isNeedAloneRecord) {
        cameraUnder(recordWindowObj.get());
        show(node().find("Center/CompleteRecord/DisplayUGUI"), false);
        // This flag sets `countDownStep` going from the next frame on; the step clears it when the
        // countdown has run out.
        isTimer = 1;
        show(countDownImg ? &countDownImg->node() : nullptr, true);
        return;
    }
    cameraUnder(node().find(showCameraPosition != 0 ? "TopLeft/LeftRawImageParent" : "Left/LeftRawImageParent"));
    // The relay reads the chosen window's material each time it is switched on: once, whether this is the stage's
    // first game (showing the game switches it on) or a later one (it was on, so it is switched off and on again).
    Node* relay = recordVideoGameData ? &recordVideoGameData->node() : nullptr;
    // Has to be read before the game content is shown, since showing it may switch the relay on
    // and would make a first game look like a later one.
    const bool relayWasOn = relay && relay->activeInHierarchy();
    show(gameContent.get(), true);
    if (relay && relayWasOn) {
        relay->setActive(false);
        relay->setActive(true);
    }
    if (isShowVideoWindow) {
        show(topLeft.get(), showCameraPosition == 1);
        show(left.get(), showCameraPosition != 1);
    } else {
        show(topLeft.get(), false);
        show(left.get(), false);
    }
}

// There is one camera picture, moved between the views instead of copied. It is stretched after
// each move to fill the new holder; a missing holder leaves it where it was.
void MoreVideoRecordLayer::cameraUnder(Node* holder) {
    if (!rawImage || !holder) return;
    rawImage->node().setParent(holder, false);
    if (auto* rt = rawImage->node().get<RectTransform>()) rt->stretch();
}

// Position 1 uses the top left frame and every other value the left one. With `on` false both are
// hidden.
void MoreVideoRecordLayer::showCameraFrame(bool on) {
    show(topLeft.get(), on && showCameraPosition == 1);
    show(left.get(), on && showCameraPosition != 1);
}

// One tick per full second. `allTime` counts 3, 2, 1, 0: the first tick shows picture 2, then 1,
// then 0, and the tick that finds 0 starts the take, about four seconds after the beginning.
void MoreVideoRecordLayer::countDownStep(float dt) {
    if (isTimer != 1) return;
    currentTime += dt;
    if (currentTime < 1) return;
    auto picture = [this](int index) {
        if (countDownImg && index >= 0 && static_cast<std::size_t>(index) < countDownSpriteArr.size() &&
            countDownSpriteArr[static_cast<std::size_t>(index)])
            countDownImg->setSprite(Sprite::held(countDownSpriteArr[static_cast<std::size_t>(index)].get()));
    };
    if (allTime != 0) {
        --allTime;
        picture(allTime);
    } else {
        isTimer = 0;
        // The counter and the first picture are put back before the take starts, so the next
        // countdown begins from the same state.
        allTime = kCountDownFrom;
        show(countDownImg ? &countDownImg->node() : nullptr, false);
        picture(2);
        StartRecored();
    }
    currentTime = 0;
}

// Limits a take made alone. With a duration of 15, the fifteenth tick brings the rest to 0 and
// ends the take. Each tick drops what exceeds one second, so the real length can be slightly over.
void MoreVideoRecordLayer::aloneLengthStep(float dt) {
    if (!isNeedAloneRecord || !isVideoRecording) return;
    currentTime += dt;
    if (currentTime < 1) return;
    currentTime = 0;
    curRecordTime -= 1;
    if (curRecordTime > 0) return;
    // Cleared before `RecordEnd`, so this step cannot end the same take again on the next frame.
    isVideoRecording = false;
    curRecordTime = recordDuration;
    RecordEnd();
    if (audioSource) audioSource->pause();
}

// ---- the camera ----

void MoreVideoRecordLayer::createVideoProcess() {
    // Calling this again while the camera process exists does nothing, so the process is never
    // created twice.
    if (isVideoRecordEnable) return;
    isVideoRecording = false;
    isVideoRecordEnable = true;
    camera.createProcess(rawImage.get());
    // A missing picture is only logged; the process still counts as enabled, so `stopVideoProcess`
    // will clean it up.
    if (!camera.videoRecordTexture) logWarning("MoreVideoRecordLayer: no camera picture");
}

void MoreVideoRecordLayer::stopVideoProcess() {
    logInfo("stopVideoProcess");
    if (!isVideoRecordEnable) return;
    // Both flags fall together, which allows `createVideoProcess` to build a new process later.
    isVideoRecording = isVideoRecordEnable = false;
    camera.stopProcess();
    camera.release();
}

void MoreVideoRecordLayer::pauseVideoProcess() { camera.pauseProcess(); }
void MoreVideoRecordLayer::resumeVideoProcess() { camera.resumeProcess(); }

// Starts a new capture, or continues one that was paused. It also clears `isStopCapture`, without
// which the next `stopVideoCapture` would not reach the camera.
void MoreVideoRecordLayer::startVideoCapture() {
    isStopCapture = false;
    if (isVideoRecording && camera.isPaused) {
        camera.resumeCapture();
        return;
    }
    camera.startCapture();
    // The path is taken after the capture has started. Until the host reports the finished file,
    // `record_OK` stays false.
    recordVideoPath = camera._recordVideoPath;
    record_OK = false;
    isVideoRecording = true;
    if (Node* dot = rawImage ? rawImage->node().find("Dot") : nullptr)
        if (auto* g = dot->get<Graphic>()) {
            // The old animation is ended first, so repeated starts do not pile up on the dot; the
            // new one blinks without end until it is killed.
            tween::kill(*g);
            tween::fade(*g, 0.2f, 0.6f).loops(-1, LoopType::Yoyo);
        }
}

void MoreVideoRecordLayer::pauseVideoCapture() {
    // `isVideoRecording` stays true on purpose of the flow: with it set and the camera paused, the
    // next `startVideoCapture` resumes instead of beginning a new file.
    if (isVideoRecording) camera.pauseCapture();
    if (Node* dot = rawImage ? rawImage->node().find("Dot") : nullptr)
        if (auto* g = dot->get<Graphic>()) {
            tween::kill(*g, true);
            // The blinking changed the dot's alpha, so its colour is set back to fully opaque.
            g->setColor(Color{1, 0.24f, 0.24f, 1});
        }
}

// Chooses the recorder: a take made alone uses the camera with music, a game with
// `isNeedAloneVideo` uses the camera, and any other game uses the screen recorder.
void MoreVideoRecordLayer::StartRecored() {
    if (isNeedAloneRecord) {
        startVideoCapture();
        if (audioSource && audioSource->clip()) audioSource->play();
        return;
    }
    showCameraFrame(true);
    if (isNeedAloneVideo) {
        startVideoCapture();
        return;
    }
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    // Asking first makes a repeated start request harmless while a recording is already running.
    if (!kit.isRecording()) kit.startRecording(true);
}

void MoreVideoRecordLayer::PauseRecord() {
    // A pause request of the game ends the take.
    if (!screenRecording()) {
        stopVideoCapture();
        return;
    }
    ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
    if (kit.isRecording()) kit.stopRecording();
}

void MoreVideoRecordLayer::DidRecordingStateChange(RecordingState state, const std::string& message) {
    switch (state) {
    case RecordingState::Started:
        if (isNeedAloneRecord) break;
        // The game begins only when the recorder reports that it has started, so the opening of
        // the game is not lost from the video.
        if (recordVideoGameData && recordVideoGameData->onPlayGame) recordVideoGameData->onPlayGame();
        show(node().find("GameContent/GamePlay/PlayImgae"), false);
        show(node().find("GameContent/GamePlay/PauseImgae"), true);
        break;
    case RecordingState::Failed:
        logWarning("录制失败:{}", message);
        PanelManager::Instance().ShowToast(1, "录屏失败,请确认是否授权");
        // A game whose screen cannot be recorded gives no take, so the child is sent back, for
        // example after refusing permission.
        if (screenRecording()) ZqSceneManager::Instance()->BackScene();
        break;
    case RecordingState::Available:
        PanelManager::Instance().HideToast();
        // The recorder names its file only now; an empty path counts as a failed take.
        recordVideoPath = ScreenRecordingKit::Instance().previewFilePath();
        record_OK = !recordVideoPath.empty();
        break;
    case RecordingState::Stopped: break;
    }
}

void MoreVideoRecordLayer::stopVideoCapture() {
    isVideoRecording = false;
    // Several paths may end the same take, so the camera is stopped only once per capture;
    // `startVideoCapture` opens the way for the next stop.
    if (!isStopCapture) {
        isStopCapture = true;
        camera.stopCapture();
    }
    if (Node* dot = rawImage ? rawImage->node().find("Dot") : nullptr)
        if (auto* g = dot->get<Graphic>()) {
            tween::kill(*g, true);
            g->setColor(Color{1, 0.24f, 0.24f, 1});
        }
}

void MoreVideoRecordLayer::Play() {
    isPlay = true;
    // What playing means depends on the state: from `None` the video starts at the beginning,
    // during the countdown it is rewound and held, and while recording the music and the capture
    // go on.
    switch (currentState) {
    case State::None:
        currentState = State::PlayVideo;
        if (mediaPlayer) {
            mediaPlayer->seek(0);
            mediaPlayer->play();
        }
        break;
    case State::CountDown:
        if (mediaPlayer) {
            mediaPlayer->pause();
            mediaPlayer->seek(0);
        }
        break;
    case State::PlayVideo:
    case State::Showing:
        if (mediaPlayer) mediaPlayer->play();
        break;
    case State::Recording:
        if (audioSource && audioSource->clip()) audioSource->play();
        // After `Pause` this resumes the same take, since the camera is paused while
        // `isVideoRecording` is still set.
        startVideoCapture();
        break;
    case State::Result: break;
    }
}

void MoreVideoRecordLayer::Pause() {
    isPlay = false;
    // Counterpart of `Play`: it halts what the current state has running and leaves the state
    // itself unchanged, so `Play` can pick it up again.
    switch (currentState) {
    case State::None:
    case State::Result: break;
    case State::CountDown: stopRoutines(); break;
    case State::PlayVideo:
    case State::Showing:
        if (mediaPlayer && mediaPlayer->isPlaying()) mediaPlayer->pause();
        break;
    case State::Recording:
        pauseVideoCapture();
        if (audioSource && audioSource->clip()) audioSource->pause();
        break;
    }
}

void MoreVideoRecordLayer::SetGameStatus(bool is_play) {
    show(showCameraPosition != 0 ? topLeft.get() : left.get(), is_play);
    // Besides showing the frame, this flag decides whether the camera switch button reacts.
    isPlaying = is_play;
}

// ---- the end of a take ----

void MoreVideoRecordLayer::RecordEnd() {
    if (isNeedAloneRecord) {
        SetShow(true);
        stopVideoCapture();
        // The host's record-finished notice opens the take (Android).
    } else {
        show(left.get(), false);
        show(topLeft.get(), false);
        // A screen recording is not stopped here; `PauseRecord`, `OnBackGameRefreshCallBack` and
        // `onDisabled` do that.
        if (isNeedAloneVideo) stopVideoCapture();
    }
    show(recordWindowParent.get(), false);
    // From now on `back` leaves without the question about an unfinished lesson.
    isComplete = "2";
    postScore();
}

// Reports the points of the take and shows the totals from the reply.
void MoreVideoRecordLayer::postScore() {
    ApiParams params{{"lesson_id", lessonId},
                     {"completed", "0"},
                     {"integral", std::to_string(integral)},
                     {"show_integral_time", std::to_string(showIntegralTime)}};
    ResultOutbox::Instance().Send(APIRequest::kHttpMethodGET, "students/play_score/" + materialId, params, 10,
                                 bind(this, [this](APIRequest&, bool, const std::string& text) {
                                     const JsonNode reply = JsonNode::parse(text);
                                     // A failed request or unreadable reply ends here, so no
                                     // points are shown and the take is not affected.
                                     if (!reply.isObject() || !moreVideoHomeWork) return;
                                     const JsonNode& data = reply["data"];
                                     moreVideoHomeWork->addintegrallCount = data["integral"].asInt();
                                     moreVideoHomeWork->curIntegralCount = data["total_integral_count"].asInt();
                                     moreVideoHomeWork->isHaveIntegral = data["has_integral"].asBool();
                                     // Shown last, after the three values it belongs to have been
                                     // taken from the reply.
                                     moreVideoHomeWork->ShowResultIntegral();
                                 }));
}

void MoreVideoRecordLayer::onAndroidRecordFinish(const std::string& text) {
    PanelManager::Instance().HideToast();
    // Only "0" means failure; any other text counts as a finished file.
    if (text == "0") {
        PanelManager::Instance().ShowToast(1, "视频处理失败了。。。");
        record_OK = false;
    } else {
        record_OK = true;
    }
    // A failed take can only be taken again.
    show(node().find("Center/CompleteRecord/Buttons/CompleteBtn"), record_OK);
    // The path was stored when the capture started; the file is opened only after the host has
    // reported it as written.
    if (record_OK) SetVideo(recordVideoPath);
}

// Throws the finished take away and returns to the window choice. The player is paused before its
// file is deleted.
void MoreVideoRecordLayer::OnReplayCapture() {
    if (mediaPlayer) mediaPlayer->pause();
    saveOk = upLoadOk = isPlaying = false;
    deleteRecordVideoFile();
    SetShow(false);
    if (!isNeedAloneRecord) showCameraFrame(true);
    // The window is chosen again for the new take.
    show(recordWindowParent.get(), true);
    currentLook(window(recordWindowIndex));
}

// Gives up the current take in both places it can live: the screen recorder's own recording, where
// that is used, and the file at `recordVideoPath`.
void MoreVideoRecordLayer::deleteRecordVideoFile() {
    if (screenRecording()) ScreenRecordingKit::Instance().discardRecording();
    TakeRecorder::deleteFile(recordVideoPath);
}

void MoreVideoRecordLayer::OnBackGameRefreshCallBack() {
    // The game was left before its end. The recorder in use is stopped first, and only then is the
    // file deleted, so that nothing is still writing to it; afterwards the windows are offered
    // again.
    if (isNeedAloneRecord) {
        stopVideoCapture();
    } else {
        SetShow(false);
        if (screenRecording()) {
            ScreenRecordingKit& kit = ScreenRecordingKit::Instance();
            if (kit.isRecording()) kit.stopRecording();
        } else {
            stopVideoCapture();
        }
    }
    deleteRecordVideoFile();
    show(left.get(), false);
    show(topLeft.get(), false);
    show(recordWindowParent.get(), true);
}

} // namespace pellomar
