// The video-lesson screen: the lesson video with the views the timeline lays over it, the bars (back, title and
// practice buttons at the top; play/pause, the progress with its practice dots and the time at the bottom), the
// practice overlay and the score practice, the panel between practices, the guides and the end cards. The lesson
// itself is run by `LessonPlayer`; this component gives it the screen it needs and keeps the screen's rules: which
// practices are passed, where the learner may move, and what is reported when the lesson ends or the learner leaves.
#pragma once

#include "lesson/player/lesson_player.h"
#include "lesson/player/lesson_player_screen.h"
#include "lesson/screen/practice_book.h"
#include "lesson/screen/touch_gesture.h"
#include "platform/base/color.h"
#include "platform/scene/behaviour.h"
#include "platform/video/video_player.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Text;
class Texture;
class Image;
class Slider;
class Sprite;
class LessonResultPanel;
class LessonSharePanel;
class TransferPanel;
class EventNodeScroll;
class ORGCourseContent;
class APIRequest;
struct PointerEvent;

class ZEZErizuz : public Behaviour, public LessonPlayerScreen {
public:
    static constexpr const char* kScene = "ZEZErizuz";
    static constexpr const char* kTemplate = "lesson/zezerizuz.lua";
    /// Stored-settings keys of the guides: 1 once seen.
    static constexpr const char* gestureTipsFlag = "bit_player_guide";
    static constexpr const char* buttonTipsFlag = "bit_player_btn_guide";
    static constexpr float animDur = 0.6f;
    /// Seconds the bars stay after playback resumes.
    static constexpr float kBarsStay = 3;
    /// How far the subtitle's band reaches past its words on either side.
    static constexpr float kSubtitleMargin = 28;

    static void describe(Type<ZEZErizuz>& type);

    // ---- Set-up and layout.
    void Adaptive();
    void changeControlNodeStatus(bool bVisible);
    void initGameContrl();

    // ---- Play and pause.
    virtual void OnPlayButtonClick();
    void OnDevicePlayButtonPressed() { OnPlayButtonClick(); }
    void doPlay();
    void doPause();
    void doBranchPause();
    void doBranchPlay();
    void OnMediaPause() { Pause(true); }
    void onPausePlayerByItem() { Pause(false); }
    void OnVideoContentClick(Node&, PointerEvent&) { onContentClick(); }
    void onContentClick();
    void onGamePlayClick();
    void onGamePauseClick();
    void showGamePlayBtnAnim(bool onlyResetStatus = false);
    void showGamePauseBtnAnim();
    void ResetGamePlayBtnStatus();

    // ---- Video and the sound engine.
    virtual void OnVideoEvent(MediaPlayer& player, VideoEvent eventType, VideoError errorCode);
    void initAudio();
    void InitAudioProcess();
    void freeAudio();
    void freeAudioProcess();
    static void recordVolumeCallback(float data);

    // ---- The organisation overlay.
    void OnCreateORGContent();
    void OnSetContentVisible(bool show = false);
    void FreeORGContent();
    bool IsORGTeacher() const;

    // ---- Slider, dots and the event list.
    void _dealEventsForSlider();
    /// The practices of the lesson's events and the slider's dots for them.
    virtual PracticeBook makePracticeBook() const;
    void dealCombineItemLessonForSlider();
    void updateCombineItemLessonForSlider();
    void _setDotColor(Node& dot, DotColour colour);
    void _showAllBranchDot(bool isShow, bool doAnimation = false);
    virtual void OnSliderValueChange(float value);
    void OnSliderPointerDown(Node&, PointerEvent&);
    virtual void OnSliderPointerUp(Node&, PointerEvent&) {}
    /// The slider let go: the drag ends, then `OnSliderPointerUp`.
    void sliderReleased(Node& node, PointerEvent& e) {
        sliderHeld_ = false;
        OnSliderPointerUp(node, e);
    }
    virtual void onSliderEventItemClick(Node& dot);
    virtual void onEventItemClick(int resKey, int eventIndex, float xPercent);
    void MoveToSliderPercent(float percent);
    void addEventItemToScroll(int resKey, const ZIR::BITResourcePtr& bitResource, int index, float curXPercent,
                              int status = 1);
    void DealEventItemCount();
    /// A practice fills the screen up to its right edge, where the materials list keeps its tab: the list steps aside
    /// while one is open and comes back after. It goes too while a card of the lesson's own is up (the completion
    /// card, the question before leaving): the card has its own buttons, and the tab beside it would be one more.
    void keepEventListClear();
    bool practiceOnScreen() const;
    bool cardOverLesson() const;
    /// Remembers a card the lesson opened over itself (none when it could not be opened).
    void keepCardOverLesson(Node* card);
    void SetCurrentEventItem(int index, int status = -1, bool isUpdatePoint = false);
    int GetLastEventItemStatus();
    void CheckOutLineUrlByResId(int resId);
    void _dealLastTimeView();
    void _showLastTimeView(int lastTime);
    void goLastPlayTime();
    void hiddenLastPlayTimeView();

