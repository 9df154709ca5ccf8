/*
 * Runs the lesson screen around a LessonPlayer: it finds the template's nodes, wires taps and
 * callbacks, passes frames and video events on to the player, and shows the times, titles, faults
 * and view animations asked of it. Creation goes in a fixed order, nodes first, then the player,
 * then the branch views, then the wiring, because each step uses what the earlier ones stored. The
 * playing flags, the current time and the pending ready callback live on the player and are read
 * and changed from here. Teardown leaves the branch, frees the sound engine and closes the video
 * before the player is released.
 */
#include "lesson/player/zezerizuz.h"

#include "bridge/ble/ble_helper.h"
#include "content/lessons/lesson_util.h"
#include "core/events/event_manager.h"
#include "core/logs/log_tracker.h"
#include "core/lua/panel_manager.h"
#include "core/nodes/game_object_panel_extend.h"
#include "core/scenes/screen_resolution.h"
#include "core/scenes/zq_scene_manager.h"
#include "core/state/application_data.h"
#include "core/state/prefs.h"
#include "core/timing/time_util.h"
#include "core/tools/util_tools.h"
#include "engines/audio/audio_process.h"
#include "engines/midi/midi_player.h"
#include "engines/score/game_score.h"
#include "lesson/branches/bit_branch_timeline_layer.h"
#include "lesson/branches/stave_branch_practice.h"
#include "lesson/panels/event_node_scroll.h"
#include "lesson/panels/lesson_result_panel.h"
#include "lesson/panels/transfer_panel.h"
#include "lesson/screen/lesson_reports.h"
#include "lesson/views/image_views.h"
#include "platform/anim/tween.h"
#include "platform/base/log.h"
#include "platform/render/asset_codec.h"
#include "platform/render/graphic.h"
#include "platform/render/screen.h"
#include "platform/render/text.h"
#include "platform/scene/node.h"
#include "platform/scene/node_active.h"
#include "platform/scene/routine.h"
#include "platform/scene/time.h"
#include "platform/script/type.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/rect_transform.h"
#include "platform/video/media_player.h"
#include "platform/video/video_display.h"
#include "ui/input/click_listener.h"
#include "ui/input/listeners.h"
#include "utils/engine/platform_util.h"
#include "utils/log/log.h"

#include <algorithm>
#include <filesystem>

