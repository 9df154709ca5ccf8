// The overlay that runs one practice over the paused lesson video and hands control back when the child is done:
// opened by a branch event of the timeline (`ShowSubObject`, which may ask for a pass) or from the practice list
// (`ShowPractice`, which never does). Both lesson players own one.
//
//   layer->ShowSubObject(contentNode, quizView, resource, branchEvent, bind(this, &Player::onBranchBack), 0);
//   ...                                       // the quiz ends: onBranchBack(needPass, passed, false, 0)
//
// Practice views of later layers reach the overlay through the factory's registry by resource type; a practice
// kind with no view shows nothing and can only be closed (with the pass button).
#pragma once

#include "game_kit/base/play_marks.h"
#include "lesson/model/live_class_records.h"
#include "lesson/model/resource_objects.h"
#include "platform/scene/behaviour.h"

#include <functional>
#include <string>

namespace pellomar {

template <class T>
class Type;
class Text;
class Image;
class Button;
class BITQuiz;
class BITMusicalBasisGame;
class VideoPlayer;

using ZIR::ResultControlData;
using ZIR::ResultMusicBasisGameData;
using ZIR::ResultStrData;

/// What a practice view of a later layer (tuners, chord, score, drum and notation practices) offers the overlay, so
/// that its results reach the overlay's handlers. A view without it is shown and can only be closed.
class IBITBranchPractice {
public:
    virtual ~IBITBranchPractice() = default;
    /// The rule of the event that opened the branch.
    virtual void setPracticeRuleArr(const std::vector<int>& ruleArr) {}
    /// onSuccess: the practice was passed (tuned, chord played...); onNext: the child asks to go on; onBack: the
    /// practice closed itself with its own verdict.
    virtual void setBranchCallbacks(Callback<void()> onSuccess, Callback<void()> onNext,
                                    ZIR::OnBranchBackCallBack onBack) = 0;
    /// The lesson's play and pause buttons, for a practice that runs only when the child starts it.
    virtual void branchPlay() {}
    virtual void branchPause() {}
    /// A practice that takes a branch itself: shown with the branch's event and the count of takes that already
    /// passed it (negative: none). False leaves the showing to the layer.
    virtual bool showAsBranch(Node& parent, const ZIR::BITResourcePtr& resource, const ZIR::BITEvent& event,
                              int historyPassedTime) {
        return false;
    }
    /// The same for a practice picked from the practice list, which has no rule; `mode` is the list's.
    virtual bool showAsPassPractice(Node& parent, const ZIR::BITResourcePtr& resource, int mode) { return false; }
};

/// The guides of a guitar or ukulele tuner that the overlay starts: the lesson's clip for each string in a video
/// beside the tuner, the lesson's spoken tip, and the in-class guide from string to string, with or without the
/// strings' voices.
class IBITTunerGuide {
public:
    virtual ~IBITTunerGuide() = default;
    virtual void setMediaPlayer(VideoPlayer* player) = 0;
    virtual void playVideoGuide() = 0;
    virtual void playTipsVoice() = 0;
    virtual void playInClassAudioGuide(bool bAudio) = 0;
};

/// What a tuner branch starts, by its tuner data's `guideType`: 1 the video guide; 2 the tip, then the in-class
/// guide without voices; 3 nothing; 4 the tip alone; any other the in-class guide, with voices above 9.
struct TunerBranchGuide {
    bool video = false, tipsVoice = false, inClass = false, inClassVoices = false;
    bool operator==(const TunerBranchGuide&) const = default;
};
TunerBranchGuide tunerBranchGuide(int guideType);

/// Whether a branch of this kind must be passed before the lesson goes on.
bool branchNeedsPass(ZIR::ResourceType type, const ZIR::BITEvent_BranchTimeline& branch);
/// The pass rule is on: present, not empty, and its first element above 0.
bool branchRuleOn(const std::vector<int>& ruleArr);

class BITBranchTimelineLayer : public Behaviour {
public:
    static constexpr const char* kTemplate = "lesson/branch_timeline_layer.lua";
    /// Seconds the next button counts down after a tuner is tuned.
    static constexpr int kNextCountdown = 5;

    using OnBranchBackCallBackFlag = Callback<void(bool flag)>;
    using StrResultDataCallback = Callback<void(std::string lessonId, std::string resId, ResultStrData data)>;
    using MusicalBasisGameResultDataCallback =
        Callback<void(std::string lessonId, std::string resId, ResultMusicBasisGameData data)>;