    // ---- Branches and practices.
    void showStavePractice(ZIR::BITResourcePtr res);
    void showBranchPractice(ZIR::BITResourcePtr res);
    void updateCurrentPracticeRes(int practiceMid, int index);
    void onPracticeBack();
    void onPracticeFinish();
    void onTransferLoaded();
    virtual void OnReStartButtonClick(Node&, PointerEvent&);
    void OnVideoButtonClick();
    void OnExpandButtonClick();
    bool _checkPractivePassStatus(bool goPlay = false, int itemIndex = 0);
    bool _checkEventHasBranchRecognize(int index) const;
    bool _checkBitEventIsBranchRecognize(const ZIR::BITEvent& bitEvent) const { return isRecognitionPoint(bitEvent); }

    // ---- Completion, reports and exits.
    virtual void LessonPlayEnd();
    void onItemLessonEnd(bool isFromPractice = false);
    virtual bool checkLessonComplete() const;
    bool checkAndSendLessonComplete();
    void OnSendTimeStampToServer();
    void postStudyTimeToServer();
    void OnStudentLessonCompleted(const std::string& resultTipVideo, const std::string& resultTipContent);
    virtual void playAgainCallback();
    void OnBackButton();
    void OnBackButtonClick();
    void goBackCallback();
    void goNextLessonCallback();
    virtual void loadResource(const std::string& id, bool combined);
    void goOpenDiplomaCallback();

    // ---- Guides, gestures and the other buttons.
    void showGestureGuide();
    void onGuideClick();
    void clearGuideFlag();
    void onButtonGuideFinish(bool hasVoice) {}
    void voidFunc();
    void handleTouch();
    void OnSpeedButtonClick(Node&, PointerEvent&);
    void OnSpeedSliderValueChange(float value);
    void OnTunerButtonClick();
    void OnBlueButtonClick();
    void OnHelpButtonClick(Node&, PointerEvent&);

    // ---- LessonPlayerScreen.
    Node& playerNode() override { return node(); }
    Node& objectContentNode() override { return objectContentNode_ ? *objectContentNode_ : node(); }
    Node* videoContentNode() override { return videoContentNode_.get(); }
    RectTransform* videoDisplayUI() override;
    MediaPlayer* mediaPlayer() override { return _mediaPlayer.get(); }
    BITBranchTimelineLayer* branchTimelineLayer() override { return branchTimelineLayer_.get(); }
    IStaveBranchPractice* stavePractice() override { return stavePratice; }
    float sliderValue() override;
    void setSliderValue(float value) override;
    void showPlayTime(int lessonMs) override;
    void showTotalTime(int lessonMs) override;
    void showTitle(const std::string& title) override;
    void resetVideoSubtitlesText() override;
    /// Shows a subtitle line on its band; an empty line hides both.
    void showSubtitle(const std::string& line);
    void beforePlay() override;
    void setPlayControlStatus(bool isPlay, bool isAnimation) override;
    void showGameControl(bool pause, bool play) override;
    void setVideoButtonActive(bool active) override;
    void setExpandButtonActive(bool active) override;
    void setHelpTeacher(bool showGetHelp, const std::string& avatarUrl) override;
    void resetVideoDisplayUI(bool isShowStave, ZIR::ResourceType bitResourcceType) override;
    void viewCreated(ZIR::IBITResourceObject& view, ZIR::ResourceType type) override;
    void animateShow(ZIR::IBITResourceObject& view, ZIR::ResourceType type) override;
    void animateHide(ZIR::IBITResourceObject& view, ZIR::ResourceType type) override;
    /// Where a view is left once its exit slide has hidden it, ready for its next entry: a chord chart at x -10, a
    /// tuner at y 0, any other view where it stands.
    static glm::vec3 restingPlace(ZIR::ResourceType type, glm::vec3 place);
    void Pause(bool setControlAnimation) override;
    void BranchPlay(bool setControlAnimation) override;
    void BranchPause(bool setControlAnimation) override;
    bool checkPracticePassStatus(bool goPlay, int itemIndex) override {
        return _checkPractivePassStatus(goPlay, itemIndex);
    }
    bool CheckEventScrollItemNeedPaurse(const ZIR::BITEvent& event, int index, bool fromUpdate) override;
    void SetCurrentEventItemByResId(int resId, int status) override {
        SetCurrentEventItemByResId(resId, status, false);
    }
    void SetCurrentEventItemByResId(int resId, int status, bool fromUpdate);
    void buildSliderDots() override;
    void startAudioEngine() override { InitAudioProcess(); }
    void onBranchBackCallBack(bool needPass, bool passed, bool timelineClick, int passStatus) override;
    void onBranchPlayStatesChange(bool playing) override;
    void showButtonGuide(Callback<void()> onClosed) override;
    void keepPictureBeforeTransition() override;
    /// The picture of the lesson fades out to black and the practice fades in.
    void runTransition(Callback<void()> done) override;
    void showTransferLoading(const std::string& tip, float seconds) override;
    void showLessonFault(const std::string& message) override;