namespace pellomar {

using namespace ZIR;

namespace {
constexpr const char* kTag = "ZEZErizuz";
constexpr const char* kRecordScreenKey = "onRecordScreenPermissionCallback";
constexpr float kFade = 0.5f;
constexpr float kMove = 0.6f;
// Local distances that a view travels on entry or exit: charts move along x, panels and staves
// along y. The stave offset is subtracted where the panel offset is added, so the two come in from
// opposite sides.
constexpr float kChordOffset = 560;
constexpr float kPanelOffset = 440;
constexpr float kStaveOffset = 300;
// Where a chord chart waits, hidden, for its next entry.
constexpr float kChordRestX = -10;

// A null parent gives null, so lookups can be chained through nodes that a template lacks without
// a test at each step.
Node* child(Node* parent, std::string_view path) { return parent ? parent->find(path) : nullptr; }

// Gives an empty Ref when the node is absent, so the result has to be tested before use.
template <class T>
Ref<T> part(Node* parent, std::string_view path) {
    Node* n = child(parent, path);
    return Ref<T>(n ? n->get<T>() : nullptr);
}

} // namespace

// Members such as _mediaPlayer, _videoSeekSlider, faultPanel and the sprites are not looked up in
// bindElements; they are exposed by name here. The strings are therefore a contract with whatever
// refers to them and cannot be renamed along with the C++ members alone.
void ZEZErizuz::describe(Type<ZEZErizuz>& type) {
    type.field("_mediaPlayer", &ZEZErizuz::_mediaPlayer)
        .field("_videoSeekSlider", &ZEZErizuz::_videoSeekSlider)
        .field("_speedSlider", &ZEZErizuz::_speedSlider)
        .field("_speedText", &ZEZErizuz::_speedText)
        .field("lessonSharePanel", &ZEZErizuz::lessonSharePanel)
        .field("speedPanel", &ZEZErizuz::speedPanel)
        .field("playIconImage", &ZEZErizuz::playIconImage)
        .field("faultPanel", &ZEZErizuz::faultPanel)
        .field("faultText", &ZEZErizuz::faultText)
        .field("bitPlaySprite", &ZEZErizuz::bitPlaySprite)
        .field("bitPauseSprite", &ZEZErizuz::bitPauseSprite)
        .field("bitOrgPlaySprite", &ZEZErizuz::bitOrgPlaySprite)
        .field("bitOrgPauseSprite", &ZEZErizuz::bitOrgPauseSprite)
        .field("greenColor", &ZEZErizuz::greenColor)
        .field("redColor", &ZEZErizuz::redColor)
        .field("blueColor", &ZEZErizuz::blueColor)
        .method("OnPlayButtonClick", &ZEZErizuz::OnPlayButtonClick)
        .method("OnBackButton", &ZEZErizuz::OnBackButton)
        .method("OnBackButtonClick", &ZEZErizuz::OnBackButtonClick)
        .method("OnTunerButtonClick", &ZEZErizuz::OnTunerButtonClick)
        .method("OnVideoButtonClick", &ZEZErizuz::OnVideoButtonClick)
        .method("OnExpandButtonClick", &ZEZErizuz::OnExpandButtonClick)
        .method("OnBlueButtonClick", &ZEZErizuz::OnBlueButtonClick)
        .method("OnSpeedSliderValueChange", &ZEZErizuz::OnSpeedSliderValueChange)
        .method("OnSliderValueChange", &ZEZErizuz::OnSliderValueChange)
        .method("goLastPlayTime", &ZEZErizuz::goLastPlayTime)
        .method("OnMediaPause", &ZEZErizuz::OnMediaPause);
}

// ---- Set-up

void ZEZErizuz::bindElements() {
    // The order of the lookups matters: topControlNode is found through controlContentNode, and
    // titleText through topControlNode. A path whose parent was not found yields an empty ref, not
    // a failure.
    Node* self = &node();
    baseGameCtrlObj = Ref<Node>(child(self, "BaseGameCtrl"));
    gamePlayObj = Ref<Node>(child(self, "BaseGameCtrl/GamePlay"));
    gamePauseObj = Ref<Node>(child(self, "BaseGameCtrl/GamePause"));
    gameBackObj = Ref<Node>(child(self, "BaseGameCtrl/GameBack"));
    TransitionViewQuad = Ref<Node>(child(self, "TransitionViewQuad"));
    TransitionViewBG = Ref<Node>(child(self, "TransitionViewBG"));
    _lessonResultPanel = part<LessonResultPanel>(self, "palyResultPanel");
    videoContentNode_ = Ref<Node>(child(self, "videoContentNode"));
    Node* display = child(videoContentNode_.get(), "VideoDisplayUI");
    videoSubtitlesText = Ref<Node>(child(display, "SubtitlesText"));
    subtitleText = part<Text>(videoSubtitlesText.get(), "Text");
    subtitleBand = Ref<Node>(child(videoSubtitlesText.get(), "Band"));
    objectContentNode_ = Ref<Node>(child(self, "objectContentNode"));
    guideContentObj = Ref<Node>(child(self, "guideContentNode"));
    controlContentNode = Ref<Node>(child(self, "controlContentNode"));
    topControlNode = Ref<Node>(child(controlContentNode.get(), "topNode"));
    bottomControlNode = Ref<Node>(child(controlContentNode.get(), "bottomNode"));
    titleText = part<Text>(topControlNode.get(), "titleCard/titleTextNode");
    sliderEventNodeContent = Ref<Node>(child(bottomControlNode.get(), "VideoSeekSlider/EventNodeContent"));
    playTimeText = part<Text>(bottomControlNode.get(), "playTime");
    allTimeText = part<Text>(bottomControlNode.get(), "allTime");
    playButtonNode = Ref<Node>(child(bottomControlNode.get(), "playButton"));
    helpButtonObj = Ref<Node>(child(controlContentNode.get(), "helpButton"));
    reStartButtonObj = Ref<Node>(child(controlContentNode.get(), "reStartButton"));
    setActive(helpButtonObj, false);
    setActive(reStartButtonObj, false);
    reStartTipText = part<Text>(controlContentNode.get(), "reStartButton/Text");
    lastTimeView = Ref<Node>(child(self, "lastTimeView"));
    // Read while the view still stands where the template put it.
    if (lastTimeView) lastTimeHomeX_ = GameObjectPanelExtend::getPosition(*lastTimeView).x;
    setActive(lastTimeView, false);
    gestureTipsObj = Ref<Node>(child(guideContentObj.get(), "GestureTips"));
    guideBtnObj = Ref<Node>(child(guideContentObj.get(), "GotItImage"));
    buttonTipsObj = Ref<Node>(child(guideContentObj.get(), "ButtonTips"));
    buttonObjectContainerObj = Ref<Node>(child(guideContentObj.get(), "ObjectContainer"));
    recordTipsObj = Ref<Node>(child(buttonTipsObj.get(), "recordTips"));
    collapseTipsObj = Ref<Node>(child(buttonTipsObj.get(), "collapseTips"));
    transferObj = Ref<Node>(child(self, "TransferPanel"));
    transferPanel = Ref<TransferPanel>(transferObj ? transferObj->get<TransferPanel>() : nullptr);
    videoBuutonObj = Ref<Node>(child(topControlNode.get(), "videoButton"));
    backButtonnObj = Ref<Node>(child(topControlNode.get(), "backButtonn"));
    expandButtonObj = Ref<Node>(child(topControlNode.get(), "expandButton"));
    buttonButtonObj = Ref<Node>(child(topControlNode.get(), "blueButton"));
    adjustTimeObj = Ref<Node>(child(self, "AdjustTime"));
    adjustTimeText = part<Text>(adjustTimeObj.get(), "Text");
}

void ZEZErizuz::wireTransferPanel() {
    if (!transferPanel) return;
    // The stave practice and the branch layer are made in makeBranchViews, which has to run before
    // this; otherwise the panel would be handed empty ones.
    transferPanel->setStaveObj(stavePratice);
    transferPanel->setContentNode(&objectContentNode());
    transferPanel->setPracticeStaveCallback(bind(this, &ZEZErizuz::showStavePractice));
    transferPanel->setPracticeBranchCallback(bind(this, &ZEZErizuz::showBranchPractice));
    transferPanel->setUpdateRes(bind(this, &ZEZErizuz::updateCurrentPracticeRes));
    transferPanel->regsiterCallback(bind(this, &ZEZErizuz::onPracticeBack), bind(this, &ZEZErizuz::onPracticeFinish),
                                    bind(this, &ZEZErizuz::onTransferLoaded));
    transferPanel->setBranchObj(branchTimelineLayer_.get());
}

// Lends the layer the screen's own bars and buttons and routes its events back. The end of a
// branch video goes to the same handler as a tap on pause, so a change to onGamePauseClick affects
// both.
void ZEZErizuz::wireBranchLayer() {
    BITBranchTimelineLayer* layer = branchTimelineLayer_.get();
    if (!layer) return;
    layer->baseGameCtrlObj = baseGameCtrlObj;
    layer->onBranchPlayStatesChange = bind(this, &ZEZErizuz::onBranchPlayStatesChange);
    layer->controlContentNodeObj = controlContentNode;
    layer->videoButtonObj = videoBuutonObj;
    layer->onGamePauseClickAction = bind(this, &ZEZErizuz::onGamePauseClick);
    layer->videoEndCallBack = bind(this, &ZEZErizuz::onGamePauseClick);
    layer->setGameObjectClick(bind(this, &ZEZErizuz::onContentClick));
}

// Needs the refs from bindElements. Each handler is attached only when its node exists, so a
// template may leave a control out.
void ZEZErizuz::wireClicks() {
    if (videoContentNode_)
        EventTriggerListener::Get(*videoContentNode_).onClick = bind(this, &ZEZErizuz::OnVideoContentClick);
    if (_videoSeekSlider) {
        auto& slider = EventTriggerListener::Get(_videoSeekSlider->node());
        slider.onPointerDown = bind(this, &ZEZErizuz::OnSliderPointerDown);
        slider.onPointerUp = bind(this, &ZEZErizuz::sliderReleased);
        _videoSeekSlider->onValueChanged.add(bind(this, &ZEZErizuz::OnSliderValueChange));
    }
    if (helpButtonObj) EventTriggerListener::Get(*helpButtonObj).onClick = bind(this, &ZEZErizuz::OnHelpButtonClick);
    if (reStartButtonObj)
        EventTriggerListener::Get(*reStartButtonObj).onClick = bind(this, &ZEZErizuz::OnReStartButtonClick);
    if (guideBtnObj) ClickListener::Get(*guideBtnObj).onClickAction = bind(this, &ZEZErizuz::onGuideClick);
    if (gamePauseObj) ClickListener::Get(*gamePauseObj).onClickAction = bind(this, &ZEZErizuz::onGamePauseClick);
    if (gamePlayObj) ClickListener::Get(*gamePlayObj).onClickAction = bind(this, &ZEZErizuz::onGamePlayClick);
    if (Node* speed = child(topControlNode.get(), "speedButton"))
        EventTriggerListener::Get(*speed).onClick = bind(this, &ZEZErizuz::OnSpeedButtonClick);
}

void ZEZErizuz::onCreated() {
    // Two clocks are read, the engine's and the system's, so that the first-picture log can show
    // both the engine time and the real time that opening took.
    openedAt_ = Time::unscaledNow();
    openedWall_ = std::chrono::steady_clock::now();
    // The lesson is drawn for a landscape screen: an edition held upright turns for it and back afterwards.
    if (ScreenResolution::isPortrait()) {
        // Remembered so that onDestroyed turns the screen back only if it was turned here.
        turnedToLandscape_ = true;
        ScreenResolution::setOrientation(ScreenOrientation::LandscapeLeft, false);
    }
    ScreenResolution::SetAppropriateResolution(true);
    BLEHelper::instance().TurnOffAllLight();
    bindElements();
    // makePlayer is virtual and lets a derived screen supply its own player. It has to be called
    // here, not in a constructor, where the derived override would not be reached.
    player_ = makePlayer();
    if (_mediaPlayer) {
        _mediaPlayer->onEvent.add(bind(this, &ZEZErizuz::OnVideoEvent));
        // The display is told its player here: the template's reference alone leaves it blank.
        if (auto* display = _mediaPlayer->node().get<VideoDisplay>()) display->setPlayer(_mediaPlayer.get());
    }
    // Comes before the two wiring calls below, which take the stave practice and the branch layer
    // from it.
    makeBranchViews();
    wireTransferPanel();
    wireBranchLayer();
    hideStartControls();
    Adaptive();
    resetVideoSubtitlesText();
    if (RectTransform* display = videoDisplayUI())
        display->setSizeDelta({display->sizeDelta().x, float(Screen::height())});
    wireClicks();
    if (IsORGTeacher() || ApplicationData::Instance().isOrganisation()) {
        bitPlaySprite = bitOrgPlaySprite;
        bitPauseSprite = bitOrgPauseSprite;
    }
    setPlayControlStatus(false, false);
    // The list is made before Init when the teacher role is already known. Init receives the
    // scene's parameters, so the role is tested again after it, and the test for an existing list
    // keeps a second one from being made.
    if (player_->bIsTeacher || player_->launch.teacherMode) addEventList();
    player_->Init(ZqSceneManager::Instance()->currentParamsDict());
    if (player_->bIsTeacher && !eventNodeScroll) addEventList();
    if (player_->bIsTeacher) OnCreateORGContent();
    bgImg = part<Image>(gamePlayObj.get(), "ImgaeBG");
    playImg = part<Image>(gamePlayObj.get(), "PlayImgae");
    pauseImg = part<Image>(gamePlayObj.get(), "PauseImgae");
}

// Both views live under the object content node. The branch layer starts inactive, and if it
// cannot be made its refs stay empty and wireBranchLayer does nothing.
void ZEZErizuz::makeBranchViews() {
    stavePratice = IStaveBranchPractice::Create(objectContentNode());
    branchTimelineLayer_ = Ref<BITBranchTimelineLayer>(BITBranchTimelineLayer::Create());
    if (branchTimelineLayer_) {
        branchTimelineLayer_->node().setParent(&objectContentNode(), false);
        branchTimelineLayer_->node().setActive(false);
        branchTimelineNode = Ref<Node>(&branchTimelineLayer_->node());
    }
    if (stavePratice) {
        stavePraticeNode = Ref<Node>(&stavePratice->GetGameObject());
        stavePraticeNode->setName("StavePraticeLayer");
    }
}

void ZEZErizuz::hideStartControls() {
    // The guides are seen: both flags are set before they are read, so the guide layer starts hidden.
    prefs::SetInt(buttonTipsFlag, 1);
    prefs::SetInt(gestureTipsFlag, 1);
    if (prefs::GetInt(gestureTipsFlag) != 1) {
        setActive(guideContentObj, true);
        setActive(gestureTipsObj, true);
        setActive(buttonTipsObj, false);
    } else {
        setActive(guideContentObj, false);
    }
    setActive(expandButtonObj, false);
    setActive(buttonButtonObj, ApplicationData::Instance().instrumentType() == InstrumentType::ukulele);
    setActive(buttonButtonObj, false);
    setActive(videoBuutonObj, false);
    setActive(adjustTimeObj, false);
    setActive(gamePlayObj, false);
    setActive(gamePauseObj, false);
    setActive(gameBackObj, false);
    setActive(faultPanel, false);
    changeControlNodeStatus(false);
}

void ZEZErizuz::addEventList() {
    eventNodeScroll = Ref<EventNodeScroll>(EventNodeScroll::Create(node()));
    // On failure the ref stays empty, so onCreated can try once more after Init for a teacher.
    if (!eventNodeScroll) return;
    eventNodeScroll->node().setActive(false);
    eventNodeScroll->node().setAsLastSibling();
    // The handler is registered on the class, not on this list object.
    EventNodeScroll::RegistClickEvent(bind(this, &ZEZErizuz::onEventItemClick));
}

// The screen passes itself to the player, which therefore must not outlive it. ROZEriruZuzidUvaviv
// overrides this, and its mediaBlock() casts player_ to MediaBlockPlayer without a check, so that
// override has to return such a player.
std::unique_ptr<LessonPlayer> ZEZErizuz::makePlayer() { return std::make_unique<LessonPlayer>(*this); }

void ZEZErizuz::onFirstFrame() {
    // The controls are set up before the player starts; its Init has already run in onCreated.
    initGameContrl();
    player_->start();
}

void ZEZErizuz::onFrame() {
    // Touches are handled before the player's update, so a gesture takes effect in the same frame.
    if (openTouch) handleTouch();
    player_->update();
    keepEventListClear();
    if (subtitleText && _mediaPlayer) {
        const std::string& line = _mediaPlayer->player().subtitle();
        // The band is measured and laid out again only when the line has changed, not on each
        // frame.
        if (subtitleText->text() != line) showSubtitle(line);
    }
}

void ZEZErizuz::showSubtitle(const std::string& line) {
    if (subtitleText) subtitleText->setText(line);
    Node* band = subtitleBand.get();
    if (!band) return;
    band->setActive(!line.empty() && subtitleText);
    if (line.empty() || !subtitleText) return;
    const RectTransform* area = videoSubtitlesText ? RectTransform::of(*videoSubtitlesText) : nullptr;
    const float width = subtitleText->preferredWidth() + 2 * kSubtitleMargin;
    GameObjectPanelExtend::setContentSizeX(*band, area ? std::min(area->rect().width, width) : width);
}

void ZEZErizuz::onEnabled() {
    // Lets onFrame pass touches to handleTouch.
    openTouch = true;
    // Taken off again in onDisabled, so that the device's button does not drive a screen that is
    // disabled.
    BLEHelper::instance().onDevicePlayButtonPressed.add(bind(this, &ZEZErizuz::OnDevicePlayButtonPressed));
}

void ZEZErizuz::onDisabled() {
    if (!lastPlayedTimeKey.empty() && player_) {
        // In a combined lesson the current time counts within one item, so it is converted to a
        // time of the whole lesson before it is stored.
        const int position = player_->isCombineMode ? player_->items.subTime2AllTime(player_->_curPlayTime,
                                                                                     player_->items.currentItemIndex)
                                                    : player_->_curPlayTime;
        // Stored half a second early and never below zero: 12300 becomes 11800, and 300 becomes 0.
        prefs::SetInt(lastPlayedTimeKey, std::max(0, position - 500));
        prefs::Save();
    }
    BLEHelper::instance().onDevicePlayButtonPressed.remove(bind(this, &ZEZErizuz::OnDevicePlayButtonPressed));
}

void ZEZErizuz::onPause(bool paused) {
    Log::i(kTag, "APP_________________________OnApplicationPause " + std::string(paused ? "True" : "False"), false);
    // The notice can come when there is no player, and everything below reads it.
    if (!player_) return;
    if (paused) {
        Pause(false);
        if (player_->_inBranchTimeLine) {
            // A branch that was already paused is not paused a second time, but the play button is
            // refreshed either way.
            if (player_->_branchTimeLinePlaying) BranchPause(true);
            ResetGamePlayBtnStatus();
        }
        // The earlier registration is dropped first, so repeated pauses do not pile up handlers
        // under the same key.
        EventManager::Instance().UnRegister(kRecordScreenKey);
        EventManager::Instance().Register(kRecordScreenKey,
                                          bind(this, [this](const ValueList&) { onRecordScreenPermission(); }));
        pausedAt_ = TimeUtil::currentMillisecond();
        AudioProcess::pause();
        return;
    }
    // Every stay in the background is taken off the study time, not only the last one.
    if (pausedAt_ > 0) onApplicationPauseDuration += TimeUtil::currentMillisecond() - pausedAt_;
    // Zero means that no stay is open, so a resume without a pause adds nothing and a stay is not
    // counted twice. A pause at 10000 and a resume at 14000 add 4000.
    pausedAt_ = 0;
    AudioProcess::resetAudioSession(12);
    if (player_->bAlone) AudioProcess::start();
}

void ZEZErizuz::onRecordScreenPermission() {
    // The handler serves once; the next pause registers it again.
    EventManager::Instance().UnRegister(kRecordScreenKey);
    Log::E(kTag,
           "_masterTimeLinePlaying=" + std::string(player_->_masterTimeLinePlaying ? "True" : "False") +
               " , _inBranchTimeLine=" + (player_->_inBranchTimeLine ? "True" : "False") +
               " , _branchTimeLinePlaying=" + (player_->_branchTimeLinePlaying ? "True" : "False"),
           false);
    // The branch is set going only when the main timeline is not playing, so the two do not run
    // over each other.
    if (!player_->_masterTimeLinePlaying) BranchPlay(true);
    changeControlNodeStatus(true);
    ResetGamePlayBtnStatus();
}

void ZEZErizuz::onDestroyed() {
    Log::i(kTag, "ZEZErizuz 销毁", false);
    EventManager::Instance().UnRegister(kRecordScreenKey);
    BLEHelper::instance().TurnOffAllLight();
    if (player_) {
        // Leaving the branch and freeing the engine read the player, so both come before
        // player_.reset() below.
        leaveBranch(false);
        if (player_->bAlone) freeAudioProcess();
        if (!player_->lessonId.empty()) Log::i(kTag, "统计页面结束 课程页-" + player_->lessonId, false);
    }
    // An exception while the video closes is logged and goes no further, so the player is still
    // released and the orientation restored.
    try {
        if (_mediaPlayer) _mediaPlayer->player().close();
    } catch (const std::exception& e) { Log::E(kTag, std::string("数据解析错误 ") + e.what(), false); }
    FreeORGContent();
    player_.reset();
    if (turnedToLandscape_) ScreenResolution::setOrientation(ScreenOrientation::Portrait, true);
}

// ---- Layout

void ZEZErizuz::Adaptive() {
    const bool tablet = PlatformUtil::isIpad() || PlatformUtil::isLearningMachine();
    // The same 125 is used for a tablet in resetVideoDisplayUI when the stave goes, so the two
    // values have to stay equal.
    if (tablet)
        if (RectTransform* display = videoDisplayUI())
            display->setAnchoredPosition({display->anchoredPosition().x, 125});
    if (ApplicationData::Instance().isOrganisation()) {
        if (Node* fill = child(_videoSeekSlider ? &_videoSeekSlider->node() : nullptr, "Fill Area/Fill"))
            if (auto* g = fill->get<Graphic>()) g->setColor(UtilTools::hexToColor("FFBE3D"));
        setActive(
            Ref<Node>(child(_videoSeekSlider ? &_videoSeekSlider->node() : nullptr, "Handle Slide Area/Handle/dot")),
            true);
        // The track is 6 units thinner, inset from its own top and bottom: set to the offsets themselves, a track
        // centred in the slider lost its whole height.
        for (const char* bar : {"Background", "Fill Area"})
            if (Node* n = child(_videoSeekSlider ? &_videoSeekSlider->node() : nullptr, bar))
                if (auto* r = RectTransform::of(*n)) {
                    // A track with its edges at 10 and -10 ends at 7 and -7, so its height goes
                    // from 20 to 14. The offsets are changed relative to their present values:
                    // each further call would take off another 6, so Adaptive may run only once
                    // for a screen.
                    r->setOffsetMax({r->offsetMax().x, r->offsetMax().y - 3});
                    r->setOffsetMin({r->offsetMin().x, r->offsetMin().y + 3});
                }
        bitPlaySprite = bitOrgPlaySprite;
        bitPauseSprite = bitOrgPauseSprite;
        if (playIconImage && bitPlaySprite) playIconImage->setSprite(bitPlaySprite);
        if (playButtonNode) GameObjectPanelExtend::setPositionX(*playButtonNode, 10);
        const float height = PlatformUtil::isIpad() ? 125 : 90;
        for (const Ref<Node>* bar : {&topControlNode, &bottomControlNode})
            if (*bar) GameObjectPanelExtend::setContentSizeY(**bar, height);
    } else if (ScreenResolution::isiPhoneX()) {
        if (videoSubtitlesText) GameObjectPanelExtend::setPositionY(*videoSubtitlesText, 30);
        if (bottomControlNode) GameObjectPanelExtend::setContentSizeY(*bottomControlNode, 90);
        if (_videoSeekSlider) GameObjectPanelExtend::setPositionY(_videoSeekSlider->node(), 35);
    }
}

void ZEZErizuz::resetVideoSubtitlesText() {
    // The 30 matches the iPhone X offset set in Adaptive. Clearing the line below also hides the
    // band.
    if (videoSubtitlesText)
        GameObjectPanelExtend::setPositionY(*videoSubtitlesText, ScreenResolution::isiPhoneX() ? 30 : 0);
    showSubtitle("");
}

// Makes room for a stave by raising the video and fitting it to the screen's width, or puts it
// back at full height when the stave goes. The switch lets through only the types that need this;
// for others the video stays where it is.
void ZEZErizuz::resetVideoDisplayUI(bool isShowStave, ResourceType type) {
    switch (type) {
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_NumberedScore:
    case ResourceType_MusicalNotation:
    case ResourceType_StaveGame: break;
    default: return;
    }
    RectTransform* display = videoDisplayUI();
    if (!display) return;
    const float w = float(Screen::width()), h = float(Screen::height());
    // The height is tested first, so the division cannot be by zero. A screen that is not at least
    // as wide as it is high keeps its video size and only the position changes.
    const bool landscape = Screen::height() > 0 && Screen::width() / Screen::height() >= 1;
    if (isShowStave) {
        float y = type == ResourceType_MusicalNotation ? 0 : 300;
        // On a guitar these heights replace the one chosen above, for MusicalNotation as well.
        if (ApplicationData::Instance().isGuitar()) {
            const bool x = ScreenResolution::isiPhoneX(), pad = PlatformUtil::isIpad();
            y = x && pad ? 350 : x ? 340 : pad ? 330 : 320;
        }
        display->setAnchoredPosition({display->anchoredPosition().x, y});
        // The factor 0.5625 is 9/16, so a width of 1600 gives a height of 900.
        if (landscape) display->setSizeDelta({w, w * 0.5625f});
    } else {
        const bool tablet = PlatformUtil::isIpad() || PlatformUtil::isLearningMachine();
        display->setAnchoredPosition({display->anchoredPosition().x, tablet ? 125.0f : 0.0f});
        if (landscape) display->setSizeDelta({1334, h});
    }
}

// Null when there is no media player, so callers test the result before they move or size the
// video.
RectTransform* ZEZErizuz::videoDisplayUI() { return _mediaPlayer ? RectTransform::of(_mediaPlayer->node()) : nullptr; }

// ---- Video

void ZEZErizuz::OnVideoEvent(MediaPlayer&, VideoEvent eventType, VideoError errorCode) {
    LessonPlayer& p = *player_;
    switch (eventType) {
    case VideoEvent::MetaDataReady:
        if (_mediaPlayer) {
            p._videoDuration = static_cast<int>(_mediaPlayer->durationMs());
            Log::i(kTag, "videoDur___________________" + std::to_string(p._videoDuration), false);
            // In a combined lesson the duration just read belongs to one item, so it is not shown
            // as the lesson's length. Otherwise the dots and the last-time offer are set up here,
            // once _videoDuration holds the real length.
            if (!p.isCombineMode) {
                showTotalTime(p._videoDuration);
                _dealEventsForSlider();
                _dealLastTimeView();
            }
        }
        break;
    case VideoEvent::ReadyToPlay:
    case VideoEvent::FirstFrameReady: {
        // The opening time is logged once for a screen, however many videos follow.
        if (eventType == VideoEvent::FirstFrameReady && !firstPicture_) {
            firstPicture_ = true;
            const auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - openedWall_).count();
            logInfo("lesson: first picture {:.3f} s after opening ({:.3f} s of wall time)",
                    Time::unscaledNow() - openedAt_, wall);
        }
        // One start per ready video: the first frame follows the ready notice.
        if (eventType == VideoEvent::FirstFrameReady && !p.readyToPlay && firstPlay) break;
        // For a single video with no callback waiting, ReadyToPlay finds firstPlay false and
        // starts play; the first frame then leaves at the test above. A combined lesson does not
        // start itself here: it runs the callback if one was left in readyToPlay and otherwise
        // does nothing.
        if (p.isCombineMode || p.readyToPlay) {
            if (p.readyToPlay) {
                // The callback is moved out and the member cleared before the call, so a new
                // callback that it sets for the next video is not wiped out afterwards.
                auto ready = std::move(p.readyToPlay);
                p.readyToPlay = nullptr;
                ready();
            }
        } else if (!firstPlay) {
            p.Play(true);
        }
        firstPlay = true;
        // While the gesture guide is on screen, the video that has just started is held again.
        if (gestureTipsObj && gestureTipsObj->activeInHierarchy()) Pause(true);
        break;
    }
    case VideoEvent::FinishedPlaying:
        // Play is stopped before the end is handled. In a combined lesson the end of a video ends
        // only the current item; otherwise it ends the lesson.
        Pause(true);
        if (p.isCombineMode) onItemLessonEnd(false);
        else {
            Log::E(kTag, "LessonPlayEnd~~~~~~", false);
            LessonPlayEnd();
        }
        break;
    case VideoEvent::Error:
        reportVideoError(errorCode);
        showFault("视频无法播放");
        break;
    default: break;
    }
    Log::i(kTag, std::string("OnVideoEvent: ") + videoEventName(eventType), false);
}