    static void describe(Type<BITBranchTimelineLayer>& type);
    /// A hidden overlay at the root of the active scene; null when the template cannot be made.
    static BITBranchTimelineLayer* Create();
    /// Branches of a resource type open a practice view of a later layer instead of the timeline's own view (the
    /// chord row of a lesson opens the full-screen chord practice); the maker builds it, hidden, under the parent.
    using BranchViewMaker = std::function<ZIR::IBITResourceObject*(Node& parent)>;
    static void registerBranchView(ZIR::ResourceType type, BranchViewMaker maker);

    // ---- Opening and closing.
    void ShowSubObject(Node& parent, ZIR::IBITResourceObject* subObject, const ZIR::BITResourcePtr& subResource,
                       const ZIR::BITEvent& bitEvent, ZIR::OnBranchBackCallBack backCallback, int historyPassedTime);
    void ShowPractice(Node& parent, ZIR::IBITResourceObject* subObject, const ZIR::BITResourcePtr& subResource,
                      ZIR::OnBranchBackCallBack backCallback, int mode);
    void OnBackButtonClick(bool timelineClick, int passStatus);
    /// A game left while its own end card waits (the overlay closes: its skip button, the slider; or the lesson is
    /// left) records the run it played to its end, as the card's button would; the way out stays clear.
    void leaveFinishedGameRun();
    /// Pauses and hides the practice and the overlay, without telling the owner.
    void Hidden();
    void BranchPlay();
    void gamePlay() { BranchPlay(); }
    void BranchPause();
    void gamePause();
    void setBranchRecognizeEnable(bool flag);

    // ---- Queries.
    bool isInGame();
    bool isGamePlaying() { return isInGame() && isPlaying; }
    /// While the owner's bars (their screen rectangles) show over a game that stands still, what of its play lies
    /// under them (its clock and stars at the top) steps aside; none given, it comes back as the game plays on.
    void clearForBars(const std::vector<Rect>& bars);
    bool isTunerShowing();
    ZIR::BITResourcePtr GetBITResource() { return curBITResource; }
    BITQuiz* getQuiz() { return bitQuiz.get(); }
    BITMusicalBasisGame* getMBGame() { return bitMBGame.get(); }
    /// The practice views adopted from the owner at their first opening; null before.
    ZIR::IBITResourceObject* getTuner() { return tunerLand.get(); }
    ZIR::IBITResourceObject* getKalimba() { return kalimbaTuner.get(); }
    ZIR::IBITResourceObject* getChord() { return chordPractice.get(); }
    ZIR::IBITResourceObject* getDrumGame() { return drumGamePractice.get(); }
    ZIR::IBITResourceObject* getDrumDjembe() { return ddPractice.get(); }
    ZIR::IBITResourceObject* getMnPractice() { return mnPractice.get(); }
    Node* GetTunerLandObj() { return tunerLand ? &tunerLand->GetGameObject() : nullptr; }

    // ---- Reporters and owner hooks.
    void setQuizChoiceData(ZIR::onQuizDataCallBack callback) { choiceCallback = std::move(callback); }
    void setTunerDataCallback(ZIR::onTunerDataCallBack callback) { tunerDataCallback = std::move(callback); }
    void setChordDataCallback(ZIR::onChordDataCallBack callback) { chordDataCallBack = std::move(callback); }
    void setMusicalBasisResultCallback(MusicalBasisGameResultDataCallback callback) {
        mbGameCallback = std::move(callback);
    }
    void setStrResultCallback(StrResultDataCallback callback) { strResultCallback = std::move(callback); }
    void setGameObjectClick(Callback<void()> click);

    // ---- Results of the practices.
    void onTunerOkCallback();
    void onKalimbaCallback();
    void onChordOkCallback();
    void onChordNextCallback();
    void onQuizOKCallback();
    void onPlayNextCallback();
    void onNumberedScoreCallback(bool needPass, bool passed, bool timelineClick, int passStatus);
    void stringPracticeBack(std::string json);
    void gameResultCallback(int status, int score, int level, int passCut, int allCut, int mode, std::string jsonData,
                            std::string liveResultData, int contetType, int integral);
    void setPassRule(int index, int resId, const std::vector<int>& ruleArr);
    void onResultCtrlData(const ResultControlData& data);

    // ---- Learner controls.
    void onPass();
    void onPlayNextClick() { OnBackButtonClick(false, 0); }
    void onHelpButtonClick();
    void onContentClick();
    /// The child asks the teacher through the host app.
    void GoAsk();
    /// The video(-record) button of the owner, while a game that records is open.
    void onVideoButtonClick();