    /// The time the clock shows for a lesson time, ms.
    virtual int clockTime(int lessonMs) const { return lessonMs; }
    /// The name of the scene, as the completion panel is told it.
    virtual const char* sceneName() const { return kScene; }
    LessonPlayer& player() { return *player_; }

    // ---- Set in the template.
    Ref<MediaPlayer> _mediaPlayer;
    Ref<Slider> _videoSeekSlider, _speedSlider;
    Ref<Text> _speedText;
    Ref<LessonSharePanel> lessonSharePanel;
    Ref<Node> speedPanel;
    Ref<Image> playIconImage;
    Ref<Node> faultPanel;
    Ref<Text> faultText;
    std::shared_ptr<Sprite> bitPlaySprite, bitPauseSprite, bitOrgPlaySprite, bitOrgPauseSprite;

    // ---- Bound by name when the scene object is created.
    Ref<Node> baseGameCtrlObj, gamePlayObj, gamePauseObj, gameBackObj, TransitionViewQuad, TransitionViewBG;
    /// The lesson's screen just before a practice opened, shown as the fade to the practice begins.
    std::shared_ptr<Texture> pictureBeforeTransition_;
    Ref<LessonResultPanel> _lessonResultPanel;
    /// The cards the lesson opened over itself, while they last.
    std::vector<Ref<Node>> cardsOverLesson_;
    /// The backing band of the subtitle line.
    Ref<Node> subtitleBand;
    Ref<Node> videoContentNode_, videoSubtitlesText, objectContentNode_, guideContentObj, controlContentNode;
    Ref<Node> topControlNode, bottomControlNode;
    Ref<Text> titleText, playTimeText, allTimeText, reStartTipText, adjustTimeText, subtitleText;
    Ref<Node> sliderEventNodeContent, playButtonNode, helpButtonObj, reStartButtonObj, branchTimelineNode;
    Ref<Node> stavePraticeNode, lastTimeView, gestureTipsObj, guideBtnObj, buttonTipsObj, buttonObjectContainerObj;
    Ref<Node> recordTipsObj, collapseTipsObj, transferObj, videoBuutonObj, backButtonnObj, expandButtonObj;
    Ref<Node> buttonButtonObj, adjustTimeObj;
    Ref<Image> bgImg, playImg, pauseImg;
    Ref<TransferPanel> transferPanel;
    Ref<BITBranchTimelineLayer> branchTimelineLayer_;
    Ref<EventNodeScroll> eventNodeScroll;
    Ref<ORGCourseContent> orgCourseContent;
    bool turnedToLandscape_ = false;
    IStaveBranchPractice* stavePratice = nullptr;