// Collects what is known about the file, logs it and shows a short toast. The file details go only
// into the log, not into the toast.
void ZEZErizuz::reportVideoError(VideoError errorCode) {
    const std::string path = _mediaPlayer ? _mediaPlayer->player().source() : std::string();
    std::string detail;
    // A streamed video has no local file to inspect, so its report carries the error name and
    // source alone.
    if (!path.starts_with("http")) {
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            std::string md5;
            // A failed checksum leaves the MD5 empty, and the report still goes out.
            try {
                md5 = UtilTools::md5file(path);
            } catch (const std::exception&) {}
            // Size and checksum are taken before the file may be removed below, as neither could
            // be read afterwards.
            detail = "   文件大小:" + std::to_string(std::filesystem::file_size(path, error)) + "  文件MD5=" + md5;
            // Only a lesson's own file is deleted, so that it is fetched again.
            const std::string forget = videoFileToForget(path, LessonUtil::lessonPath(""));
            if (!forget.empty()) std::filesystem::remove(forget, error);
        } else {
            detail = "  文件不存在！";
        }
    }
    const std::string message = std::string("视频播放失败 errorCode=") + videoErrorName(errorCode);
    LogTracker::LogException(message + detail, std::string(sceneName()) + ".OnVideoEvent", path);
    PanelManager::Instance().ShowToast(1, message);
}