    ZIR::BITResourcePtr curBITResource;
    bool isOnLive = false;
    ZIR::ResourceObjectRef subBITObject;
    int subResourceType = ZIR::ResourceType_Null;
    ZIR::OnBranchBackCallBack onBranchBackCallBack;
    OnBranchBackCallBackFlag onBranchPlayStatesChange;
    ZIR::BITEvent_BranchTimeline branchEvent;
    bool isTeacherPlay = false;
    Ref<BITQuiz> bitQuiz;
    Ref<BITMusicalBasisGame> bitMBGame;
    ZIR::ResourceObjectRef tunerLand, kalimbaTuner, chordPractice, chordPracticeNew, nsPractice, drumGamePractice,
        ddPractice, mnPractice;
    /// The picture-strip practice of a game-practice branch, made by its registered branch view.
    ZIR::ResourceObjectRef gamePractice;
    Ref<Node> controlContentNodeObj, videoButtonObj, baseGameCtrlObj;
    Ref<Node> contentNode, backgroundNode, backgroundNode1, backgroundNode2, leftNode, helpNode, nextNode;
    Ref<Node> rightHelpBtnObj, rightNextBtnObj, tunerVideoDisplayUI, passButtonObj;
    Ref<Image> avatarImage;
    /// The pass button, and the owner's video(-record) button once the owner set `videoButtonObj`.
    Ref<Button> passButton, videoButton;
    Ref<Text> nicknameText, nextButtonText, rightNextButtonText;
    /// A copy of the data of the tuner shown.
    ZIR::TunerData tunerData;
    Callback<void()> videoEndCallBack, onGamePauseClickAction;
    bool needPass = false;
    bool passed = false;
    bool isPlaying = false;
    /// True while the close that the skip button made is being reported: the practice counts as passed, and the
    /// lesson may tell the child it was skipped rather than played.
    bool closingBySkip() const { return closingBySkip_; }
    PlayMarks underBars;
    Callback<void()> onGameObjectClick;
    StrResultDataCallback strResultCallback;
    MusicalBasisGameResultDataCallback mbGameCallback;
    ZIR::onTunerDataCallBack tunerDataCallback;
    ZIR::onChordDataCallBack chordDataCallBack;
    ZIR::onQuizDataCallBack choiceCallback;

protected:
    void onCreated() override;
    void onFrame() override;

private:
    void open(Node& parent, const ZIR::BITResourcePtr& subResource, ZIR::OnBranchBackCallBack backCallback);
    void showPracticeView(ZIR::IBITResourceObject* subObject, const ZIR::BITResourcePtr& subResource,
                          const ZIR::BITEvent* bitEvent, int historyPassedTime = 0, int practiceMode = 0);
    /// The quiz or game view that the layer makes for a practice itself, set up; null for other kinds.
    ZIR::IBITResourceObject* ownPracticeView(const ZIR::BITResource& subResource);
    /// The owner's view of a practice kind, adopted, with the resource's data made to fit it.
    ZIR::IBITResourceObject* adoptPracticeView(ZIR::IBITResourceObject* subObject, ZIR::BITResource& subResource);
    /// Tells a practice what to call on success and for the next step, and its rules.
    void connectPractice(ZIR::IBITResourceObject* subObject);
    /// The buttons, guide and teacher's name beside a tuner.
    void showTunerControls(const ZIR::BITResource& subResource);
    /// A branch starts the guide its data asks for; a practice from the list only the video guide.
    void startTunerGuide(ZIR::IBITResourceObject& tuner, bool branch);
    void reportText(const std::string& text);
    void pushResultToServer(const std::vector<std::pair<std::string, std::string>>& params);
    void onPushResultCallback(class APIRequest& request, bool isSuccess, const std::string& responseText) {}
    /// Adopts the owner's view of a practice kind the first time it opens, and keeps it.
    ZIR::IBITResourceObject* adopt(ZIR::ResourceObjectRef& slot, ZIR::IBITResourceObject* subObject);
    /// The registered branch view of a type (the chord kinds, the game practice), made the first time; the owner's
    /// view without one.
    ZIR::IBITResourceObject* madeBranchView(ZIR::ResourceType type, ZIR::IBITResourceObject* subObject);
    Routine nextButtonCoroutine(int countTime);
    void stopCountdown();
    Routine countdown_;
    bool closingBySkip_ = false;
};

} // namespace pellomar