    // ---- State of the screen.
    bool openTouch = false;
    bool firstPlay = false;
    int tag1 = 0;
    glm::vec2 startV2{0}, endV2{0};
    float startPosY = 0, endPosY = 0;
    std::int64_t onApplicationPauseDuration = 0;
    std::int64_t org_lessonEndTime = 0;
    std::string lastPlayedTimeKey;
    int lastPlayedTime = 0;
    std::int64_t lastEventDotClickTime = 0;
    int updateEventIndex = -2;
    std::map<int, Ref<Node>> branchPracticeObj;
    std::string complete_lesson_responseText;
    int has_integral = 0, _integral = 0, totalIntegral = 0;
    ZIR::BITResourcePtr currentPracticeRes;
    Callback<void()> guideCallback;
    TouchGesture gesture;
    /// Dot colours: passed, not yet passed, an item without practice not finished.
    Color greenColor{0x7B / 255.0f, 0xD3 / 255.0f, 0x89 / 255.0f, 1};
    Color redColor{1, 0x7A / 255.0f, 0x6B / 255.0f, 1};
    Color blueColor{0x7C / 255.0f, 0xC8 / 255.0f, 0xF2 / 255.0f, 1};

protected:
    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;
    void onPause(bool paused) override;

protected:
    /// The core that plays the lesson; made when the scene object is created.
    virtual std::unique_ptr<LessonPlayer> makePlayer();
    /// Where the lesson stands once the video paused; the lesson video's own time by default.
    virtual void keepPausedPosition();
    /// Play and pause of what runs now, a practice or the lesson; false when nothing runs.
    bool toggleRunning();
    /// The branch has handed control back: its flags are cleared and the lesson's own screen returns.
    void leaveBranchState();
    /// Closes the branch timeline or stave practice the lesson is in, if any (`timelineClick`: the slider was
    /// touched, which the branch timeline tells apart).
    void leaveBranch(bool timelineClick);
    /// Moves the slider to `fraction`, `newMs` into the lesson, unless a knowledge point or practice that must be
    /// passed first stands in between; false then.
    bool moveSliderChecked(float fraction, int newMs);
    /// Tells of a video that would not play and forgets its file when it is a lesson's own.
    void reportVideoError(VideoError errorCode);
    void showFault(const std::string& message);
    PracticeProgress storedProgress() const;
    float dotLayerWidth() const;
    void storePracticePass(int key, int passStatus);
    Routine afterSeconds(float seconds, Callback<void()> action);

    std::unique_ptr<LessonPlayer> player_;
    PracticeBook book_;
    bool ended_ = false;
    /// The slider is held, and the "pass it first" tip was shown during this drag (once a drag is enough).
    bool sliderHeld_ = false, passTipShown_ = false;

private:
    void bindElements();
    void wireTransferPanel();
    void wireBranchLayer();
    void wireClicks();
    /// The stave practice and the branch timeline, hidden under the views.
    void makeBranchViews();
    /// The guides, the optional buttons, the game button and the fault panel start hidden, and so do the bars.
    void hideStartControls();
    /// The teacher's list of the lesson's events, hidden until asked for.
    void addEventList();
    /// Puts the game button at `from` and fades its background and pause picture to `pauseLook` (0 or 1), its play
    /// picture to the other.
    void fadeGameButton(glm::vec2 from, float pauseLook);
    Color colourOf(DotColour c) const;
    Node* makeDot(const SliderDot& dot, int index, float width);
    /// Moves the number badges of dots that lie close together apart, so that every number can be read.
    void placeBadges();
    void clearDots();
    void spreadDots();
    void onRecordScreenPermission();
    void onCompleteReply(APIRequest& request, bool isSuccess, const std::string& responseText);
    void playAgainChoice(int index);
    Routine delayHiddenControlerNode();
    Routine lastTimeViewStay();

    bool firstPicture_ = false;
    bool ownsAudio_ = false;
    double openedAt_ = 0;
    std::chrono::steady_clock::time_point openedWall_;
    /// Where the offer to go on sits once it has slid in.
    float lastTimeHomeX_ = 0;
    /// The moment the app last went to the background, Unix ms; 0 while it is in front.
    std::int64_t pausedAt_ = 0;
    Routine hideBars_;
    std::shared_ptr<APIRequest> studyRequest_, stampRequest_;
    /// The completion post sent or under way in this opening of the lesson, so that later passes do not repeat it.
    std::string completionPosted_;
};

} // namespace pellomar