void ZEZErizuz::showFault(const std::string& message) {
    if (faultText) faultText->setText(message);
    if (faultPanel) {
        faultPanel->setActive(true);
        // Moved behind its siblings in order, so that views added later do not cover the message.
        faultPanel->setAsLastSibling();
    }
}

// Unlike showFault alone, this also writes the reason to the log.
void ZEZErizuz::showLessonFault(const std::string& message) {
    Log::E(kTag, "课程无法播放: " + message, false);
    showFault(message);
}

// ---- The sound engine

void ZEZErizuz::initAudio() {
    if (player_->bAlone) InitAudioProcess();
}

// Creates the sound engine unless one exists, and sets ownsAudio_ only when this screen made it.
// That flag decides later whether freeAudioProcess may tear it down. A second call returns at
// once.
void ZEZErizuz::InitAudioProcess() {
    if (ownsAudio_) return;
    AudioProcess::resetAudioSession(12);
    // Another owner may hold the one engine; the practices then listen through it.
    if (AudioProcess::AudioPtr()) return;
    AudioProcess::create(32000, 83, 0);
    // When creation fails, the screen stays without ownership and none of the calls below reach a
    // missing engine.
    if (!AudioProcess::AudioPtr()) return;
    ownsAudio_ = true;
    AudioProcess::audioInit();
    AudioProcess::enableES(0);
    AudioProcess::enableChordCal(0);
    AudioProcess::enableTuneCal(0);
    AudioProcess::enableCal(1);
    AudioProcess::start();
    AudioProcess::startTune();
    AudioProcess::startChordTune();
    AudioProcess::debugFree(1);
    // The lambda captures nothing and calls a static method, so the engine holds no pointer to
    // this screen.
    AudioProcess::setRecordVolumeCallback(detached([](float data) { recordVolumeCallback(data); }));
    if (BLEHelper::instance().isVolumeCosplaMode) AudioProcess::enableRecordVolumeCal(1);
}

// The level is passed on 5 lower: a reading of 40 reaches the lights as 35.
void ZEZErizuz::recordVolumeCallback(float data) { BLEHelper::instance().doLedBlink(data - 5); }

void ZEZErizuz::freeAudio() {
    if (player_->bAlone) freeAudioProcess();
}

void ZEZErizuz::freeAudioProcess() {
    if (!ownsAudio_) return;
    // Cleared first, so that a call from freeAudio and a later one from onDestroyed free the
    // engine once. An engine that another owner made is left alone by the test above.
    ownsAudio_ = false;
    GameScoreClass::free();
    MidiPlayer::stop();
    MidiPlayer::free();
    AudioProcess::pause();
    AudioProcess::free();
}

// ---- What the core shows

float ZEZErizuz::sliderValue() { return _videoSeekSlider ? _videoSeekSlider->value() : 0; }

// The value is set without notice, so a move made by the program does not come back through
// OnSliderValueChange as if the child had dragged the slider. The player keeps the value even when
// there is no slider.
void ZEZErizuz::setSliderValue(float value) {
    player_->_setVideoSeekSliderValue = value;
    if (_videoSeekSlider) _videoSeekSlider->setValueWithoutNotify(value);
}

void ZEZErizuz::showPlayTime(int lessonMs) {
    // The time goes through clockTime, which a derived screen may override: ROZEriruZuzidUvaviv
    // turns the lesson's time into that of its videos. showTotalTime does no such conversion, so
    // its caller passes the length as it is to be shown.
    if (playTimeText) playTimeText->setText(TimeUtil::millisSecToStr(clockTime(lessonMs), 0));
}

void ZEZErizuz::showTotalTime(int lessonMs) {
    if (allTimeText) allTimeText->setText("/" + TimeUtil::millisSecToStr(lessonMs, 0));
}

void ZEZErizuz::showTitle(const std::string& title) {
    if (titleText) titleText->setText(title);
}

// Both ways end in onTransferLoaded. The panel is given whole seconds, so 2.7 becomes 2, while the
// routine used when there is no panel waits the full 2.7.
void ZEZErizuz::showTransferLoading(const std::string& tip, float seconds) {
    if (transferPanel) {
        transferPanel->showLoadingOnly(ApplicationData::Instance().instrumentType(), tip, static_cast<int>(seconds),
                                       bind(this, &ZEZErizuz::onTransferLoaded));
        return;
    }
    startRoutine(afterSeconds(seconds, bind(this, &ZEZErizuz::onTransferLoaded)));
}

// A picture shown full screen lies over the video: a tap on it is a tap on the lesson too.
void ZEZErizuz::viewCreated(IBITResourceObject& view, ResourceType) {
    // Only a BITImage gets the tap handler; for other views the cast gives null.
    if (auto* image = dynamic_cast<BITImage*>(&view))
        image->OnClickCallback = bind(this, [this](Node*, PointerEvent*) { onContentClick(); });
}

// ---- Entry and exit animations

void ZEZErizuz::animateShow(IBITResourceObject& view, ResourceType type) {
    // A practice that asks for the child's hands takes the screen: the offer to go on where the last visit stopped
    // would lie over its controls, so it leaves. A picture or a tip only shows, and the offer stays over it.
    if (type != ResourceType_Image && type != ResourceType_TipsText) hiddenLastPlayTimeView();
    Node& n = view.GetGameObject();
    // A tween still running on the node is ended first, so that two do not drive the same
    // position.
    tween::kill(n, true);
    switch (type) {
    case ResourceType_Image:
    case ResourceType_TipsText:
        if (Graphic* g = n.get<Graphic>()) {
            tween::kill(*g, true);
            // The picture fades up to the alpha it had, not to 1: one drawn at 0.8 starts at 0 and
            // ends at 0.8 again.
            const float alpha = g->color().a;
            Color c = g->color();
            c.a = 0;
            g->setColor(c);
            tween::fade(*g, alpha, kFade).ease(Ease::Linear);
        }
        break;
    case ResourceType_Chord:
        // With from(), the given position is the start and the present one the goal: a chart
        // resting at x -10 comes in from 550.
        tween::localMoveAxis(n, 0, n.transform().localPosition().x + kChordOffset, kMove).from().ease(Ease::OutBack);
        break;
    case ResourceType_Tuner:
    case ResourceType_Metronome:
    case ResourceType_Ex:
        tween::localMoveAxis(n, 1, n.transform().localPosition().y + kPanelOffset, kMove).from().ease(Ease::OutBounce);
        break;
    case ResourceType_Stave:
    case ResourceType_VideoStaveInternal:
    case ResourceType_VideoStaveExternal:
    case ResourceType_NumberedScore:
    case ResourceType_StaveGame:
        tween::localMoveAxis(n, 1, n.transform().localPosition().y - kStaveOffset, kMove).from().ease(Ease::Linear);
        break;
    default: break;
    }
}

// Undoes the shift of an exit on the axis that moved. A chart leaving from -10 ends at 550;
// without the reset its next entry would start at 1110 and stop at 550. Types other than Chord and
// Tuner keep their place.
glm::vec3 ZEZErizuz::restingPlace(ResourceType type, glm::vec3 place) {
    if (type == ResourceType_Chord) place.x = kChordRestX;
    else if (type == ResourceType_Tuner) place.y = 0;
    return place;
}

void ZEZErizuz::animateHide(IBITResourceObject& view, ResourceType type) {
    Node& n = view.GetGameObject();
    tween::kill(n, true);
    // The view may be gone by the time a tween ends, so the callbacks hold this reference and test
    // it before they touch the view.
    ResourceObjectRef ref(&view);
    switch (type) {
    case ResourceType_Image:
        if (Graphic* g = n.get<Graphic>()) {
            const float alpha = g->color().a;
            tween::fade(*g, 0, kFade).ease(Ease::Linear).onComplete(bind(this, [ref, alpha] {
                IBITResourceObject* v = ref.get();
                if (!v) return;
                if (Graphic* graphic = v->GetGameObject().get<Graphic>()) {
                    Color c = graphic->color();
                    // The old alpha is put back after the fade. Left at 0, it would be read by the
                    // next animateShow as the goal, and the picture would stay invisible.
                    c.a = alpha;
                    graphic->setColor(c);
                }
                v->Hidden();
            }));
            return;
        }
        // A picture without a Graphic has nothing to fade and is hidden at once below.
        break;
    case ResourceType_Chord:
    case ResourceType_Tuner: {
        const bool chord = type == ResourceType_Chord;
        // The axis is x for a chart and y for the tuner; the exit adds the same offset from which
        // the entry started.
        const float from = n.transform().localPosition()[chord ? 0 : 1];
        tween::localMoveAxis(n, chord ? 0 : 1, from + (chord ? kChordOffset : kPanelOffset), kMove)
            .ease(Ease::OutBack)
            .onComplete(bind(this, [ref, type] {
                if (IBITResourceObject* v = ref.get()) {
                    Transform& t = v->GetGameObject().transform();
                    t.setLocalPosition(restingPlace(type, t.localPosition()));
                    v->Hidden();
                }
            }));
        // The view is hidden when the tween completes; going on to the last line would hide it
        // before it had moved.
        return;
    }
    default: break;
    }
    // Reached by the types with no exit animation, among them the metronome and the staves, which
    // do have an entry one.
    if (IBITResourceObject* v = ref.get()) v->Hidden();
}

} // namespace pellomar
